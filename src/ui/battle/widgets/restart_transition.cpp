/*
 * Paints the image black at once and fades it out after showTime; killing the previous tween
 * first, and on destruction, keeps an older fade from driving the image.
 */
#include "ui/battle/widgets/restart_transition.h"

#include "engine/animation/tweens.h"
#include "engine/animation/widget_tweens.h"
#include "engine/canvas/image.h"
#include "engine/core/reflection.h"

namespace Game::UI {

TORVEX_TYPE(RestartTransition, Component, image, showTime, fadeTime, black);

void RestartTransition::ShowTransition(bool) {
    Tweens::Kill(fade_);
    image->color = black;
    fade_ = Tweens::Fade(image, 0, fadeTime);
    fade_->SetDelay(showTime);
}

void RestartTransition::OnDestroyed() {
    Tweens::Kill(fade_);
}

}  // namespace Game::UI
