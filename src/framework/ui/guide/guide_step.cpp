/*
 * Runs the steps of a guide one after another. The shared `Start` applies the mask, sound and
 * pause and makes the step current; the shared `Stop` marks it done, lifts the pause and has the
 * guide go on, at once or after the delay. The concrete steps differ in when they reach these two:
 * a button step waits for its button first, an event step ends on an event, and the tip and wait
 * steps end inside their own `Start`. `IsDone` is the state they share.
 */
#include "framework/ui/guide/guide_step.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/controls/scroll_view.h"
#include "engine/core/reflection.h"
#include "engine/scene/scene.h"
#include "framework/core/events/event_center.h"
#include "framework/core/events/event_kit.h"
#include "framework/core/log/game_log.h"
#include "framework/core/tasks/coroutine_mgr.h"
#include "framework/core/text/string_ex.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/core/time/time_task.h"
#include "framework/core/time/time_util.h"
#include "framework/resources/audio/sound.h"
#include "framework/ui/effects/disable_out_screen_ui.h"
#include "framework/ui/effects/ui_effect.h"
#include "framework/ui/guide/guide.h"
#include "framework/ui/guide/guide_mgr.h"
#include "framework/ui/guide/guide_tips.h"
#include "framework/ui/panels/ui_root.h"
#include "framework/ui/widgets/m_button.h"

namespace Torvex {

TORVEX_TYPE(GuideStep, Object, StepName, AudioTips, delay, isShowMask, maskAlpha, isPauseGame);
TORVEX_TYPE(CustomGuide, GuideStep, customScript, customArgs);
TORVEX_TYPE(TalkGuide, GuideStep, npcIcon, npcName, talkContent, talkDuration);

// Sets the mask either way, so a step without one also clears a mask that the step before it left
// up.
void GuideStep::Start() {
    if (isShowMask) {
        GuideMgr::ShowGuideMask(maskAlpha);
    } else {
        GuideMgr::HideGuideMask();
    }
    if (!AudioTips.empty()) {
        sound = Sound::Allocate(AudioTips, false);
        sound->Play();
    }
    if (isPauseGame) EventCenter::SendEvent(MEventType::Common, MEventID::GuidePause);
    GuideMgr::curGuideStep = this;
}

// `IsDone` is set before anything else, so a call that comes back here through the event or the
// guide returns at once. An abandoned guide still gets its pause lifted and the current step
// cleared, but no next step.
void GuideStep::Stop() {
    if (std::exchange(IsDone, true)) return;

    if (isPauseGame) EventCenter::SendEvent(MEventType::Common, MEventID::GuideUnPause);
    GuideMgr::curGuideStep = nullptr;
    if (Guide->IsAbandoned()) return;
    Guide->StopCurStep();

    // A delay of "1.5" starts the next step 1.5 seconds later through a timer bound to the guide.
    // At "0" the next step starts inside this call, so an override must finish its own cleanup
    // before it calls this method.
    const float seconds = ToFloat(delay);
    GameLog::LogFormat("停止执行引导步骤:{0},下一步延迟：{1}", StepName, seconds);
    if (seconds > 0) {
        TimeTask::Allocate(seconds, 1, false)->AddEndListener(Bind(Guide, &Torvex::Guide::NextStep)).Start();
    } else {
        Guide->NextStep();
    }
}

/// Waits for a button to appear, lifts it above the mask, points at it, and ends when it is pressed.
class ButtonClickGuide final : public GuideStep {
public:
    GuideStepType Kind() const override { return GuideStepType::ButtonClick; }
    // The shared `Start` is put off until the button is found, so the mask and the pause do not
    // come up while there is nothing to press.
    void Start() override { CoroutineMgr::CreatCoroutine(LightWhenFound()); }

    // Checks `IsDone` itself, because the check in the shared `Stop` would come only after the
    // cleanup had run a second time.
    void Stop() override {
        if (IsDone) return;

        TimeUtil::SetTimeScale(1);
        UIRoot::MGuideImageTips()->Reset();
        // Null when the step is stopped while it still waits for the button: nothing was lifted
        // then, so there is nothing to put back.
        if (button_) Release();
        if (effect_) effect_->Dispose();
        // Comes last, since it may start the next step at once, and that step may borrow the same
        // pointer that was reset above.
        GuideStep::Stop();
    }

    std::string highLightBtnPath;
    GuideImageTipsType imageTipsType = GuideImageTipsType::Arrow;
    std::string imageTipsDir;
    std::string imageTipsOffset;
    std::string effectName;
    std::string filmTips;

private:
    Routine LightWhenFound() {
        // Asking for `IsDone` too ends the wait when the step is stopped before its button ever
        // appears.
        co_await WaitUntil([this] { return IsDone || FindButton(); });
        if (IsDone) co_return;
        Lift();
        BringIntoView(button_->Owner());
        PointAt(button_->Owner());
        GuideStep::Start();
    }

    // An object without a `Button` counts as not found, so the step goes on waiting for one.
    bool FindButton() {
        const Ref<SceneObject> object = Scene::Find(highLightBtnPath);
        if (object) button_ = object->GetComponent<Button>();
        return static_cast<bool>(button_);
    }

