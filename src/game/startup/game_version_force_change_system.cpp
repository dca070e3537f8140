/*
 * Carries a player's save over to a newer version of the game through fixes tied to version
 * numbers. `MoveOldSave` and `Init` read the version file into `localVersion`, and `InitFinally`
 * works from what they read. `Init` and `InitFinally` each take the first fix that is pending and
 * fits, start it as a queued routine and return the `process` they were given, which the routine
 * completes at its end. `UpdateFile` then records in the version file that the fix is done.
 * `MoveOldSave` has to come before the player database is opened, because it moves the database
 * file itself.
 */
#include "game/startup/game_version_force_change_system.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/text.h"
#include "engine/io/files.h"
#include "framework/core/config/game_config.h"
#include "framework/core/log/game_log.h"
#include "framework/core/tasks/coroutine_mgr.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/data/cache_data_mgr.h"
#include "framework/resources/file_path_util.h"
#include "framework/resources/loading/res_mgr.h"
#include "framework/ui/guide/guide.h"
#include "framework/ui/guide/player_guide_data.h"
#include "game/data/data_system.h"
#include "game/data/player/player_data.h"
#include "game/data/player/player_item_data.h"
#include "game/data/player/player_level_data.h"
#include "game/data/player/player_pet_data.h"
#include "game/data/player/player_task_data.h"
#include "game/engagement/task_system.h"
#include "game/items/backpack/backpack_system.h"
#include "game/items/item_system.h"
#include "game/progression/player_system.h"
#include "game/shop/month_card_system.h"
#include "game/startup/version_file.h"

