#pragma once

#include "framework/core/time/timer_slot.h"
#include "framework/ui/panels/pop_panel.h"
#include "game/namespace.h"

namespace Engine {
class Button;
class Text;
}  // namespace Engine

namespace Game {
class ADItem;
}

namespace Game::UI {

/// Stands between a fallen role and the end of its battle: a revive for soul fragments or an advert, or defeat when the
/// count-down runs out. In a PVP race it is only a short wait, after which the role gets up by itself.
class PopRevive final : public PopPanel {
public:
    void Init(const PopPanelInfo& info) override;

    Ref<SceneObject> normalObj;
    Ref<SceneObject> pvpObj;
    Ref<Text> text1;
    Ref<Text> text2;
    Ref<Text> cdText;
    Ref<Text> cdText2;
    Ref<Text> demonGoldText;
    Ref<Text> rebronText;
    Ref<Button> demonBtn;
    Ref<Button> adBtn;
    Ref<Button> cancelBtn;
    /// Of the normal count-down; the PVP wait needs at least 5.
    int second = 10;

    /// Soul fragments that one revive costs at this showing.
    int count = 0;
    int rebronCount = 0;
    int curSecond = 0;

private:
    static constexpr int kPvpWait = 5;

    void OnOpen(const Args& args) override;
    void OnClose() override;

    void SetNormal();
    void PvpInfoShow();
    void StartCountDown(int ticks);
    void OnTick();
    void OnPvpTick();

    void OnPay();
    void OnGiveUp();
    void OnAdBtn();
    void OnAdBtnEnd();

    /// A revive that was paid for or given: the role gets up to its sound, and the window closes.
    void ReviveAndClose();
    /// The end of the race's wait, which the role gets up from without a sound.
    void GetUpAndClose();
    void Defeat();
    static void FadeMaskOut();

    TimerSlot timeTask_;
    Ptr<ADItem> adItem_;
    bool canAd_ = true;
};

}  // namespace Game::UI
