/*
 * Drives a battle through coroutines: one sets the level up, another plays its nodes, and short
 * ones carry single phases to the controllers. A phase is first published as an event and then
 * handed to the controllers, either to all in one go or one by one with a wait for the done flag.
 * isPlaying_ decides whether nodes may start and an end may count, while isHeld_ stalls the waits
 * between steps. Restarting, ending and leaving all pass through StopPlay, which ends the node
 * loop, its task and the delayed ends together.
 */
#include "game/battle/battle_flow.h"

#include <algorithm>
#include <memory>

#include "framework/core/events/event_center.h"
#include "framework/core/log/game_log.h"
#include "framework/core/tasks/coroutine_mgr.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/data/table.h"
#include "game/battle/battle_listener_mgr.h"
#include "game/battle/battle_mediation.h"
#include "game/battle/controllers/battle_camera_ctrl.h"
#include "game/battle/controllers/battle_drop_ctrl.h"
#include "game/battle/controllers/battle_fun_ctrl.h"
#include "game/battle/controllers/battle_monster_ctrl.h"
#include "game/battle/controllers/battle_music_ctrl.h"
#include "game/battle/controllers/battle_npc_ctrl.h"
#include "game/battle/controllers/battle_pet_ctrl.h"
#include "game/battle/controllers/battle_pool_ctrl.h"
#include "game/battle/controllers/battle_pvp_ctrl.h"
#include "game/battle/controllers/battle_role_ctrl.h"
#include "game/battle/controllers/battle_scene_ctrl.h"
#include "game/battle/controllers/battle_time_ctrl.h"
#include "game/battle/controllers/battle_time_line_ctrl.h"
#include "game/battle/controllers/battle_ui_ctrl.h"
#include "game/battle/controllers/battle_value_ctrl.h"
#include "game/battle/controllers/level_object_ctrls.h"
#include "game/battle/monster_wave.h"
#include "game/battle/tasks/battle_flow_task_ctrl.h"
#include "game/data/event_id.h"
#include "game/modes/battle_mode_system.h"
#include "game/role/entries/entry_logic_survival.h"
#include "game/startup/gm.h"

