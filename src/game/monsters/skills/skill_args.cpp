/*
 * Reads a skill row's `args` by position and turns down rows that cannot work. The `SkillArgs`
 * constructor checks the number of pieces once, and the `Require` functions check single values
 * and body points. Each failed check ends in `Refuse`, which throws with the skill's id and name.
 */
#include "game/monsters/skills/skill_args.h"

#include <stdexcept>

#include "engine/base/text.h"
#include "engine/core/format.h"
#include "framework/core/text/splite_key.h"
#include "framework/core/text/type_cast_ex.h"
#include "game/monsters/skills/skill.h"

namespace Game {
namespace {

[[noreturn]] void Refuse(const Skill& skill, const std::string& why) {
    throw std::invalid_argument(Format("skill {0} ({1}) {2}", skill.id, skill.name, why));
}

size_t PieceCount(std::string_view layout) {
    return Split(std::string(layout), SpliteKey::splite1).size();
}

}  // namespace

SkillArgs::SkillArgs(const Skill& skill, std::string_view layout) : pieces_(Split(skill.args, SpliteKey::splite1)) {
    const size_t needed = PieceCount(layout);
    // Empty text is refused whatever number of pieces `Split` makes of it; pieces beyond the
    // layout are let through.
    if (skill.args.empty() || pieces_.size() < needed) {
        Refuse(skill, Format("has the args \"{0}\", not {1}", skill.args, layout));
    }
}

// An index past the last piece throws `std::out_of_range` from `at`.
float SkillArgs::Float(size_t index) const {
    return TypeCastEx::ToFloat(pieces_.at(index));
}

int SkillArgs::Int(size_t index) const {
    return TypeCastEx::ToInt(Value(pieces_.at(index)));
}

bool SkillArgs::Flag(size_t index) const {
    const std::string& piece = pieces_.at(index);
    return !piece.empty() && piece != "0" && piece != "false" && piece != "False";
}

void RequirePositive(const Skill& skill, float value, std::string_view what) {
    // Written as a negated test so that NaN is refused too, which `value <= 0` would let through.
    if (!(value > 0)) Refuse(skill, Format("has a {0} of {1}, which must be above 0", what, value));
}

void RequireOtherPoints(const Skill& skill, size_t count) {
    // Empty entries do not count: a list of a point, an empty one and a point has 2.
    size_t set = 0;
    for (const Ref<SceneObject>& point : skill.otherTrans) {
        if (point) ++set;
    }
    if (set < count)
        Refuse(skill, Format("needs {0} extra points on its body, and has {1}", static_cast<int>(count),
                             static_cast<int>(set)));
}

void Require(const Skill& skill, bool holds, std::string_view why) {
    if (!holds) Refuse(skill, std::string(why));
}

void RequirePoint(const Skill& skill, bool isSet, std::string_view what) {
    Require(skill, isSet, Format("needs a {0} on its body", what));
}

}  // namespace Game
