#include "siege_crowd.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>

namespace Server::ServerBench {
namespace {

using Clock = std::chrono::steady_clock;

/// How long the crowd waits for its sockets at a time.
constexpr int kStepMs = 10;
/// What a client reads or sends at a time, at most.
constexpr std::size_t kPieceBytes = std::size_t{64} * 1024;

/// Of a socket that is still connecting, too, the calls fail for now.
bool IsWaiting() {
    return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR || errno == ENOTCONN;
}

}  // namespace

SiegeCrowd::SiegeCrowd(int port, std::size_t clients, Siege siege)
    : port_(port), siege_(std::move(siege)), thread_([this, clients] { Work(clients); }) {}

SiegeCrowd::~SiegeCrowd() {
    isOver_ = true;
    thread_.join();
}

void SiegeCrowd::Work(std::size_t count) {
    std::vector<Client> clients(count);
    for (std::size_t i = 0; i < clients.size(); ++i)
        Open(clients[i], i);
    std::vector<pollfd> watched(clients.size());
    auto last = Clock::now();
    while (!isOver_) {
        for (std::size_t i = 0; i < clients.size(); ++i)
            watched[i] = {.fd = clients[i].socket, .events = POLLIN | POLLOUT, .revents = 0};
        ::poll(watched.data(), watched.size(), kStepMs);
        const auto now = Clock::now();
        const double seconds = std::chrono::duration<double>(now - last).count();
        last = now;
        for (std::size_t i = 0; i < clients.size(); ++i) {
            const bool isLetGo = (watched[i].revents & (POLLHUP | POLLERR)) != 0;
            if (!isLetGo && Step(clients[i], seconds)) continue;
            ::close(clients[i].socket);
            Open(clients[i], i);
        }
        // The sockets can nearly always be written: at full speed that is the point, and otherwise the crowd waits.
        if (!siege_.IsAtFullSpeed()) std::this_thread::sleep_for(std::chrono::milliseconds(kStepMs));
    }
    for (const Client& client : clients)
        ::close(client.socket);
}

void SiegeCrowd::Open(Client& client, std::size_t index) {
    client = Client{.socket = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0), .start = index % siege_.starts.size()};
    if (siege_.receiveBufferBytes > 0) {
        setsockopt(client.socket, SOL_SOCKET, SO_RCVBUF, &siege_.receiveBufferBytes, sizeof siege_.receiveBufferBytes);
    }
    sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(static_cast<std::uint16_t>(port_))};
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Without waiting: a connection that fails is let go and opened again as any other.
    [[maybe_unused]] const int connecting =
        ::connect(client.socket, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    ++openings_;
}

bool SiegeCrowd::Step(Client& client, double seconds) {
    return Send(client, seconds) && Read(client, seconds);
}

bool SiegeCrowd::Send(Client& client, double seconds) {
    const std::string& start = siege_.starts[client.start];
    while (client.sent < start.size()) {
        const std::size_t count = std::min(start.size() - client.sent, kPieceBytes);
        const ssize_t sent = ::send(client.socket, start.data() + client.sent, count, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent < 0) return IsWaiting();
        client.sent += static_cast<std::size_t>(sent);
    }
    if (siege_.hangsUpOnceSent) return false;
    if (siege_.tail.empty()) return true;

    client.tailCredit = std::min(client.tailCredit + siege_.tailBytesPerSecond * seconds, double{kPieceBytes});
    while (client.tailCredit >= 1) {
        const std::size_t at = client.tailSent % siege_.tail.size();
        const std::size_t count = std::min(siege_.tail.size() - at, static_cast<std::size_t>(client.tailCredit));
        const ssize_t sent = ::send(client.socket, siege_.tail.data() + at, count, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent < 0) return IsWaiting();
        client.tailSent += static_cast<std::size_t>(sent);
        client.tailCredit -= static_cast<double>(sent);
    }
    return true;
}

bool SiegeCrowd::Read(Client& client, double seconds) const {
    client.readCredit = std::min(client.readCredit + siege_.readBytesPerSecond * seconds, double{kPieceBytes});
    char bytes[kPieceBytes];
    while (client.readCredit >= 1) {
        const auto count = static_cast<std::size_t>(client.readCredit);
        const ssize_t got = ::recv(client.socket, bytes, std::min(count, sizeof bytes), MSG_DONTWAIT);
        if (got == 0) return false;
        if (got < 0) return IsWaiting();
        client.readCredit -= static_cast<double>(got);
    }
    return true;
}

void AllowManyConnections() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return;
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
}

}  // namespace Server::ServerBench
