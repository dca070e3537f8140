#pragma once

#include "engine/core/enumeration.h"
#include "engine/core/object.h"
#include "game/namespace.h"

namespace Engine {
class SceneObject;
}

namespace Game {

TORVEX_ENUM(CollectorType, BattleSupply = 0, Item = 1, Currency = 2, EXP = 3, Prop = 4, SceneBattleSupply = 5, ALL = 6);

/// Whoever picks things up from the ground.
class IItemCollector {
public:
    /// What they fly to.
    virtual Ref<SceneObject> collectPoint() const = 0;
    virtual float collectDistance() const = 0;
    virtual CollectorType collectorType() const = 0;
    virtual bool isAutoCollector() const = 0;

protected:
    ~IItemCollector() = default;
};

}  // namespace Game
