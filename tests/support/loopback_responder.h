#pragma once

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>

namespace Testing {

/// A socket bound to the port on 127.0.0.1; port 0 takes a free one. A fixed port may be held for a moment by another
/// test that runs beside this one, and is waited for.
inline int BindLoopback(int port) {
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    const int yes = 1;
    setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        if (errno != EADDRINUSE || port == 0 || std::chrono::steady_clock::now() > deadline) {
            close(socket);
            throw std::runtime_error("cannot bind port " + std::to_string(port));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return socket;
}

/// The port that a socket is bound to.
inline int PortOf(int socket) {
    sockaddr_in address{};
    socklen_t length = sizeof address;
    getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length);
    return ntohs(address.sin_port);
}

/// Holds a loopback port without listening on it, so that every connection to it is refused.
class RefusingPort {
public:
    explicit RefusingPort(int port = 0) : socket_(BindLoopback(port)) {}
    RefusingPort(const RefusingPort&) = delete;
    ~RefusingPort() { close(socket_); }

    int Port() const { return PortOf(socket_); }

private:
    int socket_;
};

/// A TCP server on 127.0.0.1 for one client: it keeps what arrives and sends what the test gives it.
class LoopbackResponder {
public:
    /// Port 0 takes a free one. The greeting goes to the client as soon as it connects.
    explicit LoopbackResponder(int port = 0, std::string greeting = {}) : greeting_(std::move(greeting)) {
        listener_ = BindLoopback(port);
        if (listen(listener_, 1) != 0) throw std::runtime_error("cannot listen on port " + std::to_string(port));
        port_ = PortOf(listener_);
        thread_ = std::thread([this] { Serve(); });
    }
    LoopbackResponder(const LoopbackResponder&) = delete;
    ~LoopbackResponder() {
        shutdown(listener_, SHUT_RDWR);
        CloseClient();
        thread_.join();
        close(listener_);
    }

    int Port() const { return port_; }

    /// Waits until at least `count` bytes have arrived, and returns all that did.
    std::string Received(std::size_t count) {
        std::unique_lock lock(mutex_);
        changed_.wait_for(lock, std::chrono::seconds(5), [&] { return received_.size() >= count; });
        return received_;
    }
    bool WaitForClient() {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(5), [&] { return client_ >= 0; });
    }
    void Send(const std::string& bytes) {
        std::unique_lock lock(mutex_);
        ::send(client_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    }
    void CloseClient() {
        std::unique_lock lock(mutex_);
        if (client_ >= 0) shutdown(client_, SHUT_RDWR);
    }

private:
    void Serve() {
        const int client = accept(listener_, nullptr, nullptr);
        if (client < 0) return;
        {
            std::unique_lock lock(mutex_);
            client_ = client;
            if (!greeting_.empty()) ::send(client_, greeting_.data(), greeting_.size(), MSG_NOSIGNAL);
        }
        changed_.notify_all();
        char chunk[4096];
        for (;;) {
            const ssize_t count = recv(client, chunk, sizeof chunk, 0);
            if (count <= 0) break;
            std::unique_lock lock(mutex_);
            received_.append(chunk, static_cast<std::size_t>(count));
            changed_.notify_all();
        }
        std::unique_lock lock(mutex_);
        close(client_);
        client_ = -1;
    }

    const std::string greeting_;
    int listener_ = -1;
    int port_ = 0;
    int client_ = -1;
    std::string received_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::thread thread_;
};

}  // namespace Testing
