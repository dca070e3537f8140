#include "server/request_gatherer.h"

#include <fmt/core.h>

#include <linux/sockios.h>
#include <linux/tcp.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstring>
#include <functional>
#include <limits>
#include <optional>
#include <ranges>
#include <span>
#include <string_view>

#include "engine/io/files.h"
#include "server/body_pace.h"
#include "server/request_framing.h"

namespace Server {
namespace {

using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;
using Progress = RequestFraming::Progress;

/// From the connection's start. The game sends its headers at once.
constexpr Seconds kHeaderTime{3};
/// After a request's body may be sent, before it has to keep to the least rate; and after the rest of a reply is
/// handed over, before the client has to take it so.
constexpr Seconds kGrace = BodyPace::kGrace;
constexpr double kLeastBytesPerSecond = BodyPace::kLeastBytesPerSecond;
/// How far a body or a reply may lag behind the least rate and still keep its pace, so that one sent or taken in
/// pieces keeps it between them.
constexpr Seconds kPaceGrace = BodyPace::kPaceGrace;
constexpr std::size_t kReadBytes = std::size_t{64} * 1024;
/// What one connection may read before the others have their turn, so that a client that sends a large body at full
/// speed holds none of them up for the whole of it.
constexpr int kReadsEachTurn = 4;
/// What one reply may write before the others have their turn, so that a client that takes a large file at full speed
/// holds none of them up for the whole of it.
constexpr std::size_t kWrittenEachTurn = kReadsEachTurn * kReadBytes;
/// A body whose client keeps this many times the least rate keeps a pace far above it, which no crowd that keeps just
/// above it passes for.
constexpr double kFarAboveLeastRate = 2;
/// How long a connection may wait for a deadline to be looked at.
constexpr int kLongestPollMs = 1000;
/// Each request may hold this much even when the budget is full, so that the short ones, a clock or a login, are read
/// whatever the others hold; the limit on connections bounds it for all together.
constexpr std::size_t kAlwaysHeldBytes = std::size_t{4} * 1024;
/// A body past this leaves a part of the budget to the short requests.
constexpr std::size_t kShortBodyBytes = std::size_t{64} * 1024;
/// The part of the budget that only short requests may take.
constexpr std::size_t kShortRequestsShare = 16;
/// How long what a client still sends is read and dropped once it has taken the whole of its reply or refusal. Until
/// then it is dropped for as long as the reply is being taken, which its deadline bounds.
constexpr Seconds kLingerTime{1};
/// How often a closing connection looks at what its client has taken: no event tells when all of it is.
constexpr std::chrono::milliseconds kTakenLookInterval{50};
/// Connections accepted and not yet looked at: the listener waits while there are as many.
constexpr std::size_t kMostWaitingToBeAdded = 64;

constexpr int kTimedOut = 408;
constexpr int kBusy = 503;
constexpr std::string_view kContinue = "HTTP/1.1 100 Continue\r\n\r\n";

std::string_view Reason(int status) {
    switch (status) {
        case 400:
            return "Bad Request";
        case kTimedOut:
            return "Request Timeout";
        case 413:
            return "Payload Too Large";
        case 414:
            return "URI Too Long";
        case 415:
            return "Unsupported Media Type";
        case 431:
            return "Request Header Fields Too Large";
        case kBusy:
            return "Service Unavailable";
        default:
            return "Error";
    }
}

/// Without waiting: a client that takes nothing holds nobody up.
void SendNow(int socket, std::string_view bytes) {
    // What does not fit is dropped: these are short answers to clients that are being let go.
    [[maybe_unused]] const ssize_t sent = ::send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
}

void Answer(int socket, int status) {
    SendNow(socket,
            fmt::format("HTTP/1.1 {} {}\r\nConnection: close\r\nContent-Length: 0\r\n\r\n", status, Reason(status)));
}

void AnswerAndClose(int socket, int status) {
    Answer(socket, status);
    ::close(socket);
}

/// When what began at `start` has fallen behind the least rate by more than `grace`, if no more than `bytes` of it
/// pass.
Clock::time_point BehindLeastRate(Clock::time_point start, std::size_t bytes, Seconds grace) {
    const Seconds allowed = grace + Seconds(static_cast<double>(bytes) / kLeastBytesPerSecond);
    return start + std::chrono::duration_cast<Clock::duration>(allowed);
}

/// When a body or a reply that began at `start` falls behind, if no more than `bytes` of it pass.
Clock::time_point DeadlineAtLeastRate(Clock::time_point start, std::size_t bytes) {
    return BehindLeastRate(start, bytes, kGrace);
}

/// How readily a connection is let go for a newcomer when the connections are at their limit.
struct Standing {
    /// The readiest first.
    enum class Kind {
        /// A body or a reply behind the least rate.
        Behind,
        /// Its headers have not come whole.
        Unheard,
        /// Its body waits for room in the budget.
        WaitingForRoom,
        /// A body or a reply that keeps the least rate, which is never let go for a newcomer.
        KeepingPace,
    };

    Kind kind;
    /// Of two of a kind, the one of the earlier goes first: since when it has been behind, or silent.
    Clock::time_point since;

    auto operator<=>(const Standing&) const = default;
};

/// Of a body or a reply that began at `start` and has passed `bytes` by `now`.
Standing PaceOf(Clock::time_point start, std::size_t bytes, Clock::time_point now) {
    const Clock::time_point behind = BehindLeastRate(start, bytes, kPaceGrace);
    return {.kind = now >= behind ? Standing::Kind::Behind : Standing::Kind::KeepingPace, .since = behind};
}

/// A connection or a reply that may be let go for a newcomer, by its place among the others.
struct Candidate {
    Standing standing;
    std::size_t index;
    bool isReply;
};

/// Adds those of `held` that do not keep their pace.
template <typename Held>
void GatherCandidates(const std::vector<std::unique_ptr<Held>>& held, bool isReply, Clock::time_point now,
                      std::vector<Candidate>& candidates) {
    for (std::size_t i = 0; i < held.size(); ++i) {
        const Standing standing = held[i]->StandingAt(now);
        if (standing.kind != Standing::Kind::KeepingPace) candidates.push_back({standing, i, isReply});
    }
}

/// Of the connections for which `isAmong` holds, the one of highest priority, the earlier of two alike, as the reading
/// order has them; none when it holds for none.
template <typename Connections, typename Predicate>
auto FirstOf(const Connections& connections, Clock::time_point now, const Predicate& isAmong)
    -> decltype(connections.front().get()) {
    decltype(connections.front().get()) first = nullptr;
    for (const auto& connection : connections) {
        if (isAmong(*connection) && (first == nullptr || connection->Priority(now) > first->Priority(now)))
            first = connection.get();
    }
    return first;
}

/// The bytes that the socket holds and that the client has not acknowledged yet.
std::size_t Unacknowledged(int socket) {
    int bytes = 0;
    if (::ioctl(socket, SIOCOUTQ, &bytes) < 0) return 0;
    return static_cast<std::size_t>(std::max(bytes, 0));
}

/// The bytes that have come to the socket and are not read yet.
std::size_t Unread(int socket) {
    int bytes = 0;
    if (::ioctl(socket, FIONREAD, &bytes) < 0) return 0;
    return static_cast<std::size_t>(std::max(bytes, 0));
}

/// The bytes of the reply that the client has acknowledged so far, which its socket holds or it has read; 0 where the
/// connection does not tell.
std::size_t Acknowledged(int socket) {
    tcp_info info{};
    socklen_t length = sizeof info;
    if (::getsockopt(socket, IPPROTO_TCP, TCP_INFO, &info, &length) != 0 ||
        length < offsetof(tcp_info, tcpi_bytes_acked) + sizeof info.tcpi_bytes_acked) {
        return 0;
    }
    return static_cast<std::size_t>(info.tcpi_bytes_acked);
}

/// What a client has taken of a reply since it was handed to its socket: what it has acknowledged, as the kernel may
/// take much more than the client reads. It has to be taken at the least rate from then on. What the client had
/// acknowledged before counts as its lead: its socket may hold it unread, and the client acknowledges nothing more
/// until it has read room for a piece.
class Taking {
public:
    explicit Taking(int socket)
        : handed_(Clock::now()), unacknowledgedWhenHanded_(Unacknowledged(socket)), lead_(Acknowledged(socket)) {}

