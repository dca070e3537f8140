/*
 * Plays the timelines of a battle and holds back its steps until they allow it to go on. Level,
 * node and boss story timelines go through Play, which lifts the black mask and keeps
 * isPlayingTimeLine. Executions go through Execute, which has its own flag, isExecuting_, and
 * binds the monster and the role's hand into the timeline. The start, node enter and node exit
 * steps are reported done from timeline callbacks, or at once when no timeline is named. OnRestart
 * and OnExit both stop a running row of executions.
 */
#include "game/battle/controllers/battle_time_line_ctrl.h"

#include "engine/animation/animator.h"
#include "engine/base/text.h"
#include "framework/core/collections/random_choice.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/core/time/time_util.h"
#include "framework/resources/loading/object_mgr.h"
#include "framework/ui/panels/ui_mgr.h"
#include "game/battle/battle_listener_mgr.h"
#include "game/battle/battle_mediation.h"
#include "game/battle/controllers/battle_monster_ctrl.h"
#include "game/battle/level/level_info.h"
#include "game/battle/monster_wave.h"
#include "game/battle/timelines/wz_time_line.h"
#include "game/data/config/monster_data.h"
#include "game/data/event_id.h"
#include "game/data/game_const.h"
#include "game/monsters/frame_monster.h"
#include "game/progression/level_system.h"
#include "game/role/battle_role.h"
#include "game/role/battle_role_data_ctrl.h"
#include "game/role/battle_role_equipment_ctrl.h"
#include "game/role/battle_role_hand.h"
#include "game/role/battle_role_skill_ctrl.h"
#include "game/role/battle_role_view_ctrl.h"
#include "game/role/skills/skin_skill_time_pause.h"
#include "game/role/weapons/weapon4battle.h"
#include "game/startup/quality_objects.h"
#include "game/startup/setting_system.h"

