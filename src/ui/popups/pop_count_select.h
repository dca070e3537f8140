#pragma once

#include <vector>

#include "engine/base/color.h"
#include "framework/ui/panels/pop_panel.h"
#include "game/namespace.h"

namespace Engine {
class Button;
class Image;
class Slider;
class Sprite;
class Text;
}  // namespace Engine

namespace Game {
class IItemInfo;
}

namespace Game::UI {

/// Chooses how many units of an item to sell: {false, the item}. Callback 0 runs after the sale.
class PopCountSelect final : public PopPanel {
public:
    void Init(const PopPanelInfo& info) override;

    /// The upper bound of the count: what the bag holds.
    int Bound() const { return curCount; }
    void Decrease(int step);
    void Increase(int step);
    void OnSliderChanged(float value);
    void OnSell();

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
    Ref<Text> goldSum;
    Ref<Text> soulSum;
    Ref<Text> medalSum;
    Ref<Button> decreaseOneBtn;
    Ref<Button> decreaseTenBtn;
    Ref<Button> addOneBtn;
    Ref<Button> addTenBtn;
    Ref<Button> goldBtn;
    Ref<Button> closeBtn;
    Ref<Slider> slider;
    Color cantBuyColor;

    bool isBuy = false;
    Ptr<IItemInfo> itemInfo;
    int count = 1;
    int curCount = 0;

private:
    void OnOpen(const Args& args) override;
    void ShowNumbers();
    void ShowTotals();
    void SetAddable(bool addable);
    void SetDecreasable(bool decreasable);
    void Sell();
};

}  // namespace Game::UI
