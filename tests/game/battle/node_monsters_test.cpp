/*
 * Plays battles whose first node holds zombies and checks what their deaths, the time limit, the
 * role's death, a pause or an early leave do to that node. A test gives the BattleWorld its nodes,
 * begins the battle, waits for the monsters, kills through BattleWorld::Kill and lets the loop
 * run. Results are read from the recorded phases, such as OnNodeSuccess 0, and from the monsters
 * that BattleMonsterCtrl still lists.
 */
#include <gmock/gmock.h>

#include "engine/core/loop.h"
#include "game/battle/battle_flow.h"
#include "game/battle/battle_mediation.h"
#include "game/battle/controllers/battle_monster_ctrl.h"
#include "game/monsters/frame_monster.h"
#include "game/role/battle_role.h"
#include "game/support/battle_world.h"
#include "support/expected_errors.h"

namespace Game {
namespace {

using Testing::BattleWorld;

/// A first node with two zombies of the packed rows, far ahead of the role, the first of them key or boss as the
/// case wants, and a second node to survive, so that the first one's end is not the battle's.
std::string TwoZombies(std::string_view condition, std::string_view args, std::string_view first) {
    // The text in first is pasted as raw JSON right behind the first zombie's angle, so it must be
    // empty or begin with a comma, as in `, "isKey": true`.
    return R"([{"taskInfos": [{"condition": ")" + std::string(condition) + R"(", "args": ")" + std::string(args) +
           R"("}],
        "monsterWaveDatas": [{"wave": 0, "monsterWaveEndObj": [{"endConditon": "MWED_RemainNMonster", "args": "0"}],
            "monsters": [{"UID": 1, "model": "Zombie", "dataId": 101, "pos": "-2_0_24", "angle": "0_180_0")" +
           std::string(first) + R"(},
                         {"UID": 2, "model": "Zombie", "dataId": 101, "pos": "2_0_24", "angle": "0_180_0"}]}]},
        {"taskInfos": [{"condition": "LiveNSecond", "args": "600"}]}])";
}

class NodeMonsterTest : public testing::Test {
protected:
    /// Entered with both zombies born, and the role looking away from them so that it does not shoot.
    std::vector<Ptr<FrameMonster>> Enter(std::string_view condition, std::string_view args,
                                         std::string_view first = "") {
        // The nodes have to be in place before Begin, which starts the battle with them.
        world.SetNodes(TwoZombies(condition, args, first));
        world.Begin();
        Testing::BattleWorld::TurnRoleAway();
        return BattleWorld::WaitForMonsters(2);
    }

    BattleWorld world;
};

TEST_F(NodeMonsterTest, EachKillConditionClearsTheNodeOnceItsMonstersAreDead) {
    struct Case {
        std::string_view condition;
        std::string_view args;
        std::string_view first;
        /// Killing the first is enough.
        bool isFirstEnough;
    };
    // The four cases share one world, so each pass has to leave its battle before the next one
    // enters.
    for (const auto& [condition, args, first, isFirstEnough] : {
             Case{"KillAllMonster", "", "", false},
             {"KillNKeyMonster", "1", R"(, "isKey": true)", true},
             {"KillAllMonsterInNSeconds", "60", "", false},
             // The boss takes the others with it.
             {"KillBossInNSeconds", "60", R"(, "isBoss": true)", true},
         }) {
        SCOPED_TRACE(condition);
        const std::vector<Ptr<FrameMonster>> zombies = Enter(condition, args, first);
        ASSERT_EQ(zombies.size(), 2u);

        BattleWorld::Kill(*zombies[0]);
        // Half a second gives a node that clears too early the time to show it, and one that
        // should clear the time to do so.
        Loop::Advance(0.5f);
        EXPECT_EQ(world.HasSeen("OnNodeSuccess 0"), isFirstEnough);
        if (!isFirstEnough) {
            BattleWorld::Kill(*zombies[1]);
            world.WaitForPhase("OnNodeSuccess 0");
        }
        // A key monster leaves the others standing, a boss takes them with it.
        const bool isBoss = condition == "KillBossInNSeconds";
        // For the key monster isFirstEnough is true and isBoss false, so the second zombie lives
        // and one monster stays listed. For the boss both flags are true, so it is dead and none
        // is listed. In the other two cases the test killed it by hand.
        EXPECT_EQ(zombies[1]->IsLiving(), !isBoss && isFirstEnough);
        EXPECT_EQ(BattleMonsterCtrl::Instance().curNodeMonsters.size(), !isBoss && isFirstEnough ? 1u : 0u);
        world.WaitForPhase("OnNodeEnter 1");
        EXPECT_FALSE(world.HasSeen("OnGameEnd Defeat"));
        // Taking the recorded phases here keeps an OnNodeSuccess 0 of this case from answering the
        // HasSeen check of the next.
        world.Leave();
        world.TakePhases();
    }
}

TEST_F(NodeMonsterTest, MonstersLeftWhenTheTimeIsUpLoseTheBattle) {
    Enter("KillAllMonsterInNSeconds", "2");
    // Nobody is killed, so the limit of 2 seconds runs out with both zombies alive.
    world.WaitForPhase("OnGameEnd Defeat");
    EXPECT_FALSE(world.HasSeen("OnNodeSuccess 0"));
}

