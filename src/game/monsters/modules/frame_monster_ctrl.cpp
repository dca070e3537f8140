/*
 * Takes a monster from birth through its hits and its holds. `OnBron` marks it as born and may
 * wait, then one of two birth paths leads to `OnStartUp` and takes the mark off again. Damage
 * enters through `DoHurt`, which has the run data work out the health left and then hands over to
 * `OnHurt` or `OnDie`. Imprisonment and dizziness share the timer `imprisonedTT_`, so the time
 * left on it decides whether a new hold is accepted. Registration in `Init` or `ReInit` must come
 * first for battle events to arrive, and it lasts until the battle flow exits.
 */
#include "game/monsters/modules/frame_monster_ctrl.h"

#include "framework/core/text/type_cast_ex.h"
#include "framework/core/time/time_task.h"
#include "framework/resources/effects/scene_effect.h"
#include "framework/resources/loading/object_mgr.h"
#include "game/battle/battle_listener_mgr.h"
#include "game/battle/battle_mediation.h"
#include "game/battle/level/level_text.h"
#include "game/data/event_id.h"
#include "game/monsters/frame_monster.h"
#include "game/monsters/game_monster_component.h"
#include "game/role/battle_role.h"
#include "game/role/battle_role_view_ctrl.h"
#include "game/startup/audio_system.h"

