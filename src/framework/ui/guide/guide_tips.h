#pragma once

#include <array>
#include <optional>
#include <string>

#include "engine/scene/scene_object.h"
#include "framework/namespace.h"

namespace Engine {
class Text;
}

namespace Torvex {

class TimeTask;

TORVEX_ENUM(GuideImageTipsType, Arrow = 0, Finger = 1, LightArrow = 2, ArrowAndText = 3, ArrowAndText2 = 4);

/// The UI root's one pointer, which a step borrows to point at its button.
class GuideImageTips final : public Component {
public:
    /// The finger ignores `offset` and `dir`, which are local Euler angles.
    void Show(GuideImageTipsType guideImageTipsType, Ref<SceneObject> parent, Vector2 offset, Vector3 dir);
    void HideAll();
    /// Also returns it to the guide layer.
    void Reset();

    /// One pointer per `GuideImageTipsType`, in its order.
    Ref<SceneObject> arrow;
    Ref<SceneObject> finger;
    Ref<SceneObject> lightArrow;
    Ref<SceneObject> arrmorAndText;
    Ref<SceneObject> arrmorAndText2;

    /// The five pointers, in the order of `GuideImageTipsType`.
    std::array<Ref<SceneObject>, 5> Pointers() const {
        return {arrow, finger, lightArrow, arrmorAndText, arrmorAndText2};
    }
};

/// The UI root's one line of advice, like a film's subtitle. A new one replaces the old. It stands at its place in the
/// template unless what the box of the dialog on top shows is there: then just above that, or just below it where there
/// is no room above.
class GuideFilmTips final : public Component {
public:
    /// `tips` is a localisation key.
    void Show(const std::string& tips, float duration);
    void HideAll();
    void Reset() { HideAll(); }

    Ref<Text> text;

private:
    void OnLateFrame() override;
    /// The offset from its place in the template that keeps it clear of the dialog on top.
    float ClearanceFromDialog();

    Ptr<TimeTask> timer_;
    std::optional<Vector2> place_;
};

}  // namespace Torvex
