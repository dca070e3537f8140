/*
 * Checks the one-time repairs that bring an older save into line after an update. Each case builds
 * a save, writes a version record with Record() and calls Repair(), which runs the early and the
 * late step in turn. The version in the record and its override flag select the repairs, and the
 * force-modify mark, once set, stops them from running again. The tests then compare levels,
 * guides, items and the mark, which is read back from disk.
 */
#include <gmock/gmock.h>

#include "engine/core/loop.h"
#include "engine/io/files.h"
#include "framework/core/config/game_config.h"
#include "framework/core/tasks/coroutine_manager.h"
#include "framework/data/cache_data_mgr.h"
#include "framework/resources/file_path_util.h"
#include "framework/ui/guide/player_guide_data.h"
#include "game/data/config/shop_data.h"
#include "game/data/config/skin_data.h"
#include "game/data/data_system.h"
#include "game/data/player/player_data.h"
#include "game/data/player/player_item_data.h"
#include "game/data/player/player_level_data.h"
#include "game/data/player/player_pet_data.h"
#include "game/data/player/player_shop_data.h"
#include "game/data/player/player_task_data.h"
#include "game/engagement/task_system.h"
#include "game/shop/iap_system.h"
#include "game/shop/month_card_system.h"
#include "game/startup/game_version_force_change_system.h"
#include "game/startup/version_file.h"
#include "game/support/player_world.h"
#include "support/test_assets.h"

namespace Game {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

// Both ids must match the item and material rows that the fixture adds.
constexpr int kOldKey = 9801;
constexpr int kNewKey = 9802;

/// A player with a save and a version record of the test's choosing. The guide list repeats guide 101.
class SaveRepairTest : public Testing::PlayerWorld {
protected:
    SaveRepairTest() {
        data.AddRows<ItemData>(
            "ID,type,quality,level,price,stackMax,itemAddType\n"
            "9801,Material,Blue,0,0,999,InBag\n9802,Material,Blue,0,0,999,InBag");
        data.AddRows<MaterialData>("ID,type\n9801,Normal\n9802,Normal");
        // Five entries but four different ids, since 101 comes twice.
        Testing::MountAssets({{"guides/GuideList.txt", "101|102|602|701|101"}});
        Start();
        data.Start<CoroutineManager>();
    }

    /// The record of tests/data for the version, an install over 1.1.0, as the player's own.
    static void Record(const std::string& version, bool isOverride, bool isForceModify = false) {
        GameVersion record = VersionFile::Parse(Files::Read(RecordFile(version))).value();
        record.isOverrideInstall = isOverride;
        // The stored record describes an install over an older version; a fresh install must not
        // name one.
        if (!isOverride) record.overrideVersion.clear();
        record.isForceModify = isForceModify;
        VersionFile::WriteLocal(record);
    }

    static std::filesystem::path RecordFile(const std::string& name) {
        return Testing::TestDataDir() / "save_repairs" / ("GameVersion-" + name + ".json");
    }

    static void Level(int levelId, bool isPass = true, BattleMode mode = BattleMode::BattleMode_Main) {
        // A new player's save already opens the first two levels.
        const auto table = DataSystem::GetPlayerTable<PlayerLevelData>();
        Ptr<PlayerLevelData> row = LevelRow(levelId);
        const bool isNew = !row;
        // The first two levels already have rows, so these are updated in place; inserting them
        // again would leave two rows for one level.
        if (isNew) row = New<PlayerLevelData>();
        row->levelId = levelId;
        row->isPass = isPass;
        // Values unlike a new row's, so that a test can tell a reset level from an untouched one.
        row->playTimes = 4;
        row->star = "1_2";
        row->mode = mode;
        if (isNew) {
            table->Insert(row);
        } else {
            table->Update(row);
        }
    }

    static void Guide(int id) {
        const auto row = New<PlayerGuideData>();
        row->guideId = id;
        DataSystem::GetPlayerTable<PlayerGuideData>()->Insert(row);
    }

    // Ids come in table order, and the tests that use ElementsAre depend on that.
    static std::vector<int> Levels() {
        std::vector<int> ids;
        for (const auto& row : DataSystem::GetPlayerTable<PlayerLevelData>()->Rows())
            ids.push_back(row->levelId);
        return ids;
    }

    static std::vector<int> Guides() {
        std::vector<int> ids;
        for (const auto& row : DataSystem::GetPlayerTable<PlayerGuideData>()->Rows())
            ids.push_back(row->guideId);
        return ids;
    }

    // Gives null when the save has no row for the level, which Level() uses to choose between
    // insert and update.
    static Ptr<PlayerLevelData> LevelRow(int id) {
        return DataSystem::GetPlayerTable<PlayerLevelData>()->Where(
            [id](const PlayerLevelData& row) { return row.levelId == id; });
    }

    static void SetRank(RoleRank rank) {
        const auto table = DataSystem::GetPlayerTable<PlayerData>();
        table->First()->curRank = rank;
        table->Update(table->First());
    }

