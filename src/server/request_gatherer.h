#pragma once

#include <poll.h>

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "server/byte_budget.h"
#include "server/unsent_reply.h"

namespace Server {

/// Sends from `bytes`, past the `sent` bytes, what the socket takes without waiting. False when the connection has
/// broken.
bool SendWithoutWaiting(int socket, std::string_view bytes, std::size_t& sent);

/// Reads the requests of all connections on one thread, each a little at a time as its bytes come, so that a client
/// that sends slowly holds no worker up; and writes there the rest of each reply that its socket could not take at
/// once, so that a client that reads slowly holds none up either. A request's headers have to come within a few
/// seconds, and its body at a least rate; a connection that falls behind is answered 408 and closed, one whose body
/// is past the limit 413. The rest of a reply has to be taken at the same least rate, or the connection is cut off.
class RequestGatherer {
public:
    struct Limits {
        std::size_t maxBodyBytes = 0;
        /// Those being read, those being served and those whose replies are being written, together.
        std::size_t maxConnections = 0;
    };

    /// A request read whole, and what it holds of the budget until it is let go.
    struct Request {
        std::string bytes;
        ByteBudget::Charge charge;
    };

    /// Called on the gatherer's thread, briefly, with a connection whose request has come whole. The socket is the
    /// receiver's to close.
    using Receiver = std::function<void(int socket, Request request)>;

    /// The budget outlives the gatherer.
    RequestGatherer(Limits limits, ByteBudget& budget, Receiver receiver);
    RequestGatherer(const RequestGatherer&) = delete;
    RequestGatherer& operator=(const RequestGatherer&) = delete;
    ~RequestGatherer();

    /// A connection that has just been accepted. It is closed when the gatherer has stopped.
    void Add(int socket);
    /// A connection whose reply has been written, of which the socket has not taken `unsent` yet. It is closed once
    /// that is sent, and cut off when it has stopped.
    void Finish(int socket, UnsentReply unsent);
    /// Closes the connections still being read and cuts off those still being written; no request is handed on after
    /// it returns. Again does nothing.
    void Stop();

private:
    class Connection;
    class Reply;
    using Connections = std::vector<std::unique_ptr<Connection>>;
    using Replies = std::vector<std::unique_ptr<Reply>>;

    using Clock = std::chrono::steady_clock;

    void Work();
    /// `news` holds what the poll found for each connection.
    void ReadRequests(Connections& connections, std::span<const pollfd> news, Clock::time_point now);
    void WriteReplies(Replies& replies, std::span<const pollfd> news, Clock::time_point now);
    /// False once the gatherer stops.
    bool TakeAdded(Connections& connections, Replies& replies);
    void Wake() const;

    const Limits limits_;
    ByteBudget& budget_;
    const Receiver receiver_;
    const int wakeEvent_;
    std::mutex mutex_;
    std::vector<int> added_;
    std::vector<std::pair<int, UnsentReply>> finished_;
    bool isStopping_ = false;
    std::thread thread_;
};

}  // namespace Server