    // Puts the button on a canvas with a sorting order of its own and listens for the press. What
    // the canvas had before is kept for `Release`.
    void Lift() {
        layer_ = button_->Owner().GetComponent<Canvas>();
        ownsLayer_ = !layer_;
        if (ownsLayer_) layer_ = button_->Owner().AddComponent<Canvas>();
        // Must be read before the two lines below overwrite it. A canvas that overrode its sorting
        // with order 5 gets 5 back later; one that did not is remembered as empty, and goes back
        // to no override and order 0.
        formerOrder_ = layer_->overrideSorting ? std::optional(layer_->sortingOrder) : std::nullopt;
        layer_->overrideSorting = true;
        layer_->sortingOrder = 1;

        // An `MButton` ends the step as soon as it is pressed down, any other button only on a
        // full click.
        if (const Ref<MButton> mButton = button_.As<MButton>()) {
            mButton->AddOnDownListener(Bind(this, &ButtonClickGuide::OnPressHighLightBtn));
        } else {
            button_->onClick.Add(Bind(this, &ButtonClickGuide::OnClickHighLightBtn));
        }
    }

    /// The mask holds the list still, so the step scrolls a button that its list cuts into full view itself.
    static void BringIntoView(SceneObject& button) {
        // The search for a list begins at the parent. A button with no parent, or in no list,
        // stays where it is.
        const Ref<SceneObject> parent = button.Parent();
        if (const Ref<ScrollView> list = parent ? parent->GetComponentInParent<ScrollView>() : nullptr) {
            list->Reveal(UIRect::Of(button));
        }
    }

    void PointAt(SceneObject& button) {
        effect_ = UIEffect::Allocate(effectName);
        if (effect_) effect_->Play(button, true);

        // The offset text has two parts and the parser is given three, hence the added "_0":
        // "10_20" is read as "10_20_0", and the last part is dropped on the way to a `Vector2`.
        const Vector2 offset = imageTipsOffset.empty() ? Vector3() : StringEx::ToVector3(imageTipsOffset + "_0", '_');
        const Vector3 dir = imageTipsDir.empty() ? Vector3() : StringEx::ToVector3(imageTipsDir, '_');
        UIRoot::MGuideImageTips()->Show(imageTipsType, button, offset, dir);
        if (!filmTips.empty()) UIRoot::MGuideFilmTips()->Show(filmTips, 1);
    }

    // Undoes `Lift`. It takes off both listeners, though `Lift` adds just one, so it need not know
    // which.
    void Release() {
        button_->onClick.Remove(Bind(this, &ButtonClickGuide::OnClickHighLightBtn));
        if (const Ref<MButton> mButton = button_.As<MButton>()) {
            mButton->RemoveOnDownListener(Bind(this, &ButtonClickGuide::OnPressHighLightBtn));
        }

        // With this component on the button, `Hide` is called in place of both ways of restoring
        // the canvas below.
        if (const Ref<DisableOutScreenUI> hider = button_->Owner().GetComponent<DisableOutScreenUI>()) {
            hider->Hide();
        } else if (ownsLayer_) {
            button_->Owner().RemoveComponent(*layer_);
        } else {
            layer_->overrideSorting = formerOrder_.has_value();
            layer_->sortingOrder = formerOrder_.value_or(0);
        }
    }

    void OnClickHighLightBtn() { Stop(); }
    void OnPressHighLightBtn(PointerEvent&) { Stop(); }

    Ref<Button> button_;
    Ref<Canvas> layer_;
    bool ownsLayer_ = false;
    // Empty when the canvas did not override its sorting before the lift.
    std::optional<int> formerOrder_;
    Ptr<UIEffect> effect_;
};
TORVEX_TYPE(ButtonClickGuide, GuideStep, highLightBtnPath, imageTipsType, imageTipsDir, imageTipsOffset, effectName,
            filmTips);

/// Shows a film tip and ends at once, so its delay says when the next step begins.
class TextTipGuide final : public GuideStep {
public:
    GuideStepType Kind() const override { return GuideStepType::TextTip; }

    void Start() override {
        GuideStep::Start();
        UIRoot::MGuideFilmTips()->Show(tipsContent, ToFloat(tipsDuration));
        // The film tip has its own timer, so it stays up for `tipsDuration` although the step is
        // already over.
        Stop();
    }

    std::string tipsContent;
    std::string tipsDuration;
};
TORVEX_TYPE(TextTipGuide, GuideStep, tipsContent, tipsDuration);

/// Ends at the first scene event of that id.
class ReceiveEventGuide final : public GuideStep {
public:
    GuideStepType Kind() const override { return GuideStepType::ReceiveEvent; }

    void Start() override {
        GuideStep::Start();
        EventCenter::AddListener(kBattleChannel, eventID, Bind(this, &ReceiveEventGuide::OnReceiveEvent));
    }

    std::string eventID;

private:
    static constexpr char kBattleChannel[] = "EventType_Battle";

    void OnReceiveEvent(Ref<IEventer> sender, const std::string& key) {
        // Stops listening before the step ends, because `Stop` may start the next step within this
        // call, and a repeat of the event should not come back to this one.
        EventCenter::RemoveListener(kBattleChannel, eventID, Bind(this, &ReceiveEventGuide::OnReceiveEvent));
        Stop();
    }
};
TORVEX_TYPE(ReceiveEventGuide, GuideStep, eventID);

/// Its delay is the wait.
class WaitSecondGuide final : public GuideStep {
public:
    GuideStepType Kind() const override { return GuideStepType::WaitSecond; }

    // With a delay of "3", `Stop` starts the timer and the next step begins 3 seconds later.
    // `Stop` does not itself take down a mask that was shown here.
    void Start() override {
        GuideStep::Start();
        Stop();
    }
};
TORVEX_TYPE(WaitSecondGuide, GuideStep);

}  // namespace Torvex