TEST_F(NodeMonsterTest, ABossKilledTooLateClearsTheNodeWithoutItsBonus) {
    const std::vector<Ptr<FrameMonster>> zombies = Enter("KillBossInNSeconds", "2", R"(, "isBoss": true)");
    EXPECT_TRUE(BattleMediation::isKillBossInNSeconds);
    // Three seconds pass the limit of 2, which drops the flag but does not lose the battle, unlike
    // KillAllMonsterInNSeconds with the same limit.
    Loop::Advance(3);
    EXPECT_FALSE(BattleMediation::isKillBossInNSeconds);
    EXPECT_FALSE(world.HasSeen("OnGameEnd Defeat"));

    BattleWorld::Kill(*zombies[0]);
    world.WaitForPhase("OnNodeSuccess 0");
    EXPECT_FALSE(world.HasSeen("OnGameEnd Defeat"));
}

TEST_F(NodeMonsterTest, DyingBeforeTheBossIsDeadLosesTheBattle) {
    Enter("KillBossInNSeconds", "60", R"(, "isBoss": true)");
    // The damage is far beyond the role's health, so one hit kills, and there is no attacker to
    // name.
    BattleMediation::role->CutHpByValue(nullptr, DamageType::Physical, "Melee", 1e7f);
    world.WaitForPhase("OnGameEnd Defeat");
}

TEST_F(NodeMonsterTest, NoMonsterDiesWhileTheRoleLiesDeadAndTheNodeStillClearsAfterTheRevival) {
    const std::vector<Ptr<FrameMonster>> zombies = Enter("KillAllMonster", "");
    BattleMediation::role->CutHpByValue(nullptr, DamageType::Physical, "Melee", 1e7f);
    world.WaitForPhase("OnRoleDie");
    // This kill comes while the role is dead and must have no effect, which leaves both zombies
    // for the loop after the revival.
    BattleWorld::Kill(*zombies[1]);
    EXPECT_TRUE(zombies[1]->IsLiving());

    BattleFlow::Instance().RoleRevive();
    // Kills count again after the revival, so the test waits for its phase before it strikes.
    world.WaitForPhase("OnRoleRevive");
    for (const Ptr<FrameMonster>& zombie : zombies) {
        BattleWorld::Kill(*zombie);
    }
    EXPECT_TRUE(BattleMonsterCtrl::Instance().curNodeMonsters.empty());
    world.WaitForPhase("OnNodeSuccess 0");
}

}  // namespace
}  // namespace Game

namespace Game {
namespace {

TEST(NodeMonsterBuildTest, LeavingTheBattleWhileItsFirstMonstersAreBuiltStopsThemQuietly) {
    Testing::BattleWorld world;
    Testing::ExpectedErrors errors;
    ASSERT_TRUE(world.StartBattle());
    // A single step lets the building of the monsters begin without giving it time to finish, so
    // that Leave falls in the middle of it.
    Loop::Step();
    world.Leave();
    // Work that outlived the battle gets a second in which to run and report an error.
    Loop::Advance(1);
    EXPECT_THAT(errors.Take(), testing::IsEmpty());
}

}  // namespace
}  // namespace Game

namespace Game {
namespace {

/// A zombie, and after it a wave of a tank, whose looks the battle has not loaded yet.
constexpr std::string_view kZombieThenTank = R"([{"taskInfos": [{"condition": "LiveNSecond", "args": "600"}],
    "monsterWaveDatas": [
        {"wave": 0, "monsterWaveEndObj": [{"endConditon": "MWED_RemainNMonster", "args": "0"}],
            "monsters": [{"UID": 1, "model": "Zombie", "dataId": 101, "pos": "-2_0_24", "angle": "0_180_0"}]},
        {"wave": 1, "monsterWaveEndObj": [{"endConditon": "MWED_RemainNMonster", "args": "0"}],
            "monsters": [{"UID": 2, "model": "TankDeal", "dataId": 401, "pos": "2_0_24", "angle": "0_180_0"}]}]}])";

TEST(NodeMonsterPauseTest, AWaveWaitsForTheEndOfAPauseToPlaceItsMonsters) {
    BattleWorld world;
    world.SetNodes(kZombieThenTank);
    world.Begin();
    BattleWorld::TurnRoleAway();
    // Wave 0 ends when 0 monsters remain, so killing its lone zombie calls for the tank's wave.
    // The pause follows at once, before the tank can be placed.
    BattleWorld::Kill(*BattleWorld::WaitForMonsters(1).front());
    BattleFlow::Instance().Pause();
    Loop::Advance(3);
    EXPECT_TRUE(BattleMonsterCtrl::Instance().curNodeMonsters.empty()) << "nothing is placed while paused";

    BattleFlow::Instance().UnPause();
    // The tank's looks may still be loading when the pause ends, so its arrival is waited for and
    // not expected at once.
    BattleWorld::WaitUntil([] { return BattleMonsterCtrl::Instance().curNodeMonsters.size() == 1; }, "the tank");
}

}  // namespace
}  // namespace Game
