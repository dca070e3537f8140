#pragma once

// The windows that confirm a store product before it is bought with real money: a currency pack, a gift pack and the
// monthly currency offer.

#include <vector>

#include "framework/ui/panels/pop_panel.h"
#include "game/items/item_show.h"
#include "game/shop/iap.h"

namespace Engine {
class Button;
class Image;
class Text;
}  // namespace Engine

namespace Game {
class Iap_Currency;
class Iap_GiftPackage;
}  // namespace Game

namespace Game::UI {

class ItemPrefab;

/// The store's price text of a product, or its US price before the store has answered.
std::string StorePriceText(Iap& product);

/// What the pop-ups that buy at once share: a loading pop-up covers the purchase until the store answers. A refusal is
/// told in a tip and leaves the pop-up open; a purchase closes it and is thanked for.
class StoreBuyPopup : public PopPanel {
public:
    Ref<PopPanel> popPanel;

protected:
    void Purchase(Iap& product);
    /// Once the pop-up is closed, with its callback 0: a tip that says so, and the callback when it is closed.
    virtual void OnBought(const Action& onBought);

private:
    void OnResult(IapBuyResult result, Ptr<Iap> product);
};

/// A currency pack: its amount, doubled before the first purchase where it says so, and its price.
class PopBuyCurrencyShow final : public StoreBuyPopup {
public:
    void Init(const PopPanelInfo& info) override;

    Ref<Image> icon;
    Ref<Text> countText;
    Ref<Text> priceText;
    Ref<Text> descTex;
    Ref<Button> buyBtn;
    std::vector<Ref<Button>> closeBtn;

    Ptr<Iap> goodIap;
    Ptr<Iap_Currency> data;
    int showCount = 0;

private:
    void OnOpen(const Args& args) override;
    void OnBuyBtn();
};

/// A gift pack: its contents, VIP points, purchases left and price.
class PopBuyGiftShow final : public StoreBuyPopup {
public:
    void Init(const PopPanelInfo& info) override;

    Ref<Text> nameText;
    Ref<Text> infoText;
    Ref<Image> icon;
    Ref<Text> priceText;
    Ref<Text> limiteCount;
    Ref<Button> buyBtn;
    Ref<Button> closeBtn;
    std::vector<Ref<ItemPrefab>> itemPrefabs;

    Ptr<Iap_GiftPackage> iap;
    ItemShows giftItmes;

private:
    void OnOpen(const Args& args) override;
    void SetSlots();
    void OnBuyBtn();
    /// The tip is followed by the contents, with what the pack's tickets brought.
    void OnBought(const Action& onBought) override;
};

/// The monthly currency offer: its purchase is confirmed once more before the store is asked.
class PopBuyCurrencyMonthlyShow final : public PopPanel {
public:
    void Init(const PopPanelInfo& info) override;

    Ref<Button> buyBtn;
    std::vector<Ref<Button>> closeBtn;

    Ptr<Iap> goodIap;
    Value color;

private:
    void OnOpen(const Args& args) override;
    void OnBuyBtn();
    void OnConfirmed();
    void OnResult(IapBuyResult result, Ptr<Iap> product);
};

}  // namespace Game::UI
