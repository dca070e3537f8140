// The kinds whose reaction to a hit, whose death or whose choice of skill differs from the game monster's: the bosses
// but Mammon, the self-destructing hell dog, the bursting raven and the gold goblin.

#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/core/reflection.h"
#include "framework/core/text/splite_key.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/resources/effects/scene_effect.h"
#include "framework/resources/loading/object_mgr.h"
#include "game/data/config/monster_data.h"
#include "game/engagement/achievement_system.h"
#include "game/engagement/task_system.h"
#include "game/monsters/boss_components.h"
#include "game/monsters/game_monster.h"
#include "game/monsters/kinds/npc_klok_ctrl.h"
#include "game/monsters/modules/game_monster_modules.h"
#include "game/monsters/monster_system.h"
#include "game/monsters/skills/skill.h"
#include "game/pets/battle_pet.h"
#include "game/role/damage/damage_info.h"
#include "game/role/damage/damage_kinds.h"
#include "game/role/damage/explosion.h"
#include "game/startup/audio_system.h"

namespace Game {
namespace {

// Compared with the objField of the skill rows to find the one for the hell dog's blast.
constexpr char kSelfDestruct[] = "SelfDestruct";
constexpr char kBlastSound[] = "bs_m_zibao";
constexpr char kBlastEffect[] = "Particle_RPGExplosion";
constexpr char kRavenBroken[] = "Particle_MonsterBroken9";
constexpr float kBlastDelay = 0.1f;
// Counted from the blast, not from the death: a hell dog is recycled 0.1 + 1 = 1.1 seconds after
// OnDie.
constexpr float kCorpseTime = 1;
constexpr float kHurtStateTime = 0.2f;
/// Below this share of its health the FoodKing uses the second half of its skills.
constexpr float kSecondHalfShare = 0.4f;

// The effect is parented to the shared temporary transform and not to the monster, whose body may
// be recycled while it still plays. When no effect can be allocated, nothing is shown.
void PlayTemporary(std::string_view effectName, Vector3 position) {
    if (const Ref<SceneEffect> effect = SceneEffect::Allocate(effectName)) {
        effect->Play(CommonSceneObjects::Instance().MTempMemoryTrans(), position, Vector3(0), Vector3(0), Vector3(1));
    }
}

}  // namespace

/// The monsters that leave at once when they die, without a die clip, and count their kill themselves.
class ImmediateDeathCtrl : public GameMonsterCtrl {
public:
    using GameMonsterCtrl::GameMonsterCtrl;

protected:
    // Shared ending for the OnDie overrides below. It dereferences damageInfo, so that must not be
    // null, while a missing body merely skips the broken effect.
    void Leave(const Ptr<DamageInfo>& damageInfo, Ref<DamagePart> damagePart, bool showsBroken) {
        const DeadMode deadMode = GetMonsterDeadMode(damagePart, *damageInfo);
        Monster->State->AddStation(MonsterState::Death, {deadMode, damageInfo});
        // Has to come before the recycling, while the body still stands where the monster died.
        if (const Ref<GameMonsterComponent> body = Body(); body && showsBroken) body->ShowBrokenEffect(damagePart);
        Monster->Recycle2Cache();
        AchievementSystem::Instance().UpdateAchievement(AchievementSubType::AchievementKillWayMonsters, {deadMode, 1});
        TaskSystem::Instance().TryGetBranchTask(BranchType::KillMonster, {Monster->RunData->monsterData->ID});
    }
};

/// Bursts in a cloud that hurts nobody.
class RavenCtrl final : public ImmediateDeathCtrl {
public:
    using ImmediateDeathCtrl::ImmediateDeathCtrl;

protected:
    // Both effects are placed before Leave, which gives the body back to the cache. The broken
    // effect is played here at brokenPont, so Leave is told not to show another.
    void OnDie(Ptr<DamageInfo> damageInfo, Ref<DamagePart> damagePart) override {
        PlaySound(kBlastSound);
        if (const Ref<GameMonsterComponent> body = Body()) {
            PlayTemporary(kBlastEffect, body->Owner().Position());
            if (body->brokenPont) PlayTemporary(kRavenBroken, body->brokenPont->Position());
        }
        Leave(damageInfo, damagePart, false);
    }
};

// Plays the kill sound and the body's own death effects, then leaves with the broken effect of the
// part that was hit.
class BelphegorCtrl final : public ImmediateDeathCtrl {
public:
    using ImmediateDeathCtrl::ImmediateDeathCtrl;

protected:
    void OnDie(Ptr<DamageInfo> damageInfo, Ref<DamagePart> damagePart) override {
        AudioSystem::PlayAudio(GameMonsterCtrl::kKillSound, false);
        // In GameMonsterComponent this hides the volumes and the shadow and swaps the life effect
        // for the death effect.
        Monster->View->BeforeDie();
        Leave(damageInfo, damagePart, true);
    }
};

// Disappears without a sound or an effect of its own.
class MountCtrl final : public ImmediateDeathCtrl {
public:
    using ImmediateDeathCtrl::ImmediateDeathCtrl;

protected:
    void OnDie(Ptr<DamageInfo> damageInfo, Ref<DamagePart> damagePart) override {
        Leave(damageInfo, damagePart, false);
    }
};

/// Explodes a moment after its death, hurting every agent around it once with its "SelfDestruct" row.
class HellDogCtrl final : public GameMonsterCtrl {
public:
    using GameMonsterCtrl::GameMonsterCtrl;

