#pragma once

#include <map>
#include <string>
#include <vector>

#include "framework/core/services/mono_singleton.h"
#include "game/data/enums/role_enums.h"
#include "game/data/enums/screen_names.h"
#include "game/data/enums/skin_enums.h"
#include "game/namespace.h"
#include "ui/showcase/ui3d_item_models.h"
#include "ui/showcase/ui3d_model_loads.h"
#include "ui/showcase/ui3d_models.h"

namespace Engine {
class Camera;
class TimelineDirector;
}  // namespace Engine

namespace Torvex {
class CoroutineModel;
class Res;
using IRes = Res;
class Panel;
class TimeTask;
}  // namespace Torvex

namespace Game {
namespace UI {
class PlayerUpGradePanelView;
}

class ItemShow;
struct PetSkinData;

/// The 3D stage behind the menus: the player's role on its booth with its gun, melee weapon, rank circle and pet, and
/// the places where the other stages of the lobby put their models. Every model kind is loaded by one protocol: a
/// request cancels the running load of its kind, a model cached under its key is reused, and a new model is made from
/// the row's asset, cached and shown. Models are never destroyed; hiding is how they leave the screen.
class UI3DShowSystem final : public UI3DStage<UI3DShowSystem> {
public:
    Ptr<AsyncProcess> Init(Ptr<AsyncProcess> process) override;

    // Loads of the own look. Each returns at once; the callback runs once the model is shown.

    void LoadRoleMode(int skinId, LoadCallBack callBack = nullptr);
    void LoadBooth(int id, LoadCallBack callBack = nullptr);
    void LoadPetSkin(Ptr<PetSkinData> skinData, LoadCallBack callBack = nullptr);
    /// The egg of the item preview; a row that shows no egg shows nothing.
    void LoadEgg(Ptr<ItemShow> itemShow, LoadCallBack callBack = nullptr);

    // Loads without a slot, which nothing cancels, for the steps that wait for one model before the next.

    /// The battle pet by its kind, with the kind's default skin. It stays hidden. `petSkin` is not read.
    Routine LoadCurBattlePet(std::string guid, int petSkin, LoadCallBack cb);
    /// An egg under the anchor; each call makes a new one, which stays shown.
    Routine LoadPetEgg(std::string itemName, Ref<SceneObject> anchor, LoadCallBack cb);

    /// The gun the stage shows: the equipped rifle, else the equipped pistol, else 0.
    int GetWeaponId() const;

    // Reactions to the screens.

    void OnPanelOpenCallBack(Panel& panel, const Args& args);
    void ShowMode();
    void HideMode();
    void UI3DModeShow(bool isShow);
    void HidePrefab();
    void Cur3DPetIsShow(bool isShow);
    void OnPetPanelOpen();
    void OnDealOpen();
    void OnMainPanelOpen();
    void OnPlayerPanelOpen();
    void OnPlayerUpGradePanelOpen();
    void OnAdversarial();
    void OnSummaryPanelOpen();
    void OnPopSettingOpen();
    /// Back to the main stage when the home screen is the open one, else the backdrops hidden.
    void OnPopSettringClose();

    // The stage behind a result.

    void OnBatttleEndOpen();
    /// Both sides of a PVP battle on the result stage, the winner on the first place.
    void SetBattleEndMode(bool isWin);
    void HideAllEndMode();
    /// Hides the roles made for other players and forgets them.
    void HideAllPlayerMode();

    // Another player's look. These share the five load slots of the own look, so a request of a kind cancels a running
    // load of that kind on either side. Each callback runs one frame after its model is made; a load that has nothing
    // to make (no row, no skin, no local battle pet, rank 0) calls back one frame later without a model, so that the
    // caller's chain goes on. A new role or booth destroys the earlier ones of other players that are no longer shown.

    void LoadOtherMode(int skinId, Ref<SceneObject> trans, LoadCallBack callBack = nullptr);
    /// Booth 0 is the default booth.
    void LoadOtherBooth(int booth, Ref<SceneObject> trans, LoadCallBack callBack = nullptr);
    void LoadOtherWeapon(int weaponId, LoadCallBack callBack = nullptr);
    void LoadOtherRank(RoleRank rank, LoadCallBack callBack = nullptr);
    void LoadOtherMellWeapon(int id, LoadCallBack callBack = nullptr);
    /// `petId` is not read: the skin row names the model.
    void LoadOtherPet(int petId, int skinId, LoadCallBack callBack = nullptr);
    /// Cancels the other-player loads of all five slots and hides every role and booth made for other players.
    void HideAllOtherMode();
    void ShowOtherModes();
    /// The stand-by role takes its rifle pose.
    void SetBlackPlayer();
    /// Fires that animation's trigger on the opponent's role, and nothing more.
    void ShowAIAnimation(const std::string& animats);
    /// Builds the stage behind a result that is not PVP.
    void OnBattleEnd();
    void ShowEndMode();

