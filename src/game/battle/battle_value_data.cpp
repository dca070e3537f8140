/*
 * Keeps the account of one play, from the player's standing at its start to the sums paid at its
 * end. The constructor picks the reward and takes the snapshots, the battle then raises the public
 * counters, and OnGameEnd fixes the result and the time. The sums are computed afresh on each
 * call, so they follow the counters, and they count as a defeat until OnGameEnd has run.
 */
#include "game/battle/battle_value_data.h"

#include <fmt/core.h>

#include "framework/core/log/game_log.h"
#include "framework/core/time/time_util.h"
#include "game/data/data_system.h"
#include "game/items/exp_card.h"
#include "game/items/rewards/reward.h"
#include "game/pets/pet_system.h"
#include "game/progression/level_system.h"
#include "game/progression/player_system.h"
#include "game/shop/vip_system.h"

namespace Game {
namespace {

/// The tower counts as cleared once any of its levels has been, in the player's highest chapter.
bool HasBeenCleared(const LevelData& level) {
    if (level.mode != BattleMode::BattleMode_Tower) return LevelSystem::Instance().IsPassLevel(level.ID);

    const int chapter = PlayerSystem::Instance().maxChapter();
    return static_cast<bool>(DataSystem::GetPlayerTable<PlayerLevelData>()->Where(
        [&](const PlayerLevelData& row) { return row.mode == level.mode && row.chapter == chapter; }));
}

}  // namespace

// Members are initialised in the order of their declaration, so levelData must stay declared
// before the reward and the texts that read it. The reward is settled here, before this play can
// itself count as a clearance: reward1 for a first one, reward2 afterwards.
BattleValueData::BattleValueData(int levelId)
    : levelData(LevelSystem::Instance().GetLevelData(levelId)),
      levelReward(Reward::CreateRewardIfAny(HasBeenCleared(*levelData) ? levelData->reward2 : levelData->reward1,
                                            RewardFrom::Other)),
      taskType(levelData->levelType),
      taskName(levelData->name),
      taskDescribe(levelData->describe),
      enterTime(TimeUtil::Now()),
      beforBattleExp(PlayerSystem::Instance().exp()),
      beforBattleLevel(PlayerSystem::Instance().level()),
      rebronCount(VipSystem::Instance().GetRebronCount()) {
    // Without a pet in battle, both pet values stay 0.
    if (const Ptr<Pet> pet = PetSystem::Instance().curBattlePet) {
        beforBattlePetExp = pet->petInfo->playerPetData->curExp;
        beforBattlePetLevel = pet->petInfo->playerPetData->level;
    }
}

int BattleValueData::demonGoldCount() const {
    // With 100 from drops, 20 klokGold, 10 from the guide and a reward of 50, the sum is 180 after
    // a win and 130 after a defeat.
    const int reward = EarnsLevelReward() && levelReward->demonGoldReward ? levelReward->demonGoldReward->gold : 0;
    return demonGoldMonsterDropCount + reward + klokGold + battleGuideGold;
}

int BattleValueData::demonGoldVipCount() const {
    return VipSystem::Instance().GetVipDemonGold(demonGoldCount());
}

int BattleValueData::expAll() const {
    const int reward = EarnsLevelReward() && levelReward->expReward ? levelReward->expReward->exp : 0;
    // The card works on drops and reward together, and the VIP bonus is then worked out from its
    // result.
    return ExpCard::GetExpByExpCard(expMonsterDrop + reward);
}

int BattleValueData::expFinally() const {
    return expAll() + VipSystem::Instance().GetVipExp(expAll());
}

int BattleValueData::medalVip() const {
    return VipSystem::Instance().GetVipMedal(medalMonsterDrop);
}

int BattleValueData::conquerVipCount() const {
    return VipSystem::Instance().GetVipConquerCount(conquerMonsterDropCount);
}

void BattleValueData::OnPickUpItem(const Ptr<IItemInfo>& item, int count) {
    // A count of 3 adds the same item three times. The check also keeps a negative count from
    // turning into a huge unsigned one.
    if (count > 0) pickUpItems.insert(pickUpItems.end(), count, item);
}

void BattleValueData::OnRoleRevive() {
    if (rebronCount > 0) --rebronCount;
}

void BattleValueData::OnGameEnd(BattleResult result) {
    const TimeSpan elapsed = TimeUtil::Now() - enterTime;
    battleResult = result;
    castTime = elapsed.TotalSeconds();
    // A play of 3725 seconds reads "01:02:05".
    taskCastTime = fmt::format("{:02}:{:02}:{:02}", elapsed.Hours(), elapsed.Minutes(), elapsed.Seconds());
    GameLog::LogFormat("游戏结束：耗时：{0}, {1}", castTime, taskCastTime);
}

}  // namespace Game
