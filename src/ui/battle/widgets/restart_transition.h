#pragma once

#include "engine/base/color.h"
#include "engine/scene/component.h"
#include "game/namespace.h"

namespace Engine {
class Image;
class Tween;
}  // namespace Engine

namespace Game::UI {

/// The black screen that fades away when the role is put back or the level starts again.
class RestartTransition final : public Component {
public:
    /// A fall into a cliff looks no different.
    void ShowTransition(bool isCliff = false);

    Ref<Image> image;
    /// Seconds the black stays, and seconds it takes to fade.
    float showTime = 0.3f;
    float fadeTime = 0.5f;
    Color black{0, 0, 0, 1};

private:
    void OnDestroyed() override;

    Ptr<Tween> fade_;
};

}  // namespace Game::UI
