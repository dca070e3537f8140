#pragma once

#include <poll.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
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
/// once, a little at a time too, so that a client that reads slowly holds none up either, nor one that reads a large
/// file at full speed the other connections. A request's headers have to come within a few seconds, and its body at a
/// least rate; a connection that falls behind is answered 408 and closed, one whose body is past the limit 413, and one
/// that is no request that the server can read another 4xx. The rest of a reply has to be taken at the same least rate,
/// or the connection is cut off.
///
/// What it holds is charged to the budget: the requests being read and the rest of the replies. A body, of known length
/// or in chunks, holds room for what has come of it and a window ahead that grows as it keeps its pace, never for all
/// that it announces; it is let come once there is room for its first window, and until then its client waits with no
/// deadline, as it does while its body waits for room for the next window. A connection that waits for room is not
/// read, but it is closed, and its room freed, as soon as its client has gone. When room is wanted that the budget does
/// not have, it is taken back from the body furthest behind its pace over the last few seconds, never from one that
/// keeps it; only when the connections being read keep it out themselves do those that have long waited for room while
/// they hold some, which can neither go on nor fall behind, give way, those furthest from their ends first and only as
/// many as the next to be given room needs, and as the fastest body whose client keeps a pace far above the least rate
/// and the body under way held up longest need beside it, and newcomers then come one at a time. The room given back
/// goes to those three, the fast body first and the other two in the order in which they began to wait, before any
/// other takes it, so that a body under way waits only for those that have waited before it. The fast body, when of a
/// known length, asks for all of its rest, which it reads at once, and the stalled bodies give way for all of it when
/// together they can: given in windows, each would cost it another such wait. A body that has long
/// waited for more room than the budget could give it beside what it holds is refused. Room beside the large bodies is
/// kept for the short requests. When the connections reach their limit, one that is closing, or else one that does not
/// keep its pace, goes to make room for the newcomer: a body or a reply that keeps the least rate is never let go for
/// one, and the newcomer is refused when all the others keep it.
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
    /// A connection whose reply has been written, of which the socket has not taken `unsent` yet. It is closed once its
    /// client has taken the whole reply and what it still sends has been dropped for a moment; cut off when its client
    /// falls behind the least rate, or when the gatherer has stopped before the socket has taken it. Each request
    /// handed on comes back here.
    void Finish(int socket, UnsentReply unsent);
    /// A connection whose reply cannot be sent as it began: it is cut off at once, so that its client cannot take what
    /// came for the whole. A request handed on comes back here when it does not come back to `Finish`.
    void Abandon(int socket);
    /// Closes the connections still being read and cuts off those still being written; no request is handed on after
    /// it returns. Again does nothing.
    void Stop();

