// Chapters with their medals and star boxes, the hell way, the handbook and talents.

#include "framework/core/events/event_center.h"
#include "game/data/config/monster_data.h"
#include "game/data/config/role_data.h"
#include "game/data/currency_system.h"
#include "game/data/data_system.h"
#include "game/data/event_id.h"
#include "game/data/player/player_role_data.h"
#include "game/items/currency_info.h"
#include "game/progression/chapter_system.h"
#include "game/progression/handbook_system.h"
#include "game/progression/hell_way_system.h"
#include "game/progression/level_system.h"
#include "game/progression/progression_world.h"
#include "game/progression/talent_system.h"
#include "game/support/game_data.h"
#include "game/support/saved_at_each_payment.h"
#include "support/expected_errors.h"

namespace Game {
namespace {

// Brings up the chapter and hell way systems on a small road table. Tests use player.AddCurrency,
// whose fourth amount is medals, to move a road forward, and they tell which rewards were paid
// from the gold alone.
class Chapters : public Testing::ProgressionWorld {
protected:
    Chapters() {
        // needPassCount is a running total, not the cost of one step: 25 medals pass 10 and 20 and
        // leave 5 towards the step at 100. reward1 is the free track and reward2 the one that must
        // be bought. The whole free track of chapter 1 pays 1 + 10 + 10 = 21 gold, and each step
        // of the bought one pays 100.
        data.AddRows<HellWayData>(R"(chapter,level,needPassCount,reward1,reward2
            1,1,10,101,103
            1,2,20,102,103
            1,10,100,102,103
            2,1,10,101,103
            2,10,50,102,103)");
        Play();
    }

    // Saved progress survives this, so a test calls it again to see what the save holds. Fetch
    // roads and player rows anew afterwards instead of using pointers taken before it.
    void Play() {
        Restart();
        data.Init(CurrencySystem::Instance());
        data.Init(hellWay);
    }

    /// Chapter 1's boxes pay rewards 101 and 102, three in all, and the player holds seven stars and no money.
    void OfferThreeStarBoxesWithSevenStars() {
        // This edits the config row that the chapter system itself reads, so no chapter table has
        // to be added.
        chapters.GetChapterDataById(1)->starReward = "101_102";
        chapters.GetChapterDataById(1)->starRewardCount = 3;
        chapters.AddNewChapterRewards(1);
        chapters.UpdateCurStart(1, 7);
        Afford(0, 0);
    }

