#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

#include "framework/core/log/game_log.h"
#include "framework/core/net_kit/net_message.h"
#include "framework/core/services/singleton.h"

namespace Torvex::NetKit {

/// Listeners run on the client's handling thread: scene work goes through the main-thread queue.
using ResponseListener = std::shared_ptr<const std::function<void(Response& response)>>;

inline ResponseListener MakeResponseListener(std::function<void(Response& response)> function) {
    return std::make_shared<const std::function<void(Response & response)>>(std::move(function));
}

/// The response classes and their listeners, by protocol id. Safe from any thread.
class ProtoManager final : public Singleton<ProtoManager> {
public:
    using Factory = std::function<std::shared_ptr<Response>(ByteBuffer& buffer)>;

    /// A second class for one id is refused with an error line; the first stays.
    template <class T>
    void AddProtocol(std::int32_t protocol) {
        AddFactory(protocol, [](ByteBuffer& buffer) -> std::shared_ptr<Response> {
            auto response = std::make_shared<T>();
            response->Deserialize(buffer);
            return response;
        });
    }

    /// A listener added twice is called twice.
    void AddResponseListener(std::int32_t protocol, ResponseListener callBack);
    /// Removes the latest occurrence, if there is one.
    void RemoveResponseListener(std::int32_t protocol, const ResponseListener& callBack);

    /// Decodes one message and tells its listeners, in the order they were added. Null for an unknown id. A message
    /// too short for its fields throws EndOfDataError.
    std::shared_ptr<Response> Deserialize(std::string_view buffer);

private:
    void AddFactory(std::int32_t protocol, Factory factory);

    std::mutex lock_;
    std::map<std::int32_t, Factory> protocolPool_;
    std::map<std::int32_t, std::vector<ResponseListener>> responsePool_;
};

}  // namespace Torvex::NetKit
