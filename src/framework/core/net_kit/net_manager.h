#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "framework/core/net_kit/proto_manager.h"
#include "framework/core/net_kit/socket_client.h"
#include "framework/core/services/singleton.h"

namespace Torvex::NetKit {

/// What a caller of the TCP kit uses. The connect and listener operations chain.
class NetManager final : public Singleton<NetManager> {
public:
    void OnSingletonInit() override { socketClient_ = std::make_unique<SocketClient>(); }

    /// After a disconnection this makes a new client.
    NetManager& ConnectServer(std::string_view ip, int port);
    /// Replaces the earlier listener.
    NetManager& AddConnectSuccessListener(SocketClient::ConnectSuccess onSuccess);
    NetManager& AddConnectFailedListener(SocketClient::ConnectFailed onFailed);
    NetManager& AddResponseListener(std::int32_t protocol, ResponseListener callBack);
    void RemoveResponseListener(std::int32_t protocol, const ResponseListener& callBack);
    template <class T>
    void AddProtocol(std::int32_t protocol) {
        ProtoManager::Instance().AddProtocol<T>(protocol);
    }
    /// Without a client the request is logged and dropped.
    void SendMessage(std::shared_ptr<Request> request);
    /// Drops the client; a second call does nothing.
    void DisconnectServer();

    bool HasClient() const { return socketClient_ != nullptr; }

private:
    SocketClient& Client();

    std::unique_ptr<SocketClient> socketClient_;
};

}  // namespace Torvex::NetKit
