/*
 * Blocks the two signals, then takes one with `sigwait`, which needs them blocked in every thread.
 */
#include "server/ending_signals.h"

#include <fmt/core.h>
#include <pthread.h>

#include <cstdio>

#include "server/local_server.h"

namespace Server {

sigset_t BlockEndingSignals() {
    sigset_t endings;
    sigemptyset(&endings);
    sigaddset(&endings, SIGINT);
    sigaddset(&endings, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &endings, nullptr);
    return endings;
}

void ServeUntilEnded(const LocalServer& server, const sigset_t& endings) {
    fmt::print("Listening on {}\n", server.Url());
    // Output to a pipe is buffered, and the wait would hold the line back.
    std::fflush(stdout);
    int received = 0;
    sigwait(&endings, &received);
}

}  // namespace Server
