#pragma once

#include <chrono>
#include <cstddef>
#include <optional>

namespace Server {

/// How a request's body keeps to the least rate since it was let come, and the window of room to give it next.
///
/// A body holds room for what has come of it and for a window ahead, never for all that it announces. The window
/// doubles, up to a bound, each time that the body has used it up soon after it was given, and is the first size again
/// otherwise; room given and left unused for as long is given back down to the first size. So a body sent at full
/// speed soon holds room for large pieces of itself, and a slow one little more than it has sent.
///
/// Its pace is its lead on the least rate, which it keeps for a recent window only: what it sent long before buys it no
/// silence, so that one that falls silent is behind within seconds whatever it sent before. While it waits for room,
/// neither its deadline nor its pace runs: the server holds it up, not its client.
class BodyPace {
public:
    using Clock = std::chrono::steady_clock;
    using Seconds = std::chrono::duration<double>;

    static constexpr double kLeastBytesPerSecond = 32.0 * 1024;
    /// After the body may be sent, before it has to keep to the least rate.
    static constexpr Seconds kGrace{2};
    /// How far it may lag behind the least rate and still keep its pace, so that one sent in pieces keeps it between
    /// them.
    static constexpr Seconds kPaceGrace{0.5};
    /// The most lead on the least rate that a body keeps, however far ahead of it it has sent.
    static constexpr Seconds kMostLead{3};
    static constexpr std::size_t kFirstWindowBytes = std::size_t{64} * 1024;
    static constexpr std::size_t kMostWindowBytes = std::size_t{4} * 1024 * 1024;
    /// A window used up within this is one that the body fills soon.
    static constexpr Seconds kSoon{1};

    explicit BodyPace(Clock::time_point letCome) : letCome_(letCome), given_(letCome), behindAt_(letCome + Lag()) {}

    Clock::time_point LetCome() const { return letCome_; }
    /// Since it was let come.
    std::size_t Received() const { return received_; }
    /// `bytes` more have come at `now`.
    void Came(std::size_t bytes, Clock::time_point now);
    /// The window to ask room for once the last one is used up, at least `needed` and at most `rest`.
    std::size_t NextWindow(Clock::time_point now, std::size_t needed, std::size_t rest) const;
    /// Room for a window of `bytes` has been given; a wait for it is over.
    void Given(std::size_t bytes, Clock::time_point now);
    /// Room for the next window has been refused.
    void Waits(Clock::time_point now);
    bool IsWaiting() const { return waitingSince_.has_value(); }
    /// How long it has waited for room by `now`; 0 while it does not wait.
    Clock::duration Waited(Clock::time_point now) const {
        return waitingSince_ ? now - *waitingSince_ : Clock::duration{};
    }
    /// How long a body that falls silent takes at most to fall behind its pace.
    static constexpr Seconds kLongestToFallBehind = kPaceGrace + kMostLead;
    /// True when the window given last has gone unused too long: what is left of it is to be given back down to the
    /// first size, and it counts as given again.
    bool IsWindowUnused(Clock::time_point now) const;
    void Shrunk(Clock::time_point now);

    /// When it will have fallen behind the least rate since it was let come, if nothing more comes; never while it
    /// waits for room.
    Clock::time_point Deadline() const;
    /// The bytes that it is behind its pace, its waits for room left out; not above 0 while it keeps it.
    double Shortfall(Clock::time_point now) const;
    /// When it falls behind the least rate over the time that it was read, by more than `kPaceGrace`: later than `now`
    /// while it keeps it. Its waits for room are left out, so that one held up by the server never falls behind.
    Clock::time_point BehindLeastRateAt(Clock::time_point now) const {
        return now - ReadFor(now) + Lag() + TimeAtLeastRate(received_);
    }

private:
    static Clock::duration Lag() { return std::chrono::duration_cast<Clock::duration>(kPaceGrace); }
    /// Since it was let come, its waits for room left out.
    Clock::duration ReadFor(Clock::time_point now) const { return now - letCome_ - waited_ - Waited(now); }
    static Clock::duration TimeAtLeastRate(std::size_t bytes);

    const Clock::time_point letCome_;
    std::size_t received_ = 0;
    std::size_t window_ = 0;
    Clock::time_point given_;
    std::optional<Clock::time_point> waitingSince_;
    Clock::duration waited_{};
    /// When it falls behind its pace, if nothing more comes and it waits for no room.
    Clock::time_point behindAt_;
};

}  // namespace Server
