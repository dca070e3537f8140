#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "framework/resources/loading/game_version.h"
#include "game/namespace.h"

/// "GameVersion.json", in the package, in the player's data and on the server.
namespace Game::VersionFile {

std::string LocalPath();

/// Nothing for a text that is no such record, or whose `version` is not dotted numbers.
std::optional<GameVersion> Parse(std::string_view text);
/// Nothing for a missing or damaged local file.
std::optional<GameVersion> ReadLocal();
// These two throw IoError.
GameVersion ReadPackaged();
void WriteLocal(const GameVersion& version);

}  // namespace Game::VersionFile
