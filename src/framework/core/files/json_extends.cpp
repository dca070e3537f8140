#include "framework/core/files/json_extends.h"

#include "engine/core/format.h"
#include "framework/core/text/encoded_text.h"

namespace Torvex {

Json StringEx::ToJsonData(std::string_view json) {
    return Json::Parse(json);
}

const Json* StringEx::GetValueByKey(const Json& jd, std::string_view key) {
    return jd.Find(key);
}

bool JsonDataEx::IsJsonDataBase64String(const Json& jsonData) {
    return jsonData.IsString() && StringEx::IsBase64String(jsonData.AsString());
}

bool JsonDataEx::ConvertJsonDataToDateTimeSuccess(const Json& jsonData) {
    return jsonData.IsString() && ParseJsonDate(jsonData.AsString());
}

std::string DictionaryUtil::AppendPairJson(std::initializer_list<std::pair<std::string_view, Value>> args) {
    Json object = Json::Object();
    for (const auto& [name, value] : args) {
        if (object.Contains(name)) throw std::invalid_argument(Format("The member \"{0}\" is given twice", name));
        object[name] = ToJson(value);
    }
    return object.Dump();
}

}  // namespace Torvex
