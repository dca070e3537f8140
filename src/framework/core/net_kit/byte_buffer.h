#pragma once

// The field codec of the TCP kit's messages: integers little-endian, floats and doubles big-endian, texts with a
// 16-bit byte count.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Torvex::NetKit {

/// Reading a fixed-size field past the end of a message.
class EndOfDataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Writes a message, or reads one: made without bytes it is in write mode, made over bytes in read mode.
class ByteBuffer {
public:
    ByteBuffer() = default;
    explicit ByteBuffer(std::string_view data) : bytes_(data), reading_(true) {}

    void WriteByte(std::uint8_t v);
    void WriteShort(std::uint16_t v);
    void WriteInt(std::int32_t v);
    void WriteLong(std::int64_t v);
    void WriteFloat(float v);
    void WriteDouble(double v);
    /// A text longer than 65,535 bytes does not fit its count: it throws std::length_error and writes nothing.
    void WriteString(std::string_view v);
    void WriteBytes(std::string_view v);

    std::uint8_t ReadByte();
    std::uint16_t ReadShort();
    std::int32_t ReadInt();
    std::int64_t ReadLong();
    float ReadFloat();
    double ReadDouble();
    /// A count past the end gives the shorter text that remains.
    std::string ReadString();
    /// A count past the end, or a negative one, gives the bytes that remain.
    std::string ReadBytes();

    /// Exactly the bytes written.
    std::string ToBytes() const { return bytes_; }
    void Flush() {}
    void Close();

    bool IsReading() const { return reading_; }

private:
    template <class Unsigned>
    void WriteLittle(Unsigned v);
    template <class Unsigned>
    void WriteBig(Unsigned v);
    template <class Unsigned>
    Unsigned ReadLittle();
    template <class Unsigned>
    Unsigned ReadBig();
    std::string_view Take(std::size_t count);
    void RequireWriting() const;

    std::string bytes_;
    std::size_t position_ = 0;
    bool reading_ = false;
};

}  // namespace Torvex::NetKit
