/*
 * Plays guides written as JSON text through the static GuideMgr and checks what reaches the
 * screen, the step events and the save. The fixture's Load mounts the files, then calls Init and
 * StartUp in that order, and a trigger that is ready at once sets guide 7 going. The tests then
 * move time by hand, tap buttons and compare the step names that the fixture's listener has
 * gathered. A later run of the game is played by restarting the data and calling Load again over
 * the same save.
 */
#include <fmt/core.h>
#include <gmock/gmock.h>

#include "engine/assets/template.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/controls/scroll_view.h"
#include "engine/canvas/ui_rect.h"
#include "engine/core/reflection.h"
#include "engine/scene/scene.h"
#include "framework/core/tasks/coroutine_manager.h"
#include "framework/ui/guide/guide.h"
#include "framework/ui/guide/guide_locks.h"
#include "framework/ui/guide/guide_panel.h"
#include "framework/ui/guide/guide_tips.h"
#include "framework/ui/panels/ui_root.h"
#include "framework/ui/touch_util.h"
#include "game/support/game_data.h"
#include "game/support/game_ui.h"
#include "support/expected_errors.h"

namespace Game {
namespace {

using namespace Testing;
using testing::ElementsAre;
using testing::HasSubstr;

// Init already reports the trigger as fired, so a guide that names this type in TriggerPredicate
// waits for no game event.
struct TriggerAtOnce final : GuideTrigger {
    void Init(const std::string&) override { IsTrigger = true; }
    void Dispose() override {}
};
TORVEX_TYPE(TriggerAtOnce, GuideTrigger);

// Does nothing but close by its button. Closing the panel is what ends the step that opened it, so
// a tap on okBtn leads on to the next step.
struct NoteWindow final : GuidePanel {
    void OnCreated() override { okBtn->onClick.Add(Bind(this, &GuidePanel::Close)); }
    Ref<Button> okBtn;
};
// The template names this class in its script attribute and the button by the id okBtn, so both
// the type and the field are registered under these names.
TORVEX_TYPE(NoteWindow, GuidePanel, okBtn);

class GuideEngine : public testing::Test {
protected:
    GuideEngine() {
        data_.Start<CoroutineManager>();
        ui_.emplace(R"({"first": {"English": "Привет"}, "second": {"English": "Again"}})");
        GuideMgr::onGuidStepStart.Add(onStepStart_);
    }
    // The event is static and outlives the fixture, while the listener captures this. Left in
    // place, it would write into a destroyed steps_ when a later test starts a step.
    ~GuideEngine() override { GuideMgr::onGuidStepStart.Remove(onStepStart_); }