    ChapterSystem& chapters = ChapterSystem::Instance();
    HellWaySystem& hellWay = HellWaySystem::Instance();
};

// The new rank alone opens nothing here. InitFinally does the opening, and the Play after it shows
// that the result was saved and that the hell way made its two rows for chapter 2, one for each
// config row.
TEST_F(Chapters, AChapterThatTheRankAllowsOpensAtTheStartWithItsFirstLevelAndRoad) {
    chapters.TryUnlockNewChapter();
    EXPECT_FALSE(chapters.IsUnlockChapter(2));

    player.SetRank(RoleRank::Hero);
    chapters.InitFinally(New<AsyncProcess>());
    Play();
    EXPECT_EQ(player.maxChapter(), 2);
    EXPECT_EQ(player.maxLevel(), 20);
    EXPECT_EQ(LevelSystem::Instance().GetLastLevel().second->levelData->ID, 110201);
    EXPECT_EQ(hellWay.GetPlayerHellWayDataByChapter(2).size(), 2u);
    // There are three roads although the rows added above name only chapters 1 and 2.
    EXPECT_EQ(hellWay.chapterList.size(), 3u);
}

// Chapter 1 takes 90, then 10 of the 30. The other 20 are lost instead of moving on, which is why
// chapter 2 ends at 7 and not at 27.
TEST_F(Chapters, MedalsFillOneChapterAfterAnotherAndTheExcessIsDropped) {
    chapters.UnlockNewChapterOnRankUp();
    for (const int medals : {90, 30, 7}) {
        player.AddCurrency(0, 0, 0, medals);
    }
    EXPECT_EQ(chapters.GetCurMedalCountByChapterId(1), 100);
    EXPECT_EQ(chapters.GetCurMedalCountByChapterId(2), 7) << "without a restart";
}

// Gold ends at 1 + 10, so one of the three calls pays nothing, and six of the seven stars are
// spent.
TEST_F(Chapters, StarBoxesPayInTurnUntilNoneIsLeft) {
    OfferThreeStarBoxesWithSevenStars();
    for (int i = 0; i < 3; ++i) {
        chapters.GetStarReward(1, nullptr);
    }
    EXPECT_EQ(Gold(), 11);
    EXPECT_EQ(chapters.GetCurStar(1), 1);
}

TEST_F(Chapters, AStarBoxAndTheIndexThatKeepsItFromPayingAgainReachTheFileTogether) {
    OfferThreeStarBoxesWithSevenStars();
    // Once all that was written so far is in the file, the file is what a kill at that moment would leave.
    std::vector<std::pair<long, long>> goldAndBoxesInTheFile;
    const Ptr<Object> listener = New<Object>();
    // The event is raised while the claim is still running, so each query sees what had reached
    // the file by the middle of the payment.
    EventCenter::AddListener(
        EventType::UI, EventID::CurrencyAdd,
        Bind(listener, [&](Ptr<CurrencyInfo>, std::int64_t, std::int64_t, std::int64_t, std::int64_t) {
            goldAndBoxesInTheFile.emplace_back(
                Testing::SavedNumber("SELECT demonGold FROM PlayerData"),
                Testing::SavedNumber("SELECT curStarRewardIndex FROM PlayerChapterData WHERE chapterId = 1"));
        }));

    chapters.GetStarReward(1, nullptr);
    // Each also passes on an empty list, so the first matcher proves that the event came at all. A
    // pair of (1, 0) would mean that the gold was stored before the box was marked, and a restart
    // after a kill would offer the box again.
    EXPECT_THAT(goldAndBoxesInTheFile,
                testing::AllOf(testing::Not(testing::IsEmpty()), testing::Each(std::pair<long, long>(0, 0))));
}

// With 25 medals two steps are reached, worth 1 + 10 on the free track and 100 + 100 on the bought
// one. Both tracks are claimed separately, and each claim is then tried again.
TEST_F(Chapters, EachReachedStepOfTheHellWayPaysOnceOnEachTrack) {
    Afford(299, 0);
    player.AddCurrency(0, 0, 0, 25);
    const Ptr<Chapter4HellWay> road = hellWay.chapterList[0];
    EXPECT_EQ(road->level(), 2);
    EXPECT_EQ(road->curLevelCount(), 5);
    EXPECT_EQ(road->GetAllRewardData().second->demonGold, 11);

    // The price is one more than the 299 held, so this purchase must fail and GetRewards pays only
    // the free track. The single claim after it aims at a step already paid and adds nothing.
    road->chapterInfo->unlockPrice = 300;
    hellWay.UnlockHigherPrice(1, nullptr);
    road->GetRewards(nullptr);
    road->rewardList1[0]->GetReward(nullptr);
    EXPECT_EQ(Gold(), 11);

    player.AddCurrency(1, 0, 0, 0);
    hellWay.UnlockHigherPrice(1, nullptr);
    EXPECT_EQ(Soul(), 0);
    // The first round pays the bought track, 11 + 200 = 211. The second starts from the saved
    // claims and must leave the gold as it is.
    for (int start = 0; start < 2; ++start) {
        Play();
        hellWay.chapterList[0]->GetRewards(nullptr);
        EXPECT_EQ(Gold(), 211);
    }
}

// Chapter 2 is not open yet, so the player has no rows for its road when the claim and the
// purchase are made. Both must still be stored, and opening the chapter later must neither forget
// nor double them.
TEST_F(Chapters, ARoadWithoutRowsStillStoresClaimsAndThePurchase) {
    Afford(10, 0);
    player.AddCurrency(0, 0, 0, 1);
    hellWay.chapterList[1]->chapterInfo->unlockPrice = 10;
    hellWay.chapterList[1]->rewardList1[0]->GetReward(nullptr);
    hellWay.UnlockHigherPrice(2, nullptr);
    EXPECT_FALSE(hellWay.chapterList[1]->chapterUnlock());

    chapters.UnlockNewChapterOnRankUp();
    Play();
    hellWay.chapterList[1]->rewardList1[0]->GetReward(nullptr);
    // Two claims of the same step leave one gold, so it paid once. The row count equals the two
    // config rows, so opening the chapter added no second copy.
    EXPECT_EQ(Gold(), 1);
    EXPECT_TRUE(hellWay.chapterList[1]->isUnlock);
    EXPECT_EQ(hellWay.GetPlayerHellWayDataByChapter(2).size(), 2u);
}

TEST_F(Chapters, TheStartCapsAFullChaptersMedalsAndASaveWithoutMedalsCanClaimItsRoadAgain) {
    Afford(0, 0);
    player.AddCurrency(0, 0, 0, 25);
    hellWay.chapterList[0]->GetRewards(nullptr);
    EXPECT_EQ(Gold(), 11);

    const Ptr<PlayerChapterData> chapter = chapters.GetAllUnlockPlayerChapterData().at(0);
    // The row is written straight to the player table, past the cap of 100, because the repair
    // under test happens when the next start loads it.
    chapter->curChapterMedal = 120;
    DataSystem::GetPlayerTable<PlayerChapterData>()->Update(chapter);
    // A total of 0 beside a chapter that holds medals is what makes the start clear the claims on
    // the road.
    player.SetGetTotalMedal(0);
    Play();
    const Ptr<PlayerChapterData> capped = chapters.GetAllUnlockPlayerChapterData().at(0);
    EXPECT_EQ(capped->curChapterMedal, 100);
    EXPECT_TRUE(capped->isFullConquerCount);

    // The roads are built from the rows as the repair left them, so the cleared claims pay at once.
    EXPECT_FALSE(hellWay.chapterList[0]->rewardList1[0]->isReceived);
    hellWay.chapterList[0]->GetRewards(nullptr);
    // The first 11 came from the claims before the restart. Capped at 100 medals, all three free
    // steps are reached and pay 1 + 10 + 10, for 32 in all. The bought track was never unlocked
    // and adds nothing.
    EXPECT_EQ(Gold(), 11 + 1 + 10 + 10);
}

class Handbooks : public Testing::ProgressionWorld {
protected:
    static constexpr auto kImp = static_cast<MonsterModel>(1);
    static constexpr auto kBrute = static_cast<MonsterModel>(2);

