/*
 * Drives three timed widgets of the match screen from small inline templates: a countdown, a
 * search text with a drifting player count, and a role show that ends after a random time. Each is
 * shown, the loop is advanced by a chosen time, and the texts and callback counts are read back.
 * The same widget is then shown again or hidden early, which checks that a new showing starts
 * afresh and that a hidden one stays silent.
 */
#include "ui/pvp/pvp_match_widgets.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "engine/assets/template.h"
#include "engine/canvas/text.h"
#include "engine/core/loop.h"
#include "framework/ui/panels/ui_root.h"
#include "game/data/config/skin_data.h"
#include "game/support/game_data.h"
#include "game/support/game_ui.h"

namespace Game::UI {
namespace {

using testing::ElementsAre;

// Builds the object under the UI root and hands back its component, so the reference is good while
// the test's GameUi stands. The root element of the xml must carry a script of type T.
template <class T>
T& Make(const std::string& xml) {
    const auto object = Template::FromText(xml)->Instantiate(UIRoot::MNormalTrans());
    return *object->GetComponent<T>();
}

constexpr char kCountDown[] =
    "<Column script='CDText' time='1' count='3'><Text id='title' literal='Soon'/><Text id='cdValue'/></Column>";
constexpr char kSearch[] =
    "<Column script='MatchText' playerCountMin='500' playerCountMax='501' playerCountChangeInterval='1' "
    "playerCountChangeRange='{range}'><Text id='playerCountTitle' literal='P'/><Text id='playerCount'/>"
    "<Text id='matchTitle' literal='M'/><Text id='matchTime'/></Column>";

// The 7 is the length of "{range}", so the number takes the place of the whole mark.
std::string WithRange(int range) {
    std::string xml = kSearch;
    xml.replace(xml.find("{range}"), 7, std::to_string(range));
    return xml;
}

TEST(CDText, CountsThreeTwoOneZeroAndCallsBackOnceOnTheLastStep) {
    Testing::GameUi ui;
    CDText& countDown = Make<CDText>(kCountDown);
    std::vector<std::string> shown;
    int calls = 0;
    countDown.ShowSelf(Unowned([&calls] { ++calls; }));
    shown.push_back(countDown.cdValue->GetText());
    // Four seconds for three steps: the extra one would reveal a step below zero or a second
    // callback. Repeated texts are skipped, so the list holds the changes.
    for (int i = 0; i < 4; ++i) {
        Loop::Advance(1);
        if (shown.back() != countDown.cdValue->GetText()) shown.push_back(countDown.cdValue->GetText());
    }
    EXPECT_THAT(shown, ElementsAre("3", "2", "1", "0"));
    EXPECT_EQ(calls, 1);

    // Steps whose sum is not exact in floats still end on the last one.
    countDown.time = 0.1f;
    countDown.count = 7;
    countDown.ShowSelf(Unowned([&calls] { ++calls; }));
    EXPECT_EQ(countDown.cdValue->GetText(), "0.7");
    // Seven steps of 0.1 take 0.7 seconds, and the extra 0.05 covers the rounding of their sum.
    Loop::Advance(0.75f);
    EXPECT_EQ(countDown.cdValue->GetText(), "0");
    EXPECT_EQ(calls, 2);

    // Hidden before its end, it never calls back.
    countDown.time = 1;
    countDown.count = 3;
    countDown.ShowSelf(Unowned([&calls] { ++calls; }));
    countDown.HideSelf();
    Loop::Advance(4);
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(countDown.cdValue->Owner().IsActive());
}

TEST(MatchText, CountsTheSecondsFromZeroAtEachShowingAndDriftsWithinItsRange) {
    Testing::GameUi ui;
    // With a minimum of 500 and a maximum of 501 the count starts at 500, so the maximum itself is
    // not drawn and the start is predictable.
    MatchText& still = Make<MatchText>(WithRange(0));
    still.ShowSelf();
    EXPECT_EQ(still.matchTime->GetText(), "0");
    EXPECT_EQ(still.playerCount->GetText(), "500");
    Loop::Advance(3.05f);
    EXPECT_EQ(still.matchTime->GetText(), "3");
    EXPECT_EQ(still.curPlayerCount, 500) << "a range of 0 adds nothing";
    // Shown again without a hide in between: the seconds start at 0, and one second later the text
    // is 1, not 4.
    still.ShowSelf();
    EXPECT_EQ(still.matchTime->GetText(), "0");
    Loop::Advance(1.05f);
    EXPECT_EQ(still.matchTime->GetText(), "1");
    still.HideSelf();
    Loop::Advance(2);
    EXPECT_EQ(still.matchTime->GetText(), "1");
    EXPECT_FALSE(still.playerCount->Owner().IsActive());

    MatchText& drifting = Make<MatchText>(WithRange(5));
    drifting.ShowSelf();
    for (int i = 0; i < 20; ++i) {
        const int before = drifting.curPlayerCount;
        Loop::Advance(1);
        // The drift of one step includes -5 and leaves out 5.
        EXPECT_GE(drifting.curPlayerCount - before, -5);
        EXPECT_LT(drifting.curPlayerCount - before, 5);
    }
}

TEST(RoleModeShow, EndsOnceWithinItsTimesAndNotAfterAHide) {
    Testing::GameData data;
    // A single role skin, so the random choice has one possible result.
    data.AddRows<SkinData>("ID,type,skin\n401,Role,Sentinel");
    data.Start();
    Testing::GameUi ui;
    RoleModeShow& show = Make<RoleModeShow>(
        "<Widget script='RoleModeShow' randomTime1='1' randomTime2='2' firstCam='none' secondCam='a' thirdCam='b'>"
        "<Widget name='a'/><Widget name='b'/></Widget>");
    int calls = 0;
    show.StartShow(Unowned([&calls] { ++calls; }));
    ASSERT_EQ(show.roleSkinDatas.size(), 1u);
    // Right after a start, both fields name the object the show hangs under.
    EXPECT_EQ(show.GetParent(), show.secondCam);
    EXPECT_EQ(show.GetParent(), show.thirdCam);
    // The end is drawn between 1 and 2 seconds: nothing may happen at 0.95, and at 2.05 it must
    // have happened.
    Loop::Advance(0.95f);
    EXPECT_EQ(calls, 0);
    Loop::Advance(1.1f);
    EXPECT_EQ(calls, 1);
    Loop::Advance(3);
    EXPECT_EQ(calls, 1);

    show.StartShow(Unowned([&calls] { ++calls; }));
    show.HideSelf();
    Loop::Advance(3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(show.GetParent(), show.secondCam) << "a stop starts the anchors again";
}

}  // namespace
}  // namespace Game::UI
