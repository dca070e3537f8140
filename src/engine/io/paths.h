#pragma once

#include <filesystem>

/// Where the program's files lie. The paths are absolute and have no trailing separator.
namespace Engine::Paths {

/// The player's data: `$XDG_DATA_HOME/torvex` unless it was set. It may not exist yet.
std::filesystem::path DataDir();
void SetDataDir(const std::filesystem::path& folder);

/// The read-only app package: `../package` from the program's folder unless it was set.
std::filesystem::path PackageDir();
void SetPackageDir(const std::filesystem::path& folder);

std::filesystem::path ProgramDir();

}  // namespace Engine::Paths
