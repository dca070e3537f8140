#include "game/support/battle_templates.h"

#include <algorithm>
#include <array>

namespace Testing {

bool IsOfTheBattle(std::string_view address) {
    if (address.find('/') == std::string_view::npos) return false;
    return std::ranges::none_of(
        std::array{"ui/", "startup/", "MonoSingleton/", "battle/story/", "battle/timelines/", "devtools/"},
        [&](std::string_view folder) { return address.starts_with(folder); });
}

}  // namespace Testing
