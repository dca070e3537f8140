/*
 * Checks what a canvas hits, paints and counts as changed, by building widgets from XML and
 * looking at the outcome. HitAt reports the name of the graphic under a point, ColorsAt reads a
 * screenshot back as letters, and some tests inspect the vertices or pictures that
 * Canvas::PaintAll hands to a Painter. Screen points are in pixels from the bottom left of a 400 x
 * 200 screen. Tests of sprites write an atlas to a temporary folder and mount it.
 */
#include "engine/canvas/canvas.h"

#include <functional>

#include "engine/assets/assets.h"
#include "engine/canvas/canvas_fixture.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/core/loop.h"
#include "engine/io/files.h"
#include "engine/render/billboards.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/texture.h"
#include "support/temp_folder.h"

namespace Engine {
namespace {

class Canvases : public CanvasFixture {
protected:
    static std::string HitAt(Vector2 point) {
        const Ref<Graphic> hit = Canvas::HitTest(point);
        return hit ? hit->Owner().Name() : "";
    }

    /// A letter for the colour at each screen point: red, green, blue, white, '-' for grey and '.' for black.
    static std::string ColorsAt(const std::vector<glm::ivec2>& points) {
        const Bitmap picture = Graphics::Screenshot();
        std::string letters;
        for (const glm::ivec2& point : points) {
            // Bitmap rows run from the top while points count from the bottom: with a height of
            // 200, y = 195 reads row 4.
            const Pixel pixel = picture.At(point.x, picture.height - 1 - point.y);
            const bool isGrey = pixel.r == pixel.g && pixel.g == pixel.b && pixel.r > 40 && pixel.r < 200;
            // Bright red adds 1, green 2 and blue 4 to the index into the letters: blue alone
            // gives index 4, a b, and all three give 7, a w. Mixtures of two read as a question
            // mark.
            letters += isGrey ? '-' : ".rg?b??w"[(pixel.r > 200) + 2 * (pixel.g > 200) + 4 * (pixel.b > 200)];
        }
        return letters;
    }

