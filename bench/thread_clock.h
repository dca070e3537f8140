#pragma once

#include <chrono>
#include <ctime>

namespace Game::Bench {

/// The processor time of the calling thread, which the waits of a headless frame for the workers and the server do
/// not count.
class ThreadClock {
public:
    using duration = std::chrono::nanoseconds;

    static duration now() {
        timespec time{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
        return std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec);
    }
};

inline double Milliseconds(ThreadClock::duration time) {
    return std::chrono::duration<double, std::milli>(time).count();
}

}  // namespace Game::Bench
