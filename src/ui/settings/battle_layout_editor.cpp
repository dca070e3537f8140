// The editor of the battle controls' layout: the tab that moves, scales and fades the copy of each control.

#include <cmath>

#include "engine/animation/tween.h"
#include "engine/animation/tweens.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/controls/slider.h"
#include "engine/canvas/text.h"
#include "engine/core/format.h"
#include "engine/core/reflection.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/text/localized_text.h"
#include "framework/ui/panels/pop_panel.h"
#include "framework/ui/panels/ui_mgr.h"
#include "framework/ui/widgets/custom_layout.h"
#include "framework/ui/widgets/m_button.h"
#include "game/data/enums/hint.h"
#include "game/data/enums/screen_names.h"
#include "ui/character/wz_message.h"
#include "ui/settings/settings_service_tabs.h"

namespace Game::UI {

TORVEX_TYPE(PopSetting_BattleDIY, Component, scaleBar, alphaBar, scaleText, alphaText, backBtn, resetBtn, saveBtn,
            upDownBtn, upDownArrow, setTrans, up, down, left, right, moveSpeed, moveSpeedClick, upDownSpeed);

namespace {

// The two resting heights of setTrans, as local Y: OnUpDown moves it between them.
constexpr float kPanelDown = 450;
constexpr float kPanelUp = 779;
// The two angles lie 180 degrees apart, so the arrow turns to point the other way when the panel
// moves.
constexpr float kArrowDown = -45;
constexpr float kArrowUp = 135;

void BlueToast(std::string_view key) {
    WzMessage::ShowMsgById(key, 1, NotifyType::Top, NotifySubType::Blue);
}

}  // namespace

void PopSetting_BattleDIY::OnCreated() {
    // Inactive controls are included, so that saving and resetting reach those that are hidden at
    // the moment.
    writer = Owner().GetComponentsInChildren<UICustomLayoutWriter>(Search::IncludeInactive);
    scaleBar->onValueChanged.Add(Bind(this, &PopSetting_BattleDIY::OnScaleValueChanged));
    alphaBar->onValueChanged.Add(Bind(this, &PopSetting_BattleDIY::OnAlphaValueChanged));
    backBtn->onClick.Add(Bind(this, &PopSetting_BattleDIY::OnCloseBtn));
    // The reset and save buttons pass false and leave the editor open; the question asked on
    // closing passes true.
    resetBtn->onClick.Add(Bind(this, [this] { OnReset(false); }));
    saveBtn->onClick.Add(Bind(this, [this] { OnSave(false); }));
    upDownBtn->onClick.Add(Bind(this, &PopSetting_BattleDIY::OnUpDown));

    // A click moves the control by one fixed step, while a long press goes to the separate
    // handler. The step is captured by value because x and y end with this call.
    const auto bind = [this](const Ref<MButton>& arrow, float x, float y, void (PopSetting_BattleDIY::*hold)(float)) {
        arrow->AddOnClickListener(Bind(this, [this, x, y](PointerEvent&) { MoveSelected(x, y); }));
        arrow->AddOnLongPressListener(Bind(this, hold));
    };
    // moveSpeedClick is read here once, so changing it after creation does not change the arrows'
    // step.
    bind(up, 0, moveSpeedClick, &PopSetting_BattleDIY::OnUp);
    bind(down, 0, -moveSpeedClick, &PopSetting_BattleDIY::OnDown);
    bind(left, -moveSpeedClick, 0, &PopSetting_BattleDIY::OnLeft);
    bind(right, moveSpeedClick, 0, &PopSetting_BattleDIY::OnRight);

    for (const Ref<UICustomLayoutWriter>& element : writer) {
        element->onPointerClick.Add(Bind(this, &PopSetting_BattleDIY::OnPointerClick));
    }
}

std::string PopSetting_BattleDIY::Percent(float value) {
    // Cuts off the fraction and does not round: 0.756 becomes 75.6 and shows as "75%".
    return Format("{0}%", static_cast<int>(std::trunc(value * 100)));
}

void PopSetting_BattleDIY::MoveSelected(float x, float y) {
    // The arrows have no effect until a control has been picked.
    if (!curSelect) return;
    curSelect->ChangePosition(curSelect->Owner().Position() + Vector3(x, y, 0));
}

void PopSetting_BattleDIY::OnPointerClick(UICustomLayoutWriter& element) {
    // Must come before the sliders are set: if they report the new value, their handlers write to
    // curSelect, and the previous control would take this one's scale and alpha.
    curSelect = &element;
    for (const Ref<UICustomLayoutWriter>& other : writer) {
        other->Tolight(other == curSelect);
    }
    scaleBar->SetValue(element.GetScale());
    alphaBar->SetValue(element.GetAlpha());
    // The texts are written directly, so they are right even if a slider already had the value and
    // reports no change.
    scaleText->SetText(Percent(scaleBar->GetValue()));
    alphaText->SetText(Percent(alphaBar->GetValue()));
    // From here on, closing asks whether to save or reset. Picking a control is enough for this,
    // even if nothing was moved.
    isShowSevelPop = true;
}

void PopSetting_BattleDIY::OnScaleValueChanged(float value) {
    // With nothing picked there is no control to scale, and just the text follows the slider.
    if (curSelect) curSelect->ChangeScale(value);
    scaleText->SetText(Percent(value));
}

void PopSetting_BattleDIY::OnAlphaValueChanged(float value) {
    if (!curSelect) return;
    curSelect->ChangeAlpha(value);
    alphaText->SetText(Percent(value));
}

void PopSetting_BattleDIY::OnSave(bool isClose) {
    // Saves all controls and not just the picked one, since several may have been edited in turn.
    for (const Ref<UICustomLayoutWriter>& element : writer) {
        element->SaveLayout();
    }
    BlueToast("extips69");
    if (isClose) GameObjectEx::Hide(&Owner());
}

void PopSetting_BattleDIY::OnReset(bool isClose) {
    // The sliders go back to 1 before the layouts are reset. Their handlers may still write to the
    // picked control, so ResetLayout has to come last to have the final word.
    scaleBar->SetValue(1);
    alphaBar->SetValue(1);
    scaleText->SetText(Percent(1));
    alphaText->SetText(Percent(1));
    isShowSevelPop = true;
    for (const Ref<UICustomLayoutWriter>& element : writer) {
        element->ResetLayout();
    }
    BlueToast("extips70");
    if (isClose) GameObjectEx::Hide(&Owner());
}

void PopSetting_BattleDIY::OnCloseBtn() {
    // If no control was picked and no reset was done, there is nothing to ask and the editor just
    // hides.
    if (!isShowSevelPop) return GameObjectEx::Hide(&Owner());
    // One listener saves and closes, the other resets and closes.
    UIMgr::Pop(PopPanel::Create(PopName::PopSelect, {ToLocalizationText("exw99"), Hint::Setting})
                   .AddListener(Bind(this, [this] { OnSave(true); }))
                   .AddListener(Bind(this, [this] { OnReset(true); })),
               PopType::Now);
}

void PopSetting_BattleDIY::OnUpDown() {
    // Stops a move still under way, so that two animations do not pull the panel to different
    // heights.
    Tweens::Kill(tweener);
    // flag is true while the panel is up. With flag false it goes to 779 with the arrow at 135
    // degrees, and flag becomes true; the next press brings back 450 and -45.
    const float height = flag ? kPanelDown : kPanelUp;
    upDownArrow->SetLocalEulerAngles(Vector3(0, 0, flag ? kArrowDown : kArrowUp));
    tweener = Tweens::LocalMoveY(setTrans, height, upDownSpeed);
    // Keeps the panel moving while the game's clock is slowed or stopped.
    tweener->SetIgnoreTimeScale(true);
    flag = !flag;
}

}  // namespace Game::UI
