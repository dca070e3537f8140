/*
 * Copies an object field by field through its run-time type, and turns one into JSON text that
 * names its class, so that reading can create that class before it fills the fields.
 */
#include "framework/core/types/object_copy.h"

#include "engine/io/json_binding.h"
#include "framework/core/types/type_util.h"

namespace Torvex {

Ptr<Object> TypeCastEx::ShallowCopy(const Object& original) {
    const Ptr<Object> copy = original.RuntimeType().Create();
    for (const Field& field : original.RuntimeType().Fields()) {
        field.type->assign(field.AddressIn(*copy), field.AddressIn(original));
    }
    return copy;
}

std::string TypeCastEx::ToBuffer(const Ptr<Object>& obj) {
    if (!obj) return {};
    return Json::Object({{"type", obj->RuntimeType().FullName()}, {"fields", ToJson(*obj)}}).Dump();
}

Ptr<Object> TypeCastEx::FromBuffer(std::string_view buffer) {
    // The counterpart of the empty text that ToBuffer gives for null.
    if (buffer.empty()) return nullptr;

    const Json image = Json::Parse(buffer);
    const Ptr<Object> object = TypeUtil::Create(TypeOf<Object>(), image.At("type").AsString(), {});
    FromJson(image.At("fields"), *object);
    return object;
}

}  // namespace Torvex
