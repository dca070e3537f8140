#pragma once

#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"

namespace Testing {

/// An object with a solid box round its position.
Engine::Ref<Engine::BoxCollider> AddBlock(Engine::Vector3 position, Engine::Vector3 size,
                                          Engine::Ref<Engine::SceneObject> parent = nullptr);

/// A square block whose top is at height 0.
Engine::Ref<Engine::BoxCollider> AddFloor(float width, Engine::Ref<Engine::SceneObject> parent = nullptr);

/// An object at `position` with one component.
template <class T>
Engine::Ref<T> Spawn(Engine::Vector3 position, Engine::Ref<Engine::SceneObject> parent = nullptr) {
    const Engine::Ref<Engine::SceneObject> object = Engine::SceneObject::Create("Thing", parent);
    object->SetPosition(position);
    return object->AddComponent<T>();
}

}  // namespace Testing
