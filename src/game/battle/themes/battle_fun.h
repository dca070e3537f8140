#pragma once

#include "engine/core/object.h"
#include "game/battle/battle_listeners.h"
#include "game/data/config/battle_data.h"
#include "game/namespace.h"

namespace Game {

/// The battle theme drawn for a conquer battle, made from its row; each kind reacts to the monsters' states while it
/// is registered with the battle.
class BattleFun : public Object, public IMonsterAddStateListener {
public:
    /// Registers it with the battle. Kinds with arguments read them after this.
    virtual void Init(Ptr<BattleFunData> row);
    /// Unregisters it.
    virtual void Dispose();

    void OnMonsterAddState(FrameMonster& monster, MonsterState state, const Args& args) override {}

    Ptr<BattleFunData> data;
};

}  // namespace Game
