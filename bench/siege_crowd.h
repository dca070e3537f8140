#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <limits>
#include <string>
#include <thread>
#include <vector>

namespace Server::ServerBench {

/// What each client of a crowd does: sends `start` as fast as the server takes it, then `tail` over and over at
/// `tailBytesPerSecond`, each time from where the last left off, and takes its replies at `readBytesPerSecond` through
/// a receive buffer of `receiveBufferBytes` (0: the system's).
struct Siege {
    static constexpr double kFullSpeed = std::numeric_limits<double>::infinity();

    std::vector<std::string> starts;
    std::string tail;
    double tailBytesPerSecond = 0;
    /// Once its start is sent, it hangs up without reading the reply and comes again.
    bool hangsUpOnceSent = false;
    double readBytesPerSecond = kFullSpeed;
    int receiveBufferBytes = 0;

    bool IsAtFullSpeed() const { return hangsUpOnceSent || tailBytesPerSecond == kFullSpeed; }
};

/// Connections to a port, each sending one of the siege's starts in turn, as long as the crowd lasts; one that the
/// server lets go is opened again at once. They run on a thread of their own.
class SiegeCrowd {
public:
    SiegeCrowd(int port, std::size_t clients, Siege siege);
    SiegeCrowd(const SiegeCrowd&) = delete;
    SiegeCrowd& operator=(const SiegeCrowd&) = delete;
    ~SiegeCrowd();

    /// How many connections have been opened, the first ones among them.
    std::size_t Openings() const { return openings_; }

private:
    struct Client {
        int socket = -1;
        std::size_t start = 0;
        std::size_t sent = 0;
        /// Where the tail goes on.
        std::size_t tailSent = 0;
        double tailCredit = 0;
        double readCredit = 0;
    };

    void Work(std::size_t clients);
    void Open(Client& client, std::size_t index);
    /// False once the server has let it go.
    bool Step(Client& client, double seconds);
    bool Send(Client& client, double seconds);
    bool Read(Client& client, double seconds) const;

    const int port_;
    const Siege siege_;
    std::atomic<bool> isOver_ = false;
    std::atomic<std::size_t> openings_ = 0;
    std::thread thread_;
};

/// Raises this process's limit of open files to the most allowed, for a crowd of connections.
void AllowManyConnections();

}  // namespace Server::ServerBench