    /// `bytes` more of the reply have been handed to the socket.
    void Given(std::size_t bytes) { given_ += bytes; }
    /// The reply waited for the server that long, which is not counted against its client.
    void LeaveOut(Clock::duration wait) { handed_ += wait; }
    /// Asks the socket how much the client has taken, for the deadline and the standing; true once it has taken all
    /// that the socket was given.
    bool LookAt(int socket) {
        const std::size_t given = unacknowledgedWhenHanded_ + given_;
        const std::size_t unacknowledged = std::min(Unacknowledged(socket), given);
        taken_ = given - unacknowledged;
        return unacknowledged == 0;
    }
    Clock::time_point Deadline() const { return DeadlineAtLeastRate(handed_, lead_ + taken_); }
    Standing StandingAt(Clock::time_point now) const { return PaceOf(handed_, lead_ + taken_, now); }

private:
    Clock::time_point handed_;
    std::size_t unacknowledgedWhenHanded_;
    std::size_t lead_;
    std::size_t given_ = 0;
    /// When that was last looked at.
    std::size_t taken_ = 0;
};

/// What a client sends once its request has come whole, read and dropped so that its socket never fills: a client
/// that cannot send may not read either, and would fall behind in taking its reply.
class SentAfter {
public:
    explicit SentAfter(int socket) : socket_(socket) {}

    /// Nothing once its client has sent its last, for the socket then always tells that there is more to read.
    short Events() const { return hasSentItsLast_ ? short{0} : short{POLLIN}; }
    bool HasSentItsLast() const { return hasSentItsLast_; }

    /// Reads and drops a few pieces, so that a client that sends fast holds no other up; all that is left once its
    /// client has hung up, which is no more than the socket holds, so that closing leaves nothing unread. False once
    /// the connection has broken.
    bool Drop(std::span<char> buffer, short news) {
        const bool hasHungUp = (news & (POLLHUP | POLLERR)) != 0;
        for (int reads = 0; !hasSentItsLast_ && (reads < kReadsEachTurn || hasHungUp); ++reads) {
            const ssize_t count = ::recv(socket_, buffer.data(), buffer.size(), MSG_DONTWAIT);
            if (count == 0) hasSentItsLast_ = true;
            if (count < 0) return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
        }
        return true;
    }

private:
    int socket_;
    bool hasSentItsLast_ = false;
};

/// Once the reply is sent whole.
void HangUp(int socket) {
    ::shutdown(socket, SHUT_RDWR);
    ::close(socket);
}

/// The kernel drops what the client has not taken, rather than hold it for a client that may take nothing.
void CutOff(int socket) {
    const linger now{.l_onoff = 1, .l_linger = 0};
    setsockopt(socket, SOL_SOCKET, SO_LINGER, &now, sizeof now);
    ::close(socket);
}

/// As the gatherer stops: a reply handed to the socket whole goes on to its client, and one that is not is cut off.
void CloseAsItStands(int socket, bool isSentWhole) {
    if (isSentWhole) {
        HangUp(socket);
    } else {
        CutOff(socket);
    }
}

/// Takes or gives back what the charge holds past or short of `bytes`.
void ChargeExactly(ByteBudget::Charge& charge, std::size_t bytes) {
    if (bytes > charge.Bytes()) {
        charge.Add(bytes - charge.Bytes());
    } else {
        charge.ShrinkTo(bytes);
    }
}

/// Room that a connection leaves in the budget for others that wait for it: the bytes that those before it want, and
/// the most that the budget has to keep beside them; and what those after it want, which it leaves only past the least
/// that it can go on with.
struct Reserve {
    std::size_t bytes = 0;
    std::size_t kept = 0;
    std::size_t after = 0;

    /// What to leave beside what is taken, which has to keep `kept` beside it as well.
    std::size_t Beside(std::size_t kept) const { return bytes + std::max(this->kept, kept); }
    /// The same, with what those after it want.
    std::size_t BesideAll(std::size_t kept) const { return Beside(kept) + after; }
};

}  // namespace

/// A connection whose request is being read.
class RequestGatherer::Connection {
public:
    /// `keptForShort` is the room in the budget of `budgetBytes` that a large body has to leave.
    Connection(int socket, std::size_t maxBodyBytes, ByteBudget::Charge charge, std::size_t budgetBytes,
               std::size_t keptForShort)
        : socket_(socket),
          framing_(maxBodyBytes),
          charge_(std::move(charge)),
          budgetBytes_(budgetBytes),
          keptForShort_(keptForShort),
          started_(Clock::now()),
          lastHeard_(started_) {}

