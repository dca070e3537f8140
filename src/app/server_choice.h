#pragma once

#include "app/application.h"
#include "engine/base/date_time.h"

namespace Server {
class LocalServer;
}

namespace App {

/// Points the game at the server that the options name, at none, or at one started inside the process. When that one
/// cannot start, the game goes on offline.
void ConnectToServer(const Options& options);

/// Moves the clock of the server inside the process on, while it runs; a new start takes the game's clock again.
void MoveBuiltInServerClock(Engine::TimeSpan by);

/// Null unless the server runs inside the process.
Server::LocalServer* BuiltInServer();
/// Stops the server inside the process, for a process that starts the game once more.
void StopBuiltInServer();

}  // namespace App
