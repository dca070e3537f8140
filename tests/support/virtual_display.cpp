/*
 * Starts Xvfb in a child process, reads the display number that it chose from a pipe, and points
 * this process's environment at it. Call it before anything connects to a display.
 */
#include "support/virtual_display.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <csignal>

namespace Testing {

void StartVirtualDisplay() {
    int channel[2];
    ASSERT_EQ(pipe(channel), 0);
    if (fork() == 0) {
        // This setting outlasts `execlp`, so Xvfb gets the signal when its parent ends.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        freopen("/dev/null", "w", stdout);
        freopen("/dev/null", "w", stderr);
        execlp("Xvfb", "Xvfb", "-displayfd", std::to_string(channel[1]).c_str(), "-screen", "0", "1400x800x24",
               nullptr);
        // Reached only when `execlp` fails.
        _exit(EXIT_FAILURE);
    }
    // With the parent's writing end closed, the death of the child ends the reading at once.
    close(channel[1]);

    // Xvfb is given 10 seconds to name its display.
    constexpr int kStartMilliseconds = 10'000;
    std::string display = ":";
    pollfd named{.fd = channel[0], .events = POLLIN};
    for (char digit = 0;
         poll(&named, 1, kStartMilliseconds) == 1 && read(channel[0], &digit, 1) == 1 && digit != '\n';) {
        display += digit;
    }
    close(channel[0]);
    ASSERT_NE(display, ":") << "Xvfb did not start";
    setenv("DISPLAY", display.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
}

}  // namespace Testing