    int Socket() const { return socket_; }
    /// Refused too once its request has proved larger than the budget could ever hold whole.
    Progress State() const { return isLargerThanTheBudget_ ? Progress::Refused : framing_.State(); }
    int RefusalStatus() const { return isLargerThanTheBudget_ ? kBusy : framing_.RefusalStatus(); }
    /// Not to be read until the budget has room.
    bool IsWaitingForRoom() const { return isWaitingForRoom_; }
    /// Its headers wait for room that only what others hold can give.
    bool AreHeadersWaitingForRoom() const { return isWaitingForRoom_ && !pace_ && State() == Progress::Waiting; }
    /// Its body waits to be let come, while it holds its headers.
    bool IsBodyWaitingForRoom() const { return isWaitingForRoom_ && State() == Progress::BodyAnnounced; }
    /// Its body has been let come.
    bool IsUnderWay() const { return pace_.has_value(); }
    /// Its body, let come, waits for room for its next window.
    bool IsWaitingForNextWindow() const { return isWaitingForRoom_ && pace_.has_value(); }
    /// Its body waits for room for its next window, and its client has kept a pace far above the least rate.
    bool IsFast(Clock::time_point now) const {
        return IsWaitingForNextWindow() && KeptBytesPerSecond(now) >= kFarAboveLeastRate * kLeastBytesPerSecond;
    }
    /// Its body has waited for room for its next window longer than a silent one takes to fall behind its pace.
    bool HasWaitedOnAStall(Clock::time_point now) const {
        return pace_ && pace_->Waited(now) >= BodyPace::kLongestToFallBehind;
    }
    /// Its headers alone hold more than any request may always hold.
    bool HasLargeHeaders() const { return framing_.HeldBytes() > kAlwaysHeldBytes; }
    /// What it waits for: the bytes, and the room beside them that the budget has to keep.
    std::size_t WantedBytes() const { return isWaitingForRoom_ ? wanted_ : 0; }
    std::size_t WantedKept() const { return isWaitingForRoom_ ? wantedKept_ : 0; }
    /// The most that it would take at once of what it waits for.
    std::size_t WantedAtMost() const { return isWaitingForRoom_ ? wantedAtMost_ : 0; }
    /// What giving up the connection would give back: only what is past the room that every request may hold.
    std::size_t Giveable() const { return charge_.Bytes() > kAlwaysHeldBytes ? charge_.Bytes() : 0; }
    /// All the room that it holds.
    std::size_t HeldRoom() const { return charge_.Bytes(); }
    /// Among those that wait for room, the first to be given it: headers and bodies not yet let come, which hold
    /// little, before bodies that wait for their next window, and among those the one whose client has kept the
    /// fastest pace. A burst read at once passes for no faster than its client sent it.
    double Priority(Clock::time_point now) const {
        return pace_ ? KeptBytesPerSecond(now) : std::numeric_limits<double>::infinity();
    }
    /// How long it has waited for room since it was last read; 0 while it does not wait.
    Clock::duration Waited(Clock::time_point now) const {
        return waitingSince_ ? now - *waitingSince_ : Clock::duration{};
    }
    /// What its client had sent of its body for each second since the connection began, over no less than the grace,
    /// when it began its wait for room that goes on: what had come of it, and what its socket held unread then, which
    /// the server held up. It is the pace that its client has kept, its earlier waits for room counted, which neither
    /// what it sent while it waited to be let come nor what it sent ahead while its body waited for room, read at once
    /// after, raises past what it has sent; but a client that sends as fast as it is read is not taken for a slow one
    /// because the server made it wait. The wait that goes on is the server's, and costs its client nothing.
    double KeptBytesPerSecond(Clock::time_point now) const {
        if (!pace_) return 0;
        const Seconds since = std::max(Seconds(now - pace_->Waited(now) - started_), kGrace);
        const std::size_t unread = pace_->IsWaiting() ? unreadWhenStalled_ : 0;
        return static_cast<double>(pace_->Received() + unread) / since.count();
    }
    /// Its body has waited on a stall for room that the budget could not give it even if nothing else held any.
    bool CanNeverBeGivenRoom(Clock::time_point now, std::size_t budgetBytes) const {
        return HasWaitedOnAStall(now) && HeldRoom() + WantedBytes() + WantedKept() > budgetBytes;
    }
    /// The most that may still come of its body: all of it until it is let come, and no bound while its headers are
    /// not whole.
    std::size_t BytesToCome() const {
        if (!AreHeadersWhole()) return std::numeric_limits<std::size_t>::max();
        const std::size_t came = framing_.BodyBytes() + early_.size();
        return framing_.BodyBound() - std::min(came, framing_.BodyBound());
    }
    /// How long the rest of its body would take at the pace that its client has kept; only once it is let come.
    double SecondsToEnd(Clock::time_point now) const {
        return static_cast<double>(BytesToCome()) / std::max(KeptBytesPerSecond(now), 1.0);
    }
    /// How far its body is behind its pace; 0 before the body may come.
    double Shortfall(Clock::time_point now) const { return pace_ ? pace_->Shortfall(now) : 0; }
    /// While it waits for room it is not read, and its socket is watched only for its client going.
    short WatchedEvents() const {
        if (!isWaitingForRoom_) return POLLIN;
        return isHalfClosed_ ? short{0} : short{POLLRDHUP};
    }
    /// While it waits for room: true once its client has gone, by hanging up or breaking the connection, or by
    /// half-closing it when what it has sent cannot complete its request.
    bool HasClientGone(short events) {
        if ((events & (POLLHUP | POLLERR | POLLNVAL)) != 0) return true;
        if ((events & POLLRDHUP) == 0) return false;
        isHalfClosed_ = true;
        return Unread(socket_) < LeastBytesToComplete();
    }
    Clock::time_point LastHeard() const { return lastHeard_; }
    Standing StandingAt(Clock::time_point now) const {
        if (pace_) {
            const Clock::time_point behind = pace_->BehindLeastRateAt(now);
            return {.kind = now >= behind ? Standing::Kind::Behind : Standing::Kind::KeepingPace, .since = behind};
        }
        if (State() == Progress::BodyAnnounced) return {.kind = Standing::Kind::WaitingForRoom, .since = lastHeard_};
        return {.kind = Standing::Kind::Unheard, .since = lastHeard_};
    }

    /// Reads what has come, a few pieces a turn, as far as the budget has room for it beside what is `reserved` for
    /// others, of which it may take only what every request may always hold. False when the client has hung up before
    /// its request was whole. Nothing is read past a whole request, so that what the client does with its half of the
    /// connection after it, such as closing it, cannot keep its reply from it.
    bool Read(std::span<char> buffer, Reserve reserved) {
        const bool wasWaiting = isWaitingForRoom_;
        const bool isConnected = ReadWhatFits(buffer, reserved);
        if (!isWaitingForRoom_) {
            waitingSince_.reset();
        } else if (!wasWaiting) {
            waitingSince_ = Clock::now();
        }
        return isConnected;
    }

    /// Gives back the room of a window that its body has left unused too long.
    void GiveBackUnusedRoom(Clock::time_point now) {
        if (!pace_ || !pace_->IsWindowUnused(now)) return;
        charge_.ShrinkTo(HeldNow() + std::min(Ahead(), BodyPace::kFirstWindowBytes));
        pace_->Shrunk(now);
    }

    /// When it will have fallen behind, if nothing more comes; never while its body waits for room.
    Clock::time_point Deadline() const {
        if (pace_) return pace_->Deadline();
        if (State() == Progress::BodyAnnounced) return Clock::time_point::max();
        return started_ + std::chrono::duration_cast<Clock::duration>(kHeaderTime);
    }

    Request TakeRequest() {
        Request request{.bytes = framing_.TakeWritten(), .charge = std::move(charge_)};
        ChargeExactly(request.charge, request.bytes.size());
        return request;
    }

private:
    /// What `Read` does, without following how long it has waited.
    bool ReadWhatFits(std::span<char> buffer, Reserve reserved) {
        isWaitingForRoom_ = false;
        reserved_ = reserved;
        for (int reads = 0; reads < kReadsEachTurn && IsUnfinished(); ++reads) {
            // The body may have come whole with the headers.
            if (State() == Progress::BodyAnnounced && (!TryLetBodyCome() || !IsUnfinished())) return true;
            const std::size_t room = FindRoomToRead(buffer.size());
            if (room == 0) {
                isWaitingForRoom_ = true;
                return true;
            }
            const ssize_t count = ::recv(socket_, buffer.data(), room, MSG_DONTWAIT);
            if (count > 0) Take({buffer.data(), static_cast<std::size_t>(count)});
            ChargeWhatIsHeld();
            if (count < 0) return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
            if (count == 0) return false;
        }
        return true;
    }

    bool IsUnfinished() const { return State() == Progress::Waiting || State() == Progress::BodyAnnounced; }
    bool AreHeadersWhole() const { return pace_ || State() == Progress::BodyAnnounced; }
    /// Fewer bytes than this cannot make its request whole.
    std::size_t LeastBytesToComplete() const { return AreHeadersWhole() && !framing_.IsChunked() ? BytesToCome() : 1; }

    void Take(std::string_view bytes) {
        lastHeard_ = Clock::now();
        if (pace_) pace_->Came(bytes.size(), lastHeard_);
        const std::size_t taken = framing_.Read(bytes);
        if (State() == Progress::BodyAnnounced) early_.assign(bytes.substr(taken));
    }

