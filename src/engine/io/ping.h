#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace Engine {

struct PingReply {
    std::string address;
    std::chrono::milliseconds roundTrip;
};

/// Sends one ICMP echo over IPv4 and blocks until the reply; nothing when none comes in time. Throws IoError when the
/// host is unknown or the system does not let this user send echoes.
std::optional<PingReply> Ping(const std::string& host, std::chrono::milliseconds timeOut);

}  // namespace Engine
