#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/signal.h"
#include "framework/core/services/singleton.h"
#include "game/data/config/level_data.h"
#include "game/data/player/player_level_data.h"
#include "game/progression/levels/level_info_in_battle.h"

namespace Game {

class StarTask;
struct ConquerChestInfo;

/// Knows every level of every mode, and the player's record of each: open, passed, plays and stars. A look-up that
/// finds nothing gives null or an empty list.
class LevelSystem final : public Singleton<LevelSystem> {
public:
    using LevelFilter = std::function<bool(const LevelData&)>;
    using LevelEntries = std::vector<Ptr<LevelInfoInBattle>>;

    Ptr<AsyncProcess> Init(Ptr<AsyncProcess> process) override;

    // Configuration

    /// These three see abandoned levels too.
    Ptr<LevelData> GetLevelData(int id) const;
    Ptr<LevelData> GetLevelData(const LevelFilter& predicate) const;
    std::vector<Ptr<LevelData>> GetLevelDatas(const LevelFilter& predicate) const;
    const std::vector<Ptr<LevelData>>& GetAllLevelData() const { return levelDatas_; }
    Ptr<LevelData> GetLevelDataFrom(int chapterId, BattleMode modeName, HardMode hardMode) const;
    Ptr<StarTaskData> GetStarTaskData(int id) const;
    /// A localised text; empty when there is no tip.
    std::string GetLevelLoadingTipsNormal(int levelId) const;
    /// A text key; empty when there is no tip.
    std::string GetLevelLoadingTipsDeath() const;
    Ptr<ConquerChestInfo> GetConquerChestReward() const;

    // The levels as the screens show them

    LevelEntries GetLevelInfoByChapter(BattleMode battleMode, const Ptr<ChapterData>& chapterData) const;
    Ptr<LevelInfoInBattle> GetLevelInfoInBattle(BattleMode battleMode, int chapter, int levelId) const;
    /// The main-story level opened last in the player's highest chapter.
    std::pair<Ptr<ChapterData>, Ptr<LevelInfoInBattle>> GetLastLevel() const;
    /// From now on the level shows its repeat reward.
    void UpdateReward(BattleMode mode, int chapterId, int levelId);

    // The player's record

    /// Null while the level is locked.
    Ptr<PlayerLevelData> GetPlayerLevelData(int id) const;
    bool IsPassLevel(int id) const;
    /// Opens a main-story level, and the modes and conquer stages that come with it. False when it was open already.
    bool UnLockLevel(int id, int chapter);
    bool UnLockFirstLevel(int chapter);
    void PassLevel(BattleMode mode, int id, int chapter);
    void SetPlayGameTimes(int levelId);
    void TryUnLockNewMode(int level);
    void UnlockCounquerLevel(const LevelData& data);

    // Stars

    void UpdateLevelStarTask(int id, const StarTask& st);
    bool IsCompleteStarTask(int levelId, int starTaskId) const;
    /// The tasks are started; the caller disposes of them.
    std::vector<Ptr<StarTask>> GetUnCompleteStarTaskByLevelId(int levelId) const;
    /// Where a level's star tasks have changed, the player keeps the number of stars under the new ids.
    void CheckLevelStarData();
    /// Fills in the player's star count in a save that has none yet.
    void CheckMainStarData();

    /// The level unlocked last. The map clears it once it has played the effect.
    Ptr<LevelInfoInBattle> unLockLevel;
    Signal<BattleMode> OnModeUnLock;
    /// Main-story levels only.
    Signal<int> OnLevelPass;

private:
    std::vector<Ptr<LevelData>> levelDatas_;
    /// By mode and chapter.
    std::map<std::pair<BattleMode, int>, LevelEntries> chapterDic_;
};

}  // namespace Game
