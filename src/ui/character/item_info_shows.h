#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/scene/component.h"
#include "framework/core/pools/prefab_poolable.h"
#include "game/data/enums/item_enums.h"
#include "game/namespace.h"

namespace Engine {
class Button;
class Image;
class ScrollBar;
class Text;
class UIRect;
}  // namespace Engine

namespace Game {
class ConsumablesInfo;
class IItemInfo;
class MaterialInfo;
}  // namespace Game

namespace Game::UI {

class DealChestShow;
class PopItemInfo;

/// What the details of a material, a deal chest, a pet egg and another item share: the card, and the button labels
/// that follow whether the backpack lets them be pressed.
class ItemInfoBody : public Component {
public:
    Ref<Text> nameText;
    Ref<Text> descText;
    Ref<Text> priceText;
    Ref<Text> qualityText;
    Ref<Text> typeText;
    std::vector<Ref<SceneObject>> otherItemInfo;
    Ref<PopItemInfo> pop;

    Ptr<IItemInfo> itemInfo;

protected:
    /// The picture, the name in its quality's colour, the description, the quality and the kind, and this body alone.
    void FillCard(const Ref<Image>& icon);
    void SetButtons(const std::vector<Ref<Button>>& buttons, const std::vector<Ref<Text>>& labels, bool isSelect);
    Vector2 ConfirmedFlyStart() const;
    Vector2 DirectFlyStart() const;
    /// Sells the one item shown at its price; one of Purple quality or better only once the player says yes.
    void SellOne();

private:
    /// The labels' colour in the template, taken before the first change.
    std::optional<Color> labelColor_;
};

/// A material: the stack's value, and its sale.
class MaterialShow final : public ItemInfoBody {
public:
    void OnInit(const Ptr<IItemInfo>& info, bool isSelect);
    void OnSell();

    Ref<Image> itemIcon;
    Ref<Text> countText;
    Ref<Button> sellBtn;
    Ref<Text> sellText;

    Ptr<MaterialInfo> materialInfo;
    int curCount = 0;

private:
    void OnCreated() override;
};

/// A weapon accessory, a gold package or a consumable: the stack, its sale, and wearing or using it.
class OtherShow final : public ItemInfoBody {
public:
    void OnInit(const Ptr<IItemInfo>& info, bool fromRight, bool isSelect);
    void OnSell();
    void OnEquip();
    void OnUseBtn();

    Ref<Image> itemImage;
    Ref<Text> baseText;
    Ref<Text> priceText2;
    Ref<Text> countText;
    Ref<SceneObject> countIcon2;
    std::vector<Ref<Text>> texts;
    Ref<Button> sellBtn;
    Ref<Button> sellBtn2;
    Ref<Button> equipBtn;
    Ref<Button> useBtn;
    Ref<Button> useBtn2;

    /// Both none for an item that is no consumable.
    Ptr<ConsumablesInfo> consumableInfo;
    std::optional<ConsumablesType> consumableType;
    int curCount = 0;

private:
    void OnCreated() override;
    void ShowButtons();
};

/// A pet egg: its sale and its hatching.
class PetShow final : public ItemInfoBody {
public:
    void OnInit(const Ptr<IItemInfo>& info, bool isSelect);
    void OnSell();
    void OnIncubate();

    Ref<Image> petIcon;
    Ref<Button> sellBtn;
    Ref<Text> sellBtnText;
    Ref<Button> incubateBtn;
    Ref<Text> incubateBtnText;

private:
    void OnCreated() override;
};

/// A content row of a deal chest's detail, which opens the item's base information.
class BaseItemPrefab final : public PrefabPoolable<BaseItemPrefab> {
public:
    static Ref<BaseItemPrefab> Allocate(const std::string& name);
    void SetTrans(const Ref<SceneObject>& parent);
    void Init(const Ptr<IItemInfo>& info);
    void SetText();
    void SetView(const Ref<DealChestShow>& view) { dealShow = view; }
    void SetSelect();
    void OnSelect();

    Ref<Text> nameText;
    Ref<Image> selectImage;
    Ref<Button> btn;
    bool isSelect = false;
    Ptr<IItemInfo> itemInfo;
    Ref<DealChestShow> dealShow;

private:
    void OnCreated() override;
    void OnBtn();
};

/// A deal chest: what it may hold with the chance of each quality, its opening and its sale.
class DealChestShow final : public ItemInfoBody {
public:
    void OnInit(const Ptr<IItemInfo>& info, bool isSelect);
    void OnShow();
    void OnUse();
    void OnSell();

    Ref<Text> levelText;
    Ref<Text> conditionText;
    Ref<Button> sellBtn;
    Ref<Button> useBtn;
    Ref<Text> sellBtnText;
    Ref<Text> equipBtnText;
    Ref<ScrollBar> scrollbar;
    Ref<SceneObject> itemParent;
    /// The row template, by name.
    std::string baseItemPrefab = "BaseItemPrefab";
    Ref<UIRect> fullRect;
    std::vector<Ref<UIRect>> fullImageList;
    std::vector<Ref<Text>> fullTextList;
    Color scoreRed{0.9f, 0.28f, 0.3f, 1};

    std::vector<Ref<BaseItemPrefab>> prefabs;
    std::vector<Ptr<IItemInfo>> infoList;
    std::string probability;

private:
    void OnCreated() override;
    void ShowItemList();
    void ShowRow(const Ref<BaseItemPrefab>& row, const Ptr<IItemInfo>& item);
};

}  // namespace Game::UI
