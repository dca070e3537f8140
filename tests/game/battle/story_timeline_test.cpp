/*
 * Plays packed timelines in a quiet battle and checks their timing, their figures and the swipe
 * events inside them. The fixture listens for the start and stop of a swipe event and for the end
 * of a timeline, and stamps the first two with the clock, so that tests can measure the gaps
 * between them. A timeline is taken with TimeLine::Allocate, cast to its kind and played, and
 * WaitUntil runs the loop until the moment wanted. Two further tests need no playing: one reads
 * swipe directions, the other looks up the prefabs named by the configuration.
 */
#include <gmock/gmock.h>

#include <algorithm>

#include "engine/canvas/text.h"
#include "engine/core/clock.h"
#include "engine/core/loop.h"
#include "engine/io/paths.h"
#include "framework/core/events/event_center.h"
#include "framework/resources/loading/res_mgr.h"
#include "game/battle/battle_mediation.h"
#include "game/battle/timelines/qte_time_line_object.h"
#include "game/battle/timelines/tl_role_skin.h"
#include "game/battle/timelines/wz_story_time_line.h"
#include "game/data/config/equipment_data.h"
#include "game/data/config/item_data.h"
#include "game/data/config/skin_data.h"
#include "game/data/data_system.h"
#include "game/data/event_id.h"
#include "game/support/battle_world.h"
#include "support/expected_errors.h"
#include "support/player.h"
#include "ui/battle/widgets/qte_ui_in_time_line.h"

// The story cut-scenes of the packed game, with the player's figures and their quick-time events, played in a battle.

namespace Game {
namespace {

using Testing::BattleWorld;

constexpr char kStory[] = "TL_Story_ScoutArrival";
constexpr char kQte[] = "TL_Story_GateQTE";
/// A frame, and the first step of a task that starts in the frame after it is made.
constexpr double kSlack = 0.05;

class StoryTimelineTest : public testing::Test {
protected:
    StoryTimelineTest() {
        world.SetNodes(Testing::BattleWorld::kQuietNode);
        world.Begin();
        // The time is taken inside the handler, because by the time WaitUntil returns to the test
        // the clock may have moved on.
        EventCenter::AddListener(
            EventType::Battle, EventID::StartQTEUIInTimeLine,
            Bind(listener_, [this](DragDir dir, float time) { starts.push_back({dir, time, Clock::Time()}); }));
        EventCenter::AddListener(EventType::Battle, EventID::StopQTEUIInTimeLine,
                                 Bind(listener_, [this](bool isWin) { stops.push_back({isWin, Clock::Time()}); }));
        // This counts the end of any timeline, whichever object the event carries.
        EventCenter::AddListener(EventType::Battle, EventID::TimeLinePlayComplete,
                                 Bind(listener_, [this](Ref<TimeLineObject>) { ++completed; }));
    }

    struct Start {
        DragDir dir;
        float time;
        double at;
    };
    struct Stop {
        bool isWin;
        double at;
    };

    static void Screenshot(const std::string& name) {
        Testing::SaveScreenshot(Paths::ProgramDir() / "../screenshots" / (name + ".png"));
    }

