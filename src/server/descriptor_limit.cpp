#include "server/descriptor_limit.h"

#include <sys/resource.h>

#include <algorithm>

namespace Server {
namespace {

/// The server's databases: a writer, a checkpointer and a reader for each worker, each with its log.
constexpr std::size_t kKeptForDatabases = 256;
/// The rest of the process: the game's own saves, tables and assets when the server runs inside it.
constexpr std::size_t kKeptForTheProcess = 256;
/// However many descriptors there are: each connection costs the gatherer's thread a little on every wake.
constexpr std::size_t kMostConnections = 16384;

/// The soft limit, raised to the hard one.
std::size_t RaiseDescriptorLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return 0;
    if (limit.rlim_cur < limit.rlim_max) {
        const rlimit raised{.rlim_cur = limit.rlim_max, .rlim_max = limit.rlim_max};
        if (setrlimit(RLIMIT_NOFILE, &raised) == 0) limit = raised;
    }
    return limit.rlim_cur == RLIM_INFINITY ? kMostConnections : static_cast<std::size_t>(limit.rlim_cur);
}

}  // namespace

std::size_t ConnectionsWithinDescriptorLimit() {
    const std::size_t descriptors = RaiseDescriptorLimit();
    const std::size_t kept = kKeptForDatabases + kKeptForTheProcess;
    // Under a limit too low for the whole reserve, the connections and the rest share it.
    const std::size_t connections = descriptors > 2 * kept ? descriptors - kept : descriptors / 2;
    return std::min(connections, kMostConnections);
}

}  // namespace Server
