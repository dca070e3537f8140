/*
 * Stages the opening of a skin chest in 3D, with a second, smaller scene for the equipment chest.
 * When the shop opens with `isOpenTimeLine` set, the timeline plays from its start and a timer
 * pauses it. LoadItems starts a coroutine for each result that can be loaded, and each hangs its
 * model under one of the `dropItems`; PlayTimeLine sets the timers that reveal them. The
 * director's played, paused and stopped events drive the effects, the shop's buttons and the
 * notice about converted skins. Each load carries the value `opening_` had when it began, so a
 * model that arrives after ResectItem stays hidden.
 */
#include "ui/showcase/ui3d_show_chest_drop_system.h"

#include "engine/animation/particle_system.h"
#include "engine/animation/timeline.h"
#include "engine/animation/tween.h"
#include "engine/animation/tween_animation.h"
#include "engine/animation/tweens.h"
#include "engine/assets/assets.h"
#include "engine/canvas/controls/button.h"
#include "engine/core/format.h"
#include "engine/core/reflection.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "framework/core/events/event_center.h"
#include "framework/core/scene/transform_ex.h"
#include "framework/core/services/async_process.h"
#include "framework/core/tasks/coroutine_mgr.h"
#include "framework/core/text/localized_text.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/core/time/time_task.h"
#include "framework/resources/loading/instantiate.h"
#include "framework/resources/loading/res.h"
#include "framework/resources/loading/res_kit_const.h"
#include "framework/ui/panels/panel.h"
#include "framework/ui/panels/ui_mgr.h"
#include "game/data/config/pet_data.h"
#include "game/data/config/skin_data.h"
#include "game/data/enums/screen_names.h"
#include "game/data/event_id.h"
#include "game/items/consumables_info.h"
#include "game/items/item_show.h"
#include "game/items/item_system.h"
#include "game/items/plain_items.h"
#include "game/startup/audio_system.h"
#include "ui/character/wz_message.h"
#include "ui/lobby/top_menu_panel.h"
#include "ui/shop/mall_panel.h"
#include "ui/showcase/ui3d_item_models.h"
#include "ui/showcase/ui3d_models.h"

namespace Game {

// Carries the outcome of a load from LoadModel to the coroutine that awaits it. `isDone` ends the
// wait for a load under way, whether it succeeded or not; `res` stays null when there is no asset,
// and that is what each caller tests.
struct UI3DShowChestDropSystem::Load final : Object {
    bool isDone = false;
    Ptr<IRes> res;
};

namespace {

using StageParts::After;
using StageParts::Hide;
using StageParts::Show;
using StageParts::ShowIfOrHide;
using StageParts::StopTask;

// Counted by a timer from the call of PauseTimeLine. Its callers start the director from 0 just
// before, so the timer and the timeline's own clock run together.
constexpr float kPauseAt = 1.6f;
constexpr float kDownEffectDelay = 0.8f;
constexpr float kOpenEffectDelay = 2.2f;
constexpr float kOpenEffectLength = 0.3f;
constexpr float kFirstOpenEffectDelay = 0.45f;
constexpr float kEffectsEndBefore = 0.3f;
constexpr float kOreShownFor = 1.3f;
constexpr float kNoticeDelay = 2;
constexpr float kNoticeLength = 1.5f;
constexpr float kFramesPerSecond = 60;
constexpr float kEquipLoopStart = 3;
constexpr float kEquipLoopLength = 3.6f;
constexpr float kPetScale = 1.3f;
constexpr float kEggScale = 1.32f;
constexpr float kGoldScale = 3.37f;
constexpr char kConvertSound[] = "us_zhalie";
constexpr char kListSound[] = "us_mizang_liebiao";
constexpr char kFragmentNotice[] = "is70";

// The quality's number is the index into the list. A quality beyond the end of the list leaves the
// renderer with the material it has.
void SetMaterial(const Ref<MeshRenderer>& renderer, const std::vector<Ptr<Material>>& byQuality, Quality quality) {
    const auto index = static_cast<std::size_t>(quality);
    if (renderer && index < byQuality.size()) renderer->material = byQuality[index];
}

void ShowObjectsOf(const std::vector<Ref<MeshRenderer>>& renderers, bool isShow) {
    for (const Ref<MeshRenderer>& renderer : renderers) {
        if (renderer) ShowIfOrHide(Ref<SceneObject>(&renderer->Owner()), isShow);
    }
}

// Gives null for a missing camera, which Show, Hide and ShowIfOrHide pass over, so only callers
// that use the object directly need a test.
Ref<SceneObject> ObjectOf(const Ref<Camera>& camera) {
    return camera ? Ref<SceneObject>(&camera->Owner()) : nullptr;
}

// The data of a row can be of another kind, a pet skin for example, so callers test the result
// before they use it.
Ptr<SkinData> SkinOf(const ItemShow& row) {
    return row.itemShowData.As<SkinData>();
}

/// Degrees in 0 to 360, as the rotation back from a close-up expects them.
Vector3 Wrapped(Vector3 degrees) {
    for (int axis = 0; axis < 3; ++axis) {
        degrees[axis] = std::fmod(degrees[axis], 360.0f);
        // `fmod` keeps the sign of its argument: -30 is still -30 here and becomes 330, while 725
        // has already become 5.
        if (degrees[axis] < 0) degrees[axis] += 360;
    }
    return degrees;
}

// Moves and turns the camera with two tweens, as each has its own length and curve. The move is
// returned and the turn is handed out through `turn`, so that the caller holds both and can kill
// both before the next move.
Ptr<Tween> TweenTo(Ref<SceneObject> camera, Vector3 position, Vector3 angles, float moveTime, const Curve& moveEase,
                   float turnTime, const Curve& turnEase, Ptr<Tween>& turn) {
    const Ptr<Tween> move = Tweens::LocalMove(camera, position, moveTime);
    move->SetEase(moveEase);
    turn = Tweens::LocalRotate(camera, FromEuler(angles), turnTime);
    turn->SetEase(turnEase);
    return move;
}

}  // namespace

TORVEX_TYPE(TimeLine_OpenSkinChest_TL, Component, playableDirector, objs1, objs2, objs3, materials, meshRenderers1,
            meshRenderers2, meshRenderers3);

TORVEX_TYPE(UI3DShowChestDropSystem, MonoSingletonBase, equipEffect, equipCamera, equipChest, equipPd,
            equipChestWeaponTrans, equipChestObj, obj, present, dropItems, mainCamera, chestDropPresent, meshes,
            frisbeesObjs, materials, advanceTime, advanceAnimat, rotateAnimatX, rotateTime, timeFirstTime, timeLineTime,
            objs, mesh1, mesh2, mesh3, mesh4, mesh5, mesh6, plateMaterial, effectObj, chestObj,
            timeLine_OpenSkinChest_TL, effectFlay, effectDown);

// The timeline's rows.

void TimeLine_OpenSkinChest_TL::Init(const std::vector<Quality>& qualitys) {
    // Shows in a row just the object whose place equals the quality of that result: a quality of
    // value 2 in a row of four shows object 2 and hides 0, 1 and 3. A row without a result, such
    // as result 2 when only two qualities came, is hidden whole.
    const auto light = [&qualitys](const std::vector<Ref<SceneObject>>& row, std::size_t result) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            ShowIfOrHide(row[i], result < qualitys.size() && i == static_cast<std::size_t>(qualitys[result]));
        }
    };
    // The rows are not numbered in the order of the results: result 0 belongs to row 2, result 1
    // to row 1 and result 2 to row 3. The paint calls below use the same pairing, and the two must
    // stay in step, or a row would light one result's quality and wear the material of another.
    light(objs2, 0);
    light(objs1, 1);
    light(objs3, 2);
    const auto paint = [this, &qualitys](const std::vector<Ref<MeshRenderer>>& row, std::size_t result) {
        // Unlike `light`, this leaves a row without a result as it was, with its earlier material.
        if (result >= qualitys.size()) return;
        for (const Ref<MeshRenderer>& renderer : row)
            SetMaterial(renderer, materials, qualitys[result]);
    };
    paint(meshRenderers2, 0);
    paint(meshRenderers1, 1);
    paint(meshRenderers3, 2);
}

