/*
 * Checks the rules that light and clear red badges against a player's save. A condition is made
 * from its class name, may be given a cell's key, and then answers IsRed(); a click goes to
 * OnClick(), which marks the badge as seen in the player's rows or in a static flag. A test adds
 * rows, asks, clicks and asks again. Some tests also restart the world and ask new condition
 * objects, which shows that the click was stored.
 */
#include <set>
#include <stdexcept>
#include <string>

#include <gmock/gmock.h>

#include "engine/scene/scene_object.h"
#include "framework/core/types/type_util.h"
#include "game/data/config/task_data.h"
#include "game/data/player/player_cache_data.h"
#include "game/data/player/player_item_data.h"
#include "game/data/player/player_level_data.h"
#include "game/data/player/player_mail_data.h"
#include "game/data/player/player_skin_data.h"
#include "game/data/player/player_task_data.h"
#include "game/engagement/achievement_system.h"
#include "game/engagement/red_dot_conditions.h"
#include "game/support/player_world.h"
#include "support/expected_errors.h"

namespace Game {
namespace {

/// Stands for the cell component beside a badge.
struct CellKey final : Object, IRedDotKey {
    std::string redKey() const override { return text; }
    std::string text;
};

// Class names without their namespace. The first test compares the number of different names with
// 100, so adding a condition means changing that number, and a name listed twice makes the count
// fall short.
constexpr const char* kEveryCondition[] = {
    // equipment, pets, head pictures, skills, handbook, rank-up, divine skills
    "RedDotPlayer", "RedDotPlayer1", "RedDotPlayer2", "RedDotPlayer3", "RedDotPlayer4", "RedDotPlayer5",
    "RedDotPlayer6", "RedDotPlayer7", "RedDotPlayer8", "RedDotPet", "RedDotPet1", "RedDotPet2", "RedDotPet3",
    "RedDotPet4", "RedDotPet5", "RedDotPet6", "RedDotPet7", "RedDotHeadPicture", "RedDotHeadPicture1",
    "RedDotHeadPicture2", "RedDotHeadPicture3", "RedDotHeadPicture4", "RedDotHeadPicture5", "RedDotHeadPicture6",
    "RedDotUnlockSkill", "RedDotUnlockSkill1", "RedDotHandbook", "RedDotHandbook1", "RedDotHandbook2",
    "RedDotHandbook_S", "RedDotHandbook_A", "RedDotHandbook_B", "RedDotHandbook_C", "RedDotHandbook_D", "RedDotUpGrade",
    "RedDotUpGrade1", "RedDotUpGrade2", "RedDotUpGrade3", "RedDotDivineSkill",
    // tasks, summary, sign-in, mail, recruiting, account
    "RedDotTask", "RedDotTask1", "RedDotTask2", "RedDotTask3", "RedDotTask4", "RedDotTask5", "RedDotTask6",
    "RedDotSummary", "RedDotSummary1", "RedDotSummary1_1", "RedDotSummary1_2", "RedDotSummary1_3", "RedDotSummary1_4",
    "RedDotSummary1_5", "RedDotSummary1_6", "RedDotSummary2", "RedDotSummary2_0", "RedDotSummary2_1",
    "RedDotSummary2_2", "RedDotSummary2_3", "RedDotSummary2_4", "RedDotSummary2_5", "RedDotSummary3",
    "RedDotSummary3_1", "RedDotSummary3_2", "RedDotSummary3_3", "RedDotSummary3_4", "RedDotSummary3_5", "RedDotSign",
    "RedDotSignForActivity", "RedDotSignForMonth", "RedDotPlayerLevelGift", "RedDotMail", "RedDotMail1",
    "RedDotRecruitTask", "RedDotRecruitTask1", "RedDotAccount",
    // modes, PVP, shop, ranking, hell way, perks
    "RedDotBattleMode", "RedDotBattleMode1", "RedDotBattleMode100", "RedDotBattleModeLordChallenge", "RedDotCounquer",
    "RedDotCounquer1", "RedDotCounquer2", "RedDotPVP", "RedDotCup", "RedDotCup1", "RedDotPVPRoad", "RedDotPVPRoad1",
    "RedDotPVPTask", "RedDotBox", "RedDotShop", "RedDotShopGold", "RedDotShopSoul", "RedDotAlloy", "RedDotRankList",
    "RedDotHellWay", "RedDotHellWay1", "RedDotHellWay2", "RedDotVIP", "RedDotSavingPot"};

// Prefixes the namespace, so "RedDotMail" is looked up as "Game.RedDotMail". An unknown name gives
// an empty pointer, which the RedDotNobody check relies on; the helpers below use the result
// untested, so they need a name that exists.
Ptr<RedDotObj> Condition(const std::string& className) {
    return TypeUtil::CreateInstance<RedDotObj>("Game", "Game." + className);
}

TEST(RedDotConditions, EachOfTheHundredIsMadeByItsNameAsAGameCondition) {
    std::set<std::string> made;
    for (const char* name : kEveryCondition) {
        const Ptr<RedDotObj> condition = Condition(name);
        ASSERT_TRUE(condition.Is<WzRedDotObj>()) << name;
        made.insert(name);
    }
    EXPECT_EQ(made.size(), 100u);

    EXPECT_FALSE(Condition("RedDotNobody"));
    EXPECT_THROW(New<WzRedDotObj>()->IsRed(), std::logic_error) << "the base gives no rule";
}

/// A player whose save the conditions read, with cell keys to hand.
class RedDotRules : public Testing::PlayerWorld {
protected:
    RedDotRules() {
        data.AddRows<AchievementData>(R"(ID,type,isAbandon
            1,Fighting,false
            2,Collect,true)");
        Start();
        data.Start<AchievementSystem>();
        // Clicks pass the badge along; no condition here reads it. One without a class logs that.
        const Testing::ExpectedErrors errors;
        item_ = SceneObject::Create("badge")->AddComponent<RedDotItem>();
    }