    BattleWorld world;
    std::vector<Start> starts;
    std::vector<Stop> stops;
    int completed = 0;

private:
    // It is declared last and therefore released before the lists that its handlers fill.
    const Ptr<Object> listener_ = New<Object>();
};

TEST_F(StoryTimelineTest, TheSecondEventComesAsLongAfterTheFirstEndsAsTheirTimesApartAndEachStopsOnce) {
    const Ref<QTETimeLineObject> qte = TimeLine::Allocate(kQte).As<QTETimeLineObject>();
    ASSERT_TRUE(qte);
    const auto widget = qte->qteUI->GetComponent<UI::QTEUIInTimeLine>();
    // The start is read before Play, since the first event's delay of 1 second is measured from
    // it.
    const double began = Clock::Time();
    qte->Play();
    EXPECT_FALSE(qte->qteUI->IsActive()) << "hidden until its time";

    BattleWorld::WaitUntil([&] { return !starts.empty(); }, "the first event");
    EXPECT_NEAR(starts[0].at - began, 1.0, kSlack);
    EXPECT_EQ(starts[0].dir, DragDir::UP);
    EXPECT_FLOAT_EQ(starts[0].time, 3);
    EXPECT_TRUE(widget->Owner().IsActiveInScene());
    EXPECT_TRUE(widget->isPlaying);

    // The player takes long; the cut-scene crawls meanwhile, and nothing more starts.
    const float crawled = qte->GetCurPercent();
    // Two of the 3 seconds allowed go by, so the event is still open for the swipe below.
    Loop::Advance(2);
    // The progress is compared with its value at the start of the event: less than a tenth of the
    // whole may pass in these 2 seconds.
    EXPECT_LT(qte->GetCurPercent() - crawled, 0.1f);
    EXPECT_EQ(starts.size(), 1u);
    Screenshot("qte-swipe");

    // A short swipe decides nothing; a long one up wins, and a second swipe adds nothing.
    widget->OnDrag(widget->startPos + Vector2(0, widget->dragDistance / 2));
    EXPECT_TRUE(stops.empty());
    // A swipe is measured from startPos. This one passes dragDistance by 10, and its drift of 40
    // to the side still leaves it reading as up.
    widget->OnDrag(widget->startPos + Vector2(40, widget->dragDistance + 10));
    widget->OnDrag(widget->startPos + Vector2(0, widget->dragDistance * 2));
    // Three drags give one stop: the first was too short, the second decided, and the third came
    // after the decision.
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_TRUE(stops[0].isWin);
    Loop::Advance(0.3f);
    Screenshot("qte-won");
    EXPECT_TRUE(widget->winText->Owner().IsActiveInScene());

    BattleWorld::WaitUntil([&] { return starts.size() == 2; }, "the second event");
    // The gap of 1.5 is counted from the end of the first event, not from its start, so a slow
    // player does not find the second one already due.
    EXPECT_NEAR(starts[1].at - stops[0].at, 1.5, kSlack);
    EXPECT_EQ(starts[1].dir, DragDir::Right);

    // Left alone, the time runs out, once, and the cut-scene goes on to its end.
    BattleWorld::WaitUntil([&] { return stops.size() == 2; }, "the end of the time");
    EXPECT_FALSE(stops[1].isWin);
    // The second event also allows 3 seconds, and without a swipe it has to stop as lost when they
    // are over.
    EXPECT_NEAR(stops[1].at - starts[1].at, 3, kSlack);
    Loop::Advance(0.3f);
    Screenshot("qte-lost");
    EXPECT_TRUE(widget->defeatText->Owner().IsActiveInScene());
    // The timeline must reach its end after a lost event too, and the two checks below make sure
    // that no late start or stop slipped in on the way.
    BattleWorld::WaitUntil([&] { return completed == 1; }, "the end of the cut-scene");
    EXPECT_EQ(stops.size(), 2u);
    EXPECT_EQ(starts.size(), 2u);
}

TEST_F(StoryTimelineTest, ASwipeReadsTheFirstDirectionWithinItsTolerance) {
    struct Case {
        Vector2 swipe;
        float tolerance;
        DragDir expected;
    };
    // A diagonal lies 45 degrees from two directions. Within 50 both fit and the earlier in the
    // order up, right, down, left wins, so (1, 1) is up and (1, -1) is right; within 30 neither
    // fits. (1, 0.2) is about 11 degrees off right and passes at 30. An exact direction passes
    // even at 0, and a swipe of no length has none.
    const std::vector<Case> cases{
        {{1, 1}, 50, DragDir::UP},       {{-1, 1}, 50, DragDir::UP},   {{1, -1}, 50, DragDir::Right},
        {{-1, -1}, 50, DragDir::Down},   {{1, 1}, 30, DragDir::None},  {{0, 1}, 0, DragDir::UP},
        {{1, 0.2f}, 30, DragDir::Right}, {{-1, 0}, 10, DragDir::Left}, {{0, 0}, 50, DragDir::None},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(UI::QTEUIInTimeLine::DirectionOf(test.swipe, test.tolerance), test.expected)
            << test.swipe.x << "," << test.swipe.y << " within " << test.tolerance;
    }
}

TEST_F(StoryTimelineTest, FiguresAreMadeOnceAndEachPlayShowsThemAndRunsItsActionsInOrder) {
    Ref<WzStoryTimeLine> story = TimeLine::Allocate(kStory).As<WzStoryTimeLine>();
    ASSERT_TRUE(story);
    ASSERT_EQ(story->skins.size(), 2u) << "one for each slot";
    EXPECT_EQ(story->meleeBack.size(), 2u);
    EXPECT_EQ(story->meleeHand.size(), 2u);
    EXPECT_EQ(story->rpgHand.size(), story->rpgBack.size());
    // The references are copied so that later allocations can be compared with the very same
    // figures.
    const std::vector<Ref<TLRoleSkin>> figures = story->skins;
    for (const Ref<TLRoleSkin>& figure : figures) {
        EXPECT_FALSE(figure->Owner().IsActive()) << "hidden until it plays";
    }

    // The second round plays the timeline that was allocated at the end of the first, which shows
    // that a used one starts over properly.
    for (int play = 0; play < 2; ++play) {
        SCOPED_TRACE(play);
        story->Play();
        for (const Ref<TLRoleSkin>& figure : story->skins) {
            EXPECT_TRUE(figure->Owner().IsActive());
        }
        // Play shows the figures at once, but the weapons are checked after one step, when the
        // first actions have had a chance to run.
        Loop::Step();
        EXPECT_TRUE(story->meleeBack[0]->IsActive());
        EXPECT_FALSE(story->meleeHand[0]->IsActive());

        // The blade leaves the back and comes into the hand in the same frame.
        BattleWorld::WaitUntil([&] { return story->meleeHand[0]->IsActive(); }, "the drawn blade");
        // The back is checked in the very step in which the hand first shows the blade, so a gap
        // or an overlap between the two would fail here.
        EXPECT_FALSE(story->meleeBack[0]->IsActive());
        if (play == 0) Screenshot("story-figures");
        BattleWorld::WaitUntil([&] { return !story->skins[0]->Owner().IsActive(); }, "the first figure leaving");
        EXPECT_TRUE(story->skins[1]->Owner().IsActive()) << "only the first";
        // The counter is not reset between rounds, so it reaches 1 after the first and 2 after the
        // second.
        BattleWorld::WaitUntil([&] { return completed == play + 1; }, "the end");

        // The finished timeline has gone back to the pool, and allocating it again must return its
        // figures without making new ones.
        story = TimeLine::Allocate(kStory).As<WzStoryTimeLine>();
        EXPECT_EQ(story->skins, figures) << "the pooled figures again";
    }
}

TEST_F(StoryTimelineTest, EverySkinAndRocketLauncherHasItsFiguresInBothViews) {
    std::vector<std::string> names;
    for (const Ptr<SkinData>& skin : DataSystem::GetConfigTable<SkinData>()->Rows()) {
        if (skin->type == SkinType::Role) {
            // A role skin needs two prefabs, one for each view, while a melee skin needs one.
            names.push_back("TLRoleSkin@First@" + skin->skin);
            names.push_back("TLRoleSkin@Third@" + skin->skin);
        } else if (skin->type == SkinType::MeleeWeapon) {
            names.push_back("TLRoleSkin@Melee@" + skin->skin);
        }
    }
    for (const Ptr<WeaponData>& weapon : DataSystem::GetConfigTable<WeaponData>()->Rows()) {
        if (weapon->weaponType != WeaponType::RPG) continue;
        // The weapon row has no prefab name of its own here; the item row with the same ID
        // supplies it.
        const Ptr<ItemData> item =
            DataSystem::GetConfigTable<ItemData>()->Where([&](const ItemData& row) { return row.ID == weapon->ID; });
        ASSERT_TRUE(item) << weapon->ID;
        names.push_back("TLRoleSkin@Weapon@" + item->prefabName);
    }
    // std::ranges::unique drops only neighbouring duplicates, so the names have to be sorted
    // first.
    std::ranges::sort(names);
    names.erase(std::ranges::unique(names).begin(), names.end());
    // Without this floor, empty tables would let the loop below pass with nothing checked.
    ASSERT_GT(names.size(), 15u);
    for (const std::string& name : names)
        EXPECT_TRUE(ResMgr::Has(name, ResSuffix::prefab)) << name;
}

TEST_F(StoryTimelineTest, AMissingTimelineIsNoneAndSaysSo) {
    // The collector must exist before Allocate is called, or the error it raises would not be an
    // expected one.
    Testing::ExpectedErrors errors;
    EXPECT_FALSE(TimeLine::Allocate("TL_Nowhere"));
    EXPECT_THAT(errors.Take(), testing::ElementsAre(testing::HasSubstr("TL_Nowhere")));
}

}  // namespace
}  // namespace Game
