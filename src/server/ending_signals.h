#pragma once

#include <csignal>

namespace Server {

class LocalServer;

// How a server process runs until it is told to end: SIGINT and SIGTERM are blocked before any thread starts, so that
// only the wait for them receives them.

/// Blocks SIGINT and SIGTERM in this thread, and so in every thread it starts afterwards, and answers them.
sigset_t BlockEndingSignals();

/// Says on standard output where `server` listens, and returns once one of `endings` arrives.
void ServeUntilEnded(const LocalServer& server, const sigset_t& endings);

}  // namespace Server
