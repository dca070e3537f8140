/*
 * Checks how the engine decides what the next frame has to redraw: nothing, the canvas, a stage (a
 * camera's texture shown by a RawImage) or the world. Tests show widgets and place cameras, then
 * read the answer of PrepareFrame for one isolated change. Others paint into a Painter of their
 * own to see which pictures, and which parts of them, reach the screen. Graphics settings outlive
 * a test, so those that alter them put the defaults back at the end.
 */
#include <gmock/gmock.h>

#include "canvas_fixture.h"
#include "engine/canvas/image.h"
#include "engine/canvas/painter.h"
#include "engine/canvas/text.h"
#include "engine/core/loop.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/texture.h"

namespace Engine {
namespace {

class FrameChanges : public CanvasFixture {
protected:
    /// The change that the next frame brings, once the one before has been drawn.
    FrameChange ChangeAfter(const std::function<void()>& change) {
        // Drawing first uses up whatever is still pending, such as widgets just shown or the
        // change of the previous call. Without it the answer would mix old changes with the new
        // one.
        Loop::Step();
        Graphics::DrawFrame();
        change();
        Loop::Step();
        return Graphics::PrepareFrame();
    }

    // Without a target the camera paints the world behind the canvas; with one, it matters to the
    // frame only while a widget shows the texture.
    static Ref<Camera> PlaceCamera(Ptr<RenderTexture> target = nullptr) {
        const Ref<Camera> camera = SceneObject::Create("Camera")->AddComponent<Camera>();
        camera->targetTexture = std::move(target);
        return camera;
    }
};

TEST_F(FrameChanges, AFrameDiffersWhenAnythingThatItPaintsDoes) {
    Show(
        "<Text id='label' literal='one' fontSize='20' anchor='top-left'/>"
        "<Image id='box' size='40' color='#F00'/> <RawImage id='video' anchor='bottom-left' size='20'/>");
    const Ptr<ImageTexture> video = New<ImageTexture>(Bitmap(2, 2));
    Get<RawImage>("video").texture = video;

    // The cases run in order on the same widgets, and nothing is undone between them. The last one
    // proves that a changed size and blur count once, not for as long as they differ from the
    // defaults.
    const struct {
        std::string_view what;
        std::function<void()> change;
        FrameChange expected;
    } cases[] = {
        {"nothing", [] {}, FrameChange::None},
        {"a text of the same length", [&] { Get<Text>("label").SetText("two"); }, FrameChange::Canvas},
        {"a colour", [&] { Get<Image>("box").color = kWhite.WithAlpha(0.99f); }, FrameChange::Canvas},
        {"a video's picture", [&] { video->SetPixels(Bitmap(2, 2)); }, FrameChange::Canvas},
        {"the screen's size", [] { Screen::SetSize(420, 200); }, FrameChange::Canvas},
        {"the settings", [] { Graphics::Settings().blur = true; }, FrameChange::Canvas},
        {"nothing again", [] {}, FrameChange::None},
    };
    for (const auto& [what, change, expected] : cases) {
        EXPECT_EQ(ChangeAfter(change), expected) << what;
    }
    Graphics::Settings() = {};
}

TEST_F(FrameChanges, CamerasChangeEveryFrameThatShowsThemAndTheOneAfter) {
    Show("<RawImage id='stage' size='100'/>");
    const Ptr<RenderTexture> stage = New<RenderTexture>(200, 200);
    const Ref<Camera> stageCamera = PlaceCamera(stage);
    // The camera exists and has a target, but the RawImage has no texture yet, so no frame depends
    // on it.
    EXPECT_EQ(ChangeAfter([] {}), FrameChange::None) << "a stage that is not shown";

    Get<RawImage>("stage").texture = stage;
    EXPECT_EQ(ChangeAfter([] {}), FrameChange::Stage);
    // Asked twice, since a camera's picture counts as changed in each frame that shows it, not
    // just in the first.
    EXPECT_EQ(ChangeAfter([] {}), FrameChange::Stage);
    const Ref<Camera> worldCamera = PlaceCamera();
    // The stage is still shown here: with both kinds of camera present, World is the answer.
    EXPECT_EQ(ChangeAfter([] {}), FrameChange::World);

    // With the cameras gone the screen still holds their last pictures, so one more frame is due;
    // the one after that has nothing to do.
    EXPECT_EQ(ChangeAfter([&] {
                  worldCamera->Owner().DestroyNow();
                  stageCamera->Owner().DestroyNow();
              }),
              FrameChange::Canvas);
    EXPECT_EQ(ChangeAfter([] {}), FrameChange::None);
}

TEST_F(FrameChanges, AnOpaqueScreenHidesTheCamerasBelowIt) {
    const Ptr<RenderTexture> stage = New<RenderTexture>(200, 200);
    PlaceCamera(stage);
    PlaceCamera();
    // Comes first in the markup, so it is painted under whatever the case puts over it.
    const std::string below = "<RawImage id='stage' size='100'/>";
    // The screen is 400 by 200. A cover counts only if it is opaque in every pixel:
    // half-transparent colour, rounded corners, a width of 399 or a clip to 100 of the 200 rows
    // lets the world through.
    const struct {
        std::string over;
        FrameChange expected;
    } cases[] = {
        {"<Image color='#202020'/>", FrameChange::None},
        {"<Image color='#20202080'/>", FrameChange::World},
        {"<Image color='#202020' radius='8'/>", FrameChange::World},
        {"<Image color='#202020' anchor='left' width='399'/>", FrameChange::World},
        {"<Widget anchor='center' size='400 100' clip='true'><Image color='#202020'/></Widget>", FrameChange::World},
    };
    for (const auto& [over, expected] : cases) {
        Show(below + over);
        Get<RawImage>("stage").texture = stage;
        // Lets the new widgets be drawn and settle, so that the next call measures a frame at
        // rest.
        ChangeAfter([] {});
        EXPECT_EQ(ChangeAfter([] {}), expected) << over;
    }

    // A camera's picture covers the screen once it is known to be opaque: after it has been drawn.
    for (const float alpha : {1.0f, 0.5f}) {
        // As large as the screen, and shown by an image that fills it, so alpha alone decides
        // between the two answers. The world camera placed above is still there to be seen through
        // the picture with alpha 0.5.
        const Ptr<RenderTexture> opaque = New<RenderTexture>(400, 200);
        const Ref<Camera> camera = PlaceCamera(opaque);
        camera->clear = CameraClear::Color;
        camera->backgroundColor = Color{0.1f, 0.1f, 0.1f, alpha};
        Show("<RawImage id='stage'/>");
        Get<RawImage>("stage").texture = opaque;
        EXPECT_EQ(ChangeAfter([] {}), alpha == 1 ? FrameChange::Stage : FrameChange::World) << alpha;
        camera->Owner().DestroyNow();
    }

    // What the cover hides is not even painted.
    Show("<Image color='#F00'/>" + below + "<Image color='#202020'/>");
    Get<RawImage>("stage").texture = stage;
    // The version tells whether the texture was drawn into; it must stay put while the cover hides
    // the stage.
    const std::uint64_t version = stage->Version();
    ChangeAfter([] {});
    EXPECT_EQ(stage->Version(), version);
    Painter painter;
    Canvas::PaintAll(painter);
    EXPECT_TRUE(painter.Drawing().coversScreen);
    EXPECT_THAT(painter.Drawing().shownPictures, testing::IsEmpty());
    // One quad, the cover's own: the red image and the stage below it leave no vertices behind.
    EXPECT_EQ(painter.Drawing().vertices.size(), 4);
}

TEST_F(FrameChanges, AStageWiderThanTheScreenDrawsOnlyTheColumnsSeen) {
    // Parts are fractions of the texture. An image 600 wide, centred on a screen of 400, loses 100
    // on either side, so the part starts at 100/600 and spans 400/600. Moved 500 to the left, it
    // shows its last 100. A rotated image asks for the whole texture.
    const struct {
        std::string image;
        Rect part;
    } cases[] = {
        {"<RawImage id='stage' size='600 100'/>", {{1.0f / 6, 0}, {4.0f / 6, 1}}},
        {"<RawImage id='stage' anchor='left' size='600 100' offset='-500 0'/>", {{5.0f / 6, 0}, {1.0f / 6, 1}}},
        // Within the screen, but cropped to keep the texture's shape.
        {"<RawImage id='stage' size='300 100'/>", {{0.25f, 0}, {0.5f, 1}}},
        {"<RawImage id='stage' size='600 100' rotation='0 0 30'/>", kWholeTexture},
    };
    for (const auto& [image, part] : cases) {
        Show(image);
        // A shape of 6 to 1, like the images of 600 by 100. The one of 300 by 100 is 3 to 1, so it
        // shows the middle half.
        Get<RawImage>("stage").texture = New<RenderTexture>(1200, 200);
        Painter painter;
        Canvas::PaintAll(painter);
        ASSERT_THAT(painter.Drawing().shownPictures, testing::SizeIs(1)) << image;
        const Rect seen = painter.Drawing().shownPictures[0].part;
        EXPECT_NEAR(seen.position.x, part.position.x, 1e-4f) << image;
        EXPECT_NEAR(seen.size.x, part.size.x, 1e-4f) << image;
        EXPECT_EQ(seen.position.y, part.position.y) << image;
        EXPECT_EQ(seen.size.y, part.size.y) << image;
    }

    // The parts of two showings join, and the part is taken with the size.
    RenderTexture stage(600, 100);
    // The joined part runs from 0.1 to 0.5 + 0.25 = 0.75, with the unseen columns between the two
    // included: 60 pixels in and 390 wide.
    stage.MarkShown({600, 100}, {{0.5f, 0}, {0.25f, 1}});
    stage.MarkShown({600, 100}, {{0.1f, 0}, {0.1f, 1}});
    EXPECT_EQ(stage.TakeShownSize(), Vector2(600, 100));
    EXPECT_EQ(stage.TakeShownPart({600, 100}), (Rect{{60, 0}, {390, 100}}));
    EXPECT_EQ(stage.TakeShownPart({600, 100}), (Rect{{0, 0}, {600, 100}})) << "nothing marked: all of it";

    // Edge smoothing reads a few pixels beyond the part, never beyond the texture.
    const struct {
        Rect part;
        Graphics::PixelColumns expected;
    } columns[] = {
        {{{100, 0}, {400, 100}}, {100 - Graphics::kSmoothingReach, 400 + 2 * Graphics::kSmoothingReach}},
        {{{0.5f, 0}, {10, 100}}, {0, 11 + Graphics::kSmoothingReach}},
        {{{0, 0}, {600, 100}}, {0, 600}},
        {{{590.2f, 0}, {9.5f, 100}}, {590 - Graphics::kSmoothingReach, 10 + Graphics::kSmoothingReach}},
    };
    for (const auto& [part, expected] : columns) {
        EXPECT_EQ(Graphics::SeenColumns(part, 600), expected) << part.position.x;
    }
}

TEST(FrameRates, TheStageAnimatesAtThirtyAndAllElseAtTheSettingsRate) {
    // A stage runs at 30 or at the setting, whichever is lower, so 20 stays 20. A setting of -1
    // gives 60 for the world and 30 for the stage.
    const struct {
        int setting;
        FrameChange change;
        int expected;
    } cases[] = {{60, FrameChange::Stage, 30},  {20, FrameChange::Stage, 20}, {45, FrameChange::World, 45},
                 {45, FrameChange::Canvas, 45}, {-1, FrameChange::World, 60}, {-1, FrameChange::Stage, 30}};
    for (const auto& [setting, change, expected] : cases) {
        Graphics::Settings().targetFrameRate = setting;
        EXPECT_EQ(Graphics::FrameRateFor(change), expected) << setting;
    }
    Graphics::Settings() = {};
}

}  // namespace
}  // namespace Engine