void TimeLine_OpenSkinChest_TL::SetObjShowOrHide(bool isShow) {
    for (const auto* row : {&objs1, &objs2, &objs3}) {
        for (const Ref<SceneObject>& object : *row)
            ShowIfOrHide(object, isShow);
    }
}

void TimeLine_OpenSkinChest_TL::SetMeshesShowOrHide(bool isShow) {
    ShowObjectsOf(meshRenderers1, isShow);
    ShowObjectsOf(meshRenderers2, isShow);
    ShowObjectsOf(meshRenderers3, isShow);
}

// Life cycle.

Ptr<AsyncProcess> UI3DShowChestDropSystem::Init(Ptr<AsyncProcess> process) {
    // The lobby-side steps run again after each battle: the listeners are put in place once.
    if (!std::exchange(isListening_, true)) {
        UIMgr::AddOnPanelOpenEndListener(Bind(this, &UI3DShowChestDropSystem::OnPanelOpenCallBack));
        EventCenter::AddListener(EventType::Battle, EventID::BattleFlowEnter,
                                 Bind(this, &UI3DShowChestDropSystem::OnBattleFlowEnter));
        if (timeLine_OpenSkinChest_TL && timeLine_OpenSkinChest_TL->playableDirector) {
            TimelineDirector& director = *timeLine_OpenSkinChest_TL->playableDirector;
            // Nothing here calls OnStoped, OnPlayed or OnPaused directly: they are reached through
            // these events, so playing or pausing the director is what sets off their work.
            director.onStopped.Add(Bind(this, [this](TimelineDirector&) { OnStoped(); }));
            director.onPlayed.Add(Bind(this, [this](TimelineDirector&) { OnPlayed(); }));
            director.onPaused.Add(Bind(this, [this](TimelineDirector&) { OnPaused(); }));
        }
        // Taken together with the listeners and not at each set-up: a later run may find the
        // camera at a close-up, and SetCameraDefoTrans would then return to that instead of the
        // rest pose.
        if (mainCamera) {
            beganQuate = mainCamera->Owner().LocalRotation();
            restPosition_ = mainCamera->Owner().LocalPosition();
        }
    }
    // Made again at each set-up, the models would pile up hidden in the scene: the role models of earlier results are
    // freed, and the weapon models are kept for the draws to come.
    FreeRoleModels();
    return MonoSingletonBase::Init(process);
}

void UI3DShowChestDropSystem::FreeRoleModels() {
    for (const Ref<UI3DPlayer>& player : uI3DPlayers) {
        if (!player) continue;
        SceneObject& model = player->Owner();
        // Dropped from `gameobjs` before it is destroyed, so that ResectItem does not go over a
        // model that no longer exists. Models of other kinds stay in that list.
        std::erase_if(gameobjs, [&model](const Ref<SceneObject>& kept) { return kept == &model; });
        model.Destroy();
    }
    uI3DPlayers.clear();
}

void UI3DShowChestDropSystem::OnSingletonInit() {
    Owner().KeepAcrossScenes();
}

