/*
 * Joins the configured levels with the player's level records: it looks levels up, unlocks and
 * passes them, and stores the stars earned on each. `Init` groups the levels still in use by mode
 * and chapter into shared `LevelInfoInBattle` entries, then repairs old star data. A main level
 * goes through `UnLockLevel`, which creates its record, and then `PassLevel`, which marks it;
 * other modes get a record on their first win. The record is the lasting state and the entry
 * mirrors it for the running game, so both are changed together, and an entry may be absent where
 * a record exists.
 */
#include "game/progression/level_system.h"

#include <algorithm>

#include "engine/base/text.h"
#include "framework/core/collections/random_choice.h"
#include "framework/core/log/game_log.h"
#include "framework/core/text/localized_text.h"
#include "framework/core/text/splite_key.h"
#include "framework/core/text/type_cast_ex.h"
#include "game/data/config/shop_data.h"
#include "game/data/data_system.h"
#include "game/data/player/new_player.h"
#include "game/data/player/player_cache_data.h"
#include "game/data/player_tag_system.h"
#include "game/engagement/task_system.h"
#include "game/modes/battle_mode_system.h"
#include "game/progression/chapter_system.h"
#include "game/progression/levels/conquer_chest.h"
#include "game/progression/levels/star_task.h"
#include "game/progression/player_system.h"
#include "game/progression/unlock_function_system.h"

