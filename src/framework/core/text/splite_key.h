#pragma once

/// The separators of list-valued fields in tables and saves.
namespace Torvex::SpliteKey {

inline constexpr char splite1 = '_';
inline constexpr char splite2 = '|';
inline constexpr char splite3 = ',';
inline constexpr char splite4 = '@';
inline constexpr char splite5 = '#';
inline constexpr char splite6 = 'x';
inline constexpr char splite7 = '.';
inline constexpr char splite8 = '/';
inline constexpr char splite9 = '+';
inline constexpr char splite10 = '*';

}  // namespace Torvex::SpliteKey
