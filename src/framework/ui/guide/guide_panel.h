#pragma once

#include <string>

#include "engine/scene/scene_object.h"
#include "framework/ui/guide/guide_step.h"

namespace Engine {
class Text;
}

namespace Torvex {

class TimeTask;

TORVEX_ENUM(TextMode, Immediately = 0, TypeWriter = 1);

/// Shows a guide panel, and ends when that closes; at once if the panel does not exist.
class PopWinGuide final : public GuideStep {
public:
    GuideStepType Kind() const override { return GuideStepType::PopWin; }
    /// Makes the panel.
    void InitOnUnFinish() override;
    void Start() override;
    void Abandon() override;

    /// Localisation keys. With no title, the panel keeps its own.
    std::string Title;
    std::string Describe;
    /// A template with a `GuidePanel` on its root.
    std::string PanelName;
    Torvex::TextMode TextMode = Torvex::TextMode::Immediately;
};

/// The base of the windows that guides show. There is one of each name, which closes itself when its condition is met.
class GuidePanel : public Component {
public:
    static bool HasGuidePanel(const std::string& name) { return static_cast<bool>(GetGuidePanel(name)); }
    static Ref<GuidePanel> GetGuidePanel(const std::string& name);
    static void AddPanel(const std::string& name, Ref<GuidePanel> panel);
    static void ShowGuidePanel(const std::string& name);
    static void CloseGuidePanel(Ref<GuidePanel> panel) { panel->Close(); }

    virtual void Init(PopWinGuide& step);
    /// With texts that are no keys.
    virtual void Init(const std::string& panelName, const std::string& title, const std::string& desctibe);
    virtual void Show();
    /// Hides it, and then ends its step.
    virtual void Close();
    /// Hides it when it shows `step`, leaving that step unended. A later close only hides it again.
    void Withdraw(const PopWinGuide& step);

    std::string PanelName;
    Ref<Text> titleText;
    Ref<Text> describeText;
    /// Whether what lies behind it is blurred.
    bool isBlur = false;

protected:
    Ref<PopWinGuide> popGuide;
    TextMode textMode = TextMode::Immediately;

private:
    bool holdsBlur_ = false;
};

/// Types a step's description into the text on its object.
class TypewriterEffect final : public Component {
public:
    void Init(const PopWinGuide& popGuide);
    /// `time` is the seconds for each character.
    void StartEffect(float time);
    /// One character more.
    void ShowText();

private:
    void OnDisabled() override;

    std::string words_;
    int currentPos_ = 0;
    Ptr<TimeTask> timer_;
};

}  // namespace Torvex
