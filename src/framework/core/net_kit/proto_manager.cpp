/*
 * Maps protocol ids to response factories and to listener lists, and turns received bytes into a
 * response that the listeners for its id are told about. One mutex guards both maps, but factories
 * and listeners run without it, so they may call back into the manager.
 */
#include "framework/core/net_kit/proto_manager.h"

#include <algorithm>

namespace Torvex::NetKit {

void ProtoManager::AddFactory(std::int32_t protocol, Factory factory) {
    const std::scoped_lock guard(lock_);
    if (!protocolPool_.emplace(protocol, std::move(factory)).second) {
        GameLog::LogErrorFormat("协议池里已经有该协议了:{0}", protocol);
    }
}

void ProtoManager::AddResponseListener(std::int32_t protocol, ResponseListener callBack) {
    const std::scoped_lock guard(lock_);
    responsePool_[protocol].push_back(std::move(callBack));
}

void ProtoManager::RemoveResponseListener(std::int32_t protocol, const ResponseListener& callBack) {
    const std::scoped_lock guard(lock_);
    const auto listeners = responsePool_.find(protocol);
    if (listeners == responsePool_.end()) return;
    auto& list = listeners->second;
    // Listeners are compared as shared pointers, so only the very pointer that was added matches,
    // not a new wrapper around the same function.
    const auto latest = std::find(list.rbegin(), list.rend(), callBack);
    // The base() of a reverse iterator lies one past its element, hence the extra step: in [a, b,
    // a] the search stops at the last a, whose base() is the end, and after the step it is index
    // 2.
    if (latest != list.rend()) list.erase(std::next(latest).base());
}

std::shared_ptr<Response> ProtoManager::Deserialize(std::string_view buffer) {
    ByteBuffer reader(buffer);
    const std::int32_t protocol = reader.ReadInt();
    Factory factory;
    {
        const std::scoped_lock guard(lock_);
        if (const auto found = protocolPool_.find(protocol); found != protocolPool_.end()) factory = found->second;
    }
    if (!factory) {
        GameLog::LogErrorFormat("没有注册该协议：{0}", protocol);
        return nullptr;
    }
    std::shared_ptr<Response> response = factory(reader);
    if (!response) return nullptr;

    // Listeners may add or remove listeners, so they run from a copy.
    std::vector<ResponseListener> listeners;
    {
        const std::scoped_lock guard(lock_);
        if (const auto found = responsePool_.find(protocol); found != responsePool_.end()) listeners = found->second;
    }
    for (const ResponseListener& listener : listeners) {
        if (listener && *listener) (*listener)(*response);
    }
    return response;
}

}  // namespace Torvex::NetKit
