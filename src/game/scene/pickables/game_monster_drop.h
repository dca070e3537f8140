#pragma once

#include "game/monsters/modules/frame_monster_system.h"

namespace Game {

/// Rolls a dead monster's drop packages, and scatters what they give.
class GameMonsterDrop final : public FrameMonsterDrop {
public:
    using FrameMonsterDrop::FrameMonsterDrop;

    void Drop() override {}  // PENDING(GameMonsterDrop)
};

}  // namespace Game