    /// How much may be read now, up to `wanted`, within the room held; 0 when it has to wait for room.
    std::size_t FindRoomToRead(std::size_t wanted) {
        if (pace_) return std::min(wanted, FindRoomForBody());
        if (charge_.TryAdd(wanted, reserved_.Beside(0))) return wanted;
        const std::size_t held = charge_.Bytes();
        if (held < kAlwaysHeldBytes) {
            charge_.Add(kAlwaysHeldBytes - held);
            return kAlwaysHeldBytes - held;
        }
        // Past that, a little at a time while room is scarce.
        if (charge_.TryAdd(kAlwaysHeldBytes, reserved_.Beside(0))) return kAlwaysHeldBytes;
        Want(kAlwaysHeldBytes, 0);
        return 0;
    }

    /// What of the body fits in the room held, once the next window has been asked for when none does.
    std::size_t FindRoomForBody() {
        if (Readable() > 0) return Readable();
        const Clock::time_point now = Clock::now();
        const std::size_t kept = IsLarge() ? keptForShort_ : 0;
        const bool isHeldUpFast = IsHeldUpFast(now);
        const std::size_t window = NextWindow(now, isHeldUpFast);
        // While room is scarce, it goes on with what there is rather than wait for all that it would take; but one
        // held up fast takes all of the rest that there is room for, and leaves nothing to those after it.
        const std::size_t least =
            std::min(window, std::max(framing_.NextBodyPieceBytes(), BodyPace::kFirstWindowBytes));
        std::size_t given = isHeldUpFast ? charge_.TryAddUpTo(window, least, reserved_.Beside(kept))
                                         : charge_.TryAddUpTo(window, least, reserved_.BesideAll(kept));
        if (given == 0) given = charge_.TryAddUpTo(least, least, reserved_.Beside(kept));
        if (given == 0) {
            Want(least, kept, window);
            if (!pace_->IsWaiting()) unreadWhenStalled_ = Unread(socket_);
            pace_->Waits(now);
            return 0;
        }
        pace_->Given(given, now);
        return Readable();
    }

    /// False while the budget has no room for the first window of the body, which for a short body of known length is
    /// all of it. Until then its client is not told to send it, and has no deadline.
    /// A body of known length that the budget could never hold whole beside the room kept for the short requests is
    /// refused at once, rather than after it has held room that others wait for.
    bool TryLetBodyCome() {
        if (CanNeverBeHeldWhole()) {
            isLargerThanTheBudget_ = true;
            return false;
        }
        const Clock::time_point now = Clock::now();
        BodyPace pace(now);
        const std::size_t window = pace.NextWindow(now, 0, Rest());
        if (!TryTake(window, IsLarge() ? keptForShort_ : 0) && (IsLarge() || !TakeAlwaysHeld(window))) {
            isWaitingForRoom_ = true;
            return false;
        }
        pace.Given(window, now);
        pace_.emplace(pace);
        if (framing_.ExpectsContinue()) SendNow(socket_, kContinue);
        framing_.ReadBody();
        const std::string early = std::move(early_);
        early_ = {};
        Take(early);
        return true;
    }

    /// Its headers, what has come of its body and all that is still to come, beside the room that it has to leave.
    bool CanNeverBeHeldWhole() const {
        return !framing_.IsChunked() && HeldNow() + BytesToCome() + (IsLarge() ? keptForShort_ : 0) > budgetBytes_;
    }

    /// Takes `bytes` more room, leaving `kept` beside them and what is reserved for others; false, remembering what it
    /// waits for, when not.
    bool TryTake(std::size_t bytes, std::size_t kept) {
        if (charge_.TryAdd(bytes, reserved_.Beside(kept))) return true;
        Want(bytes, kept);
        return false;
    }

    void Want(std::size_t bytes, std::size_t kept, std::size_t atMost = 0) {
        wanted_ = bytes;
        wantedKept_ = kept;
        wantedAtMost_ = std::max(bytes, atMost);
    }

    /// The window to ask room for next. A body of known length whose client keeps a pace far above the least rate
    /// while the server holds it up asks for all the rest of it, which it reads at once: given in windows, each would
    /// cost it another wait for the stalled bodies to give way.
    std::size_t NextWindow(Clock::time_point now, bool isHeldUpFast) const {
        const std::size_t window = pace_->NextWindow(now, framing_.NextBodyPieceBytes(), Rest());
        return isHeldUpFast ? std::max(window, Rest()) : window;
    }
    /// Its body, of known length, waits for room while its client keeps a pace far above the least rate.
    bool IsHeldUpFast(Clock::time_point now) const {
        return pace_->IsWaiting() && !framing_.IsChunked() &&
               KeptBytesPerSecond(now) >= kFarAboveLeastRate * kLeastBytesPerSecond;
    }

    /// False, with nothing taken, when `bytes` more would be past what a request may always hold.
    bool TakeAlwaysHeld(std::size_t bytes) {
        if (charge_.Bytes() + bytes > kAlwaysHeldBytes) return false;
        charge_.Add(bytes);
        return true;
    }

    /// A body that may be past the short ones, as one in chunks may be.
    bool IsLarge() const { return framing_.IsChunked() || framing_.BodyBound() > kShortBodyBytes; }
    /// What the rest of the body may hold beyond the room held.
    std::size_t Rest() const {
        const std::size_t held = framing_.BodyBytes() + framing_.BodySpace();
        return framing_.BodyBound() - std::min(held, framing_.BodyBound());
    }
    std::size_t HeldNow() const { return framing_.HeldBytes() + early_.size(); }
    /// The room held beyond what is held.
    std::size_t Ahead() const { return charge_.Bytes() - std::min(HeldNow(), charge_.Bytes()); }
    /// The bytes of the body that the room held takes: those that fit in what is held, and those of a piece after them
    /// when the room left takes that piece.
    std::size_t Readable() const {
        // The end of a body in chunks, once it holds all that it may, takes no more room.
        if (Rest() == 0 && framing_.BodySpace() == 0) return kReadBytes;
        const std::size_t space = framing_.BodySpace();
        return Ahead() >= framing_.NextBodyPieceBytes() ? space + Ahead() : space;
    }

    /// What it holds: all of it until the body may come, and from then on never less than the room it was given.
    void ChargeWhatIsHeld() {
        if (!pace_) {
            ChargeExactly(charge_, HeldNow());
        } else if (HeldNow() > charge_.Bytes()) {
            charge_.Add(HeldNow() - charge_.Bytes());
        }
    }

