/*
 * Covers what is drawn above the game: the loading screen, toasts, guide pointers and the black
 * mask. Game time is stopped for the whole fixture, so a fade or wait that passes here runs on
 * real time. The tests open and close overlays through UIMgr, advance the loop by chosen seconds
 * and then read visible texts, hit tests or a counter of callbacks. The overlays affect one
 * another: toasts wait while the loading screen is open.
 */
#include "engine/canvas/canvas.h"
#include "engine/core/clock.h"
#include "engine/host/screen.h"
#include "framework/core/game_log_capture.h"
#include "framework/ui/guide/guide_tips.h"
#include "support/expected_errors.h"
#include "support/ui_stage.h"

using namespace Torvex;
using namespace Testing;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

/// All of these work while the game is paused.
class Overlays : public testing::Test {
protected:
    Overlays() { Clock::SetTimeScale(0); }

    Action Count() {
        return Unowned([this] { ++calls_; });
    }

    // Returns an empty string when no toast is visible, so one comparison covers both the text and
    // its absence.
    static std::string ToastAfter(float seconds) {
        Loop::Advance(seconds);
        return IsVisible("SystemNotifyTop") ? TextsOf("SystemNotifyTop").at(0) : "";
    }

    // A hit at the centre of the screen counts as blocked, so a test must put nothing else there.
    static bool IsBlocked() { return static_cast<bool>(Canvas::HitTest(Screen::Size() / 2.0f)); }

    UiStage stage_;
    int calls_ = 0;
};

TEST_F(Overlays, TheLoadingBarCreepsToJustShortOfItsMaximum) {
    UILoading& loading = UIMgr::UILoading().ShowLogo(true).SetVersion("Version 1.5.0").SetLoadingLeftTips("Waking up");
    // Opening in zero seconds runs the callback inside the call, so the counter is 1 on the next
    // line. The bar begins at 50% and creeps towards 75% without reaching it: after four seconds
    // it shows 74%.
    loading.AddOpenCompleteCallBack(Count()).Open(0, true, true, false).SetLoadingProgress(0.5f, 0.75f);
    EXPECT_EQ(calls_, 1);
    EXPECT_THAT(TextsOf("progressValue"), ElementsAre("50%"));
    Loop::Advance(4);
    EXPECT_THAT(TextsOf("progressValue"), ElementsAre("74%"));
    stage_.Screenshot("loading_start");

    // The two half seconds add up: the screen still counts as loading at 0.9 seconds and is gone
    // at 1.1. Closing it once more returns false.
    loading.AddCloseCompleteCallBack(Count()).Close(0.5f, 0.5f);
    Loop::Advance(0.9f);
    EXPECT_TRUE(loading.isLoading());
    Loop::Advance(0.2f);
    EXPECT_FALSE(loading.isLoading());
    EXPECT_FALSE(loading.Close(0));

    for (const std::string background : {"LoadingBG", "LoadingBG_2", "LoadingBG_3"}) {
        loading.Init({background});
        loading.ShowLogo(false).SetLoadingTips("Aim for the weak points.").Open(0, true, true, false);
        stage_.Screenshot(background);
    }
    // One opening and one closing make two; the three openings in the loop must not run the first
    // callback again.
    EXPECT_EQ(calls_, 2) << "each callback runs once";
}

TEST_F(Overlays, TheContinueButtonWaitsForItsConditionEvenAfterAFailedCallback) {
    ExpectedErrors errors;
    // The callback throws during the opening. The error is logged, and the steps after it must
    // still run, or the button would not come.
    UILoading& loading = UIMgr::UILoading().AddOpenCompleteCallBack([] { throw std::runtime_error("no scene"); });
    loading.AddClickCondition(Unowned([this] { return calls_ > 0; })).Open(0.2f, true, true, true);
    Loop::Advance(1);
    EXPECT_THAT(errors.Take(), ElementsAre(HasSubstr("no scene")));
    // A second has passed since opening, so what holds the button back is the condition, which
    // needs the counter above zero.
    EXPECT_FALSE(IsVisible("continueBtn"));

    ++calls_;
    Loop::Advance(0.6f);
    stage_.Screenshot("loading_continue");
    Tap("continueBtn");
    EXPECT_TRUE(loading.isClicked());
}

TEST_F(Overlays, ToastsWaitForTheLoadingScreenTakeTurnsAndDropRepeats) {
    UIMgr::UILoading().Open(0, false, false, false);
    UIMgr::ShowMsg("Not enough gold");
    UIMgr::ShowMsg("Not enough gold");
    UIMgr::ShowMsg("Download finished", 1, NotifyType::Top, NotifySubType::Blue);
    // Three seconds is longer than a toast lasts, so an empty result shows that the toasts are
    // held back and their time is not running.
    EXPECT_EQ(ToastAfter(3), "");

    UIMgr::UILoading().Close(0);
    EXPECT_EQ(ToastAfter(1.1f), "Not enough gold");
    stage_.Screenshot("toast");
    // At 1.4 seconds after closing the second text is up. Had the repeat been queued, the first
    // text would be showing again.
    EXPECT_EQ(ToastAfter(0.3f), "Download finished");
    EXPECT_EQ(ToastAfter(1.1f), "");
    // The same text is accepted once its earlier toast is gone; a repeat is dropped while that one
    // waits or is on screen.
    UIMgr::ShowMsg("Not enough gold");
    EXPECT_EQ(ToastAfter(0.1f), "Not enough gold");
}

