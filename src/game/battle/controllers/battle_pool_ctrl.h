#pragma once

#include <string>
#include <vector>

#include "game/battle/battle_ctrl.h"

namespace Game {

/// Fills the pools beforehand, so that nothing is loaded in the middle of the fight.
class BattlePoolCtrl final : public BattleCtrl<BattlePoolCtrl> {
public:
    /// The effect of a hit on a surface with that tag.
    static std::string GetParticleName(std::string_view hitTag) { return "Particle_" + std::string(hitTag); }
    static std::string GetParticleName(EnumValue value) { return GetParticleName(value.ToString()); }

    /// The names of all the templates that it pools.
    static std::vector<std::string> PooledTemplates();

    void OnReady() override;
};

/// Comes last: empties the pools when a battle is left, and starts the lobby's music.
class BattleFinallyCtrl final : public BattleCtrl<BattleFinallyCtrl> {
public:
    void OnExit() override;

    /// The level just left was the tutorial's first.
    bool isNew = false;
};

}  // namespace Game
