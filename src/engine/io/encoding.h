#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/io/files.h"

// Bytes as text, and bytes made smaller.

namespace Engine {

/// The standard alphabet, with padding and without line breaks.
std::string Base64Encode(std::string_view bytes);
/// White space is skipped. Nothing when the text is not Base64.
std::optional<std::string> Base64Decode(std::string_view text);

/// Two lower-case digits a byte.
std::string HexEncode(std::string_view bytes);

/// For a part of a web address: every byte but letters, digits and "-._~" becomes "%XX".
std::string PercentEncode(std::string_view text);

/// The most that compressed data may grow to unless the caller says otherwise.
inline constexpr std::size_t kInflateLimit = std::size_t{32} * 1024 * 1024;

/// Compressed data that would grow past its limit, which may be sound otherwise.
class InflateLimitError : public IoError {
public:
    using IoError::IoError;
};

std::string GzipCompress(std::string_view bytes);
/// Reads one member. Throws IoError when it is damaged or cut short, and InflateLimitError when it holds more than
/// `limit` bytes.
std::string GzipDecompress(std::string_view bytes, std::size_t limit = kInflateLimit);

}  // namespace Engine
