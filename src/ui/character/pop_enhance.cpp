/*
 * Runs the pop-up that enhances one weapon, armour core or skin, a try for each press of the
 * button. OnOpen takes the target from its arguments and works out the level limit. From then on
 * data moves in one direction: ReadLevel copies the target's level, SetNeedConSumedItems looks up
 * the bonuses and the cost for it, and ShowNeedItem, SetText and SetMaxShow draw them. A
 * successful press in OnBtn repeats that chain in the same order. Many widgets come in pairs,
 * which are written together, and OnClose reports to the rest of the game.
 */
#include "ui/character/pop_enhance.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/tween_animation.h"
#include "engine/base/text.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/core/format.h"
#include "engine/core/reflection.h"
#include "framework/core/events/event_center.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/text/localized_text.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/ui/panels/ui_mgr.h"
#include "game/data/config/equipment_data.h"
#include "game/data/config/skin_data.h"
#include "game/data/data_system.h"
#include "game/data/enums/hint.h"
#include "game/data/enums/shop_enums.h"
#include "game/data/event_id.h"
#include "game/items/equipment/equipment_info.h"
#include "game/items/item_system.h"
#include "game/items/need_consumed_items.h"
#include "game/progression/player_system.h"
#include "game/progression/role/skin.h"
#include "game/services/account/account_system.h"
#include "game/startup/audio_system.h"
#include "ui/character/gift_pack_queue.h"
#include "ui/character/growth_rows.h"
#include "ui/character/item_prefab.h"
#include "ui/character/ui_cache.h"
#include "ui/character/wz_message.h"

