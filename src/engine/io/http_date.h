#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The dates of HTTP headers such as Date and Last-Modified, as seconds since 1970 in UTC.

namespace Engine {

/// "Sun, 06 Nov 1994 08:49:37 GMT"
std::string FormatHttpDate(std::int64_t seconds);
/// Only the form that `FormatHttpDate` writes, the one that servers are to send; nothing for any other text.
std::optional<std::int64_t> ParseHttpDate(std::string_view text);

}  // namespace Engine
