/*
 * Decides how a monster reacts to hits, state changes and death, and reports its end to tasks,
 * achievements and the handbook. OnHurt and OnDie mostly work by adding states to the state
 * module, which calls back into OnAddStateSuccess and OnRemoveStateSuccess, where movement, skills
 * and animation are driven. Timers end the temporary states and finish the dying. The flags
 * isHurtCD_, isCasting_, isBorn_, isChase3_ and isRunAway_ together decide whether a hit may
 * interrupt the monster. ReInit resets them for a new life, while OnRecycle stops the timers and
 * recycles the modules.
 */
#include "game/monsters/modules/game_monster_ctrl.h"

#include <algorithm>
#include <cmath>

#include "engine/core/type.h"
#include "framework/core/pools/poolable_util.h"
#include "framework/resources/effects/scene_effect.h"
#include "framework/resources/loading/object_mgr.h"
#include "game/battle/battle_mediation.h"
#include "game/battle/controllers/battle_time_line_ctrl.h"
#include "game/battle/controllers/battle_value_ctrl.h"
#include "game/data/config/entry_data.h"
#include "game/data/config/level_data.h"
#include "game/data/data_system.h"
#include "game/data/event_id.h"
#include "game/data/player/player_level_data.h"
#include "game/engagement/achievement_system.h"
#include "game/engagement/task_system.h"
#include "game/modes/battle_mode_base.h"
#include "game/modes/battle_mode_system.h"
#include "game/monsters/frame_monster.h"
#include "game/monsters/game_monster_component.h"
#include "game/monsters/monster_system.h"
#include "game/monsters/skills/skill.h"
#include "game/progression/handbook_system.h"
#include "game/progression/level_system.h"
#include "game/role/battle_role.h"
#include "game/role/buffs/buff_ctrl.h"
#include "game/role/bullets/bullet.h"
#include "game/role/damage/damage_info.h"
#include "game/role/damage/fire_area.h"
#include "game/role/entries/battle_entry_ctrl.h"
#include "game/role/weapons/weapon4battle.h"
#include "game/scene/scene_events.h"
#include "game/startup/audio_system.h"