namespace Game {
namespace {

constexpr int kOldKey = 9801;
constexpr int kNewKey = 9802;
constexpr int kForcedEnhanceLevel = 5;
constexpr int kAdvancedGuide = 602;
constexpr char kSaveMovedLog[] =
    "GameVersionForceChangeSystem--->>>1.2.0版本强制修正：由于版本更新 原有存档数据库发生了迁移：迁移目标位置：{0}";
constexpr int kAdvancedLevel = 110104;
constexpr int kResetLevel = 110103;

// A default and a custom entry for each of four buttons. `InitProcess1_2_0` deletes both kinds, or
// part of the old layout would stay in the cache.
constexpr const char* kBattleLayoutKeys[] = {"UIDefaultLayout_Battle_skillBtn",   "UICustomLayout_Battle_skillBtn",
                                             "UIDefaultLayout_Battle_sprintBtn",  "UICustomLayout_Battle_sprintBtn",
                                             "UIDefaultLayout_Battle_executeBtn", "UICustomLayout_Battle_executeBtn",
                                             "UIDefaultLayout_Battle_shootBtn",   "UICustomLayout_Battle_shootBtn"};

/// A row change in flight: its callback marks it written, and a routine awaits `Written()`.
class PendingWrite {
public:
    // The callback holds its own share of the flag, so it can still run after this object is gone.
    // The flag never returns to false, which is why each write needs a new `PendingWrite`.
    Action Callback() const {
        return Unowned([done = done_] { *done = true; });
    }
    // A callback that runs before the await isn't missed, as the flag is already true by then. If
    // the callback never runs, the routine stays here.
    auto Written() const {
        return WaitUntil([done = done_] { return *done; });
    }

private:
    std::shared_ptr<bool> done_ = std::make_shared<bool>(false);
};

bool HasPlayerTable(const char* name) {
    return DataSystem::GetPlayerDB()->Open().HasTable(name);
}

/// The ids of the guide list, each once: a repeated id is one guide.
std::vector<int> GuideIds() {
    std::vector<int> ids;
    if (!ResMgr::Has(GuideTool::GuideList, ResSuffix::txt)) return ids;
    for (const std::string& entry :
         Split(Trim(ResMgr::LoadSync<TextAsset>(GuideTool::GuideList, ResSuffix::txt)->text), '|')) {
        // Keeps the order and drops repeats: "601| 602|601" gives 601 and 602.
        // `InitFinallyProcess1_2_1` compares the size of this list with a row count and waits for
        // one row per id, so a repeat would upset both.
        if (const int id = ToInt(Trim(entry)); std::ranges::find(ids, id) == ids.end()) ids.push_back(id);
    }
    return ids;
}

bool Contains(const auto& values, int value) {
    return std::ranges::find(values, value) != std::ranges::end(values);
}

// Clears the result in memory only; the caller still has to pass the row to `Update`.
void Reset(PlayerLevelData& row) {
    row.isPass = false;
    row.playTimes = 0;
    row.star.clear();
}

/// Lowers every enhancement level above `max` in the table, one row at a time.
template <class Row>
Routine LowerEnhancements(int max, bool (*counts)(const Row&)) {
    const Ptr<Table<Row>> table = DataSystem::GetPlayerTable<Row>();
    for (const Ptr<Row>& row : table->All()) {
        if (!counts(*row) || row->enhanceLevel <= max) continue;
        // The new level is the fixed 5, not `max`: with a `max` of 52, level 60 becomes 5 while
        // level 52 stays.
        row->enhanceLevel = kForcedEnhanceLevel;
        GameLog::LogFormat("装备:{0} 强化等级大于最大强化等级{1}，强制=5", row->ID, max);
        {
            // The next row is handled once this one is written, so the loop has at most one write
            // in flight.
            const PendingWrite write;
            table->Update(row, write.Callback());
            co_await write.Written();
        }
    }
}

}  // namespace

void GameVersionForceChangeSystem::ReadLocalVersion() {
    // When there is no local version to read, the defaults of `GameVersion` stand in for it.
    localVersion = VersionFile::ReadLocal().value_or(GameVersion{});
}

void GameVersionForceChangeSystem::Start(Routine routine) {
    CoroutineMgr::CreatCoroutine(std::move(routine), CoroutinePriority::Queue);
}

// Changes `localVersion` as well as the file, so the two agree for later checks in the same run.
// The fixes call it after their changes, so one that is cut short before this point leaves the
// file unmarked.
void GameVersionForceChangeSystem::UpdateFile() {
    localVersion.isForceModify = true;
    VersionFile::WriteLocal(localVersion);
}

void GameVersionForceChangeSystem::MoveOldSave() {
    ReadLocalVersion();
    if (!Pending("1.2.0")) return;

    const GameConfigInfo& config = GameConfig::Config();
    const std::string root = FilePathUtil::PersistentDataPath();
    const std::string oldFile = root + config.PlayerDataSql + ".db";
    const std::string newFile = root + config.dbLocalFolder + "/" + config.PlayerDataSql + ".db";
    // A save at the new place is never overwritten, and without an old file there is nothing to
    // move.
    if (!Files::Exists(oldFile) || Files::Exists(newFile)) return;
    try {
        // The copy comes before the removal: if it throws, the old save is still in its place. An
        // `IoError` is logged and goes no further, so the caller carries on.
        Files::Copy(oldFile, newFile);
        Files::Remove(oldFile);
        GameLog::LogFormat(kSaveMovedLog, newFile);
    } catch (const IoError& error) {
        GameLog::LogError(error.what());
    }
}

Ptr<AsyncProcess> GameVersionForceChangeSystem::Init(Ptr<AsyncProcess> process) {
    // The object is handed from one start step to the next and may still be complete from the last
    // one. Without this reset, a wait on it could end before the fix has run.
    process->SetCompelete(false);
    ReadLocalVersion();
    const std::string& version = localVersion.version;
    if (Pending("1.2.0")) {
        GameLog::LogFormat("GameVersionForceChangeSystem--->>>1.2.0版本强制修正：{0} 覆盖安装了 {1}", version,
                           localVersion.overrideVersion);
        // This is the first half of the 1.2.0 fix and doesn't mark the version file; the second
        // half, `InitFinallyProcess1_2_0`, does.
        Start(InitProcess1_2_0(process));
    } else if (Pending("1.2.6")) {
        Start(InitFinallyProcess1_2_6(process));
    } else if (Pending("1.2.8") && localVersion.isOverrideInstall) {
        const Ptr<Table<PlayerLevelData>> levels = DataSystem::GetPlayerTable<PlayerLevelData>();
        // Goes from the last row down, so that a deletion doesn't shift the rows still to be
        // visited.
        for (int i = levels->Count() - 1; i >= 0; --i) {
            const Ptr<PlayerLevelData> row = levels->Item(i);
            if (row->mode == BattleMode::BattleMode_Main && Contains(delLevels, row->levelId)) levels->Delete(row);
        }
        // Only a player still at `Soldier` gets the rework of levels and guides. A missing or
        // empty table counts as no soldier, and the order of the tests keeps `curRank` from being
        // read through a null row.
        const bool soldier = HasPlayerTable("PlayerData") && DataSystem::GetPlayerTable<PlayerData>()->First() &&
                             DataSystem::GetPlayerTable<PlayerData>()->First()->curRank == RoleRank::Soldier;
        if (soldier) {
            Start(InitFinallyProcess1_2_8(process));
        } else {
            process->SetCompelete(true);
        }
    } else {
        process->SetCompelete(true);
    }
    return process;
}

// Uses `localVersion` as it stands and doesn't read the file, so `ReadLocalVersion` must have run
// before. The fixes for 1.2.0 and 1.4.0 need an override install, while 1.2.1 is tried with or
// without one.
Ptr<AsyncProcess> GameVersionForceChangeSystem::InitFinally(Ptr<AsyncProcess> process) {
    process->SetCompelete(false);
    if (localVersion.isOverrideInstall) {
        GameLog::LogFormat("GameVersionForceChangeSystem--->>>{0}覆盖安装了{1}", localVersion.version,
                           localVersion.overrideVersion);
        if (Pending("1.2.0")) {
            Start(InitFinallyProcess1_2_0(process));
        } else if (Pending("1.2.1")) {
            Start(InitFinallyProcess1_2_1(process));
        } else if (Pending("1.4.0")) {
            Start(InitFinallyProcess1_4_0(process));
        } else {
            process->SetCompelete(true);
        }
    } else if (Pending("1.2.1")) {
        Start(InitFinallyProcess1_2_1(process));
    } else {
        process->SetCompelete(true);
    }
    return process;
}

Routine GameVersionForceChangeSystem::InitProcess1_2_0(Ptr<AsyncProcess> process) {
    // The save itself has been moved by `MoveOldSave`, before it was opened.
    for (const char* key : kBattleLayoutKeys)
        CacheDataMgr::DeleteKey(key);
    GameLog::Log("GameVersionForceChangeSystem--->>>1.2.0版本强制修正：重置战斗UI布局");
    process->SetCompelete(true);
    // The body awaits nothing, so this statement is what makes the function a coroutine.
    co_return;
}

Routine GameVersionForceChangeSystem::InitFinallyProcess1_2_0(Ptr<AsyncProcess> process) {
    BackPackSystem& bag = BackPackSystem::Instance();
    // Old keys are swapped one for one: three of 9801 become three of 9802. Once that is done,
    // another run counts no old keys and adds nothing.
    const int count = bag.GetItemCountById(kOldKey);
    if (count < 1) {
        GameLog::Log(
            "GameVersionForceChangeSystem--->>>1.2.0版本强制修正：背包中没有上个版本的钥匙id，无需重置背包钥匙");
    } else {
        // The new keys first: what does not fit in the bag goes to the mailbox, and no key is lost.
        bag.TryAddItem(ItemSystem::Instance().CreateItemInfo(kNewKey), count);
        bag.RemoveItemById(kOldKey, count);
        GameLog::LogFormat(
            "GameVersionForceChangeSystem--->>>1.2.0版本强制修正：重置背包钥匙，9801--->>>9802,数量：{0}", count);
    }
    TaskSystem::Instance().TryGetActivityTask();
    // Comes before the pause, so the mark doesn't depend on the three seconds being waited out.
    UpdateFile();
    co_await WaitForSeconds(3);
    process->SetCompelete(true);
}

Routine GameVersionForceChangeSystem::InitFinallyProcess1_2_1(Ptr<AsyncProcess> process) {
    const std::vector<int> ids = GuideIds();
    const Ptr<Table<PlayerGuideData>> guides = DataSystem::GetPlayerTable<PlayerGuideData>();
    // More rows than listed guides means that some are repeated or unknown. With 12 rows for 10
    // ids, all 12 are deleted and 10 are inserted. With 10 rows or fewer, the table and the
    // version file are left alone.
    if (guides->Count() > static_cast<int>(ids.size())) {
        GameLog::Log("GameVersionForceChangeSystem--->>>玩家新手教学数据异常，开始修复");
        {
            const PendingWrite write;
            guides->DeleteAll(write.Callback());
            co_await write.Written();
        }
        // The inserts are started one after another without a wait between them, so they share one
        // counter instead of a `PendingWrite` each. The callbacks and the wait below own it
        // together.
        const auto inserted = std::make_shared<int>(0);
        for (const int id : ids) {
            if (guides->Where([id](const PlayerGuideData& row) { return row.guideId == id; })) {
                // A row that is already there counts as inserted, or the wait below would never
                // reach `wanted`.
                ++*inserted;
                continue;
            }
            const Ptr<PlayerGuideData> row = New<PlayerGuideData>();
            row->guideId = id;
            guides->Insert(row, Unowned([inserted] { ++*inserted; }));
        }
        const int wanted = static_cast<int>(ids.size());
        co_await WaitUntil([inserted, wanted] { return *inserted >= wanted; });
        UpdateFile();
        process->SetCompelete(true);
        GameLog::LogFormat(
            "GameVersionForceChangeSystem--->>>玩家新手教学数据异常，修复完成，当前的新手教学数据长度：{0}",
            guides->Count());
    } else {
        process->SetCompelete(true);
    }
}

Routine GameVersionForceChangeSystem::InitFinallyProcess1_2_6(Ptr<AsyncProcess> process) {
    if (HasPlayerTable("PlayerData")) {
        if (const Ptr<PlayerData> player = DataSystem::GetPlayerTable<PlayerData>()->First()) {
            // The limit grows with the player's progress: level 12 and chapter 3 give 12 + 30 + 10
            // = 52.
            const int max = player->curLevel + player->maxChapter * 10 + 10;
            if (HasPlayerTable("PlayerEquippedData")) {
                co_await LowerEnhancements<PlayerEquippedData>(max, [](const PlayerEquippedData&) { return true; });
            }
            if (HasPlayerTable("PlayerBackPackData")) {
                co_await LowerEnhancements<PlayerBackPackData>(max, [](const PlayerBackPackData& row) {
                    // The backpack is filtered by item type, so rows of other types keep their
                    // level; the equipped table above is checked without a filter.
                    return row.itemType == ItemType::Weapon || row.itemType == ItemType::ArmorCore;
                });
            }
        }
    }
    UpdateFile();
    process->SetCompelete(true);
}

Routine GameVersionForceChangeSystem::InitFinallyProcess1_2_8(Ptr<AsyncProcess> process) {
    const Ptr<Table<PlayerGuideData>> guides = DataSystem::GetPlayerTable<PlayerGuideData>();
    const Ptr<Table<PlayerLevelData>> levels = DataSystem::GetPlayerTable<PlayerLevelData>();
    const auto hasGuide = [guides](int id) {
        return guides->Where([id](const PlayerGuideData& row) { return row.guideId == id; });
    };
    // Settled before any row is deleted, since the steps below can remove the very rows it looks
    // for. The row of the guide or of the level is enough by itself, whether or not the level was
    // passed.
    const bool advanced = hasGuide(kAdvancedGuide) ||
                          levels->Where([](const PlayerLevelData& row) { return row.levelId == kAdvancedLevel; });

    if (!advanced) {
        const PendingWrite write;
        guides->DeleteAll(write.Callback());
        co_await write.Written();
    }
    // An advanced player keeps the `lineLevels` rows as they are; of the others, 110103 is reset
    // and the rest are deleted. Any other player keeps just the first two of `lineLevels`, reset
    // to unplayed. The walk runs backwards because rows are deleted on the way.
    for (int i = levels->Count() - 1; i >= 0; --i) {
        const Ptr<PlayerLevelData> row = levels->Item(i);
        const bool reset =
            advanced ? row->levelId == kResetLevel : row->levelId == lineLevels[0] || row->levelId == lineLevels[1];
        if (advanced && Contains(lineLevels, row->levelId)) continue;
        if (reset) {
            Reset(*row);
            {
                const PendingWrite write;
                levels->Update(row, write.Callback());
                co_await write.Written();
            }
        } else {
            {
                const PendingWrite write;
                levels->Delete(row, write.Callback());
                co_await write.Written();
            }
        }
    }

    if (advanced) {
        // Brings the listed guides into line with `lineGuides`: one that belongs there and has no
        // row gets one, and one that doesn't belong loses its row. Rows whose id is missing from
        // the guide list aren't visited and stay.
        for (const int id : GuideIds()) {
            const Ptr<PlayerGuideData> row = hasGuide(id);
            if (Contains(lineGuides, id) && !row) {
                const Ptr<PlayerGuideData> added = New<PlayerGuideData>();
                added->guideId = id;
                {
                    const PendingWrite write;
                    guides->Insert(added, write.Callback());
                    co_await write.Written();
                }
            } else if (!Contains(lineGuides, id) && row) {
                {
                    const PendingWrite write;
                    guides->Delete(row, write.Callback());
                    co_await write.Written();
                }
            }
        }
    } else {
        // A player who isn't advanced starts over, so pets and unlocked functions are emptied
        // along with the guides deleted above.
        const Ptr<Table<PlayerPetData>> pets = DataSystem::GetPlayerTable<PlayerPetData>();
        {
            const PendingWrite write;
            pets->DeleteAll(write.Callback());
            co_await write.Written();
        }
        const Ptr<Table<PlayerUnlockFunctionData>> functions = DataSystem::GetPlayerTable<PlayerUnlockFunctionData>();
        {
            const PendingWrite write;
            functions->DeleteAll(write.Callback());
            co_await write.Written();
        }
    }
    UpdateFile();
    process->SetCompelete(true);
}

Routine GameVersionForceChangeSystem::InitFinallyProcess1_4_0(Ptr<AsyncProcess> process) {
    MonthCardSystem& cards = MonthCardSystem::Instance();
    PlayerSystem& player = PlayerSystem::Instance();
    std::vector<int> skinIds;
    GameLog::LogError("功能卡皮肤补发测试：1");
    // The numbered log lines trace progress and don't report failures. `Superior` uses 2 to 6 and
    // `YearCard` 7 to 11, so the step of 5 is taken for an inactive card too; 12 to 15 follow in
    // the second part.
    int checkpoint = 2;
    for (const MonthCardType type : {MonthCardType::Superior, MonthCardType::YearCard}) {
        if (cards.IsActiveMonthCard(type)) {
            GameLog::LogErrorFormat("功能卡皮肤补发测试：{0}", checkpoint);
            if (const Ptr<Iap_MonthCard> card = cards.GetMonthCard(type)) {
                GameLog::LogErrorFormat("功能卡皮肤补发测试：{0}", checkpoint + 1);
                if (!card->freeTrialSkin.empty()) {
                    GameLog::LogErrorFormat("功能卡皮肤补发测试：{0}", checkpoint + 2);
                    for (const std::string& skin : card->freeTrialSkin) {
                        GameLog::LogErrorFormat("功能卡皮肤补发测试：{0}", checkpoint + 3);
                        skinIds.push_back(ToInt(skin));
                    }
                    GameLog::LogErrorFormat("功能卡皮肤补发测试：{0}", checkpoint + 4);
                }
            }
        }
        checkpoint += 5;
    }
    if (!skinIds.empty()) {
        GameLog::LogError("功能卡皮肤补发测试：12");
        for (const int id : skinIds) {
            GameLog::LogError("功能卡皮肤补发测试：13");
            // A skin the player has already unlocked isn't given out again on trial.
            if (player.IsUnlockRoleSkin(id)) continue;
            GameLog::LogError("功能卡皮肤补发测试：14");
            // A card may list a skin that the skin table no longer has: it is skipped.
            const Ptr<SkinData> skin = player.GetRoleSkinData(id);
            if (!skin) continue;
            player.FreeTrialSkin(skin);
            GameLog::LogError("功能卡皮肤补发测试：15   到这里  皮肤试用成功");
        }
    }
    // Reached with or without a skin to give, so a player with no active card is marked as done
    // too.
    UpdateFile();
    process->SetCompelete(true);
    co_return;
}

}  // namespace Game
