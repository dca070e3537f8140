/*
 * Plays the opponent of a PVP battle: a role driven by a behaviour tree and built from another
 * player's saved tables. Init gathers the weapon rows and starts Create, which loads the model and
 * then sets up the controllers for figures and weapons. After that the state machine leads: damage
 * and orders add a state, and OnAddStateSuccess turns it into clips, movement and timers. Pausing
 * the tree goes with dying, flinching and being imprisoned, and whichever of these ends has to
 * start it again. The later part holds the health figures, the ammunition and the choice of weapon
 * by weight.
 */
#include "game/modes/pvp/pvp_role.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/base/text.h"
#include "engine/core/format.h"
#include "engine/core/reflection.h"
#include "engine/navigation/nav_agent.h"
#include "framework/core/collections/random_choice.h"
#include "framework/core/events/event_center.h"
#include "framework/core/log/game_log.h"
#include "framework/core/tasks/coroutine_mgr.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/core/time/time_task.h"
#include "framework/resources/effects/scene_effect.h"
#include "framework/resources/loading/instantiate.h"
#include "framework/resources/loading/res_mgr.h"
#include "game/battle/battle_mediation.h"
#include "game/battle/controllers/battle_monster_ctrl.h"
#include "game/battle/controllers/battle_pvp_ctrl.h"
#include "game/battle/level/level_info.h"
#include "game/data/config/item_data.h"
#include "game/data/data_system.h"
#include "game/data/event_id.h"
#include "game/data/player/player_data.h"
#include "game/data/player/player_item_data.h"
#include "game/modes/battle_mode_system.h"
#include "game/modes/pvp/pvp_role_view.h"
#include "game/monsters/frame_monster.h"
#include "game/progression/role/skin.h"
#include "game/role/buffs/buff_ctrl.h"
#include "game/role/damage/damage_info.h"
#include "game/role/role_timers.h"

