/*
 * Runs a story character's dialogue beside its optional pet. The role's entry into the trigger
 * starts one routine, which takes sequences off a queue, turns the bodies, sends each sequence out
 * to be shown and then waits for a report or another entry. A chosen answer may play a timeline
 * before the queue goes on. `StopTalk` ends the routine and its turns both for a restart and for
 * destruction, and a play counter keeps a timeline of an earlier play from touching the current
 * one.
 */
#include "game/battle/plot_npc.h"

#include "engine/animation/animator.h"
#include "engine/base/log.h"
#include "engine/core/reflection.h"
#include "engine/physics/collider.h"
#include "framework/core/events/event_center.h"
#include "framework/core/scene/perception.h"
#include "framework/core/tasks/coroutine_model.h"
#include "framework/core/text/string_ex.h"
#include "framework/resources/animation/time_line_object.h"
#include "framework/resources/loading/instantiate.h"
#include "framework/resources/loading/res_mgr.h"
#include "game/battle/battle_mediation.h"
#include "game/battle/timelines/wz_time_line.h"
#include "game/data/event_id.h"
#include "game/data/game_const.h"
#include "game/role/battle_role.h"
#include "game/role/battle_role_equipment_ctrl.h"
#include "game/role/battle_role_view_ctrl.h"
#include "game/role/weapons/weapon4battle.h"
#include "game/scene/scene_events.h"

