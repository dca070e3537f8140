/*
 * Blocking TCP over IPv4: `TcpSocket` connects, sends and receives, and `TcpListener` hands out
 * connected sockets. Stopping has two steps. `Shutdown` ends the traffic but keeps the descriptor,
 * so a call blocked on it returns without its number being reused by another file; closing then
 * gives the number back.
 */
#include "engine/io/tcp_socket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/io/files.h"

namespace Engine {

namespace {

[[noreturn]] void ThrowSystemError(std::string_view what) {
    throw IoError(std::string(what) + ": " + std::strerror(errno));
}

/// Throws for an address that is not a numeric IPv4 one, or a port out of range.
sockaddr_in EndPoint(const std::string& ip, int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    // The cast above wraps, 65536 to 0, but such a port throws here before the address is used.
    // Port 0 passes.
    if (port < 0 || port > 65535 || inet_pton(AF_INET, ip.c_str(), &address.sin_addr) != 1) {
        throw IoError("not a numeric IPv4 address and port: " + ip + ":" + std::to_string(port));
    }
    return address;
}

}  // namespace

bool TcpSocket::IsAddress(std::string_view ip) {
    in_addr address{};
    return inet_pton(AF_INET, std::string(ip).c_str(), &address) == 1;
}

TcpSocket::~TcpSocket() {
    Close();
}

void TcpSocket::Connect(std::string_view ip, int port) {
    const std::string text(ip);
    // Parsed before `Close`, so a bad address leaves the present connection alone.
    const sockaddr_in address = EndPoint(text, port);
    Close();
    const int handle = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP);
    if (handle < 0) ThrowSystemError("socket");
    // Stored before connecting, so that `Shutdown` can reach the socket meanwhile and a failed
    // attempt is still closed later by `Close`.
    handle_ = handle;
    if (connect(handle, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ThrowSystemError("connect to " + text + ":" + std::to_string(port));
    }
    connected_ = true;
}

void TcpSocket::Send(std::string_view bytes) {
    while (!bytes.empty()) {
        // May take only a part: if 4 of 10 bytes go out, the loop sends the other 6. The flag
        // turns a connection closed by the peer into an error instead of a SIGPIPE, which would
        // end the process.
        const ssize_t sent = send(handle_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR) continue;
        if (sent < 0) ThrowSystemError("send");
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
}

// Returns what one `recv` gives, which may be less than `capacity` and need not match what the
// peer sent in one piece. An empty string means that the peer has finished sending, provided that
// `capacity` is not 0.
std::string TcpSocket::Receive(std::size_t capacity) {
    std::string bytes(capacity, '\0');
    for (;;) {
        const ssize_t received = recv(handle_, bytes.data(), capacity, 0);
        if (received < 0 && errno == EINTR) continue;
        if (received < 0) ThrowSystemError("receive");
        bytes.resize(static_cast<std::size_t>(received));
        return bytes;
    }
}

void TcpSocket::Shutdown() {
    if (const int handle = handle_; handle >= 0) shutdown(handle, SHUT_RDWR);
}

void TcpSocket::Close() {
    // The exchange lets one caller alone get the descriptor, so a repeated `Close` does nothing.
    const int handle = handle_.exchange(-1);
    if (handle < 0) return;
    close(handle);
    connected_ = false;
}

TcpListener::~TcpListener() {
    Shutdown();
    if (const int handle = handle_.exchange(-1); handle >= 0) close(handle);
}

void TcpListener::Listen(std::string_view ip, int port) {
    const std::string text(ip);
    const sockaddr_in address = EndPoint(text, port);
    const int handle = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP);
    if (handle < 0) ThrowSystemError("socket");
    handle_ = handle;
    const int yes = 1;
    // Has to precede `bind`; it allows the port to be taken again while old connections on it
    // linger.
    setsockopt(handle, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    if (bind(handle, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 || listen(handle, 4) != 0) {
        ThrowSystemError("listen on " + text + ":" + std::to_string(port));
    }
}

// After listening on port 0, this tells the port that the system chose. 0 means that there is
// none.
int TcpListener::Port() const {
    sockaddr_in address{};
    socklen_t length = sizeof address;
    if (handle_ < 0 || getsockname(handle_, reinterpret_cast<sockaddr*>(&address), &length) != 0) return 0;
    return ntohs(address.sin_port);
}

std::unique_ptr<TcpSocket> TcpListener::Accept() {
    for (;;) {
        const int client = accept4(handle_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0 && errno == EINTR) continue;
        // This is also how the accepting loop learns of `Shutdown`: the blocked call fails and
        // gives null.
        if (client < 0) return nullptr;
        auto connection = std::make_unique<TcpSocket>();
        connection->handle_ = client;
        connection->connected_ = true;
        return connection;
    }
}

void TcpListener::Shutdown() {
    if (const int handle = handle_; handle >= 0) shutdown(handle, SHUT_RDWR);
}

}  // namespace Engine