    // The list holds guide ids parted by bars, such as "8|9|7". The steps go inside the brackets
    // of GuideSteps, so they are JSON objects joined by commas. Guide 7 gives its ID as a string
    // and guide 8 as a number, so both forms are read. Guide 8 names a script that no class bears,
    // and matters only to a test that lists it.
    static void Load(const std::string& list, const std::string& steps) {
        MountAssets({{"guides/GuideList.txt", list},
                     {"7.json", R"({"ID": "7", "preID": null, "TriggerPredicate": "TriggerAtOnce", "GuideSteps": [)" +
                                    steps + "]}"},
                     {"8.json", R"({"ID": 8, "TriggerPredicate": "TriggerAtOnce",
                                    "GuideSteps": [{"GuideStepType": 4, "customScript": "Nope"}]})"},
                     {"NoteWindow.xml", R"(<Dialog script="NoteWindow" titleId="titleText">
                                             <Text id="describeText"/> <Button id="okBtn" literal="OK"/> </Dialog>)"}});
        GuideMgr::Init(New<AsyncProcess>());
        GuideMgr::StartUp();
    }

    GameData data_;
    std::optional<GameUi> ui_;
    std::vector<std::string> steps_;
    // Kept as a member so that the constructor and the destructor hand the event the same
    // listener. The names pile up over all runs within one test, repeats included.
    const decltype(GuideMgr::onGuidStepStart)::Listener onStepStart_ =
        Unowned([this](const std::string& name, GuideStepType) { steps_.push_back(name); });
};

// Three steps: a lit button under a mask, a dialog whose text is written out bit by bit, and the
// same dialog with a text that is there at once. A second run over the same save must then start
// nothing.
TEST_F(GuideEngine, AGuidePlaysThroughOnceAndOnlyItsLitButtonReacts) {
    const std::string steps = R"(
        {"GuideStepType": "buttonclick", "StepName": "press", "highLightBtnPath": "Menu/goBtn", "isShowMask": true,
         "maskAlpha": 0.6, "imageTipsType": 3, "imageTipsOffset": "0_110", "filmTips": "second", "delay": "1"},
        {"GuideStepType": 1, "StepName": "read", "PanelName": "NoteWindow", "Describe": "first", "TextMode": 1},
        {"GuideStepType": 1, "StepName": "reread", "PanelName": "NoteWindow", "Describe": "second"})";
    Load("7", steps);
    const Ref<SceneObject> menu = Template::FromText(R"(<Row anchor="center" gap="32">
        <Button id="goBtn" style="primary" literal="Go"/> <Button id="otherBtn" literal="Other"/>
        <Button id="shopBtn" literal="Shop"> <Component type="UIItemLocker" lockImage="none">
          <defaultConfig defaultState="Hide" args="7"/>
          <uIItemLockerConfigs guideOper="OnGuidStop" args="7" doSomething="Show"/> </Component> </Button> </Row>)",
                                                     "Menu")
                                      ->Instantiate(UIRoot::MNormalTrans());
    // Puts the locker of shopBtn to work: hidden by default, shown once guide 7 has stopped. Tap
    // throws for a button that cannot be reached, so the tap on shopBtn near the end proves that
    // it came back.
    UIItemLocker::InitPanel(menu);

    WaitFor("GuideImageTips");
    ui_->Screenshot("guide_button");
    EXPECT_FALSE(IsVisible("shopBtn"));
    // The step's mask lets touches through at the lit button alone, so a tap beside it is refused.
    EXPECT_THROW(Tap("otherBtn"), PlayError);
    TouchUtil::Reset();
    KeyDown("Escape");
    EXPECT_FALSE(TouchUtil::IsKeyDownEscape()) << "the back key waits for the lit button";
    KeyUp("Escape");
    // Asks for a guide that is already running. The single "press" found below shows that it was
    // not started over.
    GuideMgr::TryTiggerGuide(7);
    Tap("goBtn");
    // The delay counts from the end of a step to the start of the next: 0.8 of its 1 second has
    // passed, so "read" has not started yet.
    Loop::Advance(0.8f);
    EXPECT_THAT(steps_, ElementsAre("press"));

    WaitFor("okBtn");
    Loop::Advance(0.25f);
    // Two of the six letters stand there after a quarter of a second. Each takes two bytes in
    // UTF-8, so text cut by bytes instead of letters would not match.
    EXPECT_THAT(TextsOf("describeText"), ElementsAre("Пр"));
    // The tap does not first complete the half-written text but ends the step. As this step has no
    // delay, the next text is there without any time being advanced.
    Tap("okBtn");
    EXPECT_THAT(TextsOf("describeText"), ElementsAre("Again"));
    EXPECT_FALSE(GuideMgr::IsGuideDone(7));
    Tap("okBtn");
    Tap("shopBtn");
    EXPECT_TRUE(GuideMgr::IsGuideDone(7));

