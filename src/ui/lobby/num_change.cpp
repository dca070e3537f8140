/*
 * Rolls the shown count from its old value to the new one, and for a gain also shows an effect and
 * swells the text. Init kills the tweens of the previous change before it starts its own, so a new
 * change can arrive in the middle of a roll. The roll writes passing figures, and OnRolled then
 * sets the final one.
 */
#include "ui/lobby/num_change.h"

#include <cmath>

#include "engine/animation/tweens.h"
#include "engine/core/reflection.h"
#include "framework/core/scene/game_object_ex.h"

namespace Game::UI {
namespace {

constexpr std::int64_t kMaxShownCount = 99999999;
constexpr float kSwellScale = 1.5f;
constexpr float kSwellSeconds = 0.3f;

}  // namespace

TORVEX_TYPE(NumChange, Component, effect, countText, time);

std::string CappedCount(std::int64_t count) {
    return std::to_string(count > kMaxShownCount ? kMaxShownCount : count);
}

void NumChange::Init(std::int64_t befoCount, std::int64_t curCount, int change) {
    // Both stop where they are, without running their ends.
    Tweens::Kill(numTween_);
    Tweens::Kill(sizeTween_);
    if (change > 0) {
        if (effect) GameObjectEx::Show(effect);
        Swell();
    }
    numTween_ = Tweens::Float(static_cast<float>(befoCount), static_cast<float>(curCount), time,
                              Bind(this, [this](float value) {
                                  countText->SetText(std::to_string(static_cast<std::int64_t>(std::floor(value))));
                              }));
    // The roll runs in floats, which cannot hold every whole number above 16777216, so the end
    // writes the integer captured here.
    numTween_->OnComplete(Bind(this, [this, curCount] { OnRolled(curCount); }));
}

void NumChange::Swell() {
    const Ref<SceneObject> text = &countText->Owner();
    sizeTween_ = Tweens::Scale(text, Vector3(kSwellScale, kSwellScale, 0), kSwellSeconds);
    sizeTween_->OnComplete(Bind(this, [text] {
        if (text) text->SetLocalScale(Vector3(1, 1, 0));
    }));
}

void NumChange::OnRolled(std::int64_t curCount) {
    // A loss that cuts a gain short also ends here, which hides the effect that the gain left up.
    if (effect) GameObjectEx::Hide(effect);
    countText->SetText(CappedCount(curCount));
}

}  // namespace Game::UI
