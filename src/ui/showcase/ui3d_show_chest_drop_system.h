#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/animation/curve.h"
#include "framework/core/services/mono_singleton.h"
#include "game/data/enums/item_enums.h"
#include "game/items/skin_chest_info.h"
#include "game/namespace.h"

namespace Engine {
class Camera;
class Material;
class MeshRenderer;
class TimelineDirector;
class Tween;
}  // namespace Engine

namespace Torvex {
class Panel;
class TimeTask;
}  // namespace Torvex

namespace Game {

class ItemShow;
struct PetSkinData;
class UI3DPlayer;
class UI3DShowChestDropItem;
class UI3DWeapon;

/// The rows of the skin chest's opening timeline: each row holds one object for each quality, and the rows stand for
/// the results crossed, row 2 showing the first result, row 1 the second and row 3 the third.
class TimeLine_OpenSkinChest_TL final : public Component {
public:
    Ref<TimelineDirector> playableDirector;
    std::vector<Ref<SceneObject>> objs1;
    std::vector<Ref<SceneObject>> objs2;
    std::vector<Ref<SceneObject>> objs3;
    /// By quality.
    std::vector<Ptr<Material>> materials;
    std::vector<Ref<MeshRenderer>> meshRenderers1;
    std::vector<Ref<MeshRenderer>> meshRenderers2;
    std::vector<Ref<MeshRenderer>> meshRenderers3;

    /// Lights each row's object of its result's quality; a row without a result shows nothing.
    void Init(const std::vector<Quality>& qualitys);
    void SetObjShowOrHide(bool isShow);
    void HideAllObjs() { SetObjShowOrHide(false); }
    /// Shows or hides the objects of the three rows' mesh renderers.
    void SetMeshesShowOrHide(bool isShow);
};

/// The stage behind the mall on which chests open. The skin-chest scene drops a chest, plays its opening and lands the
/// results on their plates, marks those that were turned into fragments, and lets the camera close in on each. The
/// equipment-chest scene reveals one weapon model at a time. The stage shows what the mall hands it and decides
/// nothing.
class UI3DShowChestDropSystem final : public MonoSingleton<UI3DShowChestDropSystem> {
public:
    static constexpr float kTimeFirstTime = 1.6f;
    static constexpr float kTimeLineTime = 5;

    Ptr<AsyncProcess> Init(Ptr<AsyncProcess> process) override;
    void OnSingletonInit() override;
    void OnSingletonDispose() override;

    // The skin-chest scene.
    void OnSkinChestOpen();
    void OpenObj();
    void DoChestShow();
    void DoChestOpen();
    void ResectItem();
    void SetFrisbeesShowOrHide(bool isShow);
    void PlayerTimeLine(float initialTime);
    void PauseTimeLine();
    void PlayerDownEffect();
    void PlayerOpenEffect();
    void OnPauseOpenEffect();
    /// Hides the chest after the camera's wait, lights the timeline's rows, and shows the results after `time`.
    void PlayTimeLine(float cameraWitTime, float time);
    /// A false entry of `isLoads` holds back a skin whose model is still to be downloaded.
    void LoadItems(std::vector<Ptr<ItemShow>> itemShows, std::vector<SkinChestGroupResult> skinChestGroupResults,
                   std::vector<bool> isLoads);
    /// The model of one skin result, once its download has ended.
    void LoadItem(Ptr<ItemShow> itemShow, int index);
    void ShowItem();
    void SetPlayerSkinIdle();
    /// Closes in on result `index + 1`, as the mall numbers its result buttons from -1.
    void SetCameraTrans(int index);
    void SetCamerTimeLineTrans();
    void SetCameraDefoTrans();
    void GoOnOpen();
    void RotateMode(Vector2 dir, Vector2 point);
    void SetDefoRotation();
    void SkinCLose();

    void LoadRoleMode(std::string skinName, int id, Ref<SceneObject> trans, Ref<UI3DShowChestDropItem> item,
                      Action callBack);
    void LoadMeleeMode(std::string skinName, Ref<SceneObject> trans, Ref<UI3DShowChestDropItem> item, Action callBack);
    void LoadPetMode(std::string skinName, Ref<SceneObject> transform, Ptr<PetSkinData> petSkinData,
                     Ref<UI3DShowChestDropItem> item, Action callBack);

    // The equipment-chest scene.
    void OnEquipChesOpen();
    void PushEquipPdByFrame(float frame);
    void UnPushEquipPd(float starTime);
    void SetEquipPdLoop();
    void LoadChestWeapon(int id, Action callBack);
    void HideAllWeapon();
    void EqupChesClose();

