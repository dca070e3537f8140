#pragma once

#include <string>
#include <vector>

#include "ui/character/equipment_show.h"

namespace Game {
class ArmorCoreInfo;
}

namespace Game::UI {

/// An armour core's health and armour multipliers at its enhancement level, each 0 where the level has no row or
/// the row does not name it.
struct CoreEnhanceFactors {
    float hp = 0;
    float armor = 0;
};
CoreEnhanceFactors CoreEnhanceFactorsOf(const ArmorCoreInfo& core);

/// The detail of an owned armour core: its health and armour against the worn core of its slot, its entries, and what
/// can be done with it.
class ArmorCoreShow final : public EquipmentShow {
public:
    void OnShow() override;

    Ref<Text> armorCoreTypeText;
    Ref<Text> maxHp;
    Ref<Text> armor;
    Lines nameTextList;
    Icons buffIconList_Right;
    Ref<Button> alloy;
    Color nomorColor{1, 1, 1, 1};
    /// Keys by `ArmorCoreType`.
    std::vector<std::string> armorCoreType;

    Ptr<ArmorCoreInfo> armorCoreInfo;
    std::vector<std::string> attributeList;

private:
    const Lines& EntryNames() const override { return nameTextList; }
    const Icons& RightIcons() const override { return buffIconList_Right; }
    Ref<Button> AlloyButton() const override { return alloy; }
    bool EntryPaneRightFromBackPack() const override { return false; }
    bool IsWeapon() const override { return false; }
    void OnEquip() override;

    void SetDeatilAttribute();
    void SetTextColor(const Ref<Text>& text, int num1, int num2) const;
};

}  // namespace Game::UI
