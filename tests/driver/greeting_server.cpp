/*
 * Forks a child that holds the listening socket, and waits on a pipe until the child has written
 * one byte or closed its end. The byte means that the port listens, an end without it that the
 * child failed. The destructor kills the child and reaps it.
 */
#include "driver/greeting_server.h"

#include <csignal>
#include <cstdlib>
#include <stdexcept>
#include <system_error>

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/loopback_responder.h"

namespace Driver {
namespace {

/// Serves until the driver ends it; says through `ready` that it listens, or closes it unsaid when it cannot.
[[noreturn]] void Serve(int port, const std::string& greeting, int ready) {
    // Ends the server even when the driver dies without running the destructor.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    try {
        const Testing::LoopbackResponder responder(port, greeting);
        const char listening = 1;
        if (write(ready, &listening, 1) != 1) _exit(EXIT_FAILURE);
        for (;;)
            pause();
    } catch (const std::exception&) {
        _exit(EXIT_FAILURE);
    }
}

}  // namespace

GreetingServer::GreetingServer(int port, const std::string& greeting) {
    int ready[2];
    if (pipe(ready) != 0) throw std::system_error(errno, std::generic_category(), "pipe");
    server_ = fork();
    if (server_ < 0) throw std::system_error(errno, std::generic_category(), "fork");
    if (server_ == 0) {
        close(ready[0]);
        Serve(port, greeting, ready[1]);
    }
    // Must come before the read: while the driver held a write end itself, a child that exits
    // without a byte would leave the read waiting forever.
    close(ready[1]);
    char listening = 0;
    const bool isListening = read(ready[0], &listening, 1) == 1;
    close(ready[0]);
    if (!isListening) {
        // A constructor that throws gets no destructor call, so the child is reaped here.
        waitpid(server_, nullptr, 0);
        throw std::runtime_error("cannot listen on loopback port " + std::to_string(port));
    }
}

GreetingServer::~GreetingServer() {
    kill(server_, SIGKILL);
    waitpid(server_, nullptr, 0);
}

}  // namespace Driver
