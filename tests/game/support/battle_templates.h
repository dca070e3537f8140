#pragma once

#include <string_view>

namespace Testing {

/// Whether the template at `address` may stand in a battle: the screens, the stories' stages, the developers' test
/// scenes and the settings at the top are left out.
bool IsOfTheBattle(std::string_view address);

}  // namespace Testing