private:
    class Connection;
    class Reply;
    class Closing;
    struct Held;
    class Favoured;
    struct Wants;
    using Connections = std::vector<std::unique_ptr<Connection>>;
    using Replies = std::vector<std::unique_ptr<Reply>>;
    using Closings = std::vector<std::unique_ptr<Closing>>;

    using Clock = std::chrono::steady_clock;

    void Work();
    /// `news` holds what the poll found for each connection, reply or closing connection.
    void ReadRequests(Held& held, std::span<const pollfd> news, Clock::time_point now);
    /// Those that wait for room first, so that room given back goes to them before others take it: those `favoured`,
    /// then the others in the order of their priority, but while bodies under way are stalled only the first of the
    /// newcomers; then those that have news, as they come.
    static std::vector<std::size_t> ReadingOrder(Connections& connections, std::span<const pollfd> news,
                                                 const Favoured& favoured, Clock::time_point now);
    /// And drops what their clients send meanwhile, read into `buffer`. A reply sent whole joins those closing.
    static void WriteReplies(Held& held, std::span<const pollfd> news, std::span<char> buffer, Clock::time_point now);
    /// When connections wait for room that the budget does not have, takes it back from the bodies furthest behind
    /// their pace, chunked or not, never from one that keeps it, nor from the fastest body whose client keeps a pace
    /// far above the least rate; and then from the bodies that wait to be let come while they hold more than any
    /// request may always hold, the one that has waited longest first. When that is not enough, and what the
    /// connections being read hold keeps out the first to be given room, that fastest body or the body held up longest,
    /// from the bodies that have waited for their next windows longer than a silent one takes to fall behind, as many
    /// as those three need, the furthest from their ends at the rates they came first; never those three, but the one
    /// held up longest, once stalled, when every body under way waits for room. So neither slow or silent bodies, nor a
    /// crowd of waiting ones, nor bodies that all wait for each other can keep every other request out, a crowd of
    /// newcomers cannot have every body that keeps its pace let go, and a stream of headers and newcomers cannot keep a
    /// body under way that keeps its pace from being read.
    void TakeRoomBackForTheWaiting(Held& held, Clock::time_point now) const;
    /// The room that those `givers` make, beside what the connections `held`, for those `favoured`: all that the fast
    /// body would take at once when they can make it, and else what they all want.
    std::size_t RoomToMake(const Favoured& favoured, const std::vector<const Connection*>& givers,
                           std::size_t held) const;
    /// Whether those `givers` together give back enough that what the connections `held` and what is `wanted` fit the
    /// budget.
    bool CanMakeRoom(const std::vector<const Connection*>& givers, std::size_t held, std::size_t wanted) const;
    /// No body under way but those `given` holds room while it is being read, which it could give back as it ends.
    static bool IsEveryBodyWaiting(const Connections& connections, const std::vector<const Connection*>& given);
    /// What the connections hold that comes back only as they give up.
    static std::size_t HeldUntilTheyGiveUp(const Connections& connections, Clock::time_point now);
    /// Refuses the bodies that have waited on a stall for more room than the budget could give them beside what they
    /// hold, which would otherwise wait for ever.
    void RefuseThoseThatCanNeverBeGivenRoom(Held& held, Clock::time_point now) const;
    /// Of those that wait for room, the first to be given it in the order of their priority; none when none waits.
    static Connection* FirstToBeGivenRoom(const Connections& connections, Clock::time_point now);
    /// Of the bodies that wait for their next windows, but `fast`, the one that has waited longest; none when none
    /// waits.
    static const Connection* HeldUpLongest(const Connections& connections, const Connection* fast,
                                           Clock::time_point now);
    /// The same, of the bodies that wait for their next windows while their clients keep a pace far above the least
    /// rate.
    static Connection* FirstFastToBeGivenRoom(const Connections& connections, Clock::time_point now);
    /// Takes those `given` out of `connections`; they have gone to those closing.
    static void EraseGiven(Connections& connections, std::vector<const Connection*>& given);
    /// And closes those whose clients have taken their replies, hung up or fallen behind.
    void DropWhatClosingClientsSend(Closings& closings, std::span<const pollfd> news, Clock::time_point now);
    /// False once the gatherer stops.
    bool TakeAdded(Held& held);
    /// Lets go of up to `wanted` connections for newcomers, and tells how many: the closing ones, the longest closing
    /// first; then the bodies and replies furthest behind the least rate; then the connections whose headers have not
    /// come whole, and then those whose bodies wait for room, the longest silent first. None that keeps its pace.
    static std::size_t LetGoForNewcomers(Held& held, std::size_t wanted, Clock::time_point now);
    void Wake() const;

    const Limits limits_;
    ByteBudget& budget_;
    const Receiver receiver_;
    const int wakeEvent_;
    std::mutex mutex_;
    std::condition_variable addedTaken_;
    std::vector<int> added_;
    std::vector<std::pair<int, UnsentReply>> finished_;
    bool isStopping_ = false;
    /// Handed on and not yet back.
    std::atomic<std::size_t> served_ = 0;
    /// Where each connection's bytes are read first.
    std::vector<char> readBuffer_;
    std::thread thread_;
};

}  // namespace Server