void UI3DShowChestDropSystem::OnSingletonDispose() {
    UIMgr::RemoveOnPanelOpenEndListener(Bind(this, &UI3DShowChestDropSystem::OnPanelOpenCallBack));
    EventCenter::RemoveListener(EventType::Battle, EventID::BattleFlowEnter,
                                Bind(this, &UI3DShowChestDropSystem::OnBattleFlowEnter));
    isListening_ = false;
}

void UI3DShowChestDropSystem::OnBattleFlowEnter() {
    Hide(present);
}

// The shop brings the skin-chest scene back and every other panel clears the stage.
// `isOpenTimeLine` is only read here, so a return to the shop with the flag still set runs
// OnSkinChestOpen again, from the start of the timeline.
void UI3DShowChestDropSystem::OnPanelOpenCallBack(Panel& panel, const Args&) {
    if (TypeCastEx::ToEnum<UIName>(panel.panelInfo.name) == UIName::Mall) {
        if (isOpenTimeLine) OnSkinChestOpen();
        return;
    }
    if (isOpenTimeLine) {
        ShowTimeLineParts(false);
        Hide(effectObj);
    }
    HideAllWeapon();
    Hide(equipChest);
}

// Switches the timeline's object, `obj` and the camera together. `effectObj` is not among them,
// which is why the callers that hide the scene hide it as well.
void UI3DShowChestDropSystem::ShowTimeLineParts(bool isShow) {
    if (timeLine_OpenSkinChest_TL) ShowIfOrHide(Ref<SceneObject>(&timeLine_OpenSkinChest_TL->Owner()), isShow);
    ShowIfOrHide(obj, isShow);
    ShowIfOrHide(ObjectOf(mainCamera), isShow);
}

// The skin-chest scene.

void UI3DShowChestDropSystem::OnSkinChestOpen() {
    // The camera goes back to its rest pose before it is shown, so that the scene does not begin
    // at the close-up of an earlier result.
    SetCameraDefoTrans();
    Show(present);
    ShowTimeLineParts(true);
    Show(chestObj);
    Hide(effectFlay);
    PlayerDownEffect();
    PlayerTimeLine(0);
    PauseTimeLine();
    HideAllWeapon();
    Hide(equipChest);
}

void UI3DShowChestDropSystem::OpenObj() {
    Show(ObjectOf(mainCamera));
    Show(obj);
}

// Readies the chest for another opening within a scene that is already up: the results go and the
// timeline runs from 0 to its pause, but the camera, the effects and the equipment chest are left
// alone, unlike in OnSkinChestOpen.
void UI3DShowChestDropSystem::DoChestShow() {
    for (const Ref<UI3DShowChestDropItem>& item : dropItems)
        Hide(item);
    PlayerTimeLine(0);
    PauseTimeLine();
    Show(chestObj);
}

void UI3DShowChestDropSystem::DoChestOpen() {
    Hide(chestDropPresent);
}

void UI3DShowChestDropSystem::ResectItem() {
    // Marks the loads still under way as belonging to an earlier opening. The loop below reaches
    // only models that have arrived; Keep deals with the others as they come in.
    ++opening_;
    for (const Ref<SceneObject>& model : gameobjs)
        Hide(model);
}

void UI3DShowChestDropSystem::SetFrisbeesShowOrHide(bool isShow) {
    for (const Ref<SceneObject>& frisbee : frisbeesObjs)
        ShowIfOrHide(frisbee, isShow);
}

void UI3DShowChestDropSystem::PlayerTimeLine(float initialTime) {
    if (!timeLine_OpenSkinChest_TL || !timeLine_OpenSkinChest_TL->playableDirector) return;
    TimelineDirector& director = *timeLine_OpenSkinChest_TL->playableDirector;
    director.SetInitialTime(initialTime);
    // A director that is paused or playing starts again from the initial time.
    if (director.State() != PlayState::Stopped) director.SetTime(initialTime);
    director.Play();
}

void UI3DShowChestDropSystem::PauseTimeLine() {
    // A timer left from a start moments ago would pause the new run too early, so just one is ever
    // pending.
    StopTask(pauseTask);
    pauseTask = After(kPauseAt, Bind(this, [this] {
                          if (!timeLine_OpenSkinChest_TL || !timeLine_OpenSkinChest_TL->playableDirector) return;
                          // A director that its scene's hiding stopped stays so.
                          TimelineDirector& director = *timeLine_OpenSkinChest_TL->playableDirector;
                          if (director.State() == PlayState::Playing) director.Pause();
                      }));
}

void UI3DShowChestDropSystem::PlayerDownEffect() {
    After(kDownEffectDelay, Bind(this, [this] {
              Show(effectDown);
              Hide(effectFlay);
          }));
}

void UI3DShowChestDropSystem::PlayerOpenEffect() {
    // The effect is visible from 2.2 s to 2.5 s after the call: the second timer is set only when
    // the first one ends.
    After(kOpenEffectDelay, Bind(this, [this] {
              Show(effectFlay);
              After(kOpenEffectLength, Bind(this, [this] { Hide(effectFlay); }));
          }));
}

// Shows the effect without a timer to hide it again, unlike PlayerOpenEffect. It stays on until
// another step hides it, such as the last timer of PlayTimeLine.
void UI3DShowChestDropSystem::OnPauseOpenEffect() {
    After(kFirstOpenEffectDelay, Bind(this, [this] { Show(effectFlay); }));
}

