/*
 * Measures a request body against a least rate and sizes its next window of room. Came pushes back
 * the moment at which the body falls behind, while Waits and Given enclose a pause that is charged
 * to neither pace nor deadline.
 */
#include "server/body_pace.h"

#include <algorithm>

namespace Server {

void BodyPace::Came(std::size_t bytes, Clock::time_point now) {
    received_ += bytes;
    const Clock::time_point mostAhead = now + Lag() + std::chrono::duration_cast<Clock::duration>(kMostLead);
    // 1 MiB is worth 32 s, yet the moment moves to at most 3.5 s after now; the inner max keeps it
    // from moving backwards.
    behindAt_ = std::min(behindAt_ + TimeAtLeastRate(bytes), std::max(mostAhead, behindAt_));
}

std::size_t BodyPace::NextWindow(Clock::time_point now, std::size_t needed, std::size_t rest) const {
    // A window is used up when the body first asks for the next one, however long it then waits for room.
    const Clock::time_point usedUp = waitingSince_.value_or(now);
    const bool isFilledSoon = window_ > 0 && usedUp - given_ <= kSoon;
    const std::size_t window = isFilledSoon ? std::min(2 * window_, kMostWindowBytes) : kFirstWindowBytes;
    // The need is applied last, so it wins over both the cap and the rest.
    return std::max(std::min(window, rest), needed);
}

void BodyPace::Given(std::size_t bytes, Clock::time_point now) {
    window_ = bytes;
    given_ = now;
    if (!waitingSince_) return;
    const Clock::duration waited = now - *waitingSince_;
    waited_ += waited;
    behindAt_ += waited;
    waitingSince_.reset();
}

void BodyPace::Waits(Clock::time_point now) {
    // Repeated refusals keep the first moment, so Given counts the whole wait.
    if (!waitingSince_) waitingSince_ = now;
}

bool BodyPace::IsWindowUnused(Clock::time_point now) const {
    return !waitingSince_ && window_ > kFirstWindowBytes && now - given_ > kSoon;
}

void BodyPace::Shrunk(Clock::time_point now) {
    window_ = kFirstWindowBytes;
    given_ = now;
}

BodyPace::Clock::time_point BodyPace::Deadline() const {
    if (waitingSince_) return Clock::time_point::max();
    // With 1 MiB received and no waits, this is 2 + 32 = 34 s after the start.
    return letCome_ + std::chrono::duration_cast<Clock::duration>(kGrace) + TimeAtLeastRate(received_) + waited_;
}

double BodyPace::Shortfall(Clock::time_point now) const {
    const Clock::time_point paceNow = waitingSince_.value_or(now);
    return Seconds(paceNow - behindAt_).count() * kLeastBytesPerSecond;
}

BodyPace::Clock::duration BodyPace::TimeAtLeastRate(std::size_t bytes) {
    return std::chrono::duration_cast<Clock::duration>(Seconds(static_cast<double>(bytes) / kLeastBytesPerSecond));
}

}  // namespace Server
