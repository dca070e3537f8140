#pragma once

#include "framework/core/pools/prefab_poolable.h"
#include "game/battle/level/level_info.h"

namespace Game {

/// A trap that a level places.
class OrganObject : public PrefabPoolable<OrganObject> {
public:
    // PENDING(OrganObject)
    static Ref<OrganObject> Allocate(OrganPrefab type, Vector3 pos, Vector3 angle, const std::string& args) {
        return nullptr;
    }
    void Reset() {}      // PENDING(OrganObject)
    void OnGameEnd() {}  // PENDING(OrganObject)
};

}  // namespace Game
