#pragma once

#include "engine/scene/component.h"
#include "framework/namespace.h"

namespace Engine {
class Canvas;
}

namespace Torvex {

/// Keeps a widget from being drawn and hit while it lies wholly outside the screen, as a card of a long list does.
class DisableOutScreenUI : public Component {
public:
    /// Also takes back any drawing order that the widget has been given. It comes back by itself while it is on screen.
    void Hide();

protected:
    void OnCreated() override;
    virtual void OnShow() {}
    virtual void OnHide() {}

private:
    void OnFrame() override;
    void SetShown(bool isShown);

    Ref<Canvas> canvas_;
};

}  // namespace Torvex
