/*
 * Measures one ICMP round trip: the host name is resolved, an empty echo request is sent on a
 * datagram socket, and `poll` bounds the wait for the answer. Trouble up to the sending throws,
 * while trouble after it counts as no reply.
 */
#include "engine/io/ping.h"

#include <arpa/inet.h>
#include <fmt/core.h>
#include <netdb.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/io/files.h"

namespace Engine {
namespace {

/// Needs no privileges; the system fills in the identifier and the checksum, and passes on only our own replies.
struct EchoSocket {
    EchoSocket() = default;
    EchoSocket(const EchoSocket&) = delete;
    ~EchoSocket() {
        if (descriptor >= 0) close(descriptor);
    }

    // Copying is deleted because two owners would close the same descriptor twice.
    const int descriptor = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMP);
};

sockaddr_in Resolve(const std::string& host) {
    // Asking for IPv4 alone is what lets the first result be copied as a `sockaddr_in` below.
    const addrinfo wanted{.ai_family = AF_INET};
    addrinfo* found = nullptr;
    if (const int error = getaddrinfo(host.c_str(), nullptr, &wanted, &found)) {
        throw IoError(fmt::format("cannot ping {}: {}", host, gai_strerror(error)));
    }
    sockaddr_in address;
    std::memcpy(&address, found->ai_addr, sizeof address);
    freeaddrinfo(found);
    return address;
}

}  // namespace

std::optional<PingReply> Ping(const std::string& host, std::chrono::milliseconds timeOut) {
    const sockaddr_in address = Resolve(host);
    const auto* target = reinterpret_cast<const sockaddr*>(&address);
    // Taken after the name lookup, so that a slow lookup does not count as round trip.
    const auto start = std::chrono::steady_clock::now();

    const EchoSocket echo;
    icmphdr message{.type = ICMP_ECHO};
    if (echo.descriptor < 0 || sendto(echo.descriptor, &message, sizeof message, 0, target, sizeof address) < 0) {
        throw IoError(fmt::format("cannot ping {}: {}", host, std::strerror(errno)));
    }

    pollfd waiting{.fd = echo.descriptor, .events = POLLIN};
    // A time-out gives 0 and a failure -1.
    if (poll(&waiting, 1, static_cast<int>(timeOut.count())) <= 0) return std::nullopt;
    if (recv(echo.descriptor, &message, sizeof message, 0) < 0 || message.type != ICMP_ECHOREPLY) return std::nullopt;

    const auto roundTrip = std::chrono::steady_clock::now() - start;
    // The cast cuts off fractions: 1.9 ms is reported as 1, and anything under a millisecond as 0.
    return PingReply{inet_ntoa(address.sin_addr), std::chrono::duration_cast<std::chrono::milliseconds>(roundTrip)};
}

}  // namespace Engine
