#pragma once

#include <string>
#include <vector>

#include "engine/base/color.h"
#include "framework/ui/panels/pop_panel.h"
#include "game/data/enums/hint.h"
#include "game/data/enums/item_enums.h"
#include "game/namespace.h"

namespace Engine {
class Button;
class Image;
class Text;
class UIRect;
}  // namespace Engine

namespace Game {
class IItemInfo;
class ItemShow;
}  // namespace Game

namespace Game::UI {

class ItemPrefab;
class PopItemBaseInfo;

/// "{0}%": the share of shots that land within the weapon's range, from the spread left after its accuracy.
std::string FireAccuracyText(float fireAccuracy, float accuracy, float shootRange);
/// "{0}" with one decimal, truncated, for one bullet a shot; "{0}*{1}" with the pellets otherwise.
std::string DamageText(float damage, int fireBulletCount);

/// The chance bars of a deal chest, best quality first: a bar for each quality among `items`, as wide as its chance
/// within a quarter and three quarters of `fullRect`, and empty where the quality is missing or has no chance.
void ShowChanceBars(const std::vector<Ptr<IItemInfo>>& items, const std::string& probability,
                    const Ref<UIRect>& fullRect, const std::vector<Ref<UIRect>>& bars,
                    const std::vector<Ref<Text>>& texts);

/// What every body of the base-info window shows: the picture, the name in its quality's colour, the description, the
/// quality and the kind.
class ItemBaseInfoBody : public Component {
public:
    Ref<Image> itemIcon;
    Ref<Text> nameText;
    Ref<Text> descText;
    Ref<Text> qualityText;
    Ref<Text> typeText;
    Ref<Image> qualityImage;
    Ref<Image> qualityImage2;
    Ref<SceneObject> redImage;
    Ref<PopItemBaseInfo> popItemBaseInfo;

protected:
    void FillCard(const std::string& icon, const std::string& name, const std::string& describe, Quality quality,
                  const std::string& typeKey);
    std::string TypeKey(ItemShowType type) const;
};

/// An armour core: its level, sell price, health, armour, enhancement and entries.
class ArmorCodeBaseInfo final : public ItemBaseInfoBody {
public:
    void OnShow(const Ptr<IItemInfo>& info);
    void OnCloseBtn();

    Ref<Text> levelText;
    Ref<Text> priceText;
    Ref<Text> hpText;
    Ref<Text> armorText;
    Ref<Text> enhanceLevel;
    std::vector<Ref<Image>> entryImageList;
    Ref<SceneObject> alloy;
    /// Kind keys by `ArmorCoreType`.
    std::vector<std::string> typeTextList;
};

/// A weapon: its level, damage, fire rate, range, accuracy, enhancement and entries.
class WeaponBaseInfoShow final : public ItemBaseInfoBody {
public:
    void OnShow(const Ptr<IItemInfo>& info);
    void OnCloseBtn();

    Ref<Text> baseText;
    Ref<Text> damageText;
    Ref<Text> shootSpeedText;
    Ref<Text> shootRangeText;
    Ref<Text> fireAccuracyText;
    Ref<Text> enhanceLevel;
    std::vector<Ref<Image>> entryImageList;
    Ref<SceneObject> alloy;
    /// Kind keys by `BulletType`.
    std::vector<std::string> bulletTypeList;
    /// The kind's picture, from the sprite names of `typeIconList` by `BulletType`.
    Ref<Image> typeIcon;
    std::vector<std::string> typeIconList;
};

/// A deal chest: its contents and the chance of each quality among them.
class DealChestBaseInfo final : public ItemBaseInfoBody {
public:
    void OnShow(const Ptr<ItemShow>& itemShow);

    Ref<Text> levelText;
    Ref<SceneObject> itemParent;
    Ref<UIRect> fullRect;
    /// Red, Orange, Purple, Blue, Green, White, Gray.
    std::vector<Ref<UIRect>> fullImageList;
    std::vector<Ref<Text>> fullTextList;
    std::vector<Ptr<IItemInfo>> infoList;
    std::string probability;

private:
    void ShowBars();
};

/// A role, pet or melee skin: the bonuses it gives.
class SkinBaseInfo final : public ItemBaseInfoBody {
public:
    void OnShow(const Ptr<ItemShow>& data);

