#pragma once

#include <map>
#include <vector>

#include "engine/core/signal.h"
#include "framework/core/services/singleton.h"
#include "game/data/config/level_data.h"
#include "game/data/player/player_level_data.h"

namespace Game {

class ItemShow;
class Reward;

/// The player's chapters, one for each rank: opens them, and keeps their stars, star boxes and conquer medals. A
/// look-up that finds nothing gives null or 0.
class ChapterSystem final : public Singleton<ChapterSystem> {
public:
    Ptr<AsyncProcess> Init(Ptr<AsyncProcess> process) override;
    Ptr<AsyncProcess> InitFinally(Ptr<AsyncProcess> process) override;

    std::vector<Ptr<ChapterData>> chapterDatas() const;
    Ptr<ChapterData> GetChapterDataById(int chapterId) const;
    Ptr<ChapterData> GetChapterDataById(BattleMode battleModeName, int chapterId) const;
    /// Whether the chapter has been released.
    bool IsChapterOpen(int id) const;

    /// Whether the player has reached the chapter.
    bool IsUnlockChapter(int id) const;
    Ptr<PlayerChapterData> GetPlayerChapterDataById(int id) const;
    std::vector<Ptr<PlayerChapterData>> GetAllUnlockPlayerChapterData() const;
    int GetLastChapterId() const;
    int GetMaxChapterCount() const;
    int GetPassCountByChapterId(int chapterId) const;

    /// Catches up on a chapter that the player's rank allows but that was released later.
    void TryUnlockNewChapter();
    void UnlockNewChapterOnRankUp();
    void DoUnlockNewChapter();
    void UnLockNextChapter();

    // The chapter's own star boxes. Those of the main story as a whole are `PlayerSystem`'s.

    void AddNewChapterRewards(int chapterID);
    /// Stars for each box.
    int GetStarRewardCount(int chapter) const;
    /// Stars towards the next box.
    int GetCurStar(int chapter) const;
    void UpdateCurStart(int chapter, int count);
    /// The next box; null when all are claimed.
    Ptr<Reward> GetReaedBuyChapterId(int chapterID) const;
    /// Pays the next box. The caller checks that there are stars enough.
    void GetStarReward(int chapter, const Callback<void(const std::vector<Ptr<ItemShow>>&, Ptr<Reward>)>& callBack);
    void CheckTotalStarData();
    int GetTotalStarByPlayerLevelData(int chapterId) const;

    // Conquer medals

    /// Credits the first chapter that is not full. What exceeds its maximum is dropped.
    void UpdateMedalCount(int count);
    int GetCurMedalCountByChapterId(int chapterId) const;

    /// Both give the chapter, its medals now and the medals just credited.
    Signal<int, int, int> onConquerCountChanged;
    Signal<int, int, int> onTotalConquerCountChanged;
    Signal<int> onUnLockNextChapter;

private:
    bool TryAddStarRewards(int chapterId);

    std::map<int, std::vector<Ptr<Reward>>> starRewardDic_;
};

}  // namespace Game