    /// "frame" is red with a green top edge and a blue middle.
    void MountAtlas(const std::string& sprites) {
        Bitmap bitmap(32, 32, {255, 0, 0, 255});
        for (int y = 0; y < 24; ++y) {
            for (int x = 8; x < 24; ++x) {
                bitmap.At(x, y) = y < 8 ? Pixel{0, 255, 0, 255} : Pixel{0, 0, 255, 255};
            }
        }
        bitmap.SavePng(folder_ / "ui.png");
        // The argument is pasted between the braces, so it must be one or more JSON members
        // without the braces around them.
        Files::Write(folder_ / "ui.atlas", R"({"texture": "ui.png", "sprites": {)" + sprites + "}}");
        // Unmounting first lets a test call this repeatedly and have the new atlas take the place
        // of the earlier one.
        Assets::Unmount(folder_.Path());
        Assets::Mount(folder_.Path());
    }

private:
    TempFolder folder_;
};

TEST_F(Canvases, TheTopmostWidgetIsHit) {
    // Every case is probed at the centre of the screen, with a full-size back image below the
    // widgets given. For example, the 100 x 4 bar centred at y = 140 is turned upright by its
    // rotation and covers y from 90 to 190, so it is hit at 100. A clip, by contrast, cuts the
    // oversized child down to the leftmost 50 pixels, which leaves back.
    const std::pair<const char*, const char*> cases[] = {
        {"<Image id='front'/>", "front"},
        {"<HitArea id='front' alpha='0'/>", "front"},
        {"<Text literal='Label'/> <Icon sprite='lock'/> <Image hit='false'/>", "back"},
        {"<Image active='false'/> <Image enabled='false'/> <Image scale='0'/>", "back"},
        {"<Image size='20' offset='30 0'/>", "back"},
        {"<Image id='front' size='100 4' offset='0 40' rotation='0 0 90'/>", "front"},
        {"<Widget alpha='1' blocksPointer='false'><Image/></Widget>", "back"},
        {"<Image alpha='1' blocksPointer='false'/>", "back"},
        {"<Widget clip='true' anchor='left' width='50'><Image size='900'/></Widget>", "back"},
        {"<Widget order='1'><Image id='lifted'/></Widget> <Image/>", "lifted"},
        {"<Image order='-1'/>", "back"},
        {"<Widget order='1' hitTesting='false'><Image/></Widget>", "back"},
        {"<Widget order='1' enabled='false'><Image/></Widget>", "back"},
    };
    for (const auto& [widgets, expected] : cases) {
        Show(std::string("<Image id='back'/>") + widgets);
        EXPECT_EQ(HitAt({200, 100}), expected) << widgets;
    }
}

TEST_F(Canvases, OnlyWhatCanBeSeenIsListed) {
    // Being fully transparent or wholly outside the screen keeps a graphic off the list, though
    // both objects are active.
    Show("<Image id='seen'/> <Image alpha='0'/> <Image size='20' offset='900 0'/>");
    EXPECT_THAT(Canvas::VisibleGraphics(), testing::ElementsAre(&Get<Image>("seen")));
}

TEST_F(Canvases, WidgetsAreDrawnAsAsked) {
    // Near the corners of a centred square of 100, clockwise from the top right, and then its middle.
    const std::vector<glm::ivec2> points = {{245, 145}, {245, 55}, {155, 55}, {155, 145}, {205, 105}};
    // The square spans x 150 to 250 and y 50 to 150. A clockwise fill starts at the top, so 0.7
    // covers 252 degrees and misses just the top left corner at 315. The middle point lies
    // slightly up and to the right of the centre, so it belongs to the first quarter of such a
    // fill. Nested alphas multiply: 0.7 * 0.7 = 0.49 of white over black reads as grey.
    const std::pair<const char*, const char*> cases[] = {
        {"<Image size='100' color='#F00'/>", "rrrrr"},
        {"<Image size='100' color='#F00' radius='50'/>", "....r"},
        {"<Image size='100' color='#F00' border='10' borderColor='#0F0'/>", "ggggr"},
        {"<Image size='100' fillAmount='0.3'/>", "..ww."},
        {"<Image size='100' fill='down' fillAmount='0.3'/>", "w..w."},
        {"<Image size='100' fill='clockwise' fillAmount='0.7'/>", "www.w"},
        {"<Image size='100' fill='counterclockwise' fillAmount='0.2'/>", "...w."},
        {"<Image size='100' fillAmount='NaN'/>", "....."},
        {"<Image size='100' color='#0F0' grey='true'/>", "-----"},
        {"<Widget alpha='0.7'><Image size='100' alpha='0.7'/></Widget>", "-----"},
        {"<Widget anchor='top' height='100' clip='true'><Image size='900' rotation='0 0 30'/></Widget>", "w..ww"},
        {"<Image color='#F00' order='1'/> <Image color='#0F0'/>", "rrrrr"},
        {"<Icon sprite='checkbox-blank-circle' size='100' color='#00F'/>", "....b"},
        {"<Icon size='100'/> <RawImage/>", "....."},
        {"<Text literal='&lt;color=#0F0>●&lt;/color>' fontSize='80' align='center'/>", "....g"},
    };
    for (const auto& [widgets, expected] : cases) {
        // The black image with order -1 lies beneath the widgets, so a point that nothing covers
        // reads as a dot.
        Show(std::string("<Image color='#000' order='-1'/>") + widgets);
        EXPECT_EQ(ColorsAt(points), expected) << widgets;
    }
}

TEST_F(Canvases, ANineSliceKeepsItsEdgesUpright) {
    MountAtlas(R"("frame": {"rect": [0, 0, 32, 32], "border": [8, 8, 8, 8], "scale": 0.5})");
    Show("<Image id='it' sprite='frame'/>");
    // At a scale of 0.5 the 8-pixel borders are 16 units wide. The last point is 60 from the left
    // and must be blue; if the whole sprite were stretched, its red left border would reach x =
    // 100 and cover it.
    EXPECT_EQ(ColorsAt({{200, 195}, {200, 5}, {5, 100}, {395, 195}, {60, 160}}), "grrrb");

    Get<Image>("it").SetNativeSize();
    // The native size is 32 / 0.5 = 64, and centring it gives (400 - 64) / 2 = 168 and (200 - 64)
    // / 2 = 68.
    EXPECT_THAT(RectOf("it"), IsAt(168, 68, 64, 64));
}

TEST_F(Canvases, AtlasesComeBeforeTheIconFontAndAreChecked) {
    MountAtlas(R"("lock": {"icon": "sword", "color": "#F00"})");
    // The atlas entry named lock borrows the icon of sword, so equal icons prove that the atlas
    // was asked before the font.
    EXPECT_EQ(Assets::Load<Sprite>("lock")->icon, Assets::Load<Sprite>("sword")->icon);
    EXPECT_FALSE(Assets::Find<Sprite>("no-such-sprite"));

    // The bad entries are a rectangle that ends at 38 in a 32-pixel texture, one with too few
    // numbers, an unknown icon, and a value that is no object. Unlike an unknown name, which gives
    // an empty result, these throw.
    for (const char* entry : {R"({"rect": [30, 0, 8, 8]})", R"({"rect": [1]})", R"({"icon": "nope"})", "7"}) {
        MountAtlas(std::string(R"("broken": )") + entry);
        EXPECT_THAT([] { Assets::Find<Sprite>("broken"); },
                    testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr("ui.atlas: sprite \"broken\"")));
    }
}

TEST_F(Canvases, AHitTestSeesAWidgetMovedOrHiddenEarlierInTheSameFrame) {
    Show("<Image id='back'/> <Image id='front' size='100'/>");
    EXPECT_EQ(HitAt({200, 100}), "front");
    // No loop step runs between the changes and the tests, so the hit test must itself notice
    // moves, hiding and new widgets. Moved by 150, the image covers x from 300 to 400.
    Get<UIRect>("front").SetAnchoredPosition({150, 0});
    EXPECT_EQ(HitAt({200, 100}), "back");
    EXPECT_EQ(HitAt({350, 100}), "front");
    Named("front").SetActive(false);
    EXPECT_EQ(HitAt({350, 100}), "back");
    Template::FromText("<Image id='cover' size='50'/>")->Instantiate(root);
    EXPECT_EQ(HitAt({200, 100}), "cover");
}

/// Each change must reach the screen, though only the widgets that it touches are painted again.
TEST_F(Canvases, WhatChangesIsPaintedAgainAndWhatStaysIsKept) {
    Show(R"(<Image color='#000'/> <Image id='box' anchor='left' width='100' color='#F00'/>
            <Widget id='group'><Image id='side' anchor='right' width='100' color='#0F0'/></Widget>
            <Text id='label' anchor='center' literal='' fontSize='60' color='#FFF'/>)");
    const std::vector<glm::ivec2> points = {{50, 100}, {200, 100}, {350, 100}};
    ASSERT_EQ(ColorsAt(points), "r.g");

    // The changes build on one another: the box stays gone once its fill is 0, and side reappears
    // when the group's alpha returns to 1. The last one moves side from x 300-400 to 150-250,
    // which uncovers the right point and covers the middle one.
    const std::pair<std::function<void()>, const char*> changes[] = {
        {[&] { Get<Image>("box").color = Color(0, 0, 1); }, "b.g"},
        {[&] { Get<Image>("box").fillAmount = 0; }, "..g"},
        {[&] { Named("group").AddComponent<FadeGroup>()->alpha = 0; }, "..."},
        {[&] { Named("group").GetComponent<FadeGroup>()->alpha = 1; }, "..g"},
        {[&] { Get<UIRect>("side").SetAnchoredPosition({-150, 0}); }, ".g."},
    };
    for (const auto& [change, expected] : changes) {
        SCOPED_TRACE(expected);
        change();
        EXPECT_EQ(ColorsAt(points), expected);
        // Read after the screenshot has taken in the change; another step and frame without a
        // change must leave the count alone, or kept drawings would be rebuilt for nothing.
        const std::uint64_t count = Canvas::ChangeCount();
        Loop::Step();
        Graphics::DrawFrame();
        EXPECT_EQ(Canvas::ChangeCount(), count) << "nothing changed";
    }

    // Paints into a painter of its own, without reading pixels, to see the vertices of the label.
    // The same painter serves each call, so PaintAll has to replace the previous drawing.
    Painter painter;
    const auto glyphColors = [&] {
        Canvas::PaintAll(painter);
        std::vector<std::array<std::uint8_t, 4>> colors;
        for (const CanvasVertex& vertex : painter.Drawing().vertices) {
            if (vertex.isGlyph > 0) colors.push_back(vertex.color);
        }
        return colors;
    };
    EXPECT_THAT(glyphColors(), testing::IsEmpty());
    Get<Text>("label").SetText("Ab");
    EXPECT_EQ(glyphColors().size(), 8u) << "two glyphs of four corners";
    Get<Text>("label").color = Color(1, 0, 0);
    EXPECT_THAT(glyphColors(), testing::Each(std::array<std::uint8_t, 4>{255, 0, 0, 255}));
    Named("label").SetActive(false);
    EXPECT_THAT(glyphColors(), testing::IsEmpty());
}

TEST_F(Canvases, WhatHitTestsFindChangesOnlyWithTheGraphicsThatTakeHits) {
    Show(R"(<Image id='button' size='50' color='#F00'/> <Text id='label' literal='x' hit='false'/>
            <Image id='cover' anchor='left' width='40' color='#0F0'/>)");
    // Order matters here, as each change starts from what the earlier ones left: cover has already
    // stopped taking hits when it is hidden, so hiding it must not count as a change of hits.
    const struct {
        const char* what;
        std::function<void()> change;
        bool changesHits;
    } cases[] = {
        {"a text that takes no hits moves", [&] { Get<UIRect>("label").SetAnchoredPosition({30, 0}); }, false},
        {"a graphic's colour", [&] { Get<Image>("button").color = kWhite; }, false},
        {"a graphic that takes hits moves", [&] { Get<UIRect>("button").SetAnchoredPosition({10, 0}); }, true},
        {"one stops taking hits", [&] { Get<Image>("cover").hit = false; }, true},
        {"one that takes none is hidden", [&] { Named("cover").SetActive(false); }, false},
        {"one that takes hits is hidden", [&] { Named("button").SetActive(false); }, true},
        {"the text takes hits", [&] { Get<Text>("label").hit = true; }, true},
    };
    for (const auto& [what, change, changesHits] : cases) {
        // Settles the previous case before the counts are read, so that a late change is not
        // charged to this one.
        Loop::Step();
        const std::uint64_t hits = Canvas::HitChangeCount();
        const std::uint64_t all = Canvas::ChangeCount();
        change();
        Loop::Step();
        Graphics::DrawFrame();
        // Every change must raise the general count, but the count of hits only where a hit test
        // could find something else.
        EXPECT_EQ(Canvas::HitChangeCount() != hits, changesHits) << what;
        EXPECT_NE(Canvas::ChangeCount(), all) << what;
    }
}

TEST_F(Canvases, ARenderTextureIsAskedForAtTheSizeShown) {
    Show("<RawImage id='it' size='100'/>");
    // The picture is twice as wide as high. To fill a square of 100 it needs a height of 100 and
    // so a full width of 200, which is the size asked for even though half the columns are
    // cropped.
    const Ptr<RenderTexture> texture = New<RenderTexture>(2000, 1000);
    Get<RawImage>("it").texture = texture;
    Painter painter;
    Canvas::PaintAll(painter);
    // Cropped to keep its shape, it shows the middle half of its columns.
    EXPECT_THAT(painter.Drawing().shownPictures,
                testing::ElementsAre(ShownPicture{texture.Get(), {200, 100}, {{0.25f, 0}, {0.5f, 1}}}));

    // Off the screen the texture is not listed as shown.
    Get<UIRect>("it").SetAnchoredPosition({900, 0});
    Canvas::PaintAll(painter);
    EXPECT_THAT(painter.Drawing().shownPictures, testing::IsEmpty());
}

TEST_F(Canvases, ParticlesLieAmongTheWidgets) {
    Show("<Image color='#F00'/> <ParticleArea id='it'/> <Image color='#00F' anchor='right' width='200'/>");
    const Ref<BillboardRenderer> particles = SceneObject::Create("Sparks")->AddComponent<BillboardRenderer>();
    particles->Owner().SetParent(Named("it"));
    particles->shape = BillboardShape::Square;
    // The square covers x from 160 to 240. At 190 it lies over the red image, while at 210 the
    // blue image, a later sibling of the area, covers it.
    particles->billboards.push_back({.position = {200, 100, 0}, .size = {80, 80}, .color = {0, 1, 0}});
    EXPECT_EQ(ColorsAt({{100, 100}, {190, 100}, {210, 100}}), "rgb");

    // A sorting order above that of the widgets lifts the particles over the blue image as well.
    particles->sortingOrder = 100;
    EXPECT_EQ(ColorsAt({{100, 100}, {190, 100}, {210, 100}}), "rgg");

    SceneObject::Create("Camera")->AddComponent<Camera>()->Owner().SetPosition({200, 100, -100});
    // With the canvas off, particles inside it must vanish rather than fall to the camera that now
    // faces them.
    root->GetComponent<Canvas>()->SetEnabled(false);
    EXPECT_NE(ColorsAt({{200, 100}}), "g") << "a camera drew them";
}

TEST_F(Canvases, BlurReachesOnlyWhatLiesBehindTheBackdrop) {
    Show(R"(<Image color='#000'/> <Image anchor='left' width='200'/>
            <BlurBackdrop/> <Image anchor='top-left' size='200 20' color='#F00'/>)");
    Graphics::Settings().blur = true;
    // The white half ends at x = 200, so one pixel inside it the blur mixes in black and gives
    // grey. The red strip comes after the backdrop and stays sharp.
    EXPECT_EQ(ColorsAt({{199, 100}, {199, 190}}), "-r");
}

TEST_F(Canvases, AThousandMixedWidgetsTakeFewDrawCalls) {
    MountAtlas(R"("frame": {"rect": [0, 0, 32, 32]})");
    // Cells of 16 x 20 make 25 columns and 10 rows, so all 250 fit on the screen. Each holds an
    // image with three graphics inside, and 250 * 4 plus the background gives 1001. Clips, rounded
    // corners, sprites, icons and text must still share draw calls.
    Show(R"(<Image/> <Grid cell='16 20'>
              <Image repeat='250' radius='4' clip='true'><Image sprite='frame'/><Icon sprite='lock'/><Text literal='7'/></Image>
            </Grid>)");
    Graphics::DrawFrame();
    EXPECT_EQ(Canvas::VisibleGraphics().size(), 1001u);
    EXPECT_EQ(Graphics::Stats().overlayDrawCalls, 2);
}

}  // namespace
}  // namespace Engine
