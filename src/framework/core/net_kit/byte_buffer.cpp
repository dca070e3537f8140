/*
 * Encodes and decodes message fields in a byte string. Public writers append through WriteLittle
 * or WriteBig, and readers fetch through Take, which moves position_ forward. Fields carry no type
 * or name, so a reader must ask for them in the order in which they were written. The mode is
 * fixed at construction, and a call of the wrong kind throws std::logic_error.
 */
#include "framework/core/net_kit/byte_buffer.h"

#include <bit>
#include <limits>

namespace Torvex::NetKit {

// Emits the lowest byte first: the 16-bit value 0x1234 becomes 34 12. Unsigned types keep the
// shifts free of sign extension.
template <class Unsigned>
void ByteBuffer::WriteLittle(Unsigned v) {
    RequireWriting();
    for (std::size_t i = 0; i < sizeof(Unsigned); ++i) {
        bytes_.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    }
}

template <class Unsigned>
void ByteBuffer::WriteBig(Unsigned v) {
    RequireWriting();
    // The test comes before the decrement, so the unsigned index runs down to 0 and stops without
    // wrapping.
    for (std::size_t i = sizeof(Unsigned); i-- > 0;) {
        bytes_.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    }
}

template <class Unsigned>
Unsigned ByteBuffer::ReadLittle() {
    const std::string_view field = Take(sizeof(Unsigned));
    // Take returns a shorter view near the end of the data, so the length must be checked before
    // the bytes are indexed.
    if (field.size() < sizeof(Unsigned)) throw EndOfDataError("the message ends inside a field");
    Unsigned v = 0;
    for (std::size_t i = 0; i < sizeof(Unsigned); ++i) {
        v |= static_cast<Unsigned>(static_cast<std::uint8_t>(field[i])) << (8 * i);
    }
    return v;
}

template <class Unsigned>
Unsigned ByteBuffer::ReadBig() {
    const std::string_view field = Take(sizeof(Unsigned));
    if (field.size() < sizeof(Unsigned)) throw EndOfDataError("the message ends inside a field");
    Unsigned v = 0;
    for (const char byte : field) {
        // Each byte pushes the earlier ones up by eight bits, so the first byte read ends up
        // highest.
        v = static_cast<Unsigned>((v << 8) | static_cast<std::uint8_t>(byte));
    }
    return v;
}

// Returns up to count bytes as a view into bytes_, valid until bytes_ changes. position_ never
// passes the end, which keeps substr from throwing.
std::string_view ByteBuffer::Take(std::size_t count) {
    if (!reading_) throw std::logic_error("the buffer is being written");
    const std::string_view rest = std::string_view(bytes_).substr(position_);
    const std::string_view taken = rest.substr(0, count);
    // A fixed-size field that does not fit consumes nothing, so the caller's error leaves the buffer as it was.
    if (taken.size() == count) position_ += count;
    return taken;
}

void ByteBuffer::RequireWriting() const {
    if (reading_) throw std::logic_error("the buffer is being read");
}

void ByteBuffer::WriteByte(std::uint8_t v) {
    WriteLittle(v);
}

void ByteBuffer::WriteShort(std::uint16_t v) {
    WriteLittle(v);
}

void ByteBuffer::WriteInt(std::int32_t v) {
    // Negative numbers travel in two's complement: -1 is written as FF FF FF FF.
    WriteLittle(static_cast<std::uint32_t>(v));
}

void ByteBuffer::WriteLong(std::int64_t v) {
    WriteLittle(static_cast<std::uint64_t>(v));
}

void ByteBuffer::WriteFloat(float v) {
    // The bit pattern is sent, not a rounded number: 1.0 is 0x3F800000 and goes out as 3F 80 00
    // 00.
    WriteBig(std::bit_cast<std::uint32_t>(v));
}

void ByteBuffer::WriteDouble(double v) {
    WriteBig(std::bit_cast<std::uint64_t>(v));
}

void ByteBuffer::WriteString(std::string_view v) {
    // Tested before anything is appended, so a refused text leaves no stray count in the buffer.
    if (v.size() > std::numeric_limits<std::uint16_t>::max()) {
        throw std::length_error("a text of " + std::to_string(v.size()) + " bytes does not fit a message");
    }
    // The count is in bytes, not characters. This call also makes the mode check that protects the
    // append below.
    WriteShort(static_cast<std::uint16_t>(v.size()));
    bytes_.append(v);
}

void ByteBuffer::WriteBytes(std::string_view v) {
    // The count is a signed 32-bit field, which sets this limit.
    if (v.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        throw std::length_error("too many bytes for a message");
    }
    WriteInt(static_cast<std::int32_t>(v.size()));
    bytes_.append(v);
}

std::uint8_t ByteBuffer::ReadByte() {
    return ReadLittle<std::uint8_t>();
}

std::uint16_t ByteBuffer::ReadShort() {
    return ReadLittle<std::uint16_t>();
}

std::int32_t ByteBuffer::ReadInt() {
    return static_cast<std::int32_t>(ReadLittle<std::uint32_t>());
}

std::int64_t ByteBuffer::ReadLong() {
    return static_cast<std::int64_t>(ReadLittle<std::uint64_t>());
}

float ByteBuffer::ReadFloat() {
    return std::bit_cast<float>(ReadBig<std::uint32_t>());
}

double ByteBuffer::ReadDouble() {
    return std::bit_cast<double>(ReadBig<std::uint64_t>());
}

std::string ByteBuffer::ReadString() {
    const std::uint16_t count = ReadShort();
    // Measured after the count has been read, since that moved position_. Limiting the request to
    // what is left means Take consumes it fully; with a count of 10 and 4 bytes left, the text has
    // 4 bytes. A cut-off count itself still throws.
    const std::size_t available = bytes_.size() - position_;
    return std::string(Take(std::min<std::size_t>(count, available)));
}

std::string ByteBuffer::ReadBytes() {
    const std::int32_t count = ReadInt();
    const std::size_t available = bytes_.size() - position_;
    const std::size_t wanted =
        count < 0 ? available : std::min<std::size_t>(static_cast<std::size_t>(count), available);
    return std::string(Take(wanted));
}

// Empties the buffer but keeps its mode: a writer can start a new message, while a reader has
// nothing left to read. position_ must go back to 0 with the bytes, or it would point past the
// end.
void ByteBuffer::Close() {
    bytes_.clear();
    position_ = 0;
}

}  // namespace Torvex::NetKit
