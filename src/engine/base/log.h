#pragma once

#include <functional>
#include <string_view>

/// The process's log. It may be written from any thread.
namespace Engine::Log {

enum class Level { Info, Warning, Error };

void Write(Level level, std::string_view text);
void Info(std::string_view text);
void Warning(std::string_view text);
/// A defect in code or content, such as an escaped exception or a missing asset. It fails any test that does not
/// expect it; trouble that the game handles, such as a lost connection, is a warning.
void Error(std::string_view text);

using Sink = std::function<void(Level, std::string_view)>;

/// Sends the lines elsewhere than to standard error, and returns the sink that had them.
Sink SetSink(Sink sink);

}  // namespace Engine::Log