// A toast is gone in a second; the log keeps every one asked for, also those that wait or repeat one on screen.
TEST_F(Overlays, EveryToastAskedForIsInTheLog) {
    GameLogCapture log;
    UIMgr::UILoading().Open(0, false, false, false);
    UIMgr::ShowMsg("Your combat score is too low for this level.");
    UIMgr::UILoading().Close(0);
    EXPECT_EQ(ToastAfter(0.1f), "Your combat score is too low for this level.");
    // The first request was made behind the loading screen and this one repeats the toast on
    // screen. No second toast comes of it, yet both requests must be in the log.
    UIMgr::ShowMsg("Your combat score is too low for this level.");

    std::vector<std::string> toasts;
    for (const std::string& line : log.lines) {
        if (line.find("Your combat score is too low for this level.") != std::string::npos) toasts.push_back(line);
    }
    EXPECT_EQ(toasts.size(), 2u) << testing::PrintToString(log.lines);
}

TEST_F(Overlays, HidingTheToastsKeepsThoseThatWait) {
    UIMgr::ShowMsg("first");
    UIMgr::ShowMsg("second");
    EXPECT_EQ(ToastAfter(0.1f), "first");
    UIMgr::HideAllMsg();
    EXPECT_EQ(ToastAfter(2), "");
    UIMgr::ShowMsg("third");
    // Hiding drops the toast on screen and halts the queue. The next request sets it going again,
    // and the one that had waited comes before the new one.
    EXPECT_EQ(ToastAfter(0.1f), "second");
}

TEST_F(Overlays, APointerOfAnUnknownKindShowsNothingAndLeavesThePointerWhereItIs) {
    const Ref<GuideImageTips> tips = UIRoot::MGuideImageTips();
    const Ref<SceneObject> button = SceneObject::Create("Button", UIRoot::MNormalTrans());
    // A known kind moves the tips object under its target, which gives the unknown kind below a
    // position to leave alone.
    tips->Show(GuideImageTipsType::Arrow, button, Vector2(10, 20), Vector3(0, 0, 90));
    EXPECT_EQ(tips->Owner().Parent(), button);
    EXPECT_TRUE(tips->arrow->IsActiveInScene());
    tips->Show(static_cast<GuideImageTipsType>(5), button, Vector2(10, 20), Vector3(0, 0, 90));
    EXPECT_EQ(tips->Owner().Parent(), button);
    EXPECT_EQ(tips->Owner().LocalPosition(), Vector3()) << "each showing begins by hiding all, which takes it home";
    EXPECT_FALSE(tips->arrow->IsActiveInScene());
    // Reset takes the tips back to the guide root. Under the button they would be destroyed along
    // with it.
    tips->Reset();

    const Ref<SceneObject> guideRoot = tips->Owner().Parent();
    ASSERT_EQ(guideRoot, UIRoot::MGuideRoot());
    // The same unknown kind, now from the resting place: the tips object stays active under the
    // guide root, but none of its pointers shows.
    tips->Show(static_cast<GuideImageTipsType>(5), button, Vector2(10, 20), Vector3(0, 0, 90));
    EXPECT_EQ(tips->Owner().Parent(), guideRoot);
    EXPECT_TRUE(tips->Owner().IsActive());
    for (const Ref<SceneObject>& pointer : tips->Pointers()) {
        EXPECT_FALSE(pointer->IsActiveInScene()) << pointer->Name();
    }
    tips->Reset();
    button->DestroyNow();
}

TEST_F(Overlays, TheBlackMaskBlocksUnlessItClosesWithInputLetThrough) {
    // No mask is up, so closing in Active mode does nothing and its callback is not run. The
    // Always call takes 0.2 + 0.2 seconds, so the counter is 0 at 0.3 seconds and 1 at 0.5.
    UIMgr::CloseUIBlackMask(UIBlackMaskCloseMode::Active, 0, 0, false, Count());
    UIMgr::CloseUIBlackMask(UIBlackMaskCloseMode::Always, 0.2f, 0.2f, false, Count());
    Loop::Advance(0.3f);
    EXPECT_FALSE(IsBlocked());
    EXPECT_EQ(calls_, 0);
    Loop::Advance(0.2f);
    EXPECT_EQ(calls_, 1);

    UIMgr::OpenUIBlackMask(0, 1);
    // The last argument lets input through at once, although the closing itself takes a second.
    UIMgr::CloseUIBlackMask(UIBlackMaskCloseMode::Active, 1, 0, true);
    EXPECT_FALSE(IsBlocked());
    // Opening during that closing must win: two seconds later the mask blocks and the opening
    // callback has been counted.
    UIMgr::OpenUIBlackMask(0.2f, 1, Count());
    Loop::Advance(2);
    EXPECT_TRUE(IsBlocked());
    EXPECT_EQ(calls_, 2);
}

TEST_F(Overlays, AMaskClosedByItsOwnOpeningCallbackStaysDown) {
    // With a duration of zero the callback runs inside the opening call, so the opening must not
    // raise the mask again after its callback has closed it.
    UIMgr::OpenUIBlackMask(0, 1, Unowned([] { UIMgr::CloseUIBlackMask(UIBlackMaskCloseMode::Always, 0); }));
    EXPECT_FALSE(IsBlocked()) << "an unseen mask would stand in the way of every pointer";
}

}  // namespace
