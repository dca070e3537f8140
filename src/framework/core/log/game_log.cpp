/*
 * Puts the frame number and an optional class name in front of a message and hands it to the
 * engine's log, provided the switch is on. The switch is atomic, so one thread may set it while
 * others log. Write tests it before TaggedLine runs, which spares the formatting when the log is
 * off.
 */
#include "framework/core/log/game_log.h"

#include <fmt/core.h>

#include <atomic>

#include "engine/core/clock.h"
#include "engine/core/type.h"

namespace Torvex {
namespace {

std::atomic<bool> isEnabled = false;

std::string TaggedLine(const std::type_info& tag, std::string_view message) {
    // The type void stands for no class, so the brackets then hold the frame number alone.
    if (tag == typeid(void)) return fmt::format("<color=yellow>[{0}]</color> --->> {1}", Clock::FrameCount(), message);
    return fmt::format("<color=yellow>[{0} {1}]</color> --->> {2}", Clock::FrameCount(), Type::Of(tag).Name(), message);
}

}  // namespace

void GameLog::SetEnable(bool value) {
    isEnabled = value;
}

bool GameLog::logEnable() {
    return isEnabled;
}

void GameLog::Write(Engine::Log::Level level, const std::type_info& tag, std::string_view message) {
    if (isEnabled) Engine::Log::Write(level, TaggedLine(tag, message));
}

void GameLog::LogWarning(std::string_view log) {
    Write(Engine::Log::Level::Warning, typeid(void), log);
}

std::string GameLog::Excerpt(std::string_view text) {
    if (text.size() <= kExcerptBytes) return std::string(text);
    // The text is longer than the limit here, so text[end] is a valid read. If a three-byte
    // character starts at byte 1023, byte 1024 is a continuation byte; end steps back to 1023 and
    // the whole character is left out.
    std::size_t end = kExcerptBytes;
    // A UTF-8 continuation byte begins 10xxxxxx.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return fmt::format("{}... ({} bytes in all)", text.substr(0, end), text.size());
}

}  // namespace Torvex
