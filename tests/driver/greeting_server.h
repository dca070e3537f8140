#pragma once

#include <string>

#include <sys/types.h>

namespace Driver {

/// A loopback TCP server, for one client, that sends it a greeting as it connects. It runs in a process of its own:
/// a thread of the driver would be copied, not running, into each leg's game process, and be reported as leaked there
/// when the game ends.
class GreetingServer {
public:
    /// Returns once the port listens. Throws std::runtime_error when it cannot.
    GreetingServer(int port, const std::string& greeting);
    GreetingServer(const GreetingServer&) = delete;
    GreetingServer& operator=(const GreetingServer&) = delete;
    ~GreetingServer();

private:
    pid_t server_ = -1;
};

}  // namespace Driver
