/*
 * Takes a machine of the scene from creation to reuse. A static machine initialises itself when
 * created, while one made at run time comes from a pool or a loaded template. Contact with the
 * role and a player's request both lead to Interactive, which reports a condition, plays the
 * machine's timeline and sound and uses up a trigger; received events change its visibility, lock
 * or effects. State changes are copied into the configuration and then reported as conditions.
 * Init relies on the pose that OnCreated has read, because the pose used by restarts derives from
 * it.
 */
#include "game/scene/machines/interactive_object.h"

#include "engine/animation/animator.h"
#include "engine/core/reflection.h"
#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "framework/core/log/game_log.h"
#include "framework/core/time/time_task.h"
#include "framework/resources/loading/instantiate.h"
#include "framework/resources/loading/res_mgr.h"
#include "framework/ui/panels/ui_mgr.h"
#include "game/battle/battle_mediation.h"
#include "game/battle/game_scene_objects.h"
#include "game/battle/level/level_info.h"
#include "game/battle/level/level_text.h"
#include "game/data/event_id.h"
#include "game/data/game_const.h"
#include "game/role/battle_role.h"
#include "game/role/battle_role_equipment_ctrl.h"
#include "game/role/battle_role_hand.h"
#include "game/role/battle_role_view_ctrl.h"
#include "game/role/weapons/weapon4battle.h"
#include "game/scene/triggers/role_contact.h"
#include "game/screens/toast.h"
#include "game/startup/audio_system.h"

