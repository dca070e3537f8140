/*
 * Checks where widgets end up on the screen, from their attributes and after changes made by code.
 * A test shows markup, changes a widget by its id and reads its rectangle with RectOf, mostly
 * without stepping the loop in between, so a read has to reflect the changes before it. Rectangles
 * are x, y, width and height from the bottom left of a screen of 400 by 200, with y pointing up,
 * while children of a column run from the top down. LayoutCount serves the tests that care how
 * much work a change causes, not just its result.
 */
#include "engine/canvas/layout.h"

#include <functional>

#include "engine/canvas/canvas_fixture.h"
#include "engine/canvas/text.h"
#include "engine/core/loop.h"
#include "engine/io/files.h"

namespace Engine {
namespace {

using WidgetLayout = CanvasFixture;

TEST_F(WidgetLayout, AttributesPlaceAWidget) {
    // Margins go top, right, bottom, left: '1 2 3 4' leaves 400 - 4 - 2 = 394 by 200 - 1 - 3 = 196
    // at (4, 3). The padded row is 5 + 20 + 10 + 20 + 5 = 60 wide. A child with an anchor of its
    // own takes no room in a column. Cells of 90 with gaps of 10 fit four to a row, so the sixth
    // image is second in the second row, at x 100 and y 200 - 40 - 10 - 40 = 110.
    const std::pair<const char*, Vector4> cases[] = {
        {"<Image id='it'/>", {0, 0, 400, 200}},
        {"<Image id='it' size='40 20'/>", {180, 90, 40, 20}},
        {"<Image id='it' anchor='fill' margin='1 2 3 4'/>", {4, 3, 394, 196}},
        {"<Image id='it' anchor='top-right' margin='10' size='40'/>", {350, 150, 40, 40}},
        {"<Image id='it' anchor='top-right' margin='10' size='40' pivot='center'/>", {350, 150, 40, 40}},
        {"<Image id='it' anchor='bottom' height='30' offset='0 5'/>", {0, 5, 400, 30}},
        {"<Row id='it' anchor='left' padding='5' gap='10'><Image size='20' repeat='2'/></Row>", {0, 85, 60, 30}},
        {"<Row id='it' anchor='left' minWidth='90'><Image size='20'/></Row>", {0, 90, 90, 20}},
        {"<Row><Image width='100'/><Image id='it' grow='1' margin='0 10'/></Row>", {110, 0, 280, 200}},
        {"<Row justify='end' align='end'><Image id='it' size='20'/></Row>", {380, 0, 20, 20}},
        {"<Column padding='10'><Image height='30'/><Image id='it' height='fill'/></Column>", {10, 10, 380, 150}},
        {"<Column><Image size='50' anchor='top'/><Image id='it' size='20'/></Column>", {0, 180, 20, 20}},
        {"<Column><Row id='it' width='fit'><Image size='20'/></Row></Column>", {0, 180, 20, 20}},
        {"<Grid cell='90 40' gap='10'><Image repeat='5'/><Image id='it'/></Grid>", {100, 110, 90, 40}},
        {"<Grid columns='2' gap='20'><Image height='30'/><Image id='it'/></Grid>", {210, 170, 190, 30}},
        {"<Grid id='it' anchor='top-left' rows='2'><Image size='10' repeat='5'/></Grid>", {0, 180, 30, 20}},
    };
    for (const auto& [widgets, expected] : cases) {
        Show(widgets);
        EXPECT_THAT(RectOf("it"), IsAt(expected[0], expected[1], expected[2], expected[3])) << widgets;
    }
}

TEST_F(WidgetLayout, RefusesMalformedAttributes) {
    for (const char* attribute : {"anchor='middle'", "width='NaN'", "margin='1 2 3'", "size='big'", "sprite='nope'"}) {
        // The template itself refuses, before a widget is made from it.
        EXPECT_THROW(Template::FromText(fmt::format("<Image {}/>", attribute)), IoError) << attribute;
    }
}

TEST_F(WidgetLayout, TheCanvasIsNeverSmallerThanItsReference) {
    Show("<Image id='corner' anchor='top-right' size='40'/>");
    Screen::SetSize(800, 600);
    // The scale is 2 here: 40 units become 80 pixels, and the canvas measures 800 / 2 by 600 / 2
    // units.
    EXPECT_THAT(RectOf("corner"), IsAt(720, 520, 80, 80));
    EXPECT_EQ(UIRect::Of(*root).Size(), Vector2(400, 300));

    // Now the height decides and the scale is 3, so the corner is 120 pixels wide and starts at
    // 800 - 120 = 680.
    root->GetComponent<CanvasScaler>()->SetMatch(1);
    EXPECT_THAT(RectOf("corner"), IsAt(680, 480, 120, 120));
}

TEST_F(WidgetLayout, FollowsItsChildrenAndOtherwiseRests) {
    Show(R"(<Column id='list' anchor='top-left' gap='10'>
              <Image id='a' size='20'/> <Row><Image id='b' size='30'/></Row>
            </Column>)");
    // 20 + 10 + 30 = 60 high, hanging from the top at 200, hence y 140.
    EXPECT_THAT(RectOf("list"), IsAt(0, 140, 30, 60));

    Get<UIRect>("b").SetWidth(70);
    EXPECT_THAT(RectOf("list"), IsAt(0, 140, 70, 60));
    Named("a").MoveToLastSibling();
    EXPECT_THAT(RectOf("a"), IsAt(0, 140, 20, 20));
    // The copy adds its own 20 and another gap of 10 to the height.
    Named("a").Clone(Named("list"));
    EXPECT_THAT(RectOf("list"), IsAt(0, 110, 70, 90));
    // The row stays, empty, and still takes its gap: 0 + 10 + 20 for the copy makes 30. The hidden
    // image takes neither room nor gap.
    Named("b").DestroyNow();
    Named("a").SetActive(false);
    EXPECT_THAT(RectOf("list"), IsAt(0, 170, 20, 30));

    // A frame in which nothing changed must not lay out anything.
    const int count = UIRect::LayoutCount();
    Loop::Advance(0.1f);
    EXPECT_EQ(UIRect::LayoutCount(), count);
}

/// A text that keeps its size is laid out alone. One that grows lays out its parent; a parent of fixed size stops
/// there, and one that fits its children passes the change on. The full way lays out everything above.
TEST_F(WidgetLayout, AChangeClimbsOnlyAsFarAsSizesChange) {
    // "01" has the digits of "10" and so its width, while "1000" is wider. Three layouts are the
    // text, its row and the column; the row of 'a' has a fixed size, so the climb ends there after
    // two.
    const struct {
        bool isIncremental;
        const char* text;
        const char* changed;
        int layouts;
    } cases[] = {
        {true, "01", "a", 1},   {true, "01", "b", 1},    {true, "1000", "a", 2},
        {true, "1000", "b", 3}, {false, "1000", "a", 3}, {false, "01", "b", 3},
    };
    for (const auto& [isIncremental, text, changed, layouts] : cases) {
        SCOPED_TRACE(fmt::format("{} {} {}", isIncremental, changed, text));
        Show(R"(<Column id='outer' anchor='top-left'>
                  <Row size='300 50'><Text id='a' literal='10'/></Row> <Row><Text id='b' literal='10'/></Row>
                </Column>)");
        // Reading the rectangle also settles the first layout, so that it is not counted below.
        const float width = RectOf("outer").size.x;
        UIRect::SetIncrementalLayout(isIncremental);
        const int before = UIRect::LayoutCount();
        Get<Text>(changed).SetText(text);
        // Called for its effect alone: pending layout has to happen before the mode is switched
        // back and the count is read.
        RectOf("outer");
        UIRect::SetIncrementalLayout(true);
        EXPECT_EQ(UIRect::LayoutCount() - before, layouts);
        // The fixed row of 300 is the widest child, so a longer 'b' changes the work but not the
        // column's width.
        EXPECT_EQ(RectOf("outer").size.x, width);
    }
}

TEST_F(WidgetLayout, CatchesUpWithChangesMadeWhileHidden) {
    Show("<Row id='row' anchor='bottom-left'><Image id='a' size='20'/><Image size='20'/></Row>");
    EXPECT_THAT(RectOf("row"), IsAt(0, 0, 40, 20));
    Named("row").SetActive(false);
    Named("a").SetActive(false);
    // The row was hidden when its child left, so it has to notice the loss on its return: 20 wide
    // instead of 40.
    Named("row").SetActive(true);
    EXPECT_THAT(RectOf("row"), IsAt(0, 0, 20, 20));
}

TEST_F(WidgetLayout, ASwitchedOffGridLeavesItsChildrenToCode) {
    Show("<Grid id='grid' cell='50'><Image id='it'/></Grid>");
    EXPECT_THAT(RectOf("it"), IsAt(0, 150, 50, 50));
    Get<GridLayout>("grid").SetEnabled(false);
    // Counted from the top left corner to the middle of the image: (100, 100) on the screen, less
    // half of 50, gives 75.
    Get<UIRect>("it").SetAnchoredPosition({100, -100});
    // Were the grid still in charge, this would put the image back at (0, 150).
    Get<UIRect>("grid").RebuildLayout();
    EXPECT_THAT(RectOf("it"), IsAt(75, 75, 50, 50));
}

TEST_F(WidgetLayout, ATextInARowWrapsAndMakesItsPanelTaller) {
    Show(R"(<Column id='panel' anchor='top' width='200'>
              <Row><Image size='40'/><Text id='text' fontSize='32' literal='Short'/></Row>
            </Column>)");
    EXPECT_EQ(RectOf("panel").size.y, 40);
    Get<Text>("text").SetText("Rather longer");
    // The panel's 200 less the image's 40. The text needs two lines of 40 there, which makes the
    // panel 80 high.
    EXPECT_NEAR(RectOf("text").size.x, 160, 0.01f);
    EXPECT_EQ(RectOf("panel").size.y, 80);
    EXPECT_EQ(Get<Text>("text").Block().fontSize, 32);

    // A single word has no place to wrap, so the font shrinks instead and the panel falls back to
    // one line.
    Get<Text>("text").SetText("Achievements");
    EXPECT_EQ(RectOf("panel").size.y, 40);
    EXPECT_LT(Get<Text>("text").Block().fontSize, 32);
}

/// A text keeps what it measures between changes; each setting that changes the measure is laid out as a text made
/// with it would be, as is a wrapping text given another width.
TEST_F(WidgetLayout, ATextMeasuresAgainAfterEveryChange) {
    // The changed text is compared with one made from the 'after' attributes, so no measures are
    // written down here and the cases hold for other fonts too. The escaped brackets reach the
    // text as a colour tag instead of being read as markup.
    const struct {
        const char* before;
        std::function<void(SceneObject& text)> change;
        const char* after;
        float widthAfter = 200;
    } cases[] = {
        {"literal='Level'", [](SceneObject& it) { it.GetComponent<Text>()->SetFontSize(48); },
         "literal='Level' fontSize='48'"},
        {"literal='Level'", [](SceneObject& it) { it.GetComponent<Text>()->SetWeight(FontWeight::Bold); },
         "literal='Level' weight='Bold'"},
        {"literal='&lt;color=#FF0000&gt;Red&lt;/color&gt;'",
         [](SceneObject& it) { it.GetComponent<Text>()->SetRichText(false); },
         "literal='&lt;color=#FF0000&gt;Red&lt;/color&gt;' richText='false'"},
        {"literal='Rather longer words'", [](SceneObject& it) { it.GetComponent<Text>()->SetWrap(false); },
         "literal='Rather longer words' wrap='false'"},
        {"literal='Rather longer words' shrink='false'",
         [](SceneObject& it) { UIRect::Of(*it.Parent()).SetWidth(360); },
         "literal='Rather longer words' shrink='false'", 360},
        {"literal='Level'", [](SceneObject& it) { it.GetComponent<Text>()->SetKey("Rather longer words"); },
         "text='Rather longer words'"},
    };
    const auto show = [this](const char* attributes, float width) {
        Show(fmt::format("<Column id='panel' anchor='top-left' width='{}'><Text id='it' {}/></Column>", width,
                         attributes));
        return std::pair(RectOf("it"), RectOf("panel"));
    };
    for (const auto& [before, change, after, widthAfter] : cases) {
        SCOPED_TRACE(after);
        const auto fresh = show(after, widthAfter);
        // Reads the rectangles as well, so the old measure has been taken and could go stale when
        // the change comes.
        show(before, 200);
        change(Named("it"));
        EXPECT_EQ(RectOf("it"), fresh.first);
        EXPECT_EQ(RectOf("panel"), fresh.second);
    }
}

TEST_F(WidgetLayout, TheAnchoredPositionAndTheObjectsPlaceAgree) {
    Show("<Image id='it' anchor='top-left' pivot='center' size='20'/>");
    UIRect& rect = Get<UIRect>("it");
    rect.SetAnchoredPosition({120.3f, -64.1f});
    // Compared exactly: the position must come back as it was set, without rounding on the way.
    EXPECT_EQ(rect.AnchoredPosition(), Vector2(120.3f, -64.1f));

    // Now the other way round: moving the object must update the anchored position. The top is at
    // 200, so y 150 is 50 below it; when the screen grows to 300, the widget keeps that distance
    // and lands at 250.
    Named("it").SetPosition({50, 150, 0});
    Screen::SetSize(400, 300);
    EXPECT_EQ(rect.AnchoredPosition(), Vector2(50, -50));
    EXPECT_EQ(Named("it").Position(), Vector3(50, 250, 0));

    rect.FillParent();
    // Moves the top edge down by 30 and leaves the other three alone: 300 - 30 = 270.
    rect.SetOffsetMax({0, -30});
    EXPECT_THAT(RectOf("it"), IsAt(0, 0, 400, 270));
}

TEST_F(WidgetLayout, ANewParentKeepsTheAnchorsOrTheScreenPlace) {
    for (bool isShown : {true, false}) {
        Show("<Widget id='box' size='100'/> <Image id='it' anchor='top-left' margin='10' size='20'/>");
        Named("it").SetActive(isShown);
        // The box covers 150 to 250 by 50 to 150. Keeping the anchors puts the image 10 inside its
        // top left corner, at x 160 and y 150 - 10 - 20 = 120.
        Named("it").SetParent(Named("box"), Keep::Local);
        EXPECT_THAT(RectOf("it"), IsAt(160, 120, 20, 20));

        // The two parents share their centre, so the local position does not tell what was kept.
        Named("it").SetParent(root, Keep::World);
        EXPECT_THAT(RectOf("it"), IsAt(160, 120, 20, 20));
        Named("it").SetParent(Named("box"), Keep::World);
        EXPECT_THAT(RectOf("it"), IsAt(160, 120, 20, 20));

        // Moves the box off the centre and its child along with it. Keeping the local position
        // would now give 160 instead of 190.
        Get<UIRect>("box").SetAnchoredPosition({30, 0});
        Named("it").SetParent(root, Keep::World);
        EXPECT_THAT(RectOf("it"), IsAt(190, 120, 20, 20));
    }
}

TEST_F(WidgetLayout, ScreenPointsRespectScaleAndRotation) {
    Show("<Image id='it' size='40 10' rotation='0 0 90' scale='2 2 0'/>");
    UIRect& rect = Get<UIRect>("it");
    // Doubled to 80 by 20 and then turned upright around the centre at (200, 100).
    EXPECT_THAT(RectOf("it"), IsAt(190, 60, 20, 80));
    // The first corner is the widget's own bottom left, (-40, -10) when scaled; the quarter turn
    // takes it to (10, -40) from the centre.
    EXPECT_NEAR(glm::distance(rect.WorldCorners()[0], Vector3(210, 60, 0)), 0, 0.01f);
    // 30 above the centre on the screen is 30 along the widget's own x axis, halved by the scale
    // to 15.
    EXPECT_NEAR(glm::distance(rect.ScreenToLocal({200, 130}).value(), Vector2(15, 0)), 0, 0.01f);

    // A scale of zero cannot be undone, so there is no local point to return.
    Named("it").SetLocalScale({0, 0, 0});
    EXPECT_FALSE(rect.ScreenToLocal({200, 100}));
}

TEST_F(WidgetLayout, KeysFollowTheLanguageUntilCodeSetsAText) {
    Text::SetTranslator([](const std::string& key) { return "en " + key; });
    Show("<Text id='shown' anchor='left' text='ok'/> <Text id='hidden' text='no'/> <Text id='set' text='ok'/>");
    const float width = RectOf("shown").size.x;
    EXPECT_EQ(Get<Text>("hidden").GetText(), "en no");
    // A hidden text must follow the new language too, without being shown first.
    Named("hidden").SetActive(false);
    // Cuts the text loose from its key, so the next translator leaves it alone.
    Get<Text>("set").SetText("42");

    Text::SetTranslator([](const std::string& key) { return "по-русски " + key; });
    EXPECT_GT(RectOf("shown").size.x, width);
    EXPECT_EQ(Get<Text>("hidden").GetText(), "по-русски no");
    EXPECT_EQ(Get<Text>("set").GetText(), "42");
}

}  // namespace
}  // namespace Engine
