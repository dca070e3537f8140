#include "game/battle/controllers/battle_pvp_ctrl.h"

#include <algorithm>

#include "framework/core/time/time_task.h"
#include "game/battle/battle_listener_mgr.h"
#include "game/battle/battle_mediation.h"
#include "game/data/event_id.h"
#include "game/modes/battle_mode_system.h"
#include "game/modes/pvp/pvp_role.h"
#include "game/modes/pvp/pvp_system.h"
#include "game/monsters/frame_monster.h"
#include "game/pets/battle_pet.h"
#include "game/role/battle_role.h"
#include "game/role/battle_role_data_ctrl.h"

namespace Game {
namespace {

constexpr int kHotTimeSeconds = 30;
constexpr int kHotTimeFactor = 2;

}  // namespace

bool BattlePVPCtrl::IsActive() {
    return BattleModeSystem::Instance().IsDuel();
}

void BattlePVPCtrl::OnReady() {
    BeginReady();
    EventCenter::AddListener(EventType::Battle, EventID::TaskStart, Bind(this, &BattlePVPCtrl::OnTaskStart));
    BattleListenerMgr::Instance().RegisteListener(this);
    if (!IsActive()) return ReadyDone(true);

    role = New<PVPRole>();
    role->Init(PVPSystem::Instance().curMatchPlayer, level, Bind(this, &BattlePVPCtrl::OnRoleInitComplete));
}

void BattlePVPCtrl::OnRoleInitComplete() {
    BattleMediation::pvpRole = role;
    const Ptr<Pet> pet = PVPSystem::Instance().curMatchPlayer->pet;
    if (!pet) return ReadyDone(true);

    battlePet = New<BattlePet>();
    battlePet->Init(role, pet, level, Bind(this, [this] { ReadyDone(true); }));
}

void BattlePVPCtrl::OnStart() {
    if (battlePet && !level->readyTimeLine.empty()) battlePet->SetVisible(false);
    StartDone(true);
}

void BattlePVPCtrl::OnRestart() {
    if (role) {
        role->ReInit(level);
        StopClock();
    }
    if (battlePet) {
        battlePet->SetVisible(true);
        battlePet->ReInit(level);
    }
    RestartDone(true);
    LogReadyTime("宠物");
}

void BattlePVPCtrl::OnTaskStart(const TaskConditions& conditions) {
    const auto isSurvival = [](const Ptr<TaskSuccessCondition>& condition) { return condition.Is<LiveNSecond>(); };
    if (std::ranges::none_of(conditions, isSurvival)) return;

    BattleMediation::pvpTimeTask->AddEndListener(Bind(this, &BattlePVPCtrl::OnSecondPassed)).Start();
    EventCenter::SendEvent(EventType::Battle, EventID::ShowPVPTimeDown);
}

void BattlePVPCtrl::OnSecondPassed() {
    if (!role || BattleMediation::isRealWin || BattleMediation::pvpTimeTask->LeftCount() != kHotTimeSeconds) return;

    hotBattleFac = kHotTimeFactor;
    BattleMediation::role->DataCtrl->DoubleDamage();
    role->dataCtrl->DoubleDamage();
    EventCenter::SendEvent(EventType::Battle, EventID::PVPHotTime);
}

void BattlePVPCtrl::OnNodeSuccess(Ptr<NodeInfo> node) {
    if (role && BattleMediation::isRealWin) EndMatch(BattleResult::Win);
}

void BattlePVPCtrl::OnGameEnd(BattleResult result) {
    if (!role) return;

    EndMatch(result);
    PVPSystem::Instance().OnGameEnd(result);
}

void BattlePVPCtrl::EndMatch(BattleResult result) {
    BattleCtrl::OnGameEnd(result);
    role->OnGameEnd(result);
    if (const Ptr<BattlePet> leaving = std::exchange(battlePet, nullptr)) leaving->Dispose();
    StopClock();
}

void BattlePVPCtrl::StopClock() {
    if (BattleMediation::pvpTimeTask) BattleMediation::pvpTimeTask->Stop();
    hotBattleFac = 1;
}

void BattlePVPCtrl::OnMonsterAddState(FrameMonster& monster, MonsterState state, const Args& args) {
    if (role && IsDeath(state) && role->targetMonster == &monster) role->targetMonster = nullptr;
}

void BattlePVPCtrl::OnPause() {
    if (role) role->OnPause();
}

void BattlePVPCtrl::OnUnPause() {
    if (role) role->OnUnPause();
}

void BattlePVPCtrl::OnExit() {
    BattleCtrl::OnExit();
    BattleListenerMgr::Instance().UnRegisteListener(this);
    EventCenter::RemoveListener(EventType::Battle, EventID::TaskStart, Bind(this, &BattlePVPCtrl::OnTaskStart));
    role = nullptr;
    battlePet = nullptr;
}

}  // namespace Game
