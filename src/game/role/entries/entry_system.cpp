/*
 * Turns weighted configuration into the entry strings of equipment, and stored strings back into
 * entries. Rolling first picks a quality for each entry, then draws an effect from a pool; the two
 * together select a row of the entry table, whose ID goes into the string. A drawn effect leaves
 * the pool, and one pool serves the whole item, which keeps its effects distinct. Init has to
 * fetch the table before anything is rolled or looked up by id.
 */
#include "game/role/entries/entry_system.h"

#include <algorithm>

#include "engine/base/text.h"
#include "framework/core/collections/random_choice.h"
#include "framework/core/log/game_log.h"
#include "framework/core/text/splite_key.h"
#include "framework/core/text/type_cast_ex.h"
#include "game/data/player/player_item_data.h"

namespace Game {
namespace {

struct StoredEntry {
    int id;
    EntryGroupType type;
};

// The place of a group decides its type: only the first of exactly two groups is guaranteed.
// "11_12|27" gives 11 and 12 as Equip_Base and 27 as Equip_Random, while "11_12" alone gives two
// Equip_Random entries.
std::vector<StoredEntry> ParseEntryString(std::string_view text) {
    std::vector<StoredEntry> entries;
    const std::vector<std::string> groups = Split(text, SpliteKey::splite2);
    for (std::size_t i = 0; i < groups.size(); ++i) {
        const bool isGuaranteed = groups.size() == 2 && i == 0;
        for (const std::string& token : Split(groups[i], SpliteKey::splite1)) {
            // An item that drew no random entries ends in a bare "|".
            if (token.empty()) continue;
            entries.push_back({ToInt(token), isGuaranteed ? EntryGroupType::Equip_Base : EntryGroupType::Equip_Random});
        }
    }
    return entries;
}

// The list names one quality per guaranteed entry, so its length also sets how many of them are
// drawn.
std::vector<Quality> GuaranteedQualities(const IEntryInfoData& config) {
    std::vector<Quality> qualities;
    for (const std::string& token : Split(config.leastEntryCountAndQuality, SpliteKey::splite1)) {
        qualities.push_back(ToEnum<Quality>(token));
    }
    return qualities;
}

std::vector<Quality> DrawQualities(int id, const IEntryInfoData& config, int count) {
    std::vector<Quality> qualities;
    // A negative count would turn into a huge size_t here, whereas the loop below just does not
    // run for it.
    qualities.reserve(static_cast<size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i) {
        qualities.push_back(static_cast<Quality>(EntrySystem::RandomWeight(id, config.entryQuality)));
    }
    return qualities;
}

}  // namespace

Ptr<AsyncProcess> EntrySystem::Init(Ptr<AsyncProcess> process) {
    process->SetCompelete(false);
    table_ = DataSystem::GetConfigTable<EntryData>();
    process->SetCompelete(true);
    return process;
}

Ptr<EntryData> EntrySystem::GetEntryDataById(int id) const {
    return table_->Where([id](const EntryData& row) { return row.ID == id; });
}

Ptr<EntryInfo> EntrySystem::CreateEntryById(int id, EntryGroupType type,
                                            const RoleChangableProperty& basicProperty4Entry) const {
    return New<EntryInfo>(id, type, basicProperty4Entry);
}

std::vector<Ptr<EntryInfo>> EntrySystem::CreateEntrys(std::string_view entryStr,
                                                      const RoleChangableProperty& basicProperty4Entry) const {
    std::vector<Ptr<EntryInfo>> entries;
    for (const auto [id, type] : ParseEntryString(entryStr)) {
        const Ptr<EntryInfo> entry = CreateEntryById(id, type, basicProperty4Entry);
        // An entry whose entryData is null is dropped, so the result can be shorter than the list
        // of ids.
        if (entry->entryData) entries.push_back(entry);
    }
    return entries;
}

// With "1_70@2_30" the values are {1, 2} and the weights {70, 30}; a drawn index of 1 returns the
// value 2.
int EntrySystem::RandomWeight(int id, std::string_view config) {
    std::vector<int> values;
    std::vector<float> weights;
    for (const std::string& item : Split(config, SpliteKey::splite4)) {
        const std::vector<std::string> parts = Split(item, SpliteKey::splite1);
        if (parts.size() != 2) {
            GameLog::LogErrorFormat("词条：RandomWeight 参数：entrySlot配置不正确--->>>id:{0},{1}", id, item);
        }
        // An item with too many parts is logged but still used, by its first two. A shorter one
        // has no weight and is skipped whole, because the index drawn from the weights is used on
        // the values and both lists must stay aligned.
        if (parts.size() < 2) continue;
        values.push_back(ToInt(parts[0]));
        weights.push_back(ToFloat(parts[1]));
    }
    // With no usable item the result is 0, which for a slot count means no random entries.
    return values.empty() ? 0 : values[FloatEx::RandomWeight(weights)];
}

std::vector<Ptr<EntryData>> EntrySystem::GetEquipedResidentEntryDatas() const {
    std::vector<Ptr<EntryData>> resident;
    for (const auto item : DataSystem::GetPlayerTable<PlayerEquippedData>()->Rows()) {
        for (const StoredEntry entry : ParseEntryString(item->entryInfo)) {
            const Ptr<EntryData> row = GetEntryDataById(entry.id);
            if (row && row->isResident) resident.push_back(row);
        }
    }
    return resident;
}

std::string EntrySystem::RollNewItem(int id, const IEntryInfoData& config) const {
    if (config.entrySlot.empty() || config.entryQuality.empty() || config.entryEffect.empty()) return "";

    std::vector<std::string> pool = Split(config.entryEffect, SpliteKey::splite4);
    std::string text;
    if (!config.leastEntryCountAndQuality.empty()) {
        // The guaranteed entries draw first and shrink the pool for the random ones. The separator
        // is added even if no random entry follows, since ParseEntryString needs the second group
        // to recognise the first as guaranteed.
        text = DrawEntries(GuaranteedQualities(config), pool) + SpliteKey::splite2;
    }
    return text + DrawEntries(DrawQualities(id, config, RandomWeight(id, config.entrySlot)), pool);
}

std::optional<std::string> EntrySystem::RollReplacements(int id, const IEntryInfoData& config, int slot,
                                                         const std::vector<std::string>& except) const {
    if (config.entrySlot.empty() && config.leastEntryCountAndQuality.empty()) return "";

    std::vector<std::string> pool = Split(config.entryEffect, SpliteKey::splite4);
    std::erase_if(pool, [&](const std::string& effect) { return std::ranges::count(except, effect) > 0; });
    // DrawEntries stops quietly when the pool runs out, so a shortage has to be caught before
    // drawing. The empty optional differs from the empty string, which stands for a configuration
    // without random slots.
    if (std::ssize(pool) < slot) {
        GameLog::LogError(
            "根据洗练规则：不能洗练出重复效果的词条--->>>导致洗练出的词条数量小于孔位，检查数据库配置！！！");
        return std::nullopt;
    }
    return config.entrySlot.empty() ? "" : DrawEntries(DrawQualities(id, config, slot), pool);
}

std::string EntrySystem::DrawEntries(const std::vector<Quality>& qualities, std::vector<std::string>& pool) const {
    std::vector<std::string> ids;
    for (const Quality quality : qualities) {
        if (pool.empty()) break;
        const std::string effect = ListEx::Random(pool);
        // Removes every copy of the effect, so one that the configuration lists twice still cannot
        // be drawn twice.
        std::erase(pool, effect);

        const auto entry =
            table_->Where([&](const EntryData& row) { return row.quality == quality && row.effect == effect; });
        if (entry) {
            ids.push_back(std::to_string(entry->ID));
        } else {
            // The effect is already spent and the quality is not tried with another one, so each
            // miss leaves the string one id shorter.
            GameLog::LogErrorFormat("没有找到词条：品质={0},效果={1}", quality, effect);
        }
    }
    return Join(ids, "_");
}

}  // namespace Game
