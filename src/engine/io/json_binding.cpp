#include "engine/io/json_binding.h"

#include <fmt/core.h>

#include "engine/base/text.h"
#include "engine/io/encoding.h"

namespace Engine {
namespace {

using Kind = FieldType::Kind;

constexpr std::string_view kVectorParts[] = {"x", "y", "z", "w"};

int VectorLength(Kind kind) {
    return kind == Kind::Vector2 ? 2 : kind == Kind::Vector3 ? 3 : 4;
}

template <class Vector>
Json VectorToJson(const Vector& vector) {
    Json json;
    for (int i = 0; i < Vector::length(); ++i) {
        json[kVectorParts[i]] = vector[i];
    }
    return json;
}

class Writer {
public:
    Json Stored(const FieldType& type, const void* address) {
        switch (type.kind) {
            case Kind::Struct:
                return Fields(type.target(), type.instance(const_cast<void*>(address)));
            case Kind::Optional:
            case Kind::List:
            case Kind::Map:
                return Container(type, address);
            case Kind::Link:
                return {};
            default:
                return Untyped(type.Read(address));
        }
    }

    Json Fields(const Type& type, const void* instance) {
        if (!type.IsDeclared()) throw JsonError(fmt::format("{} has no declared fields", type.FullName()));
        if (++depth_ > Json::kMaxDepth) throw JsonError(fmt::format("a {} holds itself", type.FullName()));
        Json json = Json::Object();
        for (const Field& field : type.Fields()) {
            if (field.type->kind != Kind::Link) json[field.name] = Stored(*field.type, field.AddressIn(instance));
        }
        --depth_;
        return json;
    }

private:
    Json Container(const FieldType& type, const void* address) {
        Json json = type.kind == Kind::List ? Json::Array() : type.kind == Kind::Map ? Json::Object() : Json();
        type.forEach(address, [&](const Value& key, void* element) {
            Json& slot = type.kind == Kind::List ? json.Add({}) : type.kind == Kind::Map ? json[key.ToString()] : json;
            slot = Stored(*type.element, element);
        });
        return json;
    }

    Json Untyped(const Value& value) {
        using enum Value::Kind;
        switch (value.GetKind()) {
            case Null:
                return {};
            case Bool:
                return value.As<bool>();
            case Int:
            case Enum:
                return value.As<int>();
            case Long:
                return value.As<std::int64_t>();
            case Float:
                return value.As<float>();
            case Double:
                return value.As<double>();
            case Text:
                return value.As<std::string>();
            case DateTime:
                return Base64Encode(value.As<Engine::DateTime>().ToString());
            case Vector2:
                return VectorToJson(value.As<Engine::Vector2>());
            case Vector3:
                return VectorToJson(value.As<Engine::Vector3>());
            case Object:
                return HeldObject(value);
            case List:
                return Items(value.As<Args>());
        }
    }

    Json HeldObject(const Value& value) {
        if (value.Is<Json>()) return value.As<Json>();
        if (value.Is<Vector4>()) return VectorToJson(value.As<Vector4>());
        const Object& object = *value.As<Ptr<Object>>();
        return Fields(object.RuntimeType(), &object);
    }

    Json Items(const Args& items) {
        Json json = Json::Array();
        for (const Value& item : items) {
            json.Add(Untyped(item));
        }
        return json;
    }

    int depth_ = 0;
};

/// A JSON object stays a boxed `Json`, since nothing says what class it is.
Value UntypedFromJson(const Json& json) {
    if (json.IsNull()) return {};
    if (json.IsBool()) return json.AsBool();
    if (json.IsString()) return json.AsString();
    if (json.IsObject()) return Value::Box(json);
    if (json.IsInteger()) return std::in_range<int>(json.AsLong()) ? Value(json.AsInt()) : Value(json.AsLong());
    if (json.IsNumber()) return json.AsDouble();
    Args items;
    for (const Json& item : json.Items()) {
        items.push_back(UntypedFromJson(item));
    }
    return items;
}

class Reader {
public:
    explicit Reader(UnknownMembers unknown) : unknown_(unknown) {}

