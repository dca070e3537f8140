/*
 * Draws small scenes into a 100 by 100 picture and checks single pixels and the frame's counters.
 * The fixture supplies an orthographic camera and a scriptable overlay, and the tests place shapes
 * in front of them. Reading a pixel takes a fresh screenshot, so a change to the scene shows in
 * the next read, and the counters checked after it describe that frame. The last tests need no
 * scene: they decode pictures directly and check how bad input is refused.
 */
#include "engine/render/graphics.h"

#include <gmock/gmock.h>

#include "engine/assets/assets.h"
#include "engine/assets/template.h"
#include "engine/core/loop.h"
#include "engine/host/screen.h"
#include "engine/io/files.h"
#include "engine/render/camera.h"
#include "engine/render/gl_internal.h"
#include "engine/render/lighting.h"
#include "engine/render/lines.h"
#include "engine/render/mesh.h"
#include "engine/render/shapes.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"
#include "support/temp_folder.h"
#include "support/test_assets.h"

namespace Engine {

// GoogleTest finds this by argument-dependent lookup, which doesn't search the unnamed namespace
// below, so it has to stay outside it.
void PrintTo(const Pixel& pixel, std::ostream* out) {
    *out << fmt::format("({}, {}, {}, {})", pixel.r, pixel.g, pixel.b, pixel.a);
}

namespace {

constexpr int kSize = 100;
constexpr Color kRed{1, 0, 0};
constexpr Color kGreen{0, 1, 0};
constexpr Color kBlue{0, 0, 1};

// Compares colour only, leaving alpha out. The tolerance of 0.03 allows one channel to be about 7
// steps of 255 off, enough for rounding in blends.
MATCHER_P(Shows, color, "") {
    return glm::distance(Vector3(arg.r, arg.g, arg.b) / 255.0f, Vector3(color.r, color.g, color.b)) < 0.03f;
}

// The position is local, so with a parent it is relative to that parent.
template <class T>
Ref<T> Place(Vector3 position = {}, Ref<SceneObject> parent = nullptr) {
    const Ref<SceneObject> object = SceneObject::Create("Object", parent);
    object->SetLocalPosition(position);
    return object->AddComponent<T>();
}

// Being unlit, the box shows its plain colour without any light in the scene, so tests can compare
// exact blends.
Ref<Box> PlaceUnlitBox(Vector3 position, Color color, Ref<SceneObject> parent = nullptr) {
    const Ref<Box> box = Place<Box>(position, parent);
    box->color = color;
    box->shading = Shading::Unlit;
    return box;
}

/// It sees from -5 to 5 both ways, so a unit is ten pixels.
Ref<Camera> PlaceCamera() {
    const Ref<Camera> camera = Place<Camera>({0, 0, -10});
    camera->orthographic = true;
    camera->clear = CameraClear::Color;
    return camera;
}

// World y goes up while picture rows go down, hence the minus: (2, 3) is read at column 70, row
// 20. Each call takes a whole new screenshot, and x and y must stay inside the camera's view of -5
// to 5.
Pixel PixelAt(float x, float y) {
    return Graphics::Screenshot().At(static_cast<int>(kSize / 2.0f + x * 10), static_cast<int>(kSize / 2.0f - y * 10));
}

// Installs itself for its lifetime and puts the former overlay back at the end, so nested
// instances must end in reverse order. Tests swap in their own functions to act at either point of
// the frame.
class ScriptedOverlay : public Overlay {
public:
    ScriptedOverlay() : replaced_(Graphics::SetOverlay(this)) {}
    ~ScriptedOverlay() override { Graphics::SetOverlay(replaced_); }

    bool Prepare() override {
        prepare();
        return changes;
    }
    void Draw() override { draw(); }

    bool changes = false;
    std::function<void()> prepare = [] {};
    std::function<void()> draw = [] {};

private:
    // Declared last so that it is initialised last: the constructor registers the overlay only
    // once the functions above can be called.
    Overlay* replaced_;
};

class GraphicsTest : public testing::Test {
protected:
    GraphicsTest() { Screen::SetSize(kSize, kSize); }