    // Poses and turning.

    void SetAll3DModeTrans();
    void OnPlayerChangeOtherWeapon();
    void OnPlayerChangePistolWeapon();
    void OnPlayerChangeMeleeWeapon();
    void SetIK();
    void ShowAnimation(const std::string& animats);
    void RotateRoleMode(Vector2 dir, Vector2 point);
    void RotateItem(Vector2 dir, Vector2 point);
    void Set3DModeRotation();
    void HidePlayer();
    /// Hides the player's role on the main stage, when there is one.
    void HideCur3DPlayer() { HidePlayer(); }
    void HideAllSkin();
    void HideAllPlayerModes();
    /// Stops the role load that runs: its model, whenever its asset arrives, is cached hidden and its callback never
    /// runs.
    void DisposePlayerModel();
    void HideAllRolePerty();
    /// Shows only the decoration preview of that kind, in place of the role.
    void SetRoleProPertyShow(RoleGarnisherType type);
    void ShowEffect(UIName uIName, bool isDoIdle);
    /// The rank-up show, once a rank-up has succeeded; it ends when the director stops.
    void OnPlayerUpGrade();
    /// Binds the director's track of that name to the object; a track that was not collected is passed over.
    void SetBinding(const std::string& trackName, Ref<SceneObject> object);
    void OnPlayerUseDNA();

    // Placed in the stage's template.

    Ref<SceneObject> UI3DMode;
    Ref<SceneObject> lightObj;
    Ref<SceneObject> mainPain;
    Ref<SceneObject> otherPain;
    Ref<SceneObject> ui3DAi;
    std::vector<Ref<SceneObject>> otherModes;
    std::vector<Ref<SceneObject>> roleProPertys;
    Ref<SceneObject> prefabTrans;
    Ref<SceneObject> boothTrans;
    Ref<SceneObject> upTrans;
    Ref<SceneObject> upBoothTrans;
    Ref<SceneObject> leftHandIKPoint;
    /// The rank-up show, which plays when it is shown, and its role anchor and camera.
    Ref<TimelineDirector> rankUpPd;
    Ref<SceneObject> rankUpTf;
    Ref<Camera> rankUpCa;
    Ref<SceneObject> effectObj;
    Ref<SceneObject> effectObj2;
    /// The reveal effect, and how long the role stays hidden for it.
    std::string effectBomb;
    float effectTime = 0.6f;
    Ref<Camera> otherCamera;
    Ref<Camera> mainCamera;
    Ref<SceneObject> pvpTrans;
    Ref<SceneObject> pvpBoothTrans;
    Ref<SceneObject> pvpObj;
    /// Off until the PVP screen, which shows it, switches it on.
    Ref<Camera> pvpCamera;
    /// The opponent's place on the PVP stage, and the dark role and booth that stand there while a match is searched.
    Ref<SceneObject> rightObj;
    Ref<SceneObject> rightTrans;
    Ref<SceneObject> rightBoothTrans;
    Ref<UI3DPlayer> defoBlackObj;
    Ref<SceneObject> defoBlackBooth;
    Ref<SceneObject> battleEndObj;
    /// The winner's place, then the loser's.
    std::vector<Ref<SceneObject>> battleEndTrans;
    std::vector<Ref<SceneObject>> battleEndObjs;
    Ref<Camera> battleEndPvpCamera;
    Ref<SceneObject> battleNormalEndObj;
    Ref<SceneObject> battleNormalEndTrans;
    Ref<SceneObject> battleNormalEndBoothTrans;
    /// The camera of the stage behind a result.
    Ref<Camera> batttleNormalCamera;
    /// The item preview of the purchase information: its anchors, and the nodes that a drag turns.
    Ref<SceneObject> infoObj;
    /// Off until the purchase information, which shows it, switches it on.
    Ref<Camera> infoCamera;
    Ref<SceneObject> infoPlayerTrans;
    Ref<SceneObject> infoBoothTrans;
    Ref<SceneObject> infoMeleeTrans;
    Ref<SceneObject> weaponTrans;
    Ref<SceneObject> infoEggTrans;
    Ref<SceneObject> petTrans;
    Ref<SceneObject> weaponRoatTrans;
    Ref<SceneObject> meleeRoatTrans;