    void OnRecycle() override {
        GameMonsterCtrl::OnRecycle();
        // The pending callback may be the blast or the recycling; neither may run on a dog that
        // has already gone back to the cache.
        dieTT.Stop();
    }

    // Builds the hit for one target. A dog with skills names its first one as the source;
    // otherwise only the monster is named and skillData is read, so OnDie must have found the row
    // by then.
    Ptr<DamageInfo> GetDamageInfo(Ref<IDamagable> damageable, DamageType damageType, const std::string& damageSubType,
                                  float damage, float force, Vector3 dir) {
        const std::vector<Ptr<Skill>>& skills = Monster->Skill->GetSkills();
        if (!skills.empty()) {
            return DamageInfo::CreateDamageInfo<DamageInfo_MonsterSkill>(Monster, damageable, damageType, damageSubType,
                                                                         damage, dir, force,
                                                                         {Monster, Ref<Skill>(skills.front())});
        }
        // Without a skill of its own, the blast's row stands in for it.
        const Ptr<DamageInfo> hit = DamageInfo::CreateDamageInfo<DamageInfo_MonsterSkill>(
            Monster, damageable, damageType, damageSubType, damage, dir, force, {Monster});
        hit->damageValue *= skillData->damageFac;
        return hit;
    }

    // Serves two waits in turn: first the delay before the blast, then the time until the
    // recycling, which Explode starts from within the first callback.
    TimerSlot dieTT;
    // Looked up again at each death and kept, because Explode and GetDamageInfo need it after
    // OnDie has returned.
    Ptr<MonsterSkillData> skillData;

protected:
    // Prepares the blast and leaves the rest to Explode. The targets and their offsets are
    // gathered now, so an agent who walks in during the delay is spared, and one who walks out is
    // still hit.
    void OnDie(Ptr<DamageInfo> damageInfo, Ref<DamagePart> damagePart) override {
        // The pet that made the kill lets go of its target at once, since the dog stays around
        // until the blast is over.
        if (const Ref<BattlePet> pet = damageInfo ? damageInfo->damageMaker.As<BattlePet>() : nullptr)
            pet->targetMonster = nullptr;
        skillData = MonsterSystem::Instance().monsterSkillDataTable->Where(
            [](const MonsterSkillData& row) { return row.objField == kSelfDestruct; });
        const MonsterData& row = *Monster->RunData->monsterData;
        std::vector<ExplosionTarget> targets;
        float value = 0;
        const Ref<GameMonsterComponent> body = Body();
        if (!skillData) {
            // The target list stays empty here, which also keeps Explode from reading the missing
            // row: it uses skillData only inside its loop. The sound, the effect and the recycling
            // still follow.
            Log::Error(
                Format("hell dog {0} has no skill row \"{1}\", and its blast hurts nobody", row.ID, kSelfDestruct));
        } else if (body) {
            // Only the first part of damageRange is used, as the radius.
            const std::vector<std::string> range = Split(skillData->damageRange, SpliteKey::splite1);
            const float radius = range.empty() ? 0 : TypeCastEx::ToFloat(range.front());
            // A factor of 2 and a base damage of 50 give 100 here.
            value = skillData->damageFac * row.baseDamage;
            targets = IExplosiveEx::GetIdamagables(body->Owner().Position(), radius, body->explosionHurtLayer,
                                                   Ref<IAgent>(Monster.Get()));
        }
        // The lambda holds copies of the targets and the damage, because OnDie's locals are gone
        // when it runs.
        dieTT.Start(kBlastDelay, Bind(this, [this, targets, value, damageInfo, damagePart] {
                        Explode(targets, value, damageInfo, damagePart);
                    }));
        TaskSystem::Instance().TryGetBranchTask(BranchType::KillMonster, {row.ID});
    }

private:
    // Second stage of the death. The Death state is added only here, after the targets have been
    // hurt, and not in OnDie.
    void Explode(const std::vector<ExplosionTarget>& targets, float value, const Ptr<DamageInfo>& damageInfo,
                 Ref<DamagePart> damagePart) {
        for (const ExplosionTarget& target : targets) {
            // Collected a tenth of a second ago: it may have gone since.
            const Ref<IDamagable> damagable = target.damagable;
            if (!damagable || !damagable->canHurt()) continue;
            damagable->OnExplosionHurt(GetDamageInfo(damagable, skillData->damageType, skillData->damageSubType, value,
                                                     skillData->force, target.offset));
        }
        PlaySound(kBlastSound);
        const Ref<GameMonsterComponent> body = Body();
        if (body) PlayTemporary(kBlastEffect, body->Owner().Position());
        Monster->State->AddStation(MonsterState::Death, {GetMonsterDeadMode(damagePart, *damageInfo), damageInfo});
        // Hidden rather than recycled: the monster itself is kept for kCorpseTime more.
        if (body) body->Owner().SetActive(false);
        dieTT.Start(kCorpseTime, Bind(this, [this] { Monster->Recycle2Cache(); }));
    }
};

/// A light reaction to hits: no flinch, no stiffness, no broken skill.
class FoodKingCtrl final : public GameMonsterCtrl {
public:
    using GameMonsterCtrl::GameMonsterCtrl;

