#pragma once

#include <map>
#include <string>
#include <vector>

#include "framework/core/services/mono_singleton.h"
#include "game/data/config/pet_data.h"
#include "game/data/enums/screen_names.h"
#include "game/namespace.h"
#include "ui/showcase/ui3d_models.h"

namespace Engine {
class Camera;
}

namespace Torvex {
class Panel;
}

namespace Game {

class Pet;

/// The 3D stage of the pet screens: a model of each owned pet in its default look and, where the kind has one, in its
/// second look, standing in a row 10 units apart. Each model carries the camera that the pet's card and the info pane
/// show. The stage is shown only with the pet screen; models are never destroyed, a released pet's are hidden.
class UI3DShowPetSystem final : public MonoSingleton<UI3DShowPetSystem> {
public:
    /// The gap between two models along the row.
    static constexpr float kPetSpacing = 10;
    static constexpr char PetPre[] = "UI3DPet";

    /// Completes the process once every owned pet's models are loaded.
    Ptr<AsyncProcess> Init(Ptr<AsyncProcess> process) override;
    void OnSingletonInit() override;
    void OnSingletonDispose() override;
    /// Loads the models of the owned pets again; nothing calls it.
    void StartLoad(Ptr<AsyncProcess> process);

    /// Loads the pet's default look for that screen.
    void LoadPetMode(UIName uIName, Ptr<Pet> pet, const Action& callBack);
    /// Loads the pet's second look.
    void LoadPetSkin(Ptr<PetSkinData> skinData, Ptr<Pet> pet);
    /// Switches the pet between its looks; a guid without a model changes nothing.
    void SetSkin(const Ptr<PetSkinData>& pet, const std::string& guid);
    /// The camera of the pet's default model; none for a pet without one.
    Ref<Camera> GetCameraBuyGuid(const std::string& guid) const;
    /// The camera of the second-look model under the guid followed by the skin model; none without one.
    Ref<Camera> GetCameraBuySkinGuid(const std::string& key) const;
    /// Hides every model, recording the screen that hid it.
    void HidePrefab(UIName uIName);
    void DoPetIdle(UIName uIName);
    void SelectPetDoIdle(const std::string& guid, UIName uIName);
    void ShowPet();
    void ResetRotate();
    void RotatePetMode(Vector2 dir, Vector2 point);
    /// Hides the default model of a released pet.
    void ResetPet(const std::string& petGuid);
    /// Hides the second look of a released pet.
    void OnLetGoRemoveSkin(const Pet& pet, const PetSkinData& skinData);

    /// The first skin row of the kind's second look, "{Model}2"; none when the kind has no second look.
    static Ptr<PetSkinData> SecondLookOf(const Pet& pet);

    Ref<SceneObject> prefabTrans;
    Ref<SceneObject> UI3DMode;
    Ref<SceneObject> light;
    Ref<UI3DPet> cur3DPet;
    Ref<UI3DPet> curLeft3DPet;
    /// Default looks by pet guid.
    std::map<std::string, Ref<UI3DPet>> ui3DPetModeDic;
    /// Second looks by pet guid followed by the skin model.
    std::map<std::string, Ref<UI3DPet>> ui3Dpet;
    std::map<std::string, Ref<UI3DPet>> defaultMode;

private:
    Routine Load3DMode(Ptr<AsyncProcess> process);
    Routine LoadPetModeCor(UIName uiName, Ptr<Pet> pet, Action callBack);
    Routine LoadPetSkinCor(Ptr<PetSkinData> skinData, Ptr<Pet> pet, Action callBack);
    /// Waits for the asset and makes a model of it; none when the package lacks it or it fails to load.
    Routine LoadModel(std::string assetName, Ptr<struct ArrivedModel> arrived);
    void Place(UI3DPet& model) const;
    void OnBattleFlowEnter();
    void OnPanelOpenCallBack(Panel& panel, const Args& args);

    bool isListening_ = false;
};

}  // namespace Game