// Leaves the director alone and sets the timers of the reveal. With `cameraWitTime` 1 and `time`
// 4, the chest gives way to the rows lit by quality after 1 s, the effects go after 3.7 s and the
// results appear after 4 s.
void UI3DShowChestDropSystem::PlayTimeLine(float cameraWitTime, float time) {
    Show(chestObj);
    // Read now and captured by value, so that the timer below works with the results of this call
    // even if the panel has closed or changed by then. Without a panel the list stays empty, and
    // Init then hides each row and repaints none.
    std::vector<Quality> qualities;
    if (UI::MallPanelView::panelView) {
        for (const Ptr<ItemShow>& row : UI::MallPanelView::panelView->itemShows)
            qualities.push_back(row->quality);
    }
    for (const Ref<UI3DShowChestDropItem>& item : dropItems)
        Hide(item);
    // Keeps the rows dark until Init lights them; otherwise the qualities of the previous opening
    // would show during the wait.
    if (timeLine_OpenSkinChest_TL) timeLine_OpenSkinChest_TL->SetObjShowOrHide(false);
    After(cameraWitTime, Bind(this, [this, qualities] {
              Hide(chestObj);
              if (timeLine_OpenSkinChest_TL) timeLine_OpenSkinChest_TL->Init(qualities);
          }));
    StopTask(timeTanTask);
    timeTanTask = After(time, Bind(this, [this] {
                            ShowItem();
                            Hide(chestObj);
                            for (const Ref<SceneObject>& part : objs)
                                Hide(part);
                        }));
    After(time - kEffectsEndBefore, Bind(this, [this] {
              Hide(effectFlay);
              Hide(effectDown);
          }));
}

// The shortest of the three lists, so that an index below it is valid in each: three rows, two
// group results and three places give 2.
int UI3DShowChestDropSystem::ResultCount() const {
    return static_cast<int>(std::min({shopItemshows.size(), skinChestGroupResults.size(), dropItems.size()}));
}

void UI3DShowChestDropSystem::LoadItems(std::vector<Ptr<ItemShow>> itemShows, std::vector<SkinChestGroupResult> results,
                                        std::vector<bool> isLoads) {
    shopItemshows = std::move(itemShows);
    skinChestGroupResults = std::move(results);
    // A chest of other than three results shows as many as there are places for.
    for (std::size_t i = 0; i < shopItemshows.size() && i < dropItems.size(); ++i) {
        const Ptr<ItemShow>& row = shopItemshows[i];
        if (dropItems[i]) dropItems[i]->Init(row->quality);
        // A flag missing from a short `isLoads` counts as false. That holds back skins and pet
        // skins only, as LoadResult does not look at the flag for other kinds.
        LoadResult(row, static_cast<int>(i), i < isLoads.size() && isLoads[i]);
    }
    for (std::size_t i = 0; i < shopItemshows.size() && i < meshes.size(); ++i) {
        if (meshes[i]) SetMaterial(meshes[i], materials, shopItemshows[i]->quality);
    }
    // Each result colours two plates: result 0 has mesh1 and mesh4, result 1 has mesh2 and mesh5,
    // and result 2 has mesh3 and mesh6. Results past the third have none.
    const std::vector<std::pair<Ref<MeshRenderer>, Ref<MeshRenderer>>> plates = {
        {mesh1, mesh4}, {mesh2, mesh5}, {mesh3, mesh6}};
    for (std::size_t i = 0; i < shopItemshows.size() && i < plates.size(); ++i) {
        SetMaterial(plates[i].first, plateMaterial, shopItemshows[i]->quality);
        SetMaterial(plates[i].second, plateMaterial, shopItemshows[i]->quality);
    }
}

// Starts the load that fits the kind of a result and returns at once; the model appears later from
// a coroutine. With `isLoad` false, a skin or pet skin starts nothing here and its place stays
// empty until LoadItem is called for it. A row whose data is not of the expected type is passed
// over.
void UI3DShowChestDropSystem::LoadResult(const Ptr<ItemShow>& row, int index, bool isLoad) {
    const Ref<UI3DShowChestDropItem> item = dropItems.at(static_cast<std::size_t>(index));
    if (!item) return;
    const auto start = [](Routine routine) {
        CoroutineMgr::CreatCoroutine(std::move(routine), CoroutinePriority::Queue);
    };
    switch (row->itemShowType) {
        case ItemShowType::Gold:
            return start(LoadItemModelCor(Format("{0}_Gold", UI3DItem), ItemShowType::Gold, row->quality,
                                          item->goldTrans, item, opening_));
        case ItemShowType::Soul:
        case ItemShowType::MithrilOre:
            // Ore is handed on as Soul, because LoadItemModelCor builds both in the same way. Only
            // the asset name keeps the row's own kind.
            return start(LoadItemModelCor(Format("{0}_{1}", UI3DItem, EnumName(row->itemShowType)), ItemShowType::Soul,
                                          row->quality, item->itemTrans, item, opening_));
        case ItemShowType::Skin:
        case ItemShowType::MeleeSkin: {
            const Ptr<SkinData> skin = SkinOf(*row);
            if (!isLoad || !skin) return;
            if (skin->type == SkinType::Role) {
                return LoadRoleMode(Format("{0}_{1}", RolePre, skin->skin), skin->ID, item->skinTrans, item,
                                    Bind(this, &UI3DShowChestDropSystem::SetPlayerSkinIdle));
            }
            // Reached by any skin that is not a role, whether the row says Skin or MeleeSkin.
            // LoadItem is stricter and wants MeleeSkin.
            return LoadMeleeMode(Format("{0}_{1}", MeleeWeaponPre, skin->skin), item->meleeTrans, item, {});
        }
        case ItemShowType::PetSkin:
            if (isLoad) LoadItem(row, index);
            return;
        case ItemShowType::PetEgg: {
            const Ptr<ItemShow_Item> itemRow = row.As<ItemShow_Item>();
            // The egg sits two levels down, in the item info of an ItemShow_Item row, so each step
            // is tested. The phial below is reached the same way.
            const Ptr<PetEggInfo> egg = itemRow ? itemRow->itemInfo.As<PetEggInfo>() : nullptr;
            if (!egg) return;
            return start(LoadItemModelCor(Format("{0}_{1}", UI3DItem, egg->basicData->eggModel), ItemShowType::PetEgg,
                                          row->quality, item->itemTrans, item, opening_));
        }
        case ItemShowType::Consumables: {
            const Ptr<ItemShow_Item> itemRow = row.As<ItemShow_Item>();
            const Ptr<ConsumablesInfo_PropertyDNA> dna =
                itemRow ? itemRow->itemInfo.As<ConsumablesInfo_PropertyDNA>() : nullptr;
            if (!dna) return;
            return start(LoadItemModelCor(Format("{0}_Consumables{1}", UI3DItem, EnumName(dna->user)),
                                          ItemShowType::Consumables, row->quality, item->conqueTrans, item, opening_));
        }
        default:
            return;
    }
}

