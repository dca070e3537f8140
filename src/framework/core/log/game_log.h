#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/base/log.h"
#include "engine/core/format.h"
#include "framework/namespace.h"

/// The game's log. It is off until the developer tools switch it on, and formats nothing while it is off. Each line
/// carries the frame number and, in the forms such as `Log<ItemSystem>(...)`, the name of a class.
namespace Torvex::GameLog {

void SetEnable(bool value);
bool logEnable();

/// `tag` is a class, or `void` for none.
void Write(Engine::Log::Level level, const std::type_info& tag, std::string_view message);

template <class Tag = void>
void Log(std::string_view log) {
    Write(Engine::Log::Level::Info, typeid(Tag), log);
}

void LogWarning(std::string_view log);

/// A text for a log line that may be long, such as a reply: at most the first kExcerptBytes, cut between characters,
/// and then how long the whole was.
inline constexpr std::size_t kExcerptBytes = 1024;
std::string Excerpt(std::string_view text);

template <class Tag = void>
void LogError(std::string_view log) {
    Write(Engine::Log::Level::Error, typeid(Tag), log);
}

template <class Tag = void, class... Arguments>
void LogFormat(std::string_view format, const Arguments&... args) {
    if (logEnable()) Log<Tag>(Format(format, args...));
}

template <class... Arguments>
void LogWarningFormat(std::string_view format, const Arguments&... args) {
    if (logEnable()) LogWarning(Format(format, args...));
}

template <class Tag = void, class... Arguments>
void LogErrorFormat(std::string_view format, const Arguments&... args) {
    if (logEnable()) LogError<Tag>(Format(format, args...));
}

template <class Tag = void>
void Log(float log) {
    LogFormat<Tag>("{0}", log);
}

}  // namespace Torvex::GameLog
