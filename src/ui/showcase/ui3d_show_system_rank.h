#pragma once

#include <map>
#include <string>

#include "framework/core/services/mono_singleton.h"
#include "game/data/enums/role_enums.h"
#include "game/namespace.h"
#include "ui/showcase/ui3d_model_loads.h"
#include "ui/showcase/ui3d_models.h"

namespace Engine {
class Camera;
}

namespace Torvex {
class CoroutineModel;
class Res;
using IRes = Res;
class Panel;
class TimeTask;
}  // namespace Torvex

namespace Game {

struct PetSkinData;

/// The stage of the ranking screens: the look of a ranked player (role, booth, gun, melee weapon, rank circle and
/// pet) seen through `rankCamera`. Each kind has one running load; a new request of a kind cancels the one before.
/// A model made once stays cached, hidden when it is not the current one. A load with nothing to make (no row, no
/// asset) calls back a frame later without a model, so that a chain of requests goes on to its next step.
class UI3DShowSystem_Rank final : public UI3DStage<UI3DShowSystem_Rank> {
public:
    /// Runs again after each battle; the subscriptions stay one of each and the models stay.
    Ptr<AsyncProcess> Init(Ptr<AsyncProcess> process) override;

    void OnBattleFlowEnter();
    void OnPanelOpenCallBack(Panel& panel, const Args& args);

    // Each returns at once; the role and the booth stand under the anchor given.

    void LoadRoleMode(int skinId, LoadCallBack callBack, Ref<SceneObject> trans);
    void LoadBooth(int id, LoadCallBack callBack, Ref<SceneObject> trans);
    void LoadPet(Ptr<PetSkinData> skinData, LoadCallBack callBack = nullptr);

    void HideAll();
    /// Cancels the role, pet, gun and melee-weapon loads and hides the current models but the booth.
    void HideAllItem();
    /// Cancels the role and booth loads too.
    void StopLoad();
    void HideAllPet();
    void ModeShowOrHide(bool show);
    /// Hides the role for the length of the reveal, which plays at `effectObj`.
    void ShowEffect();
    void ShowAnimation(const std::string& animats);
    /// Loads the local player's role, melee weapon and rank circle, then completes the process.
    void StartLoad(Ptr<AsyncProcess> process);

    // Placed in the stage's template.

    Ref<Camera> rankCamera;
    Ref<SceneObject> rankTans;
    Ref<SceneObject> rankBoothTans;
    Ref<SceneObject> prefabTrans;
    Ref<SceneObject> boothTrans;
    std::string effectBomb;
    float effectTime = 0.6f;
    Ref<SceneObject> effectObj;
    Ref<SceneObject> ui3dMode;

    // The current model of each kind; none until first loaded.

    Ref<UI3DPlayer> cur3DPlayer;
    Ref<UI3DWeapon> cur3DWeapon;
    Ref<UI3DBooth> curBooth;
    Ref<UI3DMeleeWeapon> cur3DMeleeWeapon;
    Ref<UI3DRankCicle> curRankCicle;
    Ref<UI3DPet> cur3DPet;

    // The caches, which only grow.

    std::map<int, Ref<UI3DPlayer>> roleModeDic;
    std::map<int, Ref<UI3DBooth>> ui3DBoothDic;
    std::map<int, Ref<UI3DWeapon>> weaponDic;
    std::map<int, Ref<UI3DMeleeWeapon>> meleeWeaponDic;
    std::map<RoleRank, Ref<UI3DRankCicle>> rankCicleDic;
    std::map<std::string, Ref<UI3DPet>> ui3Dpet;

private:
    friend class UI3DStage<UI3DShowSystem_Rank>;

    using UI3DModelLoads::StartLoad;
    /// Cancels the slot's load.
    static void Dispose(LoadSlot& slot);

    Routine LoadRoleModeCor(int skinId, Ref<SceneObject> trans, LoadCallBack cb, LoadSlot* slot, int ticket);
    Routine LoadRoleBooth(int id, Ref<SceneObject> trans, LoadCallBack cb, LoadSlot* slot, int ticket);
    Routine LoadWeaponCor(int weaponId, LoadCallBack cb, LoadSlot* slot, int ticket);
    Routine LoadMeleeWeaponCor(int id, LoadCallBack cb, LoadSlot* slot, int ticket);
    Routine LoadRankCircleCor(RoleRank rank, LoadCallBack cb, LoadSlot* slot, int ticket);
    Routine LoadPetSkinCor(Ptr<PetSkinData> skinData, LoadCallBack cb, LoadSlot* slot, int ticket);
    Routine OnPanelOpen();
    Routine StartLoadCor(Ptr<AsyncProcess> process);
    /// The caller's next step, a frame later, when a load has nothing to make.
    static Routine CallBackLater(LoadCallBack cb);

    LoadSlot petModel_;
    Ptr<TimeTask> effectTask_;
};

}  // namespace Game