    std::vector<Ref<Image>> skinAdds;
    std::vector<Ref<Text>> skinAddTexts;
    std::vector<Ref<Text>> skinAddNames;
};

/// A material, and, opened from the rank-up or divine-skill screens, the ways to where it is won and to its product.
class MaterialBaseInfo final : public ItemBaseInfoBody {
public:
    void OnCreated() override;
    void OnShow(const Ptr<IItemInfo>& itemShow, Hint hint);
    /// Closes this window and the one that opened it, and leads to the material's first source.
    void JumpBtn();
    /// Leads to the store's product of the material.
    void OnBuyBtn();

    Ref<Button> jumpBtn;
    Ref<Button> buyBtn;
    Ptr<IItemInfo> materialInfo;
    Hint hintName = Hint::Setting;

private:
    void JumpToLordMode(int chapter);
    void OpenLevel(int chapter, const std::string& levelId);
};

/// A consumable, from a row or an item; from the shop's row, the way back to the shop.
class ConsumablesBaseInfo final : public ItemBaseInfoBody {
public:
    void OnCreated() override;
    void OnShow(const Ptr<ItemShow>& itemshow, Hint hint);
    void ShowInfo(const Ptr<IItemInfo>& itemInfo);
    void OnGoShowBtn();

    Ref<Button> goShowBtn;
    Ptr<ItemShow> itemShow;
};

/// A currency or any other kind, a pet egg or an experience package; alloy in the shop leads to its product.
class OtherBaseInfo final : public ItemBaseInfoBody {
public:
    void OnCreated() override;
    void OnCurrency(const Ptr<ItemShow>& itemShow, Hint hint);
    void OtherInfoShow(const Ptr<IItemInfo>& itemInfo);
    void OnGoShowBtn();

    Ref<SceneObject> effectObj;
    Ref<Button> goShowBtn;
};

/// A weapon accessory: its level, kind and quality in one line, its name and description as stored, and a detail block
/// that its two buttons open and close.
class WeaponAccBaseInfo final : public Component {
public:
    void OnCreated() override;
    void OnShow(const Ptr<IItemInfo>& info);
    void ShowOrHideDetail(bool isShow);

    Ref<Image> itemIcon;
    Ref<Text> baseText;
    Ref<Text> nameText;
    Ref<Text> descText;
    Ref<Button> infoBtn;
    Ref<Button> detailCloseBtn;
    Ref<SceneObject> weaponAccDetail;
    Ptr<IItemInfo> itemInfo;
};

/// The basic information of any item or reward row, owned or not: {ItemShow, optional Hint} or {none, the item,
/// optional Hint, optional parent pop-up}. Closed from outside it also closes the parent.
class PopItemBaseInfo final : public PopPanel {
public:
    void Init(const PopPanelInfo& info) override;
    /// The close of the window's own buttons and bodies, which leaves the parent open.
    void OnHideUI();
    /// Keeps a content icon, which the window gives back to its pool when it closes.
    void HoldIcon(const Ref<ItemPrefab>& icon) { heldIcons_.push_back(icon); }

    Ref<ArmorCodeBaseInfo> armorBase;
    Ref<WeaponBaseInfoShow> weaponBase;
    Ref<DealChestBaseInfo> dealChestBase;
    Ref<SkinBaseInfo> skinBaseInfo;
    Ref<MaterialBaseInfo> materialBaseInfo;
    Ref<OtherBaseInfo> otherBase;
    Ref<ConsumablesBaseInfo> consumables;
    Ref<Button> closeBtn;
    Ref<Button> closeBtn2;
    /// Offered for an item of the backpack, shown in the item form.
    Ref<Button> sellBtn;
    std::vector<Color> lightColorList;
    std::vector<Color> lineColorList;
    /// Keys by `Quality` and by `ItemShowType`.
    std::vector<std::string> qualityList;
    std::vector<std::string> typeList;
    Ref<Image> topLightIcon;
    Ref<Image> downLightIcon;
    Ref<Image> lineIcon;

    Ptr<ItemShow> itemShow;
    Ptr<IItemInfo> itemInfo;
    ItemShowType curShowType = ItemShowType::Gold;
    Ref<SceneObject> curObj;
    Hint hintName = Hint::Setting;
    Ref<PopPanel> pop;
    bool isCloseBtn = true;

private:
    void OnOpen(const Args& args) override;
    void OnClose() override;
    void ShowBody(ItemShowType type);
    /// The count and the sale are the count selection's; this window closes and keeps its parent.
    void OnSellBtn();

    std::vector<Ref<ItemPrefab>> heldIcons_;
};

}  // namespace Game::UI
