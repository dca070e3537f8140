#include "framework/core/net/net_util.h"

#include "engine/host/host.h"

namespace Torvex {

bool NetUtil::IsNet() {
    return Host::Facts().reachability != NetworkReachability::NotReachable;
}

NetType NetUtil::NetType() {
    if (!IsNet()) return NetType::None;
    return Host::Facts().reachability == NetworkReachability::ViaCarrierData ? NetType::Mobile : NetType::Wifi;
}

}  // namespace Torvex
