#pragma once

#include "engine/core/enumeration.h"
#include "engine/scene/component.h"
#include "framework/namespace.h"

namespace Engine {
class FadeGroup;
class Tween;
}  // namespace Engine

namespace Torvex {

/// Whether a close also runs, with its callback, while the mask is hidden.
TORVEX_ENUM(UIBlackMaskCloseMode, Always = 0, Active = 1);

/// The curtain for a change of scene. It fades in real time, and each fade drops the one before with its callback.
class UIBlackMask final : public Component {
public:
    void OpenUIBlackMask(float duration, float endAlpha, Action callBack);
    /// With `through`, pointers pass while it fades.
    void CloseUIBlackMask(UIBlackMaskCloseMode closeMode, float duration, float delay, bool through, Action callBack);

private:
    TORVEX_PRIVATE_FIELDS(UIBlackMask);

    void CompleteClose(const Action& callBack);

    Ref<FadeGroup> canvasGroup_;
    Ptr<Tween> tweener_;
    bool isUp_ = false;
};

}  // namespace Torvex
