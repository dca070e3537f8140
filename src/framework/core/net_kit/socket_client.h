#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "framework/core/net_kit/net_message.h"

namespace Torvex::NetKit {

/// One connection to a server, with a thread that receives and one that decodes incoming messages and sends queued
/// requests. Each receive of at most 1,024 bytes is one message.
class SocketClient {
public:
    /// Called on the thread that made the connection.
    using ConnectSuccess = std::function<void()>;
    using ConnectFailed = std::function<void(const std::string& message)>;

    static constexpr std::size_t kReceiveCapacity = 1024;
    static constexpr int protocolHeadLen = 4;

    SocketClient();
    SocketClient(const SocketClient&) = delete;
    SocketClient& operator=(const SocketClient&) = delete;
    ~SocketClient();

    /// Connects in the background. An address that is not a numeric IPv4 one throws at once.
    void ConnectServer(std::string_view ip, int port) { AsyncConnect(ip, port); }
    void AsyncConnect(std::string_view ip, int port);
    /// Queued until the connection is up.
    void SendMessage(std::shared_ptr<Request> request);
    /// Forgets the listeners, closes the connection and ends both threads. Nothing happens without a connection.
    void DisconnectServer();

    void SetConnectSuccess(ConnectSuccess listener);
    void SetConnectFailed(ConnectFailed listener);

private:
    struct State;

    std::shared_ptr<State> state_;
};

}  // namespace Torvex::NetKit
