/*
 * Holds one value out of a fixed set of kinds and converts it on request. The constructors pick
 * the alternative of the variant, Convert does the checked conversions behind As, and TextForm
 * makes the text for ToString, which the error messages also use. GetKind casts the variant's
 * index, so the alternatives of Storage and the members of Kind must stay in the same order.
 */
#include "engine/core/value.h"

#include <fmt/core.h>

#include <stdexcept>
#include <utility>

#include "engine/base/number_text.h"
#include "engine/base/text.h"

namespace Engine {

Value::Value() = default;
Value::Value(std::nullptr_t) {}
Value::Value(bool value) : storage_(value) {}
Value::Value(int value) : storage_(value) {}
// Widened to int64_t, where any unsigned fits, so the kind is Long and not Int.
Value::Value(unsigned value) : storage_(int64_t{value}) {}
Value::Value(int64_t value) : storage_(value) {}
Value::Value(uint64_t value) : storage_(static_cast<int64_t>(value)) {}
Value::Value(float value) : storage_(value) {}
Value::Value(double value) : storage_(value) {}
Value::Value(const char* text) : storage_(std::string(text)) {}
Value::Value(std::string_view text) : storage_(std::string(text)) {}
Value::Value(std::string text) : storage_(std::move(text)) {}
Value::Value(EnumValue value) : storage_(value) {}
Value::Value(DateTime value) : storage_(value) {}
Value::Value(Vector2 value) : storage_(std::in_place_type<Vector2>, value) {}
Value::Value(Vector3 value) : storage_(std::in_place_type<Vector3>, value) {}
Value::Value(Args list) : storage_(std::move(list)) {}

Value::Value(const Value& other) = default;
Value::Value(Value&& other) noexcept = default;
Value::~Value() = default;

// Taking the argument by value means the copy is finished before the old content goes, so a list
// can be assigned one of its own elements.
Value& Value::operator=(Value other) noexcept {
    storage_ = std::move(other.storage_);
    return *this;
}

Value Value::OfObject(const Object* object) {
    Value value;
    // A null pointer leaves the value Null, so the object alternative is not created empty.
    // TextForm relies on this when it dereferences the handle.
    if (object) value.storage_.emplace<Ptr<Object>>(const_cast<Object*>(object));
    return value;
}

// The raw pointer carries no share in ownership; it is good for as long as something, such as this
// value, holds the object.
Object* Value::HeldObject() const {
    const auto* object = std::get_if<Ptr<Object>>(&storage_);
    return object ? object->Get() : nullptr;
}

const EnumType* Value::HeldEnumType() const {
    const auto* member = std::get_if<EnumValue>(&storage_);
    return member ? member->type : nullptr;
}

void Value::ThrowIsNo(std::string_view wanted) const {
    throw std::invalid_argument(fmt::format("{} is no {}", IsNull() ? "null" : "'" + ToString() + "'", wanted));
}

template <class T>
T Value::Convert() const {
    if (const T* exact = std::get_if<T>(&storage_)) return *exact;

    // Floating numbers, bools and text are refused here. An int64_t must fit the wanted type: 5
    // converts to int, but 3000000000 throws.
    if constexpr (std::is_same_v<T, int> || std::is_same_v<T, int64_t>) {
        if (const auto* member = std::get_if<EnumValue>(&storage_)) return member->value;
        if (const auto* number = std::get_if<int>(&storage_)) return *number;
        const auto* wide = std::get_if<int64_t>(&storage_);
        if (wide && std::in_range<T>(*wide)) return static_cast<T>(*wide);
        ThrowIsNo("whole number");
    } else if constexpr (std::is_floating_point_v<T>) {
        if (const auto* number = std::get_if<float>(&storage_)) return *number;
        if (const auto* number = std::get_if<double>(&storage_)) return static_cast<T>(*number);
        // Whole numbers take the int64_t path above, which cannot fail for these two kinds. An
        // enumeration member is not accepted as a floating number.
        if (Is<int>() || Is<int64_t>()) return static_cast<T>(Convert<int64_t>());
        ThrowIsNo("number");
    } else if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, Args>) {
        if (IsNull()) return {};
        // ThrowIsNo is marked noreturn, which is why this and the other branches may end without a
        // return.
        ThrowIsNo(std::is_same_v<T, Args> ? "list" : "text");
    } else {
        ThrowIsNo("value of the wanted kind");
    }
}

// The header only declares Convert, so each type that As can ask for must be instantiated here. A
// new kind needs a line here, an entry in KindFor and an overload in TextForm.
template bool Value::Convert() const;
template int Value::Convert() const;
template int64_t Value::Convert() const;
template float Value::Convert() const;
template double Value::Convert() const;
template std::string Value::Convert() const;
template EnumValue Value::Convert() const;
template DateTime Value::Convert() const;
template Vector2 Value::Convert() const;
template Vector3 Value::Convert() const;
template Args Value::Convert() const;

namespace {

struct TextForm {
    std::string operator()(std::monostate) const { return {}; }
    std::string operator()(bool value) const { return value ? "True" : "False"; }
    std::string operator()(int value) const { return std::to_string(value); }
    std::string operator()(int64_t value) const { return std::to_string(value); }
    std::string operator()(float value) const { return NumberText(value); }
    std::string operator()(double value) const { return NumberText(value); }
    std::string operator()(const std::string& text) const { return text; }
    std::string operator()(const EnumValue& member) const { return member.ToString(); }
    std::string operator()(const DateTime& date) const { return date.ToString(); }
    std::string operator()(const Vector2& v) const { return fmt::format("({:.2f}, {:.2f})", v.x, v.y); }
    std::string operator()(const Vector3& v) const { return fmt::format("({:.2f}, {:.2f}, {:.2f})", v.x, v.y, v.z); }
    std::string operator()(const Ptr<Object>& object) const { return object->ToString(); }

    // Elements are written by their own ToString, so lists nest and a null leaves a gap: 1, null
    // and true give [1, , True].
    std::string operator()(const Args& list) const {
        std::vector<std::string> elements;
        for (const Value& element : list) {
            elements.push_back(element.ToString());
        }
        return "[" + Join(elements, ", ") + "]";
    }
};

}  // namespace

std::string Value::ToString() const {
    return std::visit(TextForm(), storage_);
}

bool Value::operator==(const Value& other) const {
    // The variant compares the alternatives first, so an int 1 and an int64_t 1 are different.
    return storage_ == other.storage_;
}

}  // namespace Engine
