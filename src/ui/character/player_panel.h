#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/animation/curve.h"
#include "engine/base/math.h"
#include "framework/core/time/timer_slot.h"
#include "framework/ui/panels/panel_view.h"
#include "game/items/backpack/backpack_system.h"
#include "game/namespace.h"
#include "game/startup/game_setting_data.h"
#include "ui/lobby/scroll_batches.h"
#include "ui/showcase/preview_download.h"

namespace Engine {
class Button;
class Image;
class RawImage;
class ScrollBar;
class Text;
class Tween;
class TweenAnimation;
class UIRect;
}  // namespace Engine

namespace Game {
class ArmorCoreInfo;
class IItemInfo;
struct PlayerData;
class Skin;
class WeaponInfo;
}  // namespace Game

namespace Game::UI {

class BackItemPrefab;
class BackPackItemPrefab;
class NumChange;
class PlayerEquipBox;
class PlayerSlectItem;

class PlayerPanel final : public Panel {};

class PlayerPanelCtrl final : public PanelCtrl {};

class PlayerPanelModel final : public PanelModel {};

struct PlayerPanelViewComponent final : PanelViewComponent {
    // The equipment
    std::vector<Ref<PlayerEquipBox>> playerEquipList;
    std::vector<Ref<SceneObject>> effectList;
    Ref<PlayerEquipBox> meleeWeaponBox;
    Ref<Button> meleeBtn;
    Ref<Button> meleeCloseBtn;
    Ref<Text> meleeNameText;
    Ref<Text> describeText;
    Ref<Text> scoreText;
    Ref<NumChange> scoreChange;
    Ref<Text> showChangeText;
    Ref<SceneObject> scoreObj;
    Ref<Button> bestEquipBtn;
    Ref<SceneObject> oneClickEffect;
    Ref<SceneObject> oneClickEffect2;
    Ref<Button> dnaBtn;
    Ref<SceneObject> dnaIcon;
    Ref<SceneObject> dnaIcon2;
    Ref<RawImage> playerRawImage;
    Ref<TweenAnimation> tween;
    Ref<UI3DDownLoad> ui3DDownLoad;
    Ref<Button> downBtn;
    Ref<Button> popCloseBtn;
    /// The coin that flies to the wallet after a sale, its easing and its seconds.
    Ref<SceneObject> flyMoneyIcon;
    Curve moneyAnim;
    float flayTime = 0.6f;
    std::string loadWeaponSound = "us_zhuangbei";

    // The backpack
    Ref<Button> allBtn;
    Ref<Button> weaponBtn;
    Ref<Button> armorcoreBtn;
    Ref<Button> otherBtn;
    Ref<Button> material;
    /// Named after the tabs.
    std::vector<Ref<SceneObject>> imageShow;
    Ref<Button> dropDownBtn;
    Ref<Button> closeDropBtn;
    Ref<Button> defaultBtn;
    Ref<Button> qualityBtn;
    Ref<Button> valueBtn;
    Ref<Button> scoreBtn;
    /// Named after the sorts.
    std::vector<Ref<SceneObject>> imageList;
    Ref<UIRect> trans;
    Ref<UIRect> itemTrans;
    Ref<ScrollBar> vecScor;
    std::string backItemPrefab = "BackItemPrefab";
    int defaultCount = 25;
    int againInitCount = 25;
    float speed = 0.2f;
    float itemSpeed = 0.01f;
    float alpha = 0.23f;
    Curve itemMove;
    Ref<PlayerSlectItem> slectItem;
    Ref<Button> unlockBtn;
    Ref<Text> unlockInfoText;
};

/// The player's screen: the role on its booth, its equipment and combat score, and the backpack.
class PlayerPanelView final : public PanelViewOf<PlayerPanelViewComponent> {
public:
    /// A row of the grid is taken as this high when it scrolls to a slot's items.
    static constexpr float kRowHeight = 175;