// Loads the model of a single result once its asset has been downloaded. The index comes from the
// caller and not from a bounded loop as in LoadItems, so it is checked here; one out of range does
// nothing.
void UI3DShowChestDropSystem::LoadItem(Ptr<ItemShow> itemShow, int index) {
    if (!itemShow || index < 0 || static_cast<std::size_t>(index) >= dropItems.size()) return;
    const Ref<UI3DShowChestDropItem> item = dropItems[static_cast<std::size_t>(index)];
    if (!item) return;
    if (itemShow->itemShowType == ItemShowType::PetSkin) {
        const Ptr<PetSkinData> petSkin = itemShow->itemShowData.As<PetSkinData>();
        if (petSkin) LoadPetMode(Format("{0}_{1}", PetPre, petSkin->petSkinModel), item->petTrans, petSkin, item, {});
        return;
    }
    const Ptr<SkinData> skin = SkinOf(*itemShow);
    if (!skin) return;
    if (skin->type == SkinType::Role) {
        if (itemShow->itemShowType != ItemShowType::Skin) return;
        return LoadRoleMode(Format("{0}_{1}", RolePre, skin->skin), skin->ID, item->skinTrans, item,
                            Bind(this, &UI3DShowChestDropSystem::SetPlayerSkinIdle));
    }
    // After its download, a skin of another kind loads only when it is shown as a melee skin.
    if (itemShow->itemShowType == ItemShowType::MeleeSkin)
        LoadMeleeMode(Format("{0}_{1}", MeleeWeaponPre, skin->skin), item->meleeTrans, item, {});
}

void UI3DShowChestDropSystem::LoadRoleMode(std::string skinName, int id, Ref<SceneObject> trans,
                                           Ref<UI3DShowChestDropItem> item, Action callBack) {
    // `opening_` is passed by value and so fixed at this moment. The coroutine hands it to Keep
    // once its model exists, and a difference by then shows that ResectItem ran in between.
    CoroutineMgr::CreatCoroutine(LoadRoleCor(std::move(skinName), id, trans, item, std::move(callBack), opening_),
                                 CoroutinePriority::Queue);
}

void UI3DShowChestDropSystem::LoadMeleeMode(std::string skinName, Ref<SceneObject> trans,
                                            Ref<UI3DShowChestDropItem> item, Action callBack) {
    CoroutineMgr::CreatCoroutine(LoadMeleeCor(std::move(skinName), trans, item, std::move(callBack), opening_),
                                 CoroutinePriority::Queue);
}

void UI3DShowChestDropSystem::LoadPetMode(std::string skinName, Ref<SceneObject> transform,
                                          Ptr<PetSkinData> petSkinData, Ref<UI3DShowChestDropItem> item,
                                          Action callBack) {
    CoroutineMgr::CreatCoroutine(
        LoadPetCor(std::move(skinName), transform, std::move(petSkinData), item, std::move(callBack), opening_),
        CoroutinePriority::Queue);
}

/// Waits for the asset; an asset that the package lacks, or that fails to load, ends the wait without one, so that the
/// task frees its place in the scheduler.
Routine UI3DShowChestDropSystem::LoadModel(std::string assetName, Ptr<Load> load) {
    const Ptr<AssetRes> res = AssetRes::Allocate(assetName, ResSuffix::prefab);
    // Returns with `load->res` still null, which the awaiting coroutine takes as a failed load.
    if (res->FullName.empty()) co_return;
    // The callback holds `load` and `res` itself, so both last until the asset arrives. The asset
    // is put into `res` before `res` is put into `load`: a caller that finds `load->res` set can
    // instantiate from it straight away.
    Assets::LoadAsync(res->FullName)->Then(Bind(this, [load, res](const Ptr<Engine::Asset>& asset) {
        load->isDone = true;
        res->Asset = asset;
        if (asset) load->res = res;
    }));
    co_await WaitUntil([load] { return load->isDone; });
}

// Records the model so that ResectItem can hide it. If ResectItem has already run since the load
// began, that pass missed the model, so it is switched off here: a load started at opening 3 that
// ends at opening 4 leaves its model inactive, but still listed.
void UI3DShowChestDropSystem::Keep(SceneObject& model, int opening) {
    gameobjs.emplace_back(&model);
    if (opening != opening_) model.SetActive(false);
}

Routine UI3DShowChestDropSystem::LoadRoleCor(std::string skinName, int id, Ref<SceneObject> trans,
                                             Ref<UI3DShowChestDropItem> item, Action callBack, int opening) {
    const Ptr<Load> load = New<Load>();
    co_await LoadModel(skinName, load);
    if (!load->res) co_return;
    const Ref<UI3DPlayer> model = ResKitExstensions::Instantiate<UI3DPlayer>(load->res);
    if (!model || !trans) co_return;
    TransformEx::SetParentZero(Ref<SceneObject>(&model->Owner()), trans);
    model->id = id;
    curPlayer = model;
    uI3DPlayers.push_back(model);
    Keep(model->Owner(), opening);
    if (item) item->SetObj(item->skinObj);
    // The callback, which is SetPlayerSkinIdle for both callers of LoadRoleMode, starts an idle on
    // the new model one frame after it was made. The melee and pet coroutines call theirs without
    // this wait.
    co_await NextFrame();
    if (callBack) callBack();
}

