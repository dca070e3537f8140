/*
 * Connects on a background thread, then runs one thread that queues what the socket receives and
 * one that decodes this queue and sends the queued requests. Data comes in through AsyncRecive,
 * OnRecive and HandMessage to the ProtoManager, and goes out through SendMessage, HandMessage and
 * Send. The queues, listeners and flags sit in one State under one lock, and each thread's
 * function holds a shared pointer to it. Closing is final: after DisconnectServer the same client
 * does not connect again.
 */
#include "framework/core/net_kit/socket_client.h"

#include <pthread.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <stop_token>

#include "engine/io/tcp_socket.h"
#include "framework/core/log/game_log.h"
#include "framework/core/net_kit/proto_manager.h"
#include "framework/core/threads/thread_system.h"

namespace Torvex::NetKit {

/// What the client's threads share; it lives as long as the longest of them.
struct SocketClient::State : std::enable_shared_from_this<State> {
    // Recursive, because the handling thread holds it while listeners run, and a listener may send.
    std::recursive_mutex reviceLock;
    // The _any kind is needed because the lock is on a recursive mutex, which
    // std::condition_variable does not accept. It also lets a stop request wake the wait.
    std::condition_variable_any workArrived;
    std::deque<std::string> reciveDataQueue;
    std::deque<std::shared_ptr<Request>> sendDataQueue;
    ConnectSuccess OnConnectSuccess;
    ConnectFailed OnConnectFailed;
    Engine::TcpSocket socket;
    std::shared_ptr<BackgroundThread> connectThread;
    std::shared_ptr<BackgroundThread> reciveThread;
    std::shared_ptr<BackgroundThread> handMessageThread;
    // Set by the first AsyncConnect and cleared only when the thread cannot be started, so later
    // calls return at once, even after a failed attempt.
    bool connecting = false;
    bool closed = false;

