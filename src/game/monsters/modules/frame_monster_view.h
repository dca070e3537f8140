#pragma once

#include "game/monsters/monster_component.h"

namespace Game {

/// Links a monster to its scene object.
class FrameMonsterView : public Object {
public:
    Ref<MonsterComponent> MonoComponent;  // PENDING(FrameMonsterView)
};

}  // namespace Game
