/*
 * Operates single widgets as a player would, by posting fingers and keys, and checks what they
 * report or where they end up. Most tests build a widget with Show, which also runs one frame,
 * then act on it and compare. The canvas is set to 2400 by 1080 with one unit per pixel, so
 * positions can be worked out by hand. Red dots take their state from a global mail counter, and
 * their classes are registered in the namespace Game, apart from the other test types.
 */
#include <gmock/gmock.h>

#include "engine/canvas/controls/scroll_view.h"
#include "engine/canvas/image.h"
#include "engine/canvas/sprite.h"
#include "engine/canvas/text.h"
#include "engine/core/reflection.h"
#include "engine/host/screen.h"
#include "engine/host/window_events.h"
#include "framework/data/cache_data_mgr.h"
#include "framework/ui/panels/ui_root.h"
#include "framework/ui/red_dot/red_dot_tree.h"
#include "framework/ui/touch_util.h"
#include "framework/ui/widgets/choice_controls.h"
#include "framework/ui/widgets/custom_layout.h"
#include "framework/ui/widgets/m_button.h"
#include "framework/ui/widgets/m_scroll_view.h"
#include "framework/ui/widgets/pointer_controls.h"
#include "framework/ui/widgets/pvp_loading_show.h"
#include "framework/ui/widgets/screen_adapters.h"
#include "framework/ui/widgets/ui_scroll.h"
#include "support/resets.h"
#include "support/ui_stage.h"

namespace Game {

using namespace Torvex;

namespace {

// The state behind both red dot classes. Clicking a dot sets it to 0, and the reset below keeps a
// count from leaking into the next test.
int unreadMails = 0;
const Testing::ResetAfterEachTest readMails([] { unreadMails = 0; });

// The templates name this type in className, so its registration below is what links a dot to
// these rules.
struct RedDotTestMail : RedDotObj {
    bool baseCondition() const override { return true; }
    bool IsRed() override { return unreadMails > 0; }
    void OnClick(RedDotItem&) override { unreadMails = 0; }
};
TORVEX_TYPE(RedDotTestMail, RedDotObj);

// Red under the same condition as the mail dot, so a refresh of one should be seen on the other.
struct RedDotTestMenu final : RedDotTestMail {};
TORVEX_TYPE(RedDotTestMenu, RedDotObj);

}  // namespace
}  // namespace Game

namespace Torvex {
namespace {

using namespace Testing;
using testing::ElementsAre;

TORVEX_ENUM(Pace, Slow, Fast);

// A template cannot be named in markup, so this gives it a concrete type. Listing groupType in the
// registration lets an attribute such as "Fast" set it.
struct PaceGroup final : MToggleGroup<Pace> {};
TORVEX_TYPE(PaceGroup, ToggleGroup, groupType);

struct NumberItem final : Component, IScrollViewItem {
    void UpdateView(int shown) override { index = shown; }
    // Stays at -1 until the list has filled the item.
    int index = -1;
};
TORVEX_TYPE(NumberItem, Component);

class KitWidgets : public testing::Test {
protected:
    /// A canvas unit is a pixel.
    KitWidgets() { Screen::SetSize(2400, 1080); }

    static Ref<SceneObject> Show(const std::string& xml) {
        const Ref<SceneObject> root = Template::FromText(xml)->Instantiate(UIRoot::MNormalTrans());
        // One frame lets start-up and layout take place before a test looks at the result.
        Loop::Step();
        return root;
    }