    const int socket_;
    RequestFraming framing_;
    ByteBudget::Charge charge_;
    const std::size_t budgetBytes_;
    const std::size_t keptForShort_;
    const Clock::time_point started_;
    Clock::time_point lastHeard_;
    /// What came after the headers before the body could be read.
    std::string early_;
    bool isWaitingForRoom_ = false;
    std::optional<Clock::time_point> waitingSince_;
    /// Its client has closed its half of the connection.
    bool isHalfClosed_ = false;
    bool isLargerThanTheBudget_ = false;
    std::size_t wanted_ = 0;
    std::size_t wantedKept_ = 0;
    std::size_t wantedAtMost_ = 0;
    /// What it leaves to others in the budget as it is read this turn.
    Reserve reserved_;
    /// Once the body may come.
    std::optional<BodyPace> pace_;
    /// What its socket held unread of its body as its wait for room that goes on began.
    std::size_t unreadWhenStalled_ = 0;
};

/// A connection that has been refused, or whose reply has been handed to its socket whole. It is closed only once its
/// client has taken the whole reply, as closing with bytes unread would reset the connection and lose what the client
/// has not taken; and what its client still sends, such as a second request, is read and dropped meanwhile, and for a
/// moment after. A client that falls behind the least rate is cut off, as one that takes the rest of a reply so.
class RequestGatherer::Closing {
public:
    /// Its reply is on the way: `taking` follows what its client has taken since it was handed over, and `sentAfter`
    /// what it has sent since its request.
    Closing(int socket, Taking taking, SentAfter sentAfter)
        : socket_(socket),
          taking_(taking),
          sentAfter_(sentAfter),
          lingersUntil_(Clock::now() + std::chrono::duration_cast<Clock::duration>(kLingerTime)) {
        ::shutdown(socket_, SHUT_WR);
    }
    /// Its reply has just been handed to its socket whole.
    explicit Closing(int socket) : Closing(socket, Taking(socket), SentAfter(socket)) {}
    /// Refused with `status`.
    Closing(int socket, int status) : Closing(Answered(socket, status)) {}
    Closing(const Closing&) = delete;
    Closing& operator=(const Closing&) = delete;
    ~Closing() {
        if (isBehind_) {
            CutOff(socket_);
        } else {
            ::close(socket_);
        }
    }

    /// What is polled: nothing once its client has sent its last, for the socket then always tells that it has hung up.
    int Watched() const { return sentAfter_.HasSentItsLast() ? -1 : socket_; }
    short Events() const { return sentAfter_.Events(); }
    /// Once the moment is over, what the client has taken is looked at often.
    Clock::time_point NextLook(Clock::time_point now) const {
        return std::min(taking_.Deadline(), std::max(lingersUntil_, now + kTakenLookInterval));
    }

    /// False once it may be closed: the connection has broken, or its client has taken the whole reply and a moment has
    /// passed since it was handed over, or has fallen behind. A client that has sent its last is held to the same, for
    /// it may still be taking the reply.
    bool GoesOn(short news, std::span<char> buffer, Clock::time_point now) {
        if (news != 0 && !sentAfter_.Drop(buffer, news)) return false;
        const bool isTaken = taking_.LookAt(socket_);
        isBehind_ = !isTaken && now >= taking_.Deadline();
        const bool hasLingered = now >= lingersUntil_ || sentAfter_.HasSentItsLast();
        return !isBehind_ && !(isTaken && hasLingered);
    }

private:
    static int Answered(int socket, int status) {
        Answer(socket, status);
        return socket;
    }

    const int socket_;
    Taking taking_;
    SentAfter sentAfter_;
    const Clock::time_point lingersUntil_;
    bool isBehind_ = false;
};

/// The rest of a reply, written as its client takes it. What the client has taken is what it has acknowledged: the
/// kernel may take much more than the client reads. While a piece of its file waits to be hashed again, `wake` is
/// called once it may be read, and the wait is not counted against its client.
class RequestGatherer::Reply {
public:
    Reply(int socket, UnsentReply unsent, std::function<void()> wake)
        : socket_(socket), unsent_(std::move(unsent)), wake_(std::move(wake)), taking_(socket), sentAfter_(socket) {}

    int Socket() const { return socket_; }
    /// Room for more of the reply, unless it waits for its file, and what its client sends meanwhile.
    short Events() const { return static_cast<short>((unsent_.IsWaiting() ? 0 : POLLOUT) | sentAfter_.Events()); }
    /// Drops what its client has sent and writes what the socket takes; false when the connection has broken, or the
    /// rest of the reply cannot be read.
    bool TakeNews(short news, std::span<char> buffer) {
        if ((news & POLLIN) != 0 && !sentAfter_.Drop(buffer, news)) return false;
        return (news & ~POLLIN) == 0 || Write();
    }
    bool IsSent() const { return unsent_.IsEmpty(); }
    /// Asks the socket how much of the reply the client has taken, for the deadline and the standing.
    void LookAtWhatIsTaken(Clock::time_point now) {
        taking_.LookAt(socket_);
        LeaveOutItsWait(now);
    }
    /// What its client has taken, and what it has sent, to be followed on once the reply is sent.
    const Taking& Taken() const { return taking_; }
    const SentAfter& Sent() const { return sentAfter_; }
    Clock::time_point Deadline() const { return waitingSince_ ? Clock::time_point::max() : taking_.Deadline(); }
    Standing StandingAt(Clock::time_point now) const { return taking_.StandingAt(now); }

private:
    /// What the socket takes of the rest, up to the share of a turn.
    bool Write() {
        try {
            for (std::size_t written = 0; written < kWrittenEachTurn && !unsent_.IsEmpty();) {
                const std::string_view next = unsent_.Next(wake_);
                if (unsent_.IsWaiting()) return true;
                const std::string_view piece = next.substr(0, kWrittenEachTurn - written);
                std::size_t sent = 0;
                const bool isConnected = SendWithoutWaiting(socket_, piece, sent);
                unsent_.Sent(sent);
                taking_.Given(sent);
                written += sent;
                if (!isConnected) return false;
                // The socket takes no more for now.
                if (sent < piece.size()) return true;
            }
            return true;
        } catch (const Engine::IoError&) {
            return false;
        }
    }

    void LeaveOutItsWait(Clock::time_point now) {
        if (unsent_.IsWaiting()) {
            if (!waitingSince_) waitingSince_ = now;
        } else if (waitingSince_) {
            taking_.LeaveOut(now - *waitingSince_);
            waitingSince_.reset();
        }
    }

    const int socket_;
    UnsentReply unsent_;
    std::function<void()> wake_;
    Taking taking_;
    SentAfter sentAfter_;
    std::optional<Clock::time_point> waitingSince_;
};

bool SendWithoutWaiting(int socket, std::string_view bytes, std::size_t& sent) {
    while (sent < bytes.size()) {
        const ssize_t count = ::send(socket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (count < 0) return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
        sent += static_cast<std::size_t>(count);
    }
    return true;
}

RequestGatherer::RequestGatherer(Limits limits, ByteBudget& budget, Receiver receiver)
    : limits_(limits),
      budget_(budget),
      receiver_(std::move(receiver)),
      wakeEvent_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)),
      readBuffer_(kReadBytes) {
    if (wakeEvent_ < 0) throw Engine::IoError(std::string("the server cannot wait for requests: ") + strerror(errno));
    budget_.SetRoomListener([this] { Wake(); });
    thread_ = std::thread([this] { Work(); });
}

RequestGatherer::~RequestGatherer() {
    Stop();
    budget_.SetRoomListener(nullptr);
    ::close(wakeEvent_);
}

void RequestGatherer::Add(int socket) {
    {
        std::unique_lock lock(mutex_);
        // The accepted connections that wait here hold descriptors beyond the limit.
        addedTaken_.wait(lock, [this] { return isStopping_ || added_.size() < kMostWaitingToBeAdded; });
        if (!isStopping_) {
            added_.push_back(socket);
            socket = -1;
        }
    }
    if (socket >= 0) {
        ::close(socket);
        return;
    }
    Wake();
}

void RequestGatherer::Finish(int socket, UnsentReply unsent) {
    --served_;
    const bool isSentWhole = unsent.IsEmpty();
    bool isTaken = false;
    {
        const std::lock_guard lock(mutex_);
        if (!isStopping_) {
            finished_.emplace_back(socket, std::move(unsent));
            isTaken = true;
        }
    }
    if (!isTaken) return CloseAsItStands(socket, isSentWhole);
    Wake();
}

