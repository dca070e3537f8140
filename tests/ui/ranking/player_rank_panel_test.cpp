/*
 * Checks the leaderboard panel, its person, team and reward lists, the player card, the smaller
 * ranking widgets and the reward pop-ups. Most tests hand a widget data made on the spot and read
 * back its texts and which objects are visible. The same widget is often filled twice, since rows
 * are pooled and must drop the look of their last entry. Others put rewards into the cache of the
 * rank list system and watch the panel or the home screen use them up. The last test uploads a
 * profile to the built-in server and lets the panel download it.
 */
#include "ui/ranking/player_rank_panel.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/assets/template.h"
#include "engine/canvas/controls/scroll_bar.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/core/loop.h"
#include "engine/io/http.h"
#include "engine/io/json.h"
#include "engine/render/texture.h"
#include "framework/core/net/compress_tools.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/ui/panels/pop_panel.h"
#include "framework/ui/panels/ui_mgr.h"
#include "framework/ui/panels/ui_root.h"
#include "game/data/config/pvp_data.h"
#include "game/data/data_system.h"
#include "game/data/enums/screen_names.h"
#include "game/data/player/player_data.h"
#include "game/engagement/task.h"
#include "game/items/item_info.h"
#include "game/items/item_system.h"
#include "game/items/rewards/reward.h"
#include "game/progression/player_system.h"
#include "game/progression/unlock_function_system.h"
#include "game/services/activity_manager.h"
#include "game/services/html_helper.h"
#include "game/services/rank_list_system.h"
#include "game/startup/game_entry.h"
#include "game/startup/setting_system.h"
#include "game/support/started_game.h"
#include "support/player.h"
#include "support/quality_settings.h"
#include "support/ui_stage.h"
#include "ui/character/item_prefab.h"
#include "ui/lobby/main_panel.h"
#include "ui/ranking/person_rank.h"
#include "ui/ranking/player_rank_card.h"
#include "ui/ranking/rank_pictures.h"
#include "ui/ranking/rank_rewards.h"
#include "ui/ranking/team_rank.h"
#include "ui/showcase/ui3d_show_system_rank.h"

namespace Game::UI {
namespace {

using Testing::WaitFor;

// Asks for the state in the scene, so an object under a hidden parent counts as hidden. A test
// must therefore bring up the right page before it asks.
bool Shown(const Ref<SceneObject>& object) {
    return object && object->IsActiveInScene();
}

// The null check comes first, since Owner() needs a component.
bool Shown(const Ref<Component>& widget) {
    return widget && Shown(&widget->Owner());
}

// Builds a list entry whose player id follows from its rank, such as "p5" for 5, so entries of
// different rank have different ids.
RankListInfo Entry(int rank, std::string name, std::string value, int frame = 0) {
    RankListInfo info;
    info.playerId = "p" + std::to_string(rank);
    info.rank = rank;
    info.playerNick = std::move(name);
    info.value = std::move(value);
    info.playerHeadFrame = frame;
    return info;
}

/// A returning player on the home screen, with the season's leaderboard activity open.
class RankPanel : public testing::Test {
protected:
    RankPanel() {
        game_.SkipTutorial();
        game_.Start();
        GameEntry::StartGame();
        WaitFor("levelText");
        const Json entry = Json::Object({{"activityId", 4},
                                         {"status", 1},
                                         {"clockDown", 90061},
                                         {"season", 3},
                                         {"startTime", std::int64_t{0}},
                                         {"endTime", std::int64_t{4102444800}},
                                         {"args", Json::Array()}});
        ActivityManager::Instance().activities.push_back(ActivityBase::CreateActivity(4, 1, 90061, entry));
    }

    static Ref<PlayerRankPanelView> Open() {
        UIMgr::OpenUI(UIName::PlayerRank, true);
        WaitFor("PlayerRank");
        Engine::Loop::Advance(0.5f);
        return UIMgr::GetUIView<PlayerRankPanelView>(UIName::PlayerRank);
    }

