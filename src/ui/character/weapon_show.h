#pragma once

#include <array>
#include <string>
#include <vector>

#include "ui/character/equipment_show.h"

namespace Game {
class WeaponInfo;
struct IWeaponChangableProperty;
struct WeaponData;
}  // namespace Game

namespace Game::UI {

/// The eight combat figures of a weapon in the order of the detail pane: damage, fire rate, range, blast radius,
/// accuracy, critical chance, critical damage and weak-spot damage.
using WeaponFigures = std::array<float, 8>;

/// Of the weapon with its enhancement and entries, and with the role's critical bonuses.
WeaponFigures WeaponFiguresOf(const WeaponInfo& weapon, const IWeaponChangableProperty& role);
/// Of a weapon's own row, as a worn weapon is compared.
WeaponFigures WeaponRowFigures(const WeaponData& row);

/// The detail of an owned weapon: its figures beside those of the worn weapon of its slot, its entries, and what can
/// be done with it.
class WeaponShow final : public EquipmentShow {
public:
    void OnCreated() override;
    void OnShow() override;
    void ShowOrHideDetail(bool isShow);

    Ref<Text> descText2;
    Ref<Text> bulletText;
    Ref<Image> bulletTypeIcon;
    /// Icons and name keys by `BulletType`.
    std::vector<std::string> sprites;
    std::vector<std::string> bulletType;
    std::vector<Ref<Text>> attributeValueList;
    std::vector<Ref<Text>> attributeValueList2;
    Ref<SceneObject> leftAttribute;
    Ref<SceneObject> rightAttribute;
    Ref<Button> attributeDetailBtn;
    Ref<Button> detailCloseBtn;
    Ref<Button> detailCloseBtn2;
    Lines entryNameText;
    Icons buffIconList_right;
    std::vector<Ref<Text>> damageTexts;
    Icons damageIcons;
    Ref<Button> alloyIcon;
    Color nonorColor{1, 1, 1, 1};

    Ptr<WeaponInfo> weaponInfo;
    std::vector<float> attributeList;
    std::vector<float> equipWeaponList;

private:
    const Lines& EntryNames() const override { return entryNameText; }
    const Icons& RightIcons() const override { return buffIconList_right; }
    Ref<Button> AlloyButton() const override { return alloyIcon; }
    bool EntryPaneRightFromBackPack() const override { return true; }
    bool IsWeapon() const override { return true; }
    void OnEquip() override;
    void ResetPanes() override;

    void SetDeatilAttribute();
    void ShowAttribute();
    void SetDamageShow();
    void SetTextColor(const Ref<Text>& text, float num1, float num2) const;
    std::string DetailText(size_t row) const;
};

}  // namespace Game::UI
