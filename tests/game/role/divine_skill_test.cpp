/*
 * Takes the skill trees through opening, levelling, resetting, restarting and the conversion of
 * old saves. The fixture adds six nodes in two trees; a test starts the systems, opens a tree by
 * its level id, levels nodes through LevelUp and reads back entries, currencies and points.
 * Stopping and starting the systems again shows what the player's data really holds. The old save
 * tests use the same step to run the conversion, so they must write their rows between the two
 * starts.
 */
#include <gtest/gtest.h>

#include "framework/core/log/game_log.h"
#include "game/data/config/item_data.h"
#include "game/data/config/role_data.h"
#include "game/data/currency_system.h"
#include "game/data/data_system.h"
#include "game/data/player/player_level_data.h"
#include "game/data/player/player_role_data.h"
#include "game/engagement/achievement_system.h"
#include "game/engagement/mail_system.h"
#include "game/engagement/red_dot_conditions.h"
#include "game/progression/chapter_system.h"
#include "game/progression/level_system.h"
#include "game/progression/progression_world.h"
#include "game/progression/role/role_system.h"
#include "game/progression/vigor_system.h"
#include "game/role/divine_skill_system.h"
#include "game/role/entries/entry_system.h"
#include "game/services/statistics_system.h"
#include "game/startup/common_system.h"

namespace Game {
namespace {

// The id used in the item row and the consumable row of the fixture, where the type makes it the
// card that a reset uses up.
constexpr int kRevertCard = 14;

/// Tree 1 opens with level 110107 at its start node 10101; 10102 and 10103 follow it, 10104 follows 10102, and 20101
/// is the start of tree 2, which 10105 of tree 1 names among the nodes it follows.
class DivineSkillTest : public Testing::ProgressionWorld {
protected:
    // In entryIds a bar separates the groups of successive levels and an underscore the entries
    // within a group: 1_2|3|4 gives 1 and 2 at level 1, then 3, then 4. The costs are those of one
    // level.
    DivineSkillTest() {
        data.AddRows<ItemData>("ID,type,quality,stackMax,itemAddType\n14,Consumables,Blue,99,InBag");
        data.AddRows<ConsumablesData>("ID,type\n14,SkillRevertCard");
        data.AddRows<DivineSkillData>(
            R"(ID,divineSkillId,chapterId,previousId,isStartPoint,unlockLevelId,maxLevel,entryIds,costItems,costPoint,costGold,costSoul
            1,10101,1,,true,110107,3,1_2|3|4,,1,10,10
            2,10102,1,10101,false,0,3,5|6|7,1_1,2,100,51
            3,10103,1,10101,false,0,3,8,,0,1000000,0
            4,10104,1,10102,false,0,5,9|9|9|9|9,,1,0,0
            5,20101,2,,true,110201,3,,,1,0,0
            6,10105,1,20101,false,0,3,,,1,0,0)");
    }

    // Not called by the constructor, so that a test can add more rows first. The skill system is
    // named last, after the player, level and bag systems.
    void StartAll() {
        data.Start<CommonSystem, CurrencySystem, ItemSystem, EntrySystem, RoleSystem, PlayerSystem, LevelSystem,
                   ChapterSystem, VigorSystem, MailSystem, BackPackSystem, DivineSkillSystem>();
    }

    // Whatever a test still finds afterwards has come through the player's data. Nodes are to be
    // fetched again through Node, not kept from before.
    void RestartAll() {
        data.Stop();
        StartAll();
    }

    // Gives the reason of a refusal, or None when the level was gained. The callback writes to a
    // local variable, so this relies on TryLevelUp answering before it returns. The id must belong
    // to a row, as the node is used without a check.
    LevelUpFailedReason LevelUp(int id) {
        LevelUpFailedReason reason = LevelUpFailedReason::None;
        const Ptr<DivineSkill> node = Node(id);
        node->TryLevelUp(Bind(listener_, [&reason](LevelUpResult, LevelUpFailedReason why) { reason = why; }));
        return reason;
    }

    // Searches by divineSkillId, not by the row's ID, and gives null for an id that no node has.
    Ptr<DivineSkill> Node(int id) const {
        for (const Ptr<DivineSkill>& node : divine().divineSkillList) {
            if (node->data->divineSkillId == id) return node;
        }
        return nullptr;
    }

