/*
 * Brings the owner's pet into a battle and ties its rows, its scene view, its skill and its target
 * together. Init starts an asynchronous load and OnViewLoaded finishes the work, so petView can
 * stay empty for a while or for good, and the methods that reach for it check it first. An early
 * return in either of the two still runs the callback, so a pet that can't be shown doesn't hold
 * up the battle. Dispose leaves a flag behind for a load that ends after it.
 */
#include "game/pets/battle_pet.h"

#include "framework/core/log/game_log.h"
#include "framework/resources/loading/instantiate.h"
#include "framework/resources/loading/res_mgr.h"
#include "game/battle/battle_mediation.h"
#include "game/battle/controllers/battle_monster_ctrl.h"
#include "game/battle/game_scene_objects.h"
#include "game/battle/level/level_info.h"
#include "game/monsters/frame_monster.h"
#include "game/pets/battle_pet_view.h"
#include "game/pets/pet_skill.h"
#include "game/pets/pet_system.h"
#include "game/role/battle_role.h"
#include "game/startup/wz_type_util.h"

namespace Game {

void BattlePet::Init(Ref<IBattlePetOwner> petOwner, Ptr<Pet> pet, Ptr<LevelInfo> level, const Action& callback) {
    owner = petOwner;
    if (!pet) return callback();

    curBattlePet = pet;
    petInfo = pet->petInfo;
    const Ptr<PetSkinData> skin = PetSystem::Instance().GetPetSkinDataById(petInfo->playerPetData->petSkin);
    if (!skin || !ResMgr::Has(skin->petSkinModel, ResSuffix::prefab)) {
        // Without its look the pet stays out of the fight, and the battle goes on.
        GameLog::LogError("The battle pet has no look for skin " + std::to_string(petInfo->playerPetData->petSkin));
        return callback();
    }
    ResMgr::LoadAsyncWithin(skin->petSkinModel, ResSuffix::prefab,
                            Bind(this, [this, level, callback](Ptr<IRes> res) { OnViewLoaded(level, callback, res); }));
}

void BattlePet::OnViewLoaded(const Ptr<LevelInfo>& level, const Action& callback, Ptr<IRes> res) {
    // Disposed while the load was running: nothing is instantiated, but the caller still gets its
    // callback.
    if (isDisposed_) return callback();
    if (!res) {
        GameLog::LogError("The battle pet's look did not load");
        return callback();
    }
    const Ref<SceneObject> parent = GameSceneObjects::Instance().MRoleTrans();
    petView = ResKitExstensions::Instantiate<BattlePetView>(res, parent);
    if (!petView) {
        GameLog::LogError("The battle pet's look has no view");
        return callback();
    }
    // The view needs its pet before Init, which hands it to the behaviour tree and reads the skin
    // and the talk from it.
    petView->pet = this;
    petView->Init(level, owner);

    const Ptr<PetSkillData> row = PetSystem::Instance().GetPetSkillDataById(petInfo->basicData->skill);
    if (row) petSkill = WzTypeUtil::CreateInstance<PetSkill>(row->field, {row, Ref<BattlePet>(this)});
    if (!petSkill) GameLog::LogError("The battle pet has no skill " + std::to_string(petInfo->basicData->skill));
    // The tree starts last, once the view is placed and the skill, if there is one, has been made.
    petView->EnableBT();
    callback();
}

// Stopping and starting the tree makes it begin afresh instead of going on from its last node. The
// old target is dropped, so the pet doesn't keep aiming at a monster of the level it has left.
void BattlePet::ReInit(Ptr<LevelInfo> level) {
    if (!petView) return;
    petView->ReInit(level);
    petView->StopBT();
    petView->EnableBT();
    if (petSkill) petSkill->ReInit(level);
    targetMonster = nullptr;
    petView->AddStation(BattlePetState::Idle);
}

void BattlePet::SetVisible(bool isVisible) {
    if (petView) petView->Owner().SetActive(isVisible);
}

void BattlePet::Pause() {
    if (petView) petView->Pause();
}

void BattlePet::UnPause() {
    if (petView) petView->UnPause();
}

void BattlePet::Dispose() {
    isDisposed_ = true;
    if (petView) petView->Dispose();
    if (petSkill) petSkill->Dispose();
}

Ref<SceneObject> BattlePet::nameTrans() const {
    return petView ? petView->nameTrans : nullptr;
}

Ref<SceneObject> BattlePet::location() const {
    return petView ? Ref<SceneObject>(&petView->Owner()) : nullptr;
}

// Finds the nearest monster first and asks afterwards whether it lives: with a dead one at 2 units
// and a living one at 5 the result is null, not the farther one. Monsters without a view have no
// place to measure and are passed over.
Ptr<FrameMonster> BattlePet::GetNearnest(const Ref<IBattlePetOwner>& from) const {
    const BattleMonsterCtrl::Monsters& monsters = BattleMonsterCtrl::Instance().curNodeMonsters;
    const Ref<SceneObject> origin = from ? from->Trans() : nullptr;
    if (monsters.empty() || !origin) return nullptr;
    Ptr<FrameMonster> nearest;
    float best = 0;
    for (const Ptr<FrameMonster>& monster : monsters) {
        if (!monster || !monster->View) continue;
        const float distance = glm::distance(origin->Position(), monster->location()->Position());
        if (!nearest || distance < best) {
            nearest = monster;
            best = distance;
        }
    }
    return nearest && nearest->RunData && nearest->RunData->IsAlive() ? nearest : nullptr;
}

void BattlePet::SetTargetMonster() {
    targetMonster = GetNearnest(owner);
}

}  // namespace Game
