/*
 * Brings a level's ally and the ally's pet into the battle and passes battle events on to their
 * views. Constructors look up the configuration rows, and `Init` then loads the model and reports
 * back through its callback. Until a view has been loaded, events find none and are skipped.
 * Failures are logged and leave the object without the part concerned, so users of `view`,
 * `npcWeapon` and `skill` test them first.
 */
#include "game/pets/battle_npc.h"

#include "engine/core/reflection.h"
#include "framework/core/log/game_log.h"
#include "framework/resources/loading/instantiate.h"
#include "framework/resources/loading/res_mgr.h"
#include "game/battle/game_scene_objects.h"
#include "game/data/data_system.h"
#include "game/monsters/frame_monster.h"
#include "game/pets/battle_npc_view.h"
#include "game/pets/battle_npc_weapon.h"
#include "game/pets/pet_skill.h"
#include "game/pets/pet_system.h"
#include "game/startup/wz_type_util.h"

namespace Game {

TORVEX_TYPE(BattleNpc, Object);
TORVEX_TYPE(BattleNpcPet, Object);

namespace {

// Gives null when no row has the id; the constructors below test for that.
template <class Row>
Ptr<Row> RowById(int id) {
    return DataSystem::GetConfigTable<Row>()->Where([id](const Row& row) { return row.ID == id; });
}

}  // namespace

// BattleNpcPetBase

template <class TView>
BattleNpcPetBase<TView>::BattleNpcPetBase(Ptr<BattleNpcInfo> info)
    : battleNpcInfo(std::move(info)),
      battleNpcData(battleNpcInfo ? RowById<BattleNpcData>(battleNpcInfo->npcId) : nullptr) {
    // A missing row does not stop construction. The log shows id 0 when there was no info at all.
    if (!battleNpcData)
        GameLog::LogError("The level's ally has no row " + std::to_string(battleNpcInfo ? battleNpcInfo->npcId : 0));
}

template <class TView>
void BattleNpcPetBase<TView>::StartUp(bool value) {
    // The flag is kept even without a view, because it decides whether pauses and the role's death
    // and revival are passed on.
    isStartUp = value;
    if (view) view->StartUp(value);
}

template <class TView>
void BattleNpcPetBase<TView>::OnRestart() {
    // Not tied to `isStartUp`, so an ally that has not been started is reset too.
    if (view) view->OnRestart();
}

template <class TView>
void BattleNpcPetBase<TView>::OnNodeEnter(Ptr<NodeInfo> node) {
    if (view) view->OnNodeEnter(node);
}

template <class TView>
void BattleNpcPetBase<TView>::OnPause() {
    // An ally that has not been started is not told of the pause; `OnUnPause` has the same test,
    // which keeps the two paired while the flag stays unchanged.
    if (isStartUp && view) view->OnPause();
}

template <class TView>
void BattleNpcPetBase<TView>::OnUnPause() {
    if (isStartUp && view) view->OnUnPause();
}

template <class TView>
void BattleNpcPetBase<TView>::OnRoleDie() {
    if (isStartUp && view) view->OnRoleDie();
}

template <class TView>
void BattleNpcPetBase<TView>::OnRoleRevive() {
    if (isStartUp && view) view->OnRoleRevive();
}

template <class TView>
void BattleNpcPetBase<TView>::OnGameEnd(BattleResult result) {
    // Sent whether or not the ally was started.
    if (view) view->OnGameEnd(result);
}

// The template's bodies live in this source file, so other files link against these two
// instantiations. A further view type needs its own line here.
template class BattleNpcPetBase<BattleNpcView>;
template class BattleNpcPetBase<BattleNpcPetView>;

// BattleNpc

BattleNpc::BattleNpc(Ptr<BattleNpcInfo> info) : BattleNpcPetBase(std::move(info)) {
    // Without the ally's row there is no weapon id to look up, so `weaponData` stays null.
    if (!battleNpcData) return;
    weaponData = RowById<WeaponData>(battleNpcData->weaponId);
    if (!weaponData) GameLog::LogError("The ally's gun has no row " + std::to_string(battleNpcData->weaponId));
}

void BattleNpc::Init(const Action& onInitComplete) {
    // `IsComplete()` has to come first, since the second test reads through `battleNpcData`.
    if (!IsComplete() || !ResMgr::Has(battleNpcData->model, ResSuffix::prefab)) {
        GameLog::LogError("The ally has no look");
        // The callback runs on failure as well, so a caller waiting for it can go on. It is called
        // untested and must not be empty.
        return onInitComplete();
    }
    ResMgr::LoadAsyncWithin(battleNpcData->model, ResSuffix::prefab, Bind(this, [this, onInitComplete](Ptr<IRes> res) {
                                // The result is ignored: the callback reports that loading is
                                // over, not that it succeeded. It comes second so that a view that
                                // did load is already in place.
                                OnViewLoaded(res);
                                onInitComplete();
                            }));
}

bool BattleNpc::OnViewLoaded(Ptr<IRes> res) {
    if (!res) {
        GameLog::LogError("The ally's look did not load");
        return false;
    }
    view = ResKitExstensions::Instantiate<BattleNpcView>(res, GameSceneObjects::Instance().MRoleTrans());
    if (!view) {
        GameLog::LogError("The ally's look has no view");
        return false;
    }
    view->SetBattleNpc(this);
    view->Init(battleNpcInfo, battleNpcData);

    // The view is already set at this point, so an ally whose gun is missing stays in the scene
    // unarmed.
    if (!ResMgr::Has(battleNpcData->weaponModel, ResSuffix::prefab)) {
        GameLog::LogError("The ally's gun has no look " + battleNpcData->weaponModel);
        return false;
    }
    // A model without a hand point carries the gun at its root.
    const Ref<SceneObject> hand = view->rightHand ? view->rightHand : Ref<SceneObject>(&view->Owner());
    // Loaded synchronously, so the gun is in hand before `Init` reports completion.
    npcWeapon = ResKitExstensions::Instantiate<BattleNpcWeapon>(
        ResMgr::LoadSync(battleNpcData->weaponModel, ResSuffix::prefab), hand);
    if (!npcWeapon) return false;
    SceneObject& gun = npcWeapon->Owner();
    // Clears any offset, turn or scale stored in the prefab, so the gun sits exactly on the hand
    // point.
    gun.SetLocalPosition(Vector3(0));
    gun.SetLocalEulerAngles(Vector3(0));
    gun.SetLocalScale(Vector3(1));
    return true;
}

void BattleNpc::OnFire() {
    // The body's shooting and the gun's shot are independent: either one still happens when the
    // other part is missing.
    if (view) view->DoShoot();
    if (npcWeapon) npcWeapon->Fire(weaponData);
}

// BattleNpcPet

BattleNpcPet::BattleNpcPet(Ptr<BattleNpcInfo> info) : BattleNpcPetBase(std::move(info)) {
    if (!battleNpcData) return;
    const Ptr<PetSkillData> row = PetSystem::Instance().GetPetSkillDataById(battleNpcData->petSkill);
    try {
        // The row's `field` names the skill class to create. The skill receives a reference to a
        // pet still under construction, whose `view` is not loaded yet, so its constructor must
        // not count on one.
        if (row) skill = WzTypeUtil::CreateInstance<NpcPetSkill>(row->field, {row, Ref<BattleNpcPet>(this)});
    } catch (const std::exception& error) {
        // A skill that cannot be made is logged here and again below, and the pet carries on
        // without it.
        GameLog::LogError(std::string("The ally's pet cannot make its skill: ") + error.what());
    }
    if (!skill) GameLog::LogError("The ally's pet has no skill " + std::to_string(battleNpcData->petSkill));
}

BattleNpcPet::~BattleNpcPet() {
    // `OnGameEnd` disposes of the skill but keeps the pointer, so after a finished game this is a
    // second call, which `Dispose` has to tolerate.
    if (skill) skill->Dispose();
}

void BattleNpcPet::Init(const Action& onInitComplete) {
    if (!IsComplete() || !ResMgr::Has(battleNpcData->petModel, ResSuffix::prefab)) {
        GameLog::LogError("The ally's pet has no look");
        // As with the ally, failure still calls back, so the caller is not left waiting.
        return onInitComplete();
    }
    ResMgr::LoadAsyncWithin(battleNpcData->petModel, ResSuffix::prefab,
                            Bind(this, [this, onInitComplete](Ptr<IRes> res) {
                                OnViewLoaded(res);
                                onInitComplete();
                            }));
}

void BattleNpcPet::OnViewLoaded(Ptr<IRes> res) {
    if (!res) return GameLog::LogError("The ally's pet's look did not load");
    view = ResKitExstensions::Instantiate<BattleNpcPetView>(res, GameSceneObjects::Instance().MRoleTrans());
    if (!view) return GameLog::LogError("The ally's pet's look has no view");
    view->SetBattleNpcPet(this);
    view->Init(battleNpcInfo, battleNpcData);
}

void BattleNpcPet::OnGameEnd(BattleResult result) {
    // The view hears the result before the skill is disposed of. This version covers the base one,
    // so the base has to be called by name.
    BattleNpcPetBase::OnGameEnd(result);
    if (skill) skill->Dispose();
}

void BattleNpcPet::UseSkill() {
    if (skill) skill->Use();
}

Ref<SceneObject> BattleNpcPet::location() const {
    // Null until the model has loaded, and it stays null if loading failed.
    return view ? Ref<SceneObject>(&view->Owner()) : nullptr;
}

}  // namespace Game