void RequestGatherer::Abandon(int socket) {
    --served_;
    CutOff(socket);
}

void RequestGatherer::Stop() {
    {
        const std::lock_guard lock(mutex_);
        isStopping_ = true;
    }
    addedTaken_.notify_all();
    Wake();
    if (thread_.joinable()) thread_.join();
}

void RequestGatherer::Wake() const {
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(wakeEvent_, &one, sizeof one);
}

/// What the gatherer's thread holds.
struct RequestGatherer::Held {
    std::vector<std::unique_ptr<Connection>> connections;
    std::vector<std::unique_ptr<Reply>> replies;
    std::vector<std::unique_ptr<Closing>> closings;

    /// Polled in this order.
    std::size_t Count() const { return connections.size() + replies.size() + closings.size(); }
};

/// The connections that wait for room for whom bodies give way: the fastest body under way whose client keeps a pace
/// far above the least rate, the body under way that the server has held up longest, and the first to be given room.
/// They are read first, the fast one and then the other two in the order in which they began to wait, each leaving what
/// those before it want, and what those after it want past the least that it can go on with; while what the
/// connections being read hold keeps them out, every other connection leaves what they all want, so that the room given
/// back goes to them until they have it. So no stream of newcomers or faster bodies keeps a body under way from being
/// read for longer than those that have waited before it take, and no crowd of bodies under way keeps a newcomer out.
class RequestGatherer::Favoured {
public:
    Favoured(const Connections& connections, std::size_t budgetBytes, Clock::time_point now)
        : fast(FirstFastToBeGivenRoom(connections, now)),
          first(FirstToBeGivenRoom(connections, now)),
          heldUpLongest(HeldUpLongest(connections, fast, now)) {
        const bool hasFirstWaitedLonger =
            first != nullptr && heldUpLongest != nullptr && first->Waited(now) > heldUpLongest->Waited(now);
        for (const Connection* favoured : {fast, hasFirstWaitedLonger ? first : heldUpLongest, first, heldUpLongest}) {
            if (favoured != nullptr && std::ranges::find(inOrder_, favoured) == inOrder_.end())
                inOrder_.push_back(favoured);
        }
        isKeptOut = first != nullptr && HeldUntilTheyGiveUp(connections, now) + Wanted() > budgetBytes;
    }

    const Connection* fast;
    const Connection* first;
    const Connection* heldUpLongest;
    /// What the connections being read hold keeps them out.
    bool isKeptOut = false;

    /// Each once, in the order in which they are given room.
    const std::vector<const Connection*>& InOrder() const { return inOrder_; }
    bool Spares(const Connection* body) const { return body == fast || body == first || body == heldUpLongest; }

    /// What `reader` leaves of the budget, beyond what every request may always hold: each of them what those before
    /// it want, and what those after it want past the least that it can go on with; every other connection what they
    /// all want, while they are kept out.
    Reserve ReservedBeside(const Connection& reader) const {
        Reserve reserve;
        if (!isKeptOut && !Spares(&reader)) return reserve;
        // Every other connection comes after them all.
        bool isAfter = false;
        for (const Connection* favoured : InOrder()) {
            if (favoured == &reader) {
                isAfter = true;
            } else if (favoured->IsWaitingForRoom() && isAfter) {
                reserve.after += favoured->WantedBytes() + favoured->WantedKept();
            } else if (favoured->IsWaitingForRoom()) {
                reserve.bytes += favoured->WantedBytes();
                reserve.kept = std::max(reserve.kept, favoured->WantedKept());
            }
        }
        return reserve;
    }
    /// What those of them that still wait want together, with the most that the budget has to keep beside it.
    std::size_t Wanted() const {
        Reserve wanted;
        for (const Connection* favoured : InOrder()) {
            if (!favoured->IsWaitingForRoom()) continue;
            wanted.bytes += favoured->WantedBytes();
            wanted.kept = std::max(wanted.kept, favoured->WantedKept());
        }
        return wanted.Beside(0);
    }

private:
    std::vector<const Connection*> inOrder_;
};

/// The room that the connections waiting for it want of the budget.
struct RequestGatherer::Wants {
    std::size_t waiting = 0;
    std::size_t headers = 0;
    std::size_t bodies = 0;
    /// Beside the bodies.
    std::size_t kept = 0;

    std::size_t All() const { return headers + bodies + kept; }

    void Add(const Connection& connection) {
        if (!connection.IsWaitingForRoom()) return;
        ++waiting;
        (connection.AreHeadersWaitingForRoom() ? headers : bodies) += connection.WantedBytes();
        kept = std::max(kept, connection.WantedKept());
    }
    void Remove(const Connection& connection) {
        if (!connection.IsWaitingForRoom()) return;
        --waiting;
        (connection.AreHeadersWaitingForRoom() ? headers : bodies) -= connection.WantedBytes();
    }
};

bool RequestGatherer::TakeAdded(Held& held) {
    std::vector<int> added;
    std::vector<std::pair<int, UnsentReply>> finished;
    bool isStopping = false;
    {
        const std::lock_guard lock(mutex_);
        added.swap(added_);
        finished.swap(finished_);
        isStopping = isStopping_;
    }
    addedTaken_.notify_all();
    for (auto& [socket, unsent] : finished) {
        if (isStopping) {
            CloseAsItStands(socket, unsent.IsEmpty());
        } else if (unsent.IsEmpty()) {
            held.closings.push_back(std::make_unique<Closing>(socket));
        } else {
            held.replies.push_back(std::make_unique<Reply>(socket, std::move(unsent), [this] { Wake(); }));
        }
    }
    // Room is made for the newcomers all at once, and only among those that have had a turn to be read: one that has
    // just come may have sent its request already.
    const std::size_t wouldHold = held.Count() + served_ + added.size();
    const std::size_t cap = limits_.maxConnections;
    const std::size_t over = wouldHold > cap ? std::min(wouldHold - cap, added.size()) : 0;
    const std::size_t admitted = added.size() - over + (isStopping ? 0 : LetGoForNewcomers(held, over, Clock::now()));
    for (std::size_t i = 0; i < added.size(); ++i) {
        if (isStopping) {
            ::close(added[i]);
        } else if (i >= admitted) {
            AnswerAndClose(added[i], kBusy);
        } else {
            held.connections.push_back(std::make_unique<Connection>(added[i], limits_.maxBodyBytes, budget_.Open(),
                                                                    budget_.Limit(),
                                                                    budget_.Limit() / kShortRequestsShare));
        }
    }
    return !isStopping;
}

std::size_t RequestGatherer::LetGoForNewcomers(Held& held, std::size_t wanted, Clock::time_point now) {
    // Those closing are let go before all others, the longest closing first.
    auto& [connections, replies, closings] = held;
    const std::size_t closed = std::min(wanted, closings.size());
    closings.erase(closings.begin(), closings.begin() + static_cast<std::ptrdiff_t>(closed));
    if (closed == wanted) return closed;
    std::vector<Candidate> candidates;
    GatherCandidates(connections, false, now, candidates);
    GatherCandidates(replies, true, now, candidates);
    const std::size_t chosen = std::min(wanted - closed, candidates.size());
    std::ranges::partial_sort(candidates, candidates.begin() + static_cast<std::ptrdiff_t>(chosen), {},
                              &Candidate::standing);
    for (const Candidate& candidate : std::span(candidates).first(chosen)) {
        if (candidate.isReply) {
            CutOff(replies[candidate.index]->Socket());
            replies[candidate.index].reset();
        } else {
            AnswerAndClose(connections[candidate.index]->Socket(), kBusy);
            connections[candidate.index].reset();
        }
    }
    std::erase(connections, nullptr);
    std::erase(replies, nullptr);
    return closed + chosen;
}

