#pragma once

// The players' cloud archives. One of a few megabytes is written in pieces, each in a turn of its own, so that the
// other routes that write wait for one piece at most; it takes the place of the last one all at once, in the route's
// last turn. An archive kept by an earlier server is one row, and is read as it is.

#include <string>

#include "server/api.h"

namespace Engine {
class SqlConnection;
}

namespace Server {

/// Writes the caller's archive, and ends in a turn in which it takes the place of the last one: what the route writes
/// after this call is committed with it. Refuses when the caller has been deleted meanwhile.
void KeepArchive(const Call& call, const std::string& content);

/// The caller's archive, or "" when they have none.
std::string ArchiveOf(const Call& call);

/// Removes the pieces of the archives that others have replaced, one in each turn.
void ForgetReplacedArchives(const Call& call);

/// Removes what an upload that a stop cut short had written, and makes the archives of an earlier server give each
/// upload id out once. Runs as the server starts, in a transaction that writes.
void OpenArchives(Engine::SqlConnection& db);

}  // namespace Server
