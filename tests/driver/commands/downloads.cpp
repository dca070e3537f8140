#include "driver/command.h"
#include "engine/assets/asset_groups.h"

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

}  // namespace
}  // namespace Driver
