#pragma once

#include <vector>

#include "engine/base/color.h"
#include "framework/ui/panels/pop_panel.h"
#include "game/data/enums/item_enums.h"
#include "game/namespace.h"

namespace Engine {
class Button;
class Image;
class Slider;
class Sprite;
class Text;
}  // namespace Engine

namespace Game {
class DealShopItem;
class IItemInfo;
struct DealShopData;
struct PlayerDealShopData;
}  // namespace Game

namespace Game::UI {

/// Chooses how many units of an item to sell, {false, the item}, or to buy from the merchant, {true, the item, the
/// good}. Callback 0 runs after a sale, after a medal purchase, and once the purchase window of fracture fragments
/// closes.
class PopCountSelect final : public PopPanel {
public:
    void Init(const PopPanelInfo& info) override;

    /// The upper bound of the count: what the bag holds, or in a purchase what the good's limit allows.
    int Bound() const { return isBuy ? maxGoodsCount : curCount; }
    void Decrease(int step);
    void Increase(int step);
    void OnSliderChanged(float value);
    void OnSell();
    /// Closes, then buys the count in that currency.
    void OnBuy(CurrencyType currency);

    Ref<Text> numText;
    Ref<Text> maxText;
    Ref<Text> nameText;
    Ref<Text> describeText;
    Ref<Image> icon;
    Ref<Image> qulity;
    Ref<Image> qulity2;
    std::vector<Ptr<Sprite>> spriteList;
    std::vector<Ptr<Sprite>> qualitySprs;
    Ref<Text> goldTotalPrice;
    Ref<Text> soulTotalPrice;
    Ref<Text> medalPrice;
    Ref<SceneObject> goldIcon;
    Ref<SceneObject> soulIcon;
    Ref<SceneObject> medalIcon;
    Ref<Text> goldSum;
    Ref<Text> soulSum;
    Ref<Text> medalSum;
    Ref<Button> decreaseOneBtn;
    Ref<Button> decreaseTenBtn;
    Ref<Button> addOneBtn;
    Ref<Button> addTenBtn;
    Ref<Button> goldBtn;
    /// "Sell for" or "Buy for".
    Ref<Text> goldBtnLabel;
    Ref<Button> soulBtn;
    Ref<Button> medalBtn;
    Ref<Button> closeBtn;
    Ref<Slider> slider;
    Color cantBuyColor;

    bool isBuy = false;
    Ptr<IItemInfo> itemInfo;
    Ptr<DealShopItem> dealShopItem;
    Ptr<PlayerDealShopData> playerDealShop;
    int residueCount = 0;
    int otherMaxCount = 0;
    int maxGoodsCount = 0;
    int count = 1;
    int curCount = 0;

private:
    void OnOpen(const Args& args) override;
    void ShowNumbers();
    void ShowTotals();
    void SetAddable(bool addable);
    void SetDecreasable(bool decreasable);
    void Sell();
    void ShowButtons();
    /// Shows what was bought; `onClosed` runs when that window closes.
    void OnBought(const Ptr<DealShopData>& data, const std::vector<Ptr<IItemInfo>>& items, const Action& onClosed);
    /// Names the currency that was short.
    void OnShort(CurrencyType currency);
};

}  // namespace Game::UI
