/*
 * Drives the count-down battle mode through its node, death and restart callbacks and compares
 * what it announces and counts. The fixture turns each battle event into a line of text in one
 * shared list, so a test can check values and order together. Tests first give the mode its nodes,
 * then enter and leave them by hand, and advance the loop only where a timer matters. The last
 * test stands apart from the fixture and asks each mode its fixed questions.
 */
#include "game/modes/battle_mode_count_down.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/loop.h"
#include "framework/core/events/event_center.h"
#include "game/battle/level/level_info.h"
#include "game/battle/level/monster_info.h"
#include "game/data/config/level_data.h"
#include "game/data/event_id.h"
#include "game/modes/bare_monster.h"
#include "game/modes/battle_mode_system.h"
#include "game/startup/frame_drivers.h"
#include "game/support/game_data.h"

namespace Game {
namespace {

Ptr<MonsterInfo> Monster(MonsterModel model = MonsterModel::HellDog, bool boss = false) {
    const auto info = New<MonsterInfo>();
    info->model = model;
    info->isBoss = boss;
    return info;
}

// Each entry of `waves` is the number of monsters in one wave, so {4, 5, 1} builds three waves
// with ten monsters. The delays are text, as the mode reads them, and an empty one asks for no
// count-down.
Ptr<NodeInfo> Node(int id, std::vector<int> waves, std::string enterDelay = "", std::string nextDelay = "") {
    const auto node = New<NodeInfo>();
    node->nodeID = id;
    node->curNodeEnterDelay = std::move(enterDelay);
    node->nextNodeEnterDelay = std::move(nextDelay);
    for (const int count : waves) {
        const auto wave = New<MonsterWaveInfo>();
        for (int i = 0; i < count; ++i)
            wave->monsters.push_back(Monster());
        node->monsterWaveDatas.push_back(wave);
    }
    return node;
}

class CountDownModeTest : public testing::Test {
protected:
    // The mode system must be started before a mode is set, and the mode needs a level info before
    // `SetNodes` can fill it.
    CountDownModeTest() {
        data.Start<BattleModeSystem>();
        GameUpdater::Instance();
        mode = BattleModeSystem::Instance()
                   .SetBattleMode(BattleMode::BattleMode_Land, HardMode::Easy)
                   .As<BattleMode_CountDown>();
        mode->levelInfo = New<LevelInfo>();
        Listen<int, int>(EventID::OnWaveInfoChanged, "wave");
        Listen<int, int, bool>(EventID::OnWaveCountDown, "countDown");
        Listen<int>(EventID::OnLeftMonsterCountChanged, "left");
        Listen<>(EventID::OnNextNodeForceShow, "forceShow");
        Listen<int, Ptr<LevelData>>(EventID::OnBackCountDown, "back");
    }

    // `Values` must be spelled out by the caller, since they choose both the listener's signature
    // and how each value is written.
    template <class... Values>
    void Listen(const char* id, std::string name) {
        EventCenter::AddListener(EventType::Battle, id, Bind(listener_, [this, name](Values... values) {
                                     // The name comes first, then a space and the text of each
                                     // value: "wave" with 1 and 3 becomes "wave 1 3". An event
                                     // without values leaves the bare name.
                                     sent.push_back(name);
                                     ((sent.back() += " " + Text(values)), ...);
                                 }));
    }

    // A bool is written as the boss flag of a count-down. Whatever is neither bool nor int becomes
    // "level", so the lists show that a level was sent but not which one.
    template <class Value>
    static std::string Text(const Value& value) {
        if constexpr (std::is_same_v<Value, bool>)
            return value ? "boss" : "-";
        else if constexpr (std::is_same_v<Value, int>)
            return std::to_string(value);
        else
            return "level";
    }

    // The list must not be empty, as its last node is marked here. The nodes are shared, so the
    // mark also shows on a node that the test still holds.
    void SetNodes(std::vector<Ptr<NodeInfo>> nodes) {
        nodes.back()->isLastNode = true;
        mode->levelInfo->nodeDatas = std::move(nodes);
    }

    void Die(const Ptr<MonsterInfo>& info, MonsterState state = MonsterState::Death) {
        const auto monster = New<BareMonster>();
        monster->MonsterInfo = info;
        mode->OnMonsterAddState(*monster, state, {});
    }

