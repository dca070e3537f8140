#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Server {

/// Reads the requests of all connections on one thread, each a little at a time as its bytes come, so that a client
/// that sends slowly holds no worker up. A request's headers have to come within a few seconds, and its body at a
/// least rate; a connection that falls behind is answered 408 and closed, one whose body is past the limit 413.
class RequestGatherer {
public:
    /// Called on the gatherer's thread, briefly, with a connection whose request has come whole, or as far as it is
    /// going to come when it is no request that can be read. The socket is the receiver's to close.
    using Receiver = std::function<void(int socket, std::string request)>;

    RequestGatherer(std::size_t maxBodyBytes, Receiver receiver);
    RequestGatherer(const RequestGatherer&) = delete;
    RequestGatherer& operator=(const RequestGatherer&) = delete;
    ~RequestGatherer();

    /// A connection that has just been accepted. It is closed when the gatherer has stopped.
    void Add(int socket);
    /// Closes the connections still being read; no request is handed on after it returns. Again does nothing.
    void Stop();

private:
    class Connection;

    void Work();
    /// False once the gatherer stops.
    bool TakeAdded(std::vector<std::unique_ptr<Connection>>& connections);
    void Wake() const;

    const std::size_t maxBodyBytes_;
    const Receiver receiver_;
    const int wakeEvent_;
    std::mutex mutex_;
    std::vector<int> added_;
    bool isStopping_ = false;
    std::thread thread_;
};

}  // namespace Server
