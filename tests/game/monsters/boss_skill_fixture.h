#pragma once

#include <gmock/gmock.h>

#include <string>
#include <utility>
#include <vector>

#include "game/monsters/monster_fixture.h"
#include "game/support/game_data.h"

namespace Testing {

using AssetFiles = std::vector<std::pair<std::string, std::string>>;

/// A plain scene effect of 0.3 s for each of these names.
AssetFiles PlainEffects(const std::vector<std::string>& names);

/// Skills of a boss on the plainest monster, at the origin facing +z, with the target 10 ahead: their release point
/// is 1 up on the body and stands for each of the skill's other points too. `assets` are mounted before the game's
/// data starts.
class BossSkillFixture : public testing::Test {
protected:
    BossSkillFixture(const AssetFiles& assets, size_t otherPoints);

    void PlaceTarget(Engine::Vector3 position) const;
    /// The skill's other points: that many, each the release point.
    void SetPoints(size_t count) const;

    /// Made by its name from a row of these `args`, cast for `castTime`, its release point on the monster's chest.
    Engine::Ptr<Game::Skill> Make(const std::string& kind, const std::string& args,
                                  const std::string& effect = "Particle_TestFx", float castTime = 0);
    /// Made as by `Make` and used, a frame in.
    Engine::Ptr<Game::Skill> Use(const std::string& kind, const std::string& args,
                                 const std::string& effect = "Particle_TestFx", float castTime = 0);

    GameData data_;
    const Engine::Ptr<FixtureMonster> monster = Engine::New<FixtureMonster>();
    Engine::Ref<Engine::SceneObject> point_;
};

}  // namespace Testing