    // Declared first and so destroyed last, after the mode and the listener that are used on top
    // of it.
    Testing::GameData data;
    Ptr<BattleMode_CountDown> mode;
    std::vector<std::string> sent;

private:
    Ptr<Object> listener_ = New<Object>();
};

TEST_F(CountDownModeTest, NodesAreNumberedAsTheyComeAndTheLastExitCountsBackToTheLobby) {
    // Only the exits of nodes 1 and 2 carry a delay: "4" is announced before node 3 of 3, and "8",
    // on the last node, becomes the count back to the lobby.
    SetNodes({Node(0, {2}), Node(1, {3}, "", "4"), Node(2, {1}, "", "8")});

    mode->OnNodeEnter(mode->levelInfo->nodeDatas[0]);
    mode->OnNodeExit(mode->levelInfo->nodeDatas[0]);
    mode->OnNodeEnter(mode->levelInfo->nodeDatas[1]);
    mode->OnNodeExit(mode->levelInfo->nodeDatas[1]);
    mode->OnNodeEnter(mode->levelInfo->nodeDatas[2]);
    mode->OnNodeExit(mode->levelInfo->nodeDatas[2]);

    // Each exit tells of the next node; one with a delay announces its count-down first.
    EXPECT_EQ(sent, (std::vector<std::string>{"wave 1 3", "left 2", "wave 2 3", "left 3", "forceShow", "wave 2 3",
                                              "left 3", "countDown 3 4 -", "wave 3 3", "left 1", "forceShow",
                                              "wave 3 3", "left 1", "back 8 level"}));
    EXPECT_EQ(mode->curNodeCount(), 3);
}

TEST_F(CountDownModeTest, OnlyModesWithWavesOfferTheButtonsBetweenNodes) {
    // A PVP race and a daily boss have no wave to start early and no buff to buy.
    for (const auto& [kind, offers] :
         {std::pair{BattleMode::BattleMode_Land, true}, std::pair{BattleMode::BattleMode_Conquer, true},
          std::pair{BattleMode::BattleMode_PVP, false}, std::pair{BattleMode::BattleMode_DailyBoss, false}}) {
        SCOPED_TRACE(EnumName(kind));
        mode = BattleModeSystem::Instance().SetBattleMode(kind, HardMode::Easy).As<BattleMode_CountDown>();
        mode->levelInfo = New<LevelInfo>();
        SetNodes({Node(0, {1}), Node(1, {1})});
        // The listeners outlive the change of mode, so without this the second mode would be
        // checked against the first one's "forceShow" as well and count 2.
        sent.clear();
        mode->OnNodeExit(mode->levelInfo->nodeDatas[0]);
        EXPECT_EQ(std::ranges::count(sent, "forceShow"), offers ? 1 : 0);
        EXPECT_EQ(mode->curNodeCount(), 1);
    }
}

TEST_F(CountDownModeTest, ANodeThatAsksForACountDownHoldsTheLoopUntilItsTimerEnds) {
    SetNodes({Node(0, {1}, "5"), Node(1, {1})});
    // The flag on the entered node's monster is what turns the end of the count-down line from "-"
    // into "boss".
    mode->levelInfo->nodeDatas[0]->monsterWaveDatas[0]->monsters[0]->isBoss = true;

    mode->OnNodeEnter(mode->levelInfo->nodeDatas[0]);
    EXPECT_TRUE(BattleModeSystem::Instance().IsCountingDown());
    EXPECT_EQ(sent, (std::vector<std::string>{"wave 1 2", "countDown 1 5 boss", "left 1"}));

    Loop::Advance(4.9f);
    EXPECT_TRUE(mode->isCutingDown);
    // A restart does not cut the count-down short.
    mode->OnRestart();
    // 4.9 and 0.2 seconds pass the 5 of the delay, although the restart came in between.
    Loop::Advance(0.2f);
    EXPECT_FALSE(mode->isCutingDown);

    // A delay that is not a number starts no count-down.
    SetNodes({Node(0, {1}, "soon")});
    mode->OnNodeEnter(mode->levelInfo->nodeDatas[0]);
    EXPECT_FALSE(mode->isCutingDown);
}

TEST_F(CountDownModeTest, MonstersLeftCountTheWavesWithoutTheGoblinAndFallWithEachDeath) {
    const Ptr<NodeInfo> node = Node(0, {4, 5, 1});
    // The third wave holds nothing but this monster, so 4 + 5 = 9 are left to count.
    node->monsterWaveDatas[2]->monsters[0]->model = MonsterModel::NPC_Klok;
    SetNodes({node});
    mode->OnNodeEnter(node);
    EXPECT_EQ(mode->curNodeLeftMonsterCount, 9);

    Die(Monster());
    Die(Monster(), MonsterState::SpecialDeath);
    // Being hurt is no death. Of the four calls here only the first two lower the count, from 9 to
    // 7.
    Die(Monster(), MonsterState::Hurt);
    const Ptr<MonsterInfo> summoned = Monster();
    summoned->isSummoned = true;
    Die(summoned);
    EXPECT_EQ(mode->curNodeLeftMonsterCount, 7);
    EXPECT_EQ(sent.back(), "left 7") << "a summoned monster's death sends the count unchanged";

    Die(Monster(MonsterModel::HellDog, true));
    EXPECT_EQ(mode->curNodeLeftMonsterCount, 0) << "a boss's death clears the node";
    // A death after the node is cleared must not take the count below zero.
    Die(Monster());
    EXPECT_EQ(mode->curNodeLeftMonsterCount, 0);
}

TEST_F(CountDownModeTest, ARestartNumbersTheNodesAfreshSoThatNoBattleReadsTheLastOnes) {
    SetNodes({Node(0, {1}), Node(1, {1})});
    // Leaving node 0 raises the node count to 1, which gives the restart something to clear.
    mode->OnNodeExit(mode->levelInfo->nodeDatas[0]);
    ASSERT_EQ(mode->curNodeCount(), 1);

    mode->OnRestart();
    EXPECT_EQ(mode->curNodeCount(), 0);
    EXPECT_EQ(mode->curNodeLeftMonsterCount, 0);
}

TEST(BattleModeQuestionTest, EachModeAnswersWhatTheBattleAsksOfIt) {
    Testing::GameData data;
    data.Start<BattleModeSystem>();
    const BattleModeSystem& modes = BattleModeSystem::Instance();
    // The rows below fill these fields by position, so a new question must take the same place in
    // each row.
    struct Answers {
        BattleMode mode;
        bool duel, pause, waves, endless, blackMask;
    };
    for (const Answers& expected : {Answers{BattleMode::BattleMode_Main, false, true, false, false, true},
                                    Answers{BattleMode::BattleMode_Conquer, false, true, true, false, true},
                                    Answers{BattleMode::BattleMode_Land, false, true, true, false, true},
                                    Answers{BattleMode::BattleMode_Tower, false, true, true, true, true},
                                    Answers{BattleMode::BattleMode_Lord, false, true, false, false, true},
                                    Answers{BattleMode::BattleMode_DailyBoss, false, true, false, false, false},
                                    Answers{BattleMode::BattleMode_PVP, true, false, false, false, true}}) {
        const Ptr<BattleModeBase> mode = modes.GetBattleMode(expected.mode);
        SCOPED_TRACE(EnumName(expected.mode));
        EXPECT_EQ(mode->IsDuel(), expected.duel);
        EXPECT_EQ(mode->CanPause(), expected.pause);
        EXPECT_EQ(mode->CountsWaves(), expected.waves);
        EXPECT_EQ(mode->IsEndless(), expected.endless);
        EXPECT_EQ(mode->LiftsBlackMask(), expected.blackMask);
        // The cast yields null for the main mode alone; the other modes listed are all count-down
        // modes.
        EXPECT_EQ(static_cast<bool>(mode.As<BattleMode_CountDown>()), expected.mode != BattleMode::BattleMode_Main);
    }
    // The loop only looked modes up and set none, so having asked the PVP mode leaves the system
    // without a duel.
    EXPECT_FALSE(modes.IsDuel()) << "before the first battle";
}

}  // namespace
}  // namespace Game
