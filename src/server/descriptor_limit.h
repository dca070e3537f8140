#pragma once

#include <cstddef>

namespace Server {

/// How many connections the server may hold at once: as many as the process may open descriptors, raised to the most
/// that it is allowed, less those kept for the server's databases and for the rest of the process, such as the game's
/// own files when the server runs inside the game.
std::size_t ConnectionsWithinDescriptorLimit();

}  // namespace Server
