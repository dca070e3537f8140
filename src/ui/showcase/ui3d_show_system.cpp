/*
 * Drives the shared 3D stage behind the game's screens: the player's own role with booth, gun,
 * melee weapon, rank circle and pet, and next to it another player's look. A screen that opens
 * hides or shows parts of the stage and starts load routines. The own-look routines first search a
 * cache, otherwise wait for the asset, make the model and then run their callback. The role has to
 * come first, because the parts it carries hang on points of cur3DPlayer. The other player's
 * models are made anew for each request, and hidden ones are destroyed when a later role or booth
 * arrives.
 */
#include "ui/showcase/ui3d_show_system.h"

#include "engine/animation/timeline.h"
#include "engine/assets/assets.h"
#include "engine/core/format.h"
#include "engine/core/reflection.h"
#include "engine/render/camera.h"
#include "framework/core/events/event_center.h"
#include "framework/core/log/game_log.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/scene/transform_ex.h"
#include "framework/core/tasks/coroutine_mgr.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/core/time/time_task.h"
#include "framework/resources/effects/scene_effect.h"
#include "framework/resources/loading/instantiate.h"
#include "framework/resources/loading/object_mgr.h"
#include "framework/resources/loading/res.h"
#include "framework/resources/loading/res_kit_const.h"
#include "framework/ui/panels/panel.h"
#include "framework/ui/panels/pop_panel.h"
#include "framework/ui/panels/ui_mgr.h"
#include "framework/ui/pictures/render_texture_mgr.h"
#include "game/data/config/equipment_data.h"
#include "game/data/config/item_data.h"
#include "game/data/config/pet_data.h"
#include "game/data/config/skin_data.h"
#include "game/data/data_system.h"
#include "game/data/enums/screen_names.h"
#include "game/data/event_id.h"
#include "game/items/item_info.h"
#include "game/items/item_show.h"
#include "game/items/item_system.h"
#include "game/items/plain_items.h"
#include "game/pets/pet_system.h"
#include "game/progression/player_system.h"
#include "game/progression/role/role_system.h"
#include "game/progression/role/skin.h"
#include "game/startup/audio_system.h"
#include "ui/character/player_up_grade_panel.h"
#include "ui/character/wz_message.h"