    void OnRecycle() override {
        GameMonsterCtrl::OnRecycle();
        // A timer left running would remove the Hurt state from the next life of this monster.
        hurtStateTT.Stop();
    }

    TimerSlot hurtStateTT;

protected:
    void OnHurt(Ptr<DamageInfo> damageInfo, Ref<DamagePart>) override {
        // With hits at 0 and 0.15 seconds, Hurt ends at 0.35 and not at 0.2.
        Monster->State->AddStation(MonsterState::Hurt, {damageInfo});
        // Each hit restarts the one timer, so that an earlier one cannot end the Hurt of a later one.
        hurtStateTT.Start(kHurtStateTime, Bind(this, [this] { Monster->State->RemoveStation(MonsterState::Hurt); }));
        SetHurtEffect(*damageInfo);
    }
};

/// Chooses among the first half of its skills while it has 40 % of its health or more, and among the second half
/// below that, by weight alone.
class FoodKingSkill final : public GameMonsterSkill {
public:
    using GameMonsterSkill::GameMonsterSkill;

protected:
    // Returns null when nothing in the current half is ready, and the caller's second argument is
    // ignored.
    Ptr<Skill> OnGetSkill(SkillType type, bool) override {
        // No skill is offered while the monster is still being born.
        if (Monster->State->ContainsState(MonsterState::Born)) return nullptr;

        // An odd count gives the extra skill to the second half: of five, indices 0 and 1 are the
        // first half and 2 to 4 the second. A single skill belongs to the second half, so it is
        // not offered until health falls below the threshold.
        const size_t half = skills.size() / 2;
        // With 1000 maximum health, 400 still counts as the first half and 399 as the second. It
        // is worked out on each call, so healing back over the line returns to the first half.
        const bool isFirstHalf = Monster->RunData->curHp >= Monster->RunData->maxHp * kSecondHalfShare;
        Ptr<Skill> best;
        for (size_t index = 0; index < skills.size(); ++index) {
            const Ptr<Skill>& skill = skills[index];
            if (skill->cooling || (index < half) != isFirstHalf || skill->type != type) continue;
            // The strict comparison lets the earlier skill win when weights are equal.
            if (!best || skill->weight > best->weight) best = skill;
        }
        return best;
    }
};

// Like the other kinds below, it only swaps modules: what it does not override is made by
// GameMonster.
class HellDog final : public GameMonster {
protected:
    Ptr<FrameMonsterCtrl> InitCtrl() override { return New<HellDogCtrl>(this); }
};

class Raven final : public GameMonster {
protected:
    Ptr<FrameMonsterCtrl> InitCtrl() override { return New<RavenCtrl>(this); }
};

// Replaces two modules, since both its reaction to hits and its choice of skill are its own.
class FoodKing final : public GameMonster {
protected:
    Ptr<FrameMonsterCtrl> InitCtrl() override { return New<FoodKingCtrl>(this); }
    Ptr<FrameMonsterSkill> InitSkill() override { return New<FoodKingSkill>(this); }
};

class NPC_Klok final : public GameMonster {
protected:
    Ptr<FrameMonsterCtrl> InitCtrl() override { return New<NPC_KlokCtrl>(this); }
};

class Mount final : public GameMonster {
protected:
    Ptr<FrameMonsterCtrl> InitCtrl() override { return New<MountCtrl>(this); }
};

class Belphegor final : public GameMonster {
protected:
    Ptr<FrameMonsterCtrl> InitCtrl() override { return New<BelphegorCtrl>(this); }
};

// The kinds add no fields, so none are listed. Each class bears the name of its MonsterModel, and
// renaming one would break that match.
TORVEX_TYPE(HellDog, GameMonster);
TORVEX_TYPE(Raven, GameMonster);
TORVEX_TYPE(FoodKing, GameMonster);
TORVEX_TYPE(NPC_Klok, GameMonster);
TORVEX_TYPE(Mount, GameMonster);
TORVEX_TYPE(Belphegor, GameMonster);

}  // namespace Game