    const Vector2 center_{1200, 540};
    UiStage stage_;
};

TEST_F(KitWidgets, AnMButtonReportsAPressUntilTheFingerLeavesAndStillHearsTheRelease) {
    const Ref<MButton> button =
        Show("<Image script='MButton' size='200' longPressTime='0.5'/>")->GetComponent<MButton>();
    float progress = 0;
    std::string trace;
    button->onClick.Add(Unowned([&] { trace += "plain "; }));
    button->AddOnLongPressListener(Unowned([&](float share) { progress = share; }))
        .AddOnUpListener(Unowned([&](PointerEvent&) { trace += "up "; }))
        .AddOnClickListener(Unowned([&](PointerEvent&) { trace += "click "; }));

    FingerDown(center_);
    // One second against a long-press time of 0.5 s gives a share of 2. The finger then leaves the
    // 200-wide button, so the next second must not raise it to 4.
    Loop::Advance(1);
    FingerMove(center_ + 300.0f);
    Loop::Advance(1);
    FingerUp(center_ + 300.0f);
    EXPECT_NEAR(progress, 2, 0.1f);

    TapAt(center_);
    // The first "up" is the release outside, which is no click. The tap then gives "up click", and
    // the plain onClick listener is never run.
    EXPECT_EQ(trace, "up up click ");
}

TEST_F(KitWidgets, AJoystickHoldsItsStickWithinItsRadiusAndItsRingSteadyAtTheCentre) {
    const Ref<MCtrl> stick = Show(R"(<Image script="MCtrl" size="400" joyBg="none" relocateWithAnimation="false">
        <Widget id="joyStick" size="10"/> <Widget id="rotateBg" size="10"/> </Image>)")
                                 ->GetComponent<MCtrl>();
    Vector3 report;
    // Packs the finish flag into z, so that one comparison covers the whole report.
    stick->SetOnControllingCallBack(Unowned([&](float x, float y, bool isFinish) { report = {x, y, isFinish}; }));

    FingerDown(center_);
    FingerMove(center_ + Vector2(500, 0));
    // The finger is 500 away but the stick stops at 150, and the direction is reported with length
    // 1.
    EXPECT_EQ(stick->joyStick->LocalPosition(), Vector3(150, 0, 0));
    EXPECT_EQ(report, Vector3(1, 0, 0));

    FingerMove(center_);
    // Pointing right turns the ring to 270 degrees. The centre has no direction, so the ring must
    // keep its last angle there.
    EXPECT_NEAR(stick->rotateBg->EulerAngles().z, 270, 0.01f);
    FingerUp(center_);
    EXPECT_EQ(report, Vector3(0, 0, 1));
}

TEST_F(KitWidgets, ASingleTouchTrackerIgnoresASecondFinger) {
    const Ref<UIScroll> area = Show("<Image script='UIScroll'/>")->GetComponent<UIScroll>();
    Vector2 travelled;
    std::vector<Vector2> releases;
    area->AddDrag(Unowned([&](Vector2, Vector2 delta, float) { travelled += delta; }));
    area->AddPointUp(Unowned([&](Vector2 position) { releases.push_back(position); }));

    FingerDown({100, 100}, 0);
    // The second finger lands, moves and lifts while the first is down. Only the first one's 60
    // pixels and its release may be counted.
    FingerDown({900, 100}, 1);
    FingerMove({160, 100}, 0);
    FingerMove({900, 500}, 1);
    FingerUp({900, 500}, 1);
    FingerUp({160, 100}, 0);
    EXPECT_EQ(travelled, Vector2(60, 0));
    EXPECT_THAT(releases, ElementsAre(Vector2(160, 100)));
}

TEST_F(KitWidgets, TenThousandEntriesScrollWithAFixedNumberOfItemsAfterAShortList) {
    MountAssets({{"NumberCell.xml", "<Image script='NumberItem' size='100'/>"}});
    const Ref<SceneObject> root = Show(R"(<Widget script="ScrollView" size="400 300">
        <Component type="MScrollViewComponent" backItemObj="NumberCell" itemWidth="100" itemHeight="100" mScrollRect="."/>
        <Grid id="grid" columns="4" anchor="top" width="400"/> </Widget>)");
    const Ref<SceneObject> content = root->Child(0);
    MScrollView<int> list(16, root->GetComponent<MScrollViewComponent>(), content);
    list.UpdateData(std::vector<int>(3));
    // Three entries still fill a row of four cells.
    EXPECT_EQ(content->ChildCount(), 4);
    list.UpdateData(std::vector<int>(10'000));

    // 10,000 entries in 4 columns make 2,500 rows, or 250,000 units. Less the 300 that are
    // visible, the far end lies at 249,700. The jumps go down and then back up, each of them far
    // longer than the pooled rows.
    for (const float scrolled : {100'050.0f, 249'700.0f, 50.0f}) {
        UIRect::Of(*content).SetAnchoredPosition({0, scrolled});
        Loop::Advance(0.05f);
        // The cast comes first, so this is a whole-number division: 100,050 gives row 1000 and
        // entry 4000. Three full rows are sure to be in view, up to entry 4011. At the far end the
        // range is 9988 to 9999.
        const int firstSeen = static_cast<int>(scrolled) / 100 * 4;
        EXPECT_TRUE(IsVisible(std::to_string(firstSeen)) && IsVisible(std::to_string(firstSeen + 11))) << scrolled;
        EXPECT_EQ(content->Find(std::to_string(firstSeen))->GetComponent<NumberItem>()->index, firstSeen);
        // Five rows of four serve the three visible rows, whatever the number of entries.
        EXPECT_EQ(content->ChildCount(), 20);
    }
}

TEST_F(KitWidgets, AToggleGroupReportsOnlyThePlayersChoiceAndAMenuTakesItsLabel) {
    const Ref<PaceGroup> group = Show(R"(<Row script="PaceGroup" groupType="Fast" anchor="top">
        <Tab name="Low" literal="Low"/> <Tab name="High" literal="High"/> </Row>)")
                                     ->GetComponent<PaceGroup>();
    std::string trace;
    group->onValueChanged.Add(Unowned([&](Pace pace, const std::string& name) { trace += EnumName(pace) + name; }));
    // A choice made by code is not reported, so the trace holds only the tap. Its first part is
    // the groupType, which tells a listener which group spoke.
    group->OnToggle("Low");
    Tap("High");
    EXPECT_EQ(trace, "FastHigh");

    MountAssets({{"MenuItem.xml", "<Image script='MButton' anchor='center' size='200 100'> <Text/> </Image>"}});
    const Ref<SceneObject> holder = Show("<Widget/>");
    const auto menu = New<DropMenu<Pace>>(holder, DropMenuType::Down, 10, "MenuItem");
    // The labels are text keys in the order of the enumerators, so the second belongs to Fast.
    menu->AddClickListener(Unowned([&](Pace pace) { trace = EnumName(pace); }))
        .InitText({"timeline_skip", "guide_press_here"});
    TapAt(center_);
    // Entries are 100 high with a gap of 10, so the second lies 2 x 110 = 220 below the button.
    TapAt(center_ - Vector2(0, 220));
    EXPECT_EQ(trace, "Fast");
    EXPECT_THAT(TextsOf("Inline/MenuItem"), ElementsAre("Press here"));
}

TEST_F(KitWidgets, ASavedLayoutReachesTheHudAndADamagedOneGivesTheDefault) {
    // The two widgets share the name "fire", which ends the storage key and so joins the copy
    // being edited to the one in use.
    const Ref<SceneObject> hud = Show("<Icon name='fire' script='UICustomLayoutReader' anchor='center' size='200'/>");
    const Ref<SceneObject> copy = Show("<Image name='fire' script='UICustomLayoutWriter' anchor='center' size='200'/>");
    const Ref<UICustomLayoutWriter> writer = copy->GetComponent<UICustomLayoutWriter>();
    // Far outside the screen: the 200-wide copy is held at x = 2300, where its right edge touches
    // 2400. Measured from the centre that is 1100, the number saved below.
    writer->ChangePosition({5000, 540, 0});
    writer->ChangeAlpha(0.5f);
    // Nothing reaches the other widget before SaveLayout.
    EXPECT_EQ(hud->Position().x, 1200);

    writer->SaveLayout();
    EXPECT_EQ(CacheDataMgr::GetString("UICustomLayout_Battle_fire"), "1100,0,0#1#0.5");
    EXPECT_EQ(hud->Position().x, 2300);

    // Too few parts to be a layout, so Reset has to return to the place given in the template.
    CacheDataMgr::SetString(writer->layoutKey(), "12,3");
    hud->GetComponent<UICustomLayoutReader>()->Reset();
    EXPECT_EQ(hud->Position().x, 1200);
}

TEST_F(KitWidgets, AClickedRedDotRefreshesItsParentsThroughLoopsAndDestroyedScreens) {
    const auto dot = [](const std::string& name, const std::string& parent, const char* anchor) {
        return Show("<Image name='" + name + "' script='Button RedDotItem' className='" + name + "' parent='" + parent +
                    "' size='200' anchor='" + anchor + "'> <Image id='redImage' size='20' hit='false'/> </Image>");
    };
    Game::unreadMails = 2;
    // The two dots name each other as parent, so a refresh that climbs through the parents has to
    // notice the loop and end.
    dot("RedDotTestMenu", "RedDotTestMail", "left");
    const Ref<SceneObject> mail = dot("RedDotTestMail", "RedDotTestMenu", "right");
    // No class of this name is registered. The dot must simply stay dark.
    dot("RedDotNobodyWrote", "", "top");
    EXPECT_TRUE(IsVisible("RedDotTestMenu/redImage"));
    EXPECT_FALSE(IsVisible("RedDotNobodyWrote/redImage"));

    Tap("RedDotTestMail");
    // Looks for a lit image on all the dots, so the menu's has gone out as well.
    EXPECT_FALSE(IsVisible("redImage"));

    mail->DestroyNow();
    // The tree must have let go of the destroyed dot, as this update would otherwise touch it.
    RedDotTree::UpdateRedDot("RedDotTestMail");
    Loop::Step();
    EXPECT_THAT(RedDotTree::GetObj("RedDotTestMail"), ElementsAre());
}

TEST_F(KitWidgets, ARedDotOnACellHearsTheFirstButtonBelowIt) {
    Game::unreadMails = 1;
    // The cell has no button of its own, so the dot has to listen to the one inside. The red image
    // takes no hits, so that it cannot catch the tap.
    Show(
        "<Image name='Cell' script='RedDotItem' className='RedDotTestMail' size='200'> <Image id='redImage' size='20' "
        "hit='false'/> <Image name='cellBtn' script='Button' size='200'/> </Image>");
    EXPECT_TRUE(IsVisible("Cell/redImage"));

    Tap("cellBtn");
    EXPECT_EQ(Game::unreadMails, 0);
    EXPECT_FALSE(IsVisible("Cell/redImage"));
}

TEST_F(KitWidgets, TheMatchLoadingViewClimbsTo95AndASecondInitCarriesOn) {
    // The ids are those by which a fighter panel finds its widgets, so both sides get the same
    // set.
    const std::string fighter = R"(<Text id="nameText"/> <Text id="levelText"/> <Text id="rankText"/>
        <Text id="cupText"/> <Text id="progressText"/> <Image id="headIcon" size="96"/> <Image id="frameIcon" size="96"/>)";
    const Ref<PvpLoadingShow> view =
        Show("<Row script='PvpLoadingShow'> <Column id='fighter1' script='PvpLoadingFighter'>" + fighter +
             "</Column> <Column id='fighter2' script='PvpLoadingFighter' " + "pauseDelay='0.6' resumeDelay='0.7'>" +
             fighter + "</Column> </Row>")
            ->GetComponent<PvpLoadingShow>();
    // Reads the leading digits and ignores what follows them. It throws if the text does not start
    // with a number, so Init must have run before.
    const auto percent = [](const Ref<PvpLoadingFighter>& side) { return std::stoi(side->progressText->GetText()); };
    const PvpLoadingFighter::Info first{"Ana", 12, Sprite::FromIcon("account"), Sprite::FromIcon("star"), 3, 140};
    // No frame picture: the icon's object is switched off instead of showing an empty image.
    const PvpLoadingFighter::Info second{"Bo", 9, Sprite::FromIcon("account"), nullptr, 8, 75};
    view->Init(first, second);
    EXPECT_EQ(view->fighter1->levelText->GetText(), "LV12");
    EXPECT_EQ(view->fighter2->cupText->GetText(), "75");
    EXPECT_TRUE(view->fighter1->frameIcon->Owner().IsActive());
    EXPECT_FALSE(view->fighter2->frameIcon->Owner().IsActive());

    Loop::Advance(0.5f);
    const int reached = percent(view->fighter1);
    EXPECT_GT(reached, 0);
    // Called in the middle of the climb. It must not set the progress back to 0.
    view->Init(first, second);
    Loop::Step();
    EXPECT_GE(percent(view->fighter1), reached);

    Loop::Advance(5);
    // More than enough time to finish, yet the bar waits at 95 and does not claim to be complete.
    EXPECT_EQ(percent(view->fighter1), 95);
    EXPECT_EQ(percent(view->fighter2), 95);
}

TEST_F(KitWidgets, TheBackKeyCountsOnceItIsSwitchedOnAndOnlyInTheFrameOfItsPress) {
    // Asks twice during one press, in its own frame and in the next, while the key is still held
    // down.
    const auto pressed = [] {
        KeyDown("Escape");
        const bool heard = TouchUtil::IsKeyDownEscape();
        Loop::Step();
        const bool heardLater = TouchUtil::IsKeyDownEscape();
        KeyUp("Escape");
        return std::pair(heard, heardLater);
    };
    EXPECT_EQ(pressed(), std::pair(false, false));
    // Despite its name, this is what switches the back key on: the same press is ignored before it
    // and heard after it.
    TouchUtil::Reset();
    EXPECT_EQ(pressed(), std::pair(true, false));
}

TEST_F(KitWidgets, ParticlesGrowOnScreensTallerThanTheWideShapeAndMoreOnATablet) {
    const struct {
        int width, height;
        float dpi, scale;
    } screens[] = {{2400, 1080, 400, 2}, {1920, 1080, 400, 2}, {1440, 1080, 400, 2.6666667f}, {2048, 1536, 264, 3.2f}};
    for (const auto& [width, height, dpi, scale] : screens) {
        SCOPED_TRACE(width);
        Screen::SetSize(width, height);
        Screen::SetDpi(dpi);
        const Ref<SceneObject> effect = Show(R"(<Widget script="UIParticleAdapter">
            <ParticleSystem name="Outer" scale="2"> <ParticleSystem name="Inner"/> </ParticleSystem> </Widget>)");
        EXPECT_FLOAT_EQ(effect->Find("Outer")->LocalScale().x, scale);
        // A nested system already inherits its parent's scale, so it must not be enlarged a second
        // time.
        EXPECT_FLOAT_EQ(effect->FindDescendant("Inner")->LocalScale().x, 1);
    }
}

TEST_F(KitWidgets, AdaptersActOnlyOnTheDevicesThatTheyName) {
    const auto moved = [](bool hasCutOut) {
        SetCutOutTest(Unowned([hasCutOut] { return hasCutOut; }));
        return Show("<Image size='100'> <Component type='AdapterUIoffset' offset='0 -40 0'/> </Image>")
            ->LocalPosition()
            .y;
    };
    // Only the difference counts, so the widget's ordinary position does not matter.
    EXPECT_FLOAT_EQ(moved(true) - moved(false), -40);

    const struct {
        int width, height;
        float dpi, scale;
    } tablets[] = {{2048, 1536, 264, 0.9375f}, {768, 1024, 132, 2}, {2400, 1080, 400, 1}};
    for (const auto& [width, height, dpi, scale] : tablets) {
        SCOPED_TRACE(width);
        Screen::SetSize(width, height);
        Screen::SetDpi(dpi);
        EXPECT_FLOAT_EQ(Show("<Image script='UIAutoScaler' size='100'/>")->LocalScale().x, scale);
    }
}

TEST_F(KitWidgets, ASafeAreaPushesAWidgetInOnceAndATurnDoesNotPushItBack) {
    Screen::SetSafeArea(Rect{{100, 0}, {2200, 1080}});
    // The badge's centre lies at 1200 - 1140 = 60, outside a safe area that begins at 100. It is
    // moved by 40, to an offset of -1100.
    const Ref<SceneObject> badge = Show("<Image script='SafeAreaAdapter' anchor='center' size='40' offset='-1140 0'/>");
    EXPECT_FLOAT_EQ(UIRect::Of(*badge).AnchoredPosition().x, -1100);

    // The safe area is unchanged, so the turn must neither undo the shift nor add it again.
    Screen::SetOrientation(ScreenOrientation::LandscapeRight);
    Loop::Step();
    EXPECT_FLOAT_EQ(UIRect::Of(*badge).AnchoredPosition().x, -1100);
    // The area is held by Screen itself and would outlast the badge.
    Screen::SetSafeArea(std::nullopt);
}

TEST_F(KitWidgets, APinchZoomsUpToItsLimitAndPausesTheScrollViewAndTwoFingersScaleAPicture) {
    const auto spreadTo = [this](float spread) {
        for (const int finger : {0, 1}) {
            const Vector2 side((finger == 1 ? 1.0f : -1.0f) * spread / 2, 0);
            // Both moves are posted before a single loop step, so the widget does not see a frame
            // in which only one finger has moved.
            WindowEvents::Post({.kind = WindowEvent::Kind::TouchMove, .position = center_ + side, .finger = finger});
        }
        Loop::Step();
    };
    const auto pinch = [&](const std::string& xml) {
        const Ref<SceneObject> root = Show(xml);
        // The fingers start 100 apart, the base for the ratios below.
        FingerDown(center_ - Vector2(50, 0), 0);
        FingerDown(center_ + Vector2(50, 0), 1);
        return root;
    };

    const Ref<SceneObject> zoomed =
        pinch(R"(<Widget script="UIWidget_PinchZoom" anchor="center" size="800" smoothTime="3">
        <ScrollView id="scrollRect"> <Image id="target" size="400"/> </ScrollView> </Widget>)");
    const Ref<ScrollView> view = zoomed->FindDescendant("scrollRect")->GetComponent<ScrollView>();
    // Two fingers on the picture stop the scrolling on both axes, since the view would otherwise
    // drag it during the zoom. Lifting them turns it on again.
    EXPECT_FALSE(view->horizontal || view->vertical);
    spreadTo(300);
    // The spread grew threefold, from 100 to 300, but the zoom ends at 1.5.
    EXPECT_FLOAT_EQ(zoomed->FindDescendant("target")->LocalScale().x, 1.5f);
    FingerUp(center_ + Vector2(150, 0), 1);
    FingerUp(center_ - Vector2(150, 0), 0);
    EXPECT_TRUE(view->horizontal && view->vertical);
    // Removed so that it cannot take part in the next pinch, which uses the same place and
    // fingers.
    zoomed->DestroyNow();

    const Ref<SceneObject> scaled = pinch(R"(<Widget script="TouchScale" anchor="center" size="400" maxScale="1.15">
        <Image id="image" grow="1"/> </Widget>)")
                                        ->Find("image");
    spreadTo(200);
    // Here 100 pixels more add only 0.1. At 300 more the result would pass maxScale, so it is held
    // at 1.15.
    EXPECT_FLOAT_EQ(scaled->LocalScale().x, 1.1f);
    spreadTo(400);
    EXPECT_FLOAT_EQ(scaled->LocalScale().y, 1.15f);
    // The scale applies to the plane of the picture only.
    EXPECT_FLOAT_EQ(scaled->LocalScale().z, 1);
}

}  // namespace
}  // namespace Torvex
