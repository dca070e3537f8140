/*
 * Starts a child process with `posix_spawnp` and blocks until it ends, turning its wait status
 * into a yes or no.
 */
#include "engine/io/process.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/io/files.h"

namespace Engine {

bool RunProgram(const std::vector<std::string>& command) {
    std::vector<char*> words;
    words.reserve(command.size() + 1);
    for (const std::string& word : command) {
        words.push_back(const_cast<char*>(word.c_str()));
    }
    // The argument list must end in a null pointer. The words point into `command`, which outlives
    // the call.
    words.push_back(nullptr);
    // An empty command throws `std::out_of_range` here.
    const std::string& program = command.at(0);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int error = posix_spawnp(&child, program.c_str(), &actions, nullptr, words.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) throw IoError(fmt::format("cannot start {}: {}", program, std::strerror(error)));

    int status = -1;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // Exit code 3 gives status 0x300 and a death by signal 9 gives 9, so both are false.
    return status == 0;
}

}  // namespace Engine
