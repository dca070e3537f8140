#include <fmt/core.h>

#include <filesystem>
#include <string>

#include "driver/command.h"
#include "engine/assets/asset_groups.h"
#include "engine/io/files.h"
#include "engine/io/paths.h"
#include "support/player.h"

namespace Driver {
namespace {

// From now on, each try of a download of the game's content fails after SILENT seconds without a byte, or when fewer
// than LEAST bytes a second arrive over WINDOW seconds: a link's bounds scaled down, so that a journey need not wait
// their minutes.
const Command kDownloadBounds("download-bounds SILENT LEAST WINDOW", [](const Arguments& given) {
    Engine::AssetGroups::SetTransferBounds({.silentSeconds = given.Seconds(0),
                                            .leastBytesPerSecond = given.Integer(1),
                                            .windowSeconds = given.Seconds(2)});
});

// Changes a byte in the middle of the fetched file of the game's content at ADDRESS, as a failing disk or a tool may
// between two runs.
const Command kDamageFetchedFile("damage-fetched-file ADDRESS", [](const Arguments& given) {
    const std::filesystem::path file = Engine::Paths::DataDir() / "AssetCache" / "assets" / given[0];
    std::string bytes = Engine::Files::Exists(file) ? Engine::Files::Read(file) : std::string();
    if (bytes.empty()) throw Testing::PlayError(fmt::format("no file {} has been fetched", given[0]));
    bytes[bytes.size() / 2] ^= 1;
    Engine::Files::Write(file, bytes);
});

}  // namespace
}  // namespace Driver
