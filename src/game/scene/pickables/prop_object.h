#pragma once

#include "game/scene/pickables/pickable_object.h"

namespace Game {

/// Something that a level's node lays out.
class PropObject : public PrefabPoolable<PropObject>, public IPickableObject {
public:
    // PENDING(PropObject)
    static Ref<PropObject> Allocate(PropType type, int id, bool isKey, Vector3 pos, Vector3 angle) { return nullptr; }

    bool isKey = false;
};

}  // namespace Game
