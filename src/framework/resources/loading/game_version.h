#pragma once

#include <string>

#include "framework/namespace.h"

namespace Torvex {

/// The content of "GameVersion.json", on the device and on the server.
struct GameVersion {
    /// The app's, such as "1.5.0".
    std::string version;
    /// The configuration database's; a whole number.
    std::string dataVersion;
    /// The downloadable content's. It is part of the downloads' cache keys.
    std::string bundleVersion;
    /// On the server's record: send the player to the store even when the app is not older.
    bool isForceUpdate = false;
    /// The app was installed over another version, `overrideVersion`.
    bool isOverrideInstall = false;
    std::string overrideVersion;
    /// This version's one-off save repairs have run.
    bool isForceModify = false;
};

}  // namespace Torvex
