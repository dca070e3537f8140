#pragma once

/// The levels that the code treats apart.
namespace Game::KnownLevel {

/// Entered straight from the first start.
inline constexpr int kTutorial = 110100;
/// Where the gold goblin first appears.
inline constexpr int kFirstGoblin = 110105;
/// Passing it opens the ranking list.
inline constexpr int kOpensRanking = 110106;

}  // namespace Game::KnownLevel
