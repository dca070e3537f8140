/*
 * Holds a JSON value as a tagged node and writes it out as text. The kind says which field counts:
 * integer_ for integers and truth values, real_ for floating point, and text_, items_ or members_
 * for the rest. The As methods and At throw JsonError on a mismatch, with the line where the node
 * knows one, while the Or methods, Find and the const operator[] give a substitute. Dump passes
 * the tree to a JsonTextWriter, which places commas and line breaks as the values arrive.
 */
#include "engine/io/json.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include <fmt/core.h>

#include "engine/base/number_text.h"
#include "engine/base/text.h"

namespace Engine {
namespace {

// The names stand in the order of the enumerators, so a kind added or moved there needs the same
// change here.
std::string_view KindName(Json::Kind kind) {
    constexpr std::string_view kNames[] = {"null",     "true or false", "an integer", "a number",
                                           "a number", "a string",      "an array",   "an object"};
    return kNames[static_cast<int>(kind)];
}

/// Passes over the characters that need no escape, and stops at the first that may.
std::size_t PlainRunEnd(std::string_view value, std::size_t offset) {
    while (offset < value.size()) {
        const auto byte = static_cast<unsigned char>(value[offset]);
        if (byte < ' ' || byte >= 0x80 || byte == '"' || byte == '\\') break;
        ++offset;
    }
    return offset;
}

}  // namespace

Json::Json() = default;
Json::Json(std::nullptr_t) {}
Json::Json(bool value) : kind_(Kind::Bool), integer_(value) {}
Json::Json(int value) : kind_(Kind::Integer), integer_(value) {}
Json::Json(std::int64_t value) : kind_(Kind::Integer), integer_(value) {}
Json::Json(float value) : kind_(Kind::Float), real_(value) {}
Json::Json(double value) : kind_(Kind::Double), real_(value) {}
// Without this overload a string literal would become a bool, since a pointer converts to bool
// before a class type is considered.
Json::Json(const char* text) : Json(std::string(text)) {}
Json::Json(std::string_view text) : Json(std::string(text)) {}
Json::Json(std::string text) : kind_(Kind::String), text_(std::move(text)) {}
Json::~Json() = default;

Json::Json(const Json& other)
    : kind_(other.kind_),
      line_(other.line_),
      integer_(other.integer_),
      real_(other.real_),
      text_(other.text_),
      items_(other.items_),
      members_(other.members_ ? std::make_unique<MemberMap>(*other.members_) : nullptr) {}

// The source is left null: an object whose members have been moved away would make Members follow
// an empty pointer.
Json::Json(Json&& other) noexcept
    : kind_(std::exchange(other.kind_, Kind::Null)),
      line_(other.line_),
      integer_(other.integer_),
      real_(other.real_),
      text_(std::move(other.text_)),
      items_(std::move(other.items_)),
      members_(std::move(other.members_)) {}

// Taken by value, so the new value is complete before any field changes; a node can thus be given
// one of its own members or items.
Json& Json::operator=(Json other) noexcept {
    kind_ = other.kind_;
    line_ = other.line_;
    integer_ = other.integer_;
    real_ = other.real_;
    text_ = std::move(other.text_);
    items_ = std::move(other.items_);
    members_ = std::move(other.members_);
    return *this;
}

Json Json::Array(std::vector<Json> items) {
    Json array;
    array.kind_ = Kind::Array;
    array.items_ = std::move(items);
    return array;
}

Json Json::Object(std::initializer_list<std::pair<std::string_view, Json>> members) {
    Json object;
    object.kind_ = Kind::Object;
    object.members_ = std::make_unique<MemberMap>();
    for (const auto& [name, value] : members) {
        object[name] = value;
    }
    return object;
}

std::string Json::Dump(int indent) const {
    JsonTextWriter writer(indent);
    writer.Write(*this);
    return writer.Take();
}

void Json::Fail(std::string_view problem) const {
    throw JsonError(line_ > 0 ? fmt::format("line {}: {}", line_, problem) : std::string(problem));
}

void Json::Expect(Kind kind) const {
    if (kind_ != kind) Fail(fmt::format("expected {} but found {}", KindName(kind), KindName(kind_)));
}

// 3.0 gives 3, while 2.5, NaN and the infinities give nothing. The bound is 2^63, the first value
// too large for the integer, for which the cast would be undefined.
std::optional<std::int64_t> Json::WholeNumber() const {
    if (IsInteger()) return integer_;
    if (!IsNumber() || std::trunc(real_) != real_ || std::abs(real_) >= 0x1p63) return std::nullopt;
    return static_cast<std::int64_t>(real_);
}

bool Json::AsBool() const {
    Expect(Kind::Bool);
    return integer_ != 0;
}

int Json::AsInt() const {
    std::int64_t value = AsLong();
    if (!std::in_range<int>(value)) Fail(fmt::format("{} does not fit 32 bits", value));
    return static_cast<int>(value);
}

std::int64_t Json::AsLong() const {
    auto value = WholeNumber();
    // Without a whole number the kind cannot be Integer, so this throws every time and the value
    // read below exists. For 2.5 the message is "expected an integer but found a number".
    if (!value) Expect(Kind::Integer);
    return *value;
}

float Json::AsFloat() const {
    return static_cast<float>(AsDouble());
}

double Json::AsDouble() const {
    if (!IsNumber()) Expect(Kind::Double);
    return IsInteger() ? static_cast<double>(integer_) : real_;
}

const std::string& Json::AsString() const {
    Expect(Kind::String);
    return text_;
}

bool Json::BoolOr(bool fallback) const {
    return IsBool() ? AsBool() : fallback;
}

int Json::IntOr(int fallback) const {
    // 7.0 gives 7, while 2.5, 3,000,000,000 or a string gives the fallback.
    std::int64_t value = LongOr(fallback);
    return std::in_range<int>(value) ? static_cast<int>(value) : fallback;
}

std::int64_t Json::LongOr(std::int64_t fallback) const {
    return WholeNumber().value_or(fallback);
}

float Json::FloatOr(float fallback) const {
    return IsNumber() ? AsFloat() : fallback;
}

double Json::DoubleOr(double fallback) const {
    return IsNumber() ? AsDouble() : fallback;
}

std::string Json::StringOr(std::string_view fallback) const {
    return IsString() ? text_ : std::string(fallback);
}

std::string Json::ToText() const {
    return IsString() || IsNull() ? text_ : Dump();
}

std::size_t Json::Size() const {
    return members_ ? members_->size() : items_.size();
}

const std::vector<Json>& Json::Items() const {
    if (!IsNull()) Expect(Kind::Array);
    return items_;
}

const Json& Json::At(std::size_t index) const {
    // Items throws first if this is neither an array nor null; null counts as an empty array and
    // fails here for any index.
    if (index >= Items().size()) Fail(fmt::format("the array has no item {}", index));
    return items_[index];
}

// A null turns into an array with its first item. The reference returned holds only until the next
// Add, which may move the items.
Json& Json::Add(Json item) {
    if (IsNull()) kind_ = Kind::Array;
    Expect(Kind::Array);
    return items_.emplace_back(std::move(item));
}

const Json::MemberMap& Json::Members() const {
    static const MemberMap none;
    if (IsNull()) return none;
    Expect(Kind::Object);
    return *members_;
}

const Json* Json::Find(std::string_view name) const {
    if (!members_) return nullptr;
    auto found = members_->find(name);
    return found == members_->end() ? nullptr : &found->second;
}

const Json& Json::At(std::string_view name) const {
    const Json* member = Find(name);
    if (!member) Fail(fmt::format("the member \"{}\" is missing", name));
    return *member;
}

const Json& Json::operator[](std::string_view name) const {
    // One shared null answers for whatever is missing, so lookups can be chained through absent
    // members without a throw.
    static const Json null;
    const Json* member = Find(name);
    return member ? *member : null;
}

// Unlike the const form, this changes the value: null becomes an object, and a missing name is
// added.
Json& Json::operator[](std::string_view name) {
    if (IsNull()) *this = Object();
    Expect(Kind::Object);
    return (*members_)[name];
}

void Json::Remove(std::string_view name) {
    if (members_) members_->erase(name);
}

bool Json::operator==(const Json& other) const {
    // Numbers compare across kinds, so 1 equals 1.0. Both tests are needed: 2^53 and 2^53 + 1
    // round to the same double and differ only as whole numbers, while 0.5 and 0.25 both have no
    // whole number and differ only as doubles.
    if (IsNumber() && other.IsNumber()) return WholeNumber() == other.WholeNumber() && AsDouble() == other.AsDouble();
    if (kind_ != other.kind_) return false;
    if (!IsObject()) return integer_ == other.integer_ && text_ == other.text_ && items_ == other.items_;
    // The order of members does not count. With equal sizes and unique names, finding each member
    // in the other object is enough.
    return Size() == other.Size() && std::ranges::all_of(*members_, [&](const auto& member) {
               const Json* counterpart = other.Find(member.first);
               return counterpart && *counterpart == member.second;
           });
}

// The comma comes before the key; the flag then keeps the value that follows from adding another.
void JsonTextWriter::Key(std::string_view name) {
    BeginValue();
    Quote(name);
    text_ += indent_ > 0 ? ": " : ":";
    isAfterKey_ = true;
}

void JsonTextWriter::Null() {
    BeginValue();
    text_ += "null";
}

void JsonTextWriter::Bool(bool value) {
    BeginValue();
    text_ += value ? "true" : "false";
}

void JsonTextWriter::Integer(std::int64_t value) {
    BeginValue();
    // Room enough: the longest value, the least 64-bit integer, takes 20 characters with its sign.
    std::array<char, 24> digits{};
    const char* end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
    text_.append(digits.data(), static_cast<std::size_t>(end - digits.data()));
}

void JsonTextWriter::Float(float value) {
    // JSON has no NaN or infinity. Null begins the value itself, so this test must come before
    // BeginValue, or a comma would be written twice.
    if (!std::isfinite(value)) return Null();
    BeginValue();
    text_ += NumberText(value);
}

void JsonTextWriter::Double(double value) {
    if (!std::isfinite(value)) return Null();
    BeginValue();
    const std::string text = NumberText(value);
    text_ += text;
    // Keeps a whole double apart from an integer in the text: a bare 3 becomes 3.0.
    if (text.find_first_of(".E") == std::string::npos) text_ += ".0";
}

void JsonTextWriter::String(std::string_view value) {
    BeginValue();
    Quote(value);
}

void JsonTextWriter::Write(const Json& json) {
    switch (json.GetKind()) {
        case Json::Kind::Null:
            return Null();
        case Json::Kind::Bool:
            return Bool(json.AsBool());
        case Json::Kind::Integer:
            return Integer(json.AsLong());
        case Json::Kind::Float:
            return Float(json.AsFloat());
        case Json::Kind::Double:
            return Double(json.AsDouble());
        case Json::Kind::String:
            return String(json.AsString());
        case Json::Kind::Array:
            BeginArray();
            for (const Json& item : json.Items()) {
                Write(item);
            }
            return EndArray();
        case Json::Kind::Object:
            BeginObject();
            for (const auto& [name, member] : json.Members()) {
                Key(name);
                Write(member);
            }
            return EndObject();
    }
}

/// A value in an array, or a key in an object, follows a comma unless it is the first.
void JsonTextWriter::BeginValue() {
    if (std::exchange(isAfterKey_, false) || depth_ == 0) return;
    // The last character tells whether the container is still empty. A string that ends in a
    // bracket cannot mislead it, for the closing quote comes after.
    if (text_.back() != '[' && text_.back() != '{') text_ += ',';
    BreakLine();
}

void JsonTextWriter::Open(char bracket) {
    BeginValue();
    text_ += bracket;
    ++depth_;
}

void JsonTextWriter::Close(char opening, char bracket) {
    // Lowered first, so that the closing bracket is indented like the line that opened it. An
    // empty container stays on one line, as [].
    --depth_;
    if (text_.back() != opening) BreakLine();
    text_ += bracket;
}

void JsonTextWriter::BreakLine() {
    if (indent_ > 0) text_.append("\n").append(static_cast<size_t>(depth_) * indent_, ' ');
}

void JsonTextWriter::Quote(std::string_view value) {
    constexpr std::u32string_view kEscaped = U"\"\\\n\r\t";
    // Runs parallel to the characters above: index 2 is the newline there and its letter n here.
    constexpr std::string_view kEscapes = "\"\\nrt";
    text_ += '"';
    for (std::size_t offset = 0; offset < value.size();) {
        const std::size_t plainEnd = PlainRunEnd(value, offset);
        text_.append(value.substr(offset, plainEnd - offset));
        offset = plainEnd;
        // The value may end with the plain run, and then there is no character left to decode.
        if (offset == value.size()) break;
        const char32_t character = NextUtf8(value, offset);
        const bool isSurrogate = character >= 0xD800 && character <= 0xDFFF;
        if (std::size_t index = kEscaped.find(character); index != std::u32string_view::npos) {
            text_ += {'\\', kEscapes[index]};
        } else if (character < ' ') {
            text_ += fmt::format("\\u{:04x}", static_cast<int>(character));
        } else {
            // UTF-8 has no form for a surrogate, so the replacement character takes its place.
            AppendUtf8(text_, isSurrogate ? U'\uFFFD' : character);
        }
    }
    text_ += '"';
}

}  // namespace Engine
