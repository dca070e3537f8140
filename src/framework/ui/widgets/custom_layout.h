#pragma once

// The player's own arrangement of the HUD. A reader on the HUD and a writer on its editable copy mean the same element
// when their screens and their objects have the same names.

#include <string>

#include "engine/input/pointer.h"
#include "engine/scene/scene_object.h"
#include "framework/namespace.h"

namespace Engine {
class FadeGroup;
}

namespace Torvex {

/// Keeps an element's position, scale and opacity in the preferences, as "x,y,0#scale#alpha".
class UICustomLayoutMono : public Component {
public:
    /// The layout as designed, stored when the element is first created.
    std::string defaultKey() const;
    /// The player's.
    std::string layoutKey() const;

    /// Applies the player's layout, or else the default.
    void Reset();
    /// False, with no change, when a part is missing.
    bool SetTransform(const std::string& info);

    std::string uiName = "Battle";

protected:
    void OnCreated() override;
    void OnEnabled() override;

    FadeGroup& canvasGroup() const;
    std::string Describe(float scale) const;

    std::string itemName_;

private:
    void CaptureDefault() const;
};

/// Follows the saved layout of its element.
class UICustomLayoutReader final : public UICustomLayoutMono {
    void OnCreated() override;
    void OnDestroyed() override;
    void OnUICustomLayoutChanged(const std::string& screen, const std::string& item);
};

/// Lets the player drag its element. Nothing is stored until `SaveLayout`.
class UICustomLayoutWriter final : public UICustomLayoutMono, public PressHandler, public DragHandler {
public:
    /// In screen pixels.
    void Move(float x, float y, float z);
    /// Keeps the element on the screen.
    void ChangePosition(Vector3 value);
    void ChangeScale(float value) { Owner().SetLocalScale(Vector3(value)); }
    void ChangeAlpha(float value);
    float GetScale() const { return Owner().LocalScale().x; }
    float GetAlpha() const;

    void SaveLayout();
    /// Only this copy goes back to the default.
    void ResetLayout();
    /// Shows or hides the selection frame.
    void Tolight(bool value);

    void OnPointerClick(PointerEvent& event) override { onPointerClick.Raise(*this); }
    void OnBeginDrag(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;

    Ref<SceneObject> selectGo;
    Signal<UICustomLayoutWriter&> onPointerClick;

private:
    Vector3 offPos_;
};

}  // namespace Torvex