    Ref<SceneObject> equipEffect;
    Ref<Camera> equipCamera;
    Ref<SceneObject> equipChest;
    Ref<TimelineDirector> equipPd;
    Ref<SceneObject> equipChestWeaponTrans;
    Ref<SceneObject> equipChestObj;
    /// By weapon item id, for the whole run.
    std::map<int, Ref<UI3DWeapon>> uI3DWeapons;
    Ref<SceneObject> obj;
    Ref<SceneObject> present;
    Ref<UI3DPlayer> curPlayer;
    std::vector<Ref<UI3DShowChestDropItem>> dropItems;
    Ref<UI3DShowChestDropItem> curDropItem;
    Ref<Camera> mainCamera;
    Ref<SceneObject> chestDropPresent;
    std::vector<Ref<MeshRenderer>> meshes;
    std::vector<Ref<SceneObject>> frisbeesObjs;
    /// By quality.
    std::vector<Ptr<Material>> materials;
    float advanceTime = 0.6f;
    Curve advanceAnimat;
    Curve rotateAnimatX;
    float rotateTime = 0.6f;
    float timeFirstTime = kTimeFirstTime;
    float timeLineTime = kTimeLineTime;
    std::vector<Ref<SceneObject>> objs;
    Ref<MeshRenderer> mesh1;
    Ref<MeshRenderer> mesh2;
    Ref<MeshRenderer> mesh3;
    Ref<MeshRenderer> mesh4;
    Ref<MeshRenderer> mesh5;
    Ref<MeshRenderer> mesh6;
    /// By quality.
    std::vector<Ptr<Material>> plateMaterial;
    Ref<SceneObject> effectObj;
    Ref<SceneObject> chestObj;
    Ref<TimeLine_OpenSkinChest_TL> timeLine_OpenSkinChest_TL;
    /// Whether the stage plays the chest when the mall opens; the top bar reads it before a fragment notice of its own.
    bool isOpenTimeLine = true;
    Ref<SceneObject> effectFlay;
    Ref<SceneObject> effectDown;
    /// The fragments gained by the opening in progress.
    int changeSkinFragment = 0;
    /// The camera's local angles at the last stop of the timeline, where the camera turns back to.
    Vector3 beganVec{0};
    Quaternion beganQuate{1, 0, 0, 0};
    Vector3 timeLineVec{0};

    static constexpr char UI3DItem[] = "UI3DItem";
    static constexpr char RolePre[] = "UI3DRole";
    static constexpr char MeleeWeaponPre[] = "UI3DMeleeWeapon_RoleWeapon";
    static constexpr char PetPre[] = "UI3DPet";

    std::vector<SkinChestGroupResult> skinChestGroupResults;
    std::vector<Ptr<ItemShow>> shopItemshows;
    std::vector<Ref<SceneObject>> gameobjs;
    /// The role models of the results since the stage was last set up.
    std::vector<Ref<UI3DPlayer>> uI3DPlayers;

private:
    /// One model load: which opening it serves, so that a model that comes after the next opening stays hidden.
    struct Load;

    Routine LoadModel(std::string assetName, Ptr<Load> load);
    Routine LoadRoleCor(std::string skinName, int id, Ref<SceneObject> trans, Ref<UI3DShowChestDropItem> item,
                        Action callBack, int opening);
    Routine LoadMeleeCor(std::string skinName, Ref<SceneObject> trans, Ref<UI3DShowChestDropItem> item, Action callBack,
                         int opening);
    Routine LoadPetCor(std::string skinName, Ref<SceneObject> trans, Ptr<PetSkinData> petSkinData,
                       Ref<UI3DShowChestDropItem> item, Action callBack, int opening);
    Routine LoadItemModelCor(std::string assetName, ItemShowType kind, Quality quality, Ref<SceneObject> trans,
                             Ref<UI3DShowChestDropItem> item, int opening);
    Routine LoadChestWeaponCor(int id, Action callBack);
    void LoadResult(const Ptr<ItemShow>& itemShow, int index, bool isLoad);
    /// Adds the model to the results of the opening, shown only when that opening is still the latest.
    void Keep(SceneObject& model, int opening);
    void FreeRoleModels();
    int ResultCount() const;

    void OnPlayed();
    void OnPaused();
    void OnStoped();
    void OnBattleFlowEnter();
    void OnPanelOpenCallBack(Panel& panel, const Args& args);
    void ShowTimeLineParts(bool isShow);

    /// Where the camera rests between openings: its place when the stage was set up.
    Vector3 restPosition_{0};
    /// Counts the clearings of earlier results, one for each opening.
    int opening_ = 0;
    bool isListening_ = false;
    Ptr<Tween> tween1;
    Ptr<Tween> tween2;
    Ptr<TimeTask> task2;
    Ptr<TimeTask> timeTanTask;
    Ptr<TimeTask> pauseTask;
    Ptr<TimeTask> pushEquipTask;
    Ptr<TimeTask> loopTask;
};

}  // namespace Game
