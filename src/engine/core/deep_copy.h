#pragma once

#include <unordered_map>
#include <vector>

#include "engine/core/type.h"

namespace Engine {

/// Marks a class whose objects are shared and never copied, such as a loaded asset.
class SharedByCopies {
protected:
    ~SharedByCopies() = default;
};

/// Copies a graph of objects through their declared fields. What the graph owns is copied, once however often it is
/// reached; a link into the graph leads to the copy, and a link out of it stays as it is.
class GraphCopier {
public:
    /// Makes `copy` stand for `original`, for an object that the caller creates itself.
    void Pair(const Object& original, Object& copy);
    void CopyFields(const Object& original, Object& copy);
    Ptr<Object> Copy(const Object& original);

    /// Replaces what a freshly assigned value owns with copies, and notes its links.
    void Deepen(const FieldType& type, void* address);
    /// The last step, when all copies exist.
    void RedirectLinks();

private:
    std::unordered_map<const Object*, Object*> copies_;
    std::vector<std::pair<const FieldType*, void*>> links_;
};

/// Fields that are not declared keep their defaults. Throws when a class in the graph cannot be created by name.
template <class T>
Ptr<T> DeepCopy(const Ptr<T>& original) {
    if (!original) return nullptr;

    GraphCopier copier;
    const Ptr<Object> copy = copier.Copy(*original.GetObject());
    copier.RedirectLinks();
    return copy.template As<T>();
}

}  // namespace Engine
