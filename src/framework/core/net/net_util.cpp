/*
 * Answers questions about connectivity at two levels: what the host reports about the network,
 * which is a quick lookup, and whether the game server's machine really responds, which blocks on
 * a ping.
 */
#include "framework/core/net/net_util.h"

#include "engine/host/host.h"
#include "engine/io/ping.h"
#include "framework/core/config/game_config.h"
#include "framework/core/log/game_log.h"
#include "framework/core/net/web_address.h"

namespace Torvex {

bool NetUtil::IsNet() {
    return Host::Facts().reachability != NetworkReachability::NotReachable;
}

NetType NetUtil::NetType() {
    if (!IsNet()) return NetType::None;
    // Every reachable state other than carrier data counts as Wifi.
    return Host::Facts().reachability == NetworkReachability::ViaCarrierData ? NetType::Mobile : NetType::Wifi;
}

bool NetUtil::IsPingOk() {
    const std::string address = GameConfig::ServerAdress();
    // An echo goes to a machine, so scheme, port and path are stripped first. GetHost throws when
    // the configured address is not absolute.
    const std::optional<PingReply> reply = Ping(StringEx::GetHost(address), std::chrono::seconds(5));
    if (!reply) {
        GameLog::LogFormat("Network is disconnected. Ping to {0} failed.", address);
        return false;
    }
    GameLog::LogFormat("Network is connected. Ping to {0} was successful.", address);
    GameLog::LogFormat("Reply from: {0}", reply->address);
    GameLog::LogFormat("Roundtrip time: {0} ms", reply->roundTrip.count());
    return true;
}

}  // namespace Torvex
