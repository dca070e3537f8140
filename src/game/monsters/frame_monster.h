#pragma once

#include "game/monsters/modules/frame_monster_view.h"

namespace Game {

struct MonsterBaseData;

/// The rows and figures of one monster.
class FrameMonsterRunData : public Object {
public:
    Ptr<MonsterBaseData> monsterBaseData;  // PENDING(FrameMonsterRunData)
};

/// A monster of the battle, made of modules.
class FrameMonster : public Object {
public:
    Ptr<FrameMonsterRunData> RunData;  // PENDING(FrameMonster)
    Ptr<FrameMonsterView> View;        // PENDING(FrameMonster)
};

}  // namespace Game
