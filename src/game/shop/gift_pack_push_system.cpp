/*
 * Chooses which gift pack to offer after a battle or at another moment of play, and keeps the push
 * records those choices depend on. Init loads the records and the two rule files and has to run
 * first. TryPushGiftPack goes through new-player, defeat, victory and advert packs until one
 * agrees, while TryPushNormalGiftPack evaluates the rule of the given moment. The pack accepts or
 * refuses in its own TryPush and writes its record back through this system. Those records then
 * decide the open counts, the tier of the next battle pack and which pack was pushed last.
 */
#include "game/shop/gift_pack_push_system.h"

#include <algorithm>

#include "engine/base/text.h"
#include "engine/core/reflection.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/io/json_binding.h"
#include "framework/core/log/game_log.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/resources/file_path_util.h"
#include "game/battle/battle_mediation.h"
#include "game/data/config/shop_data.h"
#include "game/data/data_system.h"
#include "game/data/player_tag_system.h"
#include "game/items/backpack/backpack_system.h"
#include "game/progression/player_system.h"
#include "game/progression/unlock_function_system.h"
#include "game/shop/deal_shop_system.h"
#include "game/shop/iap_system.h"

namespace Game {

TORVEX_STRUCT(GiftPackPushLevelRule, tag, singlePay, totalPay, level);
TORVEX_STRUCT(NormalGiftPackPushRule, pushTime, args);

namespace {

// Battle-pack records needed at one tier before SetGiftLevel settles on that tier.
constexpr int kFixedTierRepeats = 3;
// PushOnStreak reads fields up to index 6, so a shorter entry is skipped.
constexpr int kStreakEntryFields = 7;
constexpr int kUnpaidAdvertPack = 130000;
constexpr int kPaidAdvertPack = 130001;

// A missing file gives an empty list without a log; text that does not parse, or does not fit the
// rule type, is logged and gives an empty list too. Init therefore goes on without rules, and
// SetGiftLevel is left with the history and its default tier.
template <class Rule>
std::vector<Rule> ReadRules(const std::string& name) {
    const std::string path = FilePathUtil::PersistentDataPath4Res() + name;
    if (!Engine::Files::Exists(path)) return {};
    const std::optional<Json> json = Json::TryParse(Engine::Files::ReadText(path));
    if (!json) {
        GameLog::LogErrorFormat("礼包推送系统--->>>配置文件无法读取：{0}", name);
        return {};
    }
    try {
        return FromJson<std::vector<Rule>>(*json);
    } catch (const std::exception&) {
        GameLog::LogErrorFormat("礼包推送系统--->>>配置文件无法读取：{0}", name);
        return {};
    }
}

// A field past the end counts as 0 instead of being read out of range. An open limit of 0 refuses
// a pack that already has a record.
int Field(const std::vector<std::string>& fields, std::size_t index) {
    return index < fields.size() ? ToInt(Value(fields[index])) : 0;
}

// The kind comes from the first field of the configuration row's args. A record whose row is no
// longer in the table does not count as a battle pack and drops out of the tier count.
bool IsBattlePackRecord(const PlayerGiftPackData& record) {
    const Ptr<IapData> row =
        DataSystem::GetConfigTable<IapData>()->Where([&](const IapData& data) { return data.ID == record.giftPackId; });
    if (!row) return false;
    const std::vector<std::string> args = Split(row->args, '_');
    if (args.empty()) return false;
    const GiftPackageType kind = ToEnum<GiftPackageType>(args[0]);
    return kind == GiftPackageType::BattleWin || kind == GiftPackageType::BattleFail;
}

}  // namespace

// CheckIsPoped looks up and inserts records through this system, so the table and
// playerGiftPackDatas must be filled before the loop. The login counts are cleared after it, which
// covers loaded and newly added records alike.
Ptr<AsyncProcess> GiftPackPushSystem::Init(Ptr<AsyncProcess> process) {
    process->SetCompelete(false);
    playerGiftPackDataTable = DataSystem::GetPlayerTable<PlayerGiftPackData>();
    playerGiftPackDatas = playerGiftPackDataTable->All();
    rules = ReadRules<GiftPackPushLevelRule>(kLevelRulesFile);
    rulesNormal = ReadRules<NormalGiftPackPushRule>(kNormalRulesFile);
    for (const Ptr<Iap_NewGiftPack>& pack :
         IapSystem::Instance().GetGiftPackages<Iap_NewGiftPack>(GiftPackageType::New)) {
        pack->CheckIsPoped();
    }
    ResetLoginData();
    process->SetCompelete(true);
    return process;
}

bool GiftPackPushSystem::IsActive() const {
    if (UnlockFunctionSystem::Instance().IsUnlockFunction(FunctionName::GiftPack)) return true;
    GameLog::Log("礼包系统没有解锁 无法推送礼包");
    return false;
}

// Records

Ptr<PlayerGiftPackData> GiftPackPushSystem::FindRecord(int giftPackId) const {
    const auto found = std::ranges::find_if(playerGiftPackDatas, [giftPackId](const Ptr<PlayerGiftPackData>& record) {
        return record->giftPackId == giftPackId;
    });
    return found != playerGiftPackDatas.end() ? *found : nullptr;
}

Ptr<PlayerGiftPackData> GiftPackPushSystem::GetPGPD(const std::string& sku) const {
    const auto found = std::ranges::find_if(
        playerGiftPackDatas, [&](const Ptr<PlayerGiftPackData>& record) { return record->giftPackSku == sku; });
    return found != playerGiftPackDatas.end() ? *found : nullptr;
}

void GiftPackPushSystem::SaveRecord(const Ptr<PlayerGiftPackData>& record) const {
    if (playerGiftPackDataTable) playerGiftPackDataTable->Update(record);
}

// The mark is cleared on earlier records before the new one is added, so that one record at most
// is last; GetLastGiftPackage and SetGiftLevel take the first marked record and rely on this. The
// table must be loaded. Duplicates are not tested here: the packs look for a record with
// FindRecord beforehand.
void GiftPackPushSystem::InsertGiftPackData(const Ptr<PlayerGiftPackData>& record) {
    for (const Ptr<PlayerGiftPackData>& other : playerGiftPackDatas) {
        if (!other->isLast) continue;
        other->isLast = false;
        SaveRecord(other);
    }
    record->isLast = true;
    playerGiftPackDatas.push_back(record);
    playerGiftPackDataTable->Insert(record);

    // Stays null when no push pack has the record's id, so listeners must allow for an empty
    // value.
    Ptr<Iap_GiftPackage> pushed;
    for (const Ptr<Iap_GiftPackage>& pack : IapSystem::Instance().GetPushGiftPackages()) {
        if (pack->iapData->ID == record->giftPackId) pushed = pack;
    }
    onGiftPackInserted.Raise(pushed);
}

// The matching record is saved even if it was already last, because Iap_NormalGiftPack::TryPush
// raises the open counts and leaves the saving to this call. Other records are written only when
// their mark changes.
void GiftPackPushSystem::SetLast(const Ptr<PlayerGiftPackData>& record) {
    for (const Ptr<PlayerGiftPackData>& other : playerGiftPackDatas) {
        if (other->giftPackId == record->giftPackId) {
            other->isLast = true;
            SaveRecord(other);
        } else if (other->isLast) {
            other->isLast = false;
            SaveRecord(other);
        }
    }
}

// Null covers three cases: no record is marked, the marked pack is not among the push packs, or it
// can no longer be bought.
Ptr<Iap_GiftPackage> GiftPackPushSystem::GetLastGiftPackage() const {
    const auto last =
        std::ranges::find_if(playerGiftPackDatas, [](const Ptr<PlayerGiftPackData>& record) { return record->isLast; });
    if (last == playerGiftPackDatas.end()) return nullptr;
    for (const Ptr<Iap_GiftPackage>& pack : IapSystem::Instance().GetPushGiftPackages()) {
        if (pack->iapData->ID == (*last)->giftPackId) return pack->IsBuyable() ? pack : nullptr;
    }
    return nullptr;
}

// Leaves the daily counts alone, so a new login does not renew a pack's allowance for the day.
void GiftPackPushSystem::ResetLoginData() {
    for (const Ptr<PlayerGiftPackData>& record : playerGiftPackDatas) {
        record->loginOpenCount = 0;
        SaveRecord(record);
    }
}

// The login counts go too: a pack must be under both limits, so clearing the daily count alone
// would keep a pack blocked that had used up its login limit.
void GiftPackPushSystem::ResetEverydayData() {
    for (const Ptr<PlayerGiftPackData>& record : playerGiftPackDatas) {
        record->everydayOpenCount = 0;
        record->loginOpenCount = 0;
        SaveRecord(record);
    }
}

// After a battle

bool GiftPackPushSystem::TryPushGiftPack(PushTime pushTime, const Args& /*args*/) {
    const bool isActive = IsActive();
    if (pushTime != PushTime::BattleResult || !isActive) return false;

    GameLog::Log("礼包推送系统--->>>尝试推送礼包流程");
    const int level = BattleMediation::lastLevelId;
    const BattleResult result = BattleMediation::battleResult;
    IapSystem& store = IapSystem::Instance();

    // The first new-player pack for this level settles the matter: if it refuses, the break leads
    // on to the battle packs, not to another new-player pack.
    for (const Ptr<Iap_NewGiftPack>& pack : store.GetGiftPackages<Iap_NewGiftPack>(GiftPackageType::New)) {
        if (pack->passLevel != level) continue;
        GameLog::Log("礼包推送系统--->>>尝试推送新手礼包");
        if (!pack->TryPush()) break;
        GameLog::Log("礼包推送系统--->>>推送新手礼包成功");
        onGiftPackPushed.Raise(pack);
        return true;
    }
    // A defeat pack is searched with level -1, which switches the level test off, while a victory
    // pack must match the level just played. A refusal in either branch falls through to the
    // advert packs.
    if (BattleMediation::isRoleDieAndDefeat && result == BattleResult::Defeat) {
        GameLog::Log("礼包推送系统--->>>尝试推送战败礼包");
        if (PushGiftByTypeAndLevel(GiftPackageType::BattleFail, SetGiftLevel(), -1)) {
            GameLog::Log("礼包推送系统--->>>推送战败礼包成功");
            return true;
        }
    }
    if (result == BattleResult::Win) {
        GameLog::Log("礼包推送系统--->>>尝试推送战胜礼包");
        if (PushGiftByTypeAndLevel(GiftPackageType::BattleWin, SetGiftLevel(), level)) {
            GameLog::Log("礼包推送系统--->>>推送战胜礼包成功");
            return true;
        }
    }

    const std::vector<Ptr<Iap_ADGiftPack>> adverts = store.GetGiftPackages<Iap_ADGiftPack>(GiftPackageType::AD);
    if (adverts.empty()) return false;
    // One advert id is chosen up front; if that pack is absent or refuses, the other one is not
    // tried.
    const int id = store.IsShowADItem() ? kUnpaidAdvertPack : kPaidAdvertPack;
    const auto advert =
        std::ranges::find_if(adverts, [id](const Ptr<Iap_ADGiftPack>& pack) { return pack->iapData->ID == id; });
    if (advert == adverts.end() || !(*advert)->TryPush()) return false;
    GameLog::LogFormat("礼包推送系统--->>>推送广告礼包成功 id:{0}", id);
    onGiftPackPushed.Raise(*advert);
    return true;
}

// Battle-pack records at tiers 2, 3, 2, 2 give tier 2 a count of 3 and tier 3 a count of 1, so 2
// is returned without a look at the last push or the payments.
int GiftPackPushSystem::SetGiftLevel() const {
    std::vector<std::pair<int, int>> counts;  // tier, records, in the order the tiers first appear
    for (const Ptr<PlayerGiftPackData>& record : playerGiftPackDatas) {
        if (!IsBattlePackRecord(*record)) continue;
        const auto found =
            std::ranges::find_if(counts, [&](const auto& count) { return count.first == record->level; });
        if (found == counts.end()) {
            counts.emplace_back(record->level, 1);
        } else {
            found->second += 1;
        }
    }
    // If several tiers have enough records, the one that appeared first wins.
    for (const auto& [tier, count] : counts) {
        if (count < kFixedTierRepeats) continue;
        GameLog::LogFormat("礼包推送系统--->>>推送档位：固定档位：{0}", tier);
        return tier;
    }

    const auto last =
        std::ranges::find_if(playerGiftPackDatas, [](const Ptr<PlayerGiftPackData>& record) { return record->isLast; });
    // An unbought last pack lowers the tier by one: 4 gives 3, and 1 stays 1. The marked record
    // may belong to another kind than a battle pack, since InsertGiftPackData marks whatever it
    // adds.
    if (last != playerGiftPackDatas.end() && !(*last)->isBuy) {
        const int tier = std::max(1, (*last)->level - 1);
        GameLog::LogFormat("礼包推送系统--->>>推送档位：降低档位:{0}", tier);
        return tier;
    }

    const IapSystem& store = IapSystem::Instance();
    const std::optional<TagJsonObject>& tag = PlayerTagSystem::Instance().CurTagJsonObject();
    const int playerTag = static_cast<int>(tag ? tag->tag : DataTag::A);
    // Read from the end, so the latest matching row wins. If two rows of one tag have single
    // payments of 5 and then 20, a payment of 30 satisfies both and the second row's level is
    // returned.
    for (auto rule = rules.rbegin(); rule != rules.rend(); ++rule) {
        if (rule->tag != playerTag) continue;
        if (!store.IsSinglePayGreaterThan(rule->singlePay) && !store.IsTotalPayGreaterThan(rule->totalPay)) continue;
        GameLog::LogFormat("礼包推送系统--->>>推送档位：付费档位:{0}", rule->level);
        return rule->level;
    }
    GameLog::Log("礼包推送系统--->>>推送档位：默认档位:1");
    return 1;
}

// Filters by tier and level first and leaves the player's own conditions to FindPack, so the log
// entries below mean that no such pack is configured, not that one refused.
bool GiftPackPushSystem::PushGiftByTypeAndLevel(GiftPackageType kind, int tier, int passLevel) {
    std::vector<Ptr<Iap_BattleResultGiftPack>> packs;
    for (const Ptr<Iap_BattleResultGiftPack>& pack :
         IapSystem::Instance().GetGiftPackages<Iap_BattleResultGiftPack>(kind)) {
        if (pack->giftLevel == tier && (passLevel < 1 || pack->passLevel == passLevel)) packs.push_back(pack);
    }
    if (packs.empty()) {
        if (passLevel < 1) {
            GameLog::LogFormat("礼包推送系统--->>>没有找到符合条件的礼包对象,中断推送流程：礼包档位：{0}", tier);
        } else {
            GameLog::LogFormat("礼包推送系统--->>>没有找到符合条件的礼包对象,中断推送流程：礼包档位：{0} 通关等级：{1}",
                               tier, passLevel);
        }
        return false;
    }
    return FindPack(packs);
}

bool GiftPackPushSystem::FindPack(const std::vector<Ptr<Iap_BattleResultGiftPack>>& packs) {
    for (const Ptr<Iap_BattleResultGiftPack>& pack : packs) {
        // A successful TryPush has already queued a window and counted an opening, so the loop
        // must stop there or a second pack would open as well.
        if (!pack->TryPush()) continue;
        onGiftPackPushed.Raise(pack);
        return true;
    }
    return false;
}

// At moments of play

Ptr<Iap_NormalGiftPack> GiftPackPushSystem::TryPushNormalGiftPack(PushTime pushTime, const Args& args) {
    if (!IsActive()) return nullptr;
    // The first rule for the moment is used; later rows with the same pushTime have no effect.
    const auto rule = std::ranges::find_if(
        rulesNormal, [&](const NormalGiftPackPushRule& each) { return each.pushTime == static_cast<int>(pushTime); });
    if (rule == rulesNormal.end()) {
        GameLog::LogErrorFormat("rule is null :{0}", EnumName(pushTime));
        return nullptr;
    }
    const std::vector<std::string> fields = Split(rule->args, '_');
    const int count = args.empty() ? 0 : ToInt(args[0]);
    switch (pushTime) {
        // The fields are threshold, daily limit, login limit and pack id. With 3_5_2_900 a count
        // of 3 is enough, and pack 900 may open twice per login and five times a day.
        case PushTime::P1:
            if (count < Field(fields, 0)) return nullptr;
            return PushNormal(Field(fields, 3), Field(fields, 2), Field(fields, 1));
        // Two conditions come first here, as in P3 and P4, which moves the limits and the pack id
        // one place to the right.
        case PushTime::P2: {
            const PlayerSystem& player = PlayerSystem::Instance();
            if (player.divineSkillCount() <= Field(fields, 0) || player.playerData()->demonGold >= Field(fields, 1))
                return nullptr;
            return PushNormal(Field(fields, 4), Field(fields, 3), Field(fields, 2));
        }
        case PushTime::P3:
            // The count must exceed field 0, not just reach it as in P1, and the keys held must
            // number fewer than field 1.
            if (DealShopSystem::Instance().GetSkinSecretKeyCount() >= Field(fields, 1) || count <= Field(fields, 0))
                return nullptr;
            return PushNormal(Field(fields, 4), Field(fields, 3), Field(fields, 2));
        case PushTime::P4: {
            const auto cards =
                BackPackSystem::Instance().GetItemsByType(ItemType::Consumables, ConsumablesType::EntryRecastCard);
            if (std::ssize(cards) >= Field(fields, 1) || count <= Field(fields, 0)) return nullptr;
            return PushNormal(Field(fields, 4), Field(fields, 3), Field(fields, 2));
        }
        case PushTime::P7:
            return PushNormal(Field(fields, 2), Field(fields, 1), Field(fields, 0));
        case PushTime::P5:
            // This rule nests three separators: @ between the victory and defeat lists, | between
            // entries and _ between fields. It is therefore split again from the raw text.
            return PushOnStreak(Split(rule->args, '@'), args);
        default:
            return nullptr;
    }
}

// A refusal by the pack with this id returns null, while an id that no normal pack has is logged
// as an error. The two limits are passed in the order in which Iap_NormalGiftPack::TryPush reads
// them.
Ptr<Iap_NormalGiftPack> GiftPackPushSystem::PushNormal(int packId, int perStart, int perDay) {
    for (const Ptr<Iap_NormalGiftPack>& pack :
         IapSystem::Instance().GetGiftPackages<Iap_NormalGiftPack>(GiftPackageType::Normal)) {
        if (pack->iapData->ID != packId) continue;
        if (!pack->TryPush({perStart, perDay})) return nullptr;
        onGiftPackPushed.Raise(pack);
        return pack;
    }
    GameLog::LogErrorFormat("找不到id={0}的礼包", packId);
    return nullptr;
}

Ptr<Iap_NormalGiftPack> GiftPackPushSystem::PushOnStreak(const std::vector<std::string>& lists, const Args& args) {
    if (args.size() < 2) return nullptr;
    const BattleResult result = ToEnum<BattleResult>(args[0]);
    const int streak = ToInt(args[1]);
    // Results other than a win use the second list.
    const std::size_t list = result == BattleResult::Win ? 0 : 1;
    if (list >= lists.size()) return nullptr;

    const IapSystem& store = IapSystem::Instance();
    const std::vector<Ptr<Iap_NormalGiftPack>> packs =
        store.GetGiftPackages<Iap_NormalGiftPack>(GiftPackageType::Normal);
    for (const std::string& entry : Split(lists[list], '|')) {
        const std::vector<std::string> fields = Split(entry, '_');
        // An entry holds minimum streak, single payment, total payment, daily limit, login limit,
        // a field not read here, and pack id. With 2_5_20_3_1_0_900 a streak of 3 passes and a
        // streak of 2 does not.
        if (fields.size() < kStreakEntryFields) continue;
        const int minimum = Field(fields, 0);
        if (streak <= minimum) {
            GameLog::LogFormat("礼包推送--->>>连续战胜(败)数:{0} <= 配置数：{1}，不推送", streak, minimum);
            continue;
        }
        const int id = Field(fields, 6);
        const auto pack =
            std::ranges::find_if(packs, [id](const Ptr<Iap_NormalGiftPack>& each) { return each->iapData->ID == id; });
        if (pack == packs.end()) {
            GameLog::LogErrorFormat("找不到id={0}的礼包", id);
            continue;
        }
        if (store.IsPurchased((*pack)->iapData->sku)) {
            GameLog::LogFormat("礼包推送--->>>{0} 已经购买过，不推送", id);
            continue;
        }
        const float singlePay = ToFloat(Value(fields[1]));
        const float totalPay = ToFloat(Value(fields[2]));
        // Exceeding either amount is enough. A failed entry does not end the search, so a later
        // one with lower amounts can still push its pack.
        if (!store.IsSinglePayGreaterThan(singlePay) && !store.IsTotalPayGreaterThan(totalPay)) continue;
        if (!(*pack)->TryPush({Field(fields, 4), Field(fields, 3)})) continue;
        onGiftPackPushed.Raise(*pack);
        return *pack;
    }
    return nullptr;
}

}  // namespace Game
