#include "support/dated_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <chrono>
#include <stdexcept>
#include <thread>

namespace {

/// The kernel dates changes by a clock that may lag the wall clock by a tick.
constexpr std::chrono::milliseconds kClockLag{200};

}  // namespace

void DateItAlone(const std::filesystem::path& file) {
    const timespec times[2] = {{.tv_sec = 0, .tv_nsec = UTIME_OMIT}, {.tv_sec = 0, .tv_nsec = UTIME_NOW}};
    struct stat status{};
    if (::utimensat(AT_FDCWD, file.c_str(), times, 0) != 0 || ::stat(file.c_str(), &status) != 0)
        throw std::runtime_error("cannot date " + file.string());
    const auto secondOver = std::chrono::system_clock::time_point(std::chrono::seconds(status.st_mtim.tv_sec + 1));
    std::this_thread::sleep_until(secondOver + kClockLag);
}
