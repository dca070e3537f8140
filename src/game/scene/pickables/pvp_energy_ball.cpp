/*
 * Runs a race in which the player and the opponent each gather coloured balls, and a full set
 * triggers an effect chosen by its number of reds. GetPVPEnergyBall takes a ball from the pool or
 * instantiates one, and TakeIntoPlay gives it a colour and a lifetime. A touch leads through
 * OnTriggerEnter to Collect, which stores the colour, recycles the ball and spends any complete
 * set. The balls share the pool, the list of those in play, their count and the colours held by
 * each side; Dispose clears all of these. A separate trigger item hides itself when touched and
 * returns after an interval.
 */
#include "game/scene/pickables/pvp_energy_ball.h"

#include <algorithm>

#include "engine/core/reflection.h"
#include "engine/physics/collider.h"
#include "framework/core/collections/random_choice.h"
#include "framework/core/log/game_log.h"
#include "framework/core/time/time_task.h"
#include "framework/resources/effects/scene_effect.h"
#include "framework/resources/loading/instantiate.h"
#include "framework/resources/loading/res_mgr.h"
#include "game/battle/battle_mediation.h"
#include "game/battle/controllers/battle_monster_ctrl.h"
#include "game/data/event_id.h"
#include "game/data/game_const.h"
#include "game/modes/battle_mode_pvp.h"
#include "game/modes/battle_mode_system.h"
#include "game/modes/pvp/pvp_role.h"
#include "game/monsters/frame_monster.h"
#include "game/monsters/modules/frame_monster_ctrl.h"
#include "game/monsters/modules/frame_monster_view.h"
#include "game/monsters/monster_component.h"
#include "game/progression/player_system.h"
#include "game/role/battle_role.h"
#include "game/role/battle_role_data_ctrl.h"
#include "game/role/battle_role_equipment_ctrl.h"
#include "game/role/battle_role_view_ctrl.h"
#include "game/role/damage/damage_kinds.h"
#include "game/role/weapons/weapon4battle.h"
#include "game/startup/audio_system.h"

