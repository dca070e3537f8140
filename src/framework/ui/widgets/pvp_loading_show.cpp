/*
 * Shows the two opponents and runs a made-up loading percentage for each. Show fills the labels
 * and starts a tween that feeds ShowProgress, which starts Stall at a random percentage to hold
 * the tween for a moment. Each fighter draws its own stop and duration, so the two sides run
 * independently.
 */
#include "framework/ui/widgets/pvp_loading_show.h"

#include <cmath>

#include "engine/animation/tweens.h"
#include "engine/base/random.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/core/format.h"
#include "engine/core/reflection.h"

namespace Torvex {

TORVEX_TYPE(PvpLoadingFighter, Component, nameText, levelText, rankText, cupText, progressText, headIcon, frameIcon,
            pauseDelay, resumeDelay);
TORVEX_TYPE(PvpLoadingShow, Component, fighter1, fighter2);

void PvpLoadingFighter::Show(const Info& info) {
    nameText->SetText(info.name);
    levelText->SetText(Format("LV{0}", info.level));
    rankText->SetText(std::to_string(info.rankIndex));
    cupText->SetText(std::to_string(info.cups));
    headIcon->sprite = info.head;
    frameIcon->sprite = info.frame;
    // Without a frame sprite the object is hidden, so that no bare image shows.
    frameIcon->Owner().SetActive(static_cast<bool>(info.frame));

    constexpr float kToValue = 95;
    stopValue_ = Random::Shared().Range(20, 70);
    const auto duration = static_cast<float>(Random::Shared().Range(1, 4));
    progressText->SetText("0%");
    Tweens::Kill(tweener_);
    tweener_ = Tweens::Float(fromValue_, kToValue, duration, Bind(this, &PvpLoadingFighter::ShowProgress));
}

void PvpLoadingFighter::ShowProgress(float value) {
    fromValue_ = value;
    const auto percent = static_cast<int>(std::nearbyint(value));
    progressText->SetText(Format("{0}%", percent));
    if (percent == stopValue_) StartRoutine(Stall());
}

Routine PvpLoadingFighter::Stall() {
    co_await WaitForSeconds(pauseDelay);
    tweener_->Pause();
    // With the defaults the count runs on for 0.5 s and then stands still for 0.8 - 0.5 = 0.3 s,
    // so resumeDelay has to be the larger of the two.
    co_await WaitForSeconds(resumeDelay - pauseDelay);
    tweener_->Play();
}

void PvpLoadingShow::Init(const PvpLoadingFighter::Info& first, const PvpLoadingFighter::Info& second) {
    fighter1->Show(first);
    fighter2->Show(second);
}

}  // namespace Torvex