    static DivineSkillSystem& divine() { return DivineSkillSystem::Instance(); }
    static int Points() { return PlayerSystem::Instance().divineSkillCount(); }

private:
    const Ptr<Object> listener_ = New<Object>();
};

TEST_F(DivineSkillTest, TheStartNodeOpensWithItsLevelAndLevelsFreeOnce) {
    StartAll();
    EXPECT_FALSE(Node(10101)->isUnlock);
    // A node that is still closed is refused with Data, before any cost is looked at.
    EXPECT_EQ(LevelUp(10101), LevelUpFailedReason::Data);

    divine().TryUnlockNewDivineSkillTree(110107);
    EXPECT_TRUE(Node(10101)->isUnlock);
    EXPECT_TRUE(RedDotDivineSkill::isTreeUnlock);
    EXPECT_EQ(LevelUp(10101), LevelUpFailedReason::None) << "the first level is free";
    EXPECT_EQ(Node(10101)->curLevel, 1);
    EXPECT_TRUE(Node(10102)->isUnlock);
    EXPECT_TRUE(Node(10103)->isUnlock);
    EXPECT_FALSE(Node(10104)->isUnlock);
    EXPECT_FALSE(Node(10105)->isUnlock) << "a node of tree 1 follows only nodes of its own tree";
    EXPECT_EQ(divine().entryList, (std::vector<int>{1, 2}));

    EXPECT_EQ(LevelUp(10101), LevelUpFailedReason::Gold) << "the second level costs";
    // Soul comes first and gold second in Afford, as the calls with unequal amounts in the next
    // test show.
    Afford(100, 100);
    player.SetDivineSkillCount(5);
    EXPECT_EQ(LevelUp(10101), LevelUpFailedReason::None);
    EXPECT_EQ(divine().entryList, (std::vector<int>{3})) << "only the current level's group is active";
    // The second level took 10 gold, 10 soul and 1 point, the costs that the first one was spared.
    EXPECT_EQ(Gold(), 90);
    EXPECT_EQ(Soul(), 90);
    EXPECT_EQ(Points(), 4);
}

TEST_F(DivineSkillTest, ChecksGoGoldSoulPointsAndTheLastLevelBeforeAnyCost) {
    StartAll();
    divine().TryUnlockNewDivineSkillTree(110107);
    // Opens 10102 and 10103, which follow this node; without it both would be refused as closed.
    LevelUp(10101);
    EXPECT_EQ(LevelUp(10103), LevelUpFailedReason::Gold) << "gold comes before the points";
    // Gold, soul, points and items are all lacking, and each step below supplies the next one, so
    // the reason moves on in the order of the checks.
    EXPECT_EQ(LevelUp(10102), LevelUpFailedReason::Gold);
    Afford(0, 1000);
    EXPECT_EQ(LevelUp(10102), LevelUpFailedReason::Soul);
    Afford(1000, 1000);
    EXPECT_EQ(LevelUp(10102), LevelUpFailedReason::Point);
    player.SetDivineSkillCount(10);
    EXPECT_EQ(LevelUp(10102), LevelUpFailedReason::Item);
    EXPECT_EQ(Gold(), 1000) << "a refusal spends nothing";

    Afford(0, 0);
    // Puts the node at its maxLevel in both places that hold the level, the live node and the
    // player's row, so that the two agree. With no gold left, the answer Level shows that this
    // check comes before the one for gold.
    Node(10101)->curLevel = 3;
    DataSystem::GetPlayerTable<PlayerDivineSkillData>()
        ->Where([](const PlayerDivineSkillData& row) { return row.divineSkillId == 10101; })
        ->curLevel = 3;
    EXPECT_EQ(LevelUp(10101), LevelUpFailedReason::Level) << "at the top, even without gold";
}

TEST_F(DivineSkillTest, AResetRefundsEveryLevelAndHalfTheGoldAndSoulAndKeepsOnlyTheStartOpen) {
    StartAll();
    divine().TryUnlockNewDivineSkillTree(110107);
    LevelUp(10101);
    Afford(1000, 1000);
    Add(kScrap, 3);
    player.SetDivineSkillCount(10);
    // Three levels of 10102 cost 6 points, 300 gold, 153 soul and 3 scrap, which empties the
    // stack.
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(LevelUp(10102), LevelUpFailedReason::None);
    ASSERT_EQ(StacksOf(kScrap), std::vector<int>{});
    // Leaves no gold or soul over from the levelling before the reset.
    Afford(0, 0);

    int refunded[3] = {};
    const Ptr<Object> listener = New<Object>();
    const auto onRevert = Bind(listener, [&](int points, int soul, int gold, std::vector<Ptr<IItemInfo>> items) {
        refunded[0] = points;
        refunded[1] = soul;
        refunded[2] = gold;
        EXPECT_EQ(items.size(), 3u);
    });
    // Without the card the numbers stay at 0. The same callback serves the second call, where they
    // are filled.
    divine().RevertDivineSkillTree(onRevert);
    EXPECT_EQ(refunded[0], 0) << "no card, no reset";

    Add(kRevertCard, 1);
    divine().RevertDivineSkillTree(onRevert);
    EXPECT_EQ(refunded[0], 1 + 6) << "the free level of the start node counts too";
    // Whole numbers: 163 / 2 gives 81, so the odd half is lost. The 10 is the price of the start
    // node's level, refunded in part although that level was free.
    EXPECT_EQ(refunded[1], (10 + 153) / 2);
    EXPECT_EQ(refunded[2], (10 + 300) / 2);
    // Items come back in full, unlike gold and soul.
    EXPECT_EQ(StacksOf(kScrap), std::vector<int>{3});
    EXPECT_EQ(bag.GetItemCountById(kRevertCard), 0);
    EXPECT_TRUE(Node(10101)->isUnlock);
    EXPECT_EQ(Node(10101)->curLevel, 0);
    EXPECT_FALSE(Node(10102)->isUnlock);
    EXPECT_TRUE(divine().entryList.empty());

    // Shows that the reset itself was saved: the start node stays open and its follower closed.
    RestartAll();
    EXPECT_TRUE(Node(10101)->isUnlock);
    EXPECT_FALSE(Node(10102)->isUnlock);
}

TEST_F(DivineSkillTest, ASaveAtLevelZeroHasEarnedNoPoint) {
    data.AddRows<AchievementData>("ID,subType,reward,args\n1,AchievementGetDivineSkillPoint,1,5");
    // Adds the statistics and achievement systems to those of StartAll, as the checks below read
    // both. It runs twice, once to create the save and once to load it.
    const auto startWithAchievements = [this] {
        data.Start<CommonSystem, CurrencySystem, ItemSystem, EntrySystem, RoleSystem, PlayerSystem, LevelSystem,
                   ChapterSystem, VigorSystem, MailSystem, BackPackSystem, StatisticsSystem, AchievementSystem,
                   DivineSkillSystem>();
    };
    startWithAchievements();
    // Written between the two starts, so the second one meets a save of level 0. Counting level -
    // 1, as the old save tests expect, would give -1 here; points, achievement and statistics must
    // all show 0.
    player.SetLevel(0);
    data.Stop();

    startWithAchievements();
    ASSERT_EQ(player.level(), 0);
    EXPECT_EQ(Points(), 0);
    EXPECT_EQ(AchievementSystem::Instance().GetPlayerAchievementData(1)->args, "0");
    EXPECT_EQ(StatisticsSystem::Instance().playerStatisticsData()->divineSkillPoint, 0);
}

/// A save of the given player level from before the trees: no node row and no point, level 110107 passed, and rows of
/// the retired skills 2, 3 and 4 beside skill 1.
class OldSaveTest : public DivineSkillTest {
protected:
    // Hides the function of the base class but does not override it: RestartAll would still call
    // the shorter list of systems. This class therefore stops and starts by itself.
    void StartAll() {
        data.Start<CommonSystem, CurrencySystem, ItemSystem, EntrySystem, RoleSystem, PlayerSystem, LevelSystem,
                   ChapterSystem, VigorSystem, MailSystem, BackPackSystem, StatisticsSystem, AchievementSystem,
                   DivineSkillSystem>();
    }