namespace Game {

TORVEX_TYPE(PVPEnergyBall, Component, allCount, duration, aoeRadius, red, blue);
TORVEX_TYPE(PVPScoreBuffTriggerItem, Component, layerMask, interval);

namespace {

constexpr char kTemplate[] = "PVPEnergyBall";
constexpr char kBlastEffect[] = "PvpAOEEffect";
constexpr char kGodEffect[] = "PVPGodEffect";
constexpr char kBlastSound[] = "bs_m_zibao";
constexpr int kGodSeconds = 5;
constexpr float kAllRedStrength = 1000000;
constexpr int kStrengthPerLevelAndHard = 200;

/// One side of the race: its body, what its blasts are made with, and how it is refilled and hurt.
struct Side {
    bool isPlayer = true;
    Ref<SceneObject> body;
    Ref<IDamageMaker> weapon;
};

// Null until both the role and its view exist; callers treat a missing body as nowhere to play an
// effect or centre a blast.
Ref<SceneObject> RoleBody() {
    const Ref<BattleRole> role = BattleMediation::role;
    return role && role->ViewCtrl ? Ref<SceneObject>(&role->ViewCtrl->Owner()) : nullptr;
}

Ref<SceneObject> OpponentBody() {
    const Ref<PVPRole> opponent = BattleMediation::pvpRole;
    return opponent && opponent->pvpRoleView ? Ref<SceneObject>(&opponent->pvpRoleView->Owner()) : nullptr;
}

Ref<IDamageMaker> RoleWeapon() {
    const Ref<BattleRole> role = BattleMediation::role;
    if (!role || !role->EquipmentCtrl || !role->EquipmentCtrl->currentWeapon) return nullptr;
    return role->EquipmentCtrl->currentWeapon.Get();
}

Ref<IDamageMaker> OpponentWeapon() {
    const Ref<PVPRole> opponent = BattleMediation::pvpRole;
    if (!opponent || !opponent->equipmentCtrl || !opponent->equipmentCtrl->curWeapon) return nullptr;
    // The opponent's weapon is reached through a dynamic cast, so one that does not implement
    // IDamageMaker gives null.
    return dynamic_cast<IDamageMaker*>(opponent->equipmentCtrl->curWeapon.Get());
}

// Looks everything up afresh, so a Side describes the moment of the call and should not be kept
// between sets.
Side SideOf(bool isPlayer) {
    return isPlayer ? Side{true, RoleBody(), RoleWeapon()} : Side{false, OpponentBody(), OpponentWeapon()};
}

// Gives 0 when the current battle mode is not the PVP one, which brings the strength of a two-red
// blast down to 0.
int PVPHard() {
    const Ptr<BattleMode_PVP> mode = BattleModeSystem::Instance().curBattleMode.As<BattleMode_PVP>();
    return mode ? mode->hard : 0;
}

void PlayEffectOn(const Side& side, const char* effect) {
    if (!side.body) return;
    if (const Ref<SceneEffect> played = SceneEffect::Allocate(effect)) {
        played->Play(side.body, side.body->Position(), Vector3(0), Vector3(0), Vector3(1));
    }
}

// Fills both ammunition and health. For the opponent each controller is checked on its own, so a
// missing one does not prevent the other refill.
void Refill(const Side& side) {
    if (side.isPlayer) {
        const Ref<BattleRole> role = BattleMediation::role;
        if (!role || !role->DataCtrl) return;
        role->DataCtrl->RevertBulletMax();
        role->DataCtrl->AddHpByPercent(1, true);
        return;
    }
    const Ref<PVPRole> opponent = BattleMediation::pvpRole;
    if (!opponent) return;
    if (opponent->dataCtrl) opponent->dataCtrl->AddHpMax();
    if (opponent->equipmentCtrl) opponent->equipmentCtrl->RevertBulletMax();
}

void MakeGod(const Side& side) {
    if (side.isPlayer) {
        if (const Ref<BattleRole> role = BattleMediation::role) role->God(kGodSeconds);
    } else if (const Ref<PVPRole> opponent = BattleMediation::pvpRole) {
        opponent->God(kGodSeconds);
    }
    PlayEffectOn(side, kGodEffect);
}

/// Measured from the side that spent the set and made with its weapon, so that the blast scores for that side.
void Blast(const Side& side, float strength, float radius) {
    if (!side.body) return;
    // Taken once, so monsters and the rival are measured from the same point even if the hits move
    // the side's body.
    const Vector3 centre = side.body->Position();
    for (const Ptr<FrameMonster>& monster : BattleMonsterCtrl::Instance().curNodeMonsters) {
        if (!monster || !monster->View || !monster->IsLiving()) continue;
        // A target exactly at the radius is still hit, here and in the rival's check below.
        if (glm::distance(monster->location()->Position(), centre) > radius) continue;
        const Ref<MonsterComponent> body = monster->View->MonoComponent;
        const Ref<DamagePart> part = body ? body->GetDamagePart(MonsterPart::Body) : nullptr;
        // A monster without a body part has nothing to receive the damage and is passed over.
        if (!part) continue;
        monster->Ctrl->DoHurt(DamageInfo::CreateDamageInfo<DamageInfo_Normal>(side.weapon, part, DamageType::None, "",
                                                                              strength, Vector3(0), 0),
                              part);
    }

    // Only the opposite side is looked up, so the side that spent the set takes no damage from its
    // own blast.
    const Side other = SideOf(!side.isPlayer);
    if (other.body && glm::distance(other.body->Position(), centre) <= radius) {
        if (side.isPlayer) {
            const Ref<PVPRole> opponent = BattleMediation::pvpRole;
            const Ref<IDamagable> target = opponent ? opponent->pvpRoleView : nullptr;
            // No null check is needed here: other.body is set only when OpponentBody found the
            // opponent.
            opponent->OnHurt(DamageInfo::CreateDamageInfo<DamageInfo_Normal>(side.weapon, target, DamageType::None, "",
                                                                             strength, Vector3(0), 0));
        } else if (const Ref<BattleRole> role = BattleMediation::role) {
            role->EnterHurt(DamageInfo::CreateDamageInfo<DamageInfo_Normal>(
                side.weapon, role->ViewCtrl, DamageType::None, "", strength, Vector3(0), 0));
        }
    }
    PlayEffectOn(side, kBlastEffect);
    AudioSystem::PlayAudio(kBlastSound);
}

// A missing opponent or missing match data counts as level 0, so the two-red blast then has no
// strength.
float SideLevel(const Side& side) {
    if (side.isPlayer) return static_cast<float>(PlayerSystem::Instance().level());
    const Ref<PVPRole> opponent = BattleMediation::pvpRole;
    return opponent && opponent->matchData ? static_cast<float>(opponent->matchData->level) : 0;
}

// Rewards run from defensive to offensive as reds increase: none refills and grants
// invulnerability, one only refills, two blasts by level and difficulty, and more blast with the
// fixed strength.
void Spend(const Side& side, const std::vector<int>& colours, float radius) {
    const auto reds = std::ranges::count(colours, PVPEnergyBall::kRed);
    const bool isPlayer = side.isPlayer;
    switch (reds) {
        case 0:
            Refill(side);
            MakeGod(side);
            return GameLog::Log(isPlayer ? "pvp Player 触发了能量球 red=0,恢复玩家的所有弹药和生命值，并使玩家无敌5秒"
                                         : "pvp AIPlayer 触发了能量球 red=0,恢复玩家的所有弹药和生命值，并无敌5秒");
        case 1:
            Refill(side);
            return GameLog::Log(isPlayer ? "pvp Player 触发了能量球 red=1,恢复所有弹药和生命值"
                                         : "pvp AIPlayer 触发了能量球 red=1,恢复所有弹药和生命值");
        case 2:
            // At level 10 and hard 3 this is 10 * (3 * 200) = 6000.
            Blast(side, SideLevel(side) * static_cast<float>(PVPHard() * kStrengthPerLevelAndHard), radius);
            return GameLog::Log(isPlayer ? "pvp Player 触发了能量球 red=2,AOE伤害"
                                         : "pvp AIPlayer 触发了能量球 red=2,AOE伤害");
        default:
            Blast(side, kAllRedStrength, radius);
            return GameLog::Log(isPlayer ? "pvp Player 触发了能量球 red=3,AOE伤害"
                                         : "pvp AIPlayer 触发了能量球 red=3,AOE伤害");
    }
}

}  // namespace

// Returns null when the limit of balls in play is reached or the prefab cannot be instantiated.
// The count rises only in TakeIntoPlay, so a failed attempt does not use up a place.
Ref<PVPEnergyBall> PVPEnergyBall::GetPVPEnergyBall() {
    if (curCount >= maxCount) return nullptr;
    // Both sides are created together, so finding the player's entry is enough to know that the
    // race has begun; OnTriggerEnter relies on this.
    if (!dic.contains(kPlayerSide)) {
        dic[kPlayerSide] = {};
        dic[kAISide] = {};
    }

    Ref<PVPEnergyBall> ball;
    // Pooled references whose object is gone are dropped until a usable one turns up or the pool
    // is empty.
    while (!ball && !pool.empty()) {
        ball = pool.front();
        pool.pop_front();
    }
    if (!ball) ball = ResKitExstensions::Instantiate<PVPEnergyBall>(ResMgr::LoadSync(kTemplate, ResSuffix::prefab));
    if (!ball) return nullptr;
    ball->TakeIntoPlay();
    return ball;
}

// The colour is drawn anew for each use, with even odds. A ball that nobody touches within its
// duration recycles itself through the timer.
void PVPEnergyBall::TakeIntoPlay() {
    color = FloatEx::RandomSuccess(0.5f) ? kRed : kBlue;
    if (red) red->SetActive(color == kRed);
    if (blue) blue->SetActive(color == kBlue);
    ++curCount;
    Owner().SetActive(true);
    balls.push_back(this);
    timeTask.Start(duration, Bind(this, &PVPEnergyBall::Recycle));
}

// Reached by collection or by the end of the lifetime. Stopping the timer first keeps a collected
// ball from being recycled a second time, which would put it in the pool twice and lower the count
// again.
void PVPEnergyBall::Recycle() {
    StopTimeTask();
    if (red) red->SetActive(false);
    if (blue) blue->SetActive(false);
    Owner().SetActive(false);
    pool.push_back(this);
    curCount = std::max(0, curCount - 1);
    std::erase(balls, Ref<PVPEnergyBall>(this));
}

void PVPEnergyBall::StopTimeTask() {
    timeTask.Stop();
}

void PVPEnergyBall::OnTriggerEnter(Collider& other) {
    // A ball out of play, or one touched before any race put balls into play, takes nothing.
    if (!dic.contains(kPlayerSide) || std::ranges::find(balls, Ref<PVPEnergyBall>(this)) == balls.end()) return;

    const std::string& layer = Layers::Name(other.Owner().Layer());
    if (layer == GameConst::Layer_AIPlayer) {
        Collect(kAISide);
    } else if (layer == GameConst::Layer_Player) {
        // Copied before Collect, which returns the ball to the pool, where a later use may give it
        // another colour.
        const int collected = color;
        Collect(kPlayerSide);
        EventCenter::SendEvent(EventType::Battle, EventID::OnGetPVPEnergyBall, collected);
    }
}

// The colour, set size and radius are read before Recycle, since the ball may be taken into play
// again after that. With a set size of 3, the third ball brings the list to 3 and the set is spent
// at once.
void PVPEnergyBall::Collect(const std::string& side) {
    dic[side].push_back(color);
    const int setSize = allCount;
    const float radius = aoeRadius;
    Recycle();
    if (static_cast<int>(dic[kPlayerSide].size()) == setSize) {
        // The list is emptied before the effect runs, so balls collected from then on count
        // towards a new set.
        const std::vector<int> set = std::exchange(dic[kPlayerSide], {});
        Spend(SideOf(true), set, radius);
    }
    if (static_cast<int>(dic[kAISide].size()) == setSize) {
        const std::vector<int> set = std::exchange(dic[kAISide], {});
        Spend(SideOf(false), set, radius);
    }
}

// Ends the race. Timers of balls in play are stopped before the lists are cleared, so none
// recycles itself into the emptied pool. With dic empty, later touches are ignored until
// GetPVPEnergyBall begins a new race.
void PVPEnergyBall::Dispose() {
    dic.clear();
    curCount = 0;
    for (const Ref<PVPEnergyBall>& ball : balls) {
        if (ball) ball->StopTimeTask();
    }
    balls.clear();
    pool.clear();
}

void PVPScoreBuffTriggerItem::OnTriggerEnter(Collider& other) {
    if (!layerMask.Contains(other.Owner().Layer())) return;

    const std::string& layer = Layers::Name(other.Owner().Layer());
    GameLog::LogFormat("PVP加分道具被触发：{0}", layer);
    Owner().SetActive(false);
    // The timer is what brings the item back: while it is inactive, no touch can do so.
    task.Start(interval, Bind(this, [this] { Owner().SetActive(true); }));
}

}  // namespace Game