namespace Game {
namespace {

/// Lets the loading screen come up before the battle is torn down.
constexpr float kExitDelay = 0.1f;
constexpr float kLordEndDelay = 1;

template <class... Controllers>
std::vector<Ref<IBattleCtrl>> InstancesOf() {
    return {Ref<IBattleCtrl>(&Controllers::Instance())...};
}

void Publish(BattleFlowType phase, Args args = {}) {
    EventCenter::SendEvent(EventType::Battle, EventID::BattleFlow, BattleFlowArgs::New(phase, std::move(args)));
}

/// For a phase that also has an event of its own.
template <class... Values>
void Publish(BattleFlowType phase, const char* event, const Values&... values) {
    // The same values go out twice: packed into Args for listeners of the general event, and as
    // plain arguments for those of the phase's own event.
    Publish(phase, Args{Value(values)...});
    EventCenter::SendEvent(EventType::Battle, event, values...);
}

// The arguments are captured by value, because the phase may run at a later tick, when the
// caller's variables are gone.
template <class... Parameters>
Callback<void(IBattleCtrl&)> Calling(void (IBattleCtrl::*operation)(Parameters...), Parameters... arguments) {
    return Unowned([=](IBattleCtrl& ctrl) { (ctrl.*operation)(arguments...); });
}

/// A controller that fails is reported, and the others still get their turn.
void Apply(const Callback<void(IBattleCtrl&)>& phase, const Ref<IBattleCtrl>& ctrl) {
    RunGuarded(ctrl.GetObject(), [&] { phase(*ctrl); });
}

// Also empties the caller's handle, so stopping twice does nothing the second time.
void Stop(Ptr<CoroutineModel>& task) {
    if (task) task->Dispose();
    task = nullptr;
}

/// Holds the writes of the group until the routine has run.
Routine InOneWrite(std::unique_ptr<TableWriteGroup> group, Routine work) {
    // The group lives in this coroutine's frame, so it outlasts the function that opened it.
    co_await std::move(work);
    group.reset();
}

bool IsMode(BattleMode mode) {
    return BattleModeSystem::Instance().IsCurrent(mode);
}

}  // namespace

void BattleFlow::OnSingletonInit() {
    BattleListenerMgr::Instance();

    // A controller may rely on the work of those before it.
    battleFlows_ = InstancesOf<BattleSceneCtrl, BattlePoolCtrl, BattleEventCtrl, BattleRoleCtrl, BattleTimeLineCtrl,
                               BattleMonsterCtrl, BattleNpcCtrl, BattleValueCtrl, BattlePVPCtrl, BattleUICtrl,
                               BattleFunCtrl, BattleAlliesCtrl, BattlePetCtrl, BattleSupplyCtrl, BattlePropCtrl,
                               BattleOrganCtrl, BattleTimeCtrl, BattleDropCtrl, BattleMusicCtrl, BattleCameraCtrl,
                               BattleTriggerCtrl, BattleGuideCtrl, BattleFinallyCtrl>();
    for (const Ref<IBattleCtrl>& ctrl : battleFlows_) {
        GameLog::LogFormat("添加控制器:{0}", ctrl.GetObject()->ToString());
    }
}

void BattleFlow::OnSingletonDispose() {
    // IBattleCtrl is no singleton itself, so the cast goes sideways to the other base of the
    // concrete controller. A controller without SingletonBase would throw std::bad_cast.
    RunMethod([](IBattleCtrl& ctrl) { dynamic_cast<SingletonBase&>(ctrl).Dispose(); });
    BattleListenerMgr::Instance().Clear();
}

// Set-up and exit

void BattleFlow::EnterBattle(Ptr<LevelInfo> level) {
    if (!level) throw std::invalid_argument("A battle needs a level");

    level_ = level;
    BattleListenerMgr::Instance().RegisteListener(this);
    BeginSetUp(SetUp());
}

void BattleFlow::RestartBattle() {
    // An exit that is already under way wins over a restart.
    if (!level_ || isExiting_) return;

    GameLog::Log("重新开始战斗");
    BeginSetUp(Restart());
}

// The old set-up is stopped first, or it could go on beside the new one and open the play a second
// time. Releasing the hold keeps a pause from the last play from stalling the new set-up.
void BattleFlow::BeginSetUp(Routine setUp) {
    Stop(setUpTask_);
    StopPlay();
    UnBlock();
    BattleMediation::allInitComplete = false;
    setUpTask_ = CoroutineMgr::CreatCoroutine(std::move(setUp));
}

Routine BattleFlow::SetUp() {
    Publish(BattleFlowType::OnEnter, {level_});
    EventCenter::SendEvent(EventType::Battle, EventID::BattleFlowEnter);
    EntryLogic_Survival::isEffect = false;
    co_await FanOut(Calling(&IBattleCtrl::OnEnter, level_));

    Publish(BattleFlowType::OnReady);
    co_await FanOutInTurn(Calling(&IBattleCtrl::OnReady), &IBattleCtrl::IsReadyDone);

    Publish(BattleFlowType::OnStart);
    co_await FanOut(Calling(&IBattleCtrl::OnStart));
    // The controllers were started together and may finish in any order, so one wait covers all
    // their flags.
    co_await WaitUntil([this] { return AllCtrlStartDone() && !isHeld_; });

    // The first play takes the same path as a repeated one from here on.
    co_await Restart();
}

Routine BattleFlow::Restart() {
    curNodeInfo_ = nullptr;
    level_->Restart();
    Publish(BattleFlowType::OnRestart, EventID::BattleFlowRestart);
    co_await FanOut(Calling(&IBattleCtrl::OnRestart));

    // The play opens before the restart flags are awaited, so a controller may already start the
    // nodes, or end the game, while others are still restarting.
    isPlaying_ = true;
    GM::AddUpdate(Bind(this, &BattleFlow::OnGameUpdate));
    co_await WaitUntil([this] { return AllCtrlRestartDone() && !isHeld_; });

    Publish(BattleFlowType::OnRestartDone);
    BattleMediation::allInitComplete = true;
}

void BattleFlow::ExitBattle() {
    if (!level_ || isExiting_) return;

    // Set before the delay, so a second exit or a restart during the wait is ignored.
    isExiting_ = true;
    StartRoutine(Exit());
}

Routine BattleFlow::Exit() {
    co_await WaitForRealSeconds(kExitDelay);
    // The player may leave during the set-up. It has to end before level_ is emptied, because its
    // later steps use the level without a check.
    Stop(setUpTask_);
    StopPlay();
    level_ = nullptr;
    isExiting_ = false;
    BattleMediation::isPause = false;

    Publish(BattleFlowType::OnExit, EventID::BattleFlowExit);
    RunMethod(Calling(&IBattleCtrl::OnExit));
    BattleMediation::OnExitBattle();
    Dispose();
}

// The loop and the task must go together: the wait in AwaitTask reads taskCtrl_ without a null
// check.
void BattleFlow::StopPlay() {
    isPlaying_ = false;
    Stop(nodeLoopTask_);
    StopCurTask();
    delayedEnds_.clear();
    GM::RemoveUpdate(Bind(this, &BattleFlow::OnGameUpdate));
}

void BattleFlow::OnGameUpdate() {
    for (const Ref<IBattleCtrl>& ctrl : battleFlows_) {
        ctrl->OnGameUpdate();
    }
}

// The nodes

void BattleFlow::StartNodeFlow(int startNode) {
    if (!isPlaying_) return;

    Stop(nodeLoopTask_);
    StopCurTask();
    nodeLoopTask_ = CoroutineMgr::CreatCoroutine(PlayNodes(startNode));
}

Routine BattleFlow::PlayNodes(int startNode) {
    // With five nodes left and a startNode of 2, two are dropped and the third is the first one
    // played.
    for (int skipped = 0; skipped < startNode; ++skipped) {
        level_->NextNode();
    }
    while (const Ptr<NodeInfo> node = level_->NextNode()) {
        curNodeInfo_ = node;
        co_await EnterNode(node);
        co_await AwaitTask(node);
        co_await LeaveNode(node);
    }
    co_await FinishLevel();
}

Routine BattleFlow::EnterNode(Ptr<NodeInfo> node) {
    // Node 0 begins without its enter delay.
    if (node->nodeID != 0) co_await WaitForSeconds(ToFloat(node->curNodeEnterDelay));
    co_await FanOutInTurn(Calling(&IBattleCtrl::OnNodeEnter, node), &IBattleCtrl::IsNodeEnterDone);

    Publish(BattleFlowType::OnNodeEnter, {node});
    co_await WaitUntil([this] { return !BattleModeSystem::Instance().IsCountingDown() && !isHeld_; });
}

Routine BattleFlow::AwaitTask(Ptr<NodeInfo> node) {
    // Usually LeaveNode has started this task already. There is none for the first node of a play,
    // or after StartNodeFlow has stopped the running one.
    if (!taskCtrl_) StartFirstTask();
    co_await WaitUntil([this] { return taskCtrl_->IsTaskSuccess(); });
    // Success is not asked for again after this point; a boss story or a hold merely postpones its
    // announcement.
    co_await WaitUntil([this] { return !MonsterWave::isBossStoryTL && !isHeld_; });

    Publish(BattleFlowType::OnNodeSuccess, EventID::BattleFlowNodeSuccess, node);
    co_await FanOut(Calling(&IBattleCtrl::OnNodeSuccess, node));
}

Routine BattleFlow::LeaveNode(Ptr<NodeInfo> node) {
    if (const float delay = ToFloat(node->curNodeExitDelay); delay > 0) co_await WaitForSeconds(delay);
    co_await WhileHeld();

    // The last node's task lasts until the game ends.
    const Ptr<NodeInfo> next = level_->GetNextNodeInfo(node->nodeID);
    if (next) StopCurTask();

    Publish(BattleFlowType::OnNodeExit, EventID::BattleFlowNodeExit, node);
    co_await FanOutInTurn(Calling(&IBattleCtrl::OnNodeExit, node), &IBattleCtrl::IsNodeExitDone);
    co_await WaitForSeconds(ToFloat(node->nextNodeEnterDelay));
    co_await WhileHeld();

    // What the player achieves on the way to the next node counts already.
    if (next) StartNextTask(next);
}

Routine BattleFlow::FinishLevel() {
    if (IsMode(BattleMode::BattleMode_Lord)) co_await WaitForSeconds(kLordEndDelay);
    co_await WhileHeld();

    // Getting through all nodes is not a win by itself; the mode decides.
    const bool isWon = BattleModeSystem::Instance().curBattleMode->IsWonAtEnd();
    GameEnd(isWon ? BattleResult::Win : BattleResult::Defeat);
}

void BattleFlow::StartFirstTask() {
    StartNextTask(curNodeInfo_);
}

// Replaces taskCtrl_ without disposing of the old task's conditions, so a running task has to be
// stopped first.
void BattleFlow::StartNextTask(Ptr<NodeInfo> node) {
    taskCtrl_ = New<BattleFlow_TaskCtrl>();
    taskCtrl_->StartNewTask(*node);
}

void BattleFlow::StopCurTask() {
    // The member is emptied before the disposal, so code called back from it finds no current
    // task.
    if (const Ptr<BattleFlow_TaskCtrl> task = std::exchange(taskCtrl_, nullptr)) task->DisposeTaskCondition();
}

// Only announces the failure. The node loop goes on waiting for the task, and the play lasts until
// GameEnd.
void BattleFlow::NodeFailed() {
    Publish(BattleFlowType::OnNodeFailed, EventID::BattleFlowNodeFailed, curNodeInfo_);
    RunMethod(Calling(&IBattleCtrl::OnNodeFailed, curNodeInfo_));
}

// What interrupts them

void BattleFlow::Pause() {
    // A battle run on its own, with no mode chosen, pauses as the story does.
    const Ptr<BattleModeBase>& mode = BattleModeSystem::Instance().curBattleMode;
    // A refusal comes before the hold, so it leaves no trace.
    if (mode && !mode->CanPause()) return;

    Block();
    Publish(BattleFlowType::OnPause);
    RunMethod(Calling(&IBattleCtrl::OnPause));
    // Listeners of the event still read isPause as false, while the controllers, reached at the
    // next tick, find it true.
    BattleMediation::isPause = true;
}

void BattleFlow::UnPause() {
    UnBlock();
    Publish(BattleFlowType::OnUnPause);
    RunMethod(Calling(&IBattleCtrl::OnUnPause));
    BattleMediation::isPause = false;
}

Routine BattleFlow::WhileHeld() {
    co_await WaitUntil([this] { return !isHeld_; });
}

void BattleFlow::OnRoleAddState(RoleState state, const Args& args) {
    if (state == RoleState::Death) RoleDie();
}

void BattleFlow::RoleDie() {
    Publish(BattleFlowType::OnRoleDie);
    RunMethod(Calling(&IBattleCtrl::OnRoleDie));
}

void BattleFlow::RoleRevive() {
    Publish(BattleFlowType::OnRoleRevive);
    RunMethod(Calling(&IBattleCtrl::OnRoleRevive));
}

void BattleFlow::GameEnd(BattleResult result) {
    if (!isPlaying_) return;

    GameLog::LogFormat("战斗结果：{0}", result);
    // Closes the play before anything is announced, so a listener that calls GameEnd again is
    // ignored.
    StopPlay();
    // What the end stores reaches the save as one write: the level passed and the guide that waited for the win, which
    // the listeners store at once, and the play's earnings and what the win owes, which the controllers store at the
    // next tick. A crash in between cannot keep the level passed and lose the rest.
    auto wholeEnd = std::make_unique<TableWriteGroup>();
    Publish(BattleFlowType::OnGameEnd, EventID::BattleFlowGameEnd, result);
    CoroutineMgr::CreatCoroutine(InOneWrite(std::move(wholeEnd), FanOut(Calling(&IBattleCtrl::OnGameEnd, result))));
}

// With a win due in 2 seconds and a defeat in 3, the win counts and StopPlay drops the defeat. A
// list keeps the running timers in place when another is added.
void BattleFlow::GameEndDelay(float delay, BattleResult result) {
    if (isPlaying_) delayedEnds_.emplace_back().Start(delay, Bind(this, [this, result] { GameEnd(result); }));
}

// Reaching the controllers

void BattleFlow::RunMethod(Phase phase) {
    CoroutineMgr::CreatCoroutine(FanOut(std::move(phase)));
}

// Does not wait for any flag; a caller that needs the controllers to be done waits afterwards.
Routine BattleFlow::FanOut(Phase phase) {
    for (const Ref<IBattleCtrl>& ctrl : battleFlows_) {
        Apply(phase, ctrl);
    }
    co_return;
}

Routine BattleFlow::FanOutInTurn(Phase phase, DoneFlag isDone) {
    co_await WhileHeld();
    // The reference is copied into the coroutine's frame, where it stays valid for the lambda
    // below while the routine is suspended.
    for (const Ref<IBattleCtrl> ctrl : battleFlows_) {
        Apply(phase, ctrl);
        // A hold that comes after the controller is done still keeps the next one from being
        // reached.
        co_await WaitUntil([&] { return (*ctrl.*isDone)() && !isHeld_; });
    }
}

bool BattleFlow::AllCtrl(DoneFlag flag) const {
    return std::ranges::all_of(battleFlows_, [flag](const Ref<IBattleCtrl>& ctrl) { return (*ctrl.*flag)(); });
}

}  // namespace Game
