#pragma once

#include <string_view>

#include "game/battle/level/level_info.h"

namespace Game {

struct LevelData;

/// The level files, "level_<id>.json".
namespace LevelMgr {

/// Loaded once, and shared by every battle of that level. Empty, with an error, for a missing or malformed file.
Ptr<LevelInfo> GetLevelInfo(int id);
Ptr<LevelInfo> GetLevelInfo(const LevelData& data);
/// Lets go of the loaded levels, so that the next ask reads its file again.
void Forget();

/// A record of its own, past the cache.
Ptr<LevelInfo> LoadLevelData(int id);
/// For authoring: writes the file into its chapter's folder below the application's data.
void SaveLevelData(std::string_view jsonData, int id);

}  // namespace LevelMgr
}  // namespace Game
