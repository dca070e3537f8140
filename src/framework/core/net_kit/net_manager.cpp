/*
 * Forwards the kit's calls to two places: connection work goes to the SocketClient owned here, and
 * response listeners go to the shared ProtoManager. Disconnecting destroys the client but does not
 * touch the ProtoManager.
 */
#include "framework/core/net_kit/net_manager.h"

#include "framework/core/log/game_log.h"

namespace Torvex::NetKit {

// Creates the client on demand, so adding a connect listener after a disconnection also makes one.
// Nothing here carries the old client's connect listeners over to it.
SocketClient& NetManager::Client() {
    if (!socketClient_) socketClient_ = std::make_unique<SocketClient>();
    return *socketClient_;
}

NetManager& NetManager::ConnectServer(std::string_view ip, int port) {
    Client().ConnectServer(ip, port);
    return *this;
}

NetManager& NetManager::AddConnectSuccessListener(SocketClient::ConnectSuccess onSuccess) {
    Client().SetConnectSuccess(std::move(onSuccess));
    return *this;
}

NetManager& NetManager::AddConnectFailedListener(SocketClient::ConnectFailed onFailed) {
    Client().SetConnectFailed(std::move(onFailed));
    return *this;
}

NetManager& NetManager::AddResponseListener(std::int32_t protocol, ResponseListener callBack) {
    ProtoManager::Instance().AddResponseListener(protocol, std::move(callBack));
    return *this;
}

void NetManager::RemoveResponseListener(std::int32_t protocol, const ResponseListener& callBack) {
    ProtoManager::Instance().RemoveResponseListener(protocol, callBack);
}

void NetManager::SendMessage(std::shared_ptr<Request> request) {
    // Tests the pointer instead of calling Client(), which would create an unconnected client.
    if (!socketClient_) {
        // The arguments are evaluated even while the log is off, so a null request needs its own
        // case and is shown as 0.
        GameLog::LogWarningFormat("没有连接服务器，消息未发送：{0}", request ? request->Protocaol() : 0);
        return;
    }
    socketClient_->SendMessage(std::move(request));
}

void NetManager::DisconnectServer() {
    if (!socketClient_) return;
    socketClient_->DisconnectServer();
    socketClient_.reset();
}

}  // namespace Torvex::NetKit
