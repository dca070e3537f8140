#include "driver/normal_errors.h"

#include <array>
#include <regex>

namespace Driver {
namespace {

/// Each pattern is searched for in the whole line.
const std::array<std::regex, 2> kNormalErrors = {
    // The device report of the first tutorial battle writes the device's facts, as given and as read back, as an error
    // line by design: it reports no fault.
    std::regex("--->> json:.*,data转string:.*$"),
    // Each time the PVP opponent chooses a weapon, it logs every kind of the weight table that it does not carry. A
    // fresh save and every seeded opponent carry a pistol and a rifle, and no player can take a weapon off, so only
    // the other kinds may be missing.
    std::regex("--->> 找不到类型是(ShotGun|RPG|Sniper)的武器$"),
};

}  // namespace

bool IsNormalError(std::string_view line) {
    return std::ranges::any_of(
        kNormalErrors, [&](const std::regex& pattern) { return std::regex_search(line.begin(), line.end(), pattern); });
}

}  // namespace Driver
