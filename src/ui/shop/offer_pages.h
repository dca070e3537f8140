#pragma once

#include <vector>

#include "engine/base/color.h"
#include "framework/ui/panels/panel_view.h"
#include "game/data/enums/shop_enums.h"
#include "game/namespace.h"
#include "game/shop/iap.h"

namespace Engine {
class Button;
class Image;
class Text;
class TweenAnimation;
}  // namespace Engine

namespace Torvex {
class TimeTask;
}

namespace Game {
class Iap_Free;
class Iap_GiftPackage;
}  // namespace Game

namespace Game::UI {

class DemonGoldPrefab;
class GiftPrefab;
class MallPanelView;
class PopVipShow;
class VipInfoShow;

/// A page of currency packs with the free daily claim of soul fragments.
class DemonGoldInfoShow final : public SubPanelView<MallPanelView> {
public:
    void Init(IapType iapType);
    void Refresh() { Init(IapType::Iap_Currency); }
    void FreeItem();
    void OnFreeBtn();
    void OnBuyResult(IapBuyResult result, Ptr<Iap> iap);
    void ShowTimeTask();
    void RefreshPrefab();

    std::vector<Ref<DemonGoldPrefab>> demonGoldPrefabs;
    Ref<Button> freeBtn;
    Ref<SceneObject> freeIcon;
    Ref<SceneObject> cantReward;
    Ref<Text> nextTime;
    Ref<Text> showText;
    Ref<Text> freeSourCount;
    Ref<Text> freeName;
    Ref<Text> freeDec;

    std::vector<Ptr<Iap>> iaps;
    std::vector<Ptr<Iap>> curList;
    Ptr<Iap_Free> iap_Free;
    Ptr<TimeTask> timeTask;

private:
    void OnCreated() override;
    void OnEnabled() override;
    void ShowFreeBlock(bool isShown);

    bool isListening_ = false;
};

/// A page of gift packs in three tabs: new-player, normal and VIP packs.
class GiftPackageInfoShow final : public SubPanelView<MallPanelView> {
public:
    void Init();
    void Refresh();
    /// Puts the buyable products first in the store's list, and files the gift packs by kind.
    void SetList();
    void OnBtn(GiftPackageType giftType);
    void SetPrefab(const std::vector<Ptr<Iap_GiftPackage>>& gifts);
    void SetBtnIcon(GiftPackageType type);

    Ref<Button> newBtn;
    Ref<Button> normalBtn;
    Ref<Button> vipBtn;
    std::vector<Ref<SceneObject>> selectIcons;
    std::vector<Ref<Text>> typeTexts;
    std::vector<Ref<Image>> typeIcons;
    /// Plays again at each change of tab.
    Ref<TweenAnimation> tween;
    std::vector<Ref<GiftPrefab>> giftPrefabs;
    Color selectColor{173 / 255.0f, 173 / 255.0f, 0, 1};

    std::vector<Ptr<Iap_GiftPackage>> newGifts;
    std::vector<Ptr<Iap_GiftPackage>> normalGifts;
    std::vector<Ptr<Iap_GiftPackage>> vipGifts;
    GiftPackageType curType = GiftPackageType::New;
    IapBuyResult iapBuyResult = IapBuyResult::Success;

private:
    void OnCreated() override;
};

class CurrencyMonthlyInfoShow;

/// A row of a product with its price.
class CurrencyMonthlyItem final : public Component {
public:
    void Init(Ptr<Iap> iap, Ref<CurrencyMonthlyInfoShow> page, Color color);
    /// The row's button does nothing.
    void ShowBuyInfo() {}

    Ref<Text> priceText;
    Ref<Text> nameText;
    Ref<Button> btn;

    Ptr<Iap> iapItem;
    Ref<CurrencyMonthlyInfoShow> monthlyCardShow;
    Color showColor;

private:
    void OnCreated() override;
};

/// A page of the products of one kind, a row each.
class CurrencyMonthlyInfoShow final : public SubPanelView<MallPanelView> {
public:
    void Init(IapType iapType);
    void RefreshInfo();

    std::vector<Ref<CurrencyMonthlyItem>> currencyMonthlyPrefabs;
    std::vector<Color> colorList;

    std::vector<Ptr<Iap>> curList;
    IapType iapType = IapType::Iap_Currency;
};

/// A VIP subscription row: it buys its product.
class VipItem final : public Component {
public:
    /// Rows receive no product.
    void Init(Ptr<Iap> iap, Ref<VipInfoShow> page) {}
    void OnBtn();
    void IsSuccess(IapBuyResult result, Ptr<Iap> iap);

    Ref<Button> btn;

    Ptr<Iap> itemIap;
    /// The subscription window that lists the row.
    Ref<PopVipShow> pop;
    Ref<VipInfoShow> show;

private:
    void OnCreated() override;
    void OnEnabled() override;
};

/// The VIP page: a button that opens the VIP subscription pop-up.
class VipInfoShow final : public SubPanelView<MallPanelView> {
public:
    /// The page lists nothing.
    void Init(IapType iapType) {}
    void OnSubScriptBtn();

    Ref<Button> subScriptBtn;
    std::vector<Ptr<Iap>> iap_vip;

private:
    void OnCreated() override;
};

}  // namespace Game::UI
