/*
 * Keeps a second 3D stage for the rank screen: it loads the local player's role, booth, gun, melee
 * weapon, rank circle and pet, reuses cached models and attaches items to the role's node points.
 * The public loads go through a slot whose ticket tells a running load from an overtaken one,
 * while the panel and start sequences await the same coroutines without a slot. Each coroutine
 * hides or reuses the current model, then looks in its cache, then waits for the asset and lets a
 * create callback build the model. Items read `cur3DPlayer` when they attach, so the role has to
 * be loaded before them.
 */
#include "ui/showcase/ui3d_show_system_rank.h"

#include <algorithm>

#include "engine/assets/assets.h"
#include "engine/core/format.h"
#include "engine/core/reflection.h"
#include "engine/render/camera.h"
#include "framework/core/events/event_center.h"
#include "framework/core/log/game_log.h"
#include "framework/core/scene/transform_ex.h"
#include "framework/core/services/async_process.h"
#include "framework/core/tasks/coroutine_mgr.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/core/time/time_task.h"
#include "framework/resources/effects/scene_effect.h"
#include "framework/resources/loading/instantiate.h"
#include "framework/resources/loading/res.h"
#include "framework/resources/loading/res_kit_const.h"
#include "framework/ui/panels/panel.h"
#include "framework/ui/panels/ui_mgr.h"
#include "game/data/config/item_data.h"
#include "game/data/config/pet_data.h"
#include "game/data/config/skin_data.h"
#include "game/data/data_system.h"
#include "game/data/enums/screen_names.h"
#include "game/data/event_id.h"
#include "game/items/item_system.h"
#include "game/progression/player_system.h"
#include "game/progression/role/skin.h"

