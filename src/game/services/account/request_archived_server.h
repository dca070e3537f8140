#pragma once

#include <string>

#include "game/namespace.h"

namespace Game {

/// What the archive bridge is told after an upload, as JSON.
struct UploadSuccessInfo {
    std::string msg;
    std::string userId;
    std::string channel;
};

/// What it is told after a download.
struct ServerPlayerDataInfo {
    std::string uid;
    /// The save as JSON; empty when the server has none.
    std::string content;
    std::string channel;
};

/// Stores the save on the game server, under the current login, and fetches it back. The outcomes go to the archive
/// bridge.
namespace RequestArchivedServer {

void RequestUploadData(const std::string& data, const std::string& channel);
void RequestGetAllData(const std::string& channel);

}  // namespace RequestArchivedServer
}  // namespace Game
