/*
 * Carries the player's chosen pet through a battle. OnEnter notes whether there is one, OnReady
 * builds it and reports ready when its initialisation calls back, and node 0 introduces it with
 * its name and buff. Timeline events pause and resume it in between. Without a pet the phases
 * still report themselves done, so the battle is not held up.
 */
#include "game/battle/controllers/battle_pet_ctrl.h"

#include "framework/resources/animation/time_line_object.h"
#include "game/battle/battle_mediation.h"
#include "game/battle/level/level_info.h"
#include "game/battle/model_name.h"
#include "game/data/config/pet_data.h"
#include "game/data/event_id.h"
#include "game/data/player/player_pet_data.h"
#include "game/pets/battle_pet.h"
#include "game/pets/pet_system.h"
#include "game/role/battle_role.h"

namespace Game {

void BattlePetCtrl::OnEnter(Ptr<LevelInfo> newLevel) {
    BattleCtrl::OnEnter(newLevel);
    // Decided once at entry; OnReady goes by this flag, so it must be set first.
    isInBattlePet = static_cast<bool>(PetSystem::Instance().curBattlePet);
    EventCenter::AddListener(EventType::Battle, EventID::TimeLinePlayBegan,
                             Bind(this, &BattlePetCtrl::OnTimeLinePlayBegan));
    EventCenter::AddListener(EventType::Battle, EventID::TimeLinePlayComplete,
                             Bind(this, &BattlePetCtrl::OnTimeLinePlayComplete));
}

void BattlePetCtrl::OnReady() {
    BeginReady();
    if (!isInBattlePet) return ReadyDone(true);

    battlePet = New<BattlePet>();
    battlePet->Init(BattleMediation::role, PetSystem::Instance().curBattlePet, level,
                    Bind(this, [this] { ReadyDone(true); }));
}

void BattlePetCtrl::OnStart() {
    // With an opening timeline the pet starts hidden; OnRestart makes it visible again.
    if (battlePet && !level->readyTimeLine.empty()) battlePet->SetVisible(false);
    StartDone(true);
}

void BattlePetCtrl::OnRestart() {
    if (battlePet) {
        battlePet->SetVisible(true);
        battlePet->ReInit(level);
    }
    RestartDone(true);
    LogReadyTime("宠物");
}

void BattlePetCtrl::OnNodeEnter(Ptr<NodeInfo> node) {
    BattleCtrl::OnNodeEnter(node);
    if (node->nodeID == 0 && battlePet) IntroducePet();
}

void BattlePetCtrl::IntroducePet() {
    const PetInfo& info = *battlePet->curBattlePet->petInfo;
    const Ptr<PlayerPetData> row = PetSystem::Instance().GetPetDataByGuid(info.playerPetData->guid);
    // Both the name label and the buff depend on the pet's row being found by guid and still
    // marked as in battle.
    if (!row || row->curState != PetState::Battle) return;

    EventCenter::SendEvent(EventType::Battle, EventID::BattleModelNameShow, battlePet->nameTrans(), row->name,
                           Battle3DModleName::Pet);
    // A buffId of 0 or below means that the pet grants none.
    if (info.basicData->buffId > 0) BattleMediation::role->AddBuff(info.basicData->buffId, {});
}

void BattlePetCtrl::OnTimeLinePlayBegan(Ref<TimeLineObject> timeLine) {
    if (battlePet) battlePet->Pause();
}

void BattlePetCtrl::OnTimeLinePlayComplete(Ref<TimeLineObject> timeLine) {
    if (battlePet) battlePet->UnPause();
}

void BattlePetCtrl::OnExit() {
    BattleCtrl::OnExit();
    // Empties the member before Dispose runs, so anything called during it already finds no pet
    // here.
    if (const Ptr<BattlePet> leaving = std::exchange(battlePet, nullptr)) leaving->Dispose();
    EventCenter::RemoveListener(EventType::Battle, EventID::TimeLinePlayBegan,
                                Bind(this, &BattlePetCtrl::OnTimeLinePlayBegan));
    EventCenter::RemoveListener(EventType::Battle, EventID::TimeLinePlayComplete,
                                Bind(this, &BattlePetCtrl::OnTimeLinePlayComplete));
}

}  // namespace Game
