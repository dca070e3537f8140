/*
 * Checks how a monster's decision module loads, starts, switches, pauses and drops its behaviour
 * tree. Two small JSON trees are mounted as assets, and their tasks are the action types defined
 * at the top. TestMark writes its name and the monster's UID to a static list, from which the
 * tests read which tree ran and for which monster. Init loads the default tree without running it;
 * StartUp sets it going, and from then on Loop::Advance drives it.
 */
#include <gmock/gmock.h>

#include "engine/core/loop.h"
#include "engine/core/reflection.h"
#include "framework/core/tasks/coroutine_manager.h"
#include "game/monsters/modules/frame_monster_dicision.h"
#include "game/monsters/monster_fixture.h"
#include "game/startup/frame_drivers.h"
#include "game/support/game_data.h"
#include "support/expected_errors.h"
#include "support/test_assets.h"

namespace Game {

/// Waits a second.
struct TestWait final : FrameBTDelayAction {
    TestWait() { time = 1; }
};
// The JSON trees ask for this type as "Game.TestWait", so the type and the strings have to be
// renamed together.
TORVEX_TYPE(TestWait, FrameBTDelayAction);

/// Keeps the monster that it was given by the body, and runs for ever.
struct TestMark final : FrameBTAction {
    // Static because the tree creates the tasks and the tests hold no pointer to them. The fixture
    // clears it before each test.
    static inline std::vector<std::string> reached;

    void OnStart() override {
        FrameBTAction::OnStart();
        // The name comes from the JSON node, giving for example "patrol 4". A task that found no
        // monster would write -1, so a broken link shows up as a wrong entry and not as a crash.
        reached.push_back(Format("{0} {1}", name, Monster ? Monster->MonsterInfo->UID : -1));
    }
    BTNodeResult OnUpdate() override {
        FrameBTAction::OnUpdate();
        // A task that stays running is entered once, so each started tree leaves a single entry.
        return Report(BTNodeResult::Running);
    }
    void Dispose() override {}
};
TORVEX_TYPE(TestMark, FrameBTAction);

namespace {

// The mark is a child of the wait, so it is reached only after the wait's second has passed.
constexpr char kPatrol[] = R"({"type": "Enter", "children": [
    {"action": "Game.TestWait", "children": [{"action": "Game.TestMark", "name": "patrol"}]}]})";
constexpr char kHunt[] = R"({"type": "Enter", "children": [{"action": "Game.TestMark", "name": "hunt"}]})";

class MonsterDecisionTest : public testing::Test {
protected:
    MonsterDecisionTest() {
        // The trees must be mounted, and the record and the link from the body filled in, before
        // Init at the end, which loads the tree named by defaultBT.
        Testing::MountAssets({{"TestPatrol.tree.json", kPatrol}, {"TestHunt.tree.json", kHunt}});
        data_.Start();
        GameUpdater::Instance();
        CoroutineManager::Instance().Init(New<AsyncProcess>());
        TestMark::reached.clear();
        monster->MonsterInfo->UID = 4;
        monster->MonsterInfo->defaultBT = "TestPatrol";
        monster->View->MonoComponent->Monster = monster;
        decision->Init();
    }

    // Counts the components on the body itself, so a tree left behind by a switch would be seen
    // even though curBT no longer points to it.
    std::size_t Trees() const { return monster->body->GetComponents<DecisionTree>().size(); }

    Testing::GameData data_;
    const Ptr<Testing::FixtureMonster> monster = New<Testing::FixtureMonster>();
    const Ptr<FrameMonsterDicision> decision = New<FrameMonsterDicision>(monster.Get());
};

TEST_F(MonsterDecisionTest, TheTreeWaitsForStartUpAndItsTasksFindTheMonsterThroughTheBody) {
    ASSERT_TRUE(decision->InitComplete);
    ASSERT_TRUE(decision->curBT);
    EXPECT_EQ(decision->curBTName, "TestPatrol");
    EXPECT_FALSE(decision->curBT->startWhenEnabled);
    // Twice the length of the wait: a tree that ran without StartUp would already have left its
    // mark.
    Loop::Advance(2);
    EXPECT_FALSE(decision->curBT->tree());

    decision->StartUp();
    // The wait lasts 1 second, so nothing is reached at 0.6, and the mark is there at 1.2.
    Loop::Advance(0.6f);
    EXPECT_TRUE(TestMark::reached.empty());
    Loop::Advance(0.6f);
    EXPECT_THAT(TestMark::reached, testing::ElementsAre("patrol 4"));
}

TEST_F(MonsterDecisionTest, SwitchingReplacesTheTreeComponentAndRunsTheNewTree) {
    decision->StartUp();
    decision->SwitchBT("TestHunt");
    EXPECT_EQ(Trees(), 1u);
    EXPECT_EQ(decision->curBTName, "TestHunt");
    // Long enough for the patrol's wait to end as well; a surviving old tree would add "patrol 4"
    // to the list.
    Loop::Advance(1.5f);
    EXPECT_THAT(TestMark::reached, testing::ElementsAre("hunt 4"));

    decision->RemoveBT();
    EXPECT_FALSE(decision->curBT);
    EXPECT_EQ(Trees(), 0u);
}

TEST_F(MonsterDecisionTest, APausedTreeKeepsItsPlaceAndARecycledOneStops) {
    decision->StartUp();
    // Stops halfway through the wait, so the tree is still running when it is paused.
    Loop::Advance(0.5f);
    decision->Pause();
    EXPECT_EQ(decision->curBT->tree()->btState(), BTState::Paused);
    decision->UnPause();
    EXPECT_EQ(decision->curBT->tree()->btState(), BTState::Running);

    // Recycling drops the running tree but keeps its component, whereas RemoveBT takes the
    // component away too.
    decision->Recycle();
    EXPECT_FALSE(decision->curBT->tree());
    Loop::Advance(2);
    EXPECT_TRUE(TestMark::reached.empty());
}

TEST_F(MonsterDecisionTest, AMissingTreeLeavesTheComponentIdle) {
    // Set up before the switch so that it gathers the error, which must be a single one that names
    // the tree.
    Testing::ExpectedErrors errors;
    decision->SwitchBT("NoSuchTree");
    EXPECT_FALSE(decision->curBT->tree());
    EXPECT_THAT(errors.Take(), testing::ElementsAre(testing::HasSubstr("NoSuchTree")));
    Loop::Advance(1);
    EXPECT_TRUE(TestMark::reached.empty());
}

}  // namespace
}  // namespace Game
