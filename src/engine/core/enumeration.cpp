/*
 * Turns the source text of an enum declaration into a table of names and values, then uses that
 * table to write values as text and to read them back. The constructor computes each value with
 * the same term parser that later serves Parse, so a declaration can refer to members listed
 * before it. After construction the table stays sorted and unchanged.
 */
#include "engine/core/enumeration.h"

#include <fmt/core.h>

#include <algorithm>
#include <stdexcept>

#include "engine/base/number_text.h"
#include "engine/base/text.h"

namespace Engine {

EnumType::EnumType(const EnumSource& source) : name_(source.name), isFlags_(source.isFlags) {
    for (const std::string& declaration : Split(source.members, ',')) {
        const std::vector<std::string> sides = Split(declaration, '=');
        const std::string name(Trim(sides[0]));
        if (name.empty()) continue;

        // A member without a value follows the last declared one, so "A = 4, B, C = 1" gives B the
        // value 5.
        const int value = sides.size() > 1 ? Evaluate(sides[1]) : members_.empty() ? 0 : members_.back().value + 1;
        members_.push_back({name, value});
    }
    // Sorting has to wait until here, because the implicit values above need members_.back() to be
    // the last declared member. Being stable, it keeps members of equal value in declaration
    // order, and FindMember then returns the first declared.
    std::stable_sort(members_.begin(), members_.end(),
                     [](const Member& a, const Member& b) { return a.value < b.value; });
}

int EnumType::Evaluate(std::string_view expression) const {
    int value = 0;
    for (const std::string& term : Split(expression, '|')) {
        const std::vector<std::string> operands = Split(term, "<<");
        const std::optional<int> bits = ParseTerm(operands[0], LetterCase::Exact);
        const std::optional<int> shift = operands.size() > 1 ? ParseInt(operands[1]) : 0;
        if (!bits || !shift) throw std::logic_error(fmt::format("{}: cannot read the value '{}'", name_, expression));
        value |= *bits << *shift;
    }
    return value;
}

const EnumType::Member* EnumType::FindMember(int value) const {
    for (const Member& member : members_) {
        if (member.value == value) return &member;
    }
    return nullptr;
}

std::string EnumType::ToString(int value) const {
    if (const Member* member = FindMember(value)) return member->name;
    if (!isFlags_ || value == 0) return std::to_string(value);

    std::vector<std::string> names;
    int unnamed = value;
    // Larger values go first, so a combined member claims its bits before its parts can. With A =
    // 1, B = 2, AB = 3 and C = 4, the value 7 takes C, then AB, and gives "AB, C".
    for (auto member = members_.rbegin(); member != members_.rend(); ++member) {
        if (member->value == 0 || (unnamed & member->value) != member->value) continue;
        unnamed &= ~member->value;
        names.insert(names.begin(), member->name);
    }
    // A bit that no member covers makes the whole value a number, not a partial list of names.
    return unnamed == 0 ? Join(names, ", ") : std::to_string(value);
}

std::optional<int> EnumType::ParseTerm(std::string_view term, LetterCase letterCase) const {
    term = Trim(term);
    for (const Member& member : members_) {
        if (letterCase == LetterCase::Exact ? member.name == term : EqualsIgnoreCase(member.name, term)) {
            return member.value;
        }
    }
    return ParseInt(term);
}

std::optional<int> EnumType::Parse(std::string_view text, LetterCase letterCase) const {
    int value = 0;
    for (const std::string& term : Split(text, ',')) {
        const std::optional<int> bits = ParseTerm(term, letterCase);
        if (!bits) return std::nullopt;
        value |= *bits;
    }
    return value;
}

}  // namespace Engine