namespace Game {
namespace {

constexpr float kMaskFadeSeconds = 0.15f;

void OpenMask() {
    UIMgr::OpenUIBlackMask(0, 1);
}

void CloseMask() {
    UIMgr::CloseUIBlackMask(UIBlackMaskCloseMode::Active, kMaskFadeSeconds);
}

bool HasStory(const FrameMonster& monster) {
    return monster.MonsterInfo->isBoss && !monster.MonsterInfo->storyBossTL.empty();
}

// The flag lists the variants that fit this monster, split by underscores, and one is drawn at
// random. With the model "M" and the flag "1_2" the name ends in "_M_1" or "_M_2". Two calls may
// give different names, so Execute draws once and keeps the result.
std::string DrawExecutionName(const FrameMonster& monster) {
    return Format("TL_Excute_Prefab_RoleWeapon_Melee_001_{0}_{1}", monster.RunData->monsterBaseData->aniMonsterModel,
                  ArrayEx::Random(Split(monster.RunData->monsterData->exceteFlag, '_')));
}

void BeginExecutions() {
    SettingSystem::Instance().qualitySetingInBattle->OpenDepthOfField();
}

// Shared by the single execution, the row and the abort in StopExecutions. Without it the role
// would stay in the Execute state and the depth of field would stay on.
void EndExecutions() {
    BattleMediation::role->RemoveStation(RoleState::Execute);
    SettingSystem::Instance().qualitySetingInBattle->CloseDepthOfField();
}

}  // namespace

void BattleTimeLineCtrl::OnReady() {
    BattleListenerMgr::Instance().RegisteListener(this);
    EventCenter::AddListener(EventType::Battle, EventID::TimeLinePlayBegan,
                             Bind(this, &BattleTimeLineCtrl::OnTimeLinePlayBegan));
    EventCenter::AddListener(EventType::Battle, EventID::TimeLinePlayComplete,
                             Bind(this, &BattleTimeLineCtrl::OnTimeLinePlayComplete));

    // Loaded now, while the loading screen still hides the delay. One that the content lacks is passed over at the
    // start.
    if (!level->readyTimeLine.empty()) {
        if (const Ref<TimeLineObject> opening = TimeLine::Allocate(level->readyTimeLine)) {
            opening->Owner().SetParent(CommonSceneObjects::Instance().MTimeLineTrans());
            // Given back at once, since this is only a warm-up. OnStart allocates the timeline
            // again by the same name.
            opening->RecycleSelf();
        }
    }
    // The mask goes up before the loading screen closes, so the bare scene does not show between
    // the two. Play takes the mask down when a timeline starts.
    OpenMask();
    UIMgr::UILoading().Close(0);
    ReadyDone(true);
}

void BattleTimeLineCtrl::OnStart() {
    // A level without an opening is done here. Otherwise this reports false, and the battle waits
    // until the stop callback below reports true.
    StartDone(level->readyTimeLine.empty());
    if (IsStartDone()) return;

    Play(level->readyTimeLine, nullptr, Bind(this, [this] {
             OpenMask();
             StartDone(true);
         }));
}

void BattleTimeLineCtrl::OnRestart() {
    BattleMediation::EnableMainCamera(true);
    StopExecutions();
    RestartDone(true);
}

void BattleTimeLineCtrl::OnNodeEnter(Ptr<NodeInfo> node) {
    BattleMediation::curNode = node;
    // Takes back the true that the exit of the node before has left, so that this node's exit has
    // to be reported afresh.
    NodeExitDone(false);
    NodeEnterDone(node->startTimeLine.empty());
    if (IsNodeEnterDone()) return;

    if (!node->startTimeLineEventId.empty()) {
        DefaultEventSender::Send(node->startTimeLineEventId, node->startTimeLineEventArgs);
        GameLog::LogFormat("Timeline：{0} 播放：发送事件：{1}", node->startTimeLine, node->startTimeLineEventId);
    }
    // The node counts as entered when its timeline starts, not when it ends. The role is moved
    // first, so it already stands in its place when the step is reported done.
    const auto onStart = [this, node] {
        if (node->isForceRolePosOnNodeStartTL) BattleMediation::role->ViewCtrl->SetRoleViewPositionForce(*node);
        NodeEnterDone(true);
    };
    Play(node->startTimeLine, Bind(this, onStart), nullptr);
}

void BattleTimeLineCtrl::OnNodeExit(Ptr<NodeInfo> node) {
    NodeExitDone(node->endTimeLine.empty());
    if (IsNodeExitDone()) return;

    // The next node is looked up before the timeline plays. The role is moved there under cover of
    // the end timeline, and there is no move after the last node, where the lookup gives null.
    const auto onStart = [next = level->GetNextNodeInfo(node->nodeID)] {
        if (next && next->isForceRolePos) BattleMediation::role->ViewCtrl->SetRoleViewPositionForce(*next);
    };
    Play(node->endTimeLine, Bind(this, onStart), Bind(this, [this, node] { OnEndTimeLineStopped(*node); }));
}

void BattleTimeLineCtrl::OnEndTimeLineStopped(const NodeInfo& node) {
    // The delay is text and decides how the nodes are joined. With "0" the mask covers the change
    // and no countdown is sent. With "3" the scene stays visible and a countdown of 3 is sent once
    // the exit has been reported.
    if (ToFloat(node.nextNodeEnterDelay) == 0) {
        OpenMask();
        if (node.isLastNode) BattleMediation::EnableMainCamera(false);
    }
    NodeExitDone(true);
    if (const int delay = ToInt(node.nextNodeEnterDelay); delay > 0) {
        EventCenter::SendEvent(EventType::Battle, EventID::OnBackCountDown, delay, levelData);
    }
}

void BattleTimeLineCtrl::OnExit() {
    BattleCtrl::OnExit();
    EventCenter::RemoveListener(EventType::Battle, EventID::TimeLinePlayBegan,
                                Bind(this, &BattleTimeLineCtrl::OnTimeLinePlayBegan));
    EventCenter::RemoveListener(EventType::Battle, EventID::TimeLinePlayComplete,
                                Bind(this, &BattleTimeLineCtrl::OnTimeLinePlayComplete));
    BattleListenerMgr::Instance().UnRegisteListener(this);

    // What is still playing is destroyed with the battle, and never reports its end.
    if (executions_) executions_->Stop();
    // The list is just dropped here, while StopExecutions also takes the Executed state off the
    // monsters, because after a restart the battle goes on.
    targets_.clear();
    isPlayingTimeLine = false;
}

// Wraps both callbacks so that the mask and isPlayingTimeLine are already up to date when the
// caller's part runs. For a missing timeline both run before Play returns, so callers must be
// ready for their step to be done inside the call.
void BattleTimeLineCtrl::Play(const std::string& name, const Action& onStart, const Action& onStop) {
    const auto started = [this, onStart] {
        CloseMask();
        isPlayingTimeLine = true;
        onStart();
    };
    const auto stopped = [this, onStop] {
        isPlayingTimeLine = false;
        onStop();
    };
    // One that the content lacks goes by as one of no length would: it starts and stops at once.
    const Ref<TimeLineObject> timeLine = TimeLine::Allocate(name);
    if (!timeLine) {
        started();
        stopped();
        return;
    }
    // The listeners are added before Play, so that a start reported from within it is not missed.
    timeLine->AddStartListener(Bind(this, started)).AddStopListener(Bind(this, stopped)).Play();
}

void BattleTimeLineCtrl::BreakTimeLine() {
    if (BattleMediation::curTimeLine) BattleMediation::curTimeLine->Break();
}

bool BattleTimeLineCtrl::CanBreakTL() const {
    return LevelSystem::Instance().IsPassLevel(level->ID);
}

// A timeline may begin while time is slowed or stopped, for example by the time pause skill, and
// has to run at normal speed. OnTimeLinePlayComplete hands the scale back to that skill.
void BattleTimeLineCtrl::OnTimeLinePlayBegan(Ref<TimeLineObject> timeLine) {
    TimeUtil::SetTimeScale(1);
}

void BattleTimeLineCtrl::OnTimeLinePlayComplete(Ref<TimeLineObject> timeLine) {
    // The role or its skills may already be gone when a timeline completes, so both are checked.
    const Ref<BattleRole> role = BattleMediation::role;
    if (!role || !role->SkillCtrl) return;
    if (const auto timePause = role->SkillCtrl->curSkinSkill.As<RoleSkill_SkinSkill_TimePause>()) {
        timePause->ResumeTimeScale();
    }
}

void BattleTimeLineCtrl::OnPlayerOperate(PlayerOperate operate, const Args& args) {
    if (operate != PlayerOperate::Excute) return;

    const Ptr<FrameMonster> monster = BattleMonsterCtrl::Instance().GetNearestStiffMonster();
    if (!monster) return;
    // A stiff boss with a story gets its death story in place of a common execution.
    HasStory(*monster) ? PlayBossDieStoryTL(monster) : PlayExecuteTimeLine(monster);
}

void BattleTimeLineCtrl::PlayBossDieStoryTL(Ptr<FrameMonster> monster) {
    if (!HasStory(*monster)) return;

    // Set ahead of Play, which sets it only once the timeline has started, so the time between
    // request and start counts as playing too.
    isPlayingTimeLine = true;
    MonsterWave::isBossStoryTL = true;
    monster->State->AddStation(MonsterState::Executed);
    Play(monster->MonsterInfo->storyBossTL,
         Unowned([monster] { monster->State->RemoveStation(MonsterState::Executed); }), [] {
             OpenMask();
             MonsterWave::isBossStoryTL = false;
         });
}

void BattleTimeLineCtrl::PlayExecuteTimeLine(Ptr<FrameMonster> monster) {
    GameLog::Log("BattleTimeLineCtrl--->>>PlayExecuteTimeLine--->>>准备播放处决TL");
    BeginExecutions();
    Execute(monster, [] {
        EndExecutions();
        GameLog::Log("BattleTimeLineCtrl--->>>PlayExecuteTimeLine--->>>处决TL播放完成了");
    });
}

void BattleTimeLineCtrl::PlayExecuteTimeLine(std::vector<Ptr<FrameMonster>> monsters) {
    // The handle is kept so that a restart or an exit can stop the row between two monsters.
    executions_ = StartRoutine(ExecuteInTurn(std::move(monsters)));
}

// The list is taken by value, so it lives in the coroutine's frame and outlasts the caller's list
// across the waits. The depth of field opens once for the whole row, not once for a monster.
Routine BattleTimeLineCtrl::ExecuteInTurn(std::vector<Ptr<FrameMonster>> monsters) {
    GameLog::Log("BattleTimeLineCtrl--->>>PlayExecuteTimeLine--->>>准备播放多个处决TL");
    BeginExecutions();
    for (const Ptr<FrameMonster>& monster : monsters) {
        // Asked when the monster's turn comes, because it may have died while the others were
        // being executed. Of three monsters with the second dead, two are executed.
        if (!monster->RunData->IsAlive()) continue;

        Execute(monster, nullptr);
        // If the timeline was missing, Execute has left the flag false and the row moves on to the
        // next monster.
        co_await WaitUntil([this] { return !isExecuting_; });
    }
    EndExecutions();
    GameLog::Log("BattleTimeLineCtrl--->>>PlayExecuteTimeLine--->>>多个处决TL播放完成了");
}

void BattleTimeLineCtrl::Execute(Ptr<FrameMonster> monster, const Action& onDone) {
    // Loaded first, so that a missing timeline leaves nobody stuck in the execution.
    const std::string name = DrawExecutionName(*monster);
    GameLog::LogFormat("BattleTimeLineCtrl--->>>PlayExecuteTimeLine--->>>准备申请播放处决TL:{0}", name);
    const Ref<WzTimeLine> timeLine = TimeLine::Allocate(name).As<WzTimeLine>();
    if (!timeLine) {
        onDone();
        return;
    }

    isExecuting_ = true;
    // Finished monsters stay in the list too. It is emptied only by a restart or an exit, and a
    // non-empty list tells StopExecutions that there is something to undo.
    targets_.push_back(monster);
    monster->State->AddStation(MonsterState::Executed);
    // The monster's stiff time is held so that it does not run out during the execution. The stop
    // listener lets it run on.
    BattleMonsterCtrl::Instance().PauseMonsterStiffTimeTask(*monster);

    BattleRole& role = *BattleMediation::role;
    const MonsterComponent& body = *monster->View->MonoComponent;
    // The role is put on the monster's execute point before the timeline plays, so that the two
    // bodies fit together.
    role.ViewCtrl->SetPositionOnExecute(body.executePoint->Position(), body.executePoint->EulerAngles());

    timeLine->SetBinding(GameConst::MonsterAnimator, body.animator);
    timeLine->SetBinding(GameConst::RoleAnimator, role.EquipmentCtrl->currentWeapon->roleHand);
    timeLine->SetTimeScale(role.DataCtrl->roleProperty.r_excuteSpeed);
    timeLine->AddStopListener(Bind(this, [this, monster, onDone] {
        // Clearing the flag lets ExecuteInTurn go on. The monster is released before onDone, which
        // for a single execution ends the role's state as well.
        isExecuting_ = false;
        BattleMonsterCtrl::Instance().UnPauseMonsterStiffTimeTask(*monster);
        monster->State->RemoveStation(MonsterState::Executed);
        onDone();
    }));

    // Some timelines are laid out around the monster and need its place and angles. The others
    // play at the origin without rotation.
    if (timeLine->isSetPosAngle) {
        timeLine->Play(body.Owner().Position(), body.Owner().EulerAngles());
    } else {
        timeLine->Play(Vector3(0), Vector3(0));
    }
}

void BattleTimeLineCtrl::StopExecutions() {
    if (executions_) executions_->Stop();
    // An empty list means that no execution has begun since the last clearing, so there is no
    // state to take back.
    if (targets_.empty()) return;

    // The list is emptied before the walk, so the next play starts with none. A monster that no
    // longer exists is skipped.
    for (const Ref<FrameMonster>& target : std::exchange(targets_, {})) {
        if (target) target->State->RemoveStation(MonsterState::Executed);
    }
    EndExecutions();
}

}  // namespace Game
