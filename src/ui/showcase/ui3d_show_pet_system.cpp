/*
 * Keeps a stage of 3D pet models that are loaded once, cached by pet guid and from then on only
 * shown or hidden. Init starts a coroutine that loads the owned pets in turn, and only after the
 * last does it listen for opened panels and complete the start-up process. Default models are
 * stored under the guid in two maps, and second looks under the guid followed by the skin's model
 * name. cur3DPet is the state shared by loading, skin changes and showing: the pet panel brings it
 * back with the stage and light, while other panels and entering battle put everything away.
 */
#include "ui/showcase/ui3d_show_pet_system.h"

#include "engine/assets/assets.h"
#include "engine/core/format.h"
#include "engine/core/reflection.h"
#include "engine/render/camera.h"
#include "framework/core/events/event_center.h"
#include "framework/core/log/game_log.h"
#include "framework/core/services/async_process.h"
#include "framework/core/tasks/coroutine_mgr.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/resources/loading/instantiate.h"
#include "framework/resources/loading/res.h"
#include "framework/resources/loading/res_kit_const.h"
#include "framework/ui/panels/panel.h"
#include "framework/ui/panels/ui_mgr.h"
#include "game/data/data_system.h"
#include "game/data/event_id.h"
#include "game/pets/pet.h"
#include "game/pets/pet_system.h"

