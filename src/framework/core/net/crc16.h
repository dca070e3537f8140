#pragma once

#include <cstdint>
#include <string_view>

namespace Torvex::Crc16 {

/// CRC-16/MODBUS with its two bytes swapped.
std::uint16_t CalculateCrc16(std::string_view buffer);

}  // namespace Torvex::Crc16
