#pragma once

#include "app/application.h"

namespace Server {
class LocalServer;
}

namespace App {

/// Points the game at the server that the options name, at none, or at one started inside the process. When that one
/// cannot start, the game goes on offline.
void ConnectToServer(const Options& options);

/// Null unless the server runs inside the process.
Server::LocalServer* BuiltInServer();

}  // namespace App