    // The first start creates a fresh save, which is then made to look old; the second start
    // converts it. The achievement row has to be there before the first start.
    void ConvertSaveOfLevel(int level) {
        data.AddRows<AchievementData>("ID,subType,reward,args\n1,AchievementGetDivineSkillPoint,1,50");
        StartAll();
        player.SetLevel(level);
        const auto passed = New<PlayerLevelData>();
        passed->levelId = 110107;
        passed->isPass = true;
        DataSystem::GetPlayerTable<PlayerLevelData>()->Insert(passed);
        const auto skills = DataSystem::GetPlayerTable<PlayerSkillData>();
        // Pairs of skill id and level. Skill 1 is not retired and has the highest level, so paying
        // for it by mistake would show in the sum.
        for (const auto [skillId, skillLevel] : {std::pair{1, 9}, {2, 3}, {3, 6}, {4, 7}}) {
            const auto row = New<PlayerSkillData>();
            row->skillId = skillId;
            row->level = skillLevel;
            skills->Insert(row);
        }
        // Taken before the second start, so that the difference is just what the conversion pays.
        goldBefore = Gold();
        data.Stop();
        StartAll();
    }

    int goldBefore = 0;
};

/// A save's level, and the points that it is given: none up to level 10, where the achievement still counts them.
class OldSaveLevelTest : public OldSaveTest, public testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(OldSaveLevelTest, AboveLevelTenItGetsAPointForEachLevelAfterTheFirstAndTheTreesOfPassedLevelsOpen) {
    // The points given jump from 0 at level 10 to 10 at level 11, while the achievement and the
    // statistics count level - 1 in both cases, 9 and 10.
    const auto [level, points] = GetParam();
    ConvertSaveOfLevel(level);
    EXPECT_EQ(Points(), points);
    EXPECT_EQ(player.divineSkillTotalCount(), points);
    EXPECT_EQ(AchievementSystem::Instance().GetPlayerAchievementData(1)->args, std::to_string(level - 1));
    EXPECT_EQ(StatisticsSystem::Instance().playerStatisticsData()->divineSkillPoint, level - 1);
    EXPECT_TRUE(Node(10101)->isUnlock);
    // Tree 2 waits for level 110201, for which the save has no passed row.
    EXPECT_FALSE(Node(20101)->isUnlock);
}

// The two levels on either side of the limit.
INSTANTIATE_TEST_SUITE_P(Levels, OldSaveLevelTest, testing::Values(std::pair{10, 0}, std::pair{11, 10}));

TEST_F(OldSaveTest, EachRetiredSkillIsPaidBackInGoldByItsLevelAndItsRowDeleted) {
    ConvertSaveOfLevel(11);
    // The retired skills stand at levels 3, 6 and 7 and bring 320000 in all. The same sum is kept
    // in playerCompensation and added to the gold.
    EXPECT_EQ(divine().playerCompensation, 20000 + 70000 + 230000);
    EXPECT_EQ(Gold(), goldBefore + 20000 + 70000 + 230000);
    const auto left = DataSystem::GetPlayerTable<PlayerSkillData>()->All();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left.front()->skillId, 1);
}

TEST_F(DivineSkillTest, LevelsAndEntriesSurviveARestartAndAShortEntryListGrantsNothing) {
    StartAll();
    divine().TryUnlockNewDivineSkillTree(110107);
    LevelUp(10101);
    player.SetDivineSkillCount(10);
    ASSERT_EQ(LevelUp(10103), LevelUpFailedReason::Gold);
    // Enough for exactly two levels at 1000000 each. The node costs no points, so the 10 must
    // still be there at the end.
    Afford(0, 2000000);
    ASSERT_EQ(LevelUp(10103), LevelUpFailedReason::None);
    ASSERT_EQ(LevelUp(10103), LevelUpFailedReason::None) << "a level beyond the node's groups";
    // Node 10103 has the single group 8, which belongs to level 1. At level 2 it drops out, and
    // only the start node's 1 and 2 remain.
    EXPECT_EQ(divine().entryList, (std::vector<int>{1, 2})) << "level 2 of a node with one group grants nothing";

    RestartAll();
    EXPECT_EQ(Node(10103)->curLevel, 2);
    // The list is built again from the saved levels, with the same gap for level 2.
    EXPECT_EQ(divine().entryList, (std::vector<int>{1, 2}));
    EXPECT_EQ(Points(), 10);
}

}  // namespace
}  // namespace Game
