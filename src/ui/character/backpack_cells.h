#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/core/object.h"
#include "engine/input/pointer.h"
#include "framework/core/pools/prefab_poolable.h"
#include "framework/core/time/timer_slot.h"
#include "framework/ui/red_dot/red_dot_tree.h"
#include "framework/ui/widgets/m_scroll_view.h"
#include "game/data/enums/item_enums.h"
#include "game/data/enums/screen_names.h"
#include "game/namespace.h"

namespace Engine {
class Button;
class FadeGroup;
class Image;
class Sprite;
class Text;
}  // namespace Engine

namespace Game {
class IItemInfo;
class MaterialInfo;
class WeaponInfo;
class WzBackPackItem;
struct WzBackPackData;
}  // namespace Game

namespace Game::UI {

class PlayerEquipBox;
class PlayerPanelView;

/// Litter: a material that is only good for selling, the one kind of stack that may be picked for a sale.
bool IsLitterItem(const IItemInfo& item);

/// The frame of a backpack box, with its lock.
class BackPackBoxPrefab final : public Component {
public:
    void SetView(const Ref<PlayerPanelView>& panel) { view = panel; }
    void OnCloseBtn();
    /// The box has just been bought: its effect plays for `witeTime`.
    void OnUnlock();
    void BackPackBoxFrameState(bool state);

    Ref<Image> boxBg;
    Ref<Button> boxLock;
    Ref<Image> frameImage;
    bool isSelected = false;
    Ref<SceneObject> unlock;
    float witeTime = 0.5f;
    Ref<Button> closeBtn;
    TimerSlot showTask;
    Ref<PlayerPanelView> view;

private:
    void OnCreated() override;
    void OnBoxLock();
    void OnBoxesBought();
};

/// The drawing of an item in a backpack box, or of an equipped item in its slot.
class BackPackItemPrefab final : public Component {
public:
    void SetInfo(const Ptr<WzBackPackItem>& entry, const Ref<PlayerPanelView>& panel, int index);
    void SetItemInfo(const Ptr<WzBackPackItem>& entry);
    void ChangerImage(Quality quality);
    /// Tints the icon and the first quality frame as a sprite is tinted: a frame drawn in its quality's colour keeps
    /// that colour under the tint.
    void Tint(const Color& tint);
    void SetItemIcon(int id);
    void SetCountShow();
    /// The bullet kind's tip and the alloy mark.
    void SetTypeShoe();
    void ShowEquip(const Ptr<IItemInfo>& item);
    void ShowEquipInfo(UIName uiName);
    void SetUI3DShow();
    void ShowItemInfo(int index, bool sell);
    void SetSelectIconHide(int index);
    void ItemframShow();
    void ShowInfo();
    void ItemframHIde();
    void SetIndex(int index) { itemIndex = index; }
    void SetSubTypeString(const std::string& sub) { subTypeString = sub; }
    void SetEquipBox(const Ref<PlayerEquipBox>& box) { equipBox = box; }
    /// Loses the selection: frame hidden, back to full size with its box.
    void Deselect();
    /// The item drawn: the entry's, or the equipped one.
    Ptr<IItemInfo> Item() const;

    Ref<Image> itemFrame;
    Ref<Image> itemBg;
    Ref<Image> itemIcon;
    Ref<Image> itemTip;
    Ref<Image> alloyIcon;
    Ref<Text> count;
    Ref<Button> btn;
    std::vector<Ptr<Sprite>> sprites;
    std::vector<Ptr<Sprite>> sprites2;
    /// Tips by bullet: 0 pistol, 1 normal, 2 shrapnel, 3 rocket.
    std::vector<Ptr<Sprite>> bulletTypeList;
    Ref<BackPackBoxPrefab> backPackBoxPrefab;
    Ref<Image> itemQualityImage;
    Ref<Image> itemQualityImage2;
    bool isSelected = false;
    bool selected = false;
    Ptr<IItemInfo> equipInfo;
    Ptr<WeaponInfo> weaponInfo;
    Ref<PlayerEquipBox> equipBox;
    bool isShow = true;
    bool isSell = true;
    int itemIndex = 0;
    std::string subTypeString;
    Ptr<WzBackPackItem> info;
    Ref<SceneObject> redImage;
    Ref<SceneObject> countImage;
    std::string loadWeaponSound = "us_zhuangbei";
    bool isSelect = false;
    Quality quality = Quality::Gray;
    /// The drawing that last opened its detail.
    static inline Ref<BackPackItemPrefab> selectItem;
    Ref<PlayerPanelView> view;
};

/// A cell of the backpack grid: a box, the item in it, and the marks of a comparison and of a selection.
class BackItemPrefab final : public PrefabPoolable<BackItemPrefab>, public IRedDotKey {
public:
    static Ref<BackItemPrefab> Allocate(std::string_view name = "BackItemPrefab");

