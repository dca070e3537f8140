/*
 * Checks a camera's conversions between world, viewport and screen, and its visibility answers,
 * against numbers worked out by hand. The fixture fixes screen size, position and heading, and the
 * cases rely on all three. The visibility test shares that fixture but asks through a model whose
 * shape sits on a child object.
 */
#include "engine/render/camera.h"

#include <gmock/gmock.h>

#include "engine/host/screen.h"
#include "engine/host/window.h"
#include "engine/render/shapes.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"
#include "support/fresh_process.h"

namespace Engine {
namespace {

MATCHER_P(IsNear, expected, "") {
    return glm::distance(arg, expected) < 0.01f;
}

class CameraTest : public testing::Test {
protected:
    /// It looks along +x, so +z is to its left.
    CameraTest() {
        Screen::SetSize(200, 100);
        camera->fieldOfView = 90;
        camera->Owner().SetPosition({0, 1, 0});
        camera->Owner().SetEulerAngles({0, 90, 0});
    }

    Ref<Camera> camera = SceneObject::Create("Camera")->AddComponent<Camera>();
};

TEST_F(CameraTest, ConvertsBetweenWorldViewportAndScreen) {
    // The point lies 10 ahead, 5 up and 10 to the left. At that depth the view reaches 10 up and
    // 20 sideways, so it lands at 0.25 and 0.75 of 200 by 100.
    EXPECT_THAT(camera->WorldToScreenPoint({10, 6, 10}), IsNear(Vector3(50, 75, 10)));
    EXPECT_THAT(camera->ScreenToWorldPoint({50, 75, 10}), IsNear(Vector3(10, 6, 10)));
    EXPECT_THAT(camera->WorldToViewportPoint({-4, 1, 0}), IsNear(Vector3(0.5f, 0.5f, -4)));
    // The camera's own position has depth zero, which must give zeros rather than a division by
    // zero.
    EXPECT_THAT(camera->WorldToViewportPoint({0, 1, 0}), IsNear(Vector3()));
    EXPECT_THAT(camera->ScreenPointToRay({50, 75}).direction, IsNear(Normalized(Vector3(10, 5, 10))));

    camera->targetTexture = New<RenderTexture>(720, 720);
    EXPECT_THAT(camera->WorldToScreenPoint({10, 6, 10}), IsNear(Vector3(0, 540, 10)));

    camera->orthographic = true;
    EXPECT_THAT(camera->WorldToViewportPoint({99, 6, 0}), IsNear(Vector3(0.5f, 1, 99)));
    EXPECT_THAT(camera->ViewportPointToRay({0, 0}).direction, IsNear(kRight));
}

// In a process of its own, where nothing has drawn before.
TEST_F(CameraTest, KnowsWhatIsInViewWithoutDrawing) {
    Testing::InFreshProcess([this] {
        const Ref<SceneObject> figure = SceneObject::Create("Figure");
        const Ref<Model> model = figure->AddComponent<Model>();
        SceneObject::Create("Body", figure)->AddComponent<Box>()->size = {2, 2, 2};

        // At depth 11, the box's far side, the view reaches 22 sideways: a box from 21 to 23 still
        // touches it, one from 23 to 25 doesn't.
        const std::pair<Vector3, bool> cases[] = {
            {{10, 1, 0}, true}, {{-10, 1, 0}, false}, {{10, 1, 22}, true}, {{10, 1, 24}, false}, {{600, 1, 0}, false}};
        for (const auto& [position, isVisible] : cases) {
            figure->SetPosition(position);
            EXPECT_EQ(model->IsVisible(), isVisible) << position.x << " " << position.z;
        }

        figure->SetPosition({10, 1, 0});
        camera->cullingMask = LayerMask::Only(3);
        EXPECT_FALSE(model->IsVisible());
        EXPECT_FALSE(HasGlContext());
    });
}

}  // namespace
}  // namespace Engine