namespace Game {
namespace {

using StageParts::Hide;
using StageParts::Show;
using StageParts::ShowIfOrHide;

// Replaces a booth id of 0, for the own role in BoothId and for another player's in
// LoadOtherBooth.
constexpr int kDefaultBooth = 301;
// Compared with the role's id in OnPlayerChangeOtherWeapon: this skin keeps the plain idle pose,
// without left-hand IK, when the gun is not a pistol.
constexpr int kNoRiflePoseSkin = 123;
constexpr float kItemTurnStep = 5;
constexpr char kRevealSound[] = "us_ren";
constexpr char kUseDnaSound[] = "us_useDNA";
// Counted from the moment OnPlayerUpGrade shows the rank-up timeline. It is not read from the
// timeline, so a timeline with other timing needs this value checked as well.
constexpr float kRankUpCircleDelay = 1.35f;
constexpr char kUseDnaEffect[] = "Particle_PlayerUseDNA";
// Joined to the egg's model name by an underscore: an egg whose model is "A" is loaded from the
// asset UI3DItem_A.
constexpr char kEggPre[] = "UI3DItem";
constexpr float kEggScale = 1.32f;
constexpr char kRankUpTexture[] = "PlayerUpGradePanelView";
constexpr int kRankUpTextureWidth = 2400;
constexpr int kRankUpTextureHeight = 1080;

// Looks the row up by its ID; callers treat a null result as a pet without a look to apply.
Ptr<PetSkinData> PetSkinRow(int id) {
    return DataSystem::GetConfigTable<PetSkinData>()->Where([id](const PetSkinData& row) { return row.ID == id; });
}

Ptr<WeaponData> WeaponRow(int id) {
    return DataSystem::GetConfigTable<WeaponData>()->Where([id](const WeaponData& row) { return row.ID == id; });
}

void ShowAll(std::initializer_list<Ref<SceneObject>> parts) {
    for (const Ref<SceneObject>& part : parts)
        Show(part);
}

void HideAll(std::initializer_list<Ref<SceneObject>> parts) {
    for (const Ref<SceneObject>& part : parts)
        Hide(part);
}

}  // namespace

// The macro takes the members by name, so a member renamed in the class has to be renamed in this
// list too.
TORVEX_TYPE(UI3DShowSystem, MonoSingletonBase, UI3DMode, lightObj, mainPain, otherPain, ui3DAi, otherModes,
            roleProPertys, prefabTrans, boothTrans, upTrans, upBoothTrans, leftHandIKPoint, rankUpPd, rankUpTf,
            rankUpCa, effectObj, effectObj2, effectBomb, effectTime, otherCamera, mainCamera, pvpTrans, pvpBoothTrans,
            pvpObj, pvpCamera, rightObj, rightTrans, rightBoothTrans, defoBlackObj, defoBlackBooth, battleEndObj,
            battleEndTrans, battleEndObjs, battleEndPvpCamera, battleNormalEndObj, battleNormalEndTrans,
            battleNormalEndBoothTrans, batttleNormalCamera, infoObj, infoCamera, infoPlayerTrans, infoBoothTrans,
            infoMeleeTrans, weaponTrans, infoEggTrans, petTrans, weaponRoatTrans, meleeRoatTrans);

Ptr<AsyncProcess> UI3DShowSystem::Init(Ptr<AsyncProcess> process) {
    process->SetCompelete(false);
    // The start sequence runs again after a return to the title; the subscriptions are made once.
    if (ListenOnce()) {
        // Added a second time, OnStoped would run twice for one end of the timeline and pop the
        // rank-up panel twice.
        if (rankUpPd) rankUpPd->onStopped.Add(Bind(this, &UI3DShowSystem::OnStoped));
        GetAllBindings();
    }
    return MonoSingletonBase::Init(process);
}

// Copies the gun's left-hand grip to the IK target on every frame, so that the hand given this
// target in OnPlayerChangeOtherWeapon follows the gun while the role moves. Without a gun, a grip
// or a target the last pose of the target stays.
void UI3DShowSystem::OnFrame() {
    if (!cur3DWeapon || !cur3DWeapon->leftHandPoint || !leftHandIKPoint) return;
    const SceneObject& grip = *cur3DWeapon->leftHandPoint;
    leftHandIKPoint->SetPosition(grip.Position());
    leftHandIKPoint->SetEulerAngles(grip.EulerAngles());
}

// The load protocol.

void UI3DShowSystem::LoadRoleMode(int skinId, LoadCallBack callBack) {
    // The slot and ticket go along with the routine, so that on arrival it can be told whether a
    // later role request has overtaken this one.
    Request(playerModel_, [&](LoadSlot* slot, int ticket) { return LoadRoleModeCor(skinId, callBack, slot, ticket); });
}

void UI3DShowSystem::LoadBooth(int id, LoadCallBack callBack) {
    Request(boothModel_, [&](LoadSlot* slot, int ticket) { return LoadRoleBooth(id, callBack, slot, ticket); });
}

// Takes no slot and no ticket: the pet that arrives becomes the current one, whatever was asked
// for in the meantime. The skin row must not be null, since the routine reads its model name at
// once.
void UI3DShowSystem::LoadPetSkin(Ptr<PetSkinData> skinData, LoadCallBack callBack) {
    CoroutineMgr::CreatCoroutine(LoadPetSkinCor(std::move(skinData), callBack), CoroutinePriority::Queue);
}

// Only an item row that holds a pet egg starts a load. For anything else the method returns
// without running the callback, so a caller must not wait for it.
void UI3DShowSystem::LoadEgg(Ptr<ItemShow> itemShow, LoadCallBack callBack) {
    const Ptr<ItemShow_Item> row = itemShow.As<ItemShow_Item>();
    const Ptr<PetEggInfo> egg = row ? row->itemInfo.As<PetEggInfo>() : nullptr;
    if (!egg) return;
    CoroutineMgr::CreatCoroutine(
        LoadPetEgg(Format("{0}_{1}", kEggPre, egg->basicData->eggModel), infoEggTrans, callBack),
        CoroutinePriority::Queue);
}

// Puts the role with this skin on the stage. A cached model is taken at once and the callback runs
// in the same step; otherwise the asset is awaited and the callback follows a frame after the
// model is made. When the skin has no row or no model can be had, the callback does not run and
// the stage stays without a role.
Routine UI3DShowSystem::LoadRoleModeCor(int skinId, LoadCallBack cb, LoadSlot* slot, int ticket) {
    if (cur3DPlayer) Hide(cur3DPlayer);
    // Used twice: before the load, and again after the wait, when another routine may have filled
    // the cache for this skin.
    const auto reuse = [this, skinId] {
        const auto found = roleModeDic.find(skinId);
        if (found == roleModeDic.end() || !found->second) return false;
        cur3DPlayer = found->second;
        Show(cur3DPlayer);
        Place(cur3DPlayer, prefabTrans);
        return true;
    };
    if (reuse()) {
        cb();
        co_return;
    }
    const Ptr<SkinData> row = SkinRow(skinId);
    if (!row) co_return;

    const auto create = [this, skinId](Ptr<IRes> res, bool isCurrent, Ptr<PendingAsset> pending) {
        const Ref<UI3DPlayer> model = ResKitExstensions::Instantiate<UI3DPlayer>(res);
        if (!model) return;
        model->Init(prefabTrans, skinId);
        // The first model cached for a skin stays. A second one for the same skin fails the
        // comparison below and is only hidden, so cur3DPlayer is never a model that the cache does
        // not know.
        if (!roleModeDic.contains(skinId)) roleModeDic[skinId] = model;
        // A load that a later request overtook only caches its model: the stage shows one role.
        if (isCurrent && roleModeDic[skinId] == model) {
            cur3DPlayer = model;
            pending->isMade = true;
        } else {
            Hide(model);
        }
        // Both panes go dark once a new role is made; the screen's callback then lights the one it
        // needs, such as mainPain in OnMainRoleShown or otherPain in OnPlayerPanelOpen. A callback
        // that shows neither leaves them hidden.
        Hide(mainPain);
        Hide(otherPain);
    };
    const Ptr<PendingAsset> pending = New<PendingAsset>();
    co_await AwaitAsset(this, Format("{0}_{1}", RolePre, row->skin), Bind(this, create), slot, ticket, pending);
    // A load of the same skin that this one overtook may have cached its model meanwhile: that model is taken.
    if (!pending->isMade && !reuse()) co_return;
    co_await NextFrame();
    cb();
}

// Works as the role load does, with the booth's own cache and boothTrans as its place. It does not
// need the role, so both may load side by side and arrive in either order.
Routine UI3DShowSystem::LoadRoleBooth(int skinId, LoadCallBack cb, LoadSlot* slot, int ticket) {
    if (curBooth) Hide(curBooth);
    const auto reuse = [this, skinId] {
        const auto found = ui3DBoothDic.find(skinId);
        if (found == ui3DBoothDic.end() || !found->second) return false;
        curBooth = found->second;
        Show(curBooth);
        Place(curBooth, boothTrans);
        return true;
    };
    if (reuse()) {
        cb();
        co_return;
    }
    const Ptr<SkinData> row = SkinRow(skinId);
    if (!row) co_return;

    const auto create = [this, skinId](Ptr<IRes> res, bool isCurrent, Ptr<PendingAsset> pending) {
        const Ref<UI3DBooth> model = ResKitExstensions::Instantiate<UI3DBooth>(res);
        if (!model) return;
        model->Init(skinId);
        model->SetTrans(boothTrans);
        // The new booth is hidden until KeepFirst has decided whether it is the one to show; a
        // duplicate or overtaken booth would otherwise appear beside the current one.
        Hide(model);
        if (KeepFirst(ui3DBoothDic, skinId, model, curBooth, isCurrent, *pending)) Show(model);
    };
    const Ptr<PendingAsset> pending = New<PendingAsset>();
    co_await AwaitAsset(this, Format("{0}_{1}", Booth, row->skin), Bind(this, create), slot, ticket, pending);
    if (!pending->isMade && !reuse()) co_return;
    co_await NextFrame();
    cb();
}

// Puts the gun into the right hand of the current role. Without a role it ends at once and the
// callback does not run, which is why the screens ask for the gun from the callback of the role
// load.
Routine UI3DShowSystem::LoadWeaponCor(int weaponId, LoadCallBack cb, LoadSlot* slot, int ticket) {
    if (!cur3DPlayer) co_return;
    // The same gun is only hung on the hand again, because the role may have changed since it was
    // last placed. It is not shown here: the callback does that, directly or through SetIK.
    if (cur3DWeapon && cur3DWeapon->id == weaponId) {
        cur3DWeapon->SetTrans(cur3DPlayer->rightHandPoint);
        cb();
        co_return;
    }
    if (cur3DWeapon) Hide(cur3DWeapon);
    const auto reuse = [this, weaponId] {
        const auto found = weaponDic.find(weaponId);
        // The role is tested again because this also runs after the wait, when the check at the
        // top of the routine is no longer proof of it.
        if (found == weaponDic.end() || !found->second || !cur3DPlayer) return false;
        cur3DWeapon = found->second;
        Show(cur3DWeapon);
        cur3DWeapon->SetTrans(cur3DPlayer->rightHandPoint);
        return true;
    };
    if (reuse()) {
        cb();
        co_return;
    }
    const Ptr<ItemData> row = ItemSystem::Instance().GetItemDataById(weaponId);
    if (!row) co_return;

    const auto create = [this, weaponId](Ptr<IRes> res, bool isCurrent, Ptr<PendingAsset> pending) {
        const Ref<UI3DWeapon> model = ResKitExstensions::Instantiate<UI3DWeapon>(res);
        if (!model) return;
        Hide(model);
        model->Init(weaponId);
        // A role that went away during the wait does not stop the gun from being made and cached;
        // reuse and SetAll3DModeTrans hang it on the hand later.
        if (cur3DPlayer) model->SetTrans(cur3DPlayer->rightHandPoint);
        if (KeepFirst(weaponDic, weaponId, model, cur3DWeapon, isCurrent, *pending)) Show(model);
    };
    const Ptr<PendingAsset> pending = New<PendingAsset>();
    co_await AwaitAsset(this, Format("{0}_{1}", WeaponPre, row->prefabName), Bind(this, create), slot, ticket, pending);
    if (!pending->isMade && !reuse()) co_return;
    co_await NextFrame();
    cb();
}

// Unlike the gun, the melee weapon can load without a role and is then hung on it later by
// SetAll3DModeTrans. Its id is a skin id, not an item id, so the name of the asset comes from the
// skin table.
Routine UI3DShowSystem::LoadMeleeWeaponCor(int id, LoadCallBack cb, LoadSlot* slot, int ticket) {
    if (cur3DMeleeWeapon && cur3DMeleeWeapon->id == id) {
        // The callback runs before the weapon is shown here, so a callback that hides the weapon
        // would be overruled by the next line.
        cb();
        Show(cur3DMeleeWeapon);
        co_return;
    }
    if (cur3DMeleeWeapon) Hide(cur3DMeleeWeapon);
    if (const auto found = meleeWeaponDic.find(id); found != meleeWeaponDic.end() && found->second) {
        cur3DMeleeWeapon = found->second;
        Show(cur3DMeleeWeapon);
        cb();
        co_return;
    }
    const Ptr<SkinData> row = SkinRow(id);
    // An id that belongs to another type of skin is refused like an unknown one. The callback does
    // not run then, so the steps chained behind it, such as the rank circle on the player panel,
    // do not start.
    if (!row || row->type != SkinType::MeleeWeapon) {
        GameLog::LogFormat("找不到id={0}的皮肤", id);
        co_return;
    }

    const auto create = [this, id](Ptr<IRes> res, bool isCurrent, Ptr<PendingAsset> pending) {
        const Ref<UI3DMeleeWeapon> model = ResKitExstensions::Instantiate<UI3DMeleeWeapon>(res);
        if (!model) return;
        model->Init(id);
        if (cur3DPlayer) model->SetTrans(cur3DPlayer->meleeNodePoint);
        Keep(meleeWeaponDic, id, model, cur3DMeleeWeapon, isCurrent, *pending);
    };
    const Ptr<PendingAsset> pending = New<PendingAsset>();
    co_await AwaitAsset(this, Format("{0}_{1}", MeleeWeaponPre, row->skin), Bind(this, create), slot, ticket, pending);
    if (!pending->isMade) co_return;
    co_await NextFrame();
    cb();
}

// Hangs the circle of the given rank on the role's back. It needs a role and ends without the
// callback when there is none.
Routine UI3DShowSystem::LoadRankCircleCor(RoleRank rank, LoadCallBack cb, LoadSlot* slot, int ticket) {
    if (!cur3DPlayer) co_return;
    if (curRankCicle && curRankCicle->rank == rank) {
        Show(curRankCicle);
        cb();
        co_return;
    }
    if (curRankCicle) Hide(curRankCicle);
    // The lowest rank wears no circle, yet the callback still runs a frame later, since screens
    // continue their set-up from it. curRankCicle keeps pointing at the hidden circle of an
    // earlier rank, so a callback has to look at the rank before it shows the circle, as
    // OnMainRoleShown does.
    if (rank == RoleRank::Soldier) {
        co_await NextFrame();
        cb();
        co_return;
    }
    const auto reuse = [this, rank] {
        const auto found = rankCicleDic.find(rank);
        if (found == rankCicleDic.end() || !found->second || !cur3DPlayer) return false;
        GameLog::LogFormat("UI3DShowSystem--->>>段位名字={0}", EnumName(rank));
        curRankCicle = found->second;
        // The cached circle is set up for its rank again on each reuse, not just when it is made.
        curRankCicle->Init(rank);
        Show(curRankCicle);
        curRankCicle->SetTrans(cur3DPlayer->backNodePoint);
        return true;
    };
    if (reuse()) {
        cb();
        co_return;
    }

    const std::string assetName = Format("{0}_{1}", RankCirclePre, EnumName(rank));
    GameLog::LogFormat("UI3DShowSystem--->>>段位环名字={0}", assetName);
    const auto create = [this, rank](Ptr<IRes> res, bool isCurrent, Ptr<PendingAsset> pending) {
        const Ref<UI3DRankCicle> model = ResKitExstensions::Instantiate<UI3DRankCicle>(res);
        if (!model) return;
        model->Init(rank);
        if (cur3DPlayer) model->SetTrans(cur3DPlayer->backNodePoint);
        Hide(model);
        if (KeepFirst(rankCicleDic, rank, model, curRankCicle, isCurrent, *pending)) Show(model);
    };
    const Ptr<PendingAsset> pending = New<PendingAsset>();
    co_await AwaitAsset(this, assetName, Bind(this, create), slot, ticket, pending);
    if (!pending->isMade && !reuse()) co_return;
    co_await NextFrame();
    cb();
}

// Loads a pet by the model name of its look. Two skin rows that name the same model share one
// cached pet, whichever of them was loaded first.
Routine UI3DShowSystem::LoadPetSkinCor(Ptr<PetSkinData> skinData, LoadCallBack cb) {
    if (cur3DPet) Hide(cur3DPet);
    const std::string key = skinData->petSkinModel;
    if (const auto found = ui3Dpet.find(key); found != ui3Dpet.end() && found->second) {
        // A cached pet is shown without SetSkin, so it keeps the row it was last given.
        // MainPanelRoutine therefore applies the wanted row itself after this routine.
        cur3DPet = found->second;
        Show(cur3DPet);
        cb();
        co_return;
    }
    const auto create = [this, skinData, key](Ptr<IRes> res, bool isCurrent, Ptr<PendingAsset> pending) {
        const Ref<UI3DPet> model = ResKitExstensions::Instantiate<UI3DPet>(res);
        if (!model) return;
        if (cur3DPlayer) model->SetTrans(cur3DPlayer->petNodePoint);
        // A new pet stays hidden, unlike one from the cache: showing it is left to the caller, who
        // may still have to hang it on the role's pet point.
        Hide(model);
        model->SetSkin(*skinData);
        cur3DPet = model;
        // The model brings its own booth and camera along; on this stage it stands beside the
        // role, so neither is wanted.
        Hide(model->petBooth);
        Hide(model->petCamera);
        if (!ui3Dpet.contains(key)) ui3Dpet[key] = model;
        pending->isMade = true;
    };
    const Ptr<PendingAsset> pending = New<PendingAsset>();
    co_await AwaitAsset(this, Format("{0}_{1}", PetPre, key), Bind(this, create), nullptr, 0, pending);
    if (!pending->isMade) co_return;
    co_await NextFrame();
    cb();
}

// Loads a pet by its guid, not by its look, so two pets of one kind get a model each.
// MainPanelRoutine falls back on it when the model of the look is not to be had.
Routine UI3DShowSystem::LoadCurBattlePet(std::string guid, int petSkin, LoadCallBack cb) {
    const Ptr<PlayerPetData> pet = PetSystem::Instance().GetPetDataByGuid(guid);
    const Ptr<PetData> kind = pet ? PetSystem::Instance().GetPetDataById(pet->petId) : nullptr;
    const Ptr<PetSkinData> skin = kind ? PetSkinRow(kind->petSkin) : nullptr;
    const bool isShownPet = cur3DPet && cur3DPet->guid == guid;
    if (cur3DPet && !isShownPet) Hide(cur3DPet);
    const auto cached = petDic.find(guid);
    const bool isCached = cached != petDic.end() && cached->second;
    // In both cases cur3DPet is set when it is used below: either it already is the wanted pet, or
    // it is taken from the cache first.
    if (isShownPet || isCached) {
        if (isCached) cur3DPet = cached->second;
        if (skin) cur3DPet->SetSkin(*skin);
        cb();
        co_return;
    }
    // Tested only now: a pet that is already on the stage or in the cache can be used without its
    // kind, but the name of the asset to load comes from the kind.
    if (!kind) co_return;

    const auto create = [this, guid, skin](Ptr<IRes> res, bool isCurrent, Ptr<PendingAsset> pending) {
        const Ref<UI3DPet> model = ResKitExstensions::Instantiate<UI3DPet>(res);
        if (!model) return;
        // Without a role the pet is made with no anchor; SetAll3DModeTrans hangs it on the role's
        // pet point later.
        model->Init(guid, cur3DPlayer ? cur3DPlayer->petNodePoint : nullptr);
        if (skin) model->SetSkin(*skin);
        Hide(model);
        cur3DPet = model;
        Hide(model->petBooth);
        model->OnMainPet();
        if (!petDic.contains(guid)) petDic[guid] = model;
        pending->isMade = true;
    };
    const Ptr<PendingAsset> pending = New<PendingAsset>();
    co_await AwaitAsset(this, Format("{0}_{1}", PetPre, EnumName(kind->prefab)), Bind(this, create), nullptr, 0,
                        pending);
    if (!pending->isMade) co_return;
    co_await NextFrame();
    cb();
}

// Eggs are not cached: every call makes a new model under the anchor, and curEgg points at the
// latest.
Routine UI3DShowSystem::LoadPetEgg(std::string itemName, Ref<SceneObject> anchor, LoadCallBack cb) {
    const auto create = [this, anchor](Ptr<IRes> res, bool isCurrent, Ptr<PendingAsset> pending) {
        const Ref<UI3DItem_PetEgg> model = ResKitExstensions::Instantiate<UI3DItem_PetEgg>(res);
        if (!model) return;
        model->SetTrans(anchor);
        model->Owner().SetLocalScale(Vector3(kEggScale));
        // A half turn about the vertical axis, so that the egg shows its front.
        model->Owner().SetRotation(Quaternion(0, 0, 1, 0));
        curEgg = model;
        pending->isMade = true;
    };
    const Ptr<PendingAsset> pending = New<PendingAsset>();
    co_await AwaitAsset(this, itemName, Bind(this, create), nullptr, 0, pending);
    if (!pending->isMade) co_return;
    co_await NextFrame();
    cb();
}

// The kind decides before the order of the items: with a pistol of id 7 ahead of a rifle of id 12
// the first pass finds the rifle and returns 12. The pistol is returned only when no rifle is
// equipped, and 0 when there is neither.
int UI3DShowSystem::GetWeaponId() const {
    const std::vector<Ptr<IItemInfo>>& equipped = RoleSystem::Instance().equippedItems;
    for (const char* kind : {"Rifle", "Pistol"}) {
        for (const Ptr<IItemInfo>& item : equipped) {
            if (item && item->subTypeString() == kind) return item->id;
        }
    }
    return 0;
}

// A player without a chosen booth has booth 0 and gets 301; any other id passes unchanged.
int UI3DShowSystem::BoothId() const {
    const int booth = PlayerSystem::Instance().curBooth();
    return booth == 0 ? kDefaultBooth : booth;
}

// The reactions to the screens.

void UI3DShowSystem::OnBattleFlowEnter() {
    HideMode();
}

// Resets the stage for the screen that has just opened, then applies that screen's own rule.
// Screens without a case keep the lights and the role's stage as the last screen left them.
void UI3DShowSystem::OnPanelOpenCallBack(Panel& panel, const Args& args) {
    // Set before anything else, because HideMode and HidePrefab below hand this name on to the
    // pets.
    uiName = TypeCastEx::ToEnum<UIName>(panel.panelInfo.name);
    isAnyPanelOpened_ = true;
    Hide(ui3DAi);
    for (const Ref<SceneObject>& mode : otherModes)
        Hide(mode);
    // The stands of the result stage survive only the opening of the result screen itself; any
    // other screen clears them.
    if (uiName != UIName::BattleEnd) {
        for (const Ref<SceneObject>& mode : battleEndObjs)
            Hide(mode);
    }
    switch (uiName) {
        case UIName::Deal:
            OnDealOpen();
            break;
        case UIName::Pet:
            OnPetPanelOpen();
            break;
        case UIName::Task:
            Hide(UI3DMode);
            break;
        case UIName::Mall:
        case UIName::HellWay:
        case UIName::Mail:
        case UIName::ModeChose:
        case UIName::PlayerRank:
        case UIName::VipPanel:
        case UIName::SignIn:
        case UIName::DevilInfo:
        case UIName::Battle:
            HideMode();
            HidePrefab();
            break;
        case UIName::BattleMode_Adversarial:
            // HideMode hides pvpTrans, and the role is about to be placed on it, so it has to be
            // shown again before OnAdversarial.
            Show(pvpTrans);
            OnAdversarial();
            break;
        case UIName::IapInfo:
            Hide(lightObj);
            break;
        default:
            break;
    }
    // HideAllRolePerty also shows the own role again. The summary screen is left out, so that its
    // preview stays and the role remains hidden until ShowEffect reveals it.
    if (uiName != UIName::Summary) HideAllRolePerty();
}

void UI3DShowSystem::OnPetPanelOpen() {
    HideAll({lightObj, UI3DMode});
    Cur3DPetIsShow(false);
}

void UI3DShowSystem::OnDealOpen() {
    HideAll({lightObj, UI3DMode, mainPain});
    Cur3DPetIsShow(false);
}

void UI3DShowSystem::ShowMode() {
    ShowAll({lightObj, UI3DMode, otherPain, mainPain});
}

void UI3DShowSystem::HideMode() {
    HideAll({lightObj, UI3DMode, otherPain, mainPain, pvpTrans});
    if (cur3DPet) {
        // The pet is told which screen put it away before its timed task is stopped.
        cur3DPet->nowUI = uiName;
        cur3DPet->StopTimeTask();
    }
}

void UI3DShowSystem::UI3DModeShow(bool isShow) {
    isShow ? ShowMode() : HideMode();
}

// Puts away the pets of both caches, those kept by look and those kept by guid, since cur3DPet may
// come from either.
void UI3DShowSystem::HidePrefab() {
    for (const auto* pets : {&ui3Dpet, &petDic}) {
        for (const auto& [key, pet] : *pets) {
            if (pet) pet->PutAway(uiName);
        }
    }
}

// Showing the pet also restarts its behaviour for the main screen, and hiding it stops the timed
// task, so that a hidden pet does not go on acting.
void UI3DShowSystem::Cur3DPetIsShow(bool isShow) {
    if (!cur3DPet) return;
    if (isShow) {
        Show(cur3DPet);
        cur3DPet->OnMainPet();
    } else {
        Hide(cur3DPet);
        cur3DPet->StopTimeTask();
    }
}

void UI3DShowSystem::OnMainPanelOpen() {
    // A reveal still waiting from ShowEffect would later switch off the IK or change the pose on
    // the main screen.
    if (effectTask_) effectTask_->Stop();
    CoroutineMgr::CreatCoroutine(MainPanelRoutine(), CoroutinePriority::Queue);
}

/// Each step waits for its load to end, which it does also when the model cannot be made, so that the routine never
/// holds its place in the scheduler for good.
Routine UI3DShowSystem::MainPanelRoutine() {
    HidePrefab();
    Show(ui3DAi);
    const Ptr<PendingAsset> roleShown = New<PendingAsset>();
    co_await LoadRoleModeCor(PlayerSystem::Instance().curSkin(),
                             Bind(this,
                                  [this, roleShown] {
                                      // Marked before the parts are set up. LoadRoleModeCor runs
                                      // its callback only when a role stands on the stage, so an
                                      // unset mark after the wait means that there is none, and
                                      // the pet is not loaded either.
                                      roleShown->isDone = true;
                                      OnMainRoleShown();
                                  }),
                             nullptr, 0);
    if (!roleShown->isDone) co_return;

    const Ptr<Pet> pet = PetSystem::Instance().curBattlePet;
    if (!pet || !pet->petInfo || !pet->petInfo->playerPetData) co_return;
    const int skinId = pet->petInfo->playerPetData->petSkin;
    const Ptr<PetSkinData> skin = PetSkinRow(skinId);
    if (!skin) co_return;

    // No callback is passed: whether the load worked is read from the cache afterwards. A missing
    // entry leads to the load by guid instead.
    co_await LoadPetSkinCor(skin, nullptr);
    const auto found = ui3Dpet.find(skin->petSkinModel);
    if (found == ui3Dpet.end() || !found->second) {
        co_await LoadCurBattlePet(pet->petInfo->playerPetData->guid, skinId, nullptr);
        co_return;
    }
    cur3DPet = found->second;
    // Needed for a pet from the cache, which LoadPetSkinCor shows without applying the row.
    cur3DPet->SetSkin(*skin);
    Show(cur3DPet);
    if (cur3DPlayer) cur3DPet->SetTrans(cur3DPlayer->petNodePoint);
}

// Dresses the main screen's role. It runs as the callback of the role load, so cur3DPlayer is set
// and is used without a test. The four loads run side by side, and each one's callback places and
// shows its own part, whatever the order of arrival.
void UI3DShowSystem::OnMainRoleShown() {
    PlayerSystem& player = PlayerSystem::Instance();
    const auto start = [](Routine routine) { CoroutineMgr::CreatCoroutine(std::move(routine)); };
    start(LoadRoleBooth(BoothId(),
                        Bind(this,
                             [this] {
                                 Place(curBooth, boothTrans);
                                 Show(curBooth);
                             }),
                        nullptr, 0));
    start(LoadWeaponCor(GetWeaponId(),
                        Bind(this,
                             [this] {
                                 if (!cur3DWeapon || !cur3DPlayer) return;
                                 cur3DWeapon->SetTrans(cur3DPlayer->rightHandPoint);
                                 Show(cur3DWeapon);
                             }),
                        nullptr, 0));
    start(LoadMeleeWeaponCor(player.curMeleeWeaponSkin(),
                             Bind(this,
                                  [this] {
                                      Show(cur3DMeleeWeapon);
                                      if (cur3DMeleeWeapon && cur3DPlayer) {
                                          cur3DMeleeWeapon->SetTrans(cur3DPlayer->meleeNodePoint);
                                      }
                                  }),
                             nullptr, 0));
    const RoleRank rank = player.rank();
    // For the lowest rank curRankCicle may still be the circle of an earlier one, which must stay
    // hidden.
    start(LoadRankCircleCor(rank, Bind(this, [this, rank] { ShowIfOrHide(curRankCicle, rank != RoleRank::Soldier); }),
                            nullptr, 0));
    Show(mainPain);
    Hide(otherPain);
    ShowAll({lightObj, UI3DMode});
    cur3DPlayer->DoPlayerIdel();
    Show(cur3DPlayer);
    Cur3DPetIsShow(true);
    // Moves the parts that are already there to the role, which may be another one than before.
    // Parts still loading are hung on it by their own callbacks.
    SetAll3DModeTrans();
    Set3DModeRotation();
    cur3DPlayer->EnableIk(false);
}

// The role stays hidden until its load has run. The circle is asked for from the callback of the
// melee weapon, so both appear together in the innermost step, while the gun loads independently
// and sets the pose when it arrives.
void UI3DShowSystem::OnPlayerPanelOpen() {
    HidePlayer();
    LoadBooth(BoothId(), Bind(this, [this] { Show(curBooth); }));
    LoadRoleMode(PlayerSystem::Instance().curSkin(), Bind(this, [this] {
                     Show(cur3DPlayer);
                     LoadMeleeWeapon(PlayerSystem::Instance().curMeleeWeaponSkin(), Bind(this, [this] {
                                         LoadRankCircle(PlayerSystem::Instance().rank(), Bind(this, [this] {
                                                            Show(curRankCicle);
                                                            Show(cur3DMeleeWeapon);
                                                        }));
                                     }));
                     LoadWeapon(GetWeaponId(), Bind(this, &UI3DShowSystem::OnPlayerGunShown));
                     Show(otherPain);
                 }));
    ShowAll({lightObj, UI3DMode});
    Cur3DPetIsShow(false);
}

// Prepares everything out of sight: the role and its circle load one after the other, and only
// then the stage is lit, the gun and melee weapon are put away and role and booth move to their
// places for this screen.
void UI3DShowSystem::OnPlayerUpGradePanelOpen() {
    HideAll({UI3DMode, otherPain, mainPain});
    HidePlayer();
    LoadBooth(BoothId());
    LoadRoleMode(PlayerSystem::Instance().curSkin(), Bind(this, [this] {
                     LoadRankCircle(PlayerSystem::Instance().rank(), Bind(this, [this] {
                                        // The role load has just shown the role. It is hidden
                                        // again here, because ShowEffect below is to reveal it
                                        // when the effect's time is up.
                                        HidePlayer();
                                        ShowAll({lightObj, UI3DMode});
                                        Hide(cur3DWeapon);
                                        Hide(cur3DMeleeWeapon);
                                        Show(curRankCicle);
                                        Show(otherPain);
                                        Place(cur3DPlayer, upTrans);
                                        Place(curBooth, upBoothTrans);
                                        if (cur3DPlayer) {
                                            cur3DPlayer->EnableIk(false);
                                            cur3DPlayer->DoPlayerUpGradeIdle();
                                        }
                                        Set3DModeRotation();
                                        ShowEffect(UIName::PlayerUpGrade, true);
                                        Cur3DPetIsShow(false);
                                    }));
                 }));
}

// Shows the models already on the stage at once and moves role and booth to the versus places when
// the role load reports back. The gun is not loaded here; SetIK only adapts the pose to the
// current one.
void UI3DShowSystem::OnAdversarial() {
    LoadRoleMode(PlayerSystem::Instance().curSkin(), Bind(this, [this] {
                     Place(cur3DPlayer, pvpTrans);
                     Place(curBooth, pvpBoothTrans);
                     LoadMeleeWeapon(PlayerSystem::Instance().curMeleeWeaponSkin());
                     LoadRankCircle(PlayerSystem::Instance().rank());
                     SetIK();
                 }));
    Show(curBooth);
    Show(cur3DPlayer);
    ShowAll({UI3DMode, lightObj});
    Hide(otherPain);
    Show(cur3DWeapon);
    Show(cur3DMeleeWeapon);
    Show(curRankCicle);
    Cur3DPetIsShow(true);
}

void UI3DShowSystem::OnSummaryPanelOpen() {
    ShowAll({lightObj, UI3DMode});
}

void UI3DShowSystem::OnPopSettingOpen() {
    if (cur3DPlayer) Show(cur3DPlayer);
    Cur3DPetIsShow(true);
    Show(otherPain);
    Hide(mainPain);
    Place(cur3DPlayer, upTrans);
    Place(curBooth, upBoothTrans);
}

void UI3DShowSystem::OnPopSettringClose() {
    // uiName means something only once a panel has opened, hence the first test. Back on the main
    // screen the whole stage is built again, because the settings popup moved role and booth to
    // the places of the upgrade screen.
    if (isAnyPanelOpened_ && uiName == UIName::Main) {
        OnMainPanelOpen();
        Show(mainPain);
    } else {
        HideAll({mainPain, otherPain});
    }
}

// The stage behind a result.

void UI3DShowSystem::OnBatttleEndOpen() {
    ShowAll({lightObj, UI3DMode});
}

// Puts both roles on the result stands, the winner on entry 0 of battleEndTrans and the loser on
// entry 1. With isWin false the own role goes to entry 1 and the other player to entry 0. The
// booths are placed along with them but stay hidden. With fewer than two places nobody is moved
// and the stands are not shown.
void UI3DShowSystem::SetBattleEndMode(bool isWin) {
    Set3DModeRotation();
    if (cur3DPlayer) cur3DPlayer->EnableIk(false);
    Cur3DPetIsShow(false);
    Show(battleEndObj);
    Show(cur3DPlayer);
    Show(otherPlayer);
    Hide(otherPet);
    Hide(otherBooth);
    Hide(curBooth);
    if (battleEndTrans.size() < 2) return;
    const Ref<SceneObject>& winner = battleEndTrans[0];
    const Ref<SceneObject>& loser = battleEndTrans[1];
    Place(otherPlayer, isWin ? loser : winner);
    Place(otherBooth, isWin ? loser : winner);
    Place(cur3DPlayer, isWin ? winner : loser);
    Place(curBooth, isWin ? winner : loser);
    for (std::size_t i = 0; i < battleEndObjs.size() && i < 2; ++i)
        Show(battleEndObjs[i]);
}

// Clears the result stage. Dropping otherPlayer and otherBooth also matters for cleaning up: their
// hidden models no longer count as current, so DestroyHiddenOtherModels removes them on its next
// run.
void UI3DShowSystem::HideAllEndMode() {
    Hide(battleEndObj);
    Hide(otherBooth);
    Hide(otherPlayer);
    otherBooth = nullptr;
    otherPlayer = nullptr;
    for (const Ref<SceneObject>& mode : battleEndObjs)
        Hide(mode);
    for (const Ref<SceneObject>& mode : otherModes)
        Hide(mode);
    for (const Ref<UI3DBooth>& booth : otherBooths)
        Hide(booth);
}

void UI3DShowSystem::HideAllPlayerMode() {
    for (const Ref<UI3DPlayer>& role : otherPlayers)
        Hide(role);
    // The roles are only hidden and forgotten by this list; madeOtherPlayers_ still holds them, so
    // that they can be destroyed later.
    otherPlayers.clear();
}

// A role already on the stage is simply moved to its place with its parts. Only when there is none
// are booth and role loaded, and OnRoleLoadedForEnd finishes the set-up.
void UI3DShowSystem::OnBattleEnd() {
    if (cur3DPlayer) {
        cur3DPlayer->EnableIk(false);
        Cur3DPetIsShow(true);
        Show(cur3DPlayer);
        Show(battleNormalEndObj);
        Place(cur3DPlayer, battleNormalEndTrans);
        Place(curBooth, battleNormalEndBoothTrans);
        return;
    }
    LoadBooth(BoothId(), Bind(this, [this] {
                  Show(curBooth);
                  Place(curBooth, battleNormalEndBoothTrans);
              }));
    LoadRoleMode(PlayerSystem::Instance().curSkin(), Bind(this, &UI3DShowSystem::OnRoleLoadedForEnd));
}

void UI3DShowSystem::OnRoleLoadedForEnd() {
    Show(cur3DPlayer);
    Place(cur3DPlayer, battleNormalEndTrans);
    LoadMeleeWeapon(PlayerSystem::Instance().curMeleeWeaponSkin(), Bind(this, [this] {
                        LoadRankCircle(PlayerSystem::Instance().rank(), Bind(this, [this] {
                                           if (curRankCicle) Show(curRankCicle);
                                           Show(cur3DMeleeWeapon);
                                           if (cur3DPlayer) cur3DPlayer->EnableIk(false);
                                           Cur3DPetIsShow(true);
                                           Show(cur3DPlayer);
                                           Show(battleNormalEndObj);
                                           Place(cur3DPlayer, battleNormalEndTrans);
                                       }));
                    }));
    LoadWeapon(GetWeaponId(), Bind(this, &UI3DShowSystem::OnPlayerGunShown));
}

void UI3DShowSystem::OnPlayerGunShown() {
    SetIK();
}

void UI3DShowSystem::ShowEndMode() {
    if (cur3DPlayer) Show(cur3DPlayer);
    ShowAll({lightObj, UI3DMode});
    Cur3DPetIsShow(true);
}

// Poses and turning.

void UI3DShowSystem::SetAll3DModeTrans() {
    if (!cur3DPlayer) return;
    if (cur3DWeapon) {
        cur3DWeapon->SetTrans(cur3DPlayer->rightHandPoint);
        Show(cur3DWeapon);
    }
    if (cur3DMeleeWeapon) cur3DMeleeWeapon->SetTrans(cur3DPlayer->meleeNodePoint);
    if (curRankCicle) curRankCicle->SetTrans(cur3DPlayer->backNodePoint);
    if (cur3DPet) cur3DPet->SetTrans(cur3DPlayer->petNodePoint);
}

void UI3DShowSystem::OnPlayerChangeOtherWeapon() {
    if (cur3DWeapon) Show(cur3DWeapon);
    if (!cur3DPlayer) return;
    // This skin gets the plain idle pose instead of the rifle pose, and the IK goes off so that
    // the left hand is not pulled to the grip.
    if (cur3DPlayer->id == kNoRiflePoseSkin) {
        cur3DPlayer->EnableIk(false);
        cur3DPlayer->DoPlayerIdel();
    } else {
        cur3DPlayer->DoRifleIdle();
        cur3DPlayer->SetLeftHandIK(leftHandIKPoint);
    }
    SetAll3DModeTrans();
}

void UI3DShowSystem::OnPlayerChangePistolWeapon() {
    if (!cur3DPlayer) return;
    cur3DPlayer->DoPlayerIdel();
    SetAll3DModeTrans();
    cur3DPlayer->EnableIk(false);
}

// Draws the melee weapon: the gun is hidden and the weapon moves from meleeNodePoint to
// meleePoint. SetAll3DModeTrans and ShowAnimation bring it back and show the gun again.
void UI3DShowSystem::OnPlayerChangeMeleeWeapon() {
    if (cur3DPlayer) {
        cur3DPlayer->EnableIk(false);
        cur3DPlayer->DoMeleeWeapon();
    }
    if (cur3DWeapon) Hide(cur3DWeapon);
    if (cur3DMeleeWeapon && cur3DPlayer) cur3DMeleeWeapon->SetTrans(cur3DPlayer->meleePoint);
}

// Picks the pose by the weapon table: a pistol gets the plain idle without IK, every other type
// goes to OnPlayerChangeOtherWeapon. Both hang the parts on the role again and show the gun.
// Without a gun or a row for it nothing changes.
void UI3DShowSystem::SetIK() {
    if (!cur3DWeapon) return;
    const Ptr<WeaponData> row = WeaponRow(cur3DWeapon->id);
    if (!row) return;
    row->weaponType == WeaponType::Pistol ? OnPlayerChangePistolWeapon() : OnPlayerChangeOtherWeapon();
}

void UI3DShowSystem::ShowAnimation(const std::string& animats) {
    if (!cur3DPlayer) return;
    if (cur3DWeapon) {
        cur3DWeapon->SetTrans(cur3DPlayer->rightHandPoint);
        Show(cur3DWeapon);
    }
    if (cur3DMeleeWeapon) cur3DMeleeWeapon->SetTrans(cur3DPlayer->meleeNodePoint);
    cur3DPlayer->Play(animats);
}

void UI3DShowSystem::RotateRoleMode(Vector2 dir, Vector2 point) {
    if (cur3DPlayer) cur3DPlayer->PlayerRotate(dir, point);
}

void UI3DShowSystem::RotateItem(Vector2 dir, Vector2 point) {
    // All the preview nodes turn together, whichever of them is in view, so no record of the
    // visible one is needed.
    for (const Ref<SceneObject>& node : {infoPlayerTrans, weaponRoatTrans, infoEggTrans, petTrans, meleeRoatTrans}) {
        if (node) RotateByDrag(*node, dir, kItemTurnStep);
    }
}

void UI3DShowSystem::Set3DModeRotation() {
    // The identity rotation, with the real part first as in LoadPetEgg; it undoes what the player
    // has turned by dragging.
    if (cur3DPlayer) cur3DPlayer->Owner().SetRotation(Quaternion(1, 0, 0, 0));
}

void UI3DShowSystem::HidePlayer() {
    if (cur3DPlayer) Hide(cur3DPlayer);
}

void UI3DShowSystem::HideAllSkin() {
    for (const auto& [id, role] : roleModeDic)
        Hide(role);
}

void UI3DShowSystem::HideAllPlayerModes() {
    // The waiting reveal of ShowEffect would otherwise show the role again after it was hidden.
    if (effectTask_) effectTask_->Stop();
    HideAllSkin();
}

// Stops the role load in progress. The raised ticket makes sure that a load handed the old one no
// longer counts as the latest.
void UI3DShowSystem::DisposePlayerModel() {
    if (playerModel_.task) playerModel_.task->Dispose();
    playerModel_.task = nullptr;
    ++playerModel_.ticket;
}

void UI3DShowSystem::HideAllRolePerty() {
    if (cur3DPlayer) Show(cur3DPlayer);
    for (const Ref<SceneObject>& preview : roleProPertys)
        Hide(preview);
}

// Shows the one preview whose scene object is named like the enum value, so such an object cannot
// be renamed on its own. A name without a match hides them all. The own role is hidden meanwhile,
// and HideAllRolePerty brings it back.
void UI3DShowSystem::SetRoleProPertyShow(RoleGarnisherType type) {
    if (effectTask_) effectTask_->Stop();
    HidePlayer();
    for (const Ref<SceneObject>& preview : roleProPertys)
        ShowIfOrHide(preview, preview && preview->Name() == EnumName(type));
}

// Plays the reveal and shows the role when effectTime is up. Calling it again stops the earlier
// wait, so only the last call's pose is applied.
void UI3DShowSystem::ShowEffect(UIName uIName, bool isDoIdle) {
    AudioSystem::PlayAudio(kRevealSound);
    if (effectTask_) effectTask_->Stop();
    Show(otherPain);
    if (const Ref<SceneEffect> effect = SceneEffect::Allocate(effectBomb, 0); effect && effectObj) {
        // Mind the two similar names: the member uiName, the screen now open, chooses where the
        // effect plays, while the parameter uIName chooses the pose at the end.
        const bool isPagePlace = uiName == UIName::SkinFragment || uiName == UIName::Summary;
        const Ref<SceneObject> place = isPagePlace || !effectObj2 ? effectObj : effectObj2;
        effect->Play(effectObj, place->Position(), Vector3(0), Vector3(0), Vector3(1));
    }
    // Keeps the wait above zero: an effectTime of 0 becomes 0.001, while 1.5 stays 1.5.
    effectTask_ = TimeTask::Allocate(std::max(effectTime, 0.001f), 1, false)
                      ->AddEndListener(Bind(this,
                                            [this, uIName, isDoIdle] {
                                                if (!cur3DPlayer) return;
                                                Show(cur3DPlayer);
                                                uIName == UIName::Summary ? SetIK() : cur3DPlayer->EnableIk(false);
                                                if (isDoIdle) cur3DPlayer->DoPlayerUpGradeIdle();
                                            }))
                      .Start();
}

// Records the timeline's named tracks with their first targets. Unnamed tracks are passed over,
// and of two tracks with one name the first is kept and the other reported, because SetBinding
// finds a track by its name alone.
void UI3DShowSystem::GetAllBindings() {
    if (!rankUpPd) return;
    for (const TimelineTrack& track : rankUpPd->track) {
        if (track.name.empty()) continue;
        if (bindings.contains(track.name)) {
            GameLog::LogErrorFormat("TimeLine:{0}--->>>轨道名:{1} 已经存在!请检查timeline 轨道名称", Owner().Name(),
                                    track.name);
            continue;
        }
        bindings[track.name] = track.target;
    }
}

void UI3DShowSystem::SetBinding(const std::string& trackName, Ref<SceneObject> object) {
    // A name that GetAllBindings did not record is ignored, so the timeline then keeps its
    // previous target.
    if (rankUpPd && bindings.contains(trackName)) rankUpPd->Bind(trackName, object);
}

// Starts the rank-up scene: booth and old circle go away, the panel's picture switches to the
// timeline's camera, and the role takes its place as the target of the animator track. OnStoped
// undoes this when the timeline ends.
void UI3DShowSystem::OnPlayerUpGrade() {
    if (!cur3DPlayer) return;
    Hide(curBooth);
    Hide(curRankCicle);
    ShowRankUpPanelThrough(rankUpCa, false);
    Place(cur3DPlayer, rankUpTf);
    cur3DPlayer->EnableIk(false);
    Hide(otherPain);
    Show(Ref<SceneObject>(rankUpPd ? &rankUpPd->Owner() : nullptr));
    SetBinding(roleUpAnimator, &cur3DPlayer->Owner());
    // A second rank-up within the delay restarts it, so the circle is loaded once. The rank is
    // read when the delay ends, not when it starts.
    if (rankUpTask_) rankUpTask_->Stop();
    rankUpTask_ = TimeTask::Allocate(kRankUpCircleDelay, 1, false)
                      ->AddEndListener(Bind(
                          this, [] { UI3DShowSystem::Instance().LoadRankCircle(PlayerSystem::Instance().rank()); }))
                      .Start();
}

// Returns from the rank-up scene to the upgrade screen: the timeline's object is hidden, role,
// booth and circle are back, and the picture comes from otherCamera again.
void UI3DShowSystem::OnStoped(TimelineDirector& director) {
    Hide(Ref<SceneObject>(&director.Owner()));
    Show(otherPain);
    Show(curBooth);
    Show(curRankCicle);
    if (cur3DPlayer) {
        Place(cur3DPlayer, upTrans);
        cur3DPlayer->EnableIk(false);
        cur3DPlayer->DoPlayerUpGradeIdle();
    }
    const Ref<UI::PlayerUpGradePanelView> panel = ShowRankUpPanelThrough(otherCamera, true);
    UIMgr::Pop(PopPanel::Create(PopName::PopPlayerRankUp), PopType::Now);
    // The panel's items come back here and not in ShowRankUpPanelThrough, which only hides them,
    // so they return after the popup has been opened.
    if (panel) panel->HideAllItemShow(true);
    WzMessage::ShowMsgById("uir17", 1, NotifyType::Top, NotifySubType::Blue);
}

// Draws the camera's view into the picture of the upgrade panel. It returns null and does nothing
// when that panel cannot be found; without a camera the panel is still returned, with its picture
// as it was.
Ref<UI::PlayerUpGradePanelView> UI3DShowSystem::ShowRankUpPanelThrough(const Ref<Camera>& camera, bool isShowItems) {
    const Ref<UI::PlayerUpGradePanelView> panel = UIMgr::GetUIView<UI::PlayerUpGradePanelView>(UIName::PlayerUpGrade);
    if (!panel) return nullptr;
    if (!isShowItems) panel->HideAllItemShow(false);
    if (camera) {
        RenderTextureMgr::AllocateRenderTexture(kRankUpTexture, camera, kRankUpTextureWidth, kRankUpTextureHeight, 0,
                                                {panel->Widgets().playerUpRaw});
    }
    return panel;
}

void UI3DShowSystem::OnPlayerUseDNA() {
    if (!cur3DPlayer) return;
    cur3DPlayer->EnableIk(false);
    const Ref<SceneEffect> effect = SceneEffect::Allocate(kUseDnaEffect, 0);
    const Ref<SceneObject> point = cur3DPlayer->useDnaPoint;
    if (effect && point) {
        effect->Play(CommonSceneObjects::Instance().MEffectTrans(), point->Position(), Vector3(0), Vector3(0),
                     Vector3(1));
    }
    AudioSystem::PlayAudio(kUseDnaSound);
}

// Another player's look.

void UI3DShowSystem::LoadOtherMode(int skinId, Ref<SceneObject> trans, LoadCallBack callBack) {
    // Another player's role shares the slot of the own role. Raising the ticket marks an own load
    // still in flight as overtaken, so that it does not take the stage afterwards.
    ++playerModel_.ticket;
    StartLoad(playerModel_, LoadOtherModeCor(skinId, trans, callBack));
}

void UI3DShowSystem::LoadOtherBooth(int booth, Ref<SceneObject> trans, LoadCallBack callBack) {
    ++boothModel_.ticket;
    StartLoad(boothModel_, LoadOtherBoothCor(booth == 0 ? kDefaultBooth : booth, trans, callBack));
}

// Needs otherPlayer on the stage when the routine starts, as do the circle, melee weapon and pet:
// without it the load is skipped and only the callback runs. The role therefore has to be loaded
// first.
void UI3DShowSystem::LoadOtherWeapon(int weaponId, LoadCallBack callBack) {
    ++weaponModel_.ticket;
    StartLoad(weaponModel_, LoadOtherWeaponCor(weaponId, callBack));
}

void UI3DShowSystem::LoadOtherRank(RoleRank rank, LoadCallBack callBack) {
    ++rankCicleModel_.ticket;
    StartLoad(rankCicleModel_, LoadOtherRankCor(rank, callBack));
}

void UI3DShowSystem::LoadOtherMellWeapon(int id, LoadCallBack callBack) {
    ++meleeWeaponModel_.ticket;
    StartLoad(meleeWeaponModel_, LoadOtherMellWeaponCor(id, callBack));
}

void UI3DShowSystem::LoadOtherPet(int /*petId*/, int skinId, LoadCallBack callBack) {
    // Without a battle pet of its own the stage shows no pet for the opponent either; the chain still goes on.
    const Ptr<PetSkinData> skin = PetSystem::Instance().curBattlePet ? PetSkinRow(skinId) : nullptr;
    CoroutineMgr::CreatCoroutine(LoadOtherPetCor(skin, callBack), CoroutinePriority::Queue);
}

// Shared by all loads of another player's parts. The callback runs a frame later even when the
// asset is unknown, fails to load or gives no model, so that a chain of loads goes on; a caller
// has to check for itself whether the part is there.
Routine UI3DShowSystem::LoadOtherAsset(std::string assetName, Callback<void(Ptr<IRes>)> create, LoadCallBack cb) {
    const Ptr<AssetRes> res = AssetRes::Allocate(assetName, ResSuffix::prefab);
    if (!res->FullName.empty()) {
        const Ptr<PendingAsset> pending = New<PendingAsset>();
        const auto arrive = [pending, res](const Ptr<Engine::Asset>& asset) {
            // Set on failure too, when the asset is null; the wait below would otherwise not end.
            pending->isDone = true;
            res->Asset = asset;
        };
        Assets::LoadAsync(res->FullName)->Then(Bind(this, arrive));
        co_await WaitUntil([pending] { return pending->isDone; });
        // The routine is disposed when a later request of its kind overtakes it: it then makes nothing.
        if (res->Asset) {
            create(res);
        } else {
            GameLog::LogErrorFormat("加载{0}失败", assetName);
        }
    }
    co_await NextFrame();
    cb();
}

Routine UI3DShowSystem::LoadOtherModeCor(int skinId, Ref<SceneObject> trans, LoadCallBack cb) {
    const Ptr<SkinData> row = SkinRow(skinId);
    if (!row) {
        co_await NextFrame();
        cb();
        co_return;
    }
    const auto create = [this, skinId, trans](Ptr<IRes> res) {
        const Ref<UI3DPlayer> model = ResKitExstensions::Instantiate<UI3DPlayer>(res);
        if (!model) return;
        model->Init(trans, skinId);
        Place(model, trans);
        // Hidden on arrival; SetBattleEndMode or ShowOtherModes brings the role into view.
        Hide(model);
        otherPlayer = model;
        otherPlayers.push_back(model);
        madeOtherPlayers_.push_back(model);
        // Runs after otherPlayer has been set: the new role is hidden as well and would be
        // destroyed if it were not the current one.
        DestroyHiddenOtherModels();
    };
    co_await LoadOtherAsset(Format("{0}_{1}", RolePre, row->skin), Bind(this, create), cb);
}

Routine UI3DShowSystem::LoadOtherBoothCor(int booth, Ref<SceneObject> trans, LoadCallBack cb) {
    const Ptr<Skin> skin = Skin::GetSkins(SkinType::Booth, booth);
    if (!skin) {
        co_await NextFrame();
        cb();
        co_return;
    }
    const auto create = [this, booth, trans](Ptr<IRes> res) {
        const Ref<UI3DBooth> model = ResKitExstensions::Instantiate<UI3DBooth>(res);
        if (!model) return;
        model->Init(booth);
        Hide(model);
        otherBooths.push_back(model);
        model->SetTrans(trans);
        otherBooth = model;
        DestroyHiddenOtherModels();
    };
    co_await LoadOtherAsset(Format("{0}_{1}", Booth, skin->skinData->skin), Bind(this, create), cb);
}

Routine UI3DShowSystem::LoadOtherWeaponCor(int weaponId, LoadCallBack cb) {
    const Ptr<ItemData> row = ItemSystem::Instance().GetItemDataById(weaponId);
    if (!row || !otherPlayer) {
        co_await NextFrame();
        cb();
        co_return;
    }
    const auto create = [this, weaponId](Ptr<IRes> res) {
        const Ref<UI3DWeapon> model = ResKitExstensions::Instantiate<UI3DWeapon>(res);
        if (!model) return;
        model->Init(weaponId);
        model->SetTrans(otherPlayer ? otherPlayer->rightHandPoint : nullptr);
        // The role may have been dropped while the gun was loading, for instance by
        // HideAllEndMode. The gun then has nobody to hold it and is destroyed, since no member
        // keeps it.
        if (!otherPlayer) GameObjectEx::Destroy(Ref<SceneObject>(&model->Owner()));
    };
    co_await LoadOtherAsset(Format("{0}_{1}", WeaponPre, row->prefabName), Bind(this, create), cb);
}

Routine UI3DShowSystem::LoadOtherRankCor(RoleRank rank, LoadCallBack cb) {
    // Rank 0 shows no circle, as on the own look.
    if (rank == RoleRank::Soldier || !otherPlayer) {
        co_await NextFrame();
        cb();
        co_return;
    }
    const std::string assetName = Format("{0}_{1}", RankCirclePre, EnumName(rank));
    GameLog::LogFormat("UI3DShowSystem--->>>段位环名字={0}", assetName);
    const auto create = [this, rank](Ptr<IRes> res) {
        const Ref<UI3DRankCicle> model = ResKitExstensions::Instantiate<UI3DRankCicle>(res);
        if (!model) return;
        model->Init(rank);
        model->SetTrans(otherPlayer ? otherPlayer->backNodePoint : nullptr);
        if (!otherPlayer) GameObjectEx::Destroy(Ref<SceneObject>(&model->Owner()));
    };
    co_await LoadOtherAsset(assetName, Bind(this, create), cb);
}

Routine UI3DShowSystem::LoadOtherMellWeaponCor(int id, LoadCallBack cb) {
    const Ptr<Skin> skin = Skin::GetSkins(SkinType::MeleeWeapon, id);
    if (!skin || !otherPlayer) {
        co_await NextFrame();
        cb();
        co_return;
    }
    const auto create = [this, id](Ptr<IRes> res) {
        const Ref<UI3DMeleeWeapon> model = ResKitExstensions::Instantiate<UI3DMeleeWeapon>(res);
        if (!model) return;
        model->Init(id);
        // Tested after the wait, because the role seen at the start of the routine may be gone by
        // now. otherMeleeWeapon is set only for a weapon that hangs on a role.
        if (!otherPlayer) return GameObjectEx::Destroy(Ref<SceneObject>(&model->Owner()));
        model->SetTrans(otherPlayer->meleeNodePoint);
        otherMeleeWeapon = model;
    };
    co_await LoadOtherAsset(Format("{0}_{1}", MeleeWeaponPre, skin->skinData->skin), Bind(this, create), cb);
}

Routine UI3DShowSystem::LoadOtherPetCor(Ptr<PetSkinData> skin, LoadCallBack cb) {
    if (!skin || !otherPlayer) {
        co_await NextFrame();
        cb();
        co_return;
    }
    const auto create = [this, skin](Ptr<IRes> res) {
        const Ref<UI3DPet> model = ResKitExstensions::Instantiate<UI3DPet>(res);
        if (!model) return;
        Hide(model->petBooth);
        // With the role gone the pet has no point to stand at and is destroyed, so otherPet does
        // not change.
        if (!otherPlayer) return GameObjectEx::Destroy(Ref<SceneObject>(&model->Owner()));
        model->SetTrans(otherPlayer->petNodePoint);
        model->SetSkin(*skin);
        otherPet = model;
    };
    co_await LoadOtherAsset(Format("{0}_{1}", PetPre, skin->petSkinModel), Bind(this, create), cb);
}

// Removes other players' roles and booths that are neither current nor visible. If role A is shown
// when B arrives, A stays; once A is hidden, the arrival of C destroys both A and B.
void UI3DShowSystem::DestroyHiddenOtherModels() {
    // The gun, circle, melee weapon and pet of a role are attached to it and go with it.
    std::erase_if(madeOtherPlayers_, [this](const Ref<UI3DPlayer>& role) {
        if (!role) return true;
        if (role == otherPlayer || role->Owner().IsActive()) return false;
        // Taken out of the display list before it is destroyed, so that ShowOtherModes does not
        // meet it again.
        std::erase(otherPlayers, role);
        GameObjectEx::Destroy(Ref<SceneObject>(&role->Owner()));
        return true;
    });
    std::erase_if(otherBooths, [this](const Ref<UI3DBooth>& booth) {
        if (!booth) return true;
        if (booth == otherBooth || booth->Owner().IsActive()) return false;
        GameObjectEx::Destroy(Ref<SceneObject>(&booth->Owner()));
        return true;
    });
}

// Cancels the five slotted loads before hiding, as a model arriving later would come back onto the
// cleared stage. The slots are shared, so loads of the own look that are still running in them end
// as well.
void UI3DShowSystem::HideAllOtherMode() {
    for (LoadSlot* slot : {&playerModel_, &boothModel_, &weaponModel_, &meleeWeaponModel_, &rankCicleModel_}) {
        if (slot->task) slot->task->Dispose();
        slot->task = nullptr;
        ++slot->ticket;
    }
    for (const Ref<UI3DPlayer>& role : otherPlayers)
        Hide(role);
    for (const Ref<UI3DBooth>& booth : otherBooths)
        Hide(booth);
}

// Shows the roles that are still listed. The booths stay hidden, although HideAllOtherMode hides
// both, and roles dropped by HideAllPlayerMode do not come back.
void UI3DShowSystem::ShowOtherModes() {
    for (const Ref<UI3DPlayer>& role : otherPlayers)
        Show(role);
}

void UI3DShowSystem::SetBlackPlayer() {
    if (defoBlackObj) defoBlackObj->DoRifleIdle();
}

void UI3DShowSystem::ShowAIAnimation(const std::string& animats) {
    if (otherPlayer) otherPlayer->OnPlayerAnimation(animats);
}

}  // namespace Game
