#pragma once

#include "engine/core/object.h"
#include "game/namespace.h"

namespace Game {

class DamageInfo;
class DamagePart;
class FrameMonster;

/// One concern of a monster. It is built once, and prepared again by `ReInit` for every further life.
class FrameMonsterSystem : public Object {
public:
    explicit FrameMonsterSystem(Ref<FrameMonster> monster) : Monster(monster) {}

    /// Calls `SetComplete` unless the monster cannot be built.
    virtual void Init() { SetComplete(); }
    virtual void ReInit() {}
    virtual void StartUp() {}
    virtual void Recycle() {}

    const Ref<FrameMonster> Monster;
    bool InitComplete = false;

protected:
    void SetComplete() { InitComplete = true; }
};

/// Scatters what a monster leaves behind.
class FrameMonsterDrop : public FrameMonsterSystem {
public:
    using FrameMonsterSystem::FrameMonsterSystem;

    virtual void Drop() = 0;
};

}  // namespace Game