Routine UI3DShowChestDropSystem::LoadMeleeCor(std::string skinName, Ref<SceneObject> trans,
                                              Ref<UI3DShowChestDropItem> item, Action callBack, int opening) {
    const Ptr<Load> load = New<Load>();
    co_await LoadModel(skinName, load);
    if (!load->res) co_return;
    const Ref<UI3DMeleeWeapon> model = ResKitExstensions::Instantiate<UI3DMeleeWeapon>(load->res);
    if (!model) co_return;
    model->SetTrans(trans);
    Keep(model->Owner(), opening);
    if (item) {
        item->SetObj(item->millObj);
        if (item->curObj) item->curObj->SetLocalScale(Vector3(1));
    }
    if (callBack) callBack();
}

Routine UI3DShowChestDropSystem::LoadPetCor(std::string skinName, Ref<SceneObject> trans, Ptr<PetSkinData> petSkinData,
                                            Ref<UI3DShowChestDropItem> item, Action callBack, int opening) {
    const Ptr<Load> load = New<Load>();
    co_await LoadModel(skinName, load);
    if (!load->res) co_return;
    const Ref<UI3DPet> model = ResKitExstensions::Instantiate<UI3DPet>(load->res);
    if (!model) co_return;
    // The pet model brings a camera of its own; the stage is seen through `mainCamera`, so the
    // pet's is put out.
    Hide(model->petCamera);
    model->SetTrans(trans);
    if (petSkinData) model->SetSkin(*petSkinData);
    if (item) item->SetObj(Ref<SceneObject>(&model->Owner()));
    Hide(model->mode);
    model->Owner().SetLocalScale(Vector3(kPetScale));
    Keep(model->Owner(), opening);
    if (callBack) callBack();
}

Routine UI3DShowChestDropSystem::LoadItemModelCor(std::string assetName, ItemShowType kind, Quality quality,
                                                  Ref<SceneObject> trans, Ref<UI3DShowChestDropItem> item,
                                                  int opening) {
    const Ptr<Load> load = New<Load>();
    co_await LoadModel(assetName, load);
    if (!load->res) co_return;
    // The switch settles three things for the shared steps below it: the component type to
    // instantiate, the scale, and which object is handed to SetObj. Gold, eggs and phials hand
    // over the place's `consumablesObj`, while a soul or ore hands over the model itself.
    Ref<UI3DItemModel> model;
    float scale = 1;
    Ref<SceneObject> turned;
    switch (kind) {
        case ItemShowType::Gold:
            model = ResKitExstensions::Instantiate<UI3DItem_Gold>(load->res);
            scale = kGoldScale;
            turned = item ? item->consumablesObj : nullptr;
            break;
        case ItemShowType::PetEgg:
            model = ResKitExstensions::Instantiate<UI3DItem_PetEgg>(load->res);
            scale = kEggScale;
            turned = item ? item->consumablesObj : nullptr;
            break;
        case ItemShowType::Consumables:
            // Held under its own type first, so that it can be given its quality before it goes on
            // as a plain UI3DItemModel.
            if (const Ref<UI3DItem_ConsumablesPlayer> phial =
                    ResKitExstensions::Instantiate<UI3DItem_ConsumablesPlayer>(load->res)) {
                phial->SetItemShow(quality);
                model = phial;
            }
            turned = item ? item->consumablesObj : nullptr;
            break;
        default:
            model = ResKitExstensions::Instantiate<UI3DItem_Soul>(load->res);
            if (model) turned = Ref<SceneObject>(&model->Owner());
            break;
    }
    if (!model) co_return;
    model->SetTrans(trans);
    model->Owner().SetLocalScale(Vector3(scale));
    if (item) item->SetObj(turned);
    // Comes last, so that no step of the set-up follows the switching off of a model that arrived
    // too late.
    Keep(model->Owner(), opening);
}

void UI3DShowChestDropSystem::ShowItem() {
    Show(chestDropPresent);
    for (const Ref<UI3DShowChestDropItem>& item : dropItems)
        Show(item);
    // `curPlayer` serves only as a sign that a role has been loaded; the call itself goes through
    // all of `uI3DPlayers`. A role that arrives after this moment gets its idle from its own load
    // callback.
    if (curPlayer) SetPlayerSkinIdle();
}

void UI3DShowChestDropSystem::SetPlayerSkinIdle() {
    for (const Ref<UI3DPlayer>& player : uI3DPlayers) {
        if (player) player->DoPlayerUpGradeIdle();
    }
}

