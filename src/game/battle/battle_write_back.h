#pragma once

namespace Game {

class BattleValueData;

/// Writes a play that has ended into the player's data: currencies, experience, ranking score, tasks, achievements,
/// picked-up items and statistics. Of the level's reward it pays only the gold and the experience.
void WriteBattleData(BattleValueData& play, int lastNode, int longestStreak);

}  // namespace Game
