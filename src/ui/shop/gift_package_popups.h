#pragma once

#include <string>
#include <vector>

#include "framework/ui/panels/pop_panel.h"
#include "game/items/item_show.h"
#include "game/shop/iap.h"

namespace Engine {
class Button;
class Image;
class Text;
}  // namespace Engine

namespace Torvex {
class TimeTask;
}

namespace Game {
class Iap_GiftPackage;
}

namespace Game::UI {

class MonthCodeItem;
class PopNewGiftPackage;

/// One content row of a gift card: icon, quality, name, and its level or count.
class NewGiftPackagePrefab final : public Component {
public:
    void Init(const Ptr<ItemShow>& row);

    Ref<Text> nameText;
    Ref<Text> levelText;
    Ref<Text> enhanceLevel;
    Ref<SceneObject> lvBg;
    Ref<Image> icon;
    Ref<Image> quality;
    Ref<Image> quality2;
    Ref<Button> btn;
    Ref<SceneObject> redObj;

    Ptr<ItemShow> itemshow;

private:
    void OnCreated() override;
    void OnBtn();
};

/// The prices and the countdown that a gift card and the limited offer both show.
class GiftPackOffer : public Component {
public:
    /// Stops the countdown of the pack shown before.
    void StopCountdown();

    Ref<Button> closeBtn;
    Ref<Button> buyBtn;
    /// The buy button's icon: `buySpr` while the pack can be bought, `buyEndSpr` after.
    Ref<Image> buyImage;
    std::string buySpr = "cart";
    std::string buyEndSpr = "check";
    Ref<Text> befoPrice;
    Ref<Text> curPrice;
    Ref<Text> desc;
    Ref<Text> timeText;
    Ref<PopNewGiftPackage> pop;

    Ptr<Iap_GiftPackage> iap_GiftPackage;
    Ref<PopPanel> popPanel;

protected:
    void SetPrices();
    void SetLimiteTime();
    void SetBuyLook(bool isBuyable);
    void OnBuyBtn();
    /// What a purchase changes on this widget beyond the shared steps.
    virtual void OnBought() {}
    void OnDestroyed() override;

private:
    void IsSuccess(IapBuyResult result, Ptr<Iap> product);

    Ptr<TimeTask> countdown_;
};

/// A gift pack as a large or small card.
class NewGiftPackageItem final : public GiftPackOffer {
public:
    void Init(const Ptr<Iap_GiftPackage>& pack);

    Ref<Text> nameText1;
    Ref<Text> nameText2;
    Ref<Text> limiteCount;
    Ref<Text> buyText;
    std::vector<Ref<NewGiftPackagePrefab>> newGiftPackagePrefabs;

private:
    void OnCreated() override;
    void OnBought() override;
    void SetPrefab();
};

/// A pack of flag 1 at its discount, beside the gold month card.
class PopLimitGift final : public GiftPackOffer {
public:
    void Init(const Ptr<Iap_GiftPackage>& pack);

    Ref<MonthCodeItem> monthCodeItem;
    Ref<Text> priceOff;

private:
    void OnCreated() override;
};

/// Offers one gift pack, or the new-player packs of the current chapter, as one card, as pages of cards, or as the
/// limited offer.
class PopNewGiftPackage final : public PopPanel {
public:
    static constexpr int kPaidAdvertPack = 130001;
    static constexpr int kUnpaidAdvertPack = 130000;

    void Init(const PopPanelInfo& info) override;

    Ref<SceneObject> smallObj;
    Ref<SceneObject> bigObj;
    Ref<PopLimitGift> popLimitGift;
    std::vector<Ref<NewGiftPackageItem>> newGiftPackageItems;
    std::vector<Ref<SceneObject>> images;
    Ref<Button> leftBtn;
    Ref<Button> rightBtn;

    Ptr<Iap_GiftPackage> iap_GiftPackage;
    std::vector<Ptr<Iap_GiftPackage>> iap_GiftPackages;
    bool isBuy = false;

private:
    void OnOpen(const Args& args) override;
    void OnClose() override;
    void ShowPage(int page);
    void ShowLarge();
};

}  // namespace Game::UI
