#pragma once

#include <string>

#include "framework/core/pools/prefab_poolable.h"
#include "game/battle/level/level_info.h"

namespace Game {

/// A box that a level's node places. It acts once, when the role walks in, and goes back to its pool.
class TriggerItem final : public PrefabPoolable<TriggerItem>, public IEventer {
public:
    static Ref<TriggerItem> Allocate(TriggerType type, std::string arg1, std::string arg2, Vector3 pos, Vector3 angle,
                                     Vector3 center, Vector3 size);

    std::string eventKey() const override { return "TriggerItem"; }
    void OnTriggerEnter(Collider& other) override;

    TriggerType type = TriggerType::SendEvnet;
    /// By type: an event and its argument, a timeline, a text key, or the two halves of a task's key.
    std::string arg1;
    std::string arg2;

private:
    void Fire();
};

}  // namespace Game
