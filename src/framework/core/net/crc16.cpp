/*
 * Computes a 16-bit checksum one byte at a time from a table that is built at compile time.
 */
#include "framework/core/net/crc16.h"

#include <array>

namespace Torvex {
namespace {

constexpr std::uint16_t kReflectedPolynomial = 0xA001;

constexpr std::array<std::uint16_t, 256> MakeTable() {
    std::array<std::uint16_t, 256> table{};
    for (size_t byte = 0; byte < table.size(); ++byte) {
        auto entry = static_cast<std::uint16_t>(byte);
        for (int bit = 0; bit < 8; ++bit) {
            // The lowest bit leaves first, so the polynomial is in its bit-reversed form. Entry 1
            // passes through 0xA001 and 0xF001 and ends as 0xC0C1.
            entry = (entry & 1) != 0 ? (entry >> 1) ^ kReflectedPolynomial : entry >> 1;
        }
        table[byte] = entry;
    }
    return table;
}

constexpr auto kTable = MakeTable();

}  // namespace

std::uint16_t Crc16::CalculateCrc16(std::string_view buffer) {
    std::uint16_t crc = 0xFFFF;
    for (const unsigned char byte : buffer) {
        crc = (crc >> 8) ^ kTable[(crc ^ byte) & 0xFF];
    }
    // The cast drops the bits that the left shift pushes above 16: 0x4B37 becomes 0x374B. An empty
    // buffer gives 0xFFFF.
    return static_cast<std::uint16_t>(crc << 8 | crc >> 8);
}

}  // namespace Torvex