    Handbooks() {
        data.AddRows<MonsterBaseData>("ID,model\n1," + EnumName(kImp) + "\n2," + EnumName(kBrute));
        // Each entry has three thresholds with one reward for each, matched by position: 10 kills
        // pay 1 gold, 50 pay 10 and 100 pay 100. Only the level of entry 71 is open in a new save.
        data.AddRows<HandbookData>(R"(handbookId,baseId,args,reward,levelId,sortIndex
            71,1,10_50_100,101_102_103,110101,1
            72,2,10_50_100,101_102_103,110107,2)");
        Play();
    }

    void Play() {
        Restart();
        data.Init(CurrencySystem::Instance());
        data.Init(handbook);
    }

    HandbookSystem& handbook = HandbookSystem::Instance();
};

// GetHandbookById is given 2 for the entry whose handbookId is 72, while GetPlayerHandbookDataById
// and GetReward on the system take 72 itself.
TEST_F(Handbooks, KillsCountFromDiscoveryUpToTheLastThreshold) {
    EXPECT_TRUE(handbook.IsUnlockHandbook(kImp)) << "its level is open in a new save";
    EXPECT_FALSE(handbook.IsUnlockHandbook(kBrute));
    // Kills before discovery are not counted. If these 5 were kept, the 9 below would make 14 and
    // already complete the first stage.
    handbook.UpdateHandbook(kBrute, 5);
    handbook.UnlockHandbook(kBrute);
    ASSERT_EQ(handbook.newList.size(), 1u);

    // The totals run 9, 10 and 130. The first falls one short of a stage, the second meets it
    // exactly, and the third is cut to 100, the last threshold.
    for (const auto& [kills, stages] : {std::pair{9, 0}, {1, 1}, {120, 3}}) {
        handbook.UpdateHandbook(kBrute, kills);
        EXPECT_EQ(handbook.newList[0]->completeCount, stages);
    }
    Play();
    EXPECT_EQ(handbook.GetHandbookById(2)->killCount, 100);
    EXPECT_EQ(handbook.GetHandbookById(1)->killCount, 0);
}

// 50 kills reach two stages, so entry 72 comes before 71 in spite of its higher sortIndex. It
// drops back once both are claimed, though the third stage is still open.
TEST_F(Handbooks, AnEntryLeadsTheListUntilItsRewardsAreClaimedAndEachPaysOnce) {
    Afford(0, 0);
    handbook.UnlockHandbook(kBrute);
    handbook.UpdateHandbook(kBrute, 50);
    EXPECT_EQ(handbook.handbookList[0]->data->handbookId, 72);

    for (int start = 0; start < 2; ++start) {
        // Index 1 is claimed twice and before index 0, so order does not matter and the repeat
        // pays nothing. The second round, after a restart, pays nothing either: 10 + 1 = 11.
        for (const int index : {1, 1, 0}) {
            handbook.GetHandbookById(2)->GetReward(index, nullptr);
        }
        EXPECT_EQ(handbook.handbookList[0]->data->handbookId, 71);
        Play();
    }
    EXPECT_EQ(Gold(), 11);
    EXPECT_EQ(handbook.GetHandbookById(2)->rewardStr, "1_1_0");
}

TEST_F(Handbooks, AClaimedRewardAndTheFlagThatMarksItReachTheFileTogether) {
    Afford(0, 0);
    handbook.UnlockHandbook(kBrute);
    handbook.UpdateHandbook(kBrute, 50);
    const Testing::SavedAtEachPayment file(
        {"SELECT demonGold FROM PlayerData", "SELECT rewardCount FROM PlayerHandbookData WHERE handbookId = 72"});
    handbook.GetHandbookById(2)->GetReward(0, nullptr);
    EXPECT_THAT(file.moments, testing::Not(testing::IsEmpty()));
    EXPECT_THAT(file.moments, testing::Each(std::vector<long>{0, 0})) << "what a kill in the claim leaves";
    // The zeros above would also fit a claim that was never stored, so this checks that the write
    // does follow.
    EXPECT_EQ(Testing::SavedNumber("SELECT rewardCount FROM PlayerHandbookData WHERE handbookId = 72"), 1);
}

// The entry in memory outlives its deleted row. Both ways to claim, through the entry and through
// the system, must report this, and the first must leave the gold at 0.
TEST_F(Handbooks, AnEntryWhosePlayerRowIsGonePaysNothingAndSaysSo) {
    Afford(0, 0);
    handbook.UnlockHandbook(kBrute);
    handbook.UpdateHandbook(kBrute, 50);
    DataSystem::GetPlayerTable<PlayerHandbookData>()->Delete(handbook.GetPlayerHandbookDataById(72));
    Testing::ExpectedErrors errors;
    handbook.GetHandbookById(2)->GetReward(0, nullptr);
    EXPECT_THAT(errors.Take(), testing::Contains(testing::HasSubstr("handbook 72 has no player row")));
    EXPECT_EQ(Gold(), 0);
    handbook.GetReward(72, 1);
    EXPECT_THAT(errors.Take(), testing::Contains(testing::HasSubstr("handbook 72 has no player row")));
}

// Base rows 2 and 3 share one model, and each has a handbook entry. Only the entry of row 2 is
// discovered, and 73 gets no player row.
TEST_F(Handbooks, ABirthDiscoversOnlyTheEntriesOfTheFirstBaseRowOfItsKind) {
    data.AddRows<MonsterBaseData>("ID,model\n3," + EnumName(kBrute));
    data.AddRows<HandbookData>("handbookId,baseId,args,reward,levelId,sortIndex\n73,3,10_50_100,101_102_103,0,3");
    Play();
    handbook.UnlockHandbook(kBrute);
    ASSERT_EQ(handbook.newList.size(), 1u);
    EXPECT_EQ(handbook.newList[0]->data->handbookId, 72);
    EXPECT_FALSE(handbook.GetPlayerHandbookDataById(73));
}

using Talents = Testing::ProgressionWorld;

// Talent 2 needs talent 1 and costs two points, and either currency pays for a level: 5 soul
// fragments or 50 gold.
TEST_F(Talents, AreLearntInOrderForAPriceAndAResetReturnsOneLevelsPointsOnce) {
    data.AddRows<TalentData>("ID,preTalentId,maxLevel,talentPoints,soulFragment,gold\n1,0,3,1,5,50\n2,1,1,2,5,50");
    Start();
    TalentSystem& system = TalentSystem::Instance();
    data.Init(system);
    const Ptr<Talent> first = system.talents[0];
    const Ptr<Talent> second = system.talents[1];
    player.playerData()->curTalentPoints = 10;
    Afford(10, 60);

    EXPECT_FALSE(second->IsLearnable());
    // 10 soul fragments pay for two levels, so the third call changes nothing. Level 2 of 3 is
    // already enough to open the second talent.
    for (int i = 0; i < 3; ++i) {
        first->DoLearn(CurrencyType::SoulFragment);
    }
    EXPECT_EQ(first->curPlayerTalenData->talentLevel, 2);
    EXPECT_TRUE(second->IsLearnable());
    second->DoLearn(CurrencyType::DemonGold);
    EXPECT_FALSE(second->IsLearnable());
    EXPECT_EQ(Gold(), 10);

    system.ResetTalent();
    system.ResetTalent();
    // Learning took 1 + 1 + 2 points and left 6. The reset gives back one level of each talent, 1
    // + 2, which makes 9, and the second reset finds nothing to return.
    EXPECT_EQ(player.playerData()->curTalentPoints, 9);
    EXPECT_FALSE(system.GetPlayerTalentData(1));
}

TEST_F(Talents, AResetDeletesTheTalentsInTheWriteThatGivesTheirPointsBack) {
    data.AddRows<TalentData>("ID,preTalentId,maxLevel,talentPoints,soulFragment,gold\n1,0,3,1,5,50");
    Start();
    TalentSystem& system = TalentSystem::Instance();
    data.Init(system);
    player.playerData()->curTalentPoints = 10;
    Afford(10, 60);
    system.talents[0]->DoLearn(CurrencyType::SoulFragment);
    // Both values are packed into one number so that a single query reads them at the same moment:
    // one talent and 9 points read as 1009. A delete without the refund would show 9, and a refund
    // without the delete 1010.
    const std::string talentsAndPoints =
        "SELECT (SELECT count(*) FROM PlayerTalentData) * 1000 + curTalentPoints FROM PlayerData";
    const long before = Testing::SavedNumber(talentsAndPoints);
    // The last to hear of the reset, after the points are given back: the file still holds what it held before.
    std::vector<long> seen;
    system.OnTalentReset.Add(Unowned([&](int) { seen.push_back(Testing::SavedNumber(talentsAndPoints)); }));
    system.ResetTalent();
    EXPECT_THAT(seen, testing::ElementsAre(before));
    EXPECT_EQ(Testing::SavedNumber(talentsAndPoints), before - 1000 + 1);
}

/// Rows that a designer got wrong: a kind without a row, two thresholds, two rewards, a monster that is not there.
class BrokenHandbooks : public Testing::ProgressionWorld {
protected:
    static constexpr auto kImp = static_cast<MonsterModel>(1);
    static constexpr auto kBrute = static_cast<MonsterModel>(2);
    static constexpr auto kUnlisted = static_cast<MonsterModel>(3);