    /// A condition that reads the key of a cell.
    Ptr<RedDotObj> Keyed(const std::string& className, const std::string& keyText) {
        const Ptr<RedDotObj> condition = Condition(className);
        const auto key = New<CellKey>();
        key->text = keyText;
        // The fixture keeps a hold on each key, so it lives until the test ends whether or not the
        // condition owns what it points to.
        keys_.push_back(key);
        condition->key = key;
        return condition;
    }

    // Makes a new condition for each question, so the answer cannot come from something an earlier
    // object remembered.
    static bool IsRed(const std::string& className) { return Condition(className)->IsRed(); }

    void Click(const Ptr<RedDotObj>& condition) { condition->OnClick(*item_); }

    // Returns the inserted object itself, so a test can read what a click wrote without a lookup.
    // In the conquer rows value1 names the newest difficulty, value2 turns from "0" to "1" once it
    // has been seen, and value6 holds the chapter as text.
    static Ptr<PlayerCacheData> AddModeRow(const std::string& key, const std::string& value1, const std::string& value2,
                                           int chapter) {
        const auto row = New<PlayerCacheData>();
        row->key = key;
        row->value1 = value1;
        row->value2 = value2;
        row->value6 = std::to_string(chapter);
        PlayerCacheData::Insert(row);
        return row;
    }