namespace Game {

TORVEX_STRUCT(InteractiveObjectInfo, uid, loadType, bindObject, interactivePrefab, position, rotation, triggerCount,
              enableColor, disableColor, enterEffect, defaultEffect, delay, isShowTips, tipsShowMode, tipsContent,
              tipsPosition, interactiveType, clickBtnPosition, interactiveTimeLineName, interactiveTimeLinePos,
              interactiveTimeLineRotation, playOP1, cloaseOP1, interactiveAnimator, interactivePos, timeLineName,
              interactiveTimeLinePos1, interactiveTimeLineRotation1, timelineEvent, playOP2, cloaseOP2, isRecycle,
              soundName, state, eventReceivers, eventSenders, isEnable);
TORVEX_TYPE(InteractiveObject, Component, interactiveObjectInfo);

namespace {

void CloseBlackMask() {
    UIMgr::CloseUIBlackMask(UIBlackMaskCloseMode::Always, 0.5f, 0.5f);
}

// Gives an empty name when there is no current level, so that a configuration error can still be
// logged without one.
std::string ActiveSceneName() {
    return BattleMediation::curLevel ? EnumName(BattleMediation::curLevel->sceneName) : std::string();
}

}  // namespace

// The static is built at the first call and shared by all kinds of machine until the program ends,
// so an entry can outlast the machine it refers to.
std::map<InteractivePrefab, std::deque<Ref<InteractiveObject>>>& InteractiveObject::interactiveObjectPool() {
    static std::map<InteractivePrefab, std::deque<Ref<InteractiveObject>>> pool;
    return pool;
}

void InteractiveObject::Allocate(const InteractiveObjectInfo& tempInfo, Allocated callback) {
    const InteractivePrefab key = tempInfo.interactivePrefab;
    std::deque<Ref<InteractiveObject>>& queue = interactiveObjectPool()[key];
    // An entry whose machine is gone tests as empty. Such entries are dropped from the front until
    // a live one or the end is reached; otherwise the callback below would receive a dereferenced
    // empty reference.
    while (!queue.empty() && !queue.front()) {
        queue.pop_front();
    }
    if (!queue.empty()) {
        const Ref<InteractiveObject> pooled = queue.front();
        queue.pop_front();
        GameLog::LogFormat("从交互物品池获取资源：{0}", EnumName(key));
        callback(*pooled);
        return;
    }

    GameLog::LogFormat("交互物品池中没有资源：{0},新建资源", EnumName(key));
    // The load is asynchronous, so the lambda holds its own copies of the configuration and the
    // callback instead of referring to the caller's.
    ResMgr::LoadAsync(EnumName(key), ResSuffix::prefab, Unowned([tempInfo, callback](Ptr<IRes> res) {
                          const Ref<InteractiveObject> made = ResKitExstensions::Instantiate<InteractiveObject>(
                              res, GameSceneObjects::Instance().MPropTrans(), LevelText::ToVector(tempInfo.position),
                              LevelText::ToVector(tempInfo.rotation));
                          // A failed instantiation ends here without calling back, so a caller
                          // must not wait for the callback. On success Init comes first, and the
                          // caller gets a machine with its wiring and states in place.
                          if (!made) return;
                          made->Init(tempInfo);
                          callback(*made);
                      }));
}

void InteractiveObject::OnCreated() {
    // The pose has to be read before Init copies it into resetAngle and resetPosition. The other
    // way round both would hold zeros, and a moving platform would compute its target from the
    // origin.
    defaultAngle = Owner().LocalEulerAngles();
    defaultPosition = Owner().LocalPosition();
    if (interactiveObjectInfo.loadType == InteractiveLoadType::Static) Init(interactiveObjectInfo);
    if (!interactiveObjectInfo.bindObject) interactiveObjectInfo.bindObject = Owner();
}

void InteractiveObject::Init(const InteractiveObjectInfo& info) {
    meshRenderer = Owner().GetComponent<Renderer>();
    // A static machine passes its own interactiveObjectInfo, so this copies it onto itself. For a
    // machine made at run time the copy must precede the wiring below, which reads the receivers
    // and senders from it.
    interactiveObjectInfo = info;
    if (CanReceiverEvent()) InitEventReceiver();
    if (CanSendEvent()) InitEventSender();
    // The first state is assigned directly, not through AddStation. It is also kept in
    // defaultState, because UpdateState overwrites interactiveObjectInfo.state on later changes
    // and that field cannot serve as the starting value.
    State = info.state;
    defaultState = info.state;

    AddCoexist(InteractiveState::On, {InteractiveState::Off, InteractiveState::Interacting});
    AddCoexist(InteractiveState::Off, {InteractiveState::On, InteractiveState::Interacting});
    AddCoexist(InteractiveState::Unlock, {InteractiveState::Lock});
    AddCoexist(InteractiveState::Lock,
               {InteractiveState::Unlock, InteractiveState::On, InteractiveState::Off, InteractiveState::Interacting});
    AddMutex(InteractiveState::Lock, {InteractiveState::On});

    resetAngle = defaultAngle;
    resetPosition = defaultPosition;
    curTriggerCount = info.triggerCount;
    UpdateColor();
}

void InteractiveObject::InitEventReceiver() {
    BuildEventReceivers(interactiveObjectInfo.eventReceivers);
}

void InteractiveObject::InitEventSender() {
    BuildEventSenders(interactiveObjectInfo.eventSenders);
}

// The key is made at the first call and then kept, so the uid must be final by then: uid 12 gives
// "12", and a later change of the uid leaves that text as it is.
std::string InteractiveObject::eventKey() const {
    if (eventKey_.empty()) eventKey_ = std::to_string(interactiveObjectInfo.uid);
    return eventKey_;
}

// OnCreated fills in an empty bindObject, but for a machine made by Allocate the Init that follows
// replaces the configuration and can empty it again. The fallback covers that case.
SceneObject& InteractiveObject::Bound() const {
    return interactiveObjectInfo.bindObject ? *interactiveObjectInfo.bindObject : Owner();
}

// A count of 0 means used up and -1 means unlimited. Interactive lowers only positive counts, so
// -1 never drifts: a triggerCount of 2 goes 2, 1, 0 and then refuses, while -1 stays -1.
bool InteractiveObject::CanTrigger() const {
    return curTriggerCount > 0 || curTriggerCount == -1;
}

bool InteractiveObject::CanInteractive() const {
    return interactiveObjectInfo.interactiveType == InteractiveType::Click && !ContainsState(InteractiveState::Lock) &&
           !ContainsState(InteractiveState::Interacting);
}

bool InteractiveObject::CanShowTips() const {
    return ContainsState(InteractiveState::Lock) && interactiveObjectInfo.isShowTips;
}

// The configuration is updated before the condition is sent, so that whoever reacts to the event
// and reads interactiveObjectInfo.state already finds the new state. The argument names just the
// state that was added, such as "Lock", not the whole set.
void InteractiveObject::OnAddStateSuccess(InteractiveState state, const Args& args) {
    UpdateState();
    SendEvent(ConditionID::AddStation, EnumName(state));
}

void InteractiveObject::OnRemoveStateSuccess(InteractiveState state, const Args& args) {
    UpdateState();
    SendEvent(ConditionID::RemoveStation, EnumName(state));
}

void InteractiveObject::SendEvent(ConditionID conditionID, const std::string& args) {
    if (!CanSendEvent()) return;
    GameLog::LogFormat("交互物品：{0} 发送条件 {1}", Owner().Name(), conditionID);
    // The qualified call reaches the base version; an unqualified one would call this override
    // again without end.
    IEventSender::SendEvent(conditionID, args);
}

// This entry is final, so kinds of machine extend OnReceiveEvent instead, and call the version
// here when they want the common responses too.
void InteractiveObject::ResponseEvent(Ref<IEventer> sender, ResponseID responseID, const std::string& eventType,
                                      const std::string& eventID, const std::string& eventArgs) {
    OnReceiveEvent(sender, responseID, eventType, eventID, eventArgs);
}

void InteractiveObject::OnReceiveEvent(Ref<IEventer> sender, ResponseID responseID, const std::string& eventType,
                                       const std::string& eventID, const std::string& eventArgs) {
    switch (responseID) {
        case ResponseID::Show:
            Owner().SetActive(true);
            break;
        case ResponseID::Hide:
            Owner().SetActive(false);
            break;
        case ResponseID::Lock:
            // The opposite state is removed before the new one is added, and each successful
            // change sends its own condition. The colour comes last because UpdateColor looks for
            // Lock in the finished state.
            RemoveStation(InteractiveState::Unlock);
            AddStation(InteractiveState::Lock);
            UpdateColor();
            break;
        case ResponseID::UnLock:
            RemoveStation(InteractiveState::Lock);
            AddStation(InteractiveState::Unlock);
            UpdateColor();
            break;
        case ResponseID::ShowDefaultEffect:
            ShowDefaultEffect();
            break;
        default:
            break;
    }
}

// The remaining count is checked here, before a delay can start; Interactive itself does not check
// it, so code that calls it directly is not limited by the count.
void InteractiveObject::OnTriggerEnter(Collider& other) {
    if (interactiveObjectInfo.interactiveType != InteractiveType::Trigger || !CanTrigger()) return;
    TriggerEnterLogic(other);
    if (IsRole(other)) ShowEnterEffect();
}

void InteractiveObject::TriggerEnterLogic(Collider& other) {
    if (interactiveObjectInfo.interactiveType != InteractiveType::Trigger || !IsRole(other)) return;

    const int uid = interactiveObjectInfo.uid;
    if (State == InteractiveState::Lock) {
        if (interactiveObjectInfo.isShowTips) Toast::ShowMsgById(interactiveObjectInfo.tipsContent);
        return;
    }
    const float delay = interactiveObjectInfo.delay;
    if (delay == 0) {
        GameLog::LogFormat("交互物品：{0} delay=0 立即交互", uid);
        Interactive();
        return;
    }

    GameLog::LogFormat("交互物品：{0} delay={1} 延迟交互", uid, delay);
    // A pending delay is stopped first, so at most one interaction waits at a time and the delay
    // counts from the latest entry. With a delay of 2, a role that enters, leaves after 1.5
    // seconds and returns waits the full 2 seconds again.
    StopDelayTrigger();
    delayTrigger = TimeTask::Allocate(delay, 1);
    delayTrigger
        ->AddEndListener(Bind(this,
                              [this, uid, delay] {
                                  GameLog::LogFormat("交互物品：{0} delay={1} 延迟时间到了 立即交互", uid, delay);
                                  // The finished task is let go before the interaction runs, so
                                  // that a StopDelayTrigger during it finds nothing to stop.
                                  delayTrigger = nullptr;
                                  Interactive();
                              }))
        .Start();
}

void InteractiveObject::OnTriggerExit(Collider& other) {
    if (interactiveObjectInfo.interactiveType != InteractiveType::Trigger) return;
    StopDelayTrigger();
    if (!IsRole(other)) return;
    ShowDefaultEffect();
    // For a machine worked by contact, the state Interacting ends when the role leaves, not when
    // the interaction's own timeline does.
    StopInteractive();
}

void InteractiveObject::StopDelayTrigger() {
    if (delayTrigger) delayTrigger->Stop();
    delayTrigger = nullptr;
}

// While the machine is locked neither effect changes, so it keeps the look it had when it was
// locked. ShowDefaultEffect follows the same rule.
void InteractiveObject::ShowEnterEffect() {
    if (ContainsState(InteractiveState::Lock)) return;
    if (interactiveObjectInfo.enterEffect) interactiveObjectInfo.enterEffect->SetActive(true);
    if (interactiveObjectInfo.defaultEffect) interactiveObjectInfo.defaultEffect->SetActive(false);
}

void InteractiveObject::ShowDefaultEffect() {
    if (ContainsState(InteractiveState::Lock)) return;
    if (interactiveObjectInfo.enterEffect) interactiveObjectInfo.enterEffect->SetActive(false);
    if (interactiveObjectInfo.defaultEffect) interactiveObjectInfo.defaultEffect->SetActive(true);
}

void InteractiveObject::UpdateColor() {
    if (!changeColor()) return;
    ChangeColor(ContainsState(InteractiveState::Lock) ? interactiveObjectInfo.disableColor
                                                      : interactiveObjectInfo.enableColor);
}

// The hooks run even when there is no renderer, so a kind can use them as its notice of the lock.
// They are chosen by comparing materials, so enableColor and disableColor must differ for the lock
// to reach the disabling hook.
void InteractiveObject::ChangeColor(const Ptr<Material>& material) {
    if (meshRenderer && material) meshRenderer->material = material;
    if (material == interactiveObjectInfo.enableColor) {
        OnInteractiveObjectEnable();
    } else {
        OnInteractiveObjectDisable();
    }
}

void InteractiveObject::TryInteractive() {
    const InteractiveObjectInfo& info = interactiveObjectInfo;
    if (info.interactiveTimeLineName.empty()) {
        GameLog::Log("机关装置--->>>直接交互");
        Interactive();
        return;
    }

    // A timeline that cannot be allocated does not block the player: the interaction simply
    // happens at once, without the scene before it.
    const Ref<TimeLineObject> timeLine = TimeLine::TryAllocate(info.interactiveTimeLineName);
    if (!timeLine) {
        Interactive();
        return;
    }
    WzTimeLine::DoTLOP(info.playOP1);
    GameLog::LogFormat("机关装置--->>>播放交互TL：{0}", info.interactiveTimeLineName);

    const Ref<BattleRole> role = BattleMediation::role;
    if (role) {
        role->AddStation(RoleState::Interacting);
        if (info.interactivePos)
            role->ViewCtrl->SetPosition(info.interactivePos->Position(), info.interactivePos->EulerAngles());
    }
    if (info.interactiveAnimator)
        timeLine->SetBinding(GameConst::SceneItemAnimator, Ref<Component>(info.interactiveAnimator));
    if (role && role->EquipmentCtrl->currentWeapon) {
        timeLine->SetBinding(GameConst::RoleAnimator, role->EquipmentCtrl->currentWeapon->roleHand);
    }
    timeLine->Owner().SetLocalPosition(info.interactiveTimeLinePos);
    timeLine->Owner().SetLocalEulerAngles(info.interactiveTimeLineRotation);
    // The interaction waits for the timeline to stop, and the role is released before it starts.
    // The role is looked up again because it may have changed meanwhile. The mask opened here is
    // closed from Interactive: at once when the machine has no timeline of its own, otherwise when
    // that timeline starts or cannot be allocated.
    timeLine->AddStopListener(Bind(this, [this] {
        WzTimeLine::DoTLOP(interactiveObjectInfo.cloaseOP1);
        UIMgr::OpenUIBlackMask(0, 1);
        if (BattleMediation::role) BattleMediation::role->RemoveStation(RoleState::Interacting);
        Interactive();
    }));
    timeLine->Play();
}

// Overrides call this version first and then add their own action. The condition goes out before
// the count is lowered, so a listener that reads curTriggerCount sees the value from before this
// interaction.
void InteractiveObject::Interactive() {
    SendEvent(ConditionID::Interactive, {});
    if (interactiveObjectInfo.timeLineName.empty()) {
        CloseBlackMask();
    } else {
        PlayOwnTimeLine();
    }
    if (curTriggerCount > 0) --curTriggerCount;
    const std::string& sound = interactiveObjectInfo.soundName;
    if (!sound.empty() && !IsConfigError(sound, "场景：{0}，交互物品：{1}上面 配置音效不正确：为 0,请检查并删除")) {
        AudioSystem::PlayAudio(sound, false);
    }
    Interacting();
}

// Only the literal text "0" counts as an error. An empty name means that nothing is configured,
// and the callers test for it beforehand.
bool InteractiveObject::IsConfigError(const std::string& name, const char* message) const {
    if (name != "0") return false;
    GameLog::LogError(Format(message, ActiveSceneName(), Owner().Name()));
    return true;
}

void InteractiveObject::PlayOwnTimeLine() {
    const InteractiveObjectInfo& info = interactiveObjectInfo;
    if (IsConfigError(info.timeLineName, "场景：{0}，交互物品：{1}上面 配置TimeLine不正确：为 0,请检查并删除")) return;

    WzTimeLine::DoTLOP(info.playOP2);
    GameLog::LogFormat("机关装置--->>>交互物品：{0}，播放time line ：{1}", Owner().Name(), info.timeLineName);
    const Ref<TimeLineObject> timeLine = TimeLine::TryAllocate(info.timeLineName);
    // Without a timeline the stop step is still carried out, so timelineEvent is sent and whatever
    // listens for it is not left waiting. The start hook is skipped in this case.
    if (!timeLine) {
        CloseBlackMask();
        OnTimeLineStopPlay();
        return;
    }
    timeLine->AddStartListener(Bind(this, [this] {
        CloseBlackMask();
        OnTimeLineStartPlay();
    }));
    timeLine->AddStopListener(Bind(this, [this] { OnTimeLineStopPlay(); }));
    timeLine->Owner().SetLocalPosition(info.interactiveTimeLinePos1);
    timeLine->Owner().SetLocalEulerAngles(info.interactiveTimeLineRotation1);
    timeLine->Play();
}

void InteractiveObject::OnTimeLineStopPlay() {
    const std::string& id = interactiveObjectInfo.timelineEvent;
    if (!id.empty()) EventCenter::SendEvent(EventType::Battle, id, Ref<IEventer>(this), std::string());
    WzTimeLine::DoTLOP(interactiveObjectInfo.cloaseOP2);
}

void InteractiveObject::OnInteractiveComplete() {
    if (interactiveObjectInfo.isRecycle) Recycle();
}

// The queue is chosen by interactivePrefab, the same key that Allocate looks up, so that field
// must not change during use. Call this once per use: a second call would queue the machine twice,
// and two callers could then receive it.
void InteractiveObject::Recycle() {
    OnRecycled();
    interactiveObjectPool()[interactiveObjectInfo.interactivePrefab].push_back(this);
}

void InteractiveObject::OnRecycled() {
    Owner().SetActive(false);
    GameLog::LogFormat("UID={0}的交互物品回收到物品池", interactiveObjectInfo.uid);
}

// The operator creates an empty queue for this template if there is none; the machine itself
// enters a queue only through Recycle.
void InteractiveObject::Add2Pool() {
    interactiveObjectPool()[interactiveObjectInfo.interactivePrefab];
}

// Reset is virtual, and an override such as MovableMachine's does not call the version here, so
// the state, count and colour are restored in this method as well. The pose is applied after
// Reset, because Reset may renew resetAngle and resetPosition.
void InteractiveObject::OnBattleRestart() {
    curTriggerCount = interactiveObjectInfo.triggerCount;
    State = defaultState;
    isInteracting = false;
    ResetEventReceivers();
    UpdateColor();
    Reset();
    Owner().SetLocalEulerAngles(resetAngle);
    Owner().SetLocalPosition(resetPosition);
}

void InteractiveObject::Reset() {
    State = defaultState;
    interactiveObjectInfo.state = defaultState;
    resetAngle = defaultAngle;
    resetPosition = defaultPosition;
    curTriggerCount = interactiveObjectInfo.triggerCount;
    UpdateColor();
}

void InteractiveObject::DisposeWiring() {
    DisposeEventReceivers();
    eventSenders.clear();
    StopDelayTrigger();
}

void InteractiveObject::OnDestroyed() {
    // The call is virtual, so timers and tweens that a derived kind stops in its own DisposeWiring
    // end here too.
    DisposeWiring();
}

}  // namespace Game