    // The restart keeps the save, so the guide loaded again is known to be done: steps_ does not
    // grow and the table still has its one row.
    data_.Restart<>();
    Load("7", steps);
    Loop::Advance(1);
    EXPECT_THAT(steps_, ElementsAre("press", "read", "reread"));
    EXPECT_EQ(data_.OpenSave().QueryValue("SELECT count(*) FROM PlayerGuideData").AsInt(), 1);
}

// The button spans 200 to 400 in a list 800 high (200 + 200 + 400) within a frame of 300, so its
// lower 100 are cut off until the list scrolls.
TEST_F(GuideEngine, AButtonThatItsListCutsIsScrolledIntoFullViewBeforeItIsPointedAt) {
    Load("7", R"({"GuideStepType": "buttonclick", "StepName": "press", "highLightBtnPath": "Content/freeBtn",
                  "imageTipsType": "Finger", "isShowMask": true})");
    Template::FromText(R"(<Widget anchor="center" size="600 300"> <List gap="0"> <Widget height="200"/>
        <Button id="freeBtn" literal="Free" height="200"/> <Widget height="400"/> </List> </Widget>)",
                       "Shelf")
        ->Instantiate(UIRoot::MNormalTrans());

    Loop::Advance(0.5f);
    SceneObject& button = *Scene::Find("Content/freeBtn");
    const Rect view = button.GetComponentInParent<ScrollView>()->Rectangle().ScreenRect();
    const Rect shown = UIRect::Of(button).ScreenRect();
    // Both edges are checked, so scrolling too little fails as well as scrolling too far. Half a
    // unit is left for rounding.
    EXPECT_GE(shown.Min().y, view.Min().y - 0.5f);
    EXPECT_LE(shown.Max().y, view.Max().y + 0.5f);
    EXPECT_TRUE(IsVisible("GuideImageTips"));
    Tap("freeBtn");
    EXPECT_THAT(steps_, ElementsAre("press"));
}

TEST_F(GuideEngine, AFilmTipStandsClearOfWhatTheDialogOnTopShowsWhereThereIsRoom) {
    // Thirty seconds keep the tip up throughout the test, which advances far less, so a change of
    // place can only come from the dialogs.
    Load("7", R"({"GuideStepType": "TextTip", "StepName": "say", "tipsContent": "second", "tipsDuration": "30"})");
    Loop::Advance(0.2f);
    UIRect& tip = UIRect::Of(UIRoot::MGuideFilmTips()->Owner());
    ASSERT_TRUE(tip.Owner().IsActiveInScene());
    const Rect usual = tip.ScreenRect();

    // The lines of the dialog fill its box, which is centred.
    const auto open = [](int height) {
        const Ref<SceneObject> dialog =
            Template::FromText(fmt::format(R"(<Dialog width="1600" height="{}"> <Widget name="lines" grow="1"/>
                                              <Text literal="A line the tip must not hide"/> </Dialog>)",
                                           height),
                               "Covering")
                ->Instantiate(UIRoot::MPopUITrans());
        // The positions are read after two steps, to let the layout of the dialog and the move of
        // the tip settle.
        Loop::Step();
        Loop::Step();
        return dialog;
    };
    const Ref<SceneObject> dialog = open(640);
    const Rect lines = UIRect::Of(*dialog->FindDescendant("lines")).ScreenRect();
    // Guards the test itself: without this overlap the tip would have no reason to move, and the
    // checks below would prove nothing.
    ASSERT_TRUE(usual.Overlaps(lines)) << "the dialog covers the tip's place";
    EXPECT_FALSE(tip.ScreenRect().Overlaps(lines));
    EXPECT_FALSE(tip.ScreenRect().Overlaps(UIRect::Of(*dialog->FindDescendant("Box")->Children().back()).ScreenRect()));
    // The tip gives way up or down only; its centre stays in the same column.
    EXPECT_NEAR(tip.ScreenRect().Center().x, usual.Center().x, 0.5f);

    dialog->Destroy();
    Loop::Step();
    Loop::Step();
    EXPECT_LT(glm::distance(tip.ScreenRect().position, usual.position), 0.5f) << "back once the dialog has gone";

    open(1040);
    EXPECT_LT(glm::distance(tip.ScreenRect().position, usual.position), 0.5f)
        << "no room beside a dialog that fills all";
}

