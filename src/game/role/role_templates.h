#pragma once

#include <stdexcept>
#include <string>

#include "framework/resources/loading/instantiate.h"
#include "framework/resources/loading/res_mgr.h"
#include "game/namespace.h"

namespace Game {

/// A copy of the template at the parent's origin. Throws when it is missing or carries no `T`.
template <class T>
Ref<T> InstantiateRolePart(const std::string& name, Ref<SceneObject> parent) {
    const Ref<T> part = ResKitExstensions::Instantiate<T>(ResMgr::LoadSync(name, ResSuffix::prefab), parent);
    if (!part) throw std::runtime_error("the role cannot be built from the template \"" + name + "\"");
    return part;
}

}  // namespace Game
