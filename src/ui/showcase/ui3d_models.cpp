/*
 * Animates the models of the 3D stages: players, weapons, booths, rank circles and pets. Players
 * and pets chain their clips by timers: `Play` gives a clip's length, `After` waits for it, and
 * the next step starts the following clip. The idle cycles keep their timers in members, so that a
 * new animation can stop the old chain before it starts its own. The remaining models are mostly
 * placed under an anchor, and the rank circle also picks its effect from the player's saved data.
 */
#include "ui/showcase/ui3d_models.h"

#include "engine/animation/animator.h"
#include "engine/animation/joint_solvers.h"
#include "engine/base/random.h"
#include "engine/base/text.h"
#include "engine/core/format.h"
#include "engine/core/reflection.h"
#include "framework/core/log/game_log.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/scene/transform_ex.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/core/time/time_task.h"
#include "framework/ui/panels/pop_panel.h"
#include "framework/ui/panels/ui_mgr.h"
#include "game/data/config/pet_data.h"
#include "game/data/enums/screen_names.h"
#include "game/data/player/player_data.h"
#include "game/progression/player_system.h"
#include "game/startup/audio_system.h"
#include "ui/character/left_pet_info_show.h"

namespace Game {
namespace {

using StageParts::After;
using StageParts::Hide;
using StageParts::PickOne;
using StageParts::ShowIfOrHide;
using StageParts::StopTask;

constexpr float kVectorEpsilon = 1e-5f;
/// A timer of 0 seconds never ticks, and a clip that is missing has length 0.
constexpr float kShortestWait = 0.001f;

}  // namespace

TORVEX_TYPE(UI3DPlayer, AnimatorComponent, id, rightHandPoint, leftHandPoint, backNodePoint, chestNodePoint,
            meleeNodePoint, petNodePoint, meleePoint, useDnaPoint, speed, minIdle1Time, maxIdle1Time, playerIdel1,
            playerUpIdel1, playerUpGradeUpIdel1, playerRifleIdel1, playerMeleeIdle, playerUseDNA, playerUpIdeList,
            playerIdelList, playerUpGradeUpList, armIk);
TORVEX_TYPE(UI3DWeapon, AnimatorComponent, leftHandPoint, effectObj, id);
TORVEX_TYPE(UI3DMeleeWeapon, AnimatorComponent, id);
TORVEX_TYPE(UI3DBooth, AnimatorComponent, boothId);
TORVEX_TYPE(UI3DRankCicle, AnimatorComponent, rank, Diamond, King, Gold);
TORVEX_TYPE(UI3DPet, AnimatorComponent, skinId, guid, minIdle1Time, maxIdle1Time, speed, petShow, petIdle1, glint,
            petIdle, modeObj, animations, petCamera, petBooth, petMode, mode, enhancedSuccess, enhancedfail,
            levelUpsuccess, isOpen, nowUI);

namespace StageParts {

// Runs `then` once. A clip of length 0 becomes a wait of 0.001 s, so the chain still goes on. The
// caller keeps the returned task if it may have to stop it.
Ptr<TimeTask> After(float seconds, const Action& then) {
    return TimeTask::Allocate(std::max(seconds, kShortestWait), 1, false)->AddEndListener(then).Start();
}

// Clears the caller's handle too, so stopping twice does no harm.
void StopTask(Ptr<TimeTask>& task) {
    if (task) task->Stop();
    task = nullptr;
}

const std::string& PickOne(const std::vector<std::string>& names) {
    // The function returns a reference, so the fallback for an empty list has to outlive the call.
    static const std::string none;
    if (names.empty()) return none;
    return names.at(Random::Shared().Range(0, static_cast<int>(names.size())));
}

}  // namespace StageParts

void RotateByDrag(SceneObject& model, Vector2 dir, float speed) {
    const Vector2 offset = dir - Vector2(1, 0);
    // A direction of (1, 0) gives offset 0 and turns by -speed. With (0.9, 0) the squared offset
    // is 0.01, far above the limit of 1e-10, and the turn is +speed. So `dir` must be an exact
    // unit direction, and whatever is not right, up and down included, turns the other way.
    const bool isRight = offset.x * offset.x + offset.y * offset.y < kVectorEpsilon * kVectorEpsilon;
    model.SetLocalRotation(model.LocalRotation() * FromEuler({0, isRight ? -speed : speed, 0}));
}

void UI3DPlayer::Init(Ref<SceneObject> parent, int skinId) {
    TransformEx::SetParentZero(&Owner(), parent);
    id = skinId;
}

void UI3DPlayer::PlayerRotate(Vector2 dir, Vector2 point) {
    RotateByDrag(Owner(), dir, speed);
}

void UI3DPlayer::SetLeftHandIK(Ref<SceneObject> target) {
    if (!armIk) return;
    armIk->SetEnabled(true);
    armIk->target = target;
}

void UI3DPlayer::EnableIk(bool on) {
    if (!armIk) return;
    armIk->SetEnabled(on);
    // Letting go of the target means that switching the solver on again needs a new
    // `SetLeftHandIK` to aim at something.
    if (!on) armIk->target = nullptr;
}

void UI3DPlayer::DoPlayerIdel() {
    RunIdleCycle(playerIdel1, playerIdelList);
}

void UI3DPlayer::DoPlayerUpGradeIdle() {
    RunIdleCycle(playerUpIdel1, playerUpIdeList);
}

// One round plays the standing clip, waits a random time, plays a random clip for its length and
// starts over. With a drawn wait of 7 s and a clip of 3 s, the next round begins after 10 s. The
// parameters are values because the next round is called from a timer's closure, which
// `StopIdleTasks` may free while this function still needs them.
void UI3DPlayer::RunIdleCycle(std::string standing, std::vector<std::string> randoms) {
    Play(standing);
    const float wait = Random::Shared().Range(minIdle1Time, maxIdle1Time);
    StopIdleTasks();
    idle1TimeTask_ = After(wait, Bind(this, [this, standing, randoms] {
                               const float length = Play(PickOne(randoms));
                               StopTask(idleTimeTask_);
                               idleTimeTask_ = After(
                                   length, Bind(this, [this, standing, randoms] { RunIdleCycle(standing, randoms); }));
                           }));
}

void UI3DPlayer::DoPlayerUpGradeUP() {
    const float length = Play(playerUpGradeUpIdel1);
    // A pending idle step would otherwise cut into the rank-up clip. The popup gets the same
    // length as the wait below, so both go by the clip.
    StopIdleTasks();
    AudioSystem::PlayAudio("us_yingxiong");
    UIMgr::Pop(PopPanel::Create(PopName::PopPlayerRankUp, {length}), PopType::Now);
    After(length, Bind(this, [this] {
              Play(PickOne(playerUpGradeUpList));
              StopTask(idleTimeTask_);
              DoPlayerUpGradeIdle();
          }));
}

void UI3DPlayer::DoRifleIdle() {
    Play(playerRifleIdel1);
    // Without this, a timer left from the idle cycle would replace the pose. The pose stays until
    // another animation is asked for.
    StopIdleTasks();
}

void UI3DPlayer::DoMeleeWeapon() {
    Play(playerMeleeIdle);
    StopIdleTasks();
}

void UI3DPlayer::DoPlayerUseDNA() {
    After(Play(playerUseDNA), Bind(this, &UI3DPlayer::DoPlayerIdel));
}

// Leaves the idle timers running, so a cycle under way goes on and takes over from this clip at
// its next step. `OnPlayAnimation` stops the cycle instead and ends in one fixed clip.
void UI3DPlayer::OnPlayerAnimation(const std::string& name) {
    Play(name);
}

void UI3DPlayer::OnPlayAnimation(const std::string& name) {
    const float length = Play(name);
    StopIdleTasks();
    After(length, Bind(this, [this] {
              StopTask(idleTimeTask_);
              Play("AIPlayer@show@idle01");
          }));
}

void UI3DPlayer::StopIdleTasks() {
    StopTask(idle1TimeTask_);
    StopTask(idleTimeTask_);
}

void UI3DPlayer::OnDestroyed() {
    StopIdleTasks();
}

void UI3DWeapon::Init(int weaponId) {
    id = weaponId;
    if (effectObj) effectObj->SetLocalScale({1, 1, 1});
}

void UI3DWeapon::SetTrans(Ref<SceneObject> parent) {
    TransformEx::SetParentZero(&Owner(), parent);
}

void UI3DMeleeWeapon::SetTrans(Ref<SceneObject> parent) {
    TransformEx::SetParentZero(&Owner(), parent);
}

void UI3DBooth::SetTrans(Ref<SceneObject> parent) {
    TransformEx::SetParentZero(&Owner(), parent);
}

void UI3DRankCicle::Init(RoleRank shownRank) {
    Hide(Diamond);
    Hide(King);
    SetEffectShow();
}

void UI3DRankCicle::SetEffectShow() {
    const std::string& types = PlayerSystem::Instance().playerData()->rankUpTypes;
    // No record yet means no effect at all, whereas a record too short for this rank falls back to
    // gold below.
    if (types.empty()) {
        Hide(Gold);
        Hide(King);
        Hide(Diamond);
        return;
    }
    const std::vector<std::string> parts = Split(types, '_');
    // Entry i tells how rank i was left, so the way into a rank is the entry of the rank below it.
    RankType type = RankType::Gold;
    // Rank number 3 reads `parts[2]`. With two entries, or for rank number 0 where the index is
    // -1, `type` stays gold.
    const int index = static_cast<int>(rank) - 1;
    if (index >= 0 && index < static_cast<int>(parts.size()))
        type = static_cast<RankType>(TypeCastEx::ToInt(parts[index]));
    GameLog::LogFormat("UI3DShowSystem--->>>Rank--->>>进阶特效显示ranktype={0}", static_cast<int>(type));
    ShowIfOrHide(Diamond, type == RankType::Diamond);
    ShowIfOrHide(King, type == RankType::King);
    ShowIfOrHide(Gold, type == RankType::Gold);
}

void UI3DRankCicle::SetTrans(Ref<SceneObject> parent) {
    TransformEx::SetParentZero(&Owner(), parent);
}

void UI3DPet::Init(const std::string& petGuid, Ref<SceneObject> parent) {
    guid = petGuid;
    SetTrans(parent);
}

void UI3DPet::SetTrans(Ref<SceneObject> parent) {
    TransformEx::SetParentZero(&Owner(), parent);
}

void UI3DPet::SetSkin(const PetSkinData& row) {
    skinId = row.ID;
    // A prefab enumerator named Cat with ID 12 gives "Cat_12"; a child object must bear exactly
    // that name to be shown.
    const std::string wanted = Format("{0}_{1}", EnumName(row.prefab), row.ID);
    for (std::size_t i = 0; i < modeObj.size(); ++i) {
        const bool isWanted = modeObj[i] && modeObj[i]->Name() == wanted;
        ShowIfOrHide(modeObj[i], isWanted);
        // `animations` runs parallel to `modeObj`, so the animator of the visible skin is the one
        // that later clips play on. Without a match, the listed objects are hidden and the
        // animator stays as it was.
        if (isWanted && i < animations.size()) animator = animations[i];
    }
}

void UI3DPet::ResetRotate() {
    if (petMode) petMode->SetLocalRotation(Quaternion(1, 0, 0, 0));
}

void UI3DPet::PetRotate(Vector2 dir, Vector2 point) {
    if (petMode) RotateByDrag(*petMode, dir, speed);
}

void UI3DPet::OnMainPet() {
    // Set before the glint, because `DoPetIdle` tests `nowUI` when the glint ends.
    nowUI = UIName::Main;
    Hide(petCamera);
    Hide(petBooth);
    DoPetGlint(UIName::Main);
}

void UI3DPet::DoPetGlint(UIName ui) {
    StopTask(task_);
    task_ = After(Play(glint), Bind(this, [this, ui] {
                      DoPetIdle(ui);
                      // Released last: the closure that holds `ui` belongs to this very task and
                      // may go with it.
                      StopTask(task_);
                  }));
}

void UI3DPet::DoPetShow(UIName ui) {
    nowUI = ui;
    const float length = Play(petShow);
    StopTask(task_);
    task_ = After(length, Bind(this, [this, ui] {
                      DoPetIdle(ui);
                      StopTask(task_);
                  }));
}

void UI3DPet::DoPetIdle(UIName ui) {
    // Tests the screen that the pet is on now, not the one that the step was started for, so a
    // step that fires after a move to another screen ends the chain.
    if (nowUI != UIName::Main && nowUI != UIName::Pet && nowUI != UIName::Summary) return;
    Play(petIdle1);
    const Ref<LeftPetInfoShow> pane = LeftPetInfoShow::infoShow;
    if (ui == UIName::Pet && pane) pane->isShow = true;
    StopTask(idle1TimeTask_);
    StopTask(idleTimeTask_);
    idle1TimeTask_ = After(Random::Shared().Range(minIdle1Time, maxIdle1Time), Bind(this, [this, ui] {
                               // Without random clips the cycle stops here and no further timer is
                               // set.
                               if (petIdle.empty()) return;
                               // The same index picks the clip and the line of talk, so the two
                               // must be listed in the same order.
                               const int k = Random::Shared().Range(0, static_cast<int>(petIdle.size()));
                               // Read again when the timer fires, as the pane may have changed
                               // during the wait.
                               const Ref<LeftPetInfoShow> pane = LeftPetInfoShow::infoShow;
                               if (ui == UIName::Pet && isOpen && pane) pane->SetPetTalk(pane->GetTalkContent(k));
                               const float length = Play(petIdle.at(k));
                               StopTask(idleTimeTask_);
                               // Passes the screen of that later moment, so the next round follows
                               // a change made during the clip.
                               idleTimeTask_ = After(length, Bind(this, [this] { DoPetIdle(nowUI); }));
                           }));
}

// Stops the entrance or glint wait as well as both idle timers, since a single one left over could
// start the chain again.
void UI3DPet::StopTimeTask() {
    StopTask(task_);
    StopTask(idleTimeTask_);
    StopTask(idle1TimeTask_);
}

void UI3DPet::PutAway(UIName ui) {
    Hide(Ref<UI3DPet>(this));
    nowUI = ui;
    // Keeps a pending step from animating the pet after it has been hidden.
    StopTimeTask();
}

}  // namespace Game