namespace Game {

/// A model that a load waits for: done once the asset arrived or failed, with the model when one could be made.
struct ArrivedModel final : Object {
    // Shared by the load callback, which sets it, and the waiting coroutine, which polls it. It
    // turns true on failure too, so model must still be tested for null.
    bool isDone = false;
    Ref<UI3DPet> model;
};

namespace {

using StageParts::Hide;
using StageParts::Show;

Ptr<PetSkinData> PetSkinRow(int id) {
    return DataSystem::GetConfigTable<PetSkinData>()->Where([id](const PetSkinData& row) { return row.ID == id; });
}

// Needs petInfo and playerPetData to be set. The reference points into the pet's own data, so code
// that suspends has to copy it.
const std::string& GuidOf(const Pet& pet) {
    return pet.petInfo->playerPetData->guid;
}

template <class Map>
Ref<UI3DPet> Find(const Map& models, const std::string& key) {
    const auto found = models.find(key);
    return found == models.end() ? nullptr : found->second;
}

Ref<Camera> CameraOf(const Ref<UI3DPet>& model) {
    if (!model || !model->petCamera) return nullptr;
    return model->petCamera->GetComponent<Camera>();
}

/// Shows the model and its camera, plays its show on the pet screen, and returns it.
Ref<UI3DPet> Present(const Ref<UI3DPet>& model) {
    // The model must not be null, so callers look it up and test it first.
    Show(model);
    model->DoPetShow(UIName::Pet);
    Show(model->petCamera);
    return model;
}

}  // namespace

TORVEX_TYPE(UI3DShowPetSystem, MonoSingletonBase, prefabTrans, UI3DMode, light);

Ptr<AsyncProcess> UI3DShowPetSystem::Init(Ptr<AsyncProcess> process) {
    process->SetCompelete(false);
    // The start sequence runs again after a return to the title: the models made before are kept and shown again.
    CoroutineMgr::CreatCoroutine(Load3DMode(process), CoroutinePriority::Queue);
    // Init can run more than once, so the old registration is removed first; otherwise one battle
    // entry would call the handler several times.
    EventCenter::RemoveListener(EventType::Battle, EventID::BattleFlowEnter,
                                Bind(this, &UI3DShowPetSystem::OnBattleFlowEnter));
    EventCenter::AddListener(EventType::Battle, EventID::BattleFlowEnter,
                             Bind(this, &UI3DShowPetSystem::OnBattleFlowEnter));
    return process;
}

void UI3DShowPetSystem::OnSingletonInit() {
    Owner().KeepAcrossScenes();
}

void UI3DShowPetSystem::OnSingletonDispose() {
    UIMgr::RemoveOnPanelOpenEndListener(Bind(this, &UI3DShowPetSystem::OnPanelOpenCallBack));
    EventCenter::RemoveListener(EventType::Battle, EventID::BattleFlowEnter,
                                Bind(this, &UI3DShowPetSystem::OnBattleFlowEnter));
    isListening_ = false;
}

// Runs the same load sequence as Init but leaves the battle listener alone. The process must not
// be null, because the sequence completes it at the end.
void UI3DShowPetSystem::StartLoad(Ptr<AsyncProcess> process) {
    CoroutineMgr::CreatCoroutine(Load3DMode(std::move(process)), CoroutinePriority::Queue);
}

Ptr<PetSkinData> UI3DShowPetSystem::SecondLookOf(const Pet& pet) {
    if (!pet.petInfo || !pet.petInfo->basicData) return nullptr;
    // The second look is the skin row whose model name is the pet's prefab name plus "2": a prefab
    // named Fox would look for Fox2.
    const std::string model = Format("{0}2", EnumName(pet.petInfo->basicData->prefab));
    return DataSystem::GetConfigTable<PetSkinData>()->Where(
        [&model](const PetSkinData& row) { return row.petSkinModel == model; });
}

// Loading. The start-up loads run one after another, so that the start-up goes on only once every owned pet stands
// on the stage; a pet whose rows or asset are missing is skipped.

Routine UI3DShowPetSystem::Load3DMode(Ptr<AsyncProcess> process) {
    // A copy: a pet added while the loads run has its own request.
    const std::vector<Ptr<Pet>> pets = PetSystem::Instance().ownedPets;
    for (const Ptr<Pet>& pet : pets) {
        const Ptr<PetSkinData> secondLook = SecondLookOf(*pet);
        co_await LoadPetModeCor(UIName::Main, pet, nullptr);
        if (secondLook) co_await LoadPetSkinCor(secondLook, pet, nullptr);
    }
    // The flag outlives a single run, so a repeated start-up does not register the panel handler
    // twice. Disposal clears it together with the registration.
    if (!std::exchange(isListening_, true))
        UIMgr::AddOnPanelOpenEndListener(Bind(this, &UI3DShowPetSystem::OnPanelOpenCallBack));
    process->SetCompelete(true);
}

void UI3DShowPetSystem::LoadPetMode(UIName uIName, Ptr<Pet> pet, const Action& callBack) {
    CoroutineMgr::CreatCoroutine(LoadPetModeCor(uIName, std::move(pet), callBack), CoroutinePriority::Queue);
}

void UI3DShowPetSystem::LoadPetSkin(Ptr<PetSkinData> skinData, Ptr<Pet> pet) {
    CoroutineMgr::CreatCoroutine(LoadPetSkinCor(std::move(skinData), std::move(pet), nullptr),
                                 CoroutinePriority::Queue);
}

Routine UI3DShowPetSystem::LoadModel(std::string assetName, Ptr<ArrivedModel> arrived) {
    const Ptr<AssetRes> res = AssetRes::Allocate(assetName, ResSuffix::prefab);
    // Nothing is awaited when the name resolves to no asset; arrived->model stays null, which
    // callers treat as a failed load.
    if (res->FullName.empty()) co_return;
    // The callback holds its own references to arrived and res, so both live until the asset comes
    // in.
    const auto arrive = [assetName, arrived, res](const Ptr<Engine::Asset>& asset) {
        // Set before the null check, so that a failed load also ends the wait below instead of
        // blocking the queued loads behind it.
        arrived->isDone = true;
        res->Asset = asset;
        if (!asset) return GameLog::LogErrorFormat("加载{0}失败", assetName);
        arrived->model = ResKitExstensions::Instantiate<UI3DPet>(res);
    };
    Assets::LoadAsync(res->FullName)->Then(Bind(this, arrive));
    co_await WaitUntil([arrived] { return arrived->isDone; });
}

Routine UI3DShowPetSystem::LoadPetModeCor(UIName uiName, Ptr<Pet> pet, Action callBack) {
    // Copied because the guid is used again after the coroutine has been suspended for the load.
    const std::string guid = GuidOf(*pet);
    // The current pet needs no load. Its visibility is left as it is, so a hidden model waits for
    // ShowPet or the pet panel.
    if (cur3DPet && cur3DPet->guid == guid) {
        if (callBack) callBack();
        co_return;
    }
    if (const Ref<UI3DPet> cached = Find(ui3DPetModeDic, guid)) {
        Show(cached);
        cur3DPet = cached;
        if (callBack) callBack();
        co_return;
    }
    const Ptr<PetData> row = PetSystem::Instance().GetPetDataById(pet->petInfo->playerPetData->petId);
    // Without a row or a model the coroutine ends here or below, and callBack is not run.
    if (!row) co_return;
    const Ptr<PetSkinData> skin = PetSkinRow(row->petSkin);

    const Ptr<ArrivedModel> arrived = New<ArrivedModel>();
    co_await LoadModel(Format("{0}_{1}", PetPre, EnumName(row->prefab)), arrived);
    const Ref<UI3DPet> model = arrived->model;
    if (!model) co_return;
    model->Init(guid, prefabTrans);
    if (skin) model->SetSkin(*skin);
    // The newest load becomes current although it is hidden just below, so after start-up cur3DPet
    // is the last pet that loaded.
    cur3DPet = model;
    ui3DPetModeDic[guid] = model;
    defaultMode[guid] = model;
    Hide(model);
    model->DoPetShow(uiName);
    Place(*model);
    if (callBack) callBack();
}

Routine UI3DShowPetSystem::LoadPetSkinCor(Ptr<PetSkinData> skinData, Ptr<Pet> pet, Action callBack) {
    if (!skinData) co_return;
    // The same key, guid plus model name, is rebuilt in SetSkin and OnLetGoRemoveSkin; a change to
    // its form must be made in all of them.
    const std::string key = GuidOf(*pet) + skinData->petSkinModel;
    if (const Ref<UI3DPet> cached = Find(ui3Dpet, key)) {
        Show(cached);
        co_return;
    }
    const Ptr<ArrivedModel> arrived = New<ArrivedModel>();
    co_await LoadModel(Format("{0}_{1}", PetPre, skinData->petSkinModel), arrived);
    const Ref<UI3DPet> model = arrived->model;
    if (!model) co_return;
    model->SetTrans(prefabTrans);
    Place(*model);
    Hide(model);
    model->SetSkin(*skinData);
    ui3Dpet[key] = model;
    if (callBack) callBack();
}

void UI3DShowPetSystem::Place(UI3DPet& model) const {
    // Default models are counted after being stored, second looks before. The first pet gets n =
    // 1, its second look 1 + 0 = 1, the same spot, and the next pet 2 + 1 = 3. SetSkin shows just
    // one of such a pair.
    const auto n = static_cast<float>(ui3DPetModeDic.size() + ui3Dpet.size());
    model.Owner().SetLocalPosition(Vector3(kPetSpacing * n, 0, 0));
}

// Looks, cameras and showing.

void UI3DShowPetSystem::SetSkin(const Ptr<PetSkinData>& pet, const std::string& guid) {
    if (!pet) return;
    // This branch does not return, since the skin may belong to the second look. For guid a1 and
    // model Fox, the default is shown, a1Fox2 is hidden and the lookup of a1Fox ends the method.
    // For Fox2, the default is shown first, then a1Fox2 is found, becomes current and the default
    // is hidden.
    if (const Ref<UI3DPet> model = Find(defaultMode, guid)) {
        model->SetSkin(*pet);
        cur3DPet = Present(model);
        if (const Ref<UI3DPet> second = Find(ui3Dpet, Format("{0}{1}2", guid, pet->petSkinModel))) Hide(second);
    }
    const Ref<UI3DPet> second = Find(ui3Dpet, guid + pet->petSkinModel);
    if (!second) return;
    second->SetSkin(*pet);
    cur3DPet = Present(second);
    Hide(Find(defaultMode, guid));
}

Ref<Camera> UI3DShowPetSystem::GetCameraBuyGuid(const std::string& guid) const {
    return CameraOf(Find(ui3DPetModeDic, guid));
}

Ref<Camera> UI3DShowPetSystem::GetCameraBuySkinGuid(const std::string& key) const {
    // The key is the guid directly followed by the skin's model name, not the guid alone.
    return CameraOf(Find(ui3Dpet, key));
}

void UI3DShowPetSystem::HidePrefab(UIName uIName) {
    // ui3DPetModeDic is left out because loading stores the same model in defaultMode, and it
    // would be handled twice.
    for (const auto* models : {&ui3Dpet, &defaultMode}) {
        for (const auto& [key, model] : *models) {
            if (model) model->PutAway(uIName);
        }
    }
}

void UI3DShowPetSystem::DoPetIdle(UIName uIName) {
    for (const auto* models : {&ui3Dpet, &defaultMode}) {
        for (const auto& [key, model] : *models) {
            if (model) model->DoPetShow(uIName);
        }
    }
}

void UI3DShowPetSystem::SelectPetDoIdle(const std::string& guid, UIName uIName) {
    if (const Ref<UI3DPet> model = Find(defaultMode, guid)) model->DoPetShow(uIName);
}

void UI3DShowPetSystem::ShowPet() {
    Show(cur3DPet);
}

void UI3DShowPetSystem::ResetRotate() {
    // Rotation acts on curLeft3DPet, a separate reference that loading and SetSkin do not change;
    // while it is null nothing happens.
    if (curLeft3DPet) curLeft3DPet->ResetRotate();
}

void UI3DShowPetSystem::RotatePetMode(Vector2 dir, Vector2 point) {
    if (curLeft3DPet) curLeft3DPet->PetRotate(dir, point);
}

void UI3DShowPetSystem::ResetPet(const std::string& petGuid) {
    const Ref<UI3DPet> model = Find(ui3DPetModeDic, petGuid);
    if (!model) return;
    // The model is hidden but stays in the maps, so a later LoadPetMode for this guid shows it
    // again without loading.
    Hide(model);
    // A released pet stops being the current one, so that showing the current pet never brings it back.
    if (cur3DPet == model) cur3DPet = nullptr;
}

void UI3DShowPetSystem::OnLetGoRemoveSkin(const Pet& pet, const PetSkinData& skinData) {
    Hide(Find(ui3Dpet, GuidOf(pet) + skinData.petSkinModel));
}

// The reactions to the screens and the battle.

void UI3DShowPetSystem::OnBattleFlowEnter() {
    HidePrefab(UIName::Battle);
    Hide(UI3DMode);
    Hide(light);
}

void UI3DShowPetSystem::OnPanelOpenCallBack(Panel& panel, const Args& args) {
    const auto uiName = TypeCastEx::ToEnum<UIName>(panel.panelInfo.name);
    // Every panel other than the pet panel clears the stage, so the models stay hidden until the
    // pet panel opens again.
    if (uiName != UIName::Pet) {
        HidePrefab(uiName);
        Hide(UI3DMode);
        Hide(light);
        return;
    }
    Show(cur3DPet);
    Show(UI3DMode);
    Show(light);
    DoPetIdle(UIName::Pet);
}

}  // namespace Game