    // The current model of each kind; none until first loaded.

    Ref<UI3DPlayer> cur3DPlayer;
    Ref<UI3DBooth> curBooth;
    Ref<UI3DWeapon> cur3DWeapon;
    Ref<UI3DMeleeWeapon> cur3DMeleeWeapon;
    Ref<UI3DRankCicle> curRankCicle;
    Ref<UI3DPet> cur3DPet;
    Ref<UI3DItem_PetEgg> curEgg;

    // Another player's look, which the PVP stages put up: the models made last, and all of them.

    Ref<UI3DPlayer> otherPlayer;
    Ref<UI3DBooth> otherBooth;
    Ref<UI3DPet> otherPet;
    Ref<UI3DMeleeWeapon> otherMeleeWeapon;
    std::vector<Ref<UI3DPlayer>> otherPlayers;
    std::vector<Ref<UI3DBooth>> otherBooths;

    // The caches, which only grow.

    std::map<int, Ref<UI3DPlayer>> roleModeDic;
    std::map<int, Ref<UI3DBooth>> ui3DBoothDic;
    std::map<int, Ref<UI3DWeapon>> weaponDic;
    std::map<int, Ref<UI3DMeleeWeapon>> meleeWeaponDic;
    std::map<RoleRank, Ref<UI3DRankCicle>> rankCicleDic;
    std::map<std::string, Ref<UI3DPet>> ui3Dpet;
    /// Battle pets loaded by their kind, by guid.
    std::map<std::string, Ref<UI3DPet>> petDic;

    /// The rank-up director's tracks, by name.
    std::map<std::string, Ref<SceneObject>> bindings;

    UIName uiName = UIName::Main;
    static constexpr char roleUpAnimator[] = "Animation Track";

private:
    friend class UI3DStage<UI3DShowSystem>;

    Routine LoadRoleModeCor(int skinId, LoadCallBack cb, LoadSlot* slot, int ticket);
    Routine LoadRoleBooth(int skinId, LoadCallBack cb, LoadSlot* slot, int ticket);
    Routine LoadWeaponCor(int weaponId, LoadCallBack cb, LoadSlot* slot, int ticket);
    Routine LoadMeleeWeaponCor(int id, LoadCallBack cb, LoadSlot* slot, int ticket);
    Routine LoadRankCircleCor(RoleRank rank, LoadCallBack cb, LoadSlot* slot, int ticket);
    Routine LoadPetSkinCor(Ptr<PetSkinData> skinData, LoadCallBack cb);
    Routine MainPanelRoutine();
    Routine LoadOtherModeCor(int skinId, Ref<SceneObject> trans, LoadCallBack cb);
    Routine LoadOtherBoothCor(int booth, Ref<SceneObject> trans, LoadCallBack cb);
    Routine LoadOtherWeaponCor(int weaponId, LoadCallBack cb);
    Routine LoadOtherRankCor(RoleRank rank, LoadCallBack cb);
    Routine LoadOtherMellWeaponCor(int id, LoadCallBack cb);
    Routine LoadOtherPetCor(Ptr<PetSkinData> skin, LoadCallBack cb);
    /// Creates the model of the asset, or nothing when the asset is missing, then calls back one frame later.
    Routine LoadOtherAsset(std::string assetName, Callback<void(Ptr<IRes>)> create, LoadCallBack cb);
    /// Destroys the other players' roles and booths that are hidden, except those named.
    void DestroyHiddenOtherModels();

    void OnMainRoleShown();
    void OnPlayerGunShown();
    void OnBattleFlowEnter();
    void GetAllBindings();
    void OnStoped(TimelineDirector& director);
    void OnRoleLoadedForEnd();
    /// The left hand's target follows the grip of the gun in hand.
    void OnFrame() override;
    /// The open rank-up screen, now showing the stage through that camera; none while it is closed.
    Ref<UI::PlayerUpGradePanelView> ShowRankUpPanelThrough(const Ref<Camera>& camera, bool isShowItems);
    int BoothId() const;

    Ptr<TimeTask> effectTask_;
    Ptr<TimeTask> rankUpTask_;
    bool isAnyPanelOpened_ = false;
    /// Every role made for another player and not yet destroyed, whether or not `otherPlayers` still lists it.
    std::vector<Ref<UI3DPlayer>> madeOtherPlayers_;
};

}  // namespace Game
