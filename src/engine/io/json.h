#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/ordered_map.h"

namespace Engine {

/// Malformed JSON text, or a value of another kind than was asked for.
class JsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A JSON document or any value in one. Members keep their order, and copies are deep.
///
///     Json reply = Json::Object({{"code", 200}, {"data", Json::Array({1, 2})}});
///     int code = Json::Parse(text).At("code").AsInt();
class Json {
public:
    enum class Kind : std::uint8_t { Null, Bool, Integer, Float, Double, String, Array, Object };
    using MemberMap = OrderedMap<std::string, Json>;

    /// Deeper nesting is refused, so that hostile text cannot exhaust the stack.
    static constexpr int kMaxDepth = 128;

    Json();
    Json(std::nullptr_t);
    Json(bool value);
    Json(int value);
    Json(std::int64_t value);
    Json(float value);
    Json(double value);
    Json(const char* text);
    Json(std::string_view text);
    Json(std::string text);
    Json(const void*) = delete;
    Json(const Json& other);
    Json(Json&& other) noexcept;
    Json& operator=(Json other) noexcept;
    ~Json();

    static Json Array(std::vector<Json> items = {});
    static Json Object(std::initializer_list<std::pair<std::string_view, Json>> members = {});

    /// Throws JsonError as "<source>:<line>: <what is wrong>". Comments and a byte-order mark are skipped.
    static Json Parse(std::string_view text, std::string_view source = "JSON");
    static std::optional<Json> TryParse(std::string_view text);
    /// Also throws IoError.
    static Json Load(const std::filesystem::path& file);

    /// On one line with no blanks, or indented by so many spaces a level. A whole double keeps its ".0".
    std::string Dump(int indent = 0) const;

    Kind GetKind() const { return kind_; }
    bool IsNull() const { return kind_ == Kind::Null; }
    bool IsBool() const { return kind_ == Kind::Bool; }
    bool IsInteger() const { return kind_ == Kind::Integer; }
    bool IsNumber() const { return IsInteger() || kind_ == Kind::Float || kind_ == Kind::Double; }
    bool IsString() const { return kind_ == Kind::String; }
    bool IsArray() const { return kind_ == Kind::Array; }
    bool IsObject() const { return kind_ == Kind::Object; }
    /// The line of the parsed text where the value began; 0 for a value that was built.
    int Line() const { return line_; }

    /// These throw JsonError for another kind. An integer may be written as 3.0, but must fit.
    bool AsBool() const;
    int AsInt() const;
    std::int64_t AsLong() const;
    float AsFloat() const;
    double AsDouble() const;
    const std::string& AsString() const;

    /// These give the fallback where the above would throw.
    bool BoolOr(bool fallback) const;
    int IntOr(int fallback) const;
    std::int64_t LongOr(std::int64_t fallback) const;
    float FloatOr(float fallback) const;
    double DoubleOr(double fallback) const;
    std::string StringOr(std::string_view fallback) const;

    /// A string's own text, "" for null, and the JSON text of anything else.
    std::string ToText() const;

    /// The number of items or members.
    std::size_t Size() const;

    /// Null counts as an empty array; any other kind throws.
    const std::vector<Json>& Items() const;
    const Json& At(std::size_t index) const;
    const Json& operator[](std::size_t index) const { return At(index); }
    /// Turns null into an array.
    Json& Add(Json item);

    /// Null counts as an empty object; any other kind throws.
    const MemberMap& Members() const;
    /// Null when this is no object or lacks the member.
    const Json* Find(std::string_view name) const;
    bool Contains(std::string_view name) const { return Find(name) != nullptr; }
    /// Throws when the member is missing.
    const Json& At(std::string_view name) const;
    /// A null value when the member is missing, so that look-ups can be chained.
    const Json& operator[](std::string_view name) const;
    /// Adds a missing member, and turns null into an object.
    Json& operator[](std::string_view name);
    void Remove(std::string_view name);

    /// Numbers compare by value, and objects whatever their order.
    bool operator==(const Json& other) const;

    /// Throws a JsonError that names this value's line.
    [[noreturn]] void Fail(std::string_view problem) const;

private:
    friend class JsonBuilder;

    void Expect(Kind kind) const;
    std::optional<std::int64_t> WholeNumber() const;

    Kind kind_ = Kind::Null;
    int line_ = 0;
    std::int64_t integer_ = 0;
    double real_ = 0;
    std::string text_;
    std::vector<Json> items_;
    std::unique_ptr<MemberMap> members_;
};

/// Writes JSON text as it goes, with no document behind it: for a large text made from other data. It writes what
/// `Json::Dump` writes for the same values. The caller opens and closes the containers in order, and names each member
/// of an object with `Key` before its value.
class JsonTextWriter {
public:
    explicit JsonTextWriter(int indent = 0) : indent_(indent) {}

    std::string Take() { return std::move(text_); }

    void BeginObject() { Open('{'); }
    void EndObject() { Close('{', '}'); }
    void BeginArray() { Open('['); }
    void EndArray() { Close('[', ']'); }
    void Key(std::string_view name);

    void Null();
    void Bool(bool value);
    void Integer(std::int64_t value);
    /// A value that is not finite is written as null.
    void Float(float value);
    /// As `Float`, with ".0" after a number written with neither a point nor an exponent.
    void Double(double value);
    void String(std::string_view value);
    void Write(const Json& json);

private:
    void BeginValue();
    void Open(char bracket);
    void Close(char opening, char bracket);
    void BreakLine();
    void Quote(std::string_view value);

    int indent_;
    int depth_ = 0;
    bool isAfterKey_ = false;
    std::string text_;
};

}  // namespace Engine