TEST_F(GuideEngine, AFilmTipWithoutALengthIsNotShownSoNothingWaitsForItToGo) {
    // "soon" cannot be read as a number of seconds. The step then ends without showing its tip,
    // and the guide is done within the second.
    Load("7", R"({"GuideStepType": "TextTip", "StepName": "say", "tipsContent": "second", "tipsDuration": "soon"})");
    Loop::Advance(1);
    EXPECT_TRUE(GuideMgr::IsGuideDone(7));
    EXPECT_FALSE(IsVisible("GuideFilmTips"));
    EXPECT_FALSE(GuideMgr::isGuideTipsShow) << "a tip that never went would bar the pause menu";
}

TEST_F(GuideEngine, ABadFileAndAMissingPanelAreSkipped) {
    ExpectedErrors errors;
    Load("8|9|7\n", R"({"GuideStepType": "WaitSecond", "StepName": "wait"},
                       {"GuideStepType": "PopWin", "StepName": "lost", "PanelName": "NoSuchWindow", "isShowMask": true})");
    // All three errors are there when Load returns, before the test advances any time. The
    // WaitSecond step gives no duration and so does not hold up the step after it.
    EXPECT_THAT(errors.Take(), ElementsAre(HasSubstr("Game.Nope"), HasSubstr("9.json"), HasSubstr("NoSuchWindow")));

    Loop::Advance(0.2f);
    EXPECT_TRUE(GuideMgr::IsGuideDone(7) && GuideMgr::IsGuideDone(8));
    // The lost step asked for a mask. Left on the screen, it would block touches with no panel
    // there to close.
    EXPECT_FALSE(IsVisible("GuideMask"));
}

// Abandons the same guide at three moments: while its first dialog is open, in the delay after the
// first step, and in the delay after the last. Only the third leaves the guide done and a row in
// the save.
TEST_F(GuideEngine, AnAbandonedGuideLeavesTheScreenUnfinishedUnlessItsLastStepHasEnded) {
    const std::string steps = R"(
        {"GuideStepType": 1, "StepName": "read", "PanelName": "NoteWindow", "Describe": "first", "delay": "1"},
        {"GuideStepType": 1, "StepName": "reread", "PanelName": "NoteWindow", "Describe": "second", "delay": "1"})";
    const auto rows = [this] { return data_.OpenSave().QueryValue("SELECT count(*) FROM PlayerGuideData").AsInt(); };
    const auto abandon = [] { GuideMgr::GetGuide(7)->Abandon(); };

    // Its panel goes without ending the step.
    Load("7", steps);
    WaitFor("okBtn");
    abandon();
    EXPECT_FALSE(IsVisible("okBtn"));
    // Two seconds outlast the step's delay of one, so a second step that was still pending would
    // have shown itself by now.
    Loop::Advance(2);
    EXPECT_THAT(steps_, ElementsAre("read"));

    // The next run of the game starts it again; abandoned between two steps, it never shows the second.
    data_.Restart<>();
    Load("7", steps);
    WaitFor("okBtn");
    Tap("okBtn");
    abandon();
    Loop::Advance(2);
    // One "read" from each of the two runs, and no "reread" from either.
    EXPECT_THAT(steps_, ElementsAre("read", "read"));
    EXPECT_FALSE(IsVisible("okBtn") || IsVisible("GuideMask"));
    EXPECT_FALSE(GuideMgr::IsGuideDone(7));
    EXPECT_EQ(rows(), 0);

    data_.Restart<>();
    Load("7", steps);
    WaitFor("okBtn");
    Tap("okBtn");
    // Gets past the first step's delay of 1 second, so that the next tap ends the last step and
    // the abandon falls into that step's own delay.
    Loop::Advance(1.1f);
    Tap("okBtn");
    abandon();
    Loop::Advance(1.1f);
    EXPECT_TRUE(GuideMgr::IsGuideDone(7));
    EXPECT_EQ(rows(), 1);
}

}  // namespace
}  // namespace Game
