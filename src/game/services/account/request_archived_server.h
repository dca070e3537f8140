#pragma once

#include "game/namespace.h"

namespace Game {

/// The game server's cloud-save requests.
namespace RequestArchivedServer {

inline void RequestUploadData(const std::string& data, const std::string& channel) {}  // PENDING(RequestArchivedServer)
inline void RequestGetAllData(const std::string& channel) {}                           // PENDING(RequestArchivedServer)

}  // namespace RequestArchivedServer

}  // namespace Game