namespace Game {
namespace {

using StageParts::Hide;
using StageParts::Show;

}  // namespace

TORVEX_TYPE(UI3DShowSystem_Rank, MonoSingletonBase, rankCamera, rankTans, rankBoothTans, prefabTrans, boothTrans,
            effectBomb, effectTime, effectObj, ui3dMode);

Ptr<AsyncProcess> UI3DShowSystem_Rank::Init(Ptr<AsyncProcess> process) {
    // The process is marked unfinished before the base class receives it. StartLoadCor is the step
    // that marks its process complete, after the role, melee weapon and rank circle loads have
    // ended.
    process->SetCompelete(false);
    // The start sequence runs again after each battle: the subscriptions and the models are kept.
    ListenOnce();
    return MonoSingletonBase::Init(process);
}

void UI3DShowSystem_Rank::OnBattleFlowEnter() {
    Hide(ui3dMode);
}

void UI3DShowSystem_Rank::OnPanelOpenCallBack(Panel& panel, const Args&) {
    // Only the rank screen starts the load sequence. Opening any other panel falls through to
    // hiding the stage and the cached roles.
    if (TypeCastEx::ToEnum<UIName>(panel.panelInfo.name) == UIName::PlayerRank) {
        CoroutineMgr::CreatCoroutine(OnPanelOpen(), CoroutinePriority::Queue);
        return;
    }
    Hide(ui3dMode);
    HideEach(roleModeDic);
}

// The load protocol.

void UI3DShowSystem_Rank::Dispose(LoadSlot& slot) {
    // A new ticket, so that an asset of the cancelled load that still arrives is only cached.
    ++slot.ticket;
    // The task is null when the slot has no load to stop, so disposing an idle slot only raises
    // its ticket. For example, a load that was given ticket 4 is out of date once the slot stands
    // at 5.
    if (slot.task) slot.task->Dispose();
    slot.task = nullptr;
}

void UI3DShowSystem_Rank::LoadRoleMode(int skinId, LoadCallBack callBack, Ref<SceneObject> trans) {
    // The stage is shown before the request because a cached role is only placed, with no further
    // change to the stage. When a new role has to be made, its create callback hides the stage
    // again.
    Show(ui3dMode);
    // The lambda captures the arguments by reference, so it must run before this method returns.
    // The coroutine takes them by value and keeps its own copies across its waits.
    Request(playerModel_,
            [&](LoadSlot* slot, int ticket) { return LoadRoleModeCor(skinId, trans, callBack, slot, ticket); });
}

void UI3DShowSystem_Rank::LoadBooth(int id, LoadCallBack callBack, Ref<SceneObject> trans) {
    Request(boothModel_, [&](LoadSlot* slot, int ticket) { return LoadRoleBooth(id, trans, callBack, slot, ticket); });
}

void UI3DShowSystem_Rank::LoadPet(Ptr<PetSkinData> skinData, LoadCallBack callBack) {
    // All cached pets are hidden up front because the cached branch of LoadPetSkinCor does not
    // hide the previous pet. It also means that a request with null skin data leaves no cached pet
    // on show.
    HideAllPet();
    Request(petModel_,
            [&](LoadSlot* slot, int ticket) { return LoadPetSkinCor(std::move(skinData), callBack, slot, ticket); });
}

Routine UI3DShowSystem_Rank::CallBackLater(LoadCallBack cb) {
    // Loads with nothing to make wait a frame and still call back, so a chain of loads goes on
    // past a missing row. Cached models call back without this wait.
    co_await NextFrame();
    cb();
}

Routine UI3DShowSystem_Rank::LoadRoleModeCor(int skinId, Ref<SceneObject> trans, LoadCallBack cb, LoadSlot* slot,
                                             int ticket) {
    // The old role is hidden before the lookup, so an unknown skin leaves the place empty.
    // `cur3DPlayer` still refers to that hidden role until another one replaces it.
    if (cur3DPlayer) Hide(cur3DPlayer);
    // An entry with a null model counts as not cached and is loaded anew.
    if (const auto found = roleModeDic.find(skinId); found != roleModeDic.end() && found->second) {
        cur3DPlayer = found->second;
        Place(cur3DPlayer, trans);
        cb();
        co_return;
    }
    const Ptr<SkinData> row = SkinRow(skinId);
    if (!row) co_return co_await CallBackLater(cb);

    // This runs when the asset arrives, possibly long after the request, so it captures the id and
    // the anchor by value. If no model can be made it returns before Keep, nothing is cached, and
    // a later request for the skin tries again.
    const auto create = [this, skinId, trans](Ptr<IRes> res, bool isCurrent, Ptr<PendingAsset> pending) {
        const Ref<UI3DPlayer> model = ResKitExstensions::Instantiate<UI3DPlayer>(res);
        if (!model) return;
        model->Init(trans, skinId);
        Hide(model);
        // The stage stays out of sight until the caller has put the new look together; a load that was overtaken
        // leaves the stage to the one that overtook it.
        if (Keep(roleModeDic, skinId, model, cur3DPlayer, isCurrent, *pending)) Hide(ui3dMode);
    };
    // Each load has its own record, which goes to AwaitAsset and comes back through the create
    // callback to Keep.
    const Ptr<PendingAsset> pending = New<PendingAsset>();
    co_await AwaitAsset(this, Format("{0}_{1}", RolePre, row->skin), Bind(this, create), slot, ticket, pending);
    co_await NextFrame();
    cb();
}

Routine UI3DShowSystem_Rank::LoadRoleBooth(int id, Ref<SceneObject> trans, LoadCallBack cb, LoadSlot* slot,
                                           int ticket) {
    if (curBooth) Hide(curBooth);
    if (const auto found = ui3DBoothDic.find(id); found != ui3DBoothDic.end() && found->second) {
        curBooth = found->second;
        Show(curBooth);
        Place(curBooth, trans);
        cb();
        co_return;
    }
    const Ptr<SkinData> row = SkinRow(id);
    if (!row) co_return co_await CallBackLater(cb);

    const auto create = [this, id, trans](Ptr<IRes> res, bool isCurrent, Ptr<PendingAsset> pending) {
        const Ref<UI3DBooth> model = ResKitExstensions::Instantiate<UI3DBooth>(res);
        if (!model) return;
        model->Init(id);
        Place(model, trans);
        // The booth is cached in either case but shown only if Keep accepts it as the current one,
        // so an overtaken load does not put a second booth on the stage.
        if (Keep(ui3DBoothDic, id, model, curBooth, isCurrent, *pending)) Show(model);
    };
    const Ptr<PendingAsset> pending = New<PendingAsset>();
    co_await AwaitAsset(this, Format("{0}_{1}", Booth, row->skin), Bind(this, create), slot, ticket, pending);
    co_await NextFrame();
    cb();
}

Routine UI3DShowSystem_Rank::LoadWeaponCor(int weaponId, LoadCallBack cb, LoadSlot* slot, int ticket) {
    const auto hold = [this](const Ref<UI3DWeapon>& gun) {
        cur3DWeapon = gun;
        Show(gun);
        if (cur3DPlayer) gun->SetTrans(cur3DPlayer->rightHandPoint);
        GameLog::LogFormat("UI--->>>UI3DShowSystem_Rank--->>>相同id的枪{0}", gun->id);
    };
    // `cur3DWeapon` changes only when another gun is held or kept. With gun 5 current, a request
    // for 7 hides 5; if 5 is asked for again before 7 arrives, this branch matches and shows 5
    // again without a load.
    if (cur3DWeapon && cur3DWeapon->id == weaponId) {
        // Here the callback runs before the gun is shown and attached, while the cached branch
        // below does it the other way round. A callback must not count on the gun already being in
        // the hand.
        cb();
        hold(cur3DWeapon);
        co_return;
    }
    if (cur3DWeapon) Hide(cur3DWeapon);
    if (const auto found = weaponDic.find(weaponId); found != weaponDic.end() && found->second) {
        hold(found->second);
        cb();
        co_return;
    }
    const Ptr<ItemData> row = ItemSystem::Instance().GetItemDataById(weaponId);
    if (!row) co_return co_await CallBackLater(cb);

    const auto create = [this, weaponId](Ptr<IRes> res, bool isCurrent, Ptr<PendingAsset> pending) {
        const Ref<UI3DWeapon> model = ResKitExstensions::Instantiate<UI3DWeapon>(res);
        if (!model) return;
        model->Init(weaponId);
        // The hand is read when the asset arrives, not when it was requested, so the gun goes to
        // the role that is current by then. Without a role it stays unattached until a later
        // SetTrans, such as the one in ShowAnimation.
        if (cur3DPlayer) model->SetTrans(cur3DPlayer->rightHandPoint);
        if (!Keep(weaponDic, weaponId, model, cur3DWeapon, isCurrent, *pending)) return;
        GameLog::LogFormat("UI--->>>UI3DShowSystem_Rank--->>>加载武器成功{0}", weaponId);
    };
    const Ptr<PendingAsset> pending = New<PendingAsset>();
    co_await AwaitAsset(this, Format("{0}_{1}", WeaponPre, row->prefabName), Bind(this, create), slot, ticket, pending);
    co_await NextFrame();
    cb();
}

Routine UI3DShowSystem_Rank::LoadMeleeWeaponCor(int id, LoadCallBack cb, LoadSlot* slot, int ticket) {
    const auto hold = [this](const Ref<UI3DMeleeWeapon>& weapon) {
        cur3DMeleeWeapon = weapon;
        Show(weapon);
        if (cur3DPlayer) weapon->SetTrans(cur3DPlayer->meleeNodePoint);
    };
    if (cur3DMeleeWeapon && cur3DMeleeWeapon->id == id) {
        cb();
        hold(cur3DMeleeWeapon);
        co_return;
    }
    if (cur3DMeleeWeapon) Hide(cur3DMeleeWeapon);
    if (const auto found = meleeWeaponDic.find(id); found != meleeWeaponDic.end() && found->second) {
        hold(found->second);
        cb();
        co_return;
    }
    const Ptr<Skin> skin = id != 0 ? Skin::GetSkin(id) : nullptr;
    // Id 0, an unknown skin and a skin of another type all end here. The previous weapon is
    // already hidden, so the role is left without one. The null test has to come first because the
    // type is read through `skin`.
    if (!skin || skin->skinData->type != SkinType::MeleeWeapon) co_return co_await CallBackLater(cb);

    const auto create = [this, id](Ptr<IRes> res, bool isCurrent, Ptr<PendingAsset> pending) {
        const Ref<UI3DMeleeWeapon> model = ResKitExstensions::Instantiate<UI3DMeleeWeapon>(res);
        if (!model) return;
        model->Init(id);
        if (cur3DPlayer) model->SetTrans(cur3DPlayer->meleeNodePoint);
        Keep(meleeWeaponDic, id, model, cur3DMeleeWeapon, isCurrent, *pending);
    };
    const Ptr<PendingAsset> pending = New<PendingAsset>();
    co_await AwaitAsset(this, Format("{0}_{1}", MeleeWeaponPre, skin->skinData->skin), Bind(this, create), slot, ticket,
                        pending);
    co_await NextFrame();
    cb();
}

Routine UI3DShowSystem_Rank::LoadRankCircleCor(RoleRank rank, LoadCallBack cb, LoadSlot* slot, int ticket) {
    const auto hold = [this, rank](const Ref<UI3DRankCicle>& circle) {
        curRankCicle = circle;
        Show(circle);
        // Init runs again on a reused circle, so its rank is set on every use and not only when it
        // is made.
        circle->Init(rank);
        if (cur3DPlayer) circle->SetTrans(cur3DPlayer->backNodePoint);
    };
    if (curRankCicle && curRankCicle->rank == rank) {
        cb();
        hold(curRankCicle);
        co_return;
    }
    if (curRankCicle) Hide(curRankCicle);
    // The Soldier rank has no circle: the old one has just been hidden and no asset is requested.
    // `curRankCicle` keeps its value, so going back to that earlier rank takes the branch above
    // and shows it again.
    if (rank == RoleRank::Soldier) co_return co_await CallBackLater(cb);
    if (const auto found = rankCicleDic.find(rank); found != rankCicleDic.end() && found->second) {
        hold(found->second);
        cb();
        co_return;
    }

    const auto create = [this, rank](Ptr<IRes> res, bool isCurrent, Ptr<PendingAsset> pending) {
        const Ref<UI3DRankCicle> model = ResKitExstensions::Instantiate<UI3DRankCicle>(res);
        if (!model) return;
        model->Init(rank);
        if (cur3DPlayer) model->SetTrans(cur3DPlayer->backNodePoint);
        Hide(model);
        if (Keep(rankCicleDic, rank, model, curRankCicle, isCurrent, *pending)) Show(model);
    };
    const Ptr<PendingAsset> pending = New<PendingAsset>();
    co_await AwaitAsset(this, Format("{0}_{1}", RankCirclePre, EnumName(rank)), Bind(this, create), slot, ticket,
                        pending);
    co_await NextFrame();
    cb();
}

Routine UI3DShowSystem_Rank::LoadPetSkinCor(Ptr<PetSkinData> skinData, LoadCallBack cb, LoadSlot* slot, int ticket) {
    if (!skinData) co_return co_await CallBackLater(cb);
    // The cache key is the model name, so two skin rows that name the same model share one cached
    // pet.
    const std::string key = skinData->petSkinModel;
    if (const auto found = ui3Dpet.find(key); found != ui3Dpet.end() && found->second) {
        cur3DPet = found->second;
        Show(cur3DPet);
        if (cur3DPlayer) cur3DPet->SetTrans(cur3DPlayer->petNodePoint);
        cb();
        co_return;
    }
    if (cur3DPet) Hide(cur3DPet);

    const auto create = [this, skinData, key](Ptr<IRes> res, bool isCurrent, Ptr<PendingAsset> pending) {
        const Ref<UI3DPet> model = ResKitExstensions::Instantiate<UI3DPet>(res);
        if (!model) return;
        if (cur3DPlayer) model->SetTrans(cur3DPlayer->petNodePoint);
        // The pet stays hidden while its skin is set and its own booth and camera are switched
        // off, and it is shown only if Keep accepts it. An overtaken pet is therefore cached out
        // of sight.
        Hide(model);
        model->SetSkin(*skinData);
        Hide(model->petBooth);
        Hide(model->petCamera);
        if (Keep(ui3Dpet, key, model, cur3DPet, isCurrent, *pending)) Show(model);
    };
    const Ptr<PendingAsset> pending = New<PendingAsset>();
    co_await AwaitAsset(this, Format("{0}_{1}", PetPre, key), Bind(this, create), slot, ticket, pending);
    co_await NextFrame();
    cb();
}

// Hiding and showing.

void UI3DShowSystem_Rank::HideAll() {
    // This changes visibility only. No slot is disposed, so a load that is still running can
    // finish and become current.
    Hide(ui3dMode);
    HideEach(roleModeDic);
    HideEach(ui3DBoothDic);
    Hide(curBooth);
}

void UI3DShowSystem_Rank::HideAllItem() {
    // Loads are cancelled before the models are hidden, so that a late asset does not bring one
    // back. The current references stay set, which lets a request for the same gun or melee weapon
    // show it again at once.
    Dispose(playerModel_);
    Dispose(petModel_);
    Dispose(weaponModel_);
    Dispose(meleeWeaponModel_);
    Hide(cur3DPet);
    Hide(cur3DMeleeWeapon);
    Hide(curRankCicle);
    Hide(cur3DWeapon);
    Hide(cur3DPlayer);
}

void UI3DShowSystem_Rank::StopLoad() {
    Dispose(playerModel_);
    // The booth load is cancelled here because HideAllItem leaves that slot alone. The role slot
    // is disposed twice on this path, which only raises its ticket once more.
    Dispose(boothModel_);
    HideAllItem();
}

void UI3DShowSystem_Rank::HideAllPet() {
    HideEach(ui3Dpet);
}

void UI3DShowSystem_Rank::ModeShowOrHide(bool show) {
    show ? Show(ui3dMode) : Hide(ui3dMode);
}

void UI3DShowSystem_Rank::ShowEffect() {
    Hide(cur3DPlayer);
    // The timer of an earlier effect is stopped first; otherwise it would show the role in the
    // middle of the new effect.
    if (effectTask_) effectTask_->Stop();
    if (const Ref<SceneEffect> effect = SceneEffect::Allocate(effectBomb, 0); effect && effectObj) {
        effect->Play(effectObj, effectObj->Position(), Vector3(0), Vector3(0), Vector3(1));
    }
    // The timer starts even when no effect could be played, since it is what brings the role back.
    // A time of 0 or less becomes 0.001 seconds. The listener reads `cur3DPlayer` when it fires,
    // so a role changed meanwhile is the one shown.
    effectTask_ = TimeTask::Allocate(std::max(effectTime, 0.001f), 1, false)
                      ->AddEndListener(Bind(this, [this] { Show(cur3DPlayer); }))
                      .Start();
}

void UI3DShowSystem_Rank::ShowAnimation(const std::string& animats) {
    if (!cur3DPlayer) return;
    // The gun is attached to the current role's hand again before the animation starts, because
    // the role may have changed since the gun was loaded.
    if (cur3DWeapon) cur3DWeapon->SetTrans(cur3DPlayer->rightHandPoint);
    cur3DPlayer->OnPlayerAnimation(animats);
}

// The local player's look.

Routine UI3DShowSystem_Rank::OnPanelOpen() {
    const PlayerSystem& player = PlayerSystem::Instance();
    // The role comes first because the melee weapon and the circle attach to its node points. The
    // null slot and ticket 0 keep these loads out of the slots, so Dispose does not stop them.
    // Each later value is read from the player only when its step begins.
    co_await LoadRoleModeCor(player.curSkin(), prefabTrans, nullptr, nullptr, 0);
    co_await LoadMeleeWeaponCor(player.curMeleeWeaponSkin(), nullptr, nullptr, 0);
    co_await LoadRankCircleCor(player.rank(), nullptr, nullptr, 0);
    Show(cur3DMeleeWeapon);
    Show(curRankCicle);
    if (cur3DPlayer) {
        cur3DPlayer->EnableIk(false);
        cur3DPlayer->DoPlayerIdel();
    }
    // The stage is shown last, once the look is complete. This is also needed because making a new
    // role hides it.
    Show(ui3dMode);
}

void UI3DShowSystem_Rank::StartLoad(Ptr<AsyncProcess> process) {
    CoroutineMgr::CreatCoroutine(StartLoadCor(std::move(process)), CoroutinePriority::Queue);
}

Routine UI3DShowSystem_Rank::StartLoadCor(Ptr<AsyncProcess> process) {
    const PlayerSystem& player = PlayerSystem::Instance();
    co_await LoadRoleModeCor(player.curSkin(), prefabTrans, nullptr, nullptr, 0);
    co_await LoadMeleeWeaponCor(player.curMeleeWeaponSkin(), nullptr, nullptr, 0);
    co_await LoadRankCircleCor(player.rank(), nullptr, nullptr, 0);
    // This is reached after all three loads have returned. A missing row does not block it, since
    // such a load ends one frame later. The coroutine owns its reference to the process, so the
    // process lives until then.
    process->SetCompelete(true);
}

}  // namespace Game
