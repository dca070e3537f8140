#pragma once

#include <string>
#include <vector>

#include "framework/core/pools/prefab_poolable.h"
#include "game/data/enums/item_enums.h"
#include "game/namespace.h"
#include "game/shop/iap.h"

namespace Engine {
class Button;
class Image;
class Sprite;
class Text;
}  // namespace Engine

namespace Torvex {
class TimeTask;
}

namespace Game::UI {

class DealShop;

/// The price of a product: the store's text once it has answered, the configured dollars until then.
std::string PriceText(Iap& iap);
/// A percentage in the discount badge's format, to seven significant digits as a float holds them: 0.6 reads 60.
std::string PercentOffText(float fraction);

/// A pooled cell of one currency or item product; a press opens the currency purchase pop-up.
class DemonGoldPrefab final : public PrefabPoolable<DemonGoldPrefab> {
public:
    static Ref<DemonGoldPrefab> Allocate(const std::string& name);

    void DemonGoldPrefabInit(Ptr<Iap> iap, Ref<DealShop> deal);
    void ShowBuyInfo();
    void SetGoodsPrefabTrans(const Ref<SceneObject>& trans);

    Ref<Image> goodImage;
    Ref<Text> nameText;
    Ref<Image> goldIcon;
    Ref<SceneObject> doubleIcon;
    Ref<Text> presentCount;
    Ref<Text> vipText;
    Ref<Text> moneyText;
    Ref<Button> goodBtn;

    Ptr<Iap> iapItem;
    Ref<DealShop> dealShop;

private:
    void OnCreate() override;
};

/// A pooled cell of one gift pack: its prices before and after the discount, its limit, the count-down of a
/// time-limited offer and the sold-out state. A press leaves the shop for the pack's purchase screen.
class GiftPrefab final : public PrefabPoolable<GiftPrefab> {
public:
    static constexpr int kNeverPaidPack = 130001;
    static constexpr int kPaidPack = 130000;

    static Ref<GiftPrefab> Allocate(const std::string& name);

    void Init(Ptr<Iap> pack, Ref<DealShop> deal);
    void ItemShowOrHide();
    /// Stops the count-down and hides the cell.
    void HideItem();
    void OnBtn();

    /// The text key of a quality's name.
    static std::string QualityKey(Quality quality);

    Ref<Image> icon;
    Ref<Text> nameText;
    Ref<Text> qualityText;
    std::vector<Ref<SceneObject>> qualityObjs;
    Ref<Text> priceOffText;
    Ref<Text> curPrice;
    Ref<Text> befoPrice;
    Ref<Text> limiteCountText;
    Ref<SceneObject> leftIconBg;
    Ref<Image> leftIcon;
    Ref<Text> leftTimeText;
    std::string limiteSpr = "timer-sand";
    std::string resetLimiteSpr = "refresh";
    Ref<SceneObject> rewardIcon;
    Ref<SceneObject> buyendText;
    Ref<SceneObject> downObj;
    Ref<Button> btn;

    Ptr<Iap> iap;
    Ref<DealShop> dealShop;
    int limiteTime = 0;
    Ptr<TimeTask> limiteTask;
    IapBuyResult iapBuyResult = IapBuyResult::Success;

private:
    void OnCreate() override;
    void StartCountdown();
    void StopCountdown();
    void ShowSoldOut();
};

}  // namespace Game::UI
