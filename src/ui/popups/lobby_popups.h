#pragma once

// Pop-ups of the lobby that ask to quit, that report what has been finished, and that offer the free trial.

#include <string>
#include <vector>

#include "framework/core/time/timer_slot.h"
#include "framework/ui/panels/pop_panel.h"
#include "game/namespace.h"
#include "game/shop/iap.h"

namespace Engine {
class Button;
class Text;
class TweenAnimation;
}  // namespace Engine

namespace Game {
class Iap_MonthCard;
}

namespace Game::UI {

class MonthCodeItem;

/// Whether to quit the game. Callback 0 quits, and the window stays until the app ends.
class PopExit final : public PopPanel {
public:
    void Init(const PopPanelInfo& info) override;

    Ref<Button> exitBtn;
    Ref<Button> closeBtn;
};

/// Shows the completion messages one after another, each for `showTime` seconds, and closes after the last.
/// {list of messages, 1}: those messages come first; without the 1 only the tasks' and achievements' are shown.
class PopFinishTip final : public PopPanel {
public:
    void Init(const PopPanelInfo& info) override;

    Ref<Text> showText;
    Ref<Text> unlockText;
    Ref<Button> jumpBtn;
    /// Played again for each next message.
    std::vector<Ref<TweenAnimation>> animations;
    float showTime = 3;
    /// The name of the rank-up task.
    std::string rankUP = "uir17";

    /// The messages that wait, first first.
    std::vector<std::string> showList;
    Args showArgs;

private:
    void OnOpen(const Args& args) override;
    void OnClose() override;

    void ShowTipText();
    void ShowNext();
    void SetText(const std::string& message);
    void OnJump();

    TimerSlot selfeCloseTask_;
    TimerSlot showOneTask_;
};

/// Offers the gold month card's free trial, beside the gold card itself. A trial taken closes it; with no trial on
/// sale it closes at once.
class PopGiftFreeTrial final : public PopPanel {
public:
    void Init(const PopPanelInfo& info) override;

    Ref<Button> buyBtn;
    Ref<Text> nameText;
    Ref<Text> desctext;
    Ref<MonthCodeItem> monthCodeItem;

    Ptr<Iap_MonthCard> monthCard;

private:
    void OnOpen(const Args& args) override;
    void OnBuyBtn();
    void OnBuyResult(IapBuyResult result, Ptr<Iap> product);
};

}  // namespace Game::UI