void RequestGatherer::Work() {
    Held held;
    std::vector<pollfd> watched;
    while (TakeAdded(held)) {
        watched.assign(1, pollfd{.fd = wakeEvent_, .events = POLLIN, .revents = 0});
        const Clock::time_point lookedAt = Clock::now();
        Clock::time_point nearest = lookedAt + std::chrono::milliseconds(kLongestPollMs);
        const auto watch = [&](int socket, short events, Clock::time_point deadline) {
            watched.push_back(pollfd{.fd = socket, .events = events, .revents = 0});
            nearest = std::min(nearest, deadline);
        };
        for (const auto& connection : held.connections)
            watch(connection->Socket(), connection->WatchedEvents(), connection->Deadline());
        for (const auto& reply : held.replies)
            watch(reply->Socket(), reply->Events(), reply->Deadline());
        for (const auto& closing : held.closings)
            watch(closing->Watched(), closing->Events(), closing->NextLook(lookedAt));
        const auto wait = std::chrono::ceil<std::chrono::milliseconds>(nearest - Clock::now());
        ::poll(watched.data(), watched.size(),
               static_cast<int>(std::clamp<std::int64_t>(wait.count(), 0, kLongestPollMs)));

        std::uint64_t wakes = 0;
        [[maybe_unused]] const ssize_t read = ::read(wakeEvent_, &wakes, sizeof wakes);
        const Clock::time_point now = Clock::now();
        std::span<const pollfd> news = std::span(watched).subspan(1);
        const std::size_t reading = held.connections.size();
        const std::size_t writing = held.replies.size();
        // Those that begin to close now are watched from the next round on.
        DropWhatClosingClientsSend(held.closings, news.subspan(reading + writing), now);
        ReadRequests(held, news.first(reading), now);
        TakeRoomBackForTheWaiting(held, now);
        WriteReplies(held, news.subspan(reading, writing), readBuffer_, now);
    }
    for (const auto& connection : held.connections)
        ::close(connection->Socket());
    for (const auto& reply : held.replies)
        CutOff(reply->Socket());
}

void RequestGatherer::ReadRequests(Held& held, std::span<const pollfd> news, Clock::time_point now) {
    Connections& connections = held.connections;
    std::vector<bool> isHungUp(connections.size());
    for (std::size_t i = 0; i < connections.size(); ++i)
        isHungUp[i] = connections[i]->IsWaitingForRoom() && connections[i]->HasClientGone(news[i].revents);
    const Favoured favoured(connections, budget_.Limit(), now);
    for (const std::size_t i : ReadingOrder(connections, news, favoured, now)) {
        if (!isHungUp[i]) isHungUp[i] = !connections[i]->Read(readBuffer_, favoured.ReservedBeside(*connections[i]));
    }
    std::size_t kept = 0;
    for (std::size_t i = 0; i < connections.size(); ++i) {
        std::unique_ptr<Connection>& connection = connections[i];
        if (isHungUp[i]) {
            ::close(connection->Socket());
        } else if (connection->State() == Progress::Whole) {
            ++served_;
            receiver_(connection->Socket(), connection->TakeRequest());
        } else if (connection->State() == Progress::Refused) {
            held.closings.push_back(std::make_unique<Closing>(connection->Socket(), connection->RefusalStatus()));
        } else if (now >= connection->Deadline()) {
            held.closings.push_back(std::make_unique<Closing>(connection->Socket(), kTimedOut));
        } else {
            connections[kept++] = std::move(connection);
        }
    }
    connections.resize(kept);
}

std::vector<std::size_t> RequestGatherer::ReadingOrder(Connections& connections, std::span<const pollfd> news,
                                                       const Favoured& favoured, Clock::time_point now) {
    std::vector<std::size_t> waiting;
    std::vector<std::size_t> heard;
    for (std::size_t i = 0; i < connections.size(); ++i) {
        connections[i]->GiveBackUnusedRoom(now);
        if (connections[i]->IsWaitingForRoom()) {
            waiting.push_back(i);
        } else if (news[i].revents != 0) {
            heard.push_back(i);
        }
    }
    std::ranges::stable_sort(waiting, std::ranges::greater(),
                             [&](std::size_t i) { return connections[i]->Priority(now); });
    // Those for whom room is reserved are read before the others, in their order.
    auto next = waiting.begin();
    for (const Connection* reserved : favoured.InOrder()) {
        const auto place =
            std::find_if(next, waiting.end(), [&](std::size_t i) { return connections[i].get() == reserved; });
        if (place == waiting.end()) continue;
        std::rotate(next, place, place + 1);
        ++next;
    }
    // While bodies under way are stalled, newcomers are let come one at a time, so that what they give back goes on to
    // those that the server has long held up rather than to a crowd of newcomers.
    const auto isStalled = [&](std::size_t i) { return connections[i]->HasWaitedOnAStall(now); };
    if (std::ranges::any_of(waiting, isStalled)) {
        const auto isNewcomer = [&](std::size_t i) { return connections[i]->IsBodyWaitingForRoom(); };
        const auto firstNewcomer = std::ranges::find_if(waiting, isNewcomer);
        if (firstNewcomer != waiting.end())
            waiting.erase(std::remove_if(firstNewcomer + 1, waiting.end(), isNewcomer), waiting.end());
    }
    waiting.insert(waiting.end(), heard.begin(), heard.end());
    return waiting;
}

