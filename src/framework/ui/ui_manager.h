#pragma once

#include "framework/core/services/mono_singleton.h"

namespace Torvex {

/// Opens and closes the screens, and owns the widgets that they share.
class UIManager final : public MonoSingleton<UIManager> {
public:
    void AddTimeLineSkipListener(Action callBack) {}  // PENDING(UIManager)
    void ShowTimeLineBtn(Ref<SceneObject> parent) {}  // PENDING(UIManager)
    void ResetTimeLineBtn() {}                        // PENDING(UIManager)
};

}  // namespace Torvex
