/*
 * Settles a finished play with the systems that outlast it. WriteBattleData pays gold, medals and
 * experience, adds the ranking score, advances tasks and achievements, and then stores the player,
 * the picked-up items and the statistics. It relies on the result and the time already being set
 * in the play, as the sums and the choice between win and defeat both depend on them. It is meant
 * to run once for each play, since every step adds to what is there.
 */
#include "game/battle/battle_write_back.h"

#include <algorithm>

#include "framework/core/log/game_log.h"
#include "framework/core/text/type_cast_ex.h"
#include "game/battle/battle_value_data.h"
#include "game/data/config/level_data.h"
#include "game/data/player/player_statistics_data.h"
#include "game/engagement/achievement_system.h"
#include "game/engagement/task_system.h"
#include "game/items/backpack/backpack_system.h"
#include "game/pets/pet_system.h"
#include "game/progression/player_system.h"
#include "game/progression/unlock_function_system.h"
#include "game/role/divine_skill_system.h"
#include "game/services/statistics_system.h"
#include "game/shop/saving_pot_system.h"

namespace Game {
namespace {

/// The most ranking score that kills bring in one season.
constexpr int kMaxKillScore = 100;

void AdvanceTask(TaskSubType task, int amount = 1) {
    TaskSystem::Instance().UpdateTask(task, {amount});
}

// The player and the pet each receive the full experience; it is not shared out between them.
void PayEarnings(const BattleValueData& play) {
    PlayerSystem& player = PlayerSystem::Instance();
    player.AddCurrency(0, play.demonGoldFinallyCount(), 0, play.medalAll(), false);

    const int exp = play.expFinally();
    player.TryLevelUp(exp, false, false);
    if (const Ptr<Pet> pet = PetSystem::Instance().curBattlePet) pet->TryLevelUp(exp);
}

// Adds the same amount to the ranking score and to the kill score, the latter serving as the
// measure of how much of the limit is used up. While the Task function is locked, the score of the
// play is dropped.
void AddRankingScore(int score) {
    PlayerSystem& player = PlayerSystem::Instance();
    if (!UnlockFunctionSystem::Instance().IsUnlockFunction(FunctionName::Task)) return;
    if (player.killScore() >= kMaxKillScore) return;

    // With a kill score of 95 and 12 newly earned, only 5 are added; at 100 the check above
    // returns before this. The task advances by the capped amount as well.
    const int added = std::min(score, kMaxKillScore - player.killScore());
    player.SetRankListScore(player.rankListScore() + added);
    player.SetKillScore(player.killScore() + added);
    AdvanceTask(TaskSubType::KillMonsterGetPoint, added);
    GameLog::LogFormat("排行榜系统上传玩家数据--->>>玩家排行榜赛季积分发生变化：击杀怪物增加{0}分", added);
}

void AdvanceModeTask(BattleMode mode, bool isWin) {
    if (mode == BattleMode::BattleMode_Conquer && isWin) AdvanceTask(TaskSubType::CompleteConquer);
    if (mode == BattleMode::BattleMode_Lord && isWin) AdvanceTask(TaskSubType::CompleteLord);
    // The daily boss shares its task with the lord mode but advances it even after a defeat, as
    // PVP does with its own.
    if (mode == BattleMode::BattleMode_DailyBoss) AdvanceTask(TaskSubType::CompleteLord);
    if (mode == BattleMode::BattleMode_PVP) AdvanceTask(TaskSubType::CompletePVP);
}

void RecordClearance(int levelId) {
    AdvanceTask(TaskSubType::Clearance);
    AchievementSystem::Instance().UpdateAchievement(AchievementSubType::AchievementClearanceHellArea, {levelId, 1});
    AchievementSystem::Instance().UpdateAchievement(AchievementSubType::AchievementClearranceLevel, {1});
    SavingPotSystem::Instance().TryAddSoul();
    DivineSkillSystem::Instance().TryUnlockNewDivineSkillTree(levelId);
}

// The longest streak comes in separately because the play keeps only the current one.
Ptr<PlayerStatisticsData> StatisticsOf(const BattleValueData& play, int longestStreak) {
    const auto row = New<PlayerStatisticsData>();
    row->killMonsterCount = play.killMonsterCount;
    row->killMonsterCountC = play.levelCCount;
    row->killMonsterCountB = play.levelBCount;
    row->killMonsterCountA = play.levelACount;
    row->killMonsterCountS = play.levelSCount;
    // Turns seconds into minutes, so 600 becomes 10.
    row->fightTime = ToInt(play.castTime / 60);
    row->executedKillCount = play.excuteCount;
    row->trapKillCount = play.trapKillCount;
    row->headKillCount = play.headKillCount;
    row->spikeKillCount = play.instantKillCount;
    row->continuousKillCount = longestStreak;

    if (play.battleResult == BattleResult::Win) {
        const BattleMode mode = play.levelData->mode;
        // A comparison stores 1 or 0, so a win counts once under its own mode and a defeat leaves
        // all of these at their defaults.
        row->mainSuccessCount = mode == BattleMode::BattleMode_Main;
        row->conquerSuccessCount = mode == BattleMode::BattleMode_Conquer;
        row->towerSuccessCount = mode == BattleMode::BattleMode_Tower;
        row->lordSuccessCount = mode == BattleMode::BattleMode_Lord;
        row->bossChallengeCount = row->lordSuccessCount;
    }
    return row;
}

}  // namespace

void WriteBattleData(BattleValueData& play, int lastNode, int longestStreak) {
    const bool isWin = play.battleResult == BattleResult::Win;
    const BattleMode mode = play.levelData->mode;

    PayEarnings(play);
    AddRankingScore(play.scoreMonsterDrop);
    AchievementSystem::Instance().UpdateAchievement(AchievementSubType::AchievementKillAllMonsters,
                                                    {play.killMonsterCount});
    AdvanceModeTask(mode, isWin);
    if (isWin) {
        RecordClearance(play.levelData->ID);
    } else {
        // Turns nodes entered into nodes cleared: a defeat in the fourth node leaves 3, and 0
        // stays 0. This changes the play itself, so a second call would take off one more.
        play.maxNode = std::max(play.maxNode - 1, 0);
        // A tower run that ends in defeat can still earn the soul if lastNode is at least 1. A win
        // has already tried for it in RecordClearance, so no play tries twice.
        if (mode == BattleMode::BattleMode_Tower && lastNode >= 1) SavingPotSystem::Instance().TryAddSoul();
    }

    PlayerSystem::Instance().UpdateSql();
    if (!play.pickUpItems.empty()) BackPackSystem::Instance().TryAddItem(play.pickUpItems);
    StatisticsSystem::Instance().UpdateBattleData(*StatisticsOf(play, longestStreak));
}

}  // namespace Game
