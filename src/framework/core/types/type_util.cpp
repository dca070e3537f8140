/*
 * Finds, creates, fills and reads objects through the reflection data of their classes, by the
 * names of types, fields and methods. Writes go through ConvertedFor, which brings a loose value
 * to the kind of the field, and reads go through Read, for which a Reflected supplies the type and
 * the address. IsReadable and IsPlainOrText decide which fields the bulk readers pass over.
 * Nothing is kept between calls.
 */
#include "framework/core/types/type_util.h"

#include <stdexcept>

#include "framework/core/log/game_log.h"
#include "framework/core/text/type_cast_ex.h"

namespace Torvex {
namespace {

using Kind = FieldType::Kind;

Value ConvertedFor(Kind kind, const Value& value) {
    switch (kind) {
        case Kind::Text:
            return value.ToString();
        case Kind::Float:
            return ToFloat(value);
        case Kind::Long:
            return ToLong(value);
        case Kind::Double:
            return ToDouble(value);
        case Kind::Bool:
            return ToBool(value);
        case Kind::DateTime:
            return TypeCastEx::ToDateTime(value);
        case Kind::Int:
        case Kind::Enum:
            return ToInt(value);
        // Kinds without a conversion, such as List and Optional, get the value unchanged; an
        // optional is not looked into to convert for its element.
        default:
            return value;
    }
}

/// Whether a Value can stand for the field.
bool IsReadable(const FieldType& type) {
    // Judged by the innermost element: a list of optional ints is readable, a list of structs is
    // not.
    if (type.kind == Kind::Optional || type.kind == Kind::List) return IsReadable(*type.element);
    return type.kind != Kind::Struct && type.kind != Kind::Map;
}

bool IsPlainOrText(const FieldType& type) {
    // Decided before the general test, since IsReadable would also let a list of numbers through.
    if (type.kind == Kind::List) return type.element->kind == Kind::Text;
    return IsReadable(type) && type.kind != Kind::Owned && type.kind != Kind::Link && type.kind != Kind::Any;
}

Value Read(const Field& field, Reflected record) {
    return field.type->Read(field.AddressIn(record.instance));
}

}  // namespace

// The name comes first, though the parameters are the other way round: "Game" and "Torvex.DB" give
// "Torvex.DB,Game".
std::string TypeUtil::GetObjectFullPath(std::string_view assemblyName, std::string_view fullName) {
    return Format("{0},{1}", fullName, assemblyName);
}

const Type* TypeUtil::GetType(std::string_view assemblyName, std::string_view fullName) {
    return Type::Find(fullName);
}

Ptr<Object> TypeUtil::Create(const Type& wanted, std::string_view fullName, const Args& args) {
    const Type* type = Type::Find(fullName);
    if (!type) throw std::invalid_argument(Format("找不到类型为{0}的类对象", fullName));
    // Checked before the constructor runs, so that no object of a wrong class is made.
    if (!type->IsA(wanted)) throw std::invalid_argument(Format("{0} is no {1}", fullName, wanted.FullName()));
    return type->Create(args);
}

Ptr<Object> TypeUtil::TryCreate(const Type& wanted, std::string_view assemblyName, std::string_view fullName) {
    try {
        return Create(wanted, fullName, {});
    } catch (const std::exception& error) {
        GameLog::LogErrorFormat("创建对象 {0} 异常：{1}", GetObjectFullPath(assemblyName, fullName), error.what());
        return nullptr;
    }
}

Ptr<Object> TypeUtil::CreateInstance(const Type& type, const ValueMap& propertyNameAndValue) {
    const Ptr<Object> instance = type.Create();
    for (const auto& [name, value] : propertyNameAndValue) {
        // The conversion depends on the field's kind, so the field has to be found first.
        if (const Field* field = type.FindField(name)) field->Set(*instance, ConvertedFor(field->type->kind, value));
    }
    return instance;
}

const Type& TypeUtil::GetRoot(const Type& type) {
    const Type* base = type.Base();
    // Climbs until the base has no base of its own. With C derived from B and B from Object, C
    // leads to B, and B is the answer. Object itself comes back unchanged.
    return base && base->Base() ? GetRoot(*base) : type;
}

bool TypeUtil::IsChild(const Type& type, const Type& target) {
    // Tested before the comparison, so Object is not even a child of itself, and the climb ends
    // here.
    if (&type == &TypeOf<Object>()) return false;
    return &type == &target || (type.Base() && IsChild(*type.Base(), target));
}

void TypeUtil::GetClassesImplementSpecifieldInterface(const Type& interface) {
    bool isImplemented = false;
    for (const Type* type : Type::All()) {
        // The interface must not count as its own implementation, or the error below would not be
        // logged.
        if (type == &interface || !type->IsA(interface)) continue;
        isImplemented = true;
        GameLog::LogFormat("找到了实现接口 {0} 的类：{1}", interface.FullName(), type->FullName());
    }
    if (!isImplemented) GameLog::LogErrorFormat("没有找到实现接口 {0} 的类", interface.FullName());
}

OrderedMap<std::string, std::string> TypeUtil::GetFieldNameFromObj(Reflected obj) {
    OrderedMap<std::string, std::string> texts;
    for (const Field& field : obj.type->Fields()) {
        if (IsReadable(*field.type)) texts[field.name] = Read(field, obj).ToString();
    }
    return texts;
}

Value ObjectEx::GetValueByProperty(Reflected obj, std::string_view propertyName) {
    const Field* field = obj.type->FindField(propertyName);
    if (field) return Read(*field, obj);
    throw std::invalid_argument(Format("Property {0} does not exist on type {1}", propertyName, obj.type->FullName()));
}

int ObjectEx::GetIntValueByProperty(Reflected obj, std::string_view propertyName) {
    return ToInt(GetValueByProperty(obj, propertyName));
}

float ObjectEx::GetFloatValueByProperty(Reflected obj, std::string_view propertyName) {
    return ToFloat(GetValueByProperty(obj, propertyName));
}

float ObjectEx::GetFloatValueByProperty(Reflected obj, std::string_view propertyName, float defaultValue) {
    const Field* field = obj.type->FindField(propertyName);
    // The default stands in for a missing field only; one that exists is converted, whatever it
    // holds.
    return field ? ToFloat(Read(*field, obj)) : defaultValue;
}

std::optional<ValueMap> ReflectionEx::GetPropertiesForDic(Reflected obj) {
    // A type without fields gives nullopt, whereas one whose fields are all filtered out gives an
    // empty map.
    if (obj.type->Fields().empty()) return std::nullopt;

    ValueMap values;
    for (const Field& field : obj.type->Fields()) {
        if (IsPlainOrText(*field.type)) values[field.name] = Read(field, obj);
    }
    return values;
}

void ReflectionEx::RunMethod(Object& obj, std::string_view methodName, const Args& args) {
    try {
        const Type::Method* method = obj.RuntimeType().FindMethod(methodName);
        // Thrown to reach the handler below, so that a missing method and one that throws end in
        // the same log line.
        if (!method) throw std::invalid_argument("There is no such method");
        (*method)(obj, args);
    } catch (const std::exception&) {
        GameLog::LogErrorFormat("{0} method {1}", obj.RuntimeType().Name(), methodName);
    }
}

}  // namespace Torvex