    // Only row 74 is usable. It shares monster 2 with the faulty row 72, which shows that one bad
    // row does not take its neighbour with it.
    BrokenHandbooks() {
        data.AddRows<MonsterBaseData>("ID,model\n1," + EnumName(kImp) + "\n2," + EnumName(kBrute) + "\n3," +
                                      EnumName(kUnlisted));
        data.AddRows<HandbookData>(R"(handbookId,baseId,args,reward,sortIndex
            71,1,10_50,101_102_103,1
            72,2,10_50_100,101_102,2
            73,9,10_50_100,101_102_103,3
            74,2,10_50_100,101_102_103,4)");
        Restart();
        data.Init(CurrencySystem::Instance());
        data.Init(handbook);
    }

    HandbookSystem& handbook = HandbookSystem::Instance();
};

TEST_F(BrokenHandbooks, UnusableRowsAreLeftOutWithAMessageAndKillsStillCount) {
    Testing::ExpectedErrors errors;
    // The messages come from the unlocking, not from the start, since errors begins to listen only
    // after the constructor has run.
    EXPECT_FALSE(handbook.UnlockHandbook(kImp));
    EXPECT_THAT(errors.Take(), testing::Contains(testing::HasSubstr("handbook row 71")));
    EXPECT_TRUE(handbook.UnlockHandbook(kBrute));
    EXPECT_THAT(errors.Take(), testing::Contains(testing::HasSubstr("handbook row 72")));
    ASSERT_EQ(handbook.handbookList.size(), 1u);
    EXPECT_EQ(handbook.handbookList[0]->data->handbookId, 74);
    handbook.UpdateHandbook(kBrute, 200);
    EXPECT_EQ(handbook.handbookList[0]->killCount, 100);

    // This kind has a monster row but no handbook row, so it is refused and the list does not
    // grow.
    EXPECT_FALSE(handbook.UnlockHandbook(kUnlisted));
    EXPECT_TRUE(handbook.handbookList.size() == 1u);
}

}  // namespace
}  // namespace Game