void RequestGatherer::TakeRoomBackForTheWaiting(Held& held, Clock::time_point now) const {
    Connections& connections = held.connections;
    RefuseThoseThatCanNeverBeGivenRoom(held, now);
    Wants wants;
    for (const auto& connection : connections)
        wants.Add(*connection);
    if (wants.waiting == 0) return;

    // A body behind its pace has been let come, and one that waits to be let come has not; a stalled one waits for
    // room for its next window.
    std::vector<const Connection*> behind;
    std::vector<const Connection*> waitingToCome;
    std::vector<const Connection*> stalled;
    std::size_t heldByConnections = HeldUntilTheyGiveUp(connections, now);
    const Favoured favoured(connections, budget_.Limit(), now);
    for (const auto& connection : connections) {
        if (connection->Giveable() == 0) continue;
        if (connection->Shortfall(now) > 0 && connection.get() != favoured.fast) behind.push_back(connection.get());
        if (connection->IsBodyWaitingForRoom() && connection->HasLargeHeaders())
            waitingToCome.push_back(connection.get());
        if (connection->IsWaitingForNextWindow()) stalled.push_back(connection.get());
    }
    std::ranges::sort(behind, std::ranges::greater(), [now](const Connection* giver) { return giver->Shortfall(now); });
    std::ranges::sort(waitingToCome, {}, [](const Connection* giver) { return giver->LastHeard(); });
    std::ranges::sort(stalled, std::ranges::greater(),
                      [now](const Connection* giver) { return giver->SecondsToEnd(now); });

    // What a request may always hold can take the budget past its limit.
    std::size_t heldAfter = budget_.Held();
    std::vector<const Connection*> given;
    const auto giveFrom = [&](const std::vector<const Connection*>& givers, const auto& isEnough) {
        for (const Connection* giver : givers) {
            if (isEnough()) return;
            // Given already, or its room would go to nobody else.
            if (std::ranges::find(given, giver) != given.end() || (giver->IsWaitingForRoom() && wants.waiting == 1))
                continue;
            wants.Remove(*giver);
            heldAfter -= std::min(giver->Giveable(), heldAfter);
            heldByConnections -= std::min(giver->Giveable(), heldByConnections);
            given.push_back(giver);
            held.closings.push_back(std::make_unique<Closing>(giver->Socket(), kBusy));
        }
    };
    giveFrom(behind, [&] { return heldAfter + wants.All() <= budget_.Limit(); });
    giveFrom(waitingToCome, [&] { return heldAfter + wants.headers <= budget_.Limit(); });
    // The one case where bodies that keep their pace give way: what the connections being read hold keeps out those
    // that are given room first, and bodies that wait for their next windows can neither go on nor fall behind. Only
    // those stalled, that have waited longer than a silent body takes to fall behind, give way, since until then the
    // room may still come back so; and only as many as those favoured need, for the room then goes on to the others in
    // their turn, the furthest from their ends at the paces that their clients kept first; and none when all of them
    // together could not make that room, for then what they gave back would go to nobody that waits for it while what
    // a crowd of newcomers holds keeps the favoured out. Those are the first of all; the fastest body under way when
    // its client keeps a pace far above the least rate, which would otherwise only ever be given what a stream of
    // headers and newcomers, each given room before it, leaves; and the body under way that the server has held up
    // longest, which newcomers and faster bodies would otherwise leave unguarded however many came, and which each body
    // under way that keeps its pace comes to be in its turn. They are spared, and the room given back is reserved for
    // them; only when every body under way waits for room, so that none can end and give its room back, does the one
    // held up longest give way too, once it is stalled itself.
    if (favoured.first != nullptr) {
        std::erase_if(stalled, [&](const Connection* c) { return favoured.Spares(c) || !c->HasWaitedOnAStall(now); });
        const std::size_t wanted = favoured.Wanted();
        const std::size_t made = RoomToMake(favoured, stalled, heldByConnections);
        const auto isEnough = [&] { return heldByConnections + wanted <= budget_.Limit(); };
        if (CanMakeRoom(stalled, heldByConnections, made))
            giveFrom(stalled, [&] { return heldByConnections + made <= budget_.Limit(); });
        if (favoured.heldUpLongest != nullptr && favoured.heldUpLongest->HasWaitedOnAStall(now) &&
            IsEveryBodyWaiting(connections, given))
            giveFrom({favoured.heldUpLongest}, isEnough);
    }
    EraseGiven(connections, given);
}

std::size_t RequestGatherer::RoomToMake(const Favoured& favoured, const std::vector<const Connection*>& givers,
                                        std::size_t held) const {
    const std::size_t wanted = favoured.Wanted();
    if (favoured.fast == nullptr) return wanted;
    // The fast body is read first, and takes all of what it asks for at once.
    const std::size_t withAllOfTheFast = std::max(wanted, favoured.fast->WantedAtMost() + favoured.fast->WantedKept());
    return CanMakeRoom(givers, held, withAllOfTheFast) ? withAllOfTheFast : wanted;
}

bool RequestGatherer::CanMakeRoom(const std::vector<const Connection*>& givers, std::size_t held,
                                  std::size_t wanted) const {
    std::size_t giveable = 0;
    for (const Connection* giver : givers)
        giveable += giver->Giveable();
    return held - std::min(giveable, held) + wanted <= budget_.Limit();
}

bool RequestGatherer::IsEveryBodyWaiting(const Connections& connections, const std::vector<const Connection*>& given) {
    return std::ranges::none_of(connections, [&](const auto& connection) {
        return connection->IsUnderWay() && !connection->IsWaitingForRoom() && connection->Giveable() > 0 &&
               std::ranges::find(given, connection.get()) == given.end();
    });
}

std::size_t RequestGatherer::HeldUntilTheyGiveUp(const Connections& connections, Clock::time_point now) {
    // What requests handed on and replies hold comes back as they end, and what a silent body holds as it falls behind
    // within seconds; what the others hold comes back only as they give up. So does what headers and bodies not yet let
    // come hold, however silent: headers that do not come whole are let go within seconds, but a stream of them that
    // come again keeps the room held, and a body waits to be let come for as long as it takes.
    std::size_t held = 0;
    for (const auto& connection : connections) {
        if (!connection->IsUnderWay() || connection->IsWaitingForRoom() ||
            now - connection->LastHeard() < BodyPace::kSoon) {
            held += connection->HeldRoom();
        }
    }
    return held;
}

void RequestGatherer::RefuseThoseThatCanNeverBeGivenRoom(Held& held, Clock::time_point now) const {
    std::erase_if(held.connections, [&](const auto& connection) {
        if (!connection->CanNeverBeGivenRoom(now, budget_.Limit())) return false;
        held.closings.push_back(std::make_unique<Closing>(connection->Socket(), kBusy));
        return true;
    });
}

void RequestGatherer::EraseGiven(Connections& connections, std::vector<const Connection*>& given) {
    std::ranges::sort(given);
    std::erase_if(connections,
                  [&given](const auto& connection) { return std::ranges::binary_search(given, connection.get()); });
}

RequestGatherer::Connection* RequestGatherer::FirstToBeGivenRoom(const Connections& connections,
                                                                 Clock::time_point now) {
    return FirstOf(connections, now, [](const Connection& connection) { return connection.IsWaitingForRoom(); });
}

RequestGatherer::Connection* RequestGatherer::FirstFastToBeGivenRoom(const Connections& connections,
                                                                     Clock::time_point now) {
    return FirstOf(connections, now, [now](const Connection& connection) { return connection.IsFast(now); });
}

const RequestGatherer::Connection* RequestGatherer::HeldUpLongest(const Connections& connections,
                                                                  const Connection* fast, Clock::time_point now) {
    const Connection* longest = nullptr;
    for (const auto& connection : connections) {
        if (connection.get() == fast || !connection->IsWaitingForNextWindow()) continue;
        if (longest == nullptr || connection->Waited(now) > longest->Waited(now)) longest = connection.get();
    }
    return longest;
}

void RequestGatherer::WriteReplies(Held& held, std::span<const pollfd> news, std::span<char> buffer,
                                   Clock::time_point now) {
    Replies& replies = held.replies;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < replies.size(); ++i) {
        std::unique_ptr<Reply>& reply = replies[i];
        const bool isBroken = news[i].revents != 0 && !reply->TakeNews(news[i].revents, buffer);
        reply->LookAtWhatIsTaken(now);
        if (!isBroken && reply->IsSent()) {
            held.closings.push_back(std::make_unique<Closing>(reply->Socket(), reply->Taken(), reply->Sent()));
        } else if (isBroken || now >= reply->Deadline()) {
            CutOff(reply->Socket());
        } else {
            replies[kept++] = std::move(reply);
        }
    }
    replies.resize(kept);
}

void RequestGatherer::DropWhatClosingClientsSend(Closings& closings, std::span<const pollfd> news,
                                                 Clock::time_point now) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < closings.size(); ++i) {
        if (closings[i]->GoesOn(news[i].revents, readBuffer_, now)) closings[kept++] = std::move(closings[i]);
    }
    closings.resize(kept);
}

}  // namespace Server