    /// The one view of the player's screen, once it has been made.
    static inline Ref<PlayerPanelView> staticView;
    /// The equipment boxes while the screen is open; empty otherwise.
    static inline std::vector<Ref<PlayerEquipBox>> list;
    static inline Ref<PlayerEquipBox> meleeWeapon;
    /// Every cell made so far, in grid order.
    static inline std::vector<Ref<BackItemPrefab>> backItems;
    /// What the grid shows: cell i draws entry i.
    static inline BackpackEntries backPackItemList;

    void OnInit(const PanelInfo& info) override;
    void OnOpen(const Args& args) override;
    void OnRegistEvent() override;
    void OnUnRegistEvent() override;
    void OnHideComplete(UICloseMode mode) override;

    void CloseUI();
    /// Where the next coin starts, in the screen's local units.
    void SetFlyIconBrganTrans(Vector2 start);
    /// The coin of a sale flies to the wallet, and hides on arrival.
    void FlyMoneyIcon();
    void OnPopCloseBtn();

    // The equipment

    void ShowEquip();
    void SetMeleeItem();
    void CalculatePlayerCombatScore();
    void ShowEffect(const Ptr<IItemInfo>& item);
    void RefreshWeaponMode();
    bool IsHaveDna() const;
    void ShowDnaMarks();
    void CheckLoadMode();
    void OnMeleeBtn();
    void OnMeleeCloseBtn();
    void OnBestEquipBtn();
    void OnDnaBtn();
    void OnRefreashUI();
    void OnEquipBtn(const Ptr<IItemInfo>& item);
    void OnEnhanceOpen(bool open);
    void OnSetChanged(SettingItem item);
    void OnNetChanged(bool connected);

    // The backpack

    void SelectBackPackType(PlayerBackPackType itemType, bool isDataChange, bool isClosePop);
    void OnRankBtn(BackPackSortType type, bool isDataChange);
    void SetRankList(BackPackSortType type, bool isDataChange);
    void ChoiceButtonState();
    void SetItemList(PlayerBackPackType itemType);
    void OnDropDownBtn();
    void OnCloseDropBtn();
    void InitBackPackItme();
    void OnViellChange(float value);
    /// One step of the grid's growth.
    Routine InitBackPackAgain();
    void SelectItem(const std::string& subTypeString);
    void SettingColor(const std::string& subTypeString);
    void CloseMaskIcon();
    void SetItemSelect(bool isSelect);
    void HideSelectIcon();
    const std::vector<Ptr<IItemInfo>>& SetSelectList(bool isSelect, const Ptr<IItemInfo>& itemInfo);
    void ShowBoxCount();
    void OnUnlockBtn();
    void Unlock(int count);
    void TopSelectAll() { SelectBackPackType(PlayerBackPackType::All, false, true); }
    void RefreshCurPage() { SelectBackPackType(curType, true, false); }
    /// Both one-click highlights, after the number of items that the one-click would take.
    void SetOneClickEffects();

    Ptr<PlayerData> playerData;
    std::vector<Ptr<IItemInfo>> equipList;
    Ptr<Skin> skin;
    float befoScore = 0;
    float endScore = 0;
    bool isFirst = true;
    bool isOpen = false;
    bool isOpenEnhance = false;

    PlayerBackPackType curType = PlayerBackPackType::All;
    BackPackSortType curSortType = BackPackSortType::Default;
    BackpackEntries itemList;
    int count = 4;
    float gridHeight = 0;
    ScrollBatches batches;
    bool isSelect = false;
    std::vector<Ptr<IItemInfo>> selectIteminfos;

private:
    void BindButtons();
    void OnUseAllDna(const std::vector<std::vector<Ptr<IItemInfo>>>& groups);
    void ShowBestEquipButton();
    void ScrollTo(float value, float duration, const Curve* ease);

    Ptr<PreviewDownload> lookDownload_;
    Ptr<Tween> flight_;
    Ptr<Tween> scroll_;
    /// One for each slot's highlight, so that lighting one slot leaves the timer of another running.
    std::map<int, TimerSlot> effectTasks_;
};

}  // namespace Game::UI
