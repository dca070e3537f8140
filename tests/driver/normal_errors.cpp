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
    // save holds the kinds that its player has equipped: a fresh one a pistol and a rifle alone.
    std::regex("--->> 找不到类型是(Pistol|Rifle|ShotGun|RPG|Sniper)的武器$"),
};

}  // namespace

bool IsNormalError(std::string_view line) {
    return std::ranges::any_of(
        kNormalErrors, [&](const std::regex& pattern) { return std::regex_search(line.begin(), line.end(), pattern); });
}

}  // namespace Driver
