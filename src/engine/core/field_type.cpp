/*
 * Moves values between raw field memory and the untyped Value or text, choosing the conversion by
 * the field's kind. Read and Write deal in Value and throw when a kind has none, while Parse takes
 * text and reports unreadable input by returning false. Containers go through the type's own
 * callbacks: they are cleared, grown by Add, and each new element is handled by the element's
 * FieldType, so nesting works by recursion. The address passed in must point to a live field of
 * exactly the described type, since nothing here can check it.
 */
#include <fmt/core.h>

#include <cstring>
#include <stdexcept>
#include <type_traits>

#include "engine/base/number_text.h"
#include "engine/base/text.h"
#include "engine/core/type.h"

namespace Engine {
namespace {

using Kind = FieldType::Kind;

template <class T>
T& At(const void* address) {
    // Constness is cast away so that reading and writing can share one accessor; Read only copies
    // from the result.
    return *static_cast<T*>(const_cast<void*>(address));
}

// An enumeration is stored as an int but is not one, so its bytes are copied.
int LoadEnum(const void* address) {
    int value = 0;
    std::memcpy(&value, address, sizeof value);
    return value;
}

void StoreEnum(void* address, int value) {
    std::memcpy(address, &value, sizeof value);
}

// Writes a parsed value, or leaves the field untouched and returns false when parsing gave
// nothing.
template <class T>
bool Store(void* address, const std::optional<T>& value) {
    if (!value) return false;
    // An enumeration field takes the bytes of the int that names its value.
    if constexpr (std::is_trivially_copyable_v<T>) {
        // This copies sizeof(T) bytes, so an enumeration parsed as an int relies on the field
        // being as wide as an int, which both enum macros ensure.
        std::memcpy(address, &*value, sizeof(T));
    } else {
        At<T>(address) = *value;
    }
    return true;
}

template <class T>
void Convert(void* address, const Value& value) {
    At<T>(address) = value.As<T>();
}

std::vector<std::string> Words(std::string_view text) {
    std::vector<std::string> words = Split(Replace(text, ",", " "), ' ');
    // A comma followed by a space leaves an empty piece between the two separators. Without this
    // step "1, 2" would not count as two words.
    std::erase(words, "");
    return words;
}

template <class Vector>
std::optional<Vector> ParseVector(std::string_view text) {
    const std::vector<std::string> words = Words(text);
    // Accepts either one number for all components or exactly one per component. For a Vector3,
    // "2" gives (2, 2, 2) and "1 2 3" gives its three parts, while "1 2" and blank text are
    // refused.
    if (words.size() != 1 && std::ssize(words) != Vector::length()) return std::nullopt;

    Vector vector;
    for (int i = 0; i < Vector::length(); ++i) {
        const std::optional<float> part = ParseFloat(words[words.size() == 1 ? 0 : i]);
        if (!part) return std::nullopt;
        vector[i] = *part;
    }
    return vector;
}

// Replaces the list's content with the elements read from the text. Blank text is a valid empty
// list. On a piece that cannot be read it returns false, and the elements added up to then remain
// in the list.
bool ParseList(const FieldType& list, void* address, std::string_view text) {
    list.clear(address);
    if (Trim(text).empty()) return true;

    // Numbers, booleans and enumerations contain no separators of their own, so commas, spaces and
    // semicolons all divide them. Other elements may contain commas or spaces and are divided by
    // semicolons alone: "1,2;3,4" is four ints but two Vector2 values. The comparison depends on
    // the order of the Kind enumerators, so a kind inserted before Double changes how its lists
    // are split.
    const bool holdsWords = list.element->kind <= Kind::Double || list.element->kind == Kind::Enum;
    for (const std::string& piece : holdsWords ? Words(Replace(text, ";", " ")) : Split(text, ';')) {
        if (!list.element->Parse(list.Add(address), Trim(piece))) return false;
    }
    return true;
}

Args ReadElements(const FieldType& container, const void* address) {
    Args elements;
    // The Value passed to the callback is ignored; only the element's address matters here.
    container.forEach(address,
                      [&](const Value&, void* element) { elements.push_back(container.element->Read(element)); });
    return elements;
}

void WriteObject(const FieldType& handle, void* address, const Value& value) {
    const Ptr<Object> object = value.As<Ptr<Object>>();
    // A null value is allowed and empties the handle. A value that is not null but holds no object
    // fails here, and an object of an unsuitable class is refused by setObject; both end in the
    // exception below.
    if (value.IsNull() || object) {
        if (handle.setObject(address, object.Get())) return;
    }
    throw std::invalid_argument(fmt::format("'{}' is no {}", value.ToString(), handle.target().FullName()));
}

// Shared by Read and Write, whose switches break out only for a struct or a map.
[[noreturn]] void ThrowHasNoValue() {
    throw std::invalid_argument("a struct or a map has no untyped value");
}

}  // namespace

Value FieldType::Read(const void* address) const {
    switch (kind) {
        case Kind::Bool:
            return At<bool>(address);
        case Kind::Int:
            return At<int>(address);
        case Kind::Long:
            return At<int64_t>(address);
        case Kind::Float:
            return At<float>(address);
        case Kind::Double:
            return At<double>(address);
        case Kind::Text:
            return At<std::string>(address);
        case Kind::Enum:
            return EnumValue(enumType(), LoadEnum(address));
        case Kind::DateTime:
            return At<DateTime>(address);
        case Kind::Vector2:
            return At<Vector2>(address);
        case Kind::Vector3:
            return At<Vector3>(address);
        case Kind::Vector4:
            return Value::Box(At<Vector4>(address));
        case Kind::Any:
            return At<Value>(address);
        case Kind::Textual:
            return toText(address);
        case Kind::Owned:
        case Kind::Link:
            return getObject(address);
        // An optional is read as a container of at most one element, and an empty one becomes a
        // null Value.
        case Kind::Optional: {
            const Args content = ReadElements(*this, address);
            return content.empty() ? Value() : content[0];
        }
        case Kind::List:
            return ReadElements(*this, address);
        case Kind::Struct:
        case Kind::Map:
            break;
    }
    ThrowHasNoValue();
}

void FieldType::Write(void* address, const Value& value) const {
    switch (kind) {
        case Kind::Bool:
            return Convert<bool>(address, value);
        case Kind::Int:
            return Convert<int>(address, value);
        case Kind::Long:
            return Convert<int64_t>(address, value);
        case Kind::Float:
            return Convert<float>(address, value);
        case Kind::Double:
            return Convert<double>(address, value);
        case Kind::Text:
            return Convert<std::string>(address, value);
        case Kind::Enum:
            return StoreEnum(address, value.As<int>());
        case Kind::DateTime:
            return Convert<DateTime>(address, value);
        case Kind::Vector2:
            return Convert<Vector2>(address, value);
        case Kind::Vector3:
            return Convert<Vector3>(address, value);
        case Kind::Vector4:
            return Convert<Vector4>(address, value);
        case Kind::Any:
            return Convert<Value>(address, value);
        case Kind::Textual:
            if (fromText(address, value.As<std::string>())) return;
            throw std::invalid_argument(fmt::format("cannot read '{}'", value.ToString()));
        case Kind::Owned:
        case Kind::Link:
            return WriteObject(*this, address, value);
        // Clearing first means that a null value leaves the optional empty, and that Add then
        // makes a fresh element to write into.
        case Kind::Optional:
            clear(address);
            if (!value.IsNull()) element->Write(Add(address), value);
            return;
        case Kind::List:
            clear(address);
            // Items are written in order into newly added elements. If one cannot be converted,
            // the exception leaves the list with what was added before it.
            for (const Value& item : value.As<Args>()) {
                element->Write(Add(address), item);
            }
            return;
        case Kind::Struct:
        case Kind::Map:
            break;
    }
    ThrowHasNoValue();
}

bool FieldType::Parse(void* address, std::string_view text) const {
    switch (kind) {
        case Kind::Bool:
            return Store(address, ParseBool(text));
        case Kind::Int:
            return Store(address, ParseInt(text));
        case Kind::Long:
            return Store(address, ParseLong(text));
        case Kind::Float:
            return Store(address, ParseFloat(text));
        case Kind::Double:
            return Store(address, ParseDouble(text));
        // Letter case is ignored for names read as field text, unlike the exact match used when
        // the enumeration's own declaration is evaluated.
        case Kind::Enum:
            return Store(address, enumType().Parse(text, LetterCase::Ignore));
        case Kind::DateTime:
            return Store(address, DateTime::Parse(text));
        case Kind::Vector2:
            return Store(address, ParseVector<Vector2>(text));
        case Kind::Vector3:
            return Store(address, ParseVector<Vector3>(text));
        case Kind::Vector4:
            return Store(address, ParseVector<Vector4>(text));
        case Kind::Text:
        case Kind::Any:
            Write(address, text);
            return true;
        case Kind::Textual:
            return fromText(address, text);
        case Kind::Optional:
            return element->Parse(Add(address), text);
        case Kind::List:
            return ParseList(*this, address, text);
        case Kind::Struct:
        case Kind::Owned:
        case Kind::Link:
        case Kind::Map:
            break;
    }
    return false;
}

// Adds an element and returns its address for the caller to fill. The key text matters only for a
// map; other containers are given a null key.
void* FieldType::Add(void* address, std::string_view keyText) const {
    if (kind != Kind::Map) return add(address, nullptr);

    if (key->kind == Kind::Text) {
        // The map callback takes the key by address as a std::string, so the view is copied into
        // one that lives through the call.
        const std::string text(keyText);
        return add(address, &text);
    }

    // Every other key is a whole number or an enumeration.
    alignas(int64_t) std::byte number[sizeof(int64_t)]{};
    // The buffer has the size and alignment of int64_t, the widest key expected, and Parse writes
    // the key at its start in the key's own type. A wider kind of key would need a larger buffer.
    if (!key->Parse(number, keyText)) throw std::invalid_argument(fmt::format("'{}' is no key of this map", keyText));
    return add(address, number);
}

}  // namespace Engine
