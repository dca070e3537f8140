/*
 * Runs the guide steps that appear as a pop-up panel, and types out their text when asked.
 * PopWinGuide instantiates its panel ahead of time and registers it by name, so steps that name
 * the same panel share one. Starting the step fills and shows the panel, and closing the panel
 * stops the step. Withdraw, used when a guide is abandoned, detaches the step first, so that
 * closing does not stop it.
 */
#include "framework/ui/guide/guide_panel.h"

#include <map>

#include "engine/base/text.h"
#include "engine/canvas/text.h"
#include "engine/core/reflection.h"
#include "framework/core/log/game_log.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/text/localized_text.h"
#include "framework/core/time/time_task.h"
#include "framework/resources/loading/instantiate.h"
#include "framework/resources/loading/res_mgr.h"
#include "framework/ui/effects/blur.h"
#include "framework/ui/panels/ui_root.h"

namespace Torvex {

TORVEX_TYPE(PopWinGuide, GuideStep, Title, Describe, PanelName, TextMode);
TORVEX_TYPE(GuidePanel, Component, titleText, describeText, isBlur);

namespace {

constexpr float kSecondsForACharacter = 0.1f;

std::map<std::string, Ref<GuidePanel>> guidePanels;

}  // namespace

void PopWinGuide::InitOnUnFinish() {
    if (GuidePanel::HasGuidePanel(PanelName)) return;

    const Ptr<IRes> res = ResMgr::LoadSync(PanelName, ResSuffix::prefab);
    const Ref<GuidePanel> panel = ResKitExstensions::Instantiate<GuidePanel>(res, UIRoot::MGuidePanel());
    if (!panel) return GameLog::LogErrorFormat("没有找到界面：{0}", PanelName);

    // Hides the new panel until its step starts. It has no step yet, so closing stops nothing.
    panel->Close();
    GuidePanel::AddPanel(PanelName, panel);
}

void PopWinGuide::Start() {
    // The step starts first, so that a panel may close as soon as it is shown.
    GuideStep::Start();
    const Ref<GuidePanel> panel = GuidePanel::GetGuidePanel(PanelName);
    // Without a panel there is nothing whose closing would end the step, so it stops at once.
    if (!panel) return Stop();

    panel->Init(*this);
    panel->Show();
}

void PopWinGuide::Abandon() {
    const Ref<GuidePanel> panel = GuidePanel::GetGuidePanel(PanelName);
    if (panel) panel->Withdraw(*this);
    GuideStep::Abandon();
}

Ref<GuidePanel> GuidePanel::GetGuidePanel(const std::string& name) {
    const auto found = guidePanels.find(name);
    return found == guidePanels.end() ? nullptr : found->second;
}

void GuidePanel::AddPanel(const std::string& name, Ref<GuidePanel> panel) {
    guidePanels[name] = panel;
}

void GuidePanel::ShowGuidePanel(const std::string& name) {
    if (!HasGuidePanel(name)) return GameLog::LogErrorFormat("没有找到引导界面：{0}", name);
    GetGuidePanel(name)->Show();
}

void GuidePanel::Init(PopWinGuide& step) {
    PanelName = step.PanelName;
    // An empty title leaves the text that the panel already shows, while an empty description
    // clears it.
    if (titleText && !step.Title.empty()) titleText->SetKey(step.Title);
    if (describeText) step.Describe.empty() ? describeText->SetText("") : describeText->SetKey(step.Describe);
    popGuide = step;
    textMode = step.TextMode;
}

// Fills the panel with ready text instead of keys and attaches no step.
void GuidePanel::Init(const std::string& panelName, const std::string& title, const std::string& desctibe) {
    PanelName = panelName;
    if (titleText) titleText->SetText(title);
    if (describeText) describeText->SetText(desctibe);
}

void GuidePanel::Show() {
    if (textMode == TextMode::TypeWriter && describeText && popGuide) {
        const Ref<TypewriterEffect> typewriter =
            GameObjectEx::AddOrGetComponent<TypewriterEffect>(describeText->Owner());
        typewriter->Init(*popGuide);
        typewriter->StartEffect(kSecondsForACharacter);
    }
    // The backdrop counts its users, so a panel shown twice in a row must be counted once. A panel
    // without blur leaves holdsBlur_ false.
    if (isBlur && !std::exchange(holdsBlur_, true)) UIManager::Instance().mBlurBg->Insert(UIRoot::MGuideRoot());
    Owner().SetActive(true);
}

void GuidePanel::Close() {
    // Goes by holdsBlur_ and not isBlur, so that each Reset answers an Insert made by this panel.
    if (std::exchange(holdsBlur_, false)) UIManager::Instance().mBlurBg->Reset();
    Owner().SetActive(false);

    // The next step may show this very panel again.
    if (const Ref<PopWinGuide> step = std::exchange(popGuide, nullptr)) step->Stop();
}

void GuidePanel::Withdraw(const PopWinGuide& step) {
    // The panel may already serve another step, which must keep it.
    if (popGuide != &step) return;

    popGuide = nullptr;
    Close();
}

void TypewriterEffect::Init(const PopWinGuide& popGuide) {
    words_ = ToLocalizationText(popGuide.Describe);
    currentPos_ = 0;
    Owner().GetComponent<Text>()->SetText("");
}

void TypewriterEffect::StartEffect(float time) {
    // Stops the timer of an earlier text; two running at once would both advance currentPos_.
    OnDisabled();
    if (words_.empty()) return;
    // One tick for each character and not each byte, since ShowText cuts by characters: "引导" takes
    // two ticks, though it has six bytes. At 0.1 seconds each, 25 characters take 2.5 seconds.
    timer_ = TimeTask::Allocate(time, Utf8Length(words_), false)
                 ->AddEndListener(Bind(this, &TypewriterEffect::ShowText))
                 .Start();
}

void TypewriterEffect::ShowText() {
    // Counted up before the cut, so "abc" appears as "a", "ab", "abc".
    Owner().GetComponent<Text>()->SetText(Utf8Substring(words_, 0, ++currentPos_));
}

void TypewriterEffect::OnDisabled() {
    // Also reached when the panel closes, so no tick writes to a hidden text.
    if (timer_) timer_->Stop();
}

}  // namespace Torvex
