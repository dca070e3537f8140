#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

/// Declares an `enum class` that knows its members' names: `TORVEX_ENUM(BattleResult, Win = 0, Defeat = 1);`.
/// Use it at namespace scope. A value is a number, `1 << n`, or such terms and earlier members joined by `|`.
#define TORVEX_ENUM(Name, ...)                                           \
    enum class Name : int { __VA_ARGS__ };                               \
    [[maybe_unused]] constexpr ::Engine::EnumSource DescribeEnum(Name) { \
        return {#Name, #__VA_ARGS__, false};                             \
    }                                                                    \
    static_assert(true)

/// As `TORVEX_ENUM`, for a set of flags: it has the bit operators, and a combination is written "A, B".
#define TORVEX_FLAGS(Name, ...)                                          \
    enum class Name : int { __VA_ARGS__ };                               \
    [[maybe_unused]] constexpr ::Engine::EnumSource DescribeEnum(Name) { \
        return {#Name, #__VA_ARGS__, true};                              \
    }                                                                    \
    TORVEX_DETAIL_BIT_OPERATOR(Name, |)                                  \
    TORVEX_DETAIL_BIT_OPERATOR(Name, &)                                  \
    [[maybe_unused]] constexpr Name operator~(Name flags) {              \
        return static_cast<Name>(~static_cast<int>(flags));              \
    }                                                                    \
    static_assert(true)

#define TORVEX_DETAIL_BIT_OPERATOR(Name, op)                                  \
    [[maybe_unused]] constexpr Name operator op(Name a, Name b) {             \
        return static_cast<Name>(static_cast<int>(a) op static_cast<int>(b)); \
    }                                                                         \
    [[maybe_unused]] constexpr Name& operator op##=(Name & a, Name b) {       \
        return a = a op b;                                                    \
    }

namespace Engine {

struct EnumSource {
    const char* name;
    const char* members;
    bool isFlags;
};

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E value) { DescribeEnum(value); };

enum class LetterCase { Exact, Ignore };

/// The names and values of one enumeration.
class EnumType {
public:
    struct Member {
        std::string name;
        int value;
    };

    explicit EnumType(const EnumSource& source);

    const std::string& Name() const { return name_; }
    bool IsFlags() const { return isFlags_; }
    /// In ascending order of value.
    const std::vector<Member>& Members() const { return members_; }
    const Member* FindMember(int value) const;

    /// The member's name; for flags, the names of a combination; otherwise the number.
    std::string ToString(int value) const;
    /// Reads a name, a number, or several of them joined by commas.
    std::optional<int> Parse(std::string_view text, LetterCase letterCase = LetterCase::Exact) const;

private:
    std::optional<int> ParseTerm(std::string_view term, LetterCase letterCase) const;
    int Evaluate(std::string_view expression) const;

    std::string name_;
    bool isFlags_;
    std::vector<Member> members_;
};

template <NamedEnum E>
const EnumType& EnumTypeOf() {
    static const EnumType& type = *new EnumType(DescribeEnum(E{}));
    return type;
}

template <NamedEnum E>
std::string EnumName(E value) {
    return EnumTypeOf<E>().ToString(static_cast<int>(value));
}

template <NamedEnum E>
std::optional<E> ParseEnum(std::string_view text, LetterCase letterCase = LetterCase::Exact) {
    const std::optional<int> value = EnumTypeOf<E>().Parse(text, letterCase);
    if (!value) return std::nullopt;
    return static_cast<E>(*value);
}

/// Every member, in ascending order.
template <NamedEnum E>
std::vector<E> EnumValues() {
    std::vector<E> values;
    for (const EnumType::Member& member : EnumTypeOf<E>().Members()) {
        values.push_back(static_cast<E>(member.value));
    }
    return values;
}

/// True when `flags` has every bit of `wanted`.
template <NamedEnum E>
constexpr bool HasFlag(E flags, E wanted) {
    return (static_cast<int>(flags) & static_cast<int>(wanted)) == static_cast<int>(wanted);
}

/// A value of any named enumeration, with its type.
struct EnumValue {
    EnumValue(const EnumType& type, int value) : type(&type), value(value) {}
    template <NamedEnum E>
    EnumValue(E member) : EnumValue(EnumTypeOf<E>(), static_cast<int>(member)) {}

    std::string ToString() const { return type->ToString(value); }
    bool operator==(const EnumValue&) const = default;

    const EnumType* type;
    int value;
};

}  // namespace Engine
