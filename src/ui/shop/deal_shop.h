#pragma once

#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/ordered_map.h"
#include "framework/ui/panels/panel_view.h"
#include "game/data/enums/item_enums.h"
#include "game/data/enums/screen_names.h"
#include "game/data/enums/shop_enums.h"
#include "game/namespace.h"

namespace Engine {
class Button;
class RawImage;
class ScrollBar;
class Text;
class Tween;
class TweenAnimation;
class UIRect;
}  // namespace Engine

namespace Torvex {
class TimeTask;
}

namespace Game {
class DealShopItem;
class Iap;
class RoleGarnisher;
}  // namespace Game

namespace Game::UI {

class DealGoodsPrefab;
class DealGoods_RoleGarnisher;
class DemonGoldPrefab;
class GiftPrefab;
class DealShop;
class MonthCodeShow;

TORVEX_PLAIN_PANEL(Deal);

struct DealPanelViewComponent final : PanelViewComponent {
    Ref<DealShop> dealShop;
    Ref<RawImage> carRawImage;
    Ref<Button> dealChestBtn;
    Ref<Button> dealPetBtn;
    Ref<Button> materialBtn;
    Ref<Button> meleeWeaponBtn;
    Ref<Button> giftBtn;
    Ref<Button> monthCardBtn;
    Ref<Button> roleGarnisherBtn;
    Ref<SceneObject> monthCardSelect;
    Ref<MonthCodeShow> monthCodeShow;
};

/// The merchant's shop screen: six tabs over one sub-view that draws the pages of goods, products and gift packs.
class DealPanelView final : public PanelViewOf<DealPanelViewComponent> {
public:
    /// The view, once made; the cells and the pop-ups reach the screen through it.
    static inline Ref<DealPanelView> staticView;

    void OnInit(const PanelInfo& info) override;
    void OnOpen(const Args& args) override;
    void OnHideComplete(UICloseMode mode) override;

    /// The player has never paid.
    static bool IsShowADItem();
    /// Goes back from the screen.
    void CloseUI();

    UISubPage uISubPage = UISubPage::GoldPackage;
    ItemType curType = ItemType::GoldPackage;

private:
    void OnMonthCardBtn();
};

/// The pages of the merchant's shop: keys, gold, materials, medal goods, gift packs and decorations, each a list of
/// pooled cells, and the merchant's speech bubble.
class DealShop final : public SubPanelView<DealPanelView> {
public:
    /// The sub-view last opened.
    static inline Ref<DealShop> dealShop;

    /// Fills the shop for an opening on a page.
    void OnOpen(ItemType itemType, bool isGift, int index);
    /// The materials page (Material) or the medal page (PetEgg).
    void OnBtn(ItemType itemType);
    /// The keys page (Weapon) or the gold goods (CurrencyChest).
    void OnChestBtn(DealChestType chestType);
    void RefreshGoldItem();
    void RefershGiftItem();
    /// The decorations page.
    void OnRoleGarnisherBtn();
    /// The merchant's speech bubble: a text key, "_" and the seconds it stays.
    void SetTalkText(const std::string& talkContent);
    /// Scrolls the goods page to the row of the first good of that item.
    void GetFirstVigor(int itemId);
    void HideGoldItem();
    void HideGiftPrefab();
    void HideRoleProPertyPrefab();
    void OnParentPanelClose() override;

    /// The scale of the viewport for a screen of that size.
    static float ViewportScale(float width, float height);
    /// The scroll position that shows the row of good `index` among `count`, four to a row.
    static float ScrollToGood(int index, int count);

    std::vector<Ref<SceneObject>> selectImage;
    std::vector<Ref<Text>> nameText;
    Color selectColor{1, 1, 1, 1};
    Color nomrColor{0.58f, 0.63f, 0.7f, 1};
    Ref<UIRect> goodsTrans;
    std::string dealGoodPrefabs = "DealGoodsPrefab";
    std::string goldPrefab = "DemonGoldPrefab";
    std::string smallGiftPrefab = "GiftPrefab";
    std::string bigGiftPrefab = "GiftPrefabLarge";
    std::string roleGarnisherPrefab = "DealGoods_RoleGarnisher";
    Ref<UIRect> smallTrans;
    Ref<UIRect> bigTrans;
    Ref<SceneObject> freeItem1;
    Ref<SceneObject> freeItem2;
    Ref<SceneObject> otherObj;
    Ref<SceneObject> giftObj;
    Ref<SceneObject> adObj;
    Ref<SceneObject> talkImage;
    Ref<Text> talkText;
    Ref<ScrollBar> iapScrollbar;
    Ref<ScrollBar> verticalScor;
    /// The background's animations: the first two play on every page switch, the third also on the materials and
    /// medal pages.
    Ref<TweenAnimation> bgTween;
    Ref<TweenAnimation> bg2Tween;
    Ref<TweenAnimation> bg3Tween;
    Ref<SceneObject> viewPort;

    OrderedMap<ItemType, std::vector<Ptr<DealShopItem>>> items;
    std::vector<Ptr<DealShopItem>> itemList;
    std::vector<Ptr<DealShopItem>> skinKeyList;
    std::vector<Ptr<DealShopItem>> currencyChestList;
    std::vector<Ptr<DealShopItem>> medalItemList;
    std::vector<Ptr<Iap>> curIapList;
    std::vector<Ptr<Iap>> lastIaps;
    /// The decorations not bought yet, in catalogue order.
    std::vector<Ptr<RoleGarnisher>> roleGarnishers;
    int canBuyCount = 0;
    std::vector<Ref<DealGoodsPrefab>> dealGoodsPrefabList;
    std::vector<Ref<DemonGoldPrefab>> demonGoldPrefabs;
    std::vector<Ref<GiftPrefab>> giftPrefabs;
    std::vector<Ref<GiftPrefab>> lastPrefabs;
    std::vector<Ref<DealGoods_RoleGarnisher>> roleGarnisherPrefabs;
    ItemType curType = ItemType::Material;
    Ptr<TimeTask> showTT;

private:
    void OnCreated() override;
    void SetCurTcaskDataList();
    void GetIapList(IapType iapType);
    void RefreshPrefab(const std::vector<Ptr<DealShopItem>>& list);
    void HideGoods();
    void SetIapGoldItem();
    void SetBigPrefab();
    void SetSmallPrefab();
    void SetRoleGarnisherItem(const std::vector<Ptr<RoleGarnisher>>& list);
    void SetGiftPrefabs(const std::vector<Ptr<Iap>>& list, std::vector<Ref<GiftPrefab>>& cells,
                        const std::string& prefab, const Ref<UIRect>& parent);
    /// Scales the viewport down on screens wider than the reference.
    void SetGroupItemSize();
    void SetSelect();
    void SwitchBtnSelect(const std::string& key);
    void ShowGoodsPage();
    void ShowGiftPage();
    void ShowFreeItems(bool isShow);
    /// The gold page opens scrolled to its top over half a second.
    void ScrollGoodsToTop();
    void RestartBgTweens(bool withThird);
    void CompleteBgTweens();
    /// The merchant's camera and his idle routine, with his lines, behind a page of goods.
    static void StartMerchantIdle();

    Ptr<Tween> scrollTween_;
};

}  // namespace Game::UI