    void Stored(const Json& json, const FieldType& type, void* address) {
        switch (type.kind) {
            case Kind::Struct:
                return Fields(json, type.target(), type.instance(address));
            case Kind::Owned:
                return Owned(json, type, address);
            case Kind::Link:
                return;
            case Kind::Optional:
                type.clear(address);
                if (!json.IsNull()) Stored(json, *type.element, type.Add(address));
                return;
            case Kind::List:
                return List(json, type, address);
            case Kind::Map:
                return Map(json, type, address);
            case Kind::Any:
                return type.Write(address, UntypedFromJson(json));
            case Kind::Vector2:
            case Kind::Vector3:
            case Kind::Vector4:
                return Vector(json, type, address);
            default:
                return Scalar(json, type, address);
        }
    }

    void Fields(const Json& json, const Type& type, void* instance) {
        if (!type.IsDeclared()) Fail(json, fmt::format("{} has no declared fields", type.FullName()));
        for (const auto& [name, member] : MembersOf(json)) {
            path_.push_back(name);
            if (const Field* field = type.FindField(name)) {
                Stored(member, *field->type, field->AddressIn(instance));
            } else if (unknown_ == UnknownMembers::Refuse) {
                Fail(member, fmt::format("{} has no such field", type.Name()));
            }
            path_.pop_back();
        }
    }

private:
    [[noreturn]] void Fail(const Json& json, std::string_view problem) const {
        json.Fail(path_.empty() ? std::string(problem) : fmt::format("{}: {}", Join(path_, "."), problem));
    }

    const Json::MemberMap& MembersOf(const Json& json) const {
        if (!json.IsNull() && !json.IsObject()) Fail(json, "expected an object");
        return json.Members();
    }

    void Owned(const Json& json, const FieldType& type, void* address) {
        Ptr<Object> object;
        if (!json.IsNull()) {
            if (!type.target().CanCreate()) Fail(json, fmt::format("cannot create a {}", type.target().FullName()));
            object = type.target().Create();
            Fields(json, type.target(), object.Get());
        }
        type.setObject(address, object.Get());
    }

    void List(const Json& json, const FieldType& type, void* address) {
        if (!json.IsNull() && !json.IsArray()) Fail(json, "expected an array");
        type.clear(address);
        for (const Json& item : json.Items()) {
            Stored(item, *type.element, type.Add(address));
        }
    }

    void Map(const Json& json, const FieldType& type, void* address) {
        type.clear(address);
        for (const auto& [key, member] : MembersOf(json)) {
            try {
                Stored(member, *type.element, type.Add(address, key));
            } catch (const std::invalid_argument& error) {
                Fail(member, error.what());
            }
        }
    }

    void Vector(const Json& json, const FieldType& type, void* address) {
        if (!json.IsArray() && !json.IsObject()) return Scalar(json, type, address);
        int length = VectorLength(type.kind);
        if (json.IsArray() && std::ssize(json.Items()) != length)
            Fail(json, fmt::format("expected {} numbers", length));
        for (int i = 0; i < length; ++i) {
            const Json& part = json.IsArray() ? json[i] : json[kVectorParts[i]];
            Scalar(part, kFieldTypeOf<float>, static_cast<float*>(address) + i);
        }
    }

    void Scalar(const Json& json, const FieldType& type, void* address) {
        if (json.IsNull() && type.kind != Kind::Text) return;
        if (json.IsArray() || json.IsObject()) Fail(json, "expected a single value");

        // A whole number that was written as 3.0 still fills an integer.
        bool isWhole = json.IsNumber() && Json(json.LongOr(0)) == json;
        std::string text = isWhole && type.kind != Kind::Text ? std::to_string(json.AsLong()) : json.ToText();
        if (auto date = type.kind == Kind::DateTime ? ParseJsonDate(text) : std::nullopt) {
            return type.Write(address, *date);
        }
        if (!type.Parse(address, text)) Fail(json, fmt::format("\"{}\" does not fit the field", text));
    }

    UnknownMembers unknown_;
    std::vector<std::string> path_;
};

}  // namespace

Json StoredToJson(const FieldType& type, const void* address) {
    return Writer().Stored(type, address);
}

void StoredFromJson(const Json& json, const FieldType& type, void* address, UnknownMembers unknown) {
    Reader(unknown).Stored(json, type, address);
}

Json ToJson(const Object& object) {
    return Writer().Fields(object.RuntimeType(), &object);
}

void FromJson(const Json& json, Object& object, UnknownMembers unknown) {
    Reader(unknown).Fields(json, object.RuntimeType(), &object);
}

std::optional<DateTime> ParseJsonDate(std::string_view text) {
    if (auto date = DateTime::Parse(text)) return date;
    return DateTime::Parse(Base64Decode(text).value_or(""));
}

}  // namespace Engine
