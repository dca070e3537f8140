/*
 * Shows short notices one at a time. `ShowMsg` puts them in a queue, and a single coroutine takes
 * them out, waits for any loading screen to end, fades each in, holds it and hides it. The
 * coroutine ends through `Dispose`, which clears `routine_` so that the next message starts a new
 * one.
 */
#include "framework/ui/overlays/system_notify.h"

#include "engine/animation/widget_tweens.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/core/reflection.h"
#include "framework/core/log/game_log.h"
#include "framework/core/tasks/coroutine_mgr.h"
#include "framework/ui/localization/localization_mgr.h"
#include "framework/ui/panels/ui_mgr.h"

namespace Torvex {

TORVEX_TYPE(SystemNotify, Component, msgText_, canvasGroup_, bgImage_, fadeDuration_, red_, yellow_);

void SystemNotify::ShowMsg(const std::string& msg, float duration, NotifySubType subType) {
    // A toast is often all that a refusal says, and it is gone in a moment: the log keeps it.
    GameLog::Log<SystemNotify>(msg);
    // The same text is dropped while it is waiting or on screen, even with another duration or
    // colour. It is accepted again once its notice has been hidden.
    if (!msgs_.insert(msg).second) return;

    waitQueue_.push_back({msg, duration, subType});
    if (!routine_) routine_ = CoroutineMgr::CreatCoroutine(ShowQueue(), CoroutinePriority::Queue);
}

void SystemNotify::ShowMsgById(std::string_view id, float duration, NotifySubType subType) {
    ShowMsg(LocalizationMgr::GetText(id), duration, subType);
}

void SystemNotify::Dispose() {
    msgs_.clear();
    if (const Ptr<CoroutineModel> routine = std::exchange(routine_, nullptr)) routine->Dispose();
    msgText_->SetText("");
    Hide();
}

Routine SystemNotify::ShowQueue() {
    while (!waitQueue_.empty()) {
        co_await WaitUntil([] { return !UIMgr::UILoading().isLoading(); });

        // A copy, since the entry is removed at once and the notice is still needed after the
        // wait.
        const Notification notice = waitQueue_.front();
        waitQueue_.pop_front();
        Show(notice);
        // The fade is added to the hold: 2 seconds with a fade of 0.5 waits 2.5. Both run on real
        // time, so a notice also goes away while the game's time stands still.
        co_await WaitForRealSeconds(notice.duration + fadeDuration_);
        Hide();
        msgs_.erase(notice.msg);
    }
    Dispose();
}

void SystemNotify::Show(const Notification& notice) {
    msgText_->SetText(notice.msg);
    if (bgImage_) bgImage_->color = notice.subType == NotifySubType::Red ? red_ : yellow_;
    Owner().SetActive(true);
    tw_ = Tweens::Fade(canvasGroup_, 1, fadeDuration_)->SetIgnoreTimeScale();
}

void SystemNotify::Hide() {
    // The fade has to end first, or it could raise the alpha again after it is set to 0.
    Tweens::Kill(tw_);
    canvasGroup_->alpha = 0;
    Owner().SetActive(false);
}

}  // namespace Torvex
