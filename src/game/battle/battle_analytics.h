#pragma once

#include "game/battle/battle_states.h"

namespace Game {

class BattleValueData;
struct LevelInfo;

/// What a play of a level reports to the analytics.
namespace BattleAnalytics {

/// Call it once the play has been counted.
void CustomEventOnGameStart(const LevelInfo& level, const BattleValueData& play);
void CustomEventOnGameEnd(const LevelInfo& level, const BattleValueData& play);

/// How far the tutorial has come, for the first levels while their guides are not done.
void OnLevelEntered(int levelId);
void OnLevelLeft(int levelId);

}  // namespace BattleAnalytics
}  // namespace Game
