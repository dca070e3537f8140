/*
 * Passes log lines to one replaceable sink, standard error by default. Write holds the lock while
 * the sink runs, so lines from several threads do not mix and SetSink waits for a line in
 * progress.
 */
#include "engine/base/log.h"

#include <fmt/core.h>

#include <mutex>
#include <utility>

namespace Engine::Log {
namespace {

void WriteToStandardError(Level level, std::string_view text) {
    const char* prefix = level == Level::Error ? "error: " : level == Level::Warning ? "warning: " : "";
    const std::string line = fmt::format("{}{}\n", prefix, text);
    std::fwrite(line.data(), 1, line.size(), stderr);
}

struct Output {
    // Recursive, so that a sink which itself logs on the same thread does not deadlock.
    std::recursive_mutex mutex;
    Sink sink = WriteToStandardError;
};

Output& TheOutput() {
    // Never destroyed: a worker may still log while the process exits.
    static auto& output = *new Output;
    // The static is initialised once, even when several threads arrive together.
    return output;
}

}  // namespace

void Write(Level level, std::string_view text) {
    const std::lock_guard lock(TheOutput().mutex);
    TheOutput().sink(level, text);
}

void Info(std::string_view text) {
    Write(Level::Info, text);
}

void Warning(std::string_view text) {
    Write(Level::Warning, text);
}

void Error(std::string_view text) {
    Write(Level::Error, text);
}

Sink SetSink(Sink sink) {
    const std::lock_guard lock(TheOutput().mutex);
    return std::exchange(TheOutput().sink, std::move(sink));
}

}  // namespace Engine::Log
