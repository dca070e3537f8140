/*
 * Copies objects field by field, keeping a map from each original to its copy. Owned objects are
 * copied as they are met, while links are only noted, because their targets may not be copied yet;
 * RedirectLinks settles them at the end.
 */
#include "engine/core/deep_copy.h"

namespace Engine {

void GraphCopier::Pair(const Object& original, Object& copy) {
    copies_[&original] = &copy;
}

void GraphCopier::CopyFields(const Object& original, Object& copy) {
    for (const Field& field : original.RuntimeType().Fields()) {
        // The assignment leaves the copy holding the original's owned objects until Deepen
        // replaces them.
        field.type->assign(field.AddressIn(copy), field.AddressIn(original));
        Deepen(*field.type, field.AddressIn(copy));
    }
}

Ptr<Object> GraphCopier::Copy(const Object& original) {
    if (dynamic_cast<const SharedByCopies*>(&original)) return const_cast<Object*>(&original);
    if (const auto known = copies_.find(&original); known != copies_.end()) return known->second;

    const Ptr<Object> copy = original.RuntimeType().Create();
    // Paired before its fields are copied, so a cycle of owned objects finds this copy instead of
    // recursing forever.
    Pair(original, *copy);
    CopyFields(original, *copy);
    return copy;
}

void GraphCopier::Deepen(const FieldType& type, void* address) {
    using Kind = FieldType::Kind;
    if (type.kind == Kind::Link) {
        // RedirectLinks writes through this address, so the value must stay in place until then.
        links_.emplace_back(&type, address);
    } else if (type.kind == Kind::Owned) {
        if (const Object* owned = type.getObject(address)) type.setObject(address, Copy(*owned).Get());
    } else if (type.kind == Kind::Struct) {
        for (const Field& field : type.target().Fields()) {
            Deepen(*field.type, field.AddressIn(type.instance(address)));
        }
    } else if (type.element && type.element->kind >= Kind::Struct) {
        type.forEach(address, [&](const Value&, void* element) { Deepen(*type.element, element); });
    }
}

void GraphCopier::RedirectLinks() {
    for (const auto& [type, address] : links_) {
        const auto copy = copies_.find(type->getObject(address));
        if (copy != copies_.end()) type->setObject(address, copy->second);
    }
    links_.clear();
}

}  // namespace Engine
