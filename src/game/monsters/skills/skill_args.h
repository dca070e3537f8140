#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/namespace.h"

namespace Game {

class Skill;

/// The numbers of a skill row's `args`, read by position. A row that holds fewer pieces than its kind reads, or a
/// number that must not be 0, is a data error: the kind refuses the row with `std::invalid_argument`, and the monster
/// is made without that skill, after an error line that names the row.
class SkillArgs {
public:
    /// `layout` names the pieces in order, joined by "_", for the message.
    SkillArgs(const Skill& skill, std::string_view layout);

    float Float(size_t index) const;
    /// A piece with a fraction reads 0.
    int Int(size_t index) const;
    /// False when empty or one of "0", "false", "False".
    bool Flag(size_t index) const;

private:
    const std::vector<std::string> pieces_;
};

/// Refuses the row unless `value` is above 0.
void RequirePositive(const Skill& skill, float value, std::string_view what);
/// Refuses the row unless its monster's body gives the skill that many extra points.
void RequireOtherPoints(const Skill& skill, size_t count);
/// Refuses the row, saying `why`, unless `holds`.
void Require(const Skill& skill, bool holds, std::string_view why);
/// Refuses the row unless the body sets the point.
void RequirePoint(const Skill& skill, bool isSet, std::string_view what);

}  // namespace Game
