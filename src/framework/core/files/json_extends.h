#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/io/json_binding.h"
#include "framework/namespace.h"

namespace Torvex {

/// What reading a T gives: a Ptr for an Object class, and otherwise the T itself.
template <class T>
using Entity = std::conditional_t<std::derived_from<T, Object>, Ptr<T>, T>;

/// Records as JSON text. The mapping is that of engine/io/json_binding.h.
namespace JsonExtends {

/// Throws JsonError, also for the empty text.
template <class T>
Entity<T> ToEntity(std::string_view val) {
    return FromJson<Entity<T>>(Json::Parse(val));
}

template <class T>
std::string ToJson(const T& entity) {
    return Engine::ToJson(entity).Dump();
}

/// The same text as `ToJson`: only dates are in Base64.
template <class T>
std::string ToJsonUseBase64String(const T& entity) {
    return JsonExtends::ToJson(entity);
}

}  // namespace JsonExtends

namespace StringEx {

Json ToJsonData(std::string_view json);
/// Null when there is no such member.
const Json* GetValueByKey(const Json& jd, std::string_view key);

template <class T>
Entity<T> ToObject(std::string_view json) {
    return JsonExtends::ToEntity<T>(json);
}

}  // namespace StringEx

namespace JsonDataEx {

bool IsJsonDataBase64String(const Json& jsonData);
/// Whether it is a text that holds a date, plainly or in Base64.
bool ConvertJsonDataToDateTimeSuccess(const Json& jsonData);

}  // namespace JsonDataEx

namespace DictionaryUtil {

/// The text of an object with these members, in order. Throws std::invalid_argument for a name given twice.
std::string AppendPairJson(std::initializer_list<std::pair<std::string_view, Value>> args);

}  // namespace DictionaryUtil
}  // namespace Torvex