// Brings the camera to one result and hides the others. Both tweens of an earlier move are killed
// first, since an unfinished one would pull the camera away from the new target.
void UI3DShowChestDropSystem::SetCameraTrans(int index) {
    Tweens::Kill(tween1);
    Tweens::Kill(tween2);
    // `index` counts from -1: -1 shows place 0 and 1 shows place 2. With three places an index of
    // 2 gives 3, which is out of range, and the call ends with the camera where it stands.
    const int shown = index + 1;
    if (shown < 0 || shown >= static_cast<int>(dropItems.size())) return;
    for (int i = 0; i < static_cast<int>(dropItems.size()); ++i) {
        if (i != shown) Hide(dropItems[static_cast<std::size_t>(i)]);
    }
    const Ref<UI3DShowChestDropItem> item = dropItems[static_cast<std::size_t>(shown)];
    if (!item) return;
    Vector3 position{0};
    Vector3 angles{0};
    const Ptr<ItemShow> row = static_cast<std::size_t>(shown) < shopItemshows.size()
                                  ? shopItemshows[static_cast<std::size_t>(shown)]
                                  : nullptr;
    // A place without a row counts as Back, so it falls through to the poses that the item looks
    // up by kind.
    const ItemShowType kind = row ? row->itemShowType : ItemShowType::Back;
    const Ptr<SkinData> skin = row ? SkinOf(*row) : nullptr;
    // The order matters. Any skin that is not a role takes the melee pose first, even when its row
    // says Skin, so the next branch gets only role skins of kind Skin, along with souls. The rest,
    // ore and pet skins included, take the pose for their kind from the item.
    if ((kind == ItemShowType::Skin || kind == ItemShowType::MeleeSkin) && skin && skin->type != SkinType::Role) {
        position = item->meleeVec;
        angles = item->meleeQue;
    } else if ((kind == ItemShowType::Skin && skin) || kind == ItemShowType::Soul) {
        position = item->playerVec;
        angles = item->playerQue;
    } else {
        position = item->GetVecBuyItemType(kind);
        angles = item->GetQueBuyItemType(kind);
    }
    // Remembered for RotateMode and GoOnOpen, which act on the result in close-up.
    curDropItem = item;
    if (const Ref<SceneObject> camera = ObjectOf(mainCamera))
        tween1 = TweenTo(camera, position, angles, advanceTime, advanceAnimat, rotateTime, rotateAnimatX, tween2);
    // This place may have been hidden by an earlier close-up of another one, as the loop above
    // only hides.
    Show(item);
}

// Takes the camera from a close-up back to where the timeline left it. OnStoped records
// `timeLineVec` and `beganVec`, so they describe the latest stop and not the rest pose.
void UI3DShowChestDropSystem::SetCamerTimeLineTrans() {
    Tweens::Kill(tween1);
    Tweens::Kill(tween2);
    if (const Ref<SceneObject> camera = ObjectOf(mainCamera))
        tween1 = TweenTo(camera, timeLineVec, beganVec, advanceTime, advanceAnimat, rotateTime, rotateAnimatX, tween2);
}

// Jumps, without a tween, to the pose recorded at set-up. SetCamerTimeLineTrans goes to the end of
// the timeline instead.
void UI3DShowChestDropSystem::SetCameraDefoTrans() {
    const Ref<SceneObject> camera = ObjectOf(mainCamera);
    if (!camera) return;
    camera->SetLocalRotation(beganQuate);
    camera->SetLocalPosition(restPosition_);
}

void UI3DShowChestDropSystem::GoOnOpen() {
    for (const Ref<UI3DShowChestDropItem>& item : dropItems) {
        if (item) item->HideEffect2();
    }
    Show(chestObj);
    // Starts the result's own tween again from its beginning, after RotateMode may have paused it.
    if (curDropItem && curDropItem->tween) curDropItem->tween->Restart();
}

void UI3DShowChestDropSystem::RotateMode(Vector2 dir, Vector2 point) {
    if (!curDropItem) return;
    curDropItem->DoRotate(dir, point);
    // The player's drag takes over from the tween, which would otherwise keep changing the object.
    // It stays paused until something restarts it, as GoOnOpen does.
    if (curDropItem->tween) curDropItem->tween->Pause();
}

void UI3DShowChestDropSystem::SetDefoRotation() {
    for (const Ref<UI3DShowChestDropItem>& item : dropItems) {
        if (item) item->SetDefoTrans();
    }
}

void UI3DShowChestDropSystem::SkinCLose() {
    ShowTimeLineParts(false);
    Hide(effectObj);
    for (const Ref<UI3DShowChestDropItem>& item : dropItems)
        Hide(item);
}

// The director of the opening.

void UI3DShowChestDropSystem::OnPlayed() {
    SetFrisbeesShowOrHide(true);
    Show(effectObj);
    if (timeLine_OpenSkinChest_TL) timeLine_OpenSkinChest_TL->SetMeshesShowOrHide(true);
    for (const Ref<SceneObject>& part : objs)
        Show(part);
    // Clears the notice of an earlier opening in both its states: one on screen is hidden, and one
    // still waiting in `task2` is cancelled.
    UIMgr::HideAllMsg(NotifyType::Top);
    StopTask(task2);
}

void UI3DShowChestDropSystem::OnPaused() {
    if (const Ref<UI::MallPanelView> panel = UI::MallPanelView::panelView) {
        panel->ShowBtn();
        panel->SetBtnShowOrHide(false);
    }
    for (const Ref<SceneObject>& part : objs)
        Show(part);
    StopTask(task2);
    UIMgr::HideAllMsg(NotifyType::Top);
}