    void SetTrans(const Ref<SceneObject>& parent);
    void SetView(const Ref<PlayerPanelView>& panel);
    void Init(const Ptr<WzBackPackItem>& entry, int index, int newIndex, bool select);
    void SetLock(bool isLock);
    void HideItem();
    void SetNullItem();
    void SetGroup(float alpha);
    void CloseSelect();
    void ShowCombatIcon();
    bool IsLitter(const Ptr<IItemInfo>& item);
    static bool IsDNA(const Ptr<IItemInfo>& item);
    static bool IsDealChest(const Ptr<IItemInfo>& item);
    /// Whether a tap reaches it.
    void SetClickable(bool clickable);
    /// The guid of the entry drawn, or "-1".
    std::string redKey() const override;

    Ref<BackPackBoxPrefab> box;
    Ref<BackPackItemPrefab> itemPrefab;
    Ref<Image> cantUseIcon;
    Ref<Image> highImage;
    Ref<Image> lowImage;
    Ref<Image> selectIcon;
    Ref<Image> selectIcon2;
    Ref<Image> rightIcon;
    Ref<Button> btn;
    std::string subTypeString;
    Ptr<WzBackPackItem> backPackItem;
    TimerSlot waitTask;
    bool isSelect = false;
    bool isSelectItem = false;
    Ref<FadeGroup> group;
    Ref<PlayerPanelView> view;
    Ptr<MaterialInfo> materialInfo;

private:
    void OnCreated() override;
    void OnBtn();
};

/// A row of a recycling list of backpack boxes, which draws the box of any index that the list asks for.
class BackItem final : public Component, public IScrollViewItem, public IRedDotKey, public SecondaryPressHandler {
public:
    /// One entry for each box of the bag, filled by the page before it hands the list to its scroll view.
    static inline std::vector<Ptr<WzBackPackData>> dataList;
    static inline Ref<BackItem> selectedBackItem;
    /// The row drawn last.
    static inline Ref<BackItem> backItem;

    void UpdateView(int index) override;
    /// Back to the normal colour, as a row that no equipment slot masks.
    void Unmask();
    void SetSubTypeString(const std::string& sub, int index);
    void OnBtn();
    /// Sells one unit of the item drawn, at once.
    void OnSecondaryPress(Vector2 screenPoint) override;
    /// The id of the item drawn, or "-1".
    std::string redKey() const override;

    Ref<Image> highImage;
    Ref<Image> lowImage;
    Ref<Image> hellRoadIcon;
    Ref<Image> cantUseIcon;
    Color maskColor;
    Color nomroColor{1, 1, 1, 1};
    /// The box that this row selected last, or -1.
    int id = -1;
    bool isMaskImageShow = false;
    Ref<BackPackBoxPrefab> box;
    Ref<BackPackItemPrefab> item;
    Ref<Button> btn;
    std::string subType;
    std::string subTypeString;

private:
    void OnCreated() override;
    void ShowMarks(const Ptr<WzBackPackItem>& entry, bool hasEntry);
};

/// A slot of the role's equipment.
class PlayerEquipBox final : public Component, public IRedDotKey {
public:
    static constexpr char kMeleeSlot[] = "Melee_001";

    void SetCombatScore(const Ptr<IItemInfo>& item);
    void SetPlayerView(const Ref<PlayerPanelView>& panel) { view = panel; }
    void OnBtn();
    std::string redKey() const override { return subTypeString; }
    /// Tints the worn item's icon and quality frame, and the background, over the colours they have of their own.
    void Tint(const Color& tint);

    std::string subTypeString;
    Ref<BackPackItemPrefab> item;
    Ref<Image> curImage;
    Ref<Image> bgIcon;
    Ref<Button> btn;
    int selectId = -1;
    std::vector<Ref<PlayerEquipBox>> playerEquipBoxes;
    bool isShow = false;
    float combatScore = 0;
    Ref<PlayerPanelView> view;
    Ref<Image> bg;

private:
    void OnCreated() override;
    void ShowInformation(UIName context);
    void UpdateSelection();

    /// The background's own colour, which every tint multiplies.
    std::optional<Color> untintedBg_;
};

}  // namespace Game::UI
