/*
 * Gives a test the far end of a TCP connection. The constructor listens at once and starts a
 * thread that accepts a single client and collects its bytes, while the test's thread waits, sends
 * or closes through the other methods. mutex_ guards client_ and received_, and changed_ announces
 * a new client or new bytes. Call WaitForClient or Received before Send, which writes to client_
 * as it stands.
 */
#pragma once

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

namespace Testing {

/// A TCP server on 127.0.0.1 for one client: it keeps what arrives and sends what the test gives it.
class LoopbackResponder {
public:
    /// Port 0 takes a free one.
    explicit LoopbackResponder(int port = 0) {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        const int yes = 1;
        // Lets a fixed port be bound again while old connections on it are still in TIME_WAIT.
        setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(listener_, 1) != 0) {
            throw std::runtime_error("cannot listen on port " + std::to_string(port));
        }
        socklen_t length = sizeof address;
        // With port 0 the system chooses the number, so it has to be read back.
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    LoopbackResponder(const LoopbackResponder&) = delete;
    ~LoopbackResponder() {
        // Shutting the sockets down wakes a thread blocked in accept or recv; the listener is
        // closed only after the join, when Serve no longer uses its descriptor.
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
        // Closed under the lock, together with the reset to -1, so CloseClient cannot shut down a
        // descriptor number that has been given out again.
        std::unique_lock lock(mutex_);
        close(client_);
        client_ = -1;
    }

    int listener_ = -1;
    int port_ = 0;
    int client_ = -1;
    std::string received_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::thread thread_;
};

}  // namespace Testing