    void Connect(const std::string& ip, int port);
    /// Runs once the connection is up: tells the listener and starts both threads.
    void OnConnect();
    void AsyncRecive(const std::stop_token& stop);
    /// Queues one completed receive for the handling thread.
    void OnRecive(std::string message);
    void HandMessage(const std::stop_token& stop);
    void Send(std::unique_lock<std::recursive_mutex>& lock);
    static void SendCallback();
    void ReportFailure(const std::string& message);
};

namespace {

void NameThread(const char* name) {
    pthread_setname_np(pthread_self(), name);
}

}  // namespace

SocketClient::SocketClient() : state_(std::make_shared<State>()) {}

SocketClient::~SocketClient() {
    DisconnectServer();
}

void SocketClient::AsyncConnect(std::string_view ip, int port) {
    if (!Engine::TcpSocket::IsAddress(ip))
        throw std::invalid_argument("not a numeric IPv4 address: " + std::string(ip));
    // Held until the thread has been started and stored. OnConnect and ReportFailure take the same
    // lock first, so they cannot overtake this method.
    const std::scoped_lock guard(state_->reviceLock);
    if (state_->connecting || state_->closed) return;
    state_->connecting = true;
    state_->connectThread = std::make_shared<BackgroundThread>(
        [state = state_, ip = std::string(ip), port](std::stop_token) { state->Connect(ip, port); });
    try {
        state_->connectThread->Start();
    } catch (const std::exception& error) {
        // Cleared before the listener runs, so that it may try again at once. Here the listener is
        // called on the caller's thread, with the lock held and with the error text.
        state_->connecting = false;
        GameLog::LogErrorFormat("连接服务器异常：{0}", error.what());
        if (state_->OnConnectFailed) state_->OnConnectFailed(error.what());
    }
}

void SocketClient::State::Connect(const std::string& ip, int port) {
    try {
        // Runs without the lock, so other calls on the client are not held up while the attempt
        // lasts. A disconnect in the meantime shows in closed, which OnConnect and ReportFailure
        // check.
        socket.Connect(ip, port);
    } catch (const std::exception&) {
        // As with a completed attempt that finds no connection, the reason is not passed on.
        ReportFailure("");
        return;
    }
    OnConnect();
}

void SocketClient::State::OnConnect() {
    ConnectSuccess success;
    {
        const std::scoped_lock guard(reviceLock);
        if (closed) return;
        success = OnConnectSuccess;
    }
    // Called without the lock. Nothing is received or sent until the listener returns, because
    // both threads start below; requests it queues wait for them.
    if (success) success();

    const std::scoped_lock guard(reviceLock);
    // Checked again, since the listener or another thread may have disconnected while the lock was
    // free. From here on the lock is kept until both threads are stored and started, so a
    // disconnect finds either both or none.
    if (closed) return;
    reciveThread = std::make_shared<BackgroundThread>(
        [self = shared_from_this()](const std::stop_token& stop) { self->AsyncRecive(stop); });
    handMessageThread = std::make_shared<BackgroundThread>(
        [self = shared_from_this()](const std::stop_token& stop) { self->HandMessage(stop); });
    // A receiving thread that fails to start is logged, and the handling thread still starts, so
    // requests can be sent.
    try {
        reciveThread->Start();
    } catch (const std::exception& error) {
        GameLog::LogErrorFormat("接受消息异常：{0}", error.what());
    }
    handMessageThread->Start();
}

void SocketClient::State::ReportFailure(const std::string& message) {
    ConnectFailed failed;
    {
        const std::scoped_lock guard(reviceLock);
        if (closed) return;
        failed = OnConnectFailed;
    }
    if (failed) failed(message);
}

void SocketClient::State::AsyncRecive(const std::stop_token& stop) {
    NameThread(ThreadName::ReciveThread);
    while (!stop.stop_requested()) {
        std::string message;
        try {
            message = socket.Receive(kReceiveCapacity);
        } catch (const std::exception& error) {
            if (!stop.stop_requested()) GameLog::LogErrorFormat("客户端收到消息异常：{0}", error.what());
            return;
        }
        // No bytes: the server has closed the connection, and nothing more will come.
        if (message.empty()) {
            if (!stop.stop_requested()) GameLog::LogWarning("服务器已关闭连接");
            return;
        }
        OnRecive(std::move(message));
    }
}

void SocketClient::State::OnRecive(std::string message) {
    const std::scoped_lock guard(reviceLock);
    reciveDataQueue.push_back(std::move(message));
    workArrived.notify_all();
}

void SocketClient::State::HandMessage(const std::stop_token& stop) {
    NameThread(ThreadName::HandMessageThread);
    std::unique_lock lock(reviceLock);
    for (;;) {
        // The wait frees the lock while it sleeps and returns whether there is work, even after a
        // stop request. With two messages queued at the stop, both are still handled; the next
        // wait finds the queues empty, returns false and ends the thread.
        const bool hasWork =
            workArrived.wait(lock, stop, [this] { return !reciveDataQueue.empty() || !sendDataQueue.empty(); });
        if (!hasWork) return;
        // Each round takes at most one message and one request, so neither queue holds up the
        // other: three messages and one request go as message, request, message, message.
        if (!reciveDataQueue.empty()) {
            // Taken off the queue before decoding, so a message that throws does not come up again
            // in the next round.
            const std::string message = std::move(reciveDataQueue.front());
            reciveDataQueue.pop_front();
            // A message that cannot be decoded, or a listener that fails, costs that message only.
            try {
                ProtoManager::Instance().Deserialize(message);
            } catch (const std::exception& error) {
                GameLog::LogErrorFormat("处理消息异常：{0}", error.what());
            }
        }
        if (!sendDataQueue.empty()) Send(lock);
    }
}

// The caller must hold the lock exactly once, because unlock undoes one level of the recursive
// mutex. The request is serialized and sent without the lock, so OnRecive and SendMessage can go
// on queuing. The lock is taken again at the end, as the loop in HandMessage reads the queues
// next. A request that fails is logged and not queued again.
void SocketClient::State::Send(std::unique_lock<std::recursive_mutex>& lock) {
    const std::shared_ptr<Request> request = std::move(sendDataQueue.front());
    sendDataQueue.pop_front();
    lock.unlock();
    try {
        ByteBuffer buffer;
        request->Serialize(buffer);
        socket.Send(buffer.ToBytes());
        SendCallback();
    } catch (const std::exception& error) {
        GameLog::LogErrorFormat("发送消息异常:{0}", error.what());
    }
    lock.lock();
}

void SocketClient::State::SendCallback() {
    GameLog::Log("发送消息成功");
}

void SocketClient::SendMessage(std::shared_ptr<Request> request) {
    if (!request) return;
    const std::scoped_lock guard(state_->reviceLock);
    state_->sendDataQueue.push_back(std::move(request));
    state_->workArrived.notify_all();
}

void SocketClient::SetConnectSuccess(ConnectSuccess listener) {
    const std::scoped_lock guard(state_->reviceLock);
    state_->OnConnectSuccess = std::move(listener);
}

void SocketClient::SetConnectFailed(ConnectFailed listener) {
    const std::scoped_lock guard(state_->reviceLock);
    state_->OnConnectFailed = std::move(listener);
}

void SocketClient::DisconnectServer() {
    const std::scoped_lock guard(state_->reviceLock);
    // Lets the destructor follow an explicit disconnect without doing the work twice.
    if (state_->closed) return;
    state_->closed = true;
    // A copy that OnConnect or ReportFailure took before this point may still be called
    // afterwards.
    state_->OnConnectSuccess = nullptr;
    state_->OnConnectFailed = nullptr;
    // The stop requests come before the shutdown, so that a receive which ends because of it finds
    // the stop already requested and returns without logging.
    if (state_->reciveThread) state_->reciveThread->RequestStop();
    if (state_->handMessageThread) state_->handMessageThread->RequestStop();
    state_->socket.Shutdown();
    // The threads end on their own and hold the state, and so the socket, until they do.
    state_->reciveThread.reset();
    state_->handMessageThread.reset();
    state_->connectThread.reset();
}

}  // namespace Torvex::NetKit