namespace Game::UI {
namespace {

using GameObjectEx::Hide;
using GameObjectEx::Show;
using GameObjectEx::ShowIfOrHide;

// The limit grows with the player: at level 20 with maxChapter 3 it is 20 + 3 * 10 + 10 = 60, and
// an alloy item reaches 110.
constexpr int kBaseLevelCap = 10;
constexpr int kLevelsPerChapter = 10;
constexpr int kAlloyExtraLevels = 50;
constexpr float kTileAlpha = 0.2f;
constexpr char kSuccessSound[] = "us_qianghua_cheng";

/// Rounded to one decimal, halves to even.
float Tenths(double value) {
    // For example 12.25 becomes 122.5, rounds to 122 and gives 12.2, while 12.75 becomes 127.5,
    // rounds to 128 and gives 12.8.
    return static_cast<float>(std::nearbyint(value * 10) / 10);
}

Ptr<EquipEnhanceData> EnhanceRow(EquipmentType type, Quality quality, int level) {
    // Type, quality and level together pick the row. The callers expect null for a combination the
    // table lacks and go on with empty settings.
    return DataSystem::GetConfigTable<EquipEnhanceData>()->Where([&](const EquipEnhanceData& row) {
        return row.equipmentType == type && row.quality == quality && row.level == level;
    });
}

Ptr<SkinEnhanceData> SkinRow(int skinId, int level) {
    return DataSystem::GetConfigTable<SkinEnhanceData>()->Where(
        [&](const SkinEnhanceData& row) { return row.skinId == skinId && row.level == level; });
}

/// The name and the multiplier of each "name|..|..|multiplier" entry; a missing multiplier is 0.
std::vector<std::pair<std::string, float>> Multipliers(const std::string& config) {
    std::vector<std::pair<std::string, float>> entries;
    if (config.empty()) return entries;
    // "w_damage|a|b|0.25@armor|a" gives w_damage with 0.25 and armor with 0, as the second entry
    // has no fourth field.
    for (const std::string& entry : Split(config, '@')) {
        const std::vector<std::string> fields = Split(entry, '|');
        entries.emplace_back(fields.empty() ? "" : fields[0], fields.size() > 3 ? TypeCastEx::ToFloat(fields[3]) : 0);
    }
    return entries;
}

float MultiplierAt(const std::vector<std::pair<std::string, float>>& entries, size_t index) {
    // A missing entry counts as 0, and since the callers add 1 before multiplying, the base value
    // then stands unchanged.
    return index < entries.size() ? entries[index].second : 0;
}

/// "key|value" pairs.
std::vector<std::vector<std::string>> SkinEntries(const std::string& config) {
    std::vector<std::vector<std::string>> entries;
    if (config.empty()) return entries;
    // "hp|5@speed|2" becomes two entries of two fields. The values stay text, because skins show
    // them as written.
    for (const std::string& entry : Split(config, '@')) {
        entries.push_back(Split(entry, '|'));
    }
    return entries;
}

std::string Field(const std::vector<std::vector<std::string>>& entries, size_t entry, size_t field) {
    // An absent entry or field reads as empty, so a short or broken setting leaves a blank cell
    // instead of reading past the end.
    return entry < entries.size() && field < entries[entry].size() ? entries[entry][field] : "";
}

template <class T>
void ShowBoth(const Ref<T>& first, const Ref<T>& second, bool isShown) {
    // Either widget of a pair may be null, since At gives null for a row the layout lacks.
    for (const Ref<T>& widget : {first, second}) {
        if (widget) ShowIfOrHide(widget, isShown);
    }
}

void SetBoth(const Ref<Text>& first, const Ref<Text>& second, const std::string& text) {
    for (const Ref<Text>& widget : {first, second}) {
        if (widget) widget->SetText(text);
    }
}

template <class T>
Ref<T> At(const std::vector<Ref<T>>& list, size_t index) {
    return index < list.size() ? list[index] : Ref<T>();
}

}  // namespace

TORVEX_TYPE(PopEnhance, PopPanel, btn, closeBtn, nameText, icon, levelText, qualityIcon, qualityIcon2, redImage, alloy,
            topText, topText2, levelEnhanceText, levelEnhanceText2, nextLevelText, nextLevelText2, levelEnhanceImag,
            levelEnhanceImag2, needMoneyIcon, needMoneyText, goldSpr, soulSpr, mithrilOreSpr, textList, textList2,
            curCounts, curCounts2, nextCounts, nextCounts2, images, images2, itemPrefabs, ySpr, bSpr, upEffect, upObj,
            normalobj, tweens);

void PopEnhance::Init(const PopPanelInfo& info) {
    PopPanel::Init(info);
    btn->onClick.Add(Bind(this, &PopEnhance::OnBtn));
    closeBtn->onClick.Add(Closer());
}

void PopEnhance::OnOpen(const Args& args) {
    // What an earlier opening left is cleared first: OnClose reports isenhance and clickCount, and
    // both must cover this opening alone.
    isenhance = false;
    enhance = ToEnum<Enhance>(args.at(0));
    needConsumedItems = nullptr;
    namestrs.clear();
    clickCount = 0;
    const PlayerSystem& player = PlayerSystem::Instance();
    maxLevel = player.level() + kLevelsPerChapter * player.maxChapter() + kBaseLevelCap;

    Quality quality = Quality::Gray;
    if (enhance == Enhance::SkinEnhance) {
        skin = args.size() > 1 ? args[1].As<Ptr<Skin>>() : nullptr;
        // Without a skin and its data the pop-up closes before the lines below dereference them.
        if (!skin || !skin->skinData) return Close();
        nameText->SetText(ToLocalizationText(skin->skinData->name));
        icon->sprite = UICache::GetSprite(skin->skinData->icon);
        quality = skin->skinData->quality;
        levelText->SetText("");
        Hide(alloy);
    } else {
        // The second argument arrives as a general item and has to be equipment; a missing one or
        // one of another kind closes the pop-up.
        const auto item = args.size() > 1 ? args[1].As<Ptr<IItemInfo>>().As<IEquipmentInfo>() : nullptr;
        if (!item) return Close();
        (enhance == Enhance::WeaponEnhance ? weaponInfo : armorCoreInfo) = item;
        nameText->SetText(ToLocalizationText(item->name()));
        icon->sprite = UICache::GetSprite(item->icon());
        quality = item->quality();
        levelText->SetText(ToLocalizationTextFormat("giftpack18", item->level()));
        ShowButtonImage();
        const bool isAlloy = item->equipmentData().isAlloy;
        // Has to be settled before SetMaxShow compares the level with the limit and before the
        // limit is written into topText.
        if (isAlloy) maxLevel += kAlloyExtraLevels;
        ShowIfOrHide(alloy, isAlloy);
    }
    // The lookups and texts that follow work on this copy of the level, so it is read before them.
    ReadLevel();

    // ShowNeedItem and SetText draw the cost that this call stores, so it cannot come after them.
    SetNeedConSumedItems();
    ShowNeedItem(needConsumedItems);
    SetText();
    SetMaxShow();

    Color tile = ItemSystem::GetColorByQuality(quality);
    // The same quality colour is used twice: faint as the tile behind the icon and at its own
    // strength as the border, which gray items go without.
    tile.a = kTileAlpha;
    qualityIcon->color = tile;
    qualityIcon2->borderColor = ItemSystem::GetColorByQuality(quality);
    ShowIfOrHide(qualityIcon2, quality != Quality::Gray);
    ShowIfOrHide(redImage, quality == Quality::Red);

    SetBoth(topText, topText2, ToLocalizationTextFormat("EnhanceBox05", maxLevel));
    // A success swaps normalobj for upObj, so each opening starts again from the normal look.
    Hide(upObj);
    Show(normalobj);
    // OnClose sends the same event with false, so listeners can tell when the pop-up is up.
    EventCenter::SendEvent(EventType::UI, EventID::OnEnhanceOpen, true);
}

void PopEnhance::ReadLevel() {
    if (enhance == Enhance::SkinEnhance) {
        // The level is a copy and does not follow the target, which is why OnBtn calls this again
        // after a success.
        level = skin ? skin->enhanceLevel : 0;
    } else if (const auto item = Equipment()) {
        level = item->enhanceLevel;
    }
}

void PopEnhance::ShowButtonImage() {
    if (const auto item = Equipment(); item && enhance != Enhance::SkinEnhance) {
        // The colour tells whether the item can be enhanced now. OnBtn refreshes it after a failed
        // try as well as a successful one; a skin leaves the button's colour alone.
        if (const auto image = btn->Owner().GetComponent<Image>()) image->color = item->IsEnhancable() ? ySpr : bSpr;
    }
}

void PopEnhance::SetNeedConSumedItems() {
    if (enhance == Enhance::SkinEnhance) {
        if (!skin) return;
        const auto current = SkinRow(skin->skinData->ID, level);
        skinProper1 = current ? current->propertyConfigOnUI : "";
        // At the limit there is no next row to read and skinProper2 keeps its former text;
        // SetMaxShow then draws from skinProper1 alone.
        if (level != maxLevel) {
            const auto next = SkinRow(skin->skinData->ID, level + 1);
            skinProper2 = next ? next->propertyConfigOnUI : "";
        }
        needConsumedItems = skin->GetEnhanceNeedItems(level + 1);
        return;
    }
    const auto item = Equipment();
    if (!item) return;
    // A level without a row shows no bonuses and no cost.
    const auto row = EnhanceRow(item->equipmentType(), item->quality(), ShownLevel());
    configOnUI = row ? row->configOnUI : "";
    // These are the bonuses of ShownLevel(), so SetShowTextList has to look up the row of the
    // present level separately where it needs one.
    propertyStr = row ? row->propertyConfig : "";
    // The cost is that of the step to the next level, while the bonuses above follow ShownLevel().
    needConsumedItems = item->GetEnhanceNeedItems(level + 1);
}

void PopEnhance::ShowNeedItem(const Ptr<NeedConsumedItems>& items) {
    std::vector<std::pair<int, std::vector<Ptr<IItemInfo>>>> groups;
    if (items) {
        for (const auto& [id, units] : items->GetItemInfosDic()) {
            // Empty groups must go because the sort and the slots read the first unit. Pink units
            // are left out of the list of materials.
            if (!units.empty() && units.front()->quality() != Quality::Pink) groups.emplace_back(id, units);
        }
    }
    // Lowest quality first; groups of equal quality keep the order in which the cost lists them.
    std::ranges::stable_sort(groups, {}, [](const auto& group) { return group.second.front()->quality(); });

    for (size_t i = 0; i < itemPrefabs.size(); ++i) {
        const Ref<PlayerUpGradeItemPrefab>& slot = itemPrefabs[i];
        // With four slots and two groups the last two slots are hidden. Groups beyond the number
        // of slots are not drawn.
        if (i >= groups.size()) {
            Hide(slot);
            continue;
        }
        const auto& [id, units] = groups[i];
        slot->Init(units.front(), static_cast<int>(units.size()), id, PopName::PopEnhance, this, Hint::PlayerUpGrade);
        Hide(slot->itemPrefab->nameText);
        Show(slot);
    }
}

void PopEnhance::SetText() {
    // A missing cost counts as 0 of each currency.
    gold = needConsumedItems ? needConsumedItems->gold : 0;
    soul = needConsumedItems ? needConsumedItems->soul : 0;
    mithrilOre = needConsumedItems ? needConsumedItems->mithrilOre : 0;

    SetBoth(levelEnhanceText, levelEnhanceText2, Format("+{0}", level));
    SetBoth(nextLevelText, nextLevelText2, Format("+{0}", ShownLevel()));

    // One currency is shown, the first that is not zero in the order gold, soul, ore: a cost of
    // 500 gold and 3 soul shows 500 gold. When all are zero the ore icon stands with 0.
    const auto& [sprite, amount] = gold >= 1   ? std::pair{goldSpr, gold}
                                   : soul >= 1 ? std::pair{soulSpr, soul}
                                               : std::pair{mithrilOreSpr, mithrilOre};
    needMoneyIcon->sprite = UICache::GetSprite(sprite);
    needMoneyText->SetText(std::to_string(amount));
}

void PopEnhance::SetShowTextList() {
    const auto item = Equipment();
    if (!item) return;
    // The lists are read side by side by row number in SetTexts, so they are emptied together; a
    // leftover value would land beside the wrong name.
    curCount.clear();
    nextCount.clear();
    configStrs.clear();
    namestrs.clear();

    const auto shown = Multipliers(propertyStr);
    if (enhance == Enhance::ArmorCoreEnhance) {
        const auto core = item.As<ArmorCoreInfo>();
        // propertyStr belongs to the shown level, so the present values need the row of the
        // present level.
        const auto currentRow = EnhanceRow(item->equipmentType(), item->quality(), level);
        const auto current = Multipliers(currentRow ? currentRow->propertyConfig : "");
        const double maxHp = core->basicData->maxHp;
        const double armor = core->basicData->armor;
        // The first multiplier is for health and the second for armour, so the order of entries in
        // the table matters. With maxHp 200 and 0.15 the first value is 1.15 * 200 = 230.
        curCount = {Tenths((MultiplierAt(current, 0) + 1) * maxHp), Tenths((MultiplierAt(current, 1) + 1) * armor)};
        nextCount = {Tenths((MultiplierAt(shown, 0) + 1) * maxHp), Tenths((MultiplierAt(shown, 1) + 1) * armor)};
    } else {
        const auto weapon = item.As<WeaponInfo>();
        const double damage = weapon->basicData->w_damage;
        double next = (MultiplierAt(shown, 0) + 1) * damage;
        const auto entry = std::ranges::find_if(item->entries, [](const Ptr<EntryInfo>& each) {
            return each->entryData && each->entryData->propertyName == "w_damage";
        });
        // The damage entry is a share of the base damage, not of the enhanced one: base 40 with
        // multiplier 0.5 gives 60, and an entry of 0.1 adds 4 for 64.
        if (entry != item->entries.end()) next += damage * TypeCastEx::ToFloat((*entry)->entryData->args);
        // A weapon has one next value, so further rows show a blank next column.
        nextCount = {static_cast<float>(next)};
        for (const auto& [name, multiplier] : shown) {
            // The present value is the item's finished property, looked up by name, instead of
            // being computed from the table; an unknown name shows 0.
            curCount.push_back(Tenths(item->finallyProperty.GetValue(name).value_or(0)));
        }
    }
    // The number of names decides how many rows SetTexts shows.
    for (const auto& [name, multiplier] : shown) {
        namestrs.push_back(name);
        configStrs.push_back(multiplier);
    }
}

void PopEnhance::SetRow(size_t i, bool isShown, const std::string& name, const std::string& cur,
                        const std::string& next) {
    // A hidden row keeps its old texts, which do no work until the row is shown and written again.
    if (isShown) {
        SetBoth(At(textList, i), At(textList2, i), name);
        SetBoth(At(curCounts, i), At(curCounts2, i), cur);
        SetBoth(At(nextCounts, i), At(nextCounts2, i), next);
    }
    ShowBoth(At(textList, i), At(textList2, i), isShown);
    ShowBoth(At(curCounts, i), At(curCounts2, i), isShown);
    ShowBoth(At(nextCounts, i), At(nextCounts2, i), isShown);
    ShowBoth(At(images, i), At(images2, i), isShown);
}

void PopEnhance::HideCurrentColumn(size_t i) {
    // Has to run after SetRow, which shows every widget of a visible row, this column included.
    ShowBoth(At(curCounts, i), At(curCounts2, i), false);
    ShowBoth(At(images, i), At(images2, i), false);
}

void PopEnhance::SetTexts() {
    for (size_t i = 0; i < textList.size(); ++i) {
        const bool isShown = i < namestrs.size();
        // A value list shorter than the names leaves its cell blank instead of reading past the
        // end.
        SetRow(i, isShown, isShown ? ToLocalizationText(namestrs[i]) : "",
               i < curCount.size() ? Format("{0:F1}", curCount[i]) : "",
               i < nextCount.size() ? Format("{0:F1}", nextCount[i]) : "");
    }
}

void PopEnhance::SetSkinText() {
    const auto current = SkinEntries(skinProper1);
    const auto next = SkinEntries(skinProper2);
    for (size_t i = 0; i < textList.size(); ++i) {
        const bool isShown = i < current.size();
        // The next value is paired with the present one by position, not by key, so both levels'
        // settings must list their properties in the same order.
        SetRow(i, isShown, isShown ? ToLocalizationText(Field(current, i, 0)) : "", Field(current, i, 1),
               Field(next, i, 1));
    }
}

void PopEnhance::SetMaxShow() {
    // Looked up again here so that the rows match the present level, whatever ran before.
    SetNeedConSumedItems();
    const bool isSkin = enhance == Enhance::SkinEnhance;
    if (level < maxLevel) {
        if (isSkin) {
            SetSkinText();
        } else {
            SetShowTextList();
            SetTexts();
        }
        // Brings back the present level and its image, which the branch for the limit hides.
        ShowBoth(levelEnhanceText, levelEnhanceText2, true);
        ShowBoth(levelEnhanceImag, levelEnhanceImag2, true);
        return;
    }

    // At the limit each row shows only its name and its value there.
    if (isSkin) {
        const auto current = SkinEntries(skinProper1);
        for (size_t i = 0; i < textList.size(); ++i) {
            const bool isShown = i < current.size();
            // The value at the limit goes into the next column because the present column is
            // hidden below.
            SetRow(i, isShown, isShown ? ToLocalizationText(Field(current, i, 0)) : "", "", Field(current, i, 1));
        }
    } else {
        SetShowTextList();
        for (size_t i = 0; i < textList.size(); ++i) {
            const bool isShown = i < namestrs.size();
            SetRow(i, isShown, isShown ? ToLocalizationText(namestrs[i]) : "", "",
                   i < nextCount.size() ? Value(nextCount[i]).ToString() : "");
        }
    }
    // Comes after the rows are set, since SetRow has just shown the column that is hidden here.
    for (size_t i = 0; i < textList.size(); ++i) {
        HideCurrentColumn(i);
    }
    // Replaces the text SetText wrote before, so that the level shown is the one reached.
    if (nextLevelText) nextLevelText->SetText(Format("+{0}", level));
    ShowBoth(levelEnhanceText, levelEnhanceText2, false);
    ShowBoth(levelEnhanceImag, levelEnhanceImag2, false);
}

void PopEnhance::OnBtn() {
    // Failed presses count too; OnClose hands the total to the gift pack queue.
    ++clickCount;
    int result = 0;
    int keyOffset = 7;
    if (enhance == Enhance::SkinEnhance) {
        if (!skin) return;
        result = skin->TryEnhance(true);
        // A skin answers one lower than equipment for the same reason.
        keyOffset = 6;
    } else if (const auto item = Equipment()) {
        result = item->TryEnhance(true);
        ShowButtonImage();
    }

    // The result 1 is success; other results are reasons for refusal and are turned into a
    // message.
    if (result == 1) {
        // Hidden first so that showing it activates it anew, even when the last success left it
        // on.
        Hide(upEffect);
        Show(upEffect);
        Show(upObj);
        Hide(normalobj);
        for (const Ref<TweenAnimation>& tween : tweens) {
            tween->Restart();
        }
        // Stopped first so that quick successes do not play the sound over itself.
        AudioSystem::StopAudio(kSuccessSound);
        AudioSystem::PlayAudio(kSuccessSound);
        // The new level comes first, since the cost, the texts and the choice between the normal
        // rows and those at the limit depend on it.
        ReadLevel();
        SetNeedConSumedItems();
        ShowNeedItem(needConsumedItems);
        SetText();
        SetMaxShow();
    } else {
        // The text key is built from the result: a 0 from equipment plus 7 gives "Enhance7". A new
        // failure code therefore needs a text under the matching number.
        WzMessage::ShowMsg(ToLocalizationText(Format("Enhance{0}", result + keyOffset)), 1, NotifyType::Top,
                           NotifySubType::Red);
    }
    // Set after a refused try as well, so OnClose sends OnEnhance whenever the button was used on
    // a target.
    isenhance = true;
}

void PopEnhance::OnClose() {
    Hide(upObj);
    Show(normalobj);
    Hide(upEffect);
    if (isenhance) EventCenter::SendEvent(EventType::UI, EventID::OnEnhance);
    // The upload is asked for on each close, whether or not anything was enhanced.
    AccountSystem::Instance().AutoUploadPlayerData();
    QueuePushedGiftPack(PushTime::P1, clickCount);
    EventCenter::SendEvent(EventType::UI, EventID::OnEnhanceOpen, false);
}

}  // namespace Game::UI
