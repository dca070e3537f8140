#pragma once

#include "game/monsters/modules/frame_monster_system.h"
#include "game/scene/pickables/pickable_object.h"

namespace Game {

/// Rolls a dead monster's drop packages, and scatters what they give.
class GameMonsterDrop final : public FrameMonsterDrop {
public:
    using FrameMonsterDrop::FrameMonsterDrop;

    void Drop() override {}                                   // PENDING(GameMonsterDrop)
    static inline std::vector<Ref<IPickableObject>> dropAll;  // PENDING(GameMonsterDrop)
};

}  // namespace Game
