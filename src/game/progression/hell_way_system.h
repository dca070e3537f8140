#pragma once

#include <utility>
#include <vector>

#include "framework/core/services/singleton.h"
#include "game/data/config/level_data.h"
#include "game/data/player/player_level_data.h"

namespace Game {

class CurrencyInfo;
class IItemInfo;
class ItemShow;
class Reward;

/// The reward of one step on one track.
class HellWayReward final : public Object {
public:
    HellWayReward(int rewardChapter, int rewardLevel, int reward, bool isHigher);

    /// Made on first use; null when the id has no bundle.
    Ptr<Reward> reward();
    /// Pays once, and calls back either way. The screen checks that the step is reached and the track unlocked.
    void GetReward(const Action& callBack);
    /// For display only: nothing is paid or stored.
    void SetRewardReceivedState() { isReceived = true; }

    int chapter = 0;
    int level = 0;
    bool isReceived = false;
    /// On the advanced track.
    bool isHigherReward = false;
    int rewardID = 0;

private:
    bool IsClaimStored() const;

    Ptr<Reward> reward_;
};

/// The hell way of one chapter: steps that its conquer medals reach, each with a free and an advanced reward.
class Chapter4HellWay final : public Object {
public:
    void Init(int chapterId);

    /// The chapter's medals.
    int curCount() const;
    /// The step reached; 0 before the first.
    int level() const;
    /// Medals beyond that step.
    int curLevelCount() const;
    bool chapterUnlock() const;

    /// Claims all that has been reached.
    void GetRewards(const Callback<void(const std::vector<Ptr<ItemShow>>&)>& callBack);
    /// What `GetRewards` would give now.
    std::pair<std::vector<Ptr<IItemInfo>>, Ptr<CurrencyInfo>> GetAllRewardData() const;
    /// Stores that the advanced track is unlocked.
    void UpdatePlayerData();

    /// Null for a chapter that is not configured.
    Ptr<ChapterData> chapterInfo;
    int chapter = 0;
    /// The advanced track has been bought.
    bool isUnlock = false;
    /// The free track and the advanced one.
    std::vector<Ptr<HellWayReward>> rewardList1;
    std::vector<Ptr<HellWayReward>> rewardList3;

private:
    Ptr<HellWayData> ReachedStep() const;
    std::vector<Ptr<HellWayReward>> Claimable(bool withAdvanced) const;
};

/// The chapters' reward roads. Whatever reads or writes rows alone also works before `Init`.
class HellWaySystem final : public Singleton<HellWaySystem> {
public:
    /// What this step needs is the most medals that a chapter holds.
    static constexpr int kLastStep = 10;

    Ptr<AsyncProcess> Init(Ptr<AsyncProcess> process) override;

    /// Gives each of the chapter's steps a row, unless it has one.
    void AddPlayerData(int chapterId);
    void UpdatePlayerHellWayData(int chapter, int level, bool getReward1, bool isUnlock, bool getReward2);
    /// Buys the chapter's advanced track for soul fragments.
    void UnlockHigherPrice(int chapter, const Callback<void(bool)>& callBack);
    /// Whether the advanced track has been bought.
    bool GetChapterIsUnlock(int chapter) const;

    std::vector<Ptr<HellWayData>> GetHellWayDataByChapter(int chapter) const;
    std::vector<Ptr<PlayerHellWayData>> GetPlayerHellWayDataByChapter(int chapter) const;
    Ptr<PlayerHellWayData> GetOnePlayerHellWayData(int chapter, int level) const;
    Ptr<HellWayData> GetHellWayDataByChapterAndLevel(int chapter, int level) const;
    Ptr<ChapterData> GetChapterDataById(int chapterId) const;
    /// The step reached; 1 for a chapter that is not listed.
    int GetHellWayLevelByChapter(int chapterId) const;
    /// The first chapter with an unclaimed reward, else the player's highest.
    int GetShowChapterOnOpen() const;
    /// The highest chapter whose road is open.
    int curChapter() const;
    void UpdateChapterListData(int rankLevel);

    /// Ascending, up to the one after the player's rank.
    std::vector<Ptr<Chapter4HellWay>> chapterList;

private:
    void InitPlayerHellWayData();
    void InitAllChapterData();
    void CheckHellWayCount();
};

}  // namespace Game