namespace Game {
namespace {

constexpr float kTurnSpeed = 2;
constexpr float kTurnOffset = 1;

// The text holds a whole matrix, split at '_' and '#'. Position and rotation are taken from it,
// and the rotation is set as local angles.
void PlaceAt(SceneObject& object, const std::string& matrix) {
    const Matrix4 rows = StringEx::ToMatrix4x4(matrix, '_', '#');
    object.SetPosition(StringEx::ToPostion(rows));
    object.SetLocalEulerAngles(StringEx::ToRotation(rows));
}

// Null while there is no role, no view controller or no view, so callers must test the result.
Ref<SceneObject> RoleView() {
    const Ref<BattleRole> role = BattleMediation::role;
    return role && role->ViewCtrl ? role->ViewCtrl->viewTrans() : nullptr;
}

/// The role's weapon, shown or put away with its view.
void ShowWeapon(bool isShown) {
    const Ref<BattleRole> role = BattleMediation::role;
    if (!role || !role->EquipmentCtrl) return;

    BattleRoleEquipmentCtrl& equipment = *role->EquipmentCtrl;
    isShown ? equipment.TakeOut() : equipment.PutDown();
    const Ptr<Weapon4Battle> weapon = equipment.currentWeapon;
    if (weapon && weapon->weaponView) weapon->weaponView->Owner().SetActive(isShown);
}

/// Turns the body towards the role, then holds it still or plays the sequence's animation on it.
Ptr<CoroutineModel> TurnToRole(AnimatorComponent& body, const std::string& leftAnim, const std::string& rightAnim,
                               const std::string& anim) {
    // Without a role to face there is no turn. The null still takes a place in `turns_`, which
    // `StopTalk` allows for.
    const Ref<SceneObject> view = RoleView();
    if (!view) return nullptr;

    body.Play(TransformEx::IsLeft(body.Owner(), view) ? leftAnim : rightAnim);
    return TransformEx::Rotate2Target(body.Owner(), view, kTurnSpeed, kTurnOffset, RotationDir::Hor,
                                      Bind(&body, [&body, anim] {
                                          // Runs when the turn is complete. The animator is
                                          // switched off to stop the turning animation, and comes
                                          // on again only if the sequence names an animation to
                                          // follow.
                                          body.EnableAnim(false);
                                          if (anim.empty()) return;
                                          body.EnableAnim(true);
                                          body.Play(anim);
                                      }));
}

}  // namespace

TORVEX_TYPE(PlotPet, AnimatorComponent, body);
TORVEX_TYPE(PlotNpc, AnimatorComponent, body, sphereCollider, ranks);

// A missing pet template is logged and the character goes on alone, which is why later uses of
// `pet` test it first.
void PlotNpc::Init(Ptr<PlotInfo> info) {
    plotInfo = std::move(info);
    const std::string petName = "PlotPet_" + plotInfo->petModel;
    if (ResMgr::Has(petName, ResSuffix::prefab)) {
        pet = ResKitExstensions::Instantiate<PlotPet>(ResMgr::LoadSync(petName, ResSuffix::prefab));
    } else {
        Log::Error("A story character has no pet template " + petName);
    }
    Place();
    // The queue is a copy that the dialogue uses up. `plotInfo` keeps the full list, from which
    // `Restart` fills it again.
    plotSequences.assign(plotInfo->plotSequences.begin(), plotInfo->plotSequences.end());

    const auto rank = static_cast<size_t>(plotInfo->npcRank);
    // A rank beyond the list, or one with an empty slot, shows no badge. A negative rank becomes a
    // huge unsigned number and fails the same test.
    if (rank < ranks.size() && ranks[rank]) ranks[rank]->SetActive(true);
    EventCenter::AddListener(EventType::Battle, EventID::PlotSequencesEnd, Bind(this, &PlotNpc::OnPlotSequencesEnd));
    defaultAnim = plotInfo->npcDefaultAnim;
    Play(defaultAnim);
}

void PlotNpc::Place() {
    PlaceAt(Owner(), plotInfo->npcPosition);
    if (pet) PlaceAt(pet->Owner(), plotInfo->petPosition);
}

// The old talk is stopped before the queue is refilled, or its routine could go on with the new
// sequences. Raising `play_` makes the stop listener of a timeline still running ignore its end.
void PlotNpc::Restart() {
    StopTalk();
    ++play_;
    plotSequences.assign(plotInfo->plotSequences.begin(), plotInfo->plotSequences.end());
    Place();
    ShowBodies(true);
    if (sphereCollider) sphereCollider->SetEnabled(true);
    EnableAnim(true);
    Play(defaultAnim);
    if (pet) pet->EnableAnim(true);
}

// Only records the answer. The waiting routine acts on it when its condition is next checked, so
// the index must be stored by then.
void PlotNpc::OnPlotSequencesEnd(int index) {
    selectIndex = index;
    isContinue = true;
}

void PlotNpc::OnTriggerEnter(Collider& other) {
    if (other.Owner().Tag() != GameConst::Tag_Player) return;

    ShowWeapon(false);
    // The dialogue under way goes on to its next sequence; no second one starts beside it.
    if (talk_ && !talk_->HasEnded()) {
        isMovedOn_ = true;
        return;
    }
    // If the queue is already empty, the routine goes straight to `EndTalk`, which takes out again
    // the weapon that was just put away.
    talk_ = StartRoutine(NextPlot());
}

Routine PlotNpc::NextPlot() {
    while (!plotSequences.empty()) {
        // Both flags are cleared before the sequence is sent out, so a report that arrives during
        // the sending is kept and ends the wait.
        isContinue = false;
        isMovedOn_ = false;
        const Ptr<PlotSequence> ps = plotSequences.front();
        plotSequences.pop_front();
        DoAnimation(*ps);
        EventCenter::SendEvent(EventType::Battle, EventID::ShowPlot, ps, plotInfo->npcModel);

        co_await WaitUntil([this] { return isContinue || isMovedOn_; });
        // Only a report can lead to an answer; an entry into the volume passes over the choices.
        // The volume is closed before the answer plays and stays closed until `Restart`, so from
        // here on only reports move the dialogue forward.
        if (isContinue && !ps->choices.empty()) {
            if (sphereCollider) sphereCollider->SetEnabled(false);
            co_await Answer(ps);
        }
    }
    EndTalk();
}

Routine PlotNpc::Answer(Ptr<PlotSequence> ps) {
    // An answer that the list does not have is no answer.
    if (selectIndex < 0 || selectIndex >= std::ssize(ps->choices)) co_return;

    // Copied by value because the timeline listeners hold it too, and they may run after this
    // routine has been stopped.
    const PlotSelect select = ps->choices[static_cast<size_t>(selectIndex)];
    const Ref<TimeLineObject> timeLine =
        select.timelineName.empty() ? nullptr : TimeLine::Allocate(select.timelineName);
    // An answer without a timeline, or whose timeline could not be had, counts as finished: its
    // end event goes out, its start event does not.
    if (!timeLine) {
        DefaultEventSender::Send(select.eventIdOnTimeLineEnd);
        co_return;
    }

    isTimeLineDone_ = false;
    // The play in which the timeline began. If it began in play 0 and `Restart` has raised the
    // counter to 1, the stop listener finds 0 against 1, sends no event and leaves the flag alone.
    const int play = play_;
    const bool isHide = ps->isHide;
    timeLine->AddStartListener(Bind(this, [this, select, isHide] {
        DefaultEventSender::Send(select.eventIdOnTimeLineStart);
        // Hidden bodies stay hidden through the remaining sequences, as only `Restart` shows them
        // again.
        if (isHide) ShowBodies(false);
    }));
    timeLine->AddStopListener(Bind(this, [this, select, play] {
        if (play != play_) return;
        DefaultEventSender::Send(select.eventIdOnTimeLineEnd);
        isTimeLineDone_ = true;
    }));
    timeLine->Play();
    co_await WaitUntil([this] { return isTimeLineDone_; });
}

void PlotNpc::EndTalk() {
    ShowWeapon(true);
    EventCenter::SendEvent(EventType::Battle, EventID::PlotEnd);
}

// A sequence that asks for no turn leaves both bodies in whatever animation they are in. The turns
// are kept so that `StopTalk` can end them early.
void PlotNpc::DoAnimation(const PlotSequence& ps) {
    if (!ps.isTurnAround) return;

    turns_.clear();
    turns_.push_back(TurnToRole(*this, ps.npcLeftTurnAroundAnimation, ps.npcRightTurnAroundAnimation, ps.npcAnimation));
    if (pet) {
        turns_.push_back(
            TurnToRole(*pet, ps.petLeftTurnAroundAnimation, ps.petRightTurnAroundAnimation, ps.petAnimation));
    }
}

void PlotNpc::ShowBodies(bool isShown) {
    if (body) body->SetActive(isShown);
    if (pet && pet->body) pet->body->SetActive(isShown);
}

// Can be called with no talk under way. The members are emptied before anything is stopped, and
// the index returns to -1, so no old answer is left for the next dialogue.
void PlotNpc::StopTalk() {
    if (const Ptr<RunningRoutine> talk = std::exchange(talk_, nullptr)) talk->Stop();
    for (const Ptr<CoroutineModel>& turn : std::exchange(turns_, {})) {
        if (turn) turn->Dispose();
    }
    isContinue = false;
    isMovedOn_ = false;
    selectIndex = -1;
}

// The binding names the same object and method as in `Init`, so that the right listener is removed
// before the object goes.
void PlotNpc::OnDestroyed() {
    EventCenter::RemoveListener(EventType::Battle, EventID::PlotSequencesEnd, Bind(this, &PlotNpc::OnPlotSequencesEnd));
    StopTalk();
    AnimatorComponent::OnDestroyed();
}

}  // namespace Game
