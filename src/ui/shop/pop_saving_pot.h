#pragma once

#include <vector>

#include "framework/core/time/timer_slot.h"
#include "framework/ui/panels/pop_panel.h"
#include "game/namespace.h"
#include "game/shop/iap.h"

namespace Engine {
class Button;
class Image;
class Slider;
class Sprite;
class Text;
}  // namespace Engine

namespace Torvex {
class Audio;
}

namespace Game {
class Iap_SavingPot;
}

namespace Game::UI {

/// The saving pot on offer: its tier, its fill between its limits, the time left, the price and the VIP points, and
/// its purchase. Callback 0 is the lobby's answer to a purchase.
class PopSavingPot final : public PopPanel {
public:
    void Init(const PopPanelInfo& info) override;

    Ref<Image> leftImage;
    Ref<Image> priceOffIcon;
    Ref<Image> curIcon;
    Ref<Image> nextIcon;
    Ref<SceneObject> lightIcon;
    Ref<SceneObject> piggy;
    Ref<SceneObject> maxBg;
    Ref<Text> vipText;
    Ref<Text> dayText;
    Ref<Text> hourText;
    Ref<Text> minCount;
    Ref<Text> endCount;
    Ref<Text> nameText;
    Ref<Text> curCount;
    Ref<Text> descText;
    Ref<Text> priceText;
    Ref<Text> ratio;
    Ref<Button> btn;
    Ref<Button> closeBtn;
    Ref<Slider> slider;
    Ref<SceneObject> baseObj;
    Ref<SceneObject> maxEffect;
    Ref<SceneObject> buySueeceeEffect;
    /// The tier pictures; the tier's number + 1 is used.
    std::vector<std::string> sprite;

    Ptr<Iap_SavingPot> curSavingPot;
    bool isHideIcon = false;
    bool isBuySuccess = false;

private:
    static constexpr float kFullSoundDelay = 0.8f;
    static constexpr float kSuccessTipDelay = 0.85f;
    static constexpr float kBoughtShowSeconds = 3.2f;

    void OnOpen(const Args& args) override;
    void OnClose() override;

    void SetDatAndInfoShow();
    void ShowTimeLeft();
    void OnBtn();
    void IsSuccess(IapBuyResult result, Ptr<Iap> product);
    void OnBuySuccess();
    void OnCloseBtn();

    TimerSlot buySuccessTask_;
    TimerSlot maxTask_;
    TimerSlot tipTask_;
    Ptr<Audio> audio_;
};

}  // namespace Game::UI
