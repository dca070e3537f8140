#pragma once

#include <string>

#include "engine/core/enumeration.h"
#include "engine/core/object.h"
#include "framework/namespace.h"

namespace Torvex {

class Guide;
class Sound;

TORVEX_ENUM(GuideStepType, ButtonClick = 0, PopWin = 1, Talk = 2, TextTip = 3, Custom = 4, ReceiveEvent = 5,
            WaitSecond = 6);

/// One step of a guide. Its fields are the keys of its object in the guide's file.
class GuideStep : public Object {
public:
    virtual GuideStepType Kind() const = 0;

    /// Shows the mask, plays the sound and pauses the game, as the step asks. An override calls it.
    virtual void Start();
    /// Moves the guide on, after the delay. Only the first call acts; for an abandoned guide it only ends the step.
    virtual void Stop();
    /// Takes down what it shows and stops listening, for a guide that is abandoned.
    virtual void Abandon() { Stop(); }

    // At load, by whether the player has finished the guide.
    virtual void InitOnUnFinish() {}
    virtual void InitOnFinish() {}

    Ref<Torvex::Guide> Guide;
    /// How listeners know the step.
    std::string StepName;
    std::string AudioTips;
    /// Seconds from this step's end to the next one's start, as text.
    std::string delay;
    bool isShowMask = false;
    float maskAlpha = 0;
    bool isPauseGame = false;
    bool IsDone = false;

protected:
    Ptr<Sound> sound;
};

/// Every step is a `GuideStep`, so callers need no interface beside it.
using IGuideStep = GuideStep;

/// The base of the game's own steps, which a guide file names by "customScript". Each is declared with `TORVEX_TYPE`,
/// and finds its arguments set by the time of `InitOnUnFinish`.
class CustomGuide : public GuideStep {
public:
    CustomGuide() { maskAlpha = kUsualMaskAlpha; }
    GuideStepType Kind() const final { return GuideStepType::Custom; }

    static constexpr float kUsualMaskAlpha = 0.78f;

    std::string customScript;
    std::string customArgs;
};

/// Ends when something stops it.
class TalkGuide final : public GuideStep {
public:
    GuideStepType Kind() const override { return GuideStepType::Talk; }

    std::string npcIcon;
    std::string npcName;
    std::string talkContent;
    std::string talkDuration;
};

}  // namespace Torvex