namespace Game {
namespace {

void PlayChaseSound(const char* sound) {
    // An empty name means that the model has no chase sound; the pointer itself must not be null.
    if (*sound) AudioSystem::PlayAudio(sound, true);
}

constexpr int kDefensiveBuff = 18;
// Caps the halving in OnHurt, so a stiffness never gets shorter than half the row's duration.
constexpr int kMostStiffnesses = 2;
constexpr float kHurtStateTime = 0.2f;
constexpr float kTipDelay = 15;

/// Whether the maker is of the class of that full name or of one derived from it. A class that the build lacks
/// matches nothing.
bool IsOfClass(const Ref<IDamageMaker>& maker, std::string_view fullName) {
    // The test uses the object's run-time class, so a null maker matches nothing either.
    const Object* object = maker.GetObject();
    const Type* type = Type::Find(fullName);
    return object && type && Type::Of(typeid(*object)).IsA(*type);
}

bool IsWeaponShot(const Ref<IDamageMaker>& maker) {
    return maker.Is<Weapon4Battle>() || maker.Is<Bullet>();
}

bool IsTrap(const Ref<IDamageMaker>& maker) {
    return IsOfClass(maker, "Game.OrganObject") || IsOfClass(maker, "Game.InteractiveObject") ||
           IsOfClass(maker, "Game.DamageObject") || IsOfClass(maker, "Game.Bullet_Explosion");
}

bool Shatters(const Ref<IDamageMaker>& maker) {
    return IsOfClass(maker, "Game.RPG") || IsOfClass(maker, "Game.Bangalore");
}

// Both strings are literals. An empty sound means silence, while the effect always has a name.
struct BrokenLook {
    const char* sound;
    const char* effect;
};

BrokenLook BrokenLookOf(MonsterModel model) {
    using enum MonsterModel;
    switch (model) {
        case TankDeal:
        case SpiderDeal:
        case HellHunter:
        case SwallowDeal:
        case Raider:
            return {"bs_explosion_sui_da", "Particle_MonsterBroken1"};
        case YoungDeal:
        case Zombie:
        case Zombie2:
        case Tentacle:
        case YoungDeal2:
        case Zombie3:
        case Zombie4:
        case Zombie5:
        case Zombie6:
        case Zombie7:
        case Duckweed:
        case ZombieArmed:
            return {"bs_explosion_sui_xiao", "Particle_MonsterBroken3"};
        case Spider:
            return {"bs_explosion_sui_xiao", "Particle_MonsterBroken2"};
        case Slime1:
        case Slime2:
            return {"bs_explosion_shi_sui", "Particle_MonsterBroken4"};
        case Succubus:
            return {"bs_explosion_sui_meimo", "Particle_MonsterBroken5"};
        case GiantSlime:
            return {"bs_explosion_jushi_sui", "Particle_MonsterBroken6"};
        case GiantSlimeBlack:
            return {"bs_explosion_jushi_sui", "Particle_MonsterBroken7"};
        case Slime1Black:
        case Slime2Black:
            return {"bs_explosion_shi_sui", "Particle_MonsterBroken8"};
        default:
            // Models not listed above shatter without a sound but still show an effect.
            return {"", "Particle_MonsterBroken1"};
    }
}

std::optional<ElementalDamage> ElementOf(const std::string& subType) {
    using enum ElementalDamage;
    for (const ElementalDamage element : {Flame, Corrosion, Freezing, Electric, Toxic, Erode}) {
        // The text must equal the enumerator's name exactly; other damage subtypes yield no
        // element, and so no material effect.
        if (subType == EnumName(element)) return element;
    }
    return std::nullopt;
}

MonsterClip::Hurt HurtOf(MonsterPart part) {
    using enum MonsterPart;
    switch (part) {
        case ArmLeft:
        case LegLeft:
        case HandLeft:
        case FootLeft:
            return MonsterClip::Hurt::LeftHurt;
        case ArmRight:
        case LegRight:
        case HandRight:
        case FootRight:
            return MonsterClip::Hurt::RightHurt;
        // Parts that are neither a left nor a right limb, such as the head, share the head clip.
        default:
            return MonsterClip::Hurt::HeadHurt;
    }
}

/// These warn of themselves as soon as they are born.
bool TipsAtOnce(MonsterType type) {
    return type == MonsterType::HellDog || type == MonsterType::Spider || type == MonsterType::Tentacle ||
           type == MonsterType::NPC_Klok;
}

float YJBSScale(MonsterLevel level) {
    // Multiplied with the row's view scale in OnDie: a view scale of 2 at level B gives an effect
    // scale of 3.
    if (level == MonsterLevel::B) return 1.5f;
    if (level == MonsterLevel::C) return 1.3f;
    return 1;
}

}  // namespace

Ref<GameMonsterComponent> GameMonsterCtrl::Body() const {
    // Gives null as well when the body is of another component class, so callers test the result
    // before use.
    if (!Monster || !Monster->View) return nullptr;
    return Monster->View->MonoComponent.As<GameMonsterComponent>();
}

void GameMonsterCtrl::ReInit() {
    // Nothing of a former life carries over.
    stiffCount_ = 0;
    // True means that the cool-down is over and the monster may flinch; StartHurtCD sets it to
    // false.
    isHurtCD_ = true;
    isCasting_ = false;
    isBorn_ = false;
    isChase3_ = false;
    isRunAway_ = false;
    FrameMonsterCtrl::ReInit();
}

void GameMonsterCtrl::OnStartUp() {
    // The modules start before the event is sent, so its listeners find a running monster.
    Monster->StartUp();
    const std::string& eventId = Monster->MonsterInfo->bronEventId;
    if (eventId.empty()) return;

    DefaultEventSender::Send(eventId);
    GameLog::LogFormat("怪物:{0} 启动：发送事件：{1}", Monster->MonsterInfo->dataId, eventId);
}

MonsterModel GameMonsterCtrl::GetTargetMonsterModel() const {
    using enum MonsterModel;
    // Variants are counted under one model in the handbook and the kill tasks: Zombie5 counts as
    // Zombie2, and Slime2 as Slime1. Zombie stays a kind of its own.
    switch (const MonsterModel model = Monster->MonsterInfo->model) {
        case Slime2:
            return Slime1;
        case Zombie3:
        case Zombie4:
        case Zombie5:
        case Zombie6:
        case Zombie7:
            return Zombie2;
        case Slime2Black:
            return Slime1Black;
        case Slime2Red:
            return Slime1Red;
        default:
            return model;
    }
}

// Hits

void GameMonsterCtrl::OnHurt(Ptr<DamageInfo> damageInfo, Ref<DamagePart> damagePart) {
    FrameMonster& monster = *Monster;
    monster.State->AddStation(MonsterState::Hurt, {damageInfo});
    // Asked once and kept, because a yes starts the cool-down and a second call could answer
    // differently.
    const bool isStiff = monster.RunData->IsStiff();

    FrameMonsterSkill& skills = *monster.Skill;
    // Held in a local so that the checks below still judge the skill that was running when the hit
    // came, whatever Break does to curSkill.
    const Ptr<Skill> skill = skills.curSkill;
    const bool isUsing = skills.isUsingSkill && skill;
    if (isUsing && skill->canBreak) {
        // Stiffness breaks a breakable skill unless it is a Translate skill. Without stiffness,
        // the skill breaks only when the monster may flinch and is not stiff already.
        const bool isBroken = (isStiff && skill->type != SkillType::Translate) ||
                              (CanFlinch() && !monster.State->ContainsState(MonsterState::Stiff));
        if (isBroken) skills.Break();
    }
    // A hit during an unbreakable skill causes no flinch but still uses up the cool-down, so the
    // monster does not flinch the moment the skill ends.
    if (isHurtCD_ && isUsing && !skill->canBreak) StartHurtCD();

    if (isStiff) {
        stiffCount_ = std::min(stiffCount_ + 1, kMostStiffnesses);
        // The first stiffness lasts the full time and later ones half of it: a stiffDuration of 2
        // gives 2, then 1, then 1 again, as the count stays at 2. ReInit sets the count back to
        // zero.
        const float duration = monster.RunData->monsterData->stiffDuration / std::exp2(float(stiffCount_ - 1));
        monster.State->AddStation(MonsterState::Stiff, {duration});
    } else if (CanFlinch() && !monster.State->ContainsState(MonsterState::Stiff)) {
        Flinch(damagePart);
    }
    // The Hurt state is a short mark with a timer of its own, independent of how long the hurt
    // clip plays.
    hurtStateTT_.Start(kHurtStateTime, Bind(this, [this] { Monster->State->RemoveStation(MonsterState::Hurt); }));
    if (const Ref<GameMonsterComponent> body = Body()) body->FlashOnHit();
    SetHurtEffect(*damageInfo);
}

bool GameMonsterCtrl::CanFlinch() const {
    // No flinch interrupts an unbreakable skill, a cast, the birth, the defensive chase or a
    // flight, nor does one come during the cool-down.
    return !Monster->Skill->IsUsingUnbreakableSkill() && isHurtCD_ && !isCasting_ && !isBorn_ && !isChase3_ &&
           !isRunAway_;
}

void GameMonsterCtrl::Flinch(Ref<DamagePart> damagePart) {
    // Deciding and walking stop until the clip has ended. The chase states are removed as well, so
    // that a later chase can be entered afresh and start its clip again.
    Halt();
    for (const MonsterState chase : {MonsterState::Chase1, MonsterState::Chase2, MonsterState::Chase3}) {
        Monster->State->RemoveStation(chase);
    }
    StartHurtCD();
    PlaySound(Monster->RunData->monsterBaseData->hurtSound);

    const float length = Monster->Anim->Play(HurtClip(damagePart));
    // The clip's length sets the pause. A monster that has died or become stiff meanwhile is not
    // resumed here: a dead one must stay halted, and the end of the stiffness calls Resume itself.
    hurtTT_.Start(length, Bind(this, [this] {
                      const FrameMonsterState& state = *Monster->State;
                      if (!state.ContainsState(MonsterState::Death) && !state.ContainsState(MonsterState::Stiff)) {
                          Resume();
                      }
                  }));
}

std::string GameMonsterCtrl::HurtClip(Ref<DamagePart> damagePart) const {
    const FrameMonsterAnim& anim = *Monster->Anim;
    std::string head = anim.GetAnimFullName(MonsterAnimType::Hurt, MonsterClip::Hurt::HeadHurt);
    if (!damagePart) return head;

    const std::string clip = anim.GetAnimFullName(MonsterAnimType::Hurt, HurtOf(damagePart->part));
    // A model without a clip for that side reports no length for it and falls back to the head
    // clip.
    return anim.GetLengthByName(clip) > 0 ? clip : head;
}

void GameMonsterCtrl::StartHurtCD() {
    isHurtCD_ = false;
    const Ref<GameMonsterComponent> body = Body();
    // Without a body the cool-down has a length of zero.
    hurtTimeTask_.Start(body ? body->hurtTime : 0, Bind(this, [this] { isHurtCD_ = true; }));
}

void GameMonsterCtrl::SetHurtEffect(const DamageInfo& info) {
    // The buff comes from the weapon now in hand, not from the damage maker, so it can differ from
    // the weapon that caused the hit.
    const Ref<Weapon4Battle> weapon = BattleMediation::currentWeapon;
    const int buffId = weapon ? weapon->basicData->buffId : 0;
    // A buff that is still active is neither added again nor announced again.
    if (buffId > 0 && !Monster->buffCtrl->IsHaveBuff(buffId)) {
        Monster->AddBuff(buffId, {info.damageMaker});
        const Ptr<BuffData> row = DataSystem::GetConfigTable<BuffData>()->Where(
            [buffId](const BuffData& candidate) { return candidate.ID == buffId; });
        if (info.damageMaker.Is<Bullet>() && row) {
            EventCenter::SendEvent(EventType::Battle, EventID::OnFlyMonsterSpecialTip, Monster, row->name);
        }
    }
    // Chapter bosses do take the buff above, but their material is left unchanged.
    if (Monster->RunData->monsterData->isChapterBoss) return;

    const std::optional<ElementalDamage> element = ElementOf(info.damageSubType);
    const Ref<GameMonsterComponent> body = Body();
    if (element && body) body->SetMaterialEffect(*element, damageEffectTime_);
}

// Death

DeadMode GameMonsterCtrl::GetMonsterDeadMode(Ref<DamagePart> damagePart, const DamageInfo& damageInfo) {
    // The order of the tests decides where several fit: a weapon shot that takes the whole health
    // in one hit is Instantkill even on the head, and a head that is also weak counts as Head.
    // With a maxHp of 100, a damageValue of 100 is enough for Instantkill.
    const Ref<IDamageMaker>& maker = damageInfo.damageMaker;
    if (maker) {
        if (IsWeaponShot(maker) && BattleMediation::isKillNow) {
            // The flag is used up by this one kill, so calling the method twice for the same death
            // can give two different answers.
            BattleMediation::isKillNow = false;
            return DeadMode::YJBS;
        }
        if (IsWeaponShot(maker) && damageInfo.damageValue >= Monster->RunData->maxHp) return DeadMode::Instantkill;
        if (IsTrap(maker)) return DeadMode::Trap;
    }
    if (damagePart && damagePart->part == MonsterPart::Head) {
        PlaySound("bs_m_baotou");
        return DeadMode::Head;
    }
    // Without a hit part, and with none of the maker cases above, the death counts as an
    // execution.
    if (!damagePart) return DeadMode::Excute;
    if (damagePart->isWeak) return DeadMode::Weak;
    return DeadMode::Normal;
}

void GameMonsterCtrl::OnDie(Ptr<DamageInfo> damageInfo, Ref<DamagePart> damagePart) {
    AudioSystem::PlayAudio(kKillSound, false);
    // A flinch or stiffness still running would otherwise resume the monster or play its clip over
    // the death.
    hurtTT_.Stop();
    stiffTimeTask_.Stop();
    Monster->View->BeforeDie();

    // Found before the state is added, since the state carries it on to OnDeath, which reports the
    // kill by it.
    const DeadMode deadMode = GetMonsterDeadMode(damagePart, *damageInfo);
    Monster->State->AddStation(MonsterState::Death, {deadMode, damageInfo});
    const Ref<GameMonsterComponent> body = Body();
    if (body) body->ShowBrokenEffect(damagePart);
    const MonsterClip::Die die = Monster->Anim->GetRandomAni(MonsterAnimType::Die, MonsterClip::Die::Die);
    const std::string dieSound = Monster->Anim->GetDieSound(die);

    const MonsterData& row = *Monster->RunData->monsterData;
    if (deadMode == DeadMode::YJBS) {
        // This death plays no die clip: the animation is frozen while the effect runs, and the
        // body shatters and goes back to the cache when the effect reports back.
        Monster->Anim->Enable(false);
        const Ref<SceneEffect> effect = SceneEffect::Allocate("Particle_YJBS");
        // A body without a break point shows the effect at its own position.
        const Ref<SceneObject> point = body && body->brokenPont ? body->brokenPont : Monster->View->Transform();
        if (effect && point) {
            const float scale = row.viewScale * YJBSScale(Monster->RunData->monsterBaseData->level);
            effect->Play(CommonSceneObjects::Instance().MTempMemoryTrans(), point->Position(), Vector3(0), Vector3(0),
                         Vector3(scale), Bind(this, [this](SceneEffect&) {
                             Shatter();
                             Monster->Recycle2Cache();
                         }));
        } else {
            // Without an effect there is no callback to wait for, so the same ending happens at
            // once.
            Shatter();
            Monster->Recycle2Cache();
        }
    } else if (!row.isChapterBoss && (Shatters(damageInfo->damageMaker) || deadMode == DeadMode::Weak)) {
        // Shattering replaces the die clip and the collapse. A chapter boss does not come here and
        // plays its clip even when killed at a weak spot.
        Shatter();
        Monster->Recycle2Cache();
    } else {
        const float length = Monster->Anim->Play(MonsterAnimType::Die, die);
        // The collapse begins halfway through the clip: a clip of length 3 starts it after 1.5.
        // The body is tested again because it may be gone by then.
        dieTimeTask_.Start(length / 2, Bind(this, [this, damagePart] {
                               if (Monster->View->MonoComponent) Monster->View->OnDie(damagePart);
                           }));
        PlaySound(dieSound);
    }
    AchievementSystem::Instance().UpdateAchievement(AchievementSubType::AchievementKillWayMonsters, {deadMode, 1});
    TaskSystem::Instance().TryGetBranchTask(BranchType::KillMonster, {row.ID});
}

std::string GameMonsterCtrl::GetRPGExploreMonsterBroken() const {
    const BrokenLook look = BrokenLookOf(Monster->RunData->EditorInfo->model);
    // Besides giving the effect's name this also plays the sound, so call it once for each
    // shattering.
    if (*look.sound) AudioSystem::PlayAudio(look.sound, false);
    return look.effect;
}

void GameMonsterCtrl::Shatter() {
    // Called before the body is tested, so the sound is heard even where no effect can be shown.
    const std::string effectName = GetRPGExploreMonsterBroken();
    const Ref<GameMonsterComponent> body = Body();
    if (!body || !body->brokenPont) return;

    const Ref<SceneEffect> effect = SceneEffect::Allocate(effectName);
    if (!effect) return;
    effect->Play(CommonSceneObjects::Instance().MTempMemoryTrans(), body->brokenPont->Position(), Vector3(0),
                 Vector3(0), Vector3(Monster->RunData->monsterData->viewScale));
}

void GameMonsterCtrl::JustDie() {
    // SpecialDeath takes the place of Death, so nothing is dropped and no kill is reported; the
    // handbook still counts it.
    Monster->State->AddStation(MonsterState::SpecialDeath);
    const MonsterClip::Die die = Monster->Anim->GetRandomAni(MonsterAnimType::Die, MonsterClip::Die::Die);
    const float length = Monster->Anim->Play(MonsterAnimType::Die, die);
    dieTimeTask_.Start(length / 2, Bind(this, [this] {
                           if (Monster->View->MonoComponent) Monster->View->JustDie();
                       }));
}

void GameMonsterCtrl::OnDeath(DeadMode deadMode) {
    const FrameMonsterInfo& info = *Monster->MonsterInfo;
    // The story of a boss's death is not played after an execution.
    if (info.isBoss && !info.storyBossTL.empty() && deadMode != DeadMode::Excute) {
        BattleTimeLineCtrl::Instance().PlayBossDieStoryTL(Monster);
    }
    // Skills, decisions and movement end before the drop and the reports, so the dead monster
    // gives no further orders.
    EndActivity();
    Monster->Drop->Drop();
    if (const Ref<GameMonsterComponent> body = Body()) body->SetSkinMeshRenderEffectValue(0);
    tipTT_.Stop();
    ReportKill(deadMode);
    HandbookSystem::Instance().UpdateHandbook(GetTargetMonsterModel(), 1);

    if (const Ref<BattleRole> role = BattleMediation::role) role->RunEntries(EntryActiveType::OnKillMonster, {Monster});
}

void GameMonsterCtrl::EndActivity() {
    // An executed monster passes here twice, first when Executed is added and again when Death
    // follows, so these three calls must bear repetition.
    Monster->Skill->OnDie();
    Monster->Dicision->StopBT();
    Monster->Move->StopMove();
}

void GameMonsterCtrl::ReportKill(DeadMode deadMode) {
    const MonsterData& row = *Monster->RunData->monsterData;
    // This is the monster's own base row, used for its level; the row looked up further down
    // belongs to the model it is counted as.
    const Ptr<MonsterBaseData> base = MonsterSystem::Instance().GetMonsterBaseData(row.baseData);
    const MonsterModel target = GetTargetMonsterModel();

    TaskSystem& tasks = TaskSystem::Instance();
    // The tasks read these kinds as their numbers.
    tasks.UpdateTask(TaskSubType::KillMonsters, {static_cast<int>(target), 1});
    if (const Ref<Weapon4Battle> weapon = BattleMediation::currentWeapon) {
        tasks.UpdateTask(TaskSubType::UseWeaponKillMonster, {static_cast<int>(weapon->basicData->weaponType), 1});
    }
    tasks.UpdateTask(TaskSubType::KillMonsterByMode, {static_cast<int>(deadMode), 1});
    if (base) tasks.UpdateTask(TaskSubType::KillMonsterInLevel, {static_cast<int>(base->level), 1});
    AchievementSystem::Instance().UpdateAchievement(AchievementSubType::AchievementKillTypeMonsters,
                                                    {static_cast<int>(target), 1});

    const std::string& eventId = Monster->MonsterInfo->deathEventId;
    if (!eventId.empty()) {
        DefaultEventSender::Send(eventId);
        GameLog::LogFormat("怪物:{0} 死亡：发送事件：{1}", Monster->MonsterInfo->dataId, eventId);
    }

    // Kills are counted under the base row of the target model, so the variants share one total.
    // The first kill of a kind creates its entry at zero and raises it to 1.
    const Ptr<MonsterBaseData> kind = MonsterSystem::Instance().monsterBaseDataTable->Where(
        [target](const MonsterBaseData& candidate) { return candidate.model == target; });
    if (kind) ++BattleValueCtrl::Instance().killMonsterDic[kind->ID];
    ShowUnlockDrop();
}

void GameMonsterCtrl::ShowUnlockDrop() {
    constexpr float kAbove = 1.5f;
    const int particle = Monster->RunData->monsterData->unlockDropParticle;
    const Ptr<BattleModeBase>& mode = BattleModeSystem::Instance().curBattleMode;
    // The effect is shown only where the row names one and a battle mode with level data is
    // running.
    if (particle < 1 || !mode || !mode->levelData) return;
    const Ptr<PlayerLevelData> record = LevelSystem::Instance().GetPlayerLevelData(mode->levelData->ID);
    // A level that the player has already passed shows it no more.
    if (record && record->isPass) return;

    // The member holds one effect, so an earlier one is given back before it is replaced.
    RecycleUnlockDrop();
    unlockEffect_ = SceneEffect::Allocate(static_cast<SceneEffectName>(particle), SceneEffect::kUntilRecycled);
    if (!unlockEffect_) return;
    // Remembered because the effect comes from a pool and the pointer alone cannot tell whose use
    // it is in.
    unlockEffectLoan_ = unlockEffect_->Loan();
    const Vector3 at = Monster->View->Transform()->Position() + Vector3(0, kAbove, 0);
    unlockEffect_->Play(CommonSceneObjects::Instance().MTempMemoryTrans(), at, Vector3(0), Vector3(0), Vector3(1));
}

void GameMonsterCtrl::RecycleUnlockDrop() {
    // Recycled only while the loan is still ours; if the number has changed, the effect now serves
    // someone else and is left alone.
    if (unlockEffect_ && unlockEffect_->Loan() == unlockEffectLoan_) PoolableUtil::Recycle(unlockEffect_);
    unlockEffect_ = nullptr;
}

void GameMonsterCtrl::OnExecutionOver() {
    Monster->Anim->Enable(false);
    // Executions do not pass through the control module's OnDie, so the collapse is started here
    // and the way of killing is reported below.
    Monster->View->OnDie();
    // An execution has no killing blow to record.
    Monster->State->AddStation(MonsterState::Death, {DeadMode::Excute, Ptr<DamageInfo>()});
    // Turns back what entering Executed did with false.
    if (const Ref<GameMonsterComponent> body = Body()) body->ResetRigidBody(true);
    AchievementSystem::Instance().UpdateAchievement(AchievementSubType::AchievementKillWayMonsters,
                                                    {DeadMode::Excute, 1});
}

// States

const char* GameMonsterCtrl::ChaseSound(MonsterModel model, bool isRunning) {
    // Asmodeus sounds the same walking and running, HellHunter only when running.
    // OnRemoveStateSuccess stops these sounds by the same names, so change both together.
    if (model == MonsterModel::Asmodeus) return "bs_m_asimode_move";
    if (model == MonsterModel::HellHunter && isRunning) return "bs_m_hellhunter_run";
    return "";
}

void GameMonsterCtrl::OnAddStateSuccess(MonsterState state, const Args& args) {
    FrameMonster& monster = *Monster;
    const MonsterData& row = *monster.RunData->monsterData;
    switch (state) {
        case MonsterState::Born:
            isBorn_ = true;
            break;
        case MonsterState::Idle:
            PlayIdle();
            break;
        case MonsterState::Chase1:
            StartMoving(row.walkSpeedFac, MonsterClip::Move::Walk);
            PlayChaseSound(ChaseSound(monster.MonsterInfo->model, false));
            break;
        case MonsterState::Chase2:
            StartMoving(row.runSpeedFac, MonsterClip::Move::Run);
            PlayChaseSound(ChaseSound(monster.MonsterInfo->model, true));
            break;
        case MonsterState::Chase3:
            StartMoving(row.defensiveSpeedFac, MonsterClip::Move::Defense);
            // Blocks flinching until the state is removed.
            isChase3_ = true;
            monster.AddBuff(kDefensiveBuff);
            break;
        case MonsterState::RunAway:
            // Movement speed starts from the buffed base speed, as in StartMoving, but the run
            // clip is fixed here rather than drawn at random.
            baseSpeed_ = monster.RunData->finallyProperty.baseSpeed;
            monster.Move->SetSpeed(baseSpeed_ * row.runAwaySpeedFac);
            monster.Anim->Play(MonsterAnimType::Move, MonsterClip::Move::Run);
            isRunAway_ = true;
            break;
        case MonsterState::Stiff:
            // OnHurt passes a duration that may be halved; a Stiff state added without arguments
            // lasts the row's full time.
            OnStiff(args.empty() ? row.stiffDuration : args.at(0).As<float>());
            break;
        case MonsterState::Executed:
            // The monster stops acting while it is being executed; its death follows when this
            // state is removed.
            EndActivity();
            monster.RunData->OnExecuted();
            monster.View->OnExcuete();
            monster.View->BeforeDie();
            // Otherwise the end of an earlier stiffness would resume the monster in the middle of
            // its execution.
            stiffTimeTask_.Stop();
            if (const Ref<GameMonsterComponent> body = Body()) {
                body->ResetRigidBody(false);
                body->SetSkinMeshRenderEffectValue(0);
                body->SwitchSkinnedMeshRenderersHigh();
            }
            break;
        case MonsterState::UseSkill:
            OnUseSkill();
            break;
        case MonsterState::Death:
            OnDeath(args.empty() ? DeadMode::Normal : args.at(0).As<DeadMode>());
            break;
        case MonsterState::SpecialDeath:
            monster.Move->StopMove();
            monster.Skill->OnDie();
            monster.Dicision->StopBT();
            tipTT_.Stop();
            HandbookSystem::Instance().UpdateHandbook(GetTargetMonsterModel(), 1);
            break;
        case MonsterState::Imprisoned:
            // Halted first, then the skill is broken, and the new clip comes last so that it is
            // the one left playing.
            Halt();
            monster.Skill->Break();
            PlayIdle();
            break;
        case MonsterState::Dizziness:
            Halt();
            monster.Skill->Break();
            monster.Anim->Play(MonsterAnimType::Dizziness, MonsterClip::DizzinessType::Dizziness);
            break;
        default:
            break;
    }
}

void GameMonsterCtrl::OnRemoveStateSuccess(MonsterState state, const Args& args) {
    FrameMonster& monster = *Monster;
    const MonsterModel model = monster.MonsterInfo->model;
    switch (state) {
        case MonsterState::Born:
            OnBornOver();
            break;
        case MonsterState::Chase1:
            if (model == MonsterModel::Asmodeus) AudioSystem::StopAudio("bs_m_asimode_move");
            break;
        case MonsterState::Chase2:
            // A running HellHunter and Asmodeus each have a sound to stop, while for other models
            // ChaseSound gave none.
            if (model == MonsterModel::HellHunter) AudioSystem::StopAudio("bs_m_hellhunter_run");
            if (model == MonsterModel::Asmodeus) AudioSystem::StopAudio("bs_m_asimode_move");
            break;
        case MonsterState::Stiff:
        case MonsterState::Imprisoned:
        case MonsterState::Dizziness:
            // Undoes the Halt made when the state was added, whichever of the three it was.
            Resume();
            monster.Skill->UnPause();
            break;
        case MonsterState::Executed:
            OnExecutionOver();
            break;
        case MonsterState::UseSkill:
            OnSkillOver();
            break;
        case MonsterState::Chase3:
            isChase3_ = false;
            break;
        case MonsterState::RunAway:
            isRunAway_ = false;
            break;
        default:
            break;
    }
}

void GameMonsterCtrl::OnBornOver() {
    isBorn_ = false;
    const FrameMonsterState& state = *Monster->State;
    // Born can also end because the monster died or was recycled, and then no tip is due. The
    // handbook entry below is unlocked all the same.
    const bool isGone = state.ContainsState(MonsterState::Recycled) ||
                        state.ContainsState(MonsterState::SpecialDeath) || state.ContainsState(MonsterState::Death);
    if (!isGone) ShowTips();

    HandbookSystem& handbook = HandbookSystem::Instance();
    const MonsterModel target = GetTargetMonsterModel();
    if (handbook.IsUnlockHandbook(target)) return;
    // The event goes out only if the unlocking succeeds, and not for a model that was unlocked
    // before.
    if (handbook.UnlockHandbook(target)) EventCenter::SendEvent(EventType::Battle, EventID::UnlockHandbook, Monster);
}

void GameMonsterCtrl::ShowTips() {
    // Bosses get no tip.
    if (Monster->MonsterInfo->isBoss) return;

    const auto show = [this] { EventCenter::SendEvent(EventType::Battle, EventID::ShowMonsterTips, Monster); };
    if (TipsAtOnce(Monster->RunData->monsterBaseData->type)) return show();
    tipTT_.Start(kTipDelay, Bind(this, show));
}

void GameMonsterCtrl::OnMainCameraAddState(MainCameraState state, const Args& args) {
    if (state != MainCameraState::AimingDamagable || args.empty()) return;

    const Ref<FireArea> aimed = args.at(0).As<Ref<FireArea>>();
    const Ref<GameMonsterComponent> body = Body();
    // Aiming at this monster's own fire area cancels the waiting tip, as the player has evidently
    // noticed it.
    if (aimed && body && aimed == body->fireArea) tipTT_.Stop();
}

void GameMonsterCtrl::PlayIdle() {
    Monster->Anim->Play(MonsterAnimType::Idle, Monster->Anim->GetRandomIdleAni());
}

void GameMonsterCtrl::StartMoving(float speedFactor, MonsterClip::Move clip) {
    // The speed is read once, on entering the state: a base of 4 and a factor of 1.5 give 6.
    // SetSpeed also makes this the value to which SetOriginalSpeed returns.
    baseSpeed_ = Monster->RunData->finallyProperty.baseSpeed;
    Monster->Move->SetSpeed(baseSpeed_ * speedFactor);
    Monster->Anim->Play(MonsterAnimType::Move, Monster->Anim->GetRandomAni(MonsterAnimType::Move, clip));
}

void GameMonsterCtrl::OnStiff(float duration) {
    Halt();
    Monster->Skill->Break();
    const float length = Monster->Anim->Play(MonsterAnimType::Hurt, MonsterClip::Hurt::HeadHurt);
    // The hurt clip leads into the stiff clip. The timer is the one Flinch uses, so a hit reaction
    // has a single follow-up.
    hurtTT_.Start(length,
                  Bind(this, [this] { Monster->Anim->Play(MonsterAnimType::Stiff, MonsterClip::Stiff::Stiff); }));
    // Removing the state leads to Resume through OnRemoveStateSuccess, so nothing else needs to be
    // undone here.
    stiffTimeTask_.Start(duration, Bind(this, [this] { Monster->State->RemoveStation(MonsterState::Stiff); }));
    if (const Ref<GameMonsterComponent> body = Body()) body->SetSkinMeshRenderEffect(duration);
}

void GameMonsterCtrl::OnUseSkill() {
    Halt();
    const Ptr<Skill> skill = Monster->Skill->curSkill;
    // A skill without a cast time leaves isCasting_ untouched, so casting never blocks a flinch
    // there.
    if (!skill || skill->castTime <= 0) return;

    isCasting_ = true;
    castTT_.Start(skill->castTime, Bind(this, [this] { isCasting_ = false; }));
}

void GameMonsterCtrl::OnSkillOver() {
    // If the skill ended while the monster is stiff, it has to stay halted; the end of the
    // stiffness resumes it.
    if (Monster->State->ContainsState(MonsterState::Stiff)) return;

    BattleModeBase* mode = BattleModeSystem::Instance().curBattleMode.Get();
    // The monster goes on only if the mode finds it a target; without a mode it stays halted.
    if (mode && mode->MonsterSeekTarget(*Monster)) Resume();
}

void GameMonsterCtrl::Halt() {
    // Move's Pause also forgets the destination, so after Resume the monster walks again only once
    // a new MoveTo is given.
    Monster->Dicision->Pause();
    Monster->Move->Pause();
}

void GameMonsterCtrl::Resume() {
    Monster->Dicision->UnPause();
    Monster->Move->UnPause();
}

void GameMonsterCtrl::PauseStiffTimeTask(FrameMonster& monster) {
    // The monster passed in is exempt: its own stiffness runs on while that of the others is held.
    if (&monster != Monster.Get()) stiffTimeTask_.Pause();
}

void GameMonsterCtrl::UnPauseStiffTimeTask(FrameMonster& monster) {
    if (&monster != Monster.Get()) stiffTimeTask_.UnPause();
}

// Ending

void GameMonsterCtrl::StopReactions() {
    // The callbacks act on this monster, so one left over from a former life would disturb the
    // next. Stopping them can leave isHurtCD_ or isCasting_ as they were; ReInit sets both right.
    stiffTimeTask_.Stop();
    dieTimeTask_.Stop();
    hurtTimeTask_.Stop();
    castTT_.Stop();
    hurtTT_.Stop();
    hurtStateTT_.Stop();
    tipTT_.Stop();
}

void GameMonsterCtrl::OnReStart() {
    StopReactions();
    // A restart takes back the unlock effect, while OnRecycle leaves it, so that it can outlast
    // the body it appeared above.
    RecycleUnlockDrop();
    StopListening();
}

void GameMonsterCtrl::OnRecycle() {
    FrameMonsterCtrl::OnRecycle();
    // The timers stop before the modules are recycled, so that no callback reaches a module
    // already put away.
    StopReactions();
    FrameMonster& monster = *Monster;
    // Decisions come first, so that nothing gives orders to the modules that follow. The state
    // module's Recycle sets its state directly, so no reaction above is triggered by it.
    for (const Ptr<FrameMonsterSystem>& module :
         {Ptr<FrameMonsterSystem>(monster.Dicision), Ptr<FrameMonsterSystem>(monster.Anim),
          Ptr<FrameMonsterSystem>(monster.Move), Ptr<FrameMonsterSystem>(monster.Skill),
          Ptr<FrameMonsterSystem>(monster.State), Ptr<FrameMonsterSystem>(monster.View),
          Ptr<FrameMonsterSystem>(monster.RunData), Ptr<FrameMonsterSystem>(monster.Perceive)}) {
        if (module) module->Recycle();
    }
    StopListening();
}

}  // namespace Game