    std::vector<Ptr<CellKey>> keys_;
    Ref<RedDotItem> item_;
};

TEST_F(RedDotRules, BackpackTabsSplitByItemTypeAndACellStaysSeenAfterARestart) {
    Add(kWeakRifle, 1);
    Add(kScrap, 2);
    std::string scrapGuid;
    for (const auto& entry : bag.GetAllItem()) {
        if (entry->item->id == kScrap) scrapGuid = entry->guid();
    }

    // The rifle lights tab 2 and the scrap lights tab 4, while RedDotPlayer and RedDotPlayer1
    // light for either. Tabs 3 and 5 stay dark because neither item belongs there.
    for (const char* lit : {"RedDotPlayer", "RedDotPlayer1", "RedDotPlayer2", "RedDotPlayer4"}) {
        EXPECT_TRUE(IsRed(lit)) << lit;
    }
    EXPECT_FALSE(IsRed("RedDotPlayer3"));
    EXPECT_FALSE(IsRed("RedDotPlayer5"));

    Click(Condition("RedDotPlayer2"));
    EXPECT_FALSE(IsRed("RedDotPlayer2")) << "the weapon tab has been looked at";
    EXPECT_TRUE(IsRed("RedDotPlayer4"));

    const Ptr<RedDotObj> cell = Keyed("RedDotPlayer6", scrapGuid);
    EXPECT_TRUE(cell->IsRed());
    EXPECT_FALSE(Keyed("RedDotPlayer6", "-1")->IsRed());
    // The tab click covered the rifle and this one covers the scrap, so no unseen item is left and
    // the badge over the whole backpack goes dark too.
    Click(cell);
    EXPECT_FALSE(cell->IsRed());
    EXPECT_FALSE(IsRed("RedDotPlayer")) << "every item has now been seen";

    Restart();
    EXPECT_FALSE(Keyed("RedDotPlayer6", scrapGuid)->IsRed());
    EXPECT_FALSE(IsRed("RedDotPlayer1"));
}

TEST_F(RedDotRules, OnlyTheNewestConquerDifficultyOfTheHighestChapterIsAnnounced) {
    player.SetMaxChapter(1);
    // The keyed badge needs its key to equal value1, so with "2" stored the card "2" is lit and
    // the card "1" is dark, even while the button itself still waits.
    AddModeRow("BattleMode_Conquer", "2", "0", 1);
    EXPECT_FALSE(IsRed("RedDotCounquer")) << "chapter 1 waits for the third difficulty";
    EXPECT_TRUE(Keyed("RedDotCounquer1", "2")->IsRed());
    EXPECT_FALSE(Keyed("RedDotCounquer1", "1")->IsRed());
    EXPECT_FALSE(Keyed("RedDotCounquer1", "02")->IsRed()) << "keys are compared as text";

    player.SetMaxChapter(3);
    const Ptr<PlayerCacheData> row = AddModeRow("BattleMode_Conquer", "2", "0", 3);
    EXPECT_TRUE(IsRed("RedDotCounquer"));
    Click(Keyed("RedDotCounquer1", "2"));
    EXPECT_EQ(row->value2, "1");
    EXPECT_FALSE(Keyed("RedDotCounquer1", "2")->IsRed());
    EXPECT_FALSE(IsRed("RedDotCounquer2"));

    // Unlocking another difficulty moves value1 on and puts value2 back to "0"; with value2 left
    // at "1" the new difficulty would count as already seen.
    row->value1 = "3";
    row->value2 = "0";
    PlayerCacheData::Update(row);
    EXPECT_TRUE(Keyed("RedDotCounquer1", "3")->IsRed());
    EXPECT_FALSE(Keyed("RedDotCounquer1", "2")->IsRed());
    EXPECT_TRUE(IsRed("RedDotCounquer2"));
}

TEST_F(RedDotRules, TheFirstUnlockedModeDecidesTheModeButtonWhileEachCardReadsItsOwnRow) {
    // Main is seen and Tower is not. The button looks at the first unlocked row, Main, and stays
    // dark although Tower is unseen; Tower's own card is still lit.
    AddModeRow("BattleMode_Main", "1", "1", 1);
    AddModeRow("BattleMode_Tower", "1", "0", 1);
    EXPECT_FALSE(IsRed("RedDotBattleMode"));
    EXPECT_FALSE(IsRed("RedDotBattleMode1"));

    const Ptr<RedDotObj> tower = Keyed("RedDotBattleMode100", "BattleMode_Tower");
    EXPECT_TRUE(tower->IsRed());
    EXPECT_FALSE(Keyed("RedDotBattleMode100", "BattleMode_Main")->IsRed());
    Click(tower);
    EXPECT_FALSE(tower->IsRed());

    Restart();
    EXPECT_FALSE(Keyed("RedDotBattleMode100", "BattleMode_Tower")->IsRed()) << "the click was stored";
}

TEST_F(RedDotRules, AbandonedAchievementsAndSkinlessFragmentsLightOnlyTheSummary) {
    const auto achievements = DataSystem::GetPlayerTable<PlayerAchievementData>();
    for (const Ptr<PlayerAchievementData>& row : achievements->All()) {
        // Here the abandoned achievement is the one that counts as earned. That is enough for the
        // summary badge, but RedDotSummary2 and the badges below it skip abandoned rows.
        row->isGet = row->achievementId == 2;
        achievements->Update(row);
    }
    EXPECT_TRUE(IsRed("RedDotSummary"));
    for (const char* dark : {"RedDotSummary2", "RedDotSummary2_0", "RedDotSummary2_1", "RedDotSummary2_2"}) {
        EXPECT_FALSE(IsRed(dark)) << dark;
    }
    EXPECT_FALSE(Keyed("RedDotSummary2_4", "2")->IsRed());

    const Ptr<PlayerAchievementData> fighting =
        achievements->Where([](const PlayerAchievementData& row) { return row.achievementId == 1; });
    fighting->isGet = true;
    achievements->Update(fighting);
    // Fighting now has an earned achievement that is in use, so its tab lights; Collect still has
    // just the abandoned one.
    EXPECT_TRUE(IsRed("RedDotSummary2_1"));
    EXPECT_FALSE(IsRed("RedDotSummary2_2"));
    EXPECT_TRUE(Keyed("RedDotSummary2_4", "1")->IsRed());

    const auto fragment = New<PlayerSkinFragmentData>();
    fragment->skinID = 0;
    DataSystem::GetPlayerTable<PlayerSkinFragmentData>()->Insert(fragment);
    EXPECT_TRUE(IsRed("RedDotSummary3"));
    for (const char* dark : {"RedDotSummary3_1", "RedDotSummary3_2", "RedDotSummary3_4", "RedDotSummary3_5"}) {
        EXPECT_FALSE(IsRed(dark)) << dark;
    }
}

TEST_F(RedDotRules, AHandbookStageKeyNeedsItsStageCompletedAndUnclaimed) {
    const auto table = DataSystem::GetPlayerTable<PlayerHandbookData>();
    const auto row = New<PlayerHandbookData>();
    row->handbookId = 7;
    // A key is the handbook id and a stage counted from 0. In "1_1_0" stages 0 and 1 are claimed
    // and stage 2 is open, so with 3 completions "7_2" is red and "7_1" is not.
    row->completeCount = 3;
    row->rewardStr = "1_1_0";
    // The row's own badge has been clicked, which must not hide a stage whose reward is still
    // waiting.
    row->state = RedDotState::Clicked;
    table->Insert(row);

    struct Case {
        const char* key;
        bool red;
    };
    // The dark cases are a claimed stage, a key without a stage, a stage past the end, an empty
    // key, a handbook without a row and a stage that is no number.
    for (const Case& c : {Case{"7_2", true}, Case{"7_1", false}, Case{"7", false}, Case{"7_5", false}, Case{"", false},
                          Case{"8_2", false}, Case{"7_x", false}}) {
        EXPECT_EQ(Keyed("RedDotHandbook2", c.key)->IsRed(), c.red) << c.key;
    }
    // Two completions reach stages 0 and 1; stage 2 needs a third.
    row->completeCount = 2;
    table->Update(row);
    EXPECT_FALSE(Keyed("RedDotHandbook2", "7_2")->IsRed());
}

TEST_F(RedDotRules, FlagBadgesClearOnClickUntilAFlagIsRaisedAgain) {
    // The flag is static, so it belongs to the process and not to the save. The click clears it,
    // which also keeps it from staying raised for later tests.
    RedDotSavingPot::isUnlockWatch = true;
    const Ptr<RedDotObj> pot = Condition("RedDotSavingPot");
    EXPECT_TRUE(pot->IsRed());
    Click(pot);
    EXPECT_FALSE(pot->IsRed());
    EXPECT_FALSE(RedDotSavingPot::isUnlockWatch);

    RedDotDivineSkill::isTreeUnlock = true;
    const Ptr<RedDotObj> divine = Condition("RedDotDivineSkill");
    EXPECT_TRUE(divine->IsRed());
    Click(divine);
    EXPECT_FALSE(divine->IsRed());
}

TEST_F(RedDotRules, AKeyedBadgeWithoutAKeyOrAMatchingRowStaysDarkAndItsClickWritesNothing) {
    const auto mail = New<PlayerMailData>();
    DataSystem::GetPlayerTable<PlayerMailData>()->Insert(mail);
    EXPECT_TRUE(IsRed("RedDotMail"));

    const Ptr<RedDotObj> unkeyed = Condition("RedDotMail1");
    EXPECT_FALSE(unkeyed->IsRed());
    Click(unkeyed);
    const Ptr<RedDotObj> other = Keyed("RedDotMail1", "-1");
    EXPECT_FALSE(other->IsRed());
    Click(other);
    EXPECT_EQ(mail->redDotState, RedDotState::None);

    const Ptr<RedDotObj> own = Keyed("RedDotMail1", std::to_string(mail->ID));
    EXPECT_TRUE(own->IsRed());
    Click(own);
    EXPECT_FALSE(own->IsRed());
    EXPECT_TRUE(IsRed("RedDotMail")) << "the mailbox badge asks only whether it is read";
}

TEST_F(RedDotRules, TheTaskButtonStaysDarkWithoutItsLevel) {
    EXPECT_FALSE(IsRed("RedDotTask")) << "the configuration has no level 110105";
}

}  // namespace
}  // namespace Game