    /// Both start steps, each run until its process completes.
    static void Repair() {
        GameVersionForceChangeSystem& repairs = GameVersionForceChangeSystem::Instance();
        Testing::GameData::Init(repairs);
        const Ptr<AsyncProcess> late = repairs.InitFinally(New<AsyncProcess>());
        // The late step may need several loop steps, so its process is awaited. A failed ASSERT
        // leaves just this helper, and the calling test goes on.
        ASSERT_TRUE(Loop::StepUntil([late] { return late->IsDone(); }));
    }

    // Reads the record from disk, so it shows what the next start will see. It needs a readable
    // record, since the result is used without a check.
    static bool Marked() { return VersionFile::ReadLocal()->isForceModify; }
};

TEST_F(SaveRepairTest, AMarkedRecordRunsNoRepairAtEitherStep) {
    // The save holds something for several repairs to change: a withdrawn level, a listed guide
    // and old keys. Level 110101 is expected too because a new save already has it.
    Level(110100);
    Level(110108);
    Guide(701);
    Add(kOldKey, 3);
    for (const char* version : {"1.2.0", "1.2.1", "1.2.6", "1.2.8", "1.4.0"}) {
        SCOPED_TRACE(version);
        Record(version, true, true);
        Repair();
        EXPECT_THAT(Levels(), ElementsAre(110100, 110101, 110108));
        EXPECT_THAT(Guides(), ElementsAre(701));
        EXPECT_EQ(bag.GetItemCountById(kOldKey), 3);
    }
}

TEST_F(SaveRepairTest, AnUnreadableRecordRunsNothing) {
    Level(110108);
    // Copied as it is, because Record() would have to parse it first.
    Files::Copy(RecordFile("unreadable"), VersionFile::LocalPath());
    Repair();
    EXPECT_THAT(Levels(), ElementsAre(110100, 110101, 110108));
}

TEST_F(SaveRepairTest, AStrandedSoldierIsRolledBackToTheStart) {
    // Level 110108 is passed while 110103 has no row. The rollback then removes every level but
    // the first two, which stay as if never played.
    for (const int id : {110100, 110101, 110102, 110108})
        Level(id);
    Guide(101);
    Guide(701);
    DataSystem::GetPlayerTable<PlayerPetData>()->Insert(New<PlayerPetData>());
    DataSystem::GetPlayerTable<PlayerUnlockFunctionData>()->Insert(New<PlayerUnlockFunctionData>());
    Record("1.2.8", true);
    Repair();

    EXPECT_THAT(Levels(), UnorderedElementsAre(110100, 110101));
    for (const int id : {110100, 110101}) {
        EXPECT_FALSE(LevelRow(id)->isPass);
        EXPECT_EQ(LevelRow(id)->playTimes, 0);
        EXPECT_EQ(LevelRow(id)->star, "");
    }
    EXPECT_THAT(Guides(), IsEmpty());
    EXPECT_EQ(DataSystem::GetPlayerTable<PlayerPetData>()->Count(), 0);
    EXPECT_EQ(DataSystem::GetPlayerTable<PlayerUnlockFunctionData>()->Count(), 0);
    EXPECT_TRUE(Marked());

    // Reading the save again shows that the rollback reached the file and not just the rows in
    // memory.
    data.Restart();
    EXPECT_THAT(Levels(), UnorderedElementsAre(110100, 110101)) << "the changes were written";
}

TEST_F(SaveRepairTest, AnAdvancedSoldierKeepsTheLineLevelsAndGuides) {
    // Unlike the stranded save, this one has 110103. Levels up to 110102 keep their progress,
    // 110103 becomes open but not passed, and 110105 is removed.
    for (const int id : {110100, 110101, 110102, 110103, 110105})
        Level(id);
    Guide(602);
    Guide(701);
    Guide(9999);  // not in the list: left alone
    Record("1.2.8", true);
    Repair();

    EXPECT_THAT(Levels(), UnorderedElementsAre(110100, 110101, 110102, 110103));
    EXPECT_TRUE(LevelRow(110102)->isPass);
    EXPECT_EQ(LevelRow(110102)->playTimes, 4);
    EXPECT_FALSE(LevelRow(110103)->isPass);
    // Guides 602 and 701 are taken away, while 101 and 102 are added although the save did not
    // have them.
    EXPECT_THAT(Guides(), UnorderedElementsAre(9999, 101, 102));
    EXPECT_TRUE(Marked());
}

TEST_F(SaveRepairTest, APlayerAboveSoldierLosesOnlyTheWithdrawnLevelsAtEveryStart) {
    SetRank(RoleRank::Hero);
    Level(110100);
    Level(110108);
    // A level of another mode, which must stay while the main level 110108 goes.
    Level(110113, true, BattleMode::BattleMode_Conquer);
    Record("1.2.8", true);
    Repair();
    EXPECT_THAT(Levels(), ElementsAre(110100, 110101, 110113));
    EXPECT_FALSE(Marked());

    // The record was left unmarked, so a withdrawn level that turns up later is removed by the
    // next run as well.
    Level(110109);
    Repair();
    EXPECT_THAT(Levels(), ElementsAre(110100, 110101, 110113));
}

TEST_F(SaveRepairTest, EnhancementAboveTheMaximumIsForcedDown) {
    // A new player is level 1 of chapter 0, so the maximum is 11.
    const auto equipped = DataSystem::GetPlayerTable<PlayerEquippedData>();
    const auto worn = New<PlayerEquippedData>();
    worn->itemId = 21;
    worn->itemType = ItemType::Weapon;
    // 40 lies above the maximum of 11 and falls to 5, not to 11. The second item sits exactly at
    // 11 and must keep its level.
    worn->enhanceLevel = 40;
    equipped->Insert(worn);
    const auto kept = New<PlayerEquippedData>();
    kept->itemId = 22;
    kept->enhanceLevel = 11;
    equipped->Insert(kept);
    Record("1.2.6", false);
    Repair();

    // Read through the pointers inserted above, so the repair has to change those same row
    // objects.
    EXPECT_EQ(worn->enhanceLevel, 5);
    EXPECT_EQ(kept->enhanceLevel, 11);
    EXPECT_TRUE(Marked());
}

TEST_F(SaveRepairTest, GuideRecordsBeyondTheListAreRebuiltWhenTheListRepeatsAnId) {
    // Six records stand against five list entries. The rebuild gives the list's four different ids
    // in list order, so the second 101 and the unlisted 5, 6 and 7 disappear.
    for (const int id : {101, 101, 102, 5, 6, 7})
        Guide(id);
    Record("1.2.1", false);
    Repair();
    EXPECT_THAT(Guides(), ElementsAre(101, 102, 602, 701));
    EXPECT_TRUE(Marked());
}

TEST_F(SaveRepairTest, TheOldKeysBecomeNewOnes) {
    Add(kOldKey, 3);
    Add(kNewKey, 1);
    Record("1.2.0", true);
    Repair();
    EXPECT_EQ(bag.GetItemCountById(kOldKey), 0);
    // The three old keys are added to the one new key already held, which gives 4.
    EXPECT_EQ(bag.GetItemCountById(kNewKey), 4);
    EXPECT_TRUE(Marked());
}

TEST_F(SaveRepairTest, TheEarlyRepairResetsTheBattleLayoutButMarksNothing) {
    CacheDataMgr::SetString("UICustomLayout_Battle_shootBtn", "x");
    // The same version as in the key test, but as a fresh install: the layout entry goes, and the
    // record stays unmarked.
    Record("1.2.0", false);
    Repair();
    EXPECT_FALSE(CacheDataMgr::HasKey("UICustomLayout_Battle_shootBtn"));
    EXPECT_FALSE(Marked());
}

TEST_F(SaveRepairTest, ASaveAtTheOldPlaceIsTheOneThatOpens) {
    Level(110105);
    // The save must be closed before its file is renamed, and MoveOldSave() must run before
    // Start() opens a save; otherwise the level set above would not be found.
    data.Stop();
    const GameConfigInfo& config = GameConfig::Config();
    const std::string oldFile = FilePathUtil::PersistentDataPath() + config.PlayerDataSql + ".db";
    Files::Rename(data.SaveFile(), oldFile);
    Record("1.2.0", true);

    GameVersionForceChangeSystem::Instance().MoveOldSave();
    Start();
    EXPECT_FALSE(Files::Exists(oldFile));
    EXPECT_THAT(Levels(), testing::Contains(110105));
}

TEST_F(SaveRepairTest, OwedCardSkinsAreLentAndOnesWithoutARowSkipped) {
    // The card lends skins 102 and 777, but just 102 gets a skin row, so 777 is the one to be
    // skipped.
    data.AddRows<IapData>(R"(ID,type,sku,name,usPrice,args,itemRank,freeTrialSkin
        12,Iap_MonthCard,superior_card,Superior,9.99,1_30_0_0_2_0_0.2_0,2,102_777)");
    data.AddRows<SkinData>("ID,type\n102,Role");
    const auto card = New<PlayerMonthCardData>();
    card->type = MonthCardType::Superior;
    card->targetTime = Testing::GameData::kStartTime.AddDays(30);
    DataSystem::GetPlayerTable<PlayerMonthCardData>()->Insert(card);
    // Starts the world again with the added product and skin rows and the saved card, before the
    // shop systems are started on them.
    Restart();
    Testing::GameData::Init(IapSystem::Instance());
    MonthCardSystem& cards = MonthCardSystem::Instance();
    Testing::GameData::Init(cards);
    ASSERT_TRUE(cards.IsActiveMonthCard(MonthCardType::Superior));
    // Takes the skin away while the card is still active, which creates the debt that the repair
    // has to settle.
    player.EndSkinTrial(102);
    ASSERT_FALSE(player.IsFreeTrialRoleSkin(102));

    Record("1.4.0", true);
    Repair();
    EXPECT_TRUE(player.IsFreeTrialRoleSkin(102));
    EXPECT_TRUE(Marked());
}

}  // namespace
}  // namespace Game