    ScriptedOverlay overlay;
    Ref<Camera> camera = PlaceCamera();
};

TEST_F(GraphicsTest, HidesAndBlendsByDepth) {
    PlaceUnlitBox({2, 3, 0}, kGreen.WithAlpha(0.5f));
    PlaceUnlitBox({2, 3, 2}, kBlue.WithAlpha(0.5f));
    PlaceUnlitBox({2, 3, 4}, kRed);
    PlaceUnlitBox({2, 3, 6}, kWhite);
    // White is hidden behind opaque red. Blue at half over red gives (0.5, 0, 0.5), and green at
    // half over that gives (0.25, 0.5, 0.25). The boxes are placed nearest first, so drawing them
    // in order of creation would fail.
    EXPECT_THAT(PixelAt(2, 3), Shows(Color{0.25f, 0.5f, 0.25f}));
    EXPECT_THAT(PixelAt(-2, 3), Shows(kBlack));
    EXPECT_THAT(PixelAt(2, -3), Shows(kBlack));
}

TEST_F(GraphicsTest, LightsFlattenedAndMirroredShapesAndFogsThem) {
    const Ref<Sky> sky = Place<Sky>();
    sky->ambient = kBlack;
    const Ref<Sun> sun = Place<Sun>();
    sun->color = kRed;
    sun->intensity = 1;
    const Ref<Box> box = Place<Box>({0, 0, 0.5f});
    // A zero scale leaves no inverse to take normals from, and a negative one turns the triangles'
    // winding around. The front must be lit in full either way.
    for (const Vector3& scale : {Vector3(1, 1, 0), Vector3(-1, 1, 1), Vector3(3, 2, 1)}) {
        box->Owner().SetLocalScale(scale);
        EXPECT_THAT(PixelAt(0, 0), Shows(kRed)) << scale.x;
    }

    Atmosphere& atmosphere = Atmosphere::Current();
    atmosphere.fog = true;
    atmosphere.fogColor = kBlue;
    atmosphere.fogStart = 5;
    atmosphere.fogEnd = 25;
    // The last scale puts the box's front at z = 0, 10 from the camera. Fog there is (10 - 5) /
    // (25 - 5) = 0.25.
    EXPECT_THAT(PixelAt(0, 0), Shows(Color{0.75f, 0, 0.25f}));

    sky->Owner().DestroyNow();
    EXPECT_FALSE(Atmosphere::Current().fog);
}

TEST_F(GraphicsTest, StackedCameraDrawsItsLayerOverNearerThings) {
    constexpr int kWeaponLayer = 8;
    PlaceUnlitBox({0, 0, 0}, kRed);
    PlaceUnlitBox({0, 0, 5}, kGreen)->Owner().SetLayer(kWeaponLayer);
    camera->cullingMask = ~LayerMask::Only(kWeaponLayer);
    const Ref<Camera> weaponCamera = PlaceCamera();
    weaponCamera->cullingMask = LayerMask::Only(kWeaponLayer);
    weaponCamera->renderType = CameraRenderType::Overlay;
    // An overlay camera that is in no stack draws nothing.
    EXPECT_THAT(PixelAt(0, 0), Shows(kRed));

    camera->stack.push_back(weaponCamera);
    // Green lies 5 behind red, so it can only show if the stacked camera ignores the depth left by
    // the first.
    EXPECT_THAT(PixelAt(0, 0), Shows(kGreen));

    // The destroyed camera's entry is still in the stack, and drawing has to pass over it.
    weaponCamera->Owner().DestroyNow();
    EXPECT_THAT(PixelAt(0, 0), Shows(kRed));
}

TEST_F(GraphicsTest, ACameraThatALaterOneCoversWhollyDoesNotDraw) {
    constexpr int kStageLayer = 9;
    PlaceUnlitBox({0, 0, 0}, kRed);
    PlaceUnlitBox({3, 0, 0}, kGreen)->Owner().SetLayer(kStageLayer);
    camera->cullingMask = ~LayerMask::Only(kStageLayer);
    // The higher depth makes this camera draw after the one created next.
    camera->depth = 1;
    const Ref<Camera> earlier = PlaceCamera();
    earlier->backgroundColor = kBlue;
    // Each way of clearing but the depth's writes every pixel of the later camera's picture.
    for (const CameraClear clear : {CameraClear::Color, CameraClear::Sky}) {
        camera->clear = clear;
        EXPECT_THAT(PixelAt(3, 0), testing::Not(Shows(kGreen))) << static_cast<int>(clear);
        EXPECT_THAT(PixelAt(0, 0), Shows(kRed)) << static_cast<int>(clear);
        EXPECT_EQ(Graphics::Stats().cameras, 1) << static_cast<int>(clear);
    }

    // Clearing depth alone keeps the earlier picture, so both cameras are needed: green and the
    // blue background come from the earlier one.
    camera->clear = CameraClear::Depth;
    EXPECT_THAT(PixelAt(3, 0), Shows(kGreen));
    EXPECT_THAT(PixelAt(-3, 0), Shows(kBlue));
    EXPECT_THAT(PixelAt(0, 0), Shows(kRed));
    EXPECT_EQ(Graphics::Stats().cameras, 2);
}

TEST_F(GraphicsTest, ACameraMeetsTheRenderersOfItsLayersInTheOrderTheyCame) {
    // Equal blended boxes at one depth are drawn in the order in which they were submitted.
    const Ref<Box> red = PlaceUnlitBox({}, kRed.WithAlpha(0.5f));
    const Ref<Box> green = PlaceUnlitBox({}, kGreen.WithAlpha(0.5f));
    // The layer numbers run against the order of creation, so going through the layers by number
    // would put red on top and fail the first check.
    red->Owner().SetLayer(3);
    green->Owner().SetLayer(1);
    const Color greenOverRed{0.25f, 0.5f, 0};
    const Color redOverGreen{0.5f, 0.25f, 0};
    EXPECT_THAT(PixelAt(0, 0), Shows(greenOverRed));
    // Switching a renderer off and on moves it to the end of the order, so red is now blended
    // last.
    red->SetEnabled(false);
    red->SetEnabled(true);
    EXPECT_THAT(PixelAt(0, 0), Shows(redOverGreen));

    camera->cullingMask = LayerMask::Only(1);
    EXPECT_THAT(PixelAt(0, 0), Shows(Color{0, 0.5f, 0}));
    // Joining the camera's layer brings red back in, still after green.
    red->Owner().SetLayer(1);
    EXPECT_THAT(PixelAt(0, 0), Shows(redOverGreen));
    green->Owner().SetLayer(2);
    EXPECT_THAT(PixelAt(0, 0), Shows(Color{0.5f, 0, 0}));
}

TEST_F(GraphicsTest, AShapeIsDrawnWhereAndAsItIsNowAfterFramesInPlace) {
    const Ref<Box> box = PlaceUnlitBox({20, 0, 0}, kRed);
    EXPECT_THAT(PixelAt(0, 0), Shows(kBlack));
    EXPECT_EQ(Graphics::Stats().drawCalls, 0);
    // Out of view it was left out by its bounds, which must follow it in.
    box->Owner().SetLocalPosition({2, 3, 0});
    EXPECT_THAT(PixelAt(2, 3), Shows(kRed));
    // The second read covers a frame in which nothing moved.
    EXPECT_THAT(PixelAt(2, 3), Shows(kRed));

    // The box keeps its local (2, 3, 0), so moving the parent to x = -4 puts it at x = -2 without
    // the box itself being touched.
    box->Owner().SetParent(SceneObject::Create("Parent"), Keep::Local);
    box->Owner().Parent()->SetLocalPosition({-4, 0, 0});
    EXPECT_THAT(PixelAt(-2, 3), Shows(kRed));
    EXPECT_THAT(PixelAt(2, 3), Shows(kBlack));

    box->size = {3, 1, 1};
    // At 3 wide the box spans -3.5 to -0.5. With its former width of 1 it would have ended at
    // -2.5.
    EXPECT_THAT(PixelAt(-3.2f, 3), Shows(kRed));
    // The top now narrows to a point: at y = 3.4 only 0.15 is left on either side of the middle,
    // while near the base the middle is still covered.
    box->taper = 0;
    EXPECT_THAT(PixelAt(-3.2f, 3.4f), Shows(kBlack));
    EXPECT_THAT(PixelAt(-2, 2.6f), Shows(kRed));
}

TEST_F(GraphicsTest, MaterialValuesReachOneModelAndCostNoDrawCall) {
    const Ptr<Material> shared = New<Material>();
    shared->color = kRed;
    const Ref<Model> hit = Place<Model>({-2, 0, 0});
    const Ref<Model> other = Place<Model>({2, 0, 0});
    for (const Ref<Model>& model : {hit, other}) {
        model->material = shared;
        PlaceUnlitBox({}, kWhite, model->Owner());
    }

    // The value goes to this model's own material, so the other model, which began with the same
    // shared one, must stay red. Both boxes still fit in one draw call.
    hit->OwnMaterial().SetFloat("_Fresnel_togle", 1);
    EXPECT_GT(PixelAt(-2, 0).g, 200);
    EXPECT_THAT(PixelAt(2, 0), Shows(kRed));
    EXPECT_EQ(Graphics::Stats().drawCalls, 1);

    hit->OwnMaterial().SetFloat("_Alpha", 1);
    EXPECT_THAT(PixelAt(-2, 0), Shows(kBlack));
    // Disabling the model hides the box on its child object as well.
    other->SetEnabled(false);
    EXPECT_THAT(PixelAt(2, 0), Shows(kBlack));
}

TEST_F(GraphicsTest, InstancesEqualShapesAndMergesScenery) {
    const Ref<SceneObject> level = SceneObject::Create("Level");
    for (int i = 0; i < 30; ++i) {
        // The side counts 6, 7 and 8 make three different meshes for the thirty spheres.
        Place<Sphere>({-4, i * 0.1f, 0}, level)->sides = 6 + i % 3;
    }
    const Ref<Box> door = Place<Box>({3, 0, 0}, level);
    door->color = kGreen;
    Place<Cone>({0, 0, -100}, level);
    const Pixel unmerged = PixelAt(3, 0);
    // Three sphere meshes and the door make four calls. The cone is behind the camera and adds
    // none.
    EXPECT_EQ(Graphics::Stats().drawCalls, 4);

    level->AddComponent<StaticScenery>();
    // Compared exactly, without the usual tolerance: merging must not alter the shading at all.
    EXPECT_EQ(PixelAt(3, 0), unmerged);
    EXPECT_EQ(Graphics::Stats().drawCalls, 1);

    // A merged shape must still follow its object when that is switched off and on.
    door->Owner().SetActive(false);
    EXPECT_THAT(PixelAt(3, 0), Shows(kBlack));
    door->Owner().SetActive(true);
    EXPECT_EQ(PixelAt(3, 0), unmerged);
}

TEST_F(GraphicsTest, LeavesOutTrianglesThatCoverNothing) {
    // A square facing the camera, a triangle with two corners in one place, and one whose corners lie on a line.
    Geometry square{{{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}, {3, 3, 0}}, {0, 1, 2, 0, 2, 3, 0, 0, 2, 0, 2, 4}};
    const Ref<MeshRenderer> drawn = Place<MeshRenderer>();
    drawn->mesh = New<Mesh>(square);
    drawn->shading = Shading::Unlit;
    drawn->color = kRed;
    EXPECT_THAT(PixelAt(0.5f, 0.5f), Shows(kRed));
    // Of the four triangles, (0, 0, 2) repeats a corner and (0, 2, 4) runs along the diagonal
    // through (3, 3), so two remain.
    EXPECT_EQ(Graphics::Stats().triangles, 2);

    // With only the empty triangles left, the mesh must not cost even a draw call.
    drawn->mesh = New<Mesh>(Geometry{square.vertices, {0, 0, 2, 0, 2, 4}});
    EXPECT_THAT(PixelAt(0.5f, 0.5f), Shows(kBlack));
    EXPECT_EQ(Graphics::Stats().drawCalls, 0);
}

TEST_F(GraphicsTest, BillboardsAndTrailsShareOneDrawCall) {
    for (const Color color : {kRed, kGreen}) {
        const Ref<BillboardRenderer> glow = Place<BillboardRenderer>();
        glow->shape = BillboardShape::Disc;
        glow->shading = Shading::Additive;
        glow->billboards.push_back({.position = {0, 3, 0}, .size = {2, 2}, .color = color});
    }
    const Ref<TrailRenderer> trail = Place<TrailRenderer>({-4, 0, 0});
    trail->startWidth = trail->endWidth = 2;
    trail->startColor = trail->endColor = kBlue;
    // This step lets the trail record its starting point. Without it, the move to x = 4 would have
    // nothing to stretch from.
    Loop::Step();
    trail->Owner().SetPosition({4, 0, 0});
    Loop::Step();

    // Additive red and green at one place sum to yellow.
    EXPECT_THAT(PixelAt(0, 3), Shows(Color{1, 1, 0}));
    EXPECT_THAT(PixelAt(0, 0), Shows(kBlue));
    EXPECT_EQ(Graphics::Stats().drawCalls, 1);

    Loop::Advance(trail->time + 0.1f);
    EXPECT_THAT(PixelAt(0, 0), Shows(kBlack));
}

TEST_F(GraphicsTest, RenderTextureIsDrawnOnlyWhenShownAndNoLarger) {
    const Ptr<RenderTexture> texture = New<RenderTexture>(2400, 2400);
    camera->targetTexture = texture;
    PlaceUnlitBox({0, 4.5f, 0}, kRed);
    Graphics::DrawFrame();
    // Nothing has marked the texture as shown, so its camera is skipped.
    EXPECT_EQ(Graphics::Stats().cameras, 0);

    // Marked during the overlay's preparation, the texture is drawn in that same frame, at the 50
    // by 50 asked for instead of 2400.
    overlay.prepare = [&] { texture->MarkShown({50, 50}); };
    EXPECT_THAT(PixelAt(0, 4.5f), Shows(kBlack));
    EXPECT_EQ(texture->Target().Size(), Vector2(50, 50));

    Bitmap drawn(50, 50);
    texture->Target().Bind();
    glReadPixels(0, 0, 50, 50, GL_RGBA, GL_UNSIGNED_BYTE, drawn.pixels.data());
    // The box touches the upper edge of the view, yet is found in the first rows read, which
    // OpenGL takes from the bottom: the target holds the picture's top row first.
    EXPECT_EQ(drawn.At(25, 2), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(drawn.At(25, 47), Pixel());
}

TEST_F(GraphicsTest, EachQualitySwitchSoftensAnEdge) {
    PlaceUnlitBox({}, kWhite)->size = {6, 6, 1};
    const Ref<PostEffects> effects = Place<PostEffects>();
    effects->blurStart = 3;
    effects->blurEnd = 4;
    // The blur setting has an effect only when something asks for the frame to be blurred, which
    // the overlay does here.
    overlay.draw = Graphics::BlurFrame;
    GraphicsSettings& settings = Graphics::Settings();

    // The box's edge is at x = 3, so 3.25 is black until an effect spreads white over it. The box
    // is 9.5 away, beyond the end of the blur range at 4.
    for (bool* effect : {&settings.blur, &effects->bloom, &effects->depthOfField}) {
        EXPECT_EQ(PixelAt(3.25f, 0).r, 0);
        *effect = true;
        EXPECT_GT(PixelAt(3.25f, 0).r, 10);
        *effect = false;
    }

    effects->depthOfField = true;
    // The range now begins beyond the box, so even a pixel just inside its edge must keep full
    // white.
    effects->blurStart = 20;
    effects->blurEnd = 30;
    EXPECT_EQ(PixelAt(2.85f, 0).r, 255) << "what is near stays sharp";
    effects->depthOfField = false;

    // At a fifth of the size, one drawn pixel is stretched over five, which softens the edge.
    settings.renderScale = 0.2f;
    EXPECT_GT(PixelAt(3.05f, 0).r, 20);
    settings.renderScale = 1;

    // Upright edges fall exactly between pixels and would never turn grey. Tilted, they cut
    // through pixels, so anti-aliasing has something to smooth.
    camera->Owner().SetEulerAngles({0, 0, 20});
    const auto isGrey = [](Pixel pixel) { return pixel.r > 20 && pixel.r < 235; };
    EXPECT_EQ(std::ranges::count_if(Graphics::Screenshot().pixels, isGrey), 0);
    settings.antiAliasing = 2;
    EXPECT_GT(std::ranges::count_if(Graphics::Screenshot().pixels, isGrey), 100);
}

TEST_F(GraphicsTest, TemplatesUseMaterialAndImageFiles) {
    Testing::MountAssets({
        {"Alert.mat", R"(<Material color="#FF0000" shading="Unlit" speed="2"/>)"},
        {"Mark.svg", R"(<svg width="8" height="8"><rect width="8" height="4" fill="#0000FF"/></svg>)"},
        {"Damaged.png", "text"},
        {"Gate.xml", R"(<Model material="Alert">
                          <Cylinder position="-3 0 0" size="2"/>
                          <TextMesh text="I" position="3 0 0" fontSize="6" color="#00FF00" tinted="false"/>
                          <BillboardRenderer texture="Mark" tinted="false"/>
                        </Model>)"},
    });
    const Ref<SceneObject> gate = Assets::Load<Template>("Gate")->Instantiate();
    gate->GetComponentInChildren<BillboardRenderer>()->billboards.push_back({.size = {2, 4}});

    // The cylinder has no colour of its own and takes the model's material, while the text and the
    // billboard are untinted and keep theirs.
    EXPECT_THAT(PixelAt(-3, 0), Shows(kRed));
    EXPECT_THAT(PixelAt(3, 0), Shows(kGreen));
    // The billboard is 4 high and only the upper half of its image is filled, so y = 1 is blue and
    // y = -1 is see-through.
    EXPECT_THAT(PixelAt(0, 1), Shows(kBlue));
    EXPECT_THAT(PixelAt(0, -1), Shows(kBlack));

    // The model's own material keeps the name and values of the file that it came from.
    const Material& material = gate->GetComponent<Model>()->OwnMaterial();
    EXPECT_EQ(material.Name(), "Alert");
    EXPECT_EQ(material.GetFloat("_Speed"), 2);
    EXPECT_THAT([] { Assets::Find<Texture>("Damaged"); },
                testing::ThrowsMessage<IoError>(testing::HasSubstr("Damaged.png")));
}

TEST(ImageTexture, DecodesAPictureWhenItsPixelsAreFirstNeeded) {
    int decodes = 0;
    ImageTexture deferred(
        3, 2,
        [&] {
            ++decodes;
            return Bitmap(3, 2, {1, 2, 3, 255});
        },
        false);
    // The size is the one given to the constructor, so asking for it must not decode.
    EXPECT_EQ(deferred.Size(), Vector2(3, 2));
    EXPECT_EQ(decodes, 0);
    EXPECT_EQ(deferred.Pixels().At(2, 1), (Pixel{1, 2, 3, 255}));
    EXPECT_EQ(deferred.Pixels().width, 3);
    // Two calls for the pixels share one decode.
    EXPECT_EQ(decodes, 1);

    ImageTexture wrong(4, 4, [] { return Bitmap(2, 2); }, false);
    // A picture of another size than promised throws once. Later calls get a blank one of the
    // promised size, so code that relies on that size still works.
    EXPECT_THROW(wrong.Pixels(), std::runtime_error);
    EXPECT_EQ(wrong.Pixels().pixels, Bitmap(4, 4).pixels) << "blank at the size that it gave";

    Testing::MountAssets({
        {"Wide.svg", R"(<svg width="16px" height="8"><rect width="16" height="4" fill="#FF0000"/></svg>)"},
        {"Broken.svg", "text"},
    });
    const Ptr<ImageTexture> wide = Assets::Load<Texture>("Wide").As<ImageTexture>();
    EXPECT_EQ(wide->Size(), Vector2(16, 8));
    EXPECT_EQ(wide->Pixels().At(8, 1), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(wide->Pixels().At(8, 6).a, 0);
    // A broken file is reported when it is looked up, not at the first use of its pixels.
    EXPECT_THAT([] { Assets::Find<Texture>("Broken"); },
                testing::ThrowsMessage<IoError>(testing::HasSubstr("Broken.svg")));
}

TEST(Bitmap, ReadsSvgAndPngAndRefusesTheRest) {
    // The drawing is 2 by 2 and is scaled to 8 by 8, so the red half fills rows 0 to 3.
    const Bitmap drawn =
        Bitmap::DecodeSvg(R"(<svg width="2" height="2"><rect width="2" height="1" fill="#FF0000"/></svg>)", 8, 8);
    ASSERT_EQ(drawn.width, 8);
    EXPECT_EQ(drawn.At(4, 1), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(drawn.At(4, 6).a, 0);

    const TempFolder folder;
    drawn.SavePng(folder.Path() / "a.png");
    const std::string png = Files::Read(folder.Path() / "a.png");
    EXPECT_EQ(Bitmap::Decode(png).pixels, drawn.pixels);

    // The first 40 bytes of a PNG hold its whole header, with the size, but not the pixel data, so
    // a check of the header alone would let it pass.
    for (const std::string& damaged : {std::string(), std::string("text"), png.substr(0, 40)}) {
        EXPECT_THROW(Bitmap::Decode(damaged), std::runtime_error);
    }
    // Saving doesn't create the folder and has to report the failure.
    EXPECT_THROW(drawn.SavePng(folder.Path() / "missing" / "a.png"), std::runtime_error);
}

}  // namespace
}  // namespace Engine