namespace Game {
namespace {

constexpr char kImprisonedEffect[] = "Particle_Imprisoned";
/// The run speed at which the run clip plays at its own pace.
constexpr float kRunAnimSpeed = 4.8f;
/// The dodge step plays slower than a run.
constexpr float kDodgeAnimFactor = 1.5f;
// Seconds from death until DoBron.
constexpr float kRebirthDelay = 5;
// How far GetCanReachDir moves its point along x and z in one try; the budget below bounds the
// tries.
constexpr float kSearchStep = 5;
constexpr int kSearchBudget = 100;

/// Puts a freshly made part at its anchor.
Ref<SceneObject> Zeroed(Ref<SceneObject> part) {
    // Null passes through, so a failed instantiation can be handed in directly. The local
    // transform is reset because the prefab may bring an offset of its own, which would put the
    // part beside its anchor.
    if (!part) return part;
    part->SetLocalPosition(Vector3(0));
    part->SetLocalEulerAngles(Vector3(0));
    part->SetLocalScale(Vector3(1));
    return part;
}

}  // namespace

TORVEX_TYPE(PVPRoleWeaponView, Component, weaponType, bulletType, shootPoint, leftHand);

PVPRole::PVPRole() {
    // A rule that clears every other state names the complement of its own.
    const auto allBut = [](PVPRoleState state) { return static_cast<PVPRoleState>(~static_cast<int>(state)); };
    // The complement works because the states are bit flags: for a state of value 4, ~4 has every
    // bit set but that one. Adding one of these states thus ends whatever else was on, which
    // DoBron relies on when Idle has to take the place of Die.
    for (const PVPRoleState state : {PVPRoleState::Die, PVPRoleState::FightIdle, PVPRoleState::Idle, PVPRoleState::Move,
                                     PVPRoleState::Run, PVPRoleState::Hurt}) {
        AddCoexist(state, {allBut(state)});
    }
    AddCoexist(PVPRoleState::Shoot, {PVPRoleState::Idle, PVPRoleState::FightIdle, PVPRoleState::Hurt, PVPRoleState::Run,
                                     PVPRoleState::Sprint, PVPRoleState::Die});
    AddMutex(PVPRoleState::Move, {PVPRoleState::Hurt});
    AddMutex(PVPRoleState::Run, {PVPRoleState::Shoot});
    AddMutex(PVPRoleState::Hurt, {PVPRoleState::Shoot});
    AddStackable({PVPRoleState::Shoot, PVPRoleState::Hurt});
}

void PVPRole::PickBullet(BulletType bulletType, int count) {
    // The controller is null until Create has made it.
    if (equipmentCtrl) equipmentCtrl->PickBullet(bulletType, count);
}

// The cast is unchecked, so PVPRolePlayer may be used just as a base of PVPRole. It also reaches
// the field of the derived class, where the plain name would mean this accessor. The three
// accessors below work the same way.
Ref<IPlayerViewCtrl> PVPRolePlayer::viewCtrl() const {
    return static_cast<const PVPRole*>(this)->pvpRoleView;
}

Ref<IPlayerEquipmentCtrl> PVPRolePlayer::equipmentCtrl() const {
    return static_cast<const PVPRole*>(this)->equipmentCtrl;
}

Ref<IPlayerDataCtrl> PVPRolePlayer::dataCtrl() const {
    return static_cast<const PVPRole*>(this)->dataCtrl;
}

Ref<IPlayerSkillCtrl> PVPRolePlayer::skillCtrl() const {
    return static_cast<const PVPRole*>(this)->skillCtrl;
}

// Creation and life cycle

void PVPRole::Init(Ptr<PVPMatchData> data, Ptr<LevelInfo> level, const Action& callback) {
    // Null data is allowed and gives an opponent without weapons, with skin 0 and the lowest rank
    // used here. Just the config rows are gathered now; Create makes the weapons once there is a
    // hand to hold them.
    matchData = data;
    const PlayerData* player = data ? data->playerData.Get() : nullptr;
    weapons.clear();
    weaponDatas.clear();
    const auto weaponTable = DataSystem::GetConfigTable<WeaponData>();
    for (const Ptr<PlayerEquippedData>& row : data ? data->equippedData : std::vector<Ptr<PlayerEquippedData>>{}) {
        if (!row || row->itemType != ItemType::Weapon) continue;
        const int id = row->itemId;
        const Ptr<WeaponData> weaponData = weaponTable->Where([id](const WeaponData& each) { return each.ID == id; });
        if (!weaponData) {
            GameLog::LogErrorFormat("PVP的玩家没有找到id={0}的武器", id);
            continue;
        }
        weaponDatas.push_back(weaponData);
    }
    // Loading may still go on after Init returns, so the view and the controllers can be used
    // safely only from `callback` on.
    CoroutineMgr::CreatCoroutine(Create(player ? player->curSkinId : 0, player ? player->curMeleeWeaponSkinId : 0,
                                        player ? player->curRank : RoleRank::Soldier, level, callback),
                                 CoroutinePriority::Queue);
}

Routine PVPRole::Load(std::string name) {
    // Cleared first, so that a missing prefab leaves null and not the result of the load before.
    // The caller reads `loaded_` after awaiting, and since that field and `isLoading_` are shared,
    // one load must end before the next begins.
    loaded_ = nullptr;
    if (!ResMgr::Has(name, ResSuffix::prefab)) {
        GameLog::LogErrorFormat("pvp系统--->>>AI Player缺少模板：{0}", name);
        co_return;
    }
    // Set before the request, in case the resource is there at once and the listener clears the
    // flag during the call.
    isLoading_ = true;
    ResMgr::LoadAsyncWithin(name, ResSuffix::prefab, Bind(this, [this](Ptr<Res> res) {
                                loaded_ = res;
                                isLoading_ = false;
                            }));
    co_await WaitUntil([this] { return !isLoading_; });
}

Routine PVPRole::Create(int skinId, int meleeSkinId, RoleRank rank, Ptr<LevelInfo> level, Action callback) {
    // Whatever is missing, the battle's Ready phase must not wait for ever: the opponent then stands idle.
    const Ptr<Skin> skin = Skin::GetSkin(skinId);
    // An id that is unknown or belongs to another kind of skin falls back to the first role skin.
    const Ptr<Skin> look = skin && skin->skinData->type == SkinType::Role ? skin : Skin::GetSkins(SkinType::Role).at(0);
    co_await Load("PVPRole_" + look->skinData->skin);
    pvpRoleView = loaded_ ? ResKitExstensions::Instantiate<PVPRoleView>(loaded_, nullptr) : nullptr;
    if (!pvpRoleView) {
        GameLog::LogErrorFormat("pvp系统--->>>AI Player的模型没有视图：{0}", look->skinData->skin);
        if (callback) callback();
        co_return;
    }
    // Kept so that DoBron can put the opponent back to its start in the same level.
    levelInfo = level;
    pvpRoleView->Init(this);
    if (level) pvpRoleView->ReInit(*level);

    const Ptr<Skin> meleeSkin = Skin::GetSkin(meleeSkinId);
    if (meleeSkin) {
        co_await Load("PVPRoleWeapon_" + meleeSkin->skinData->skin);
        // The view is tested again after each load, because it can be destroyed while the routine
        // waits.
        if (loaded_ && pvpRoleView) Zeroed(ResKitExstensions::Instantiate(loaded_, pvpRoleView->melee));
    }

    if (rank != RoleRank::Soldier) {
        co_await Load(Format("RoleRankCircle_{0}", EnumName(rank)));
        if (loaded_ && pvpRoleView) rankGo = Zeroed(ResKitExstensions::Instantiate(loaded_, pvpRoleView->rank));
    }
    // From here on nothing is awaited, so this one test of the view holds for the rest of the
    // routine.
    if (!pvpRoleView) co_return;

    const auto itemTable = DataSystem::GetConfigTable<ItemData>();
    for (const Ptr<WeaponData>& row : weaponDatas) {
        const int id = row->ID;
        const Ptr<ItemData> item = itemTable->Where([id](const ItemData& each) { return each.ID == id; });
        const std::string name = item ? "PVP" + item->prefabName : "";
        if (!item || !ResMgr::Has(name, ResSuffix::prefab)) {
            GameLog::LogErrorFormat("pvp系统--->>>AI Player的武器{0}没有模板", id);
            continue;
        }
        // Loaded synchronously, which keeps the loop over weaponDatas free of waits.
        const Ref<PVPRoleWeaponView> model = ResKitExstensions::Instantiate<PVPRoleWeaponView>(
            ResMgr::LoadSync(name, ResSuffix::prefab), pvpRoleView->rightHand);
        if (!model) continue;
        Zeroed(&model->Owner());
        const Ptr<PVPRoleWeapon> weapon = New<PVPRoleWeapon>();
        weapon->Init(this, row);
        weapon->SetView(model);
        // Just the rifle shows, to match the weapon that the equipment controller's ReInit puts in
        // hand.
        weapon->SetVisible(weapon->weaponType == WeaponType::Rifle);
        weapons.push_back(weapon);
    }

    // The order counts: the weapons read their magazine sizes from dataCtrl->roleProperty when
    // equipmentCtrl->ReInit runs, so dataCtrl must exist and have its figures before that.
    dataCtrl = New<PVPRoleDataCtrl>();
    dataCtrl->Init(this);
    equipmentCtrl = New<PVPRoleEquipmentCtrl>();
    // Without a config the weight table is empty, and ChooseWeaponType then answers Pistol.
    const Ptr<PVPData> config = PVPSystem::Instance().pvpData;
    equipmentCtrl->Init(this, config ? std::string_view(config->weaponSwitchConfig) : std::string_view());
    skillCtrl = New<PVPRoleSkillCtrl>();
    dataCtrl->curHp = dataCtrl->maxHp();
    equipmentCtrl->ReInit();
    // A snapshot without a rifle still fights, with the first firearm that it carries.
    if (!equipmentCtrl->curWeapon && !weapons.empty()) {
        equipmentCtrl->curWeapon = weapons.front();
        weapons.front()->SetVisible(true);
    }
    StartUp();
    if (callback) callback();
}

void PVPRole::ReInit(Ptr<LevelInfo> level) {
    levelInfo = level;
    // The timers stop before anything is reset, so that a rebirth or the end of a clip from the
    // last battle cannot reach into the new one.
    tt.Stop();
    tt1.Stop();
    tt2.Stop();
    limiteTT.Stop();
    if (godTimeTask) godTimeTask->Stop();
    isHurtMove = false;
    isPicking = false;
    isPlayingHurtAnim = false;
    isPlayingShootAnim = false;
    targetMonster = nullptr;
    // Comes after isPlayingHurtAnim is cleared, because UnImprison goes on to OnUnPause, which
    // leaves the tree at rest while that flag is set.
    if (isImprison) UnImprison();
    if (pvpRoleView && level) pvpRoleView->ReInit(*level);
    if (equipmentCtrl) equipmentCtrl->ReInit();
    if (dataCtrl) dataCtrl->ReInit();
    // A battle played again after its end needs the tree that the end stopped.
    if (isEnded_ && pvpRoleView) {
        isEnded_ = false;
        // DoDie may have set this animation layer to 0, and a battle that ended during a death
        // would otherwise start without it.
        pvpRoleView->SetLayerWeight(1, 1);
        pvpRoleView->OnStartUp();
    } else if (pvpRoleView && pvpRoleView->btTree() && pvpRoleView->btTree()->btState() == BTState::Paused) {
        // The tree was paused by a death, a flinch or a pause, and its timer, which would have
        // started it again, has just been stopped.
        pvpRoleView->OnUnPause();
    }
}

void PVPRole::StartUp() {
    if (pvpRoleView) pvpRoleView->OnStartUp();
}

void PVPRole::OnPause() {
    if (pvpRoleView) pvpRoleView->OnPause();
}

void PVPRole::OnUnPause() {
    // The tree of a dead, flinching or imprisoned opponent stays at rest until that is over.
    if (pvpRoleView && isAlive() && !isPlayingHurtAnim && !isImprison) pvpRoleView->OnUnPause();
}

void PVPRole::OnGameEnd(BattleResult result) {
    // Set before the rest, since DoBron and the end of the hurt clip both read it and must not
    // start the tree again after the battle.
    isEnded_ = true;
    if (pvpRoleView) pvpRoleView->SetBool("isRealWin", true);
    if (pvpRoleView) pvpRoleView->OnGameEnd();
    buffCtrl->ClearAllBuff();
    // Stopping `tt` also calls off a pending rebirth.
    tt.Stop();
    tt1.Stop();
    tt2.Stop();
    limiteTT.Stop();
    isPlayingHurtAnim = false;
    isPlayingShootAnim = false;
    PlayLogged("AIPlayer@" + WeaponGroup() + "@Idle");
    if (pvpRoleView) pvpRoleView->StopIk();
    AddStation(PVPRoleState::Idle);
    if (godTimeTask) godTimeTask->Stop();
}

Ref<SceneObject> PVPRole::Trans() const {
    return pvpRoleView ? Ref<SceneObject>(&pvpRoleView->Owner()) : nullptr;
}

// Damage and effects

void PVPRole::OnHurt(Ptr<DamageInfo> damage) {
    // A dead opponent and one in the God state take no damage from hits.
    if (!damage || !dataCtrl || ContainsState(PVPRoleState::Die) || ContainsState(PVPRoleState::God)) return;
    dataCtrl->OnDamage(damage);
}

void PVPRole::CutHpByValue(Ref<IDamageMaker> damageMaker, DamageType damageType, const std::string& damageSubType,
                           float hp) {
    if (dataCtrl) dataCtrl->CutHp(hp);
}

void PVPRole::CutHpByPercent(Ref<IDamageMaker> damageMaker, DamageType damageType, const std::string& damageSubType,
                             float percent, float maxValue) {
    if (!dataCtrl) return;
    // `percent` is a fraction of the full health and its sign does not matter. With a maximum of
    // 50, 0.2 and -0.2 both cut 10, and a `maxValue` of 6 brings that down to 6.
    const float value = std::abs(static_cast<float>(dataCtrl->maxHp()) * percent);
    dataCtrl->CutHp(std::min(maxValue, value));
}

void PVPRole::RevertHpByValue(float hp) {
    if (dataCtrl) dataCtrl->AddHpByValue(hp);
}

void PVPRole::RevertHpByPercent(float percent) {
    // Also a fraction of the full health, not of what is missing: 0.5 of 50 gives 25, and
    // AddHpByValue caps the result.
    if (dataCtrl) dataCtrl->AddHpByValue(percent * static_cast<float>(dataCtrl->maxHp()));
}

void PVPRole::God(int seconds) {
    if (godTimeTask && godTimeTask->isActive()) {
        // A second call sets the time left and does not add to it: with 3 seconds left, God(5)
        // gives 5 and God(1) gives 1.
        godTimeTask->currentTime = static_cast<float>(seconds);
        return;
    }
    AddStation(PVPRoleState::God);
    // A timer of no length would never end, and the opponent would never be hurt again.
    if (seconds <= 0) {
        RemoveStation(PVPRoleState::God);
        return;
    }
    godTimeTask = RunAfter(static_cast<float>(seconds), Bind(this, [this] { RemoveStation(PVPRoleState::God); }));
}

void PVPRole::Imprison(float duration, Ref<IDamageMaker> damageMaker) {
    // While a hold is on, the later end wins. With 2 seconds left, a hold of 3 restarts the timer
    // at 3 and one of 1 changes nothing; the effect and the states stay as the first hold set
    // them.
    if (limiteTT.SecondsLeft() > 0) {
        if (duration > limiteTT.SecondsLeft()) limiteTT.Start(duration, Bind(this, &PVPRole::UnImprison));
        return;
    }
    sceneEffect_ = SceneEffect::Allocate(kImprisonedEffect, SceneEffect::kUntilRecycled);
    if (sceneEffect_ && pvpRoleView) {
        // The effect comes from a pool and may be handed to someone else later. The loan number
        // noted here lets RecycleImprisonEffect tell whether it is still the same use.
        sceneEffectLoan_ = sceneEffect_->Loan();
        sceneEffect_->Play(&pvpRoleView->Owner(), pvpRoleView->Owner().Position() + Vector3(0, -1, 0), Vector3(0),
                           Vector3(0), Vector3(1));
    }
    // Set before the tree is paused, so that an OnUnPause from elsewhere leaves it at rest from
    // now on.
    isImprison = true;
    OnPause();
    AddStation(PVPRoleState::FightIdle);
    if (pvpRoleView) pvpRoleView->StopMove();
    // A hold of no length ends on the next tick instead of never.
    limiteTT.Start(duration, Bind(this, &PVPRole::UnImprison));
}

void PVPRole::UnImprison() {
    // Needed when ReInit ends the hold early; at the timer's own end it changes nothing.
    limiteTT.Stop();
    RecycleImprisonEffect();
    // Must be false before OnUnPause, which does nothing while the opponent is imprisoned.
    isImprison = false;
    OnUnPause();
}

void PVPRole::RecycleImprisonEffect() {
    // If the loan has changed, the effect already serves another use and recycling it would take
    // it away there; then just the reference is dropped.
    if (sceneEffect_ && sceneEffect_->Loan() == sceneEffectLoan_) PoolableUtil::Recycle(sceneEffect_);
    sceneEffect_ = nullptr;
    sceneEffectLoan_ = 0;
}

void PVPRole::SetPVPScoreBuff() {
    const Ptr<PVPData> config = PVPSystem::Instance().pvpData;
    EventCenter::SendEvent(EventType::Battle, EventID::ShowPVPScoreBuff, true, config ? config->buffAddTime : 0);
}

// Targets, death and states

bool PVPRole::IsGetTarget() {
    // Asking also tidies up: a target that has lost its view or its place in the scene is
    // forgotten here, so that the next selection starts without it.
    if (!targetMonster) return false;
    if (targetMonster->View && targetMonster->location()) return true;
    targetMonster = nullptr;
    return false;
}

// Picks the monster with the highest danger, which is the value for its distance band times a
// factor for the state it is in. If no monster scores above 0, the former target stays.
void PVPRole::SelectMonster() {
    if (!pvpRoleView) return;
    float best = 0;
    for (const Ptr<FrameMonster>& monster : BattleMonsterCtrl::Instance().curNodeMonsters) {
        if (!monster || !monster->CanBeAiming() || !monster->RunData) continue;
        const FrameMonsterRunData& run = *monster->RunData;
        // Two limits are needed to tell the three distance bands apart; a monster with fewer is
        // not considered.
        if (run.dangerList.size() < 2) continue;
        const float l0 = run.dangerList[0];
        const float l1 = run.dangerList[1];
        const float dist = glm::distance(pvpRoleView->Owner().Position(), monster->location()->Position());
        // With limits of 10 and 5, a distance of 12 looks up 10, one of 7 looks up 5, and one of 3
        // looks up kBeyond. The map is searched for the exact float, so its keys have to hold the
        // same values as dangerList.
        const float key = dist > l0 ? l0 : (dist >= l1 ? l1 : FrameMonsterRunData::kBeyond);
        const auto value = run.dangerValue.find(key);
        if (value == run.dangerValue.end()) continue;
        const float danger = value->second * PVPSystem::GetDangerFac(static_cast<int>(monster->State->GetSelfValue()));
        // The strict comparison leaves an equal score with the monster that came first in the
        // list.
        if (danger > best) {
            best = danger;
            targetMonster = monster;
        }
    }
}

void PVPRole::DoDie() {
    // The end of the hurt clip would start the tree again and end the flinch, so its timer is
    // called off first. These resets stand before the view check and thus happen without a view as
    // well.
    tt1.Stop();
    isPlayingHurtAnim = false;
    isHurtMove = false;
    if (!pvpRoleView) return;
    pvpRoleView->SetBool("isMove", false);
    ShowRank(false);
    pvpRoleView->OnPause();
    pvpRoleView->StopMove();
    pvpRoleView->StopIk();
    // The upper animation layer is silenced so that no shooting pose lies over the death clip;
    // DoBron and ReInit turn it back on.
    pvpRoleView->SetLayerWeight(1, 0);
    PlayLogged(FloatEx::RandomSuccess(0.5f) ? "AIPlayer@Common@Die01" : "AIPlayer@Common@Die02");
}

void PVPRole::DoBron() {
    // The timer may end after the battle is over or after another state has replaced death; the
    // opponent then stays as it is.
    if (isEnded_ || !ContainsState(PVPRoleState::Die)) return;
    if (pvpRoleView) {
        pvpRoleView->SetLayerWeight(1, 1);
        if (levelInfo) pvpRoleView->ReInit(*levelInfo);
    }
    if (dataCtrl) dataCtrl->ReInit();
    // Calls the view directly, because the role's own OnUnPause asks whether the opponent is alive
    // and the Die state is still on until the next line.
    if (pvpRoleView) pvpRoleView->OnUnPause();
    AddStation(PVPRoleState::Idle);
}

std::string PVPRole::WeaponGroup() const {
    const Ref<PVPRoleWeapon> weapon = equipmentCtrl ? equipmentCtrl->curWeapon : nullptr;
    // Pistols have clips of their own, and the other weapons share the common set, as does an
    // opponent without a weapon. Idling with a rifle therefore plays "AIPlayer@Common@Idle".
    return weapon && weapon->weaponType == WeaponType::Pistol ? "Pistol" : "Common";
}

void PVPRole::PlayLogged(const std::string& name) {
    if (!pvpRoleView) return;
    pvpRoleView->Play(name);
    GameLog::LogFormat("pvp动画调试：播放动画：{0}", name);
}

// The shared end of both idle states: pace and run direction go back to neutral before the clip
// starts, and the movement is broken off at once.
void PVPRole::IdleTail(const std::string& suffix) {
    if (!pvpRoleView) return;
    pvpRoleView->SetSpeed(1);
    pvpRoleView->SetFloat("RunX", 0);
    pvpRoleView->SetFloat("RunY", 0);
    PlayLogged("AIPlayer@" + WeaponGroup() + suffix);
    pvpRoleView->StopIk();
    pvpRoleView->StopMoveNow();
}

void PVPRole::ShowRank(bool isShown) {
    // There is no circle for the Soldier rank or when its prefab was missing.
    if (rankGo) rankGo->SetActive(isShown);
}

void PVPRole::DoRun(const std::string& flag) {
    if (!pvpRoleView) return;
    const float runSpeed = dataCtrl ? dataCtrl->roleProperty.r_runSpeed : 0;
    if (pvpRoleView->meshAgent) pvpRoleView->meshAgent->speed = runSpeed;
    pvpRoleView->SetFloat("RunX", 0);
    pvpRoleView->SetFloat("RunY", 0);
    pvpRoleView->StopIk();
    PlayLogged("AIPlayer@" + flag + "@Sprint");
}

// Shows a state that has just been added. The logic itself sits in the helpers, and states without
// a case here, such as God, change nothing that can be seen.
void PVPRole::OnAddStateSuccess(PVPRoleState state, const Args& args) {
    const float runSpeed = dataCtrl ? dataCtrl->roleProperty.r_runSpeed : 0;
    const auto setMoveFac = [this](float value) {
        moveFac = value;
        if (pvpRoleView) pvpRoleView->SetFloat("moveFac", moveFac);
    };
    switch (state) {
        case PVPRoleState::Idle:
            if (pvpRoleView) pvpRoleView->SetBool("isMove", false);
            // Brings back the circle that DoDie hid, since a rebirth ends in Idle.
            ShowRank(true);
            IdleTail("@Idle");
            break;
        case PVPRoleState::FightIdle:
            if (pvpRoleView) pvpRoleView->SetBool("isMove", false);
            IdleTail("@FightIdle");
            break;
        case PVPRoleState::Run:
            if (pvpRoleView) pvpRoleView->SetBool("isMove", false);
            // The clip's pace follows the real speed so that the feet do not slide: a run speed of
            // 4.8 gives 1, and 2.4 gives 0.5.
            setMoveFac(runSpeed / kRunAnimSpeed);
            DoRun(WeaponGroup());
            break;
        case PVPRoleState::Sprint:
            setMoveFac(runSpeed / kRunAnimSpeed);
            if (pvpRoleView) pvpRoleView->SetFloat("RunX", 0);
            if (pvpRoleView) pvpRoleView->SetFloat("RunY", 0);
            PlayLogged("AIPlayer@" + WeaponGroup() + "@Sprint");
            break;
        case PVPRoleState::Shoot: {
            isPlayingShootAnim = true;
            const Ref<PVPRoleWeapon> weapon = equipmentCtrl ? equipmentCtrl->curWeapon : nullptr;
            const std::string kind = weapon ? EnumName(weapon->weaponType) : EnumName(WeaponType::Rifle);
            const float length = pvpRoleView ? pvpRoleView->Play(Format("AIPlayer@Up@{0}Shoot", kind)) : 0;
            // The state lasts as long as the clip, whose length Play returned; without a view that
            // is 0.
            tt2.Start(length, Bind(this, [this] {
                          RemoveStation(PVPRoleState::Shoot);
                          isPlayingShootAnim = false;
                      }));
            // A weapon was found through equipmentCtrl, so the controller is known to exist here.
            if (weapon && weapon->weaponType == WeaponType::RPG) equipmentCtrl->OnRPGFire();
            break;
        }
        case PVPRoleState::Move:
            // The factor is lowered once more for the dodge: at a run speed of 4.8, 1 becomes
            // about 0.67.
            setMoveFac(runSpeed / kRunAnimSpeed / kDodgeAnimFactor);
            if (pvpRoleView && pvpRoleView->meshAgent) pvpRoleView->meshAgent->speed = runSpeed;
            if (pvpRoleView) {
                pvpRoleView->SetFloat("RunX", RunX);
                pvpRoleView->SetFloat("RunY", RunY);
                pvpRoleView->SetBool("isMove", true);
            }
            break;
        case PVPRoleState::Hurt:
            if (pvpRoleView) pvpRoleView->SetBool("isMove", false);
            DoHurtLogic(args);
            break;
        case PVPRoleState::Die:
            DoDie();
            // `tt` carries nothing but the rebirth, and ReInit and OnGameEnd stop it to call that
            // off.
            tt.Start(kRebirthDelay, Bind(this, &PVPRole::DoBron));
            break;
        default:
            break;
    }
}

void PVPRole::OnRemoveStateSuccess(PVPRoleState state, const Args& args) {
    if (state == PVPRoleState::Move && pvpRoleView) pvpRoleView->SetBool("isMove", false);
}

// The hurt dodge

void PVPRole::DoHurtLogic(const Args& args) {
    // The damage comes in as the first argument. CutHp adds the state without one, so such a loss
    // of health ends here, with neither flinch nor dodge.
    if (BattleMediation::isRealWin || args.empty() || !pvpRoleView || !dataCtrl) return;
    if ((equipmentCtrl && equipmentCtrl->isSwitchWeapons) || isPicking) return;
    const Ptr<DamageInfo> damage = args[0].Is<Ptr<DamageInfo>>() ? args[0].As<Ptr<DamageInfo>>() : nullptr;
    if (!damage) return;
    // The tree must not steer while the opponent flinches; the listener of `tt1` below starts it
    // again.
    pvpRoleView->OnPause();
    damageMaker = damage->damageMaker;

    const std::string name = "AIPlayer@" + WeaponGroup() + "@Hurt" + (FloatEx::RandomSuccess(0.5f) ? "Left" : "Right");
    // Another hit during the clip does not start it over, but it still adds to hurtValue and sets
    // a new dodge target.
    if (!isPlayingHurtAnim) {
        pvpRoleView->StopIk();
        isPlayingHurtAnim = true;
        // A clip of no length ends on the next tick; only a living opponent's tree goes on.
        tt1.Start(pvpRoleView->Play(name), Bind(this, [this] {
                      isPlayingHurtAnim = false;
                      if (isAlive() && !isImprison && !isEnded_ && pvpRoleView) pvpRoleView->OnUnPause();
                      RemoveStation(PVPRoleState::Hurt);
                  }));
        GameLog::LogFormat("pvp动画调试：播放动画：{0}", name);
    }
    // Gathers over several hits until a step back uses it up, so many small hits count like one
    // large one.
    hurtValue += damage->damageValue;

    const float hp = dataCtrl->GetHPPercent();
    const float speed = dataCtrl->roleProperty.r_runSpeed;
    // The lower the health, the farther the dodge. At 80 percent the factor is 0.5 or 2, at 50
    // percent 1 or 2, and at 20 percent 2 or 3; with a run speed of 4, the middle case moves 4 or
    // 8 units.
    const auto [p, q] =
        hp > 0.75f ? std::pair(0.5f, 2.0f) : (hp >= 0.25f ? std::pair(1.0f, 2.0f) : std::pair(2.0f, 3.0f));
    const auto pick = [p, q] { return FloatEx::RandomSuccess(0.5f) ? p : q; };
    lrDir = Vector3(speed * pick(), 0, 0);
    const float maxHp = static_cast<float>(dataCtrl->maxHp());
    // A step back needs enough gathered damage: with a maximum of 50, more than 5 while health is
    // above 75 percent and more than 2.5 below that. At 25 percent or less any hit that gets this
    // far brings one.
    if (hp <= 0.25f || hurtValue > maxHp * (hp > 0.75f ? 0.1f : 0.05f)) {
        backDir = Vector3(0, 0, -speed * pick());
        hurtValue = 0;
    }
    moveTartPos = pvpRoleView->Owner().Position() + lrDir + backDir;
    // GetCanReachDir searches onward from moveTartPos, so the wished point has to be stored before
    // the call.
    if (!pvpRoleView->CanReach(moveTartPos)) moveTartPos = GetCanReachDir();
    moveDir = moveTartPos - pvpRoleView->Owner().Position();
    isHurtMove = true;
}

// Wanders from moveTartPos in random diagonal steps, each starting where the last one ended, until
// the view reports a point as reachable. From (0, 0) the first try might be (5, -5) and the next
// (10, -10) or (0, 0).
Vector3 PVPRole::GetCanReachDir() {
    while (true) {
        moveTartPos.x += FloatEx::RandomSuccess(0.5f) ? -kSearchStep : kSearchStep;
        moveTartPos.z += FloatEx::RandomSuccess(0.5f) ? -kSearchStep : kSearchStep;
        if (pvpRoleView && pvpRoleView->CanReach(moveTartPos)) return moveTartPos;
        // When the budget is used up, the last point is returned whether or not it can be reached.
        // This ends the loop on a spot with no reachable surroundings, and also when there is no
        // view.
        if (reachCount >= kSearchBudget) {
            reachCount = 0;
            return moveTartPos;
        }
        ++reachCount;
    }
}

// Health and figures

void PVPRoleDataCtrl::Init(Ref<PVPRole> owner) {
    role = owner;
    // Starts with the rifle's figures, as the rifle is the weapon first in hand; without match
    // data the defaults stand.
    roleProperty = role->matchData ? role->matchData->SwitchRoleProperty(WeaponType::Rifle) : RoleChangableProperty();
}

float PVPRoleDataCtrl::GetHPPercent() const {
    // A maximum of 0 gives 0 and avoids the division.
    return maxHp() > 0 ? static_cast<float>(curHp) / static_cast<float>(maxHp()) : 0.0f;
}

void PVPRoleDataCtrl::OnDamage(Ptr<DamageInfo> damage) {
    // Health is whole and the fraction is cut off: 50 less 3.4 leaves 46, and 1 less 0.4 leaves 0,
    // which is death.
    curHp = static_cast<int>(std::trunc(static_cast<float>(curHp) - damage->damageValue));
    if (curHp < 1) {
        curHp = 0;
        role->AddStation(PVPRoleState::Die);
    } else {
        // The damage goes along so that DoHurtLogic can play the flinch and choose the dodge.
        role->AddStation(PVPRoleState::Hurt, {damage});
    }
}

void PVPRoleDataCtrl::CutHp(float value) {
    curHp = static_cast<int>(std::trunc(static_cast<float>(curHp) - value));
    if (curHp > 0) {
        // Without the damage as an argument: the state is entered, but DoHurtLogic returns at
        // once.
        role->AddStation(PVPRoleState::Hurt);
    } else {
        curHp = 0;
        role->AddStation(PVPRoleState::Die);
    }
}

void PVPRoleDataCtrl::AddHpByValue(float addHp) {
    // A gain is cut to whole points too, so 2.9 heals 2 and anything under 1 heals nothing.
    curHp += static_cast<int>(std::trunc(addHp));
    if (curHp > maxHp()) {
        curHp = maxHp();
        GameLog::LogFormat("pvp系统--->>>AI Player获得了血量：{0},当前血量：{1}", addHp, curHp);
    }
}

void PVPRoleDataCtrl::SwitchRoleProperty(WeaponType weaponType) {
    if (role && role->matchData) roleProperty = role->matchData->SwitchRoleProperty(weaponType);
    // The figures have just been built anew for this weapon, without the doubling, so it has to be
    // applied again after the switch.
    DoubleDamage();
}

void PVPRoleDataCtrl::DoubleDamage() {
    if (BattleModeSystem::Instance().IsDuel() && BattlePVPCtrl::Instance().hotBattleFac > 1) {
        roleProperty.SetDamage(roleProperty.w_damage * 2);
    }
}

// Weapons

WeaponWeight::WeaponWeight(std::string_view distancePart, std::string_view ammunitionPart) {
    std::vector<std::string> distance = Split(distancePart, '_');
    std::vector<std::string> ammunition = Split(ammunitionPart, '_');
    // Makes sure that there are three pieces: "10_3" is read as 10, 3 and 0, and a fourth piece is
    // dropped.
    distance.resize(3, "0");
    ammunition.resize(3, "0");
    d1 = ToInt(distance[0]);
    d1w1 = ToInt(distance[1]);
    d1w2 = ToInt(distance[2]);
    d2 = ToFloat(ammunition[0]);
    d2w1 = ToInt(ammunition[1]);
    d2w2 = ToInt(ammunition[2]);
}

int WeaponWeight::GetWeight(float distance, float leftpercent) const {
    // One factor for distance times one for ammunition. With "10_3_1" and "0.5_2_1", a distance of
    // 12 and 40 percent left give 3 * 1 = 3, while a distance of 5 and 80 percent left give 1 * 2
    // = 2.
    return (distance >= static_cast<float>(d1) ? d1w1 : d1w2) * (leftpercent >= d2 ? d2w1 : d2w2);
}

// Entries are parted by '@' and their pieces by '|', as in "Rifle|10_3_1|0.5_2_1". The result
// keeps the order of the config, which ChooseWeaponType uses to settle ties.
std::vector<std::pair<WeaponType, WeaponWeight>> ParseWeaponWeights(std::string_view config) {
    std::vector<std::pair<WeaponType, WeaponWeight>> table;
    if (config.empty()) return table;
    for (const std::string& entry : Split(config, '@')) {
        std::vector<std::string> parts = Split(entry, '|');
        const std::optional<WeaponType> kind = ParseEnum<WeaponType>(parts[0], LetterCase::Ignore);
        const bool isListed = kind && std::ranges::any_of(table, [&](const auto& row) { return row.first == *kind; });
        // An unknown kind or a second entry for one already listed is logged and skipped; the
        // first entry stands.
        if (!kind || isListed) {
            GameLog::LogError("pvp系统--->>>武器权重配置有误：" + entry);
            continue;
        }
        // Guarantees that parts[1] and parts[2] exist when the entry is cut short.
        parts.resize(3);
        table.emplace_back(*kind, WeaponWeight(parts[1], parts[2]));
    }
    return table;
}

void PVPRoleWeapon::Init(Ref<PVPRole> owner, Ptr<WeaponData> data) {
    role = owner;
    weaponData = data;
}

void PVPRoleWeapon::ReInit() {
    // Needs role->dataCtrl with its figures set, as the magazine sizes are read from there.
    const RoleChangableProperty& property = role->dataCtrl->roleProperty;
    switch (weaponType) {
        case WeaponType::Pistol:
            // A count this large stands for no limit in practice; CostBullet takes nothing from a
            // pistol either.
            maxCount = 9999999;
            break;
        case WeaponType::Rifle:
            maxCount = property.r_bulletNormalMaxCount;
            break;
        case WeaponType::ShotGun:
            maxCount = property.r_bulletShrapnelMaxCount;
            break;
        case WeaponType::RPG:
            maxCount = property.r_bulletRocketMaxCount;
            break;
        default:
            break;
    }
    leftCount = maxCount;
}

bool PVPRoleWeapon::CanFire() const {
    // One shot uses costBulletCount at once: with 2 left and a cost of 3, the weapon cannot fire.
    return leftCount >= weaponData->costBulletCount;
}

float PVPRoleWeapon::GetLeftCountPercent() const {
    // A weapon that holds nothing has no share left.
    return maxCount > 0 ? static_cast<float>(leftCount) / static_cast<float>(maxCount) : 0.0f;
}

void PVPRoleWeapon::CostBullet() {
    if (weaponData->weaponType == WeaponType::Pistol) return;
    leftCount = std::max(0, leftCount - weaponData->costBulletCount);
}

void PVPRoleWeapon::PickBullet(BulletType subType, int count) {
    // The equipment controller offers a pickup to all weapons, and the ones of another bullet type
    // turn it down here.
    if (subType != bulletType) return;
    // What does not fit is lost: 25 of 30 plus 10 gives 30.
    leftCount = std::min(maxCount, leftCount + count);
    GameLog::LogFormat("pvp系统--->>> AIPlayer 拾取子弹:{0},剩余弹药：{1}", EnumName(subType), leftCount);
}

void PVPRoleEquipmentCtrl::Init(Ref<PVPRole> owner, std::string_view weaponSwitchConfig) {
    role = owner;
    weaponWeightDic = ParseWeaponWeights(weaponSwitchConfig);
}

void PVPRoleEquipmentCtrl::ReInit() {
    curWeapon = nullptr;
    for (const Ptr<PVPRoleWeapon>& weapon : role->weapons) {
        weapon->ReInit();
        // The first rifle in the list is taken. Without one curWeapon stays null, and Create then
        // puts the first weapon in hand.
        if (!curWeapon && weapon->weaponType == WeaponType::Rifle) curWeapon = weapon;
    }
    // The burst and ramp arguments hold from the moment the rifle is in hand, not only after a switch.
    UpdateValueOnSwitchWeapon();
}

void PVPRoleEquipmentCtrl::PickBullet(BulletType subType, int count) {
    for (const Ptr<PVPRoleWeapon>& weapon : role->weapons) {
        // Weapons that share a bullet type each get the full count; it is not divided between
        // them.
        weapon->PickBullet(subType, count);
    }
}

void PVPRoleEquipmentCtrl::RevertBulletMax() {
    for (const BulletType kind : {BulletType::Normal, BulletType::Shrapnel, BulletType::Rocket}) {
        // Far more than is needed; PickBullet cuts it down to each weapon's own maximum.
        PickBullet(kind, 1000000);
    }
}

WeaponType PVPRoleEquipmentCtrl::ChooseWeaponType(float distance) const {
    // The answer when nothing scores, such as with an empty table or with the other weapons out of
    // ammunition. Since `best` starts at 0, a weight of 0 does not get a weapon chosen.
    WeaponType target = WeaponType::Pistol;
    int best = 0;
    for (const auto& [kind, weight] : weaponWeightDic) {
        // The opponent carries only the firearms that its player wore: a kind of the table that it lacks is no fault,
        // and is passed over.
        const auto found =
            std::ranges::find_if(role->weapons, [&](const auto& weapon) { return weapon->weaponType == kind; });
        if (found == role->weapons.end()) continue;
        const float share = (*found)->GetLeftCountPercent();
        // An empty weapon is passed over whatever its weight, as GetWeight may still give a
        // positive value for a share of 0.
        if (share <= 0) continue;
        const int value = weight.GetWeight(distance, share);
        // On a tie the kind listed earlier in the config stays.
        if (value > best) {
            best = value;
            target = kind;
        }
    }
    return target;
}

void PVPRoleEquipmentCtrl::UpdateValueOnSwitchWeapon() {
    // Just the rifle has these arguments; with another weapon in hand the last values stay as they
    // were.
    if (!curWeapon || curWeapon->weaponType != WeaponType::Rifle || !curWeapon->weaponData) return;
    std::vector<std::string> args = Split(curWeapon->weaponData->shootModeArgs, '_');
    // The meaning of the two pieces depends on the shoot mode, and a missing one counts as 0.
    // "3_0.2" gives an nCount of 3 and an interval of 0.2 in Rifle_NCount, but a starting speed of
    // 3 and a rate of 0.2 in Rifle_Line.
    args.resize(2, "0");
    if (curWeapon->weaponData->shootMode == ShootMode::Rifle_NCount) {
        nCount = ToInt(args[0]);
        nCountInterval = ToFloat(args[1]);
    } else if (curWeapon->weaponData->shootMode == ShootMode::Rifle_Line) {
        lineInitSpeed = ToFloat(args[0]);
        lineAddRate = ToFloat(args[1]);
        // The ramp begins again from its starting speed, so nothing built up earlier carries over.
        curSpeed = lineInitSpeed;
    }
}

}  // namespace Game
