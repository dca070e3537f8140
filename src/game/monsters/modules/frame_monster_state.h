#pragma once

#include "framework/core/states/state.h"
#include "game/battle/battle_states.h"
#include "game/monsters/modules/frame_monster_system.h"

namespace Game {

/// What a monster is doing. Each change is told to its control module first, and then to the battle.
class FrameMonsterState : public FrameMonsterSystem, public IState<MonsterState> {
public:
    using FrameMonsterSystem::FrameMonsterSystem;

    /// Tells nobody.
    void Recycle() override { State = MonsterState::Recycled; }

private:
    void OnAddStateSuccess(MonsterState state, const Args& args) override;
    void OnRemoveStateSuccess(MonsterState state, const Args& args) override;
};

}  // namespace Game
