/*
 * Fills the detail panel of an armour core and equips it on request. `OnShow` casts the inherited
 * `itemInfo` to a core and stores it; the other methods read that reference unguarded, so it must
 * have succeeded first. Health and armour are the core's base values raised by factors looked up
 * in the enhancement table, and their colours come from a comparison with the core worn in the
 * same slot. Equipping goes through `RoleSystem`, and the outcome is announced by UI events.
 */
#include "ui/character/armor_core_show.h"

#include <cmath>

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
#include "game/data/config/equipment_data.h"
#include "game/data/data_system.h"
#include "game/data/event_id.h"
#include "game/items/equipment/equipment_info.h"
#include "game/items/item_system.h"
#include "game/progression/player_system.h"
#include "game/progression/role/role_system.h"
#include "game/startup/audio_system.h"
#include "ui/character/pop_item_info.h"
#include "ui/character/wz_message.h"

namespace Game::UI {
namespace {

using GameObjectEx::Hide;

constexpr char kEquipSound[] = "us_zhuangbei";
/// Where the worn slot is empty, both figures are plainly better.
constexpr Color kPureGreen{0, 1, 0, 1};

// An index out of range gives an empty value instead of failing. A negative enum value cast to
// `size_t` becomes huge and ends up there too.
template <class T>
T At(const std::vector<T>& list, size_t index) {
    return index < list.size() ? list[index] : T();
}

/// The fourth field of a "|"-joined property change, or 0.
float FactorOf(const std::vector<std::string>& changes, size_t index) {
    // "a|b|c|0.2" gives 0.2, while "a|b|c" or a missing entry gives 0, which leaves the base value
    // unchanged.
    if (index >= changes.size()) return 0;
    const std::vector<std::string> fields = Split(changes[index], '|');
    return fields.size() > 3 ? TypeCastEx::ToFloat(fields[3]) : 0;
}

}  // namespace

TORVEX_TYPE(ArmorCoreShow, EquipmentShow, armorCoreTypeText, maxHp, armor, nameTextList, buffIconList_Right, alloy,
            nomorColor, armorCoreType);

// The row must match in type, level and quality together. Changes are told apart by position only,
// the first for health and the second for armour: "a|b|c|0.1@a|b|c|0.25" gives 0.1 and 0.25.
CoreEnhanceFactors CoreEnhanceFactorsOf(const ArmorCoreInfo& core) {
    const auto row = DataSystem::GetConfigTable<EquipEnhanceData>()->Where([&](const EquipEnhanceData& each) {
        return each.equipmentType == EquipmentType::Aromor && each.level == core.enhanceLevel &&
               each.quality == core.quality();
    });
    if (!row || row->propertyConfig.empty()) return {};
    const std::vector<std::string> changes = Split(row->propertyConfig, '@');
    return {FactorOf(changes, 0), FactorOf(changes, 1)};
}

void ArmorCoreShow::OnShow() {
    armorCoreInfo = itemInfo.As<ArmorCoreInfo>();
    // An item of another kind leaves the panel as it was.
    if (!armorCoreInfo) return;
    const ArmorCoreData& row = *armorCoreInfo->basicData;
    // A refill, such as after kept entries, closes the entry panes over the old figures.
    Hide(entryCloseBtn);
    Hide(leftEntry);
    Hide(rightEntry);
    levelText->SetText(ToLocalizationTextFormat("is60", armorCoreInfo->level()));
    const std::string name = Localized(armorCoreInfo->name());
    // Level 0 adds no suffix; at level 3 the name is followed by "+3".
    nameText->SetText(armorCoreInfo->enhanceLevel < 1 ? name : Format("{0} +{1}", name, armorCoreInfo->enhanceLevel));
    nameText->color = ItemSystem::GetColorByQuality(row.quality);
    descText->SetText(Localized(armorCoreInfo->describe()));
    priceText->SetText(std::to_string(armorCoreInfo->price()));
    conditionText->SetText(ToLocalizationTextFormat("is61", row.equipLevel));
    // Without an owning `pop` there is no list of quality names, and an empty key is used.
    qualityText->SetText(Localized(pop ? At(pop->qualityList, static_cast<size_t>(row.quality)) : ""));
    armorCoreTypeText->SetText(Localized(At(armorCoreType, static_cast<size_t>(row.type))));
    SetRequirementColors(row.equipLevel);
    ShowItemInfo(true);

    SetDeatilAttribute();
    ShowEntry(armorCoreInfo->entries);
    SetSpecificEntry(Quality::Purple, "enf00");
    SetScoreImageColor();
    SetSellText();
}

void ArmorCoreShow::SetDeatilAttribute() {
    const ArmorCoreData& row = *armorCoreInfo->basicData;
    const CoreEnhanceFactors factors = CoreEnhanceFactorsOf(*armorCoreInfo);
    // The factor is an increase on top of 1, and the result is rounded up: a base of 101 with a
    // factor of 0.15 gives 116.15, shown as 117.
    const auto hp = static_cast<int>(std::ceil((factors.hp + 1) * static_cast<float>(row.maxHp)));
    const auto armour = static_cast<int>(std::ceil((factors.armor + 1) * static_cast<float>(row.armor)));
    // The cast also yields null when the slot is empty, which leads to the plain green below.
    if (const auto worn = WornOfSameSlot().As<ArmorCoreInfo>()) {
        SetTextColor(maxHp, worn->basicData->maxHp, row.maxHp);
        SetTextColor(armor, worn->basicData->armor, row.armor);
    } else {
        maxHp->color = kPureGreen;
        armor->color = kPureGreen;
    }
    // The order is fixed, health then armour, and `attributeTextList` must be laid out the same
    // way. The loop stops at the shorter list, so missing text fields do no harm.
    attributeList = {std::to_string(hp), std::to_string(armour)};
    for (size_t i = 0; i < attributeTextList.size() && i < attributeList.size(); ++i) {
        attributeTextList[i]->SetText(attributeList[i]);
    }
}

// `num1` is the worn core's figure and `num2` the shown one's: 100 against 120 takes
// `canUseColor`, 120 against 100 `cantUseColor`. Equal figures, or a panel not opened from the
// backpack, keep the neutral colour.
void ArmorCoreShow::SetTextColor(const Ref<Text>& text, int num1, int num2) const {
    if (!fromBackPack || num1 == num2) {
        text->color = nomorColor;
        return;
    }
    text->color = num2 < num1 ? cantUseColor : canUseColor;
}

// A player below the required level gets a message and nothing is loaded; a level equal to the
// requirement is enough.
void ArmorCoreShow::OnEquip() {
    if (PlayerSystem::Instance().level() < armorCoreInfo->basicData->equipLevel) {
        WzMessage::ShowMsgById("exw26", 0.5f, NotifyType::Top, NotifySubType::Red);
        return;
    }
    AudioSystem::PlayAudio(kEquipSound);
    // The callback captures nothing from the panel and works only with the item it is handed, so
    // it does not need the panel to be still open. It reports the equipped item before it asks for
    // the pop-up to close.
    RoleSystem::Instance().LoadItem(itemInfo, Unowned([](const Ptr<IItemInfo>& item) {
                                        EventCenter::SendEvent(EventType::UI, EventID::OnEquipBtn, item);
                                        EventCenter::SendEvent(EventType::UI, EventID::OnClosePopBtn);
                                    }));
}

}  // namespace Game::UI
