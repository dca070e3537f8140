#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {

/// A blocking IPv4 stream connection, for worker threads. Failures throw IoError (files.h) with the system's reason.
class TcpSocket {
public:
    TcpSocket() = default;
    TcpSocket(const TcpSocket&) = delete;
    TcpSocket& operator=(const TcpSocket&) = delete;
    ~TcpSocket();

    /// A numeric IPv4 address such as "127.0.0.1".
    static bool IsAddress(std::string_view ip);

    /// The address must be numeric ("127.0.0.1"): there is no name lookup, and any other text throws.
    void Connect(std::string_view ip, int port);
    bool IsConnected() const { return connected_; }

    /// Sends every byte, or throws.
    void Send(std::string_view bytes);
    /// Waits for at most `capacity` bytes. An empty result means the peer has closed the connection, or that
    /// `Shutdown` was called.
    std::string Receive(std::size_t capacity);

    /// Ends both directions, which wakes a thread waiting in `Receive`. Safe from any thread, and more than once.
    void Shutdown();
    void Close();

private:
    friend class TcpListener;

    std::atomic<int> handle_ = -1;
    std::atomic<bool> connected_ = false;
};

/// Accepts connections on one numeric IPv4 address, for a worker thread. Failures throw IoError.
class TcpListener {
public:
    TcpListener() = default;
    TcpListener(const TcpListener&) = delete;
    TcpListener& operator=(const TcpListener&) = delete;
    ~TcpListener();

    /// Port 0 takes any free port; `Port` tells which.
    void Listen(std::string_view ip, int port);
    /// The port it listens on, or 0 before `Listen`.
    int Port() const;
    /// Waits for the next connection; null once `Shutdown` has been called.
    std::unique_ptr<TcpSocket> Accept();
    /// Wakes a thread waiting in `Accept`. Safe from any thread.
    void Shutdown();

private:
    std::atomic<int> handle_ = -1;
};

}  // namespace Engine
