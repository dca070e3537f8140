#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "device/namespace.h"

namespace SDK {

/// The text with the value of every JSON member that is a token or a password, and of every bearer header, blanked.
std::string Redact(std::string_view text);

/// The bridges' log. It is redacted, and silent while the game's log is off.
namespace Log {

void D(std::string_view text);
void Error(std::string_view text);
void Exception(const std::exception& error);

}  // namespace Log
}  // namespace SDK
