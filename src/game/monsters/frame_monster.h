#pragma once

#include "game/monsters/modules/frame_monster_view.h"

namespace Game {

/// A monster of the battle, made of modules.
class FrameMonster : public Object {
public:
    Ptr<FrameMonsterView> View;  // PENDING(FrameMonster)
};

}  // namespace Game