    Testing::StartedGame game_;
};

TEST_F(RankPanel, ListRowsAreReusedAndRestyledOnEveryFill) {
    const Ref<PlayerRankPanelView> view = Open();
    ASSERT_TRUE(view);
    PersonRank& list = *view->Widgets().personRank;

    // The list is given a pointer to this map, so the map is declared in the test and outlives
    // each fill. A reference to an element of a std::map stays good when others are added.
    std::map<KeyType, RankListCacheData> lists;
    RankListCacheData& data = lists[KeyType::Score_Person_Class];
    // Rank 1 carries the effect frame and rank 2 a name with tags. Both marks are looked for after
    // the fill, and the first again after a refill without it.
    for (int rank = 1; rank <= 100; ++rank)
        data.cacheDatas.push_back(Entry(rank, rank == 2 ? "<color=red>Red</color>" : "P" + std::to_string(rank),
                                        std::to_string(rank * 10) + ".5", rank == 1 ? kEffectFrame : 0));
    data.cacheSelfData = Entry(5, "Me", "880.5");
    list.Init(KeyType::Score_Person_Class, &lists);
    Engine::Loop::Advance(0.3f);
    Testing::UiStage::Screenshot("PlayerRank_person");

    ASSERT_EQ(list.presonRankPrefabs.size(), 100u);
    // The own score is rounded up, 880.5 to 881, while a row prints its value as it came, "50.5"
    // for rank 5.
    EXPECT_EQ(list.scale->GetText(), "881");
    EXPECT_EQ(list.presonRankPrefabs[4]->scaleText->GetText(), "50.5");
    EXPECT_EQ(list.presonRankPrefabs[1]->nameText->GetText(), "<color=red>Red</color>");
    EXPECT_TRUE(list.presonRankPrefabs[0]->isSelect);
    EXPECT_TRUE(Shown(list.presonRankPrefabs[0]->framObj));

    // Own place 5 of 100 scrolls to 0.95 and selects row 5 alone.
    list.OnSelfeBtn();
    // The position is 1 - 5/100 = 0.95, counted from the far end of the bar, as 1 is the top of
    // the list.
    EXPECT_FLOAT_EQ(list.scrollbar->GetValue(), 0.95f);
    EXPECT_TRUE(list.presonRankPrefabs[4]->isSelect);
    EXPECT_FALSE(list.presonRankPrefabs[0]->isSelect);

    // A smaller list after it hides the surplus rows and makes none, and the reused first row loses the effect frame.
    data.cacheDatas.resize(30);
    data.cacheDatas[0].playerHeadFrame = 0;
    // The mark of a player without a place: rank -1 reads "Unranked", and an empty value reads
    // "0".
    data.cacheSelfData.rank = -1;
    data.cacheSelfData.value = "";
    list.Init(KeyType::Score_Person_Class, &lists);
    Engine::Loop::Advance(0.3f);
    // Rows are never given up for a shorter list: 100 remain, of which the first 30 show and the
    // one after them is hidden.
    EXPECT_EQ(list.presonRankPrefabs.size(), 100u);
    EXPECT_TRUE(Shown(list.presonRankPrefabs[29]));
    EXPECT_FALSE(Shown(list.presonRankPrefabs[30]));
    EXPECT_FALSE(Shown(list.presonRankPrefabs[0]->framObj));
    EXPECT_EQ(list.rank->GetText(), "Unranked");
    EXPECT_EQ(list.scale->GetText(), "0");
    // Without an own place there is no row to jump to, and the first row ends up selected.
    list.OnSelfeBtn();
    EXPECT_TRUE(list.presonRankPrefabs[0]->isSelect);
}

TEST_F(RankPanel, AHostileListShowsPlainNamesAndLeavesOutWhatItDoesNotKnow) {
    const Ref<PlayerRankPanelView> view = Open();
    PersonRank& list = *view->Widgets().personRank;
    constexpr int kUnknownPicture = 999999;
    constexpr int kHuge = 1'000'000'000;

    std::map<KeyType, RankListCacheData> lists;
    RankListCacheData& data = lists[KeyType::Score_Person_Class];
    // Values at the edges: a negative rank, a score that is no number, a picture id without a
    // picture, a rank of a billion, and an entry that is nearly empty. Each must still get its
    // row.
    data.cacheDatas = {Entry(-5, "Red", "x", kUnknownPicture), Entry(kHuge, "<color=red>Red</color>", "1000000000"),
                       Entry(0, "", "")};
    data.cacheDatas[1].playerHead = kUnknownPicture;
    data.cacheDatas[1].curPendant = -7;
    // 1e400 is beyond what a double can hold, and the own score falls back to "0".
    data.cacheSelfData = Entry(kHuge, "<b>Me</b>", "1e400");
    list.Init(KeyType::Score_Person_Class, &lists);
    Engine::Loop::Advance(0.3f);

    ASSERT_EQ(list.presonRankPrefabs.size(), 3u);
    const PresonRankPrefab& tagged = *list.presonRankPrefabs[1];
    EXPECT_EQ(tagged.rankText->GetText(), "1000000000");
    EXPECT_EQ(tagged.scaleText->GetText(), "1000000000");
    // Drawn with its tags as letters, the name is wider than the same name without them.
    EXPECT_GT(tagged.nameText->ContentWidth(), list.presonRankPrefabs[0]->nameText->ContentWidth());
    EXPECT_FALSE(Shown(tagged.icon));
    EXPECT_FALSE(Shown(tagged.pendantIcon));
    EXPECT_FALSE(Shown(list.presonRankPrefabs[0]->fram));
    EXPECT_EQ(list.presonRankPrefabs[0]->rankText->GetText(), "-5");
    EXPECT_EQ(list.nameText->GetText(), "<b>Me</b>");
    EXPECT_EQ(list.rank->GetText(), "1000000000");
    EXPECT_EQ(list.scale->GetText(), "0");

    // The own place lies beyond the list: the jump goes to its end and selects no other row.
    list.OnSelfeBtn();
    // 1 - 1000000000/3 would be far below zero, so the position has to be limited to the range of
    // the bar.
    EXPECT_GE(list.scrollbar->GetValue(), 0.0f);
    EXPECT_LE(list.scrollbar->GetValue(), 1.0f);
    EXPECT_TRUE(list.presonRankPrefabs[0]->isSelect);
    EXPECT_FALSE(list.presonRankPrefabs[1]->isSelect);
}

TEST_F(RankPanel, NoListShowsThePlaceholdersAndTheNoEntriesMark) {
    const Ref<PlayerRankPanelView> view = Open();
    PersonRank& list = *view->Widgets().personRank;
    // A null cache is a valid argument and stands for a list that has not arrived.
    list.Init(KeyType::PVPCup_Person_Group, nullptr);
    EXPECT_TRUE(Shown(list.noRankObl));
    EXPECT_EQ(list.rank->GetText(), "Unranked");
    EXPECT_EQ(list.scaleTt->GetText(), "Trophies");
    EXPECT_FALSE(Shown(list.iconBg));
}

TEST_F(RankPanel, RangeButtonsAskForTheKeyTypeOfTheFamily) {
    // A key type is made of a family, such as the team score, and a range, such as the company.
    EXPECT_EQ(KeyTypeOf(Sub::Score_Team, RangeType::Company), KeyType::Score_Team_Company);
    EXPECT_EQ(KeyTypeOf(Sub::PVPCup_Person, RangeType::Group), KeyType::PVPCup_Person_Group);
    const Ref<PlayerRankPanelView> view = Open();
    // The family button comes first, because the range button completes whatever family is chosen.
    view->OnTeamScoreBtn();
    view->OnDownBtn(RangeType::Company);
    EXPECT_EQ(view->curType, KeyType::Score_Team_Company);
    EXPECT_TRUE(view->isCompany);
}

TEST_F(RankPanel, TheSeasonClockShowsDaysAndTwoDigitTime) {
    const Ref<PlayerRankPanelView> view = Open();
    // The activity has 90061 seconds left: 86400 + 3600 + 60 + 1, which is 1 day and 01:01:01. The
    // pattern also allows 01:01:00, as the clock may tick while the panel opens.
    EXPECT_EQ(view->Widgets().dayText->GetText(), "1 days");
    EXPECT_THAT(view->Widgets().refreshText->GetText(), testing::MatchesRegex("01:01:0[0-1]"));
}

TEST_F(RankPanel, TeamListsColourTheIdByThePlace) {
    const Ref<PlayerRankPanelView> view = Open();
    TeamRank& list = *view->Widgets().teamRank;
    std::map<KeyType, RankListCacheData> lists;
    RankListCacheData& data = lists[KeyType::Combat_Team_Class];
    for (int rank = 1; rank <= 5; ++rank)
        data.cacheDatas.push_back(Entry(rank, "Team " + std::to_string(rank), std::to_string(rank * 100)));
    // A place of 0 counts as unranked, just as -1 does in the person list.
    data.cacheSelfData = Entry(0, "Mine", "120");
    // Brings the team page up before the list is filled, since rows under a hidden page would not
    // count as shown.
    view->OnTeamCombatBtn();
    list.Init(KeyType::Combat_Team_Class, &lists);
    Engine::Loop::Advance(0.3f);
    Testing::UiStage::Screenshot("PlayerRank_team");
    EXPECT_EQ(list.rankListType, RankListType::Combat);
    EXPECT_EQ(list.rankText->GetText(), "Unranked");
    // The second place is marked by its own colour and effect, and the plain number is hidden.
    const TeamRankPrefab& second = *list.teamRankPrefabs[1];
    EXPECT_EQ(second.idText->color, second.nameColor2);
    EXPECT_TRUE(Shown(second.effect2));
    EXPECT_FALSE(Shown(second.rankText));
}

TEST_F(RankPanel, PersonRewardsKeepTheirTierWhenATierPaysNothing) {
    const Ref<PlayerRankPanelView> view = Open();
    view->OnRewardBtn();
    PersonReward& rewards = *view->Widgets().personReward;
    ASSERT_EQ(rewards.rankRewardPrefabs.size(), 4u) << "the class list's tiers";
    // Gives the rows time to appear one after another. Without it the fourth row could not be
    // expected to be visible right after the next fill.
    Engine::Loop::Advance(1);
    // A longer list keeps showing the rows it had, and reveals the new ones after them.
    rewards.Init(KeyType::Score_Person_Group);
    // The list grows from 4 to 7 tiers. Row 3 was there and stays visible, and row 4 is new and
    // waits for its turn.
    EXPECT_TRUE(Shown(rewards.rankRewardPrefabs[3]));
    EXPECT_FALSE(Shown(rewards.rankRewardPrefabs[4]));
    Engine::Loop::Advance(1);
    Testing::UiStage::Screenshot("PlayerRank_rewards");
    ASSERT_EQ(rewards.rankRewardPrefabs.size(), 7u);
    EXPECT_EQ(rewards.rewards1.size(), 7u);
    EXPECT_EQ(rewards.rankRewardPrefabs[3]->rankText->GetText(), "4-50");
    EXPECT_EQ(rewards.rankRewardPrefabs[6]->rankText->GetText(), "201-10000");
    rewards.Init(KeyType::Score_Person_Class);
    // The fourth row is reused, and its places change from "4-50" to "4-10" with the list.
    EXPECT_EQ(rewards.rankRewardPrefabs[3]->rankText->GetText(), "4-10");
    EXPECT_FALSE(Shown(rewards.rankRewardPrefabs[4]));
    EXPECT_FALSE(Shown(rewards.rankRewardPrefabs[0])) << "a list that does not grow reveals its rows one by one";
}

// Past the season list, a tier's season column follows the first rule that fits it: the group list's last row pays the
// last season reward, a row with a season entry its own, a row with a weekly reward the last one on the group list and
// none elsewhere, a row with only a daily reward the last one, and a row that pays nothing, nothing.
TEST_F(RankPanel, PersonRewardColumnsPastTheSeasonListFollowTheFirstRuleThatFits) {
    constexpr int kFirstSeason = 7621;
    constexpr int kLastSeason = 7622;
    // Finds the config row of a list, daily or not. The result points into the shared table, so
    // the writes below change what the panel reads, and they are made before it opens.
    const auto row = [](KeyType keyType, bool isDaily) {
        return DataSystem::GetConfigTable<RankListData>()->Where([keyType, isDaily](const RankListData& data) {
            return data.keyType == keyType && data.isDailyReward == isDaily;
        });
    };
    // Places 51 to 100 of the company list pay only daily, those of the group list nothing; the group list's last band
    // pays only weekly.
    row(KeyType::Score_Person_Company, false)->reward5 = 0;
    row(KeyType::Score_Person_Group, true)->reward5 = 0;
    row(KeyType::Score_Person_Group, false)->reward5 = 0;
    row(KeyType::Score_Person_Group, true)->reward7 = 0;
    for (KeyType keyType : {KeyType::Score_Person_Class, KeyType::Score_Person_Company, KeyType::Score_Person_Group}) {
        // Two season entries for each list: tiers 0 and 1 have their own, and every tier from row
        // 2 on is past the end and falls under the rules above.
        std::vector<RankRewardInfo>& season = RankListSystem::Instance().seasonAllRewardCacheData[keyType];
        season.clear();
        for (int id : {kFirstSeason, kLastSeason}) {
            RankRewardInfo info;
            info.type = keyType;
            info.rewardId = id;
            season.push_back(info);
        }
    }
    // The expected gold is taken from the rewards themselves, so the test does not depend on the
    // amounts in the config.
    const int firstSeasonGold = Reward::CreateReward(kFirstSeason, RewardFrom::Other)->GetAllItemShow().at(0)->count;
    const int lastSeasonGold = Reward::CreateReward(kLastSeason, RewardFrom::Other)->GetAllItemShow().at(0)->count;

    // One tier and what its three columns should show. The row counts from 0.
    struct Case {
        KeyType keyType;
        std::size_t row;
        bool daily;
        bool weekly;
        int seasonGold;  // 0: an empty column
    };
    // The first case stays within the two season entries, the others lie past them. Rows 4 and 6
    // of the group list both pay neither daily nor weekly, yet row 6 is the last of the seven
    // tiers and still gets the last season reward.
    const Case cases[] = {
        {KeyType::Score_Person_Class, 0, true, true, firstSeasonGold},    // its own season entry
        {KeyType::Score_Person_Class, 2, true, true, 0},                  // weekly, not the group list
        {KeyType::Score_Person_Company, 4, true, false, lastSeasonGold},  // daily only
        {KeyType::Score_Person_Group, 3, true, true, lastSeasonGold},     // weekly, the group list
        {KeyType::Score_Person_Group, 4, false, false, 0},                // nothing
        {KeyType::Score_Person_Group, 6, false, false, lastSeasonGold},   // the last row, without a daily reward
    };
    const Ref<PlayerRankPanelView> view = Open();
    view->OnRewardBtn();
    PersonReward& rewards = *view->Widgets().personReward;
    for (const Case& each : cases) {
        SCOPED_TRACE(testing::Message() << EnumName(each.keyType) << " row " << each.row);
        // The same panel serves all cases, so a column left over from the case before would show
        // up as a wrong amount.
        rewards.Init(each.keyType);
        const RankRewardPrefab& tier = *rewards.rankRewardPrefabs.at(each.row);
        EXPECT_EQ(tier.itemPrefabs.at(0)->Owner().IsActive(), each.daily);
        EXPECT_EQ(tier.itemPrefabs2.at(0)->Owner().IsActive(), each.weekly);
        const Ref<ItemPrefab>& season = tier.itemPrefabs3.at(0);
        // A hidden cell is read as 0, which lets an empty column and an amount be compared in one
        // line.
        EXPECT_EQ(season->Owner().IsActive() ? season->itemShow->count : 0, each.seasonGold);
    }
}

constexpr int kGreenRifle = 31101201;

// Pops the card of a player and lets it settle for half a second. The result is null when the
// window is not the expected type, so each caller asserts it first.
Ref<PopPlayerRankInfo> OpenCard(const RankListPlayerInfo& player) {
    const Ref<PopPanel> pop =
        UIMgr::Pop(PopPanel::Create(PopName::PopPlayerRankInfo, {Value::Box(player)}), PopType::Now);
    Engine::Loop::Advance(0.5f);
    return pop.As<PopPlayerRankInfo>();
}

TEST_F(RankPanel, TheCardRebuildsTheEquipmentAndSkipsWhatItCannotShow) {
    RankListPlayerInfo player;
    player.playerNick = "<b>Bold</b>";
    // Two rifles and no pistol: the first rifle takes the slot; an unknown id is passed over.
    player.equipWeapons = std::to_string(kGreenRifle) + "_2001_2002|" + std::to_string(kGreenRifle + 100) + "|999";
    player.rankType = 9;
    player.roleRank = -3;
    const Ref<PopPlayerRankInfo> card = OpenCard(player);
    ASSERT_TRUE(card);
    Testing::UiStage::Screenshot("PopPlayerRankInfo_equipment");
    const PlayerRank_PlayerWeaponInfo& page = *card->weaponInfo;
    ASSERT_EQ(page.weaponInfos.size(), 2u);
    EXPECT_EQ(page.equipDic.size(), 2u);
    // Finds an equipment slot by the name of its kind, or gives null when the page has no such
    // slot.
    const auto slot = [&page](const std::string& sub) {
        for (const Ref<PlayerRankEquipItem>& each : page.equipItems)
            if (each->sub == sub) return each;
        return Ref<PlayerRankEquipItem>();
    };
    ASSERT_TRUE(slot("Rifle")->itemInfo);
    EXPECT_EQ(slot("Rifle")->itemInfo->id, kGreenRifle);
    EXPECT_FALSE(slot("Pistol")->itemInfo);

    slot("Rifle")->OnBtn();
    Engine::Loop::Advance(0.3f);
    Testing::UiStage::Screenshot("PopPlayerRankInfo_weapon");
    EXPECT_TRUE(Shown(card->pWeapoinInfo));
    EXPECT_TRUE(Shown(card->pWeapoinInfo->entrieName[1]));
    EXPECT_FALSE(Shown(card->pWeapoinInfo->entrieName[2]));

    // A rank-up type and a rank that name nothing leave their texts as they were; no statistics leave them blank.
    card->rankInfo->SetInfo(&player);
    Engine::Loop::Advance(0.3f);
    Testing::UiStage::Screenshot("PopPlayerRankInfo_info");
    EXPECT_EQ(card->rankInfo->gameTime->GetText(), "");
    EXPECT_EQ(card->rankInfo->nameText->GetText(), "<b>Bold</b>");
}

// The staging waits for a pistol or a rifle only to put one in the role's hands: a player who carries neither still
// stands on the booth.
TEST_F(RankPanel, TheCardShowsTheRoleOfAPlayerWithoutAPistolOrARifle) {
    RankListPlayerInfo player;
    player.skinId = 101;
    const Ref<PopPlayerRankInfo> card = OpenCard(player);
    ASSERT_TRUE(card);
    // The role is put on the booth some time after the card opens, so the stage is given two
    // seconds before it is read.
    Engine::Loop::Advance(2);
    const UI3DShowSystem_Rank& stage = UI3DShowSystem_Rank::Instance();
    ASSERT_TRUE(stage.cur3DPlayer);
    EXPECT_TRUE(Shown(stage.cur3DPlayer));
    EXPECT_TRUE(Shown(card->rankRawImage));
}

// The card's picture of the ranked look follows the quality settings, even while the card is closed.
TEST_F(RankPanel, TheCardsPictureFollowsTheQualitySettingsWhileItIsClosed) {
    const Ref<PopPlayerRankInfo> card = OpenCard(RankListPlayerInfo{});
    ASSERT_TRUE(card);
    // Closed before a setting changes, while the reference keeps the card within reach for reading
    // its texture.
    card->Close();
    Engine::Loop::Advance(0.5f);
    // The rows run in order, and each starts from the picture the one before it left. The audio
    // row shows this: it passes 480 and Performance, yet the size stays at the 2400 by 1080 of the
    // row above.
    Testing::ExpectPictureFollows(
        {
            {SettingItem::TextureQuality, 480, GameQuality::High, {640, 640}},
            {SettingItem::TextureQuality, 1080, GameQuality::High, {720, 720}},
            {SettingItem::Quality, 1080, GameQuality::Performance, {2155, 970}},
            {SettingItem::Quality, 1080, GameQuality::Equilibrium, {2400, 1080}},
            {SettingItem::Audio, 480, GameQuality::Performance, {2400, 1080}},  // nothing to follow
        },
        [&card] { return card->rankRawImage->texture; });
}

TEST_F(RankPanel, TheCardLeavesOutRanksAndPicturesThatNameNothing) {
    RankListPlayerInfo player;
    player.playerNick = "<color=red>Vexa</color>";
    player.rankType = -2;
    player.roleRank = -9;
    player.vipLevel = -1;
    player.playerHead = 999999;
    player.playerHeadFrame = -4;
    // Counts are printed as they come, the very large one and the negative one alike.
    player.playerStatisticsInfo = RankListStatisticsInfo{.killMonsterCount = 1'000'000'000, .petCount = -3};
    const Ref<PopPlayerRankInfo> card = OpenCard(player);
    ASSERT_TRUE(card);
    PlayerRank_PlayerRankInfo& page = *card->rankInfo;
    // The texts are remembered before the fill, because a rank that names nothing must leave them
    // untouched, whatever they said.
    const std::string rankTypeBefore = page.rankType->GetText();
    const std::string roleRankBefore = page.roleRank->GetText();
    page.SetInfo(&player);
    Engine::Loop::Advance(0.3f);
    EXPECT_EQ(page.killMonster->GetText(), "1000000000");
    EXPECT_EQ(page.petCount->GetText(), "-3");
    EXPECT_EQ(page.rankType->GetText(), rankTypeBefore);
    EXPECT_EQ(page.roleRank->GetText(), roleRankBefore);
    EXPECT_FALSE(Shown(page.icon));
    EXPECT_FALSE(Shown(page.frameIcon));
    EXPECT_EQ(page.nameText->GetText(), "<color=red>Vexa</color>");
}

// Loads a packaged template by name and puts it under the UI root. Its root object must carry a
// component of type T.
template <class T>
Ref<T> Place(const char* name) {
    return Assets::Load<Template>(name)->Instantiate(UIRoot::MNormalTrans())->GetComponent<T>();
}

TEST_F(RankPanel, TheStripAndThePodiumShowWhatTheyAreHandedAndBlankTheRest) {
    // The widgets receive pointers to these entries, so the entries are kept in constants that
    // outlive the widgets' use and never move.
    const std::vector<RankListInfo> players = {Entry(1, "Ada", "99.2", kEffectFrame), Entry(2, "Bo", "80")};
    const RankListInfo own = Entry(-1, "Me", "");

    const Ref<PlayerRank_Top50> strip = Place<PlayerRank_Top50>("PlayerRankTop50");
    // The null in the middle is skipped and takes no row: three pointers make two rows, and the
    // second player gets the effect of the second place.
    strip->Init({&players[0], nullptr, &players[1]}, &own);
    Engine::Loop::Advance(0.3f);
    Testing::UiStage::Screenshot("PlayerRankTop50");
    ASSERT_EQ(strip->playerRankPrefabs.size(), 2u);
    // A score is rounded up here too: 99.2 becomes 100.
    EXPECT_EQ(strip->playerRankPrefabs[0]->scoreText->GetText(), "100");
    EXPECT_TRUE(Shown(strip->playerRankPrefabs[0]->no1Effect));
    EXPECT_TRUE(Shown(strip->playerRankPrefabs[1]->no2Effect));
    EXPECT_EQ(strip->rank->GetText(), "Unranked");
    EXPECT_EQ(strip->score->GetText(), "0");
    // An empty list with no own entry must hide the rows of the fill before.
    strip->Init({}, nullptr);
    EXPECT_FALSE(Shown(strip->playerRankPrefabs[0]));
    // Removed before the podium is placed under the same root, so the two do not overlap in the
    // picture.
    strip->Owner().Destroy();

    const Ref<PlayerRank_TopThree> podium = Place<PlayerRank_TopThree>("PlayerRankTopThree");
    // Two players for three places. The third keeps its label "No. 3" but has an empty name and no
    // icon.
    podium->Init({&players[0], &players[1]}, &own, nullptr);
    Engine::Loop::Advance(0.3f);
    Testing::UiStage::Screenshot("PlayerRankTopThree");
    EXPECT_EQ(podium->numTextList[1]->GetText(), "No. 2");
    EXPECT_EQ(podium->numTextList[2]->GetText(), "No. 3");
    EXPECT_EQ(podium->nameTextList[2]->GetText(), "");
    EXPECT_FALSE(Shown(podium->iconList[2]));
}

TEST_F(RankPanel, TheCombinedPaneShowsAWeaponOrACore) {
    const Ref<PlayerRankEquipInfo> pane = Place<PlayerRankEquipInfo>("PlayerRankEquipInfoPane");
    // The weapon and its entry text are handed over separately, the text in the form the player
    // card uses: the id, then the entries after "_".
    pane->Init(ItemSystem::Instance().CreateItemInfo(kGreenRifle), std::to_string(kGreenRifle) + "_2001");
    Engine::Loop::Advance(0.3f);
    Testing::UiStage::Screenshot("PlayerRankEquipInfo");
    EXPECT_TRUE(pane->isOpen);
    EXPECT_TRUE(Shown(pane->weaponObjs[0]));
    // Weapon and core parts share the pane, so showing one kind has to hide the other.
    EXPECT_FALSE(Shown(pane->armorObjs[0]));
    EXPECT_EQ(pane->baseTypeText->GetText(), "Normal");
    pane->Close();
    EXPECT_FALSE(pane->isOpen);
    EXPECT_FALSE(Shown(pane));
}

/// A rank task whose progress text is fixed.
class FixedProgress final : public Task {
public:
    std::string progress;
    // The row takes its progress from this text, which lets a test hand it any string, even one
    // that is no progress at all.
    std::string taskAsk() const override { return progress; }

protected:
    void OnInit(const std::optional<std::string>&) override {}
    std::string UpdateData(const Args&) override { return progress; }
    // Never complete, so the state of the task stays as it was given to Init, whatever the
    // progress says.
    bool TryComplete() const override { return false; }
};

TEST_F(RankPanel, TaskRowsReadTheirProgressAndNeverDivideByZero) {
    constexpr int kRankTask = 3601;
    const Ref<TeamTaskPrefab> row = TeamTaskPrefab::Allocate();
    struct Case {
        const char* progress;
        int have;
        int need;
        float fill;
    };
    // 3/10 fills 0.3. A need of 0 leaves the bar empty instead of dividing by it, a text without
    // numbers reads as 0 of 0, and 12/10 would be 1.2 but stops at 1.
    for (const Case& each :
         {Case{"3/10", 3, 10, 0.3f}, Case{"3/0", 3, 0, 0}, Case{"oops", 0, 0, 0}, Case{"12/10", 12, 10, 1}}) {
        const Ptr<FixedProgress> task = New<FixedProgress>();
        task->Init(kRankTask, std::nullopt, false, false, 0, DateTime());
        // Set before the row is filled, since the row reads the text in its Init.
        task->progress = each.progress;
        row->Init(task);
        EXPECT_EQ(row->haveCount, each.have) << each.progress;
        EXPECT_EQ(row->needCount, each.need) << each.progress;
        EXPECT_EQ(row->needText->GetText(), "/" + std::to_string(each.need)) << each.progress;
        EXPECT_FLOAT_EQ(row->fullImage->fillAmount, each.fill) << each.progress;
    }
}

TEST_F(RankPanel, SeasonRewardsPopUpOncePerBoardAndLeaveNothingForTheHomeScreen) {
    const Ref<PlayerRankPanelView> view = Open();
    constexpr int kReward = 5001;
    RankRewardCache cache;
    // Rewards on two boards, one for a person and one for a team, so the panel has more than one
    // pop-up to show from a single cache.
    cache[KeyType::Score_Person_Class] = RankRewardInfo("5:1:1", "2", kReward, 25);
    cache[KeyType::Score_Team_Group] = RankRewardInfo("5:2:3", "1", kReward, 25);
    RankListSystem::Instance().seasonRewardCacheData = cache;
    view->RankDayAndWeakEnd();
    // The cache is emptied by the call itself, before a pop-up is seen. The home screen finds
    // nothing in it later and cannot show the same reward twice.
    EXPECT_FALSE(RankListSystem::Instance().seasonRewardCacheData.has_value());
    WaitFor("PopRankGetReward");
    Engine::Loop::Advance(0.5f);
    Testing::UiStage::Screenshot("PlayerRank_season_reward");
}

// A reward that a reset pays while the home screen is up pops up when the player next comes back to it.
TEST_F(RankPanel, RewardsPaidWhileTheHomeScreenIsUpPopUpAtTheNextReturnToIt) {
    RankRewardCache cache;
    cache[KeyType::Score_Person_Class] = RankRewardInfo("5:1:1", "2", 5001, 25);
    RankListSystem::Instance().dailyRewardCacheData = cache;
    // Opens the locked functions first, so that the player panel can be entered whatever the
    // player's level.
    UnlockFunctionSystem::Instance().QuickUnlockForGM();
    UIMgr::GetUIView<MainPanelView>(UIName::Main)->OpenPanel(UIName::Player);
    // Waits until the home screen has really gone, so that stepping back counts as a return to it.
    Testing::WaitGone("Main/startBtn");
    UIMgr::TryBackUI();
    WaitFor("PopRankGetReward");
    EXPECT_FALSE(RankListSystem::Instance().dailyRewardCacheData.has_value());
}

// The look of a ranked player waits for a pistol or a rifle only to put one in the role's hands: a player who carries
// neither still shows the melee weapon and the rank circle.
TEST(RankPanelOnLoopback, APlayerWithoutAPistolOrARifleStillShowsTheMeleeWeaponAndTheRankCircle) {
    // Makes its own game instead of using the fixture, whose constructor has already started one:
    // the built-in server has to be chosen before Start.
    Testing::StartedGame game;
    game.SkipTutorial();
    game.UseBuiltInServer();
    game.Start();
    GameEntry::StartGame();
    WaitFor("levelText");

    RankListInfo player;
    player.playerId = PlayerSystem::Instance().playerData()->playerId;
    // A profile under the player's own id and the server's current season. It has a melee skin and
    // the rank Legend, but its weapon list is empty, which is the case under test.
    const Json profile = Json::Object({{"season", RankListSystem::Instance().serverSeasonId},
                                       {"playerId", player.playerId},
                                       {"playerNick", "Unarmed"},
                                       {"skinId", 101},
                                       {"meleeWeaponSkin", 201},
                                       {"roleRank", static_cast<int>(RoleRank::Legend)},
                                       {"equipWeapons", ""},
                                       {"combat", "100"}});
    // The profile travels compressed, as the content field of an outer JSON object. The request is
    // sent and answered before the panel opens, so the later download finds it.
    HttpRequest upload{.url = ConstKey::server_address() + "/api/v1/activity/rank",
                       .method = "POST",
                       .headers = HtmlHelper::GetServerHeader(),
                       .body = Json::Object({{"content", CompressTools::CompressString(profile.Dump())}}).Dump(),
                       .timeoutSeconds = 10};
    upload.headers["Content-Type"] = "application/json";
    // Reads the code inside the answer's body, so a refusal by the server stops the test here and
    // not at the missing look further down.
    ASSERT_EQ(Json::Parse(SendHttp(upload).body)["code"].AsInt(), 200);

    UIMgr::OpenUI(UIName::PlayerRank, true);
    WaitFor("PlayerRank");
    const Ref<PlayerRankPanelView> view = UIMgr::GetUIView<PlayerRankPanelView>(UIName::PlayerRank);
    ASSERT_TRUE(view);
    // The list's first player has had its look shown by now.
    Engine::Loop::Advance(3);
    view->DownLoadPlayer(RankListType::Vip, player);
    const UI3DShowSystem_Rank& stage = UI3DShowSystem_Rank::Instance();
    Engine::Loop::Advance(3);
    // Legend is the rank from the uploaded profile, so the circle proves that the look on the
    // stage comes from the download.
    ASSERT_TRUE(stage.curRankCicle);
    EXPECT_EQ(stage.curRankCicle->rank, RoleRank::Legend);
    EXPECT_TRUE(Shown(stage.curRankCicle));
    ASSERT_TRUE(stage.cur3DMeleeWeapon);
    EXPECT_TRUE(Shown(stage.cur3DMeleeWeapon));
    EXPECT_TRUE(Shown(stage.cur3DPlayer));
}

}  // namespace
}  // namespace Game::UI
