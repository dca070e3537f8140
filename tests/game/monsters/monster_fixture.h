#pragma once

#include <vector>

#include "game/monsters/frame_monster.h"
#include "game/monsters/skills/skill.h"
#include "game/role/damage/damagable.h"

namespace Testing {

/// Whatever a monster fights: it keeps the hits that it takes, and the buffs that it is given.
class TargetDummy final : public Engine::Component, public Game::IDamagable, public Game::IAgent {
public:
    Engine::Ref<Game::IAgent> agent() const override { return const_cast<TargetDummy*>(this); }
    Game::AgentType agentType() const override { return Game::AgentType::Player; }
    Engine::Ref<Game::IBuffer> buffer() const override { return nullptr; }
    const Game::IDamageReduction* damageReduction() const override { return nullptr; }
    Engine::Ref<Engine::SceneObject> Trans() const override { return const_cast<Engine::SceneObject*>(&Owner()); }
    bool canHurt() const override { return true; }
    void OnHurt(Engine::Ptr<Game::DamageInfo> damageInfo) override { hits.push_back(damageInfo); }
    void OnExplosionHurt(Engine::Ptr<Game::DamageInfo> damageInfo) override { hits.push_back(damageInfo); }

    std::vector<Engine::Ptr<Game::DamageInfo>> hits;
};

/// A monster of the plainest modules, standing at the origin and facing +z, with a target that the test places. Its
/// release clip lasts `kReleaseTime` and its cast clip `kCastTime`.
class FixtureMonster final : public Game::FrameMonster {
public:
    static constexpr float kBaseDamage = 10;

    FixtureMonster();

    void Init(Engine::Ptr<Game::FrameMonsterInfo> info, Arrived callback) override {}
    bool ReInit(Engine::Ptr<Game::FrameMonsterInfo> info) override { return true; }
    void RevertHpByValue(float hp) override {}
    void RevertHpByPercent(float percent) override {}
    void CutHpByValue(Engine::Ref<Game::IDamageMaker>, Game::DamageType, const std::string&, float) override {}
    void CutHpByPercent(Engine::Ref<Game::IDamageMaker>, Game::DamageType, const std::string&, float, float) override {}

    /// The skill of that kind, made by its name from a row with these columns.
    Engine::Ptr<Game::Skill> AddSkill(const std::string& className, Engine::Ptr<Game::MonsterSkillData> row);
    /// Makes it the current skill, and uses it.
    void Use(Game::Skill& skill);
    /// The release clip reaches its marked frame.
    void SendReleaseOut();
    bool Holds(Game::MonsterState state) const { return State->ContainsState(state); }

    Engine::Ref<Engine::SceneObject> body;
    Engine::Ref<TargetDummy> target;

protected:
    Engine::Ptr<Game::FrameMonsterCtrl> InitCtrl() override { return nullptr; }
    Engine::Ptr<Game::FrameMonsterSkill> InitSkill() override { return nullptr; }
    Engine::Ptr<Game::FrameMonsterRunData> InitRunData() override { return nullptr; }
};

/// A skill row: id 1, melee, "range" and "damageRange" as given, the release clip "Fixture@Skill@Release".
Engine::Ptr<Game::MonsterSkillData> SkillRow(const std::string& range, const std::string& damageRange,
                                             float castTime = 0.5f, float cd = 2);

}  // namespace Testing
