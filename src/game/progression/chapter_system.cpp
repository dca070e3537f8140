/*
 * Opens the player's chapters and keeps their stars, star boxes and medals in the player chapter
 * table, where having a row means that the chapter is unlocked. Init builds the star boxes in
 * memory from the configuration; InitFinally then catches up on a released chapter and corrects
 * the star totals. An unlock goes through UnLockNextChapter, which adds the row, brings the
 * player, level and hell-way data into line and raises its signal last. Claiming a box or
 * crediting medals changes the row and writes it back before listeners are told.
 */
#include "game/progression/chapter_system.h"

#include <algorithm>

#include "engine/base/text.h"
#include "framework/core/collections/list_ex.h"
#include "framework/core/log/game_log.h"
#include "framework/core/text/splite_key.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/data/table.h"
#include "game/data/data_system.h"
#include "game/items/rewards/reward.h"
#include "game/pets/pet_system.h"
#include "game/progression/hell_way_system.h"
#include "game/progression/level_system.h"
#include "game/progression/levels/star_task.h"
#include "game/progression/player_system.h"
#include "game/services/analytics.h"

namespace Game {
namespace {

// Multiplied by the chapter number to give the player level passed on at an unlock: chapter 3
// gives 30.
constexpr int kPlayerLevelsPerChapter = 10;

Ptr<Table<ChapterData>> Chapters() {
    return DataSystem::GetConfigTable<ChapterData>();
}

Ptr<Table<PlayerChapterData>> Records() {
    return DataSystem::GetPlayerTable<PlayerChapterData>();
}

// Goes through the rows by position, so "first" means table order. The bound is the smaller of the
// row count and maxChapter, which keeps Item in range: with 5 rows and a maxChapter of 3, rows 0
// to 2 are looked at. Null means that they are all full.
Ptr<PlayerChapterData> FirstChapterShortOfMedals() {
    const int reached = std::min(Records()->Count(), PlayerSystem::Instance().maxChapter());
    for (int i = 0; i < reached; ++i) {
        if (const Ptr<PlayerChapterData> record = Records()->Item(i); !record->isFullConquerCount) return record;
    }
    return nullptr;
}

}  // namespace

Ptr<AsyncProcess> ChapterSystem::Init(Ptr<AsyncProcess> process) {
    process->SetCompelete(false);
    // TryAddStarRewards skips a chapter that is already cached, so without the clear a second Init
    // would keep the old boxes.
    starRewardDic_.clear();
    for (int chapter = 1; chapter <= PlayerSystem::Instance().maxChapter(); ++chapter) {
        TryAddStarRewards(chapter);
    }
    process->SetCompelete(true);
    return process;
}

Ptr<AsyncProcess> ChapterSystem::InitFinally(Ptr<AsyncProcess> process) {
    process->SetCompelete(false);
    // The unlock goes first, so that the star check below also covers the row it may add.
    TryUnlockNewChapter();
    CheckTotalStarData();
    process->SetCompelete(true);
    return process;
}

std::vector<Ptr<ChapterData>> ChapterSystem::chapterDatas() const {
    return Chapters()->All();
}

Ptr<ChapterData> ChapterSystem::GetChapterDataById(int chapterId) const {
    return Chapters()->Where([&](const ChapterData& chapter) { return chapter.ID == chapterId; });
}

Ptr<ChapterData> ChapterSystem::GetChapterDataById(BattleMode battleModeName, int chapterId) const {
    const Ptr<ChapterData> chapter = GetChapterDataById(chapterId);
    // A chapter that exists but belongs to another battle mode is treated as not found.
    return chapter && chapter->battleMode == battleModeName ? chapter : nullptr;
}

bool ChapterSystem::IsChapterOpen(int id) const {
    const Ptr<ChapterData> chapter = GetChapterDataById(id);
    return chapter && chapter->isOpen;
}

bool ChapterSystem::IsUnlockChapter(int id) const {
    return static_cast<bool>(GetPlayerChapterDataById(id));
}

Ptr<PlayerChapterData> ChapterSystem::GetPlayerChapterDataById(int id) const {
    return Records()->Where([&](const PlayerChapterData& record) { return record.chapterId == id; });
}

std::vector<Ptr<PlayerChapterData>> ChapterSystem::GetAllUnlockPlayerChapterData() const {
    return Records()->All();
}

// Takes the row at the end of the table, so rows must stay in chapter order. The 0 for an empty
// table makes the first unlock chapter 1.
int ChapterSystem::GetLastChapterId() const {
    const Ptr<PlayerChapterData> last = Records()->Last();
    return last ? last->chapterId : 0;
}

// Counts the player's rows, that is the chapters unlocked, not the chapters configured.
int ChapterSystem::GetMaxChapterCount() const {
    return Records()->Count();
}

int ChapterSystem::GetPassCountByChapterId(int chapterId) const {
    const Ptr<PlayerChapterData> record = GetPlayerChapterDataById(chapterId);
    return record ? record->passCount : 0;
}

void ChapterSystem::TryUnlockNewChapter() {
    // A rank of numeric value 2 allows chapter 3. At most one chapter is added per call, and it is
    // the one after the last row.
    const int allowed = ToInt(PlayerSystem::Instance().rank()) + 1;
    if (!IsUnlockChapter(allowed) && IsChapterOpen(allowed)) DoUnlockNewChapter();
}

void ChapterSystem::UnlockNewChapterOnRankUp() {
    const PlayerSystem& player = PlayerSystem::Instance();
    if (player.maxChapter() < player.GetOpenMaxChapter()) DoUnlockNewChapter();
}

void ChapterSystem::DoUnlockNewChapter() {
    UnLockNextChapter();
    // Follows the unlock, so that the pet data is refreshed with the new chapter already in place.
    PetSystem::Instance().RefreshPetSeekDatas();
}

void ChapterSystem::UnLockNextChapter() {
    const int id = GetLastChapterId() + 1;
    GameLog::LogFormat("解锁新章节：{0}", id);
    const auto record = New<PlayerChapterData>();
    record->chapterId = id;
    // The row goes in before the other systems are called, so IsUnlockChapter is already true for
    // the new chapter while they run.
    Records()->Insert(record);

    PlayerSystem& player = PlayerSystem::Instance();
    player.UpdateMaxChapterAndLevel(id, id * kPlayerLevelsPerChapter);
    LevelSystem::Instance().UnLockFirstLevel(id);
    GameLog::LogFormat("解锁新章节成功：{0}，更新玩家数据maxChapter={1}", id, id);

    AddNewChapterRewards(id);
    // Main-level progress starts again from 0 with the new chapter; a value that is already 0 is
    // not set again.
    if (player.maxMainLevel() > 0) player.SetMaxMainLevel(0);
    HellWaySystem::Instance().AddPlayerData(id);
    // Raised last, so listeners find the row, the first level, the star boxes and the hell-way
    // data in place.
    onUnLockNextChapter.Raise(id);
}

void ChapterSystem::AddNewChapterRewards(int chapterID) {
    GameLog::Log("ChapterSystem--->>>AddNewChapterRewards");
    if (TryAddStarRewards(chapterID))
        GameLog::Log("ChapterSystem--->>>AddNewChapterRewards--->>>添加新章节奖励缓存成功");
}

// Creates one reward for each id in the chapter's list, in order: "11_12" gives box 0 from id 11
// and box 1 from id 12. That position is what curStarRewardIndex counts through. The result is
// false when nothing was added, because the chapter is unknown, has no boxes or is cached already;
// the last check also stops boxes from being appended twice.
bool ChapterSystem::TryAddStarRewards(int chapterId) {
    const Ptr<ChapterData> chapter = GetChapterDataById(chapterId);
    if (!chapter || chapter->starReward.empty() || starRewardDic_.contains(chapterId)) return false;

    for (const std::string& rewardId : Split(chapter->starReward, SpliteKey::splite1)) {
        starRewardDic_[chapterId].push_back(Reward::CreateReward(ToInt(rewardId), RewardFrom::Other));
    }
    return true;
}

int ChapterSystem::GetStarRewardCount(int chapter) const {
    const Ptr<ChapterData> data = GetChapterDataById(chapter);
    return data ? data->starRewardCount : 0;
}

int ChapterSystem::GetCurStar(int chapter) const {
    const Ptr<PlayerChapterData> record = GetPlayerChapterDataById(chapter);
    const Ptr<ChapterData> data = GetChapterDataById(chapter);
    // totalStar is not reduced by a claim, so the stars used up by claimed boxes are subtracted
    // here. With 25 stars, 2 boxes claimed and 10 stars a box, 25 - 2 * 10 leaves 5.
    return record && data ? record->totalStar - record->curStarRewardIndex * data->starRewardCount : 0;
}

// Adds to the running total. CheckTotalStarData later replaces that total if it differs from the
// count in the level rows, so stars added here must also be present there.
void ChapterSystem::UpdateCurStart(int chapter, int count) {
    const Ptr<PlayerChapterData> record = GetPlayerChapterDataById(chapter);
    if (!record) return;
    record->totalStar += count;
    Records()->Update(record);
}

Ptr<Reward> ChapterSystem::GetReaedBuyChapterId(int chapterID) const {
    const Ptr<PlayerChapterData> record = GetPlayerChapterDataById(chapterID);
    const auto boxes = starRewardDic_.find(chapterID);
    if (!record || boxes == starRewardDic_.end()) return nullptr;
    // The index is both the number of boxes claimed and the position of the next one, so with 3
    // boxes an index of 3 means that none is left.
    if (record->curStarRewardIndex >= ListEx::GetLen(boxes->second)) return nullptr;
    return boxes->second.at(record->curStarRewardIndex);
}

void ChapterSystem::GetStarReward(int chapter,
                                  const Callback<void(const std::vector<Ptr<ItemShow>>&, Ptr<Reward>)>& callBack) {
    const Ptr<Reward> box = GetReaedBuyChapterId(chapter);
    if (!box) return;

    {
        // The box and the index that keeps it from paying again reach the save as one write.
        const TableWriteGroup takenOnce;
        box->GetReward();
        // Needs no null check: GetReaedBuyChapterId gives a box only for a chapter that has a row.
        const Ptr<PlayerChapterData> record = GetPlayerChapterDataById(chapter);
        ++record->curStarRewardIndex;
        Records()->Update(record);
    }

    // Runs after the write group has closed. `box` still holds the reward just paid, although the
    // index has moved on to the next one.
    if (callBack) callBack(box->GetAllItemShow(), box);
    Analytics::Report("star_box", {{"box_claim", "success"}});
}

// Treats the level rows as the truth and the chapter's total as a copy: a total that differs is
// logged and overwritten, and a matching row is not written.
void ChapterSystem::CheckTotalStarData() {
    for (const Ptr<PlayerChapterData>& record : Records()->Rows()) {
        const int stars = GetTotalStarByPlayerLevelData(record->chapterId);
        if (stars == record->totalStar) continue;
        GameLog::LogFormat("玩家章节{0}获取总星数由{1}纠正为{2}", record->chapterId, record->totalStar, stars);
        record->totalStar = stars;
        Records()->Update(record);
    }
}

int ChapterSystem::GetTotalStarByPlayerLevelData(int chapterId) const {
    int stars = 0;
    for (const Ptr<PlayerLevelData>& level : DataSystem::GetPlayerTable<PlayerLevelData>()->Rows()) {
        // A level's star field lists star task ids, and each id counts as one star: levels with 3
        // and 2 ids give the chapter 5.
        if (level->chapter == chapterId) stars += ListEx::GetLen(ParseStarTaskIds(level->star));
    }
    return stars;
}

void ChapterSystem::UpdateMedalCount(int count) {
    const Ptr<PlayerChapterData> record = FirstChapterShortOfMedals();
    if (count == 0 || !record) return;

    const int chapter = record->chapterId;
    // The pass count that the last hell-way step needs serves as the chapter's medal maximum.
    const auto lastStep = HellWaySystem::Instance().GetHellWayDataByChapterAndLevel(chapter, HellWaySystem::kLastStep);
    if (!GetChapterDataById(chapter) || !lastStep) {
        GameLog::LogErrorFormat("章节：{0} 错误！检查逻辑是否正常", chapter);
        return;
    }
    const int room = lastStep->needPassCount - record->curChapterMedal;
    if (room <= 0) {
        GameLog::LogFormat("章节：{0}征服点数已达最大值！", chapter);
        return;
    }

    // With a maximum of 100 and 95 medals held, room is 5: a count of 8 credits 5 and marks the
    // chapter full, while a count of 3 credits 3 and leaves it open. Once the flag is set, the
    // next call to UpdateMedalCount passes on to a later chapter.
    const int credited = std::min(count, room);
    record->curChapterMedal += credited;
    record->isFullConquerCount = credited == room;
    Records()->Update(record);
    // Both signals carry the credited amount, which can be less than `count`, and follow the table
    // update, so listeners can read the new total.
    onConquerCountChanged.Raise(chapter, record->curChapterMedal, credited);
    onTotalConquerCountChanged.Raise(chapter, record->curChapterMedal, credited);
}

int ChapterSystem::GetCurMedalCountByChapterId(int chapterId) const {
    const Ptr<PlayerChapterData> record = GetPlayerChapterDataById(chapterId);
    return record ? record->curChapterMedal : 0;
}

}  // namespace Game
