/*
 * Checks that redrawing just the changed part of a stage gives the same pixels as drawing it
 * whole, and that it really is cheaper. A box moves in small steps between an opaque and a
 * translucent one, under a canvas overlay. After a step the test takes the partial shot, reads its
 * statistics and then forces a whole shot to compare with.
 */
#include <gmock/gmock.h>

#include "canvas_fixture.h"
#include "engine/canvas/image.h"
#include "engine/core/loop.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/texture.h"

namespace Engine {
namespace {

class StageChanges : public CanvasFixture {
protected:
    static Ref<Camera> PlaceCamera(Ptr<RenderTexture> target) {
        const Ref<Camera> camera = SceneObject::Create("Camera")->AddComponent<Camera>();
        camera->targetTexture = std::move(target);
        return camera;
    }
};

TEST_F(StageChanges, AStageDrawsAgainOnlyWhereItsPictureChangesAndLooksAsIfDrawnWhole) {
    Graphics::Settings().antiAliasing = 2;
    // The first stage matches the screen pixel for pixel; the second has half its resolution, so
    // changed areas have to be scaled up between stage and screen.
    for (const Vector2& size : {Vector2(400, 200), Vector2(200, 100)}) {
        const Ptr<RenderTexture> stage = New<RenderTexture>(static_cast<int>(size.x), static_cast<int>(size.y));
        const Ref<Camera> camera = PlaceCamera(stage);
        camera->Owner().SetLocalPosition({0, 0, -10});
        camera->clear = CameraClear::Color;
        camera->backgroundColor = Color{0.1f, 0.1f, 0.2f, 1};
        const Ref<SceneObject> scene = Template::FromText(R"(<Object>
            <Box position="-3 -1 2"/>
            <Box position="0.5 0 -1" color="#33CC4D80"/>
            <Box name="Moving" color="#E6661A"/>
          </Object>)")
                                           ->Instantiate();
        SceneObject& moving = *scene->FindDescendant("Moving");
        Show("<RawImage id='stage'/><Image color='#FFFFFF60' anchor='top' size='60 200'/><Text literal='over'/>");
        Get<RawImage>("stage").texture = stage;

        const auto shot = [] {
            Loop::Step();
            return Graphics::Screenshot();
        };
        // A change of the settings draws all again, and the settings of two frames in a row bring it back.
        const auto wholeShot = [&] {
            Graphics::Settings().qualityLevel = 1;
            const Bitmap whole = shot();
            Graphics::Settings().qualityLevel = 0;
            shot();
            return whole;
        };
        // Gives the steps a completely drawn picture to start from.
        wholeShot();
        for (int step = 0; step < 4; ++step) {
            // Even step 0 changes the picture, through the 10 degrees about z.
            moving.SetLocalPosition({step * 0.3f, 0.2f * step, 0});
            moving.SetEulerAngles({0, 20.0f * step, 10});
            const Bitmap changed = shot();
            // Must be read before wholeShot, whose own frames replace the numbers.
            const FrameStats stats = Graphics::Stats();
            EXPECT_EQ(changed.pixels, wholeShot().pixels) << size.x << " at step " << step;
            EXPECT_GT(stats.stagePixels, 0) << step;
            // Under a third of the stage: the box is small, so a larger area means that too much
            // was redrawn.
            EXPECT_LT(stats.stagePixels, size.x * size.y / 3) << step;
            EXPECT_GT(stats.overlayPixels, 0) << step;
            EXPECT_LT(stats.overlayPixels, 400 * 200 / 3) << step;
        }
        shot();
        EXPECT_EQ(Graphics::Stats().stagePixels, 0) << "nothing moved";
        EXPECT_EQ(Graphics::Stats().overlayPixels, 0);

        // What moves behind the camera may reach anywhere on the picture.
        moving.SetLocalPosition({0, 0, -10.2f});
        shot();
        EXPECT_EQ(Graphics::Stats().stagePixels, size.x * size.y);
        // The next size builds a scene and a camera of its own, and leftovers would be drawn along
        // with them.
        scene->DestroyNow();
        camera->Owner().DestroyNow();
    }
    Graphics::Settings() = {};
}

}  // namespace
}  // namespace Engine
