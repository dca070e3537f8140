#pragma once

#include "game/role/damage/damage_part.h"

namespace Game {

/// A monster's part in the scene.
class MonsterComponent : public Component {
public:
    Ref<DamagePart> GetDamagePart(MonsterPart) const { return nullptr; }  // PENDING(MonsterComponent)
};

}  // namespace Game