namespace Game {
namespace {

constexpr char kImprisonedEffect[] = "Particle_Imprisoned";
constexpr float kBirthTurnSpeed = 20;
constexpr float kBirthTurnOffset = 10;

struct BirthLook {
    const char* effect;
    const char* sound;
    float bornDelay;
};

// The type is tested before the level, so an `NPC_Klok` of level A still gets its own effect and
// waits 0.95 seconds, not 1.9. A level without a case looks like level C but is silent, because
// `PlaySound` skips an empty name.
BirthLook BirthLookOf(const MonsterData& data, MonsterLevel level) {
    if (data.monsterType == MonsterType::NPC_Klok) return {"Particle_KlokBorn", "bs_m_guaixian_1", 0.95f};
    switch (level) {
        case MonsterLevel::C:
            return {"Particle_MonsterBorn", "bs_m_guaixian_1", 0.95f};
        case MonsterLevel::B:
            return {"Particle_MonsterBornB", "bs_m_guaixian_2", 1.4f};
        case MonsterLevel::A:
            return {"Particle_MonsterBron", "bs_m_guaixian_3", 1.9f};
        default:
            return {"Particle_MonsterBorn", "", 0.95f};
    }
}

bool TurnsAtBirth(MonsterModel model) {
    return model != MonsterModel::FoodKing && model != MonsterModel::Mammon;
}

}  // namespace

void FrameMonsterCtrl::Init() {
    BattleListenerMgr::Instance().RegisteListener(this);
}

void FrameMonsterCtrl::ReInit() {
    BattleListenerMgr::Instance().RegisteListener(this);
}

void FrameMonsterCtrl::StopListening() {
    BattleListenerMgr::Instance().UnRegisteListener(this);
}

void FrameMonsterCtrl::OnBattleFlowExit() {
    StopListening();
}

void FrameMonsterCtrl::PlaySound(const std::string& name) const {
    // The sound needs a place to play at, so a monster without a body stays silent.
    const Ref<SceneObject> body = Monster->View->Transform();
    if (name.empty() || !body) return;
    AudioSystem::PlayAudio(name, body->Position());
}

void FrameMonsterCtrl::OnBron() {
    // The state goes on before any delay, so it covers the wait as well as the birth itself.
    Monster->State->AddStation(MonsterState::Born);

    const float delay = TypeCastEx::ToFloat(Value(Monster->MonsterInfo->delayBron));
    // With a delay of 2 the birth begins two seconds later; with 0 or less it begins within this
    // call, and may even be finished when the call returns.
    if (delay > 0) {
        timeTaskDelayBron_.Start(delay, Bind(this, &FrameMonsterCtrl::BeginBirth));
    } else {
        BeginBirth();
    }
}

const char* FrameMonsterCtrl::BirthSound(const MonsterData& data, const MonsterBaseData& base) {
    return BirthLookOf(data, base.level).sound;
}

// With neither flag set, the birth has an effect. `isTimeLine` wins over `isBreakBron`: it starts
// the monster at once, without clip or sound, while `isBreakBron` alone allows the body's own
// birth clip.
void FrameMonsterCtrl::BeginBirth() {
    const FrameMonsterInfo& info = *Monster->MonsterInfo;
    if (!info.isTimeLine && !info.isBreakBron) return BornWithEffect();
    BornWithoutEffect(!info.isTimeLine);
}

void FrameMonsterCtrl::BornWithEffect() {
    const FrameMonsterRunData& runData = *Monster->RunData;
    const BirthLook look = BirthLookOf(*runData.monsterData, runData.monsterBaseData->level);
    PlaySound(look.sound);

    const Vector3 point = LevelText::ToVector(Monster->MonsterInfo->pos);
    const Ref<SceneEffect> effect = SceneEffect::Allocate(look.effect);
    if (effect) {
        // The effect stands at the record's position, not at the body, which starts up only when
        // the birth ends.
        effect->SetIgnoreTimeScale(true).Play(CommonSceneObjects::Instance().MEffectTrans(), point, Vector3(0),
                                              Vector3(runData.monsterData->bronEffectScale));
    }
    // The timer starts even if no effect could be allocated, so the birth still finishes. Like the
    // effect, it ignores the time scale, which keeps the two in step while the game is slowed.
    timeTaskBron_.Start(look.bornDelay, Bind(this, &FrameMonsterCtrl::FinishBirthWithEffect)).SetIgnoreTimeScale(true);
}

void FrameMonsterCtrl::FinishBirthWithEffect() {
    // One that was killed while its birth effect played stays dead.
    if (!Monster->RunData->IsAlive()) return;

    // Start-up runs while the monster still counts as being born; the state goes only once the
    // modules are running.
    OnStartUp();
    Monster->State->RemoveStation(MonsterState::Born);
    Monster->Skill->AfterBornSkillEnterCD();
    // There may be no role to turn to, and then the monster keeps its facing.
    if (TurnsAtBirth(Monster->MonsterInfo->model) && BattleMediation::role) {
        Monster->View->Rotate2Target(BattleMediation::role->ViewCtrl->centerTrans, kBirthTurnSpeed, kBirthTurnOffset);
    }
    PlaySound(Monster->RunData->monsterBaseData->bronSound);
}

void FrameMonsterCtrl::BornWithoutEffect(bool mayAnimate) {
    const Ref<GameMonsterComponent> body = Monster->View->MonoComponent.As<GameMonsterComponent>();
    const std::string bornClip = body ? body->aniName : std::string();
    if (mayAnimate && !bornClip.empty()) {
        // The view and the animator are started ahead of the rest, since the animator is off until
        // its start-up and the clip could not be seen otherwise. The full start-up follows when
        // the clip is over.
        Monster->View->StartUp();
        Monster->Anim->StartUp();
        // The birth lasts as long as the clip. A clip that the model lacks gives 0, so the timer
        // then starts with no time to wait.
        const float length = Monster->Anim->Play(bornClip);
        timeTaskBron_.Start(length, Bind(this, &FrameMonsterCtrl::FinishBirthWithoutEffect));
    } else {
        OnStartUp();
        Monster->Skill->AfterBornSkillEnterCD();
        Monster->State->RemoveStation(MonsterState::Born);
    }
    if (mayAnimate) PlaySound(Monster->RunData->monsterBaseData->bronSound);
}

void FrameMonsterCtrl::FinishBirthWithoutEffect() {
    // A monster killed during its clip must not be started up afterwards.
    if (!Monster->RunData->IsAlive()) return;

    OnStartUp();
    Monster->Skill->AfterBornSkillEnterCD();
    Monster->State->RemoveStation(MonsterState::Born);
}

// Hits on a dead monster are dropped before they reach the run data. A result of exactly 0 is
// already a death, so `OnHurt` sees only monsters with health left.
void FrameMonsterCtrl::DoHurt(Ptr<DamageInfo> damageInfo, Ref<DamagePart> damagePart) {
    if (!Monster->RunData->IsAlive()) return;

    const float hp = Monster->RunData->OnHurt(damageInfo);
    if (hp <= 0) {
        OnDie(damageInfo, damagePart);
    } else {
        OnHurt(damageInfo, damagePart);
    }
}

bool FrameMonsterCtrl::AcceptsHold(MonsterState hold, bool isSusceptible, float duration) const {
    // With 3 seconds left, a new hold of 3 is refused and one of 3.5 is taken. This test comes
    // first, so a hold that is too short sends no immunity event.
    if (duration <= leftTime()) return false;
    if (!Monster->View->MonoComponent) return false;
    if (isSusceptible) return true;

    EventCenter::SendEvent(EventType::Battle, EventID::MonsterImmunityState, hold, Monster);
    return false;
}

void FrameMonsterCtrl::Imprison(float duration) {
    if (!AcceptsHold(MonsterState::Imprisoned, Monster->RunData->monsterData->canImprison, duration)) return;
    // The old hold is ended only after the new one is accepted; a refused one leaves it untouched.
    EndHold();

    // `AcceptsHold` has already turned away a monster without this component, so it can be used
    // here without a check.
    const Ref<SceneObject> chest = Monster->View->MonoComponent->chestPont;
    imprisonEffect_ = SceneEffect::Allocate(kImprisonedEffect, SceneEffect::kUntilRecycled);
    if (imprisonEffect_) {
        imprisonEffectLoan_ = imprisonEffect_->Loan();
        imprisonEffect_->Play(chest, Monster->View->Transform()->Position(), Vector3(0), Vector3(0), Vector3(1));
    }
    Monster->Move->Enable(false);
    imprisonedTT_.Start(duration, Bind(this, [this] { OnHoldOver(MonsterState::Imprisoned); }))
        .AddRunningListener(Bind(this, [this](TimeTask&) {
            // A monster that dies in its prison loses the effect on the next tick, not when the
            // time is up. Later ticks find the reference empty and do nothing.
            if (!Monster->RunData->IsAlive()) RecycleImprisonEffect();
        }));
    Monster->State->AddStation(MonsterState::Imprisoned);
}

void FrameMonsterCtrl::UnImprison() {
    Monster->Move->Enable(true);
    Monster->State->RemoveStation(MonsterState::Imprisoned);
    RecycleImprisonEffect();
}

void FrameMonsterCtrl::Dizziness(float duration) {
    if (!AcceptsHold(MonsterState::Dizziness, Monster->RunData->monsterData->canDizziness, duration)) return;
    EndHold();

    Monster->Move->Enable(false);
    imprisonedTT_.Start(duration, Bind(this, [this] { OnHoldOver(MonsterState::Dizziness); }));
    Monster->State->AddStation(MonsterState::Dizziness);
}

void FrameMonsterCtrl::UnDizziness() {
    Monster->Move->Enable(true);
    Monster->State->RemoveStation(MonsterState::Dizziness);
}

/// A new hold ends the one under way as its own end would, but leaves the monster held.
void FrameMonsterCtrl::EndHold() {
    // The timer goes first, so that the old hold's end cannot run during the new one and free the
    // monster early.
    imprisonedTT_.Stop();
    Monster->State->RemoveStation(MonsterState::Imprisoned);
    Monster->State->RemoveStation(MonsterState::Dizziness);
    RecycleImprisonEffect();
}

void FrameMonsterCtrl::OnHoldOver(MonsterState hold) {
    Monster->State->RemoveStation(hold);
    // Movement comes back only for the living; the state and the effect go in either case.
    if (Monster->RunData->IsAlive()) Monster->Move->Enable(true);
    RecycleImprisonEffect();
}

void FrameMonsterCtrl::RecycleImprisonEffect() {
    // The effect is pooled, so it may have gone back and been lent out again since. The loan
    // number noted at allocation tells the two cases apart, and keeps this from recycling an
    // effect that now serves someone else.
    if (imprisonEffect_ && imprisonEffect_->Loan() == imprisonEffectLoan_) PoolableUtil::Recycle(imprisonEffect_);
    imprisonEffect_ = nullptr;
    imprisonEffectLoan_ = 0;
}

// Used on recycling, at the game's end and on a restart, so that no birth or hold left pending
// fires into what comes next.
void FrameMonsterCtrl::StopTimers() {
    timeTaskBron_.Stop();
    timeTaskDelayBron_.Stop();
    imprisonedTT_.Stop();
}

}  // namespace Game
