#pragma once

#include <string>
#include <vector>

#include "engine/base/date_time.h"
#include "engine/core/object.h"
#include "game/battle/battle_states.h"

namespace Game {

class IItemInfo;
class Reward;
struct LevelData;

/// What one play of a level has counted and earned.
class BattleValueData final : public Object {
public:
    /// Notes where the player stands, and which of the level's rewards a win would bring.
    explicit BattleValueData(int levelId);

    // The sums include the level's reward only after a win. "Vip" is the bonus on top, and "Finally" both together.
    int demonGoldCount() const;
    int demonGoldVipCount() const;
    int demonGoldFinallyCount() const { return demonGoldCount() + demonGoldVipCount(); }
    int expAll() const;
    int expFinally() const;
    int medalVip() const;
    int medalAll() const { return medalMonsterDrop + medalVip() + medalBattleGuide; }
    int conquerVipCount() const;
    int conquerFinallyCount() const { return conquerMonsterDropCount + conquerVipCount(); }

    void OnPickUpItem(const Ptr<IItemInfo>& item, int count);
    void OnRoleRevive();
    void OnGameEnd(BattleResult result);

    Ptr<LevelData> levelData;
    Ptr<Reward> levelReward;
    BattleResult battleResult = BattleResult::Defeat;
    std::string taskType;
    std::string taskName;
    std::string taskDescribe;

    DateTime enterTime;
    /// Seconds from the start to the end, and the same as "00:00:00".
    double castTime = 0;
    std::string taskCastTime;

    int beforBattleExp = 0;
    int beforBattleLevel = 0;
    int beforBattlePetExp = 0;
    int beforBattlePetLevel = 0;

    // Kills
    int killMonsterCount = 0;
    int levelSCount = 0;
    int levelACount = 0;
    int levelBCount = 0;
    int levelCCount = 0;
    int headKillCount = 0;
    int excuteCount = 0;
    int yJBSCount = 0;
    int weakCount = 0;
    int trapKillCount = 0;
    int instantKillCount = 0;
    /// The length of the current streak.
    int serialKillCount = 0;

    // Earnings
    int demonGoldMonsterDropCount = 0;
    int klokGold = 0;
    /// The part of the goblin's gold that has been picked up; for display only.
    int pickKlokGold = 0;
    int battleGuideGold = 0;
    int conquerMonsterDropCount = 0;
    int expMonsterDrop = 0;
    int scoreMonsterDrop = 0;
    int medalMonsterDrop = 0;
    int medalBattleGuide = 0;
    /// One entry for each piece. Only these are still to be put into the bag; the next two lists are for display.
    std::vector<Ptr<IItemInfo>> pickUpItems;
    std::vector<Ptr<IItemInfo>> pickUpEggsItems;
    std::vector<Ptr<IItemInfo>> battleGuideRewardItems;

    /// Nodes entered; after a defeat, nodes cleared.
    int maxNode = 0;
    /// The tower's score.
    int sorce = 0;
    /// Revives left.
    int rebronCount = 0;

private:
    bool EarnsLevelReward() const { return battleResult == BattleResult::Win && levelReward; }
};

}  // namespace Game