void UI3DShowChestDropSystem::OnStoped() {
    // Read before any close-up moves the camera, as this is the position that
    // SetCamerTimeLineTrans returns to.
    if (const Ref<SceneObject> camera = ObjectOf(mainCamera)) timeLineVec = camera->LocalPosition();
    SetFrisbeesShowOrHide(false);
    const int count = ResultCount();
    for (int i = 0; i < count; ++i) {
        const Ref<UI3DShowChestDropItem>& item = dropItems[static_cast<std::size_t>(i)];
        if (!item) continue;
        const float price = skinChestGroupResults[static_cast<std::size_t>(i)].price;
        // A price above 0 marks a result that was turned into fragments. Prices of 0, 12.9 and 30
        // show the ore at places 1 and 2 and add 12 + 30 = 42, because the cast drops the
        // fraction.
        if (price <= 0) {
            Hide(item->mitrilore);
            continue;
        }
        changeSkinFragment += static_cast<int>(price);
        Show(item->mitrilore);
        AudioSystem::PlayAudio(kConvertSound);
        if (item->partSystem) {
            Show(Ref<SceneObject>(&item->partSystem->Owner()));
            item->partSystem->Play();
        }
    }
    After(kOreShownFor, Bind(this, [this] {
              for (const Ref<UI3DShowChestDropItem>& item : dropItems) {
                  if (item) Hide(item->mitrilore);
              }
          }));
    StopTask(task2);
    // Kept in `task2`, so that playing or pausing the director can still cancel the notice. It
    // comes after the ore has gone, at 2 s against 1.3 s.
    task2 = After(kNoticeDelay, Bind(this, [this] {
                      for (const Ref<UI3DShowChestDropItem>& item : dropItems) {
                          if (item && item->partSystem) Hide(Ref<SceneObject>(&item->partSystem->Owner()));
                      }
                      // With no converted result the total is 0 and nothing is announced. The
                      // reset after it keeps this total out of the next opening's notice.
                      if (changeSkinFragment >= 1) {
                          WzMessage::ShowMsg(ToLocalizationTextFormat(kFragmentNotice, changeSkinFragment),
                                             kNoticeLength, NotifyType::Top, NotifySubType::Blue);
                      }
                      changeSkinFragment = 0;
                  }));
    if (timeLine_OpenSkinChest_TL) {
        timeLine_OpenSkinChest_TL->HideAllObjs();
        timeLine_OpenSkinChest_TL->SetMeshesShowOrHide(false);
    }
    const Ref<UI::MallPanelView> panel = UI::MallPanelView::panelView;
    // The scene has been tidied by now, with or without a shop panel; the steps below are for the
    // panel and its screen.
    if (!panel) return;
    panel->ShowBtn();
    panel->ShowReward();
    panel->SetDownLoadItemShowOrHide();
    AudioSystem::PlayAudio(kListSound);
    Hide(effectObj);
    if (const Ref<UI::TopMenuPanelView> top = UI::TopMenuPanelView::topMenuPanelView) Show(top->Widgets().backBtn);
    if (const Ref<SceneObject> camera = ObjectOf(mainCamera)) beganVec = Wrapped(camera->LocalEulerAngles());
}

// The equipment-chest scene.

void UI3DShowChestDropSystem::OnEquipChesOpen() {
    ShowTimeLineParts(false);
    Hide(effectObj);
    Show(equipChest);
    Show(equipChestObj);
    PushEquipPdByFrame(56);
    HideAllWeapon();
}

// Turns a frame number at 60 a second into a delay: 56 gives about 0.93 s. The delay counts from
// this call and not from the director's own time, and a new call replaces a pause still pending.
void UI3DShowChestDropSystem::PushEquipPdByFrame(float frame) {
    StopTask(pushEquipTask);
    pushEquipTask = After(frame / kFramesPerSecond, Bind(this, [this] {
                              if (equipPd) equipPd->Pause();
                          }));
}

void UI3DShowChestDropSystem::UnPushEquipPd(float starTime) {
    if (!equipPd) return;
    equipPd->SetTime(starTime);
    // Resume carries on a paused director. One that has stopped, or is still playing when the loop
    // comes round, goes through Play.
    if (equipPd->State() == PlayState::Paused) {
        equipPd->Resume();
    } else {
        equipPd->Play();
    }
}

// Repeats a stretch of the timeline by calling itself through a timer: it jumps to 3 s, and 3.6 s
// later, at about 6.6 s, it jumps back. Stopping the old timer first means that a second call
// restarts the round and does not run two loops side by side.
void UI3DShowChestDropSystem::SetEquipPdLoop() {
    UnPushEquipPd(kEquipLoopStart);
    StopTask(loopTask);
    loopTask = After(kEquipLoopLength, Bind(this, &UI3DShowChestDropSystem::SetEquipPdLoop));
}

void UI3DShowChestDropSystem::LoadChestWeapon(int id, Action callBack) {
    CoroutineMgr::CreatCoroutine(LoadChestWeaponCor(id, std::move(callBack)), CoroutinePriority::Queue);
}

// Shows the weapon for an item id, loading it only the first time. `callBack` runs only when the
// weapon is there: an unknown id or a failed load ends without it.
Routine UI3DShowChestDropSystem::LoadChestWeaponCor(int id, Action callBack) {
    const Ptr<ItemData> row = ItemSystem::Instance().GetItemDataById(id);
    if (!row) co_return;
    // Hidden once the id is known to be valid, before any load, so the chest is already gone while
    // a new weapon is still loading.
    Hide(equipChestObj);
    // The entry's reference is tested as well as its presence, so an id whose model is null loads
    // again and the entry is replaced below.
    if (const auto found = uI3DWeapons.find(id); found != uI3DWeapons.end() && found->second) {
        Show(found->second);
        if (callBack) callBack();
        co_return;
    }
    const Ptr<Load> load = New<Load>();
    co_await LoadModel(Format("UI3DWeapon_{0}", row->prefabName), load);
    if (!load->res) co_return;
    const Ref<UI3DWeapon> model = ResKitExstensions::Instantiate<UI3DWeapon>(load->res);
    if (!model) co_return;
    TransformEx::SetParentZero(Ref<SceneObject>(&model->Owner()), equipChestWeaponTrans);
    uI3DWeapons[id] = model;
    if (callBack) callBack();
}

// Weapons are only hidden and stay in `uI3DWeapons`, so that LoadChestWeaponCor can show them
// again without a load.
void UI3DShowChestDropSystem::HideAllWeapon() {
    Hide(equipEffect);
    for (const auto& [id, weapon] : uI3DWeapons)
        Hide(weapon);
}

void UI3DShowChestDropSystem::EqupChesClose() {
    HideAllWeapon();
    Hide(equipChest);
}

}  // namespace Game
