#pragma once

#include <string>
#include <vector>

#include "framework/core/scene/game_object_ex.h"
#include "framework/resources/animation/animator_component.h"
#include "game/data/enums/role_enums.h"
#include "game/data/enums/screen_names.h"
#include "game/namespace.h"

namespace Engine {
class ReachSolver;
}

namespace Torvex {
class TimeTask;
}

namespace Game {

struct PetSkinData;

/// The role on the showcase stages: its anchors, idle cycles, poses and the left arm that holds the gun.
class UI3DPlayer final : public AnimatorComponent {
public:
    int id = 0;

    Ref<SceneObject> rightHandPoint;
    Ref<SceneObject> leftHandPoint;
    Ref<SceneObject> backNodePoint;
    Ref<SceneObject> chestNodePoint;
    Ref<SceneObject> meleeNodePoint;
    Ref<SceneObject> petNodePoint;
    Ref<SceneObject> meleePoint;
    Ref<SceneObject> useDnaPoint;

    float speed = 5;
    float minIdle1Time = 5;
    float maxIdle1Time = 8;

    std::string playerIdel1;
    std::string playerUpIdel1;
    std::string playerUpGradeUpIdel1;
    std::string playerRifleIdel1;
    std::string playerMeleeIdle;
    std::string playerUseDNA;
    std::vector<std::string> playerUpIdeList;
    std::vector<std::string> playerIdelList;
    std::vector<std::string> playerUpGradeUpList;

    Ref<ReachSolver> armIk;

    /// Under the parent at its origin.
    void Init(Ref<SceneObject> parent, int skinId);
    void PlayerRotate(Vector2 dir, Vector2 point);
    void SetLeftHandIK(Ref<SceneObject> target);
    void EnableIk(bool on);
    void DoPlayerIdel();
    void DoPlayerUpGradeIdle();
    void DoPlayerUpGradeUP();
    void DoRifleIdle();
    void DoMeleeWeapon();
    void DoPlayerUseDNA();
    void OnPlayerAnimation(const std::string& name);
    void OnPlayAnimation(const std::string& name);
    void StopIdleTasks();

private:
    void RunIdleCycle(std::string standing, std::vector<std::string> randoms);
    void OnDestroyed() override;

    Ptr<TimeTask> idle1TimeTask_;
    Ptr<TimeTask> idleTimeTask_;
};

/// A gun on the stages.
class UI3DWeapon final : public AnimatorComponent {
public:
    /// Where the role's left hand grips.
    Ref<SceneObject> leftHandPoint;
    Ref<SceneObject> effectObj;
    int id = 0;

    void Init(int weaponId);
    void SetTrans(Ref<SceneObject> parent);
};

/// A melee weapon on the stages.
class UI3DMeleeWeapon final : public AnimatorComponent {
public:
    int id = 0;

    void Init(int skinId) { id = skinId; }
    void SetTrans(Ref<SceneObject> parent);
};

/// The pedestal the role stands on.
class UI3DBooth final : public AnimatorComponent {
public:
    int boothId = 0;

    void Init(int id) { boothId = id; }
    void SetTrans(Ref<SceneObject> parent);
};

/// The circle of a rank behind the role, with the effect of the way that rank was left.
class UI3DRankCicle final : public AnimatorComponent {
public:
    /// Set in each rank's template; the argument of `Init` never changes it.
    RoleRank rank = RoleRank::Soldier;
    Ref<SceneObject> Diamond;
    Ref<SceneObject> King;
    Ref<SceneObject> Gold;

    void Init(RoleRank shownRank);
    void SetEffectShow();
    void SetTrans(Ref<SceneObject> parent);
};

/// A pet on the stages: one object holds the models of the kind's skins.
class UI3DPet final : public AnimatorComponent {
public:
    int skinId = 0;
    std::string guid;
    float minIdle1Time = 5;
    float maxIdle1Time = 8;
    float speed = 0.02f;
    std::string petShow;
    std::string petIdle1;
    std::string glint;
    std::vector<std::string> petIdle;
    std::vector<Ref<SceneObject>> modeObj;
    std::vector<Ref<Animator>> animations;
    Ref<SceneObject> petCamera;
    Ref<SceneObject> petBooth;
    Ref<SceneObject> petMode;
    Ref<SceneObject> mode;
    /// Shown by the pet screens after an enhancement or a level-up.
    Ref<SceneObject> enhancedSuccess;
    Ref<SceneObject> enhancedfail;
    Ref<SceneObject> levelUpsuccess;
    bool isOpen = false;
    UIName nowUI = UIName::Main;

    void Init(const std::string& petGuid, Ref<SceneObject> parent);
    void SetTrans(Ref<SceneObject> parent);
    void SetSkin(const PetSkinData& row);
    void ResetRotate();
    void PetRotate(Vector2 dir, Vector2 point);
    void OnMainPet();
    void DoPetGlint(UIName ui);
    void DoPetShow(UIName ui);
    void DoPetIdle(UIName ui);
    void StopTimeTask();
    /// Hides the pet as the stage leaves it, noting `ui` as the screen it was last shown for, and stops its timers.
    void PutAway(UIName ui);

private:
    void OnDestroyed() override { StopTimeTask(); }

    Ptr<TimeTask> idle1TimeTask_;
    Ptr<TimeTask> idleTimeTask_;
    Ptr<TimeTask> task_;
};

/// Shows and hides the parts of a stage, passing over a model not yet loaded or a part that a template leaves out.
namespace StageParts {

template <class T>
void Show(const Ref<T>& part) {
    if (part) GameObjectEx::Show(part);
}

template <class T>
void Hide(const Ref<T>& part) {
    if (part) GameObjectEx::Hide(part);
}

template <class T>
void ShowIfOrHide(const Ref<T>& part, bool condition) {
    if (part) GameObjectEx::ShowIfOrHide(part, condition);
}

/// A one-shot timer of that length, which a clip that is missing (of length 0) ends at the next tick.
Ptr<TimeTask> After(float seconds, const Action& then);
/// Stops the timer, if there is one, and forgets it.
void StopTask(Ptr<TimeTask>& task);
/// A name drawn at random; empty for an empty list.
const std::string& PickOne(const std::vector<std::string>& names);

}  // namespace StageParts

/// Turns a model by a fixed step a drag event: the wrong way round for a drag to the right, as players expect.
void RotateByDrag(SceneObject& model, Vector2 dir, float speed);

}  // namespace Game