namespace Game {
namespace {

constexpr BattleMode kMain = BattleMode::BattleMode_Main;
// A record with this many stars has them all, which lets `RepairedStars` restore a full set
// whatever its old ids were.
constexpr std::size_t kStarsPerLevel = 3;
/// Old saves may hold later levels of the first chapter, whose stars no longer count.
constexpr int kLastLevelOfFirstChapter = 110107;

Ptr<Table<PlayerLevelData>> Records() {
    return DataSystem::GetPlayerTable<PlayerLevelData>();
}

// Matches on the level id alone, in any mode, and logs nothing on a miss, unlike
// `GetPlayerLevelData`.
Ptr<PlayerLevelData> FindRecord(int levelId) {
    return Records()->Where([&](const PlayerLevelData& record) { return record.levelId == levelId; });
}

std::vector<Ptr<PlayerLevelData>> MainRecords() {
    return Records()->WhereList([](const PlayerLevelData& record) { return record.mode == kMain; });
}

// Does not insert the record, so the caller can fill in more fields before it is stored.
Ptr<PlayerLevelData> NewRecord(BattleMode mode, int levelId, int chapter) {
    const auto record = New<PlayerLevelData>();
    record->mode = mode;
    record->levelId = levelId;
    record->chapter = chapter;
    return record;
}

// Replaces the whole star string: ids 3 and 7 are stored as "3_7". `ParseStarTaskIds` reads it
// back, so the separator must suit that parser.
void StoreStars(const Ptr<PlayerLevelData>& record, const std::vector<int>& taskIds) {
    std::vector<std::string> pieces;
    pieces.reserve(taskIds.size());
    for (const int id : taskIds) {
        pieces.push_back(std::to_string(id));
    }
    record->star = Join(pieces, "_");
    Records()->Update(record);
}

/// The stars earned, as ids of the level's present tasks.
std::vector<int> RepairedStars(const std::vector<int>& earned, std::vector<int> tasks) {
    // More stars than a level has are left untouched. A full set becomes the present tasks. A
    // smaller set is kept while its ids are all still in use, and otherwise the present tasks are
    // cut to the same number: with tasks 1, 2 and 3, earned 1 and 9 still count as two stars. An
    // empty set passes the check and stays empty.
    if (earned.size() > kStarsPerLevel) return earned;
    if (earned.size() == kStarsPerLevel) return tasks;
    if (std::ranges::all_of(earned, [&](int id) { return ListEx::Contains(tasks, id); })) return earned;
    return ListEx::RemoveExcessItems(tasks, ListEx::GetLen(earned));
}

/// Empty when no tip matches.
std::string DrawTip(const std::function<bool(const LevelLoadingTipsData&)>& matches) {
    const auto tips = DataSystem::GetConfigTable<LevelLoadingTipsData>()->WhereList(matches);
    // The draw needs at least one tip, so the empty list is dealt with first.
    return tips.empty() ? "" : ListEx::Random(tips)->tips;
}

}  // namespace

Ptr<AsyncProcess> LevelSystem::Init(Ptr<AsyncProcess> process) {
    process->SetCompelete(false);
    levelDatas_ = GetLevelDatas([](const LevelData& level) { return !level.isAbandon; });
    chapterDic_.clear();
    for (const Ptr<LevelData>& level : levelDatas_) {
        // Entries keep the table's order within each mode and chapter. Abandoned levels were
        // filtered out above and get none.
        chapterDic_[{level->mode, level->chapter}].push_back(New<LevelInfoInBattle>(level));
    }
    // Stars are repaired before they are counted, since `CheckMainStarData` adds up the ids that
    // this call may rewrite.
    CheckLevelStarData();
    CheckMainStarData();
    process->SetCompelete(true);
    return process;
}

// Searches the whole table, abandoned levels included, so an old record can still find its level
// here when it has no entry in `chapterDic_`.
Ptr<LevelData> LevelSystem::GetLevelData(int id) const {
    return GetLevelData([&](const LevelData& level) { return level.ID == id; });
}

Ptr<LevelData> LevelSystem::GetLevelData(const LevelFilter& predicate) const {
    return DataSystem::GetConfigTable<LevelData>()->Where(predicate);
}

std::vector<Ptr<LevelData>> LevelSystem::GetLevelDatas(const LevelFilter& predicate) const {
    return DataSystem::GetConfigTable<LevelData>()->WhereList(predicate);
}

// Gives the first match in table order when several levels fit.
Ptr<LevelData> LevelSystem::GetLevelDataFrom(int chapterId, BattleMode modeName, HardMode hardMode) const {
    return GetLevelData([&](const LevelData& level) {
        return !level.isAbandon && level.chapter == chapterId && level.mode == modeName && level.hardMode == hardMode;
    });
}

Ptr<StarTaskData> LevelSystem::GetStarTaskData(int id) const {
    return DataSystem::GetConfigTable<StarTaskData>()->Where([&](const StarTaskData& task) { return task.ID == id; });
}

std::string LevelSystem::GetLevelLoadingTipsNormal(int levelId) const {
    const Ptr<LevelData> level = GetLevelData(levelId);
    const std::string common =
        DrawTip([](const LevelLoadingTipsData& tip) { return tip.type == LevelLoadingTipsType::Common; });
    // An unknown level matches no chapter tip, which leaves the common ones.
    const std::string ofChapter = DrawTip([&](const LevelLoadingTipsData& tip) {
        return level && tip.type == LevelLoadingTipsType::Chapter && tip.chapter == level->chapter;
    });
    if (common.empty() && ofChapter.empty()) return "";

    // A lone tip is used as it is. The even chance is drawn just when both kinds were found.
    const bool isCommon = ofChapter.empty() || (!common.empty() && FloatEx::RandomSuccess(0.5f));
    return ToLocalizationText(isCommon ? common : ofChapter);
}

std::string LevelSystem::GetLevelLoadingTipsDeath() const {
    return DrawTip([](const LevelLoadingTipsData& tip) { return tip.type == LevelLoadingTipsType::Death; });
}

// Wraps the conquer rows anew on each call and draws one of them by weight, so the chest returned
// is not shared with earlier calls.
Ptr<ConquerChestInfo> LevelSystem::GetConquerChestReward() const {
    std::vector<Ptr<ConquerChestInfo>> chests;
    for (const Ptr<DealChestData>& row : DataSystem::GetConfigTable<DealChestData>()->Rows()) {
        if (row->type == DealChestType::Conquer) chests.push_back(New<ConquerChestInfo>(row));
    }
    return ObjectEx::RandomWeight(chests);
}

// Needs a chapter that is not null. The list returned is a copy, but its entries are the shared
// ones, so a change to an entry is seen everywhere. A chapter without levels is logged and gives
// an empty list.
LevelSystem::LevelEntries LevelSystem::GetLevelInfoByChapter(BattleMode battleMode,
                                                             const Ptr<ChapterData>& chapterData) const {
    const auto found = chapterDic_.find({battleMode, chapterData->ID});
    if (found != chapterDic_.end()) return found->second;

    GameLog::LogErrorFormat("没有找到章节={0}的关卡", chapterData->ID);
    return {};
}

// Null both for an unknown mode and chapter and for a level that is not among their entries.
// Callers test for it, because a stored record does not guarantee an entry.
Ptr<LevelInfoInBattle> LevelSystem::GetLevelInfoInBattle(BattleMode battleMode, int chapter, int levelId) const {
    const auto found = chapterDic_.find({battleMode, chapter});
    if (found == chapterDic_.end()) return nullptr;
    return ListEx::Find(found->second,
                        [&](const Ptr<LevelInfoInBattle>& entry) { return entry->levelData->ID == levelId; });
}

// Looks for each main record in the player's highest chapter and keeps the last one found, so
// records of earlier chapters drop out as well. The result follows the order of the records, and
// the entry is null when none fits.
std::pair<Ptr<ChapterData>, Ptr<LevelInfoInBattle>> LevelSystem::GetLastLevel() const {
    const int chapter = PlayerSystem::Instance().maxChapter();
    Ptr<LevelInfoInBattle> last;
    for (const Ptr<PlayerLevelData>& record : MainRecords()) {
        // The record of a level that has since been abandoned has no entry.
        if (const auto entry = GetLevelInfoInBattle(kMain, chapter, record->levelId)) last = entry;
    }
    return {ChapterSystem::Instance().GetChapterDataById(kMain, chapter), last};
}

void LevelSystem::UpdateReward(BattleMode mode, int chapterId, int levelId) {
    if (const auto entry = GetLevelInfoInBattle(mode, chapterId, levelId)) entry->UpdateLevelReward();
}

// Logs why nothing was found: either the save has no level records at all or this level has none
// yet. Use `IsPassLevel` for a quiet check.
Ptr<PlayerLevelData> LevelSystem::GetPlayerLevelData(int id) const {
    if (Records()->Count() == 0) {
        GameLog::Log("玩家存档中没有关卡数据 playerLevelDatas=null");
        return nullptr;
    }
    const Ptr<PlayerLevelData> record = FindRecord(id);
    if (!record) GameLog::LogFormat("id={0}的关卡还没有解锁！！！", id);
    return record;
}

// A level without a record counts as not passed.
bool LevelSystem::IsPassLevel(int id) const {
    const Ptr<PlayerLevelData> record = FindRecord(id);
    return record && record->isPass;
}

// The record doubles as the mark that a level is unlocked, so a second call returns false before
// any of the follow-up steps are repeated.
bool LevelSystem::UnLockLevel(int id, int chapter) {
    if (FindRecord(id)) return false;

    Records()->Insert(NewRecord(kMain, id, chapter));
    // Without an entry the unlock is still stored, but `unLockLevel` keeps its earlier value.
    if (const auto entry = GetLevelInfoInBattle(kMain, chapter, id)) {
        entry->isUnlock = true;
        unLockLevel = entry;
    }
    GameLog::LogFormat("id={0}的关卡解锁！！！", id);

    TryUnLockNewMode(id);
    if (const Ptr<LevelData> level = GetLevelData(id)) UnlockCounquerLevel(*level);
    PlayerTagSystem::Instance().PostPlayerTag({PlayerTagDataObject::NewOne(PlayerTagField::mainModeMaxLevel, {id})});
    return true;
}

// False when the chapter has no usable level with index 1, and also when that level is already
// unlocked.
bool LevelSystem::UnLockFirstLevel(int chapter) {
    const Ptr<LevelData> first = GetLevelData([&](const LevelData& level) {
        return !level.isAbandon && level.mode == kMain && level.chapter == chapter && level.index == 1;
    });
    return first && UnLockLevel(first->ID, chapter);
}

// For the main mode the level must have been unlocked before, or nothing happens. The other modes
// have no unlock step here, so their record is created already passed, with one play counted, and
// later wins change nothing.
void LevelSystem::PassLevel(BattleMode mode, int id, int chapter) {
    const Ptr<PlayerLevelData> record =
        Records()->Where([&](const PlayerLevelData& row) { return row.levelId == id && row.chapter == chapter; });
    if (mode != kMain) {
        if (record) return;
        const Ptr<PlayerLevelData> firstWin = NewRecord(mode, id, chapter);
        firstWin->isPass = true;
        firstWin->playTimes = 1;
        Records()->Insert(firstWin);
        return;
    }
    if (!record) return;

    record->isPass = true;
    Records()->Update(record);
    if (const auto entry = GetLevelInfoInBattle(kMain, chapter, id)) entry->isPass = true;
    GameLog::LogFormat("id={0}的关卡通关！！！", id);

    // The record and the entry are marked before this, so a listener that asks `IsPassLevel` gets
    // true. It is raised on each main win, repeats included.
    OnLevelPass.Raise(id);
    UnlockFunctionSystem::Instance().TryUnlockFunction(UnlockType::PassLevel, std::to_string(id));
    TaskSystem::Instance().TryGetBranchTaskOnPassLevel();
}

// Does nothing for a level without a record, so a main level has to be unlocked before its plays
// are counted.
void LevelSystem::SetPlayGameTimes(int levelId) {
    const Ptr<PlayerLevelData> record = GetPlayerLevelData(levelId);
    if (!record) return;
    ++record->playTimes;
    Records()->Update(record);
}

void LevelSystem::TryUnLockNewMode(int level) {
    const Ptr<LevelData> data = GetLevelData(level);
    if (!data || data->unlockMode.empty()) return;

    BattleModeSystem& modes = BattleModeSystem::Instance();
    for (const std::string& piece : Split(data->unlockMode, SpliteKey::splite1)) {
        const auto mode = ToEnum<BattleMode>(piece);
        // Skipping modes that are already open keeps `OnModeUnLock` to those that this level has
        // just opened.
        if (modes.IsUnlockBattleMode(data->chapter, mode)) continue;
        modes.UnlockMode(data->chapter, mode);
        OnModeUnLock.Raise(mode);
    }
}

// Raises the number of open conquest stages, held as text in `value1` of the cache row for the
// chapter. Nothing happens while that row does not exist.
void LevelSystem::UnlockCounquerLevel(const LevelData& data) {
    const Ptr<PlayerCacheData> conquest = PlayerCacheData::GetItem([&](const PlayerCacheData& row) {
        return row.type == PlayerCacheType::BattleModeCache && row.key == EnumName(BattleMode::BattleMode_Conquer) &&
               row.value6 == std::to_string(data.chapter);
    });
    const Ptr<ChapterData> chapter = ChapterSystem::Instance().GetChapterDataById(data.chapter);
    if (!conquest || !chapter) return;

    const std::vector<std::string> openers = Split(chapter->needOpenLevelId, SpliteKey::splite1);
    // The position in the list gives the stage count: the third id has index 2 and opens 3 stages.
    // A level that is not listed still gives 1, the minimum.
    const int openStages = std::max(ListEx::IndexOf(openers, std::to_string(data.ID)) + 1, 1);
    // The count can only rise. With 3 stored, a level that opens 2 changes nothing, and `value2`
    // is not reset either.
    if (ToInt(conquest->value1) >= openStages) return;

    conquest->value1 = std::to_string(openStages);
    conquest->value2 = "0";
    PlayerCacheData::Update(conquest);
}

// Ignores a task that is already earned, so an id is not stored twice. The player's total star
// count is not touched here.
void LevelSystem::UpdateLevelStarTask(int id, const StarTask& st) {
    const Ptr<PlayerLevelData> record = FindRecord(id);
    if (!record || IsCompleteStarTask(id, st.data->ID)) return;

    std::vector<int> earned = ParseStarTaskIds(record->star);
    earned.push_back(st.data->ID);
    StoreStars(record, earned);
}

bool LevelSystem::IsCompleteStarTask(int levelId, int starTaskId) const {
    const Ptr<PlayerLevelData> record = FindRecord(levelId);
    return record && ListEx::Contains(ParseStarTaskIds(record->star), starTaskId);
}

// Builds tasks for the ids not yet earned: with tasks 1, 2 and 3 and a stored "2", it creates 1
// and 3. An id for which no task can be made is left out, so the list may be shorter than the
// number of stars still open.
std::vector<Ptr<StarTask>> LevelSystem::GetUnCompleteStarTaskByLevelId(int levelId) const {
    const Ptr<LevelData> level = GetLevelData(levelId);
    if (!level) return {};

    std::vector<Ptr<StarTask>> tasks;
    for (const int id : ParseStarTaskIds(level->starTask)) {
        if (IsCompleteStarTask(levelId, id)) continue;
        const Ptr<StarTask> task = StarTask::CreateStarTask(id, levelId);
        if (!task) continue;
        task->Init();
        tasks.push_back(task);
    }
    return tasks;
}

void LevelSystem::CheckLevelStarData() {
    for (const Ptr<PlayerLevelData>& record : MainRecords()) {
        const Ptr<LevelData> level = GetLevelData(record->levelId);
        // A record whose level is no longer in the table keeps its stars, as there are no present
        // tasks to match them with.
        if (!level) continue;
        const std::vector<int> earned = ParseStarTaskIds(record->star);
        const std::vector<int> repaired = RepairedStars(earned, ParseStarTaskIds(level->starTask));
        // Writes just the records that changed, so a save that is already in order is not
        // rewritten at start.
        if (repaired != earned) StoreStars(record, repaired);
    }
}

void LevelSystem::CheckMainStarData() {
    PlayerSystem& player = PlayerSystem::Instance();
    // The recount is a fallback for a missing total. A count of 1 or more is trusted even if the
    // records add up to something else.
    if (player.starCount() >= 1) return;

    int stars = 0;
    for (const Ptr<PlayerLevelData>& record : MainRecords()) {
        // In the first chapter the stars of level 110107 count and those of 110108 do not. The
        // other chapters have no such limit.
        if (record->chapter == NewPlayer::kChapter && record->levelId > kLastLevelOfFirstChapter) continue;
        stars += ListEx::GetLen(ParseStarTaskIds(record->star));
    }
    // With no stars found the total is left alone, which avoids a pointless write for a new
    // player.
    if (stars > 0) player.SetStarCount(stars);
}

}  // namespace Game
