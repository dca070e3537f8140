/*
 * Turns bytes into Base64, hexadecimal and percent-encoded text, and packs and unpacks gzip data.
 * The Base64 functions move bits through a small accumulator, 8 at a time on the byte side and 6
 * on the text side. Both gzip functions set up a zlib stream and leave the loop to Pump.
 */
#include "engine/io/encoding.h"

#define ZLIB_CONST
#include <fmt/core.h>
#include <zlib.h>

#include <memory>

#include "engine/io/files.h"

namespace Engine {
namespace {

constexpr std::string_view kBase64Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// Adding 16 to the window bits makes zlib write and expect a gzip header and trailer instead of
// its own.
constexpr int kGzipWindowBits = MAX_WBITS + 16;
constexpr int kDeflateMemoryLevel = 8;

/// Runs a deflate or inflate stream over the whole input.
std::string Pump(z_stream& stream, int (*step)(z_streamp, int), std::string_view input, std::size_t limit) {
    stream.next_in = reinterpret_cast<const Bytef*>(input.data());
    stream.avail_in = static_cast<uInt>(input.size());
    std::string output;
    char block[32 * 1024];
    for (int status = Z_OK; status != Z_STREAM_END;) {
        stream.next_out = reinterpret_cast<Bytef*>(block);
        stream.avail_out = sizeof block;
        status = step(&stream, Z_FINISH);
        // With Z_FINISH, an unfinished stream is normal only if the block is full. If room is
        // left, the input ended too early or is damaged, and another round would not help.
        bool needsRoom = (status == Z_OK || status == Z_BUF_ERROR) && stream.avail_out == 0;
        if (status != Z_STREAM_END && !needsRoom) throw IoError("the gzip data is damaged or cut short");
        output.append(block, sizeof block - stream.avail_out);
        // Tested after each block, so the output passes the limit by at most 32 KiB before this
        // throws. Exactly `limit` bytes are allowed.
        if (output.size() > limit) throw InflateLimitError("the gzip data holds more than is allowed");
    }
    return output;
}

}  // namespace

std::string Base64Encode(std::string_view bytes) {
    std::string text;
    unsigned bits = 0;
    int count = 0;
    for (unsigned char byte : bytes) {
        // `count` is the number of low bits not yet written. Older bits above them may stay, as
        // the mask below drops them.
        bits = bits << 8 | byte;
        for (count += 8; count >= 6; count -= 6) {
            text += kBase64Alphabet[bits >> (count - 6) & 0x3F];
        }
    }
    // Left-over bits are filled up with zeros on the right. The single byte "M" (77) gives 19 and
    // then 16, so "TQ", and two padding signs make it "TQ==".
    if (count > 0) text += kBase64Alphabet[bits << (6 - count) & 0x3F];
    // The outer remainder makes the padding 0, not 4, when the length is already a multiple of
    // four.
    return text.append((4 - text.size() % 4) % 4, '=');
}

std::optional<std::string> Base64Decode(std::string_view text) {
    std::string digits(text);
    std::erase_if(digits, [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
    // Measured with the padding still on, so text without its padding is refused.
    if (digits.size() % 4 != 0) return std::nullopt;
    // At most two signs are taken off the end; one left anywhere else is not in the alphabet and
    // fails below.
    for (int padding = 0; padding < 2 && digits.ends_with('='); ++padding) {
        digits.pop_back();
    }

    std::string bytes;
    unsigned bits = 0;
    int count = 0;
    for (char digit : digits) {
        std::size_t value = kBase64Alphabet.find(digit);
        if (value == std::string_view::npos) return std::nullopt;
        bits = bits << 6 | value;
        count += 6;
        if (count < 8) continue;
        count -= 8;
        // For "TQ==" the bits are 19 * 64 + 16 = 1232 and `count` is 4, so 1232 >> 4 gives 77,
        // "M". The last 4 bits are dropped.
        bytes += static_cast<char>(bits >> count);
    }
    return bytes;
}

std::string HexEncode(std::string_view bytes) {
    constexpr std::string_view kDigits = "0123456789abcdef";
    std::string text;
    // Unsigned, as a negative `char` would give an index outside the digits.
    for (unsigned char byte : bytes) {
        text += {kDigits[byte >> 4], kDigits[byte & 0xF]};
    }
    return text;
}

std::string PercentEncode(std::string_view text) {
    constexpr std::string_view kUnreserved = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~";
    std::string encoded;
    for (const char byte : text) {
        if (kUnreserved.find(byte) != std::string_view::npos) {
            encoded += byte;
        } else {
            // Works byte by byte, so a letter of two UTF-8 bytes, such as C3 A9, becomes "%C3%A9".
            encoded += fmt::format("%{:02X}", static_cast<unsigned char>(byte));
        }
    }
    return encoded;
}

std::string GzipCompress(std::string_view bytes) {
    z_stream stream{};
    deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindowBits, kDeflateMemoryLevel, Z_DEFAULT_STRATEGY);
    // Frees zlib's state on every way out, including a throw from Pump.
    std::unique_ptr<z_stream, decltype(&deflateEnd)> release(&stream, deflateEnd);
    return Pump(stream, deflate, bytes, std::string::npos);
}

std::string GzipDecompress(std::string_view bytes, std::size_t limit) {
    z_stream stream{};
    inflateInit2(&stream, kGzipWindowBits);
    std::unique_ptr<z_stream, decltype(&inflateEnd)> release(&stream, inflateEnd);
    return Pump(stream, inflate, bytes, limit);
}

}  // namespace Engine
