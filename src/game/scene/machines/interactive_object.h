#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/callback.h"
#include "engine/render/material.h"
#include "engine/scene/component.h"
#include "framework/core/states/state.h"
#include "game/battle/timelines/wz_time_line.h"
#include "game/scene/scene_events.h"

namespace Engine {
class Renderer;
}  // namespace Engine

namespace Torvex {
class TimeTask;
}

namespace Game {

TORVEX_FLAGS(InteractiveState, Lock = 1, Unlock = 2, On = 4, Off = 8, Interacting = 16);
TORVEX_ENUM(InteractiveType, None = 0, Trigger = 1, Click = 2, Shoot = 3);
TORVEX_ENUM(InteractiveLoadType, Static = 0, Dynamic = 1);
/// The templates of the machines made at run time; a value's name is its template's.
TORVEX_ENUM(InteractivePrefab, BloodBag = 0, P2 = 1);
TORVEX_ENUM(TipsShowMode, Always = 0, Fade = 1, Shake = 2);
TORVEX_ENUM(InteractiveObjectType, InteractiveItem = 0, Door = 1, FloatingMachine = 2, MovableMachine = 3,
            RotatableMachine = 4, TransferDoor = 5, CyclicityMachine = 6, ShellMachine = 7, OpenDoorKey = 8,
            DoorLock = 9, SceneMusicTrigger = 10, Bangalore = 11, ConveyorBelt = 12, Blower = 13, TrackingTurret = 14);

/// A machine's configuration, as the scene sets it or code builds it.
struct InteractiveObjectInfo {
    /// Names the machine in the log; its decimal text is the machine's event key.
    int uid = 0;
    InteractiveLoadType loadType = InteractiveLoadType::Static;
    /// The part that moves; the machine itself when left empty.
    Ref<SceneObject> bindObject;
    InteractivePrefab interactivePrefab = InteractivePrefab::BloodBag;
    /// "x_y_z", where a machine made at run time stands.
    std::string position;
    std::string rotation;
    /// Interactions allowed; -1 for any number.
    int triggerCount = 1;
    Ptr<Material> enableColor;
    Ptr<Material> disableColor;
    /// Shown while the role stands in the volume, and `defaultEffect` otherwise.
    Ref<SceneObject> enterEffect;
    Ref<SceneObject> defaultEffect;
    /// Seconds between entering the volume and the interaction.
    float delay = 0;
    bool isShowTips = false;
    TipsShowMode tipsShowMode = TipsShowMode::Always;
    /// A text key.
    std::string tipsContent;
    Ref<SceneObject> tipsPosition;
    InteractiveType interactiveType = InteractiveType::Trigger;
    Ref<SceneObject> clickBtnPosition;
    /// Played before the interaction, with the role and the machine animated together.
    std::string interactiveTimeLineName;
    Vector3 interactiveTimeLinePos{0};
    Vector3 interactiveTimeLineRotation{0};
    TLOP playOP1 = TLOP::None;
    TLOP cloaseOP1 = TLOP::None;
    Ref<Animator> interactiveAnimator;
    /// Where the role stands during that timeline.
    Ref<SceneObject> interactivePos;
    /// The machine's own, played at every interaction.
    std::string timeLineName;
    Vector3 interactiveTimeLinePos1{0};
    Vector3 interactiveTimeLineRotation1{0};
    /// Sent on the battle's channel when the machine's own timeline stops.
    std::string timelineEvent;
    TLOP playOP2 = TLOP::None;
    TLOP cloaseOP2 = TLOP::None;
    /// A machine made at run time goes back to its pool when its interaction is complete.
    bool isRecycle = false;
    std::string soundName;
    /// The first state, and afterwards the current one.
    InteractiveState state = InteractiveState::Unlock;
    std::vector<EventReciverItem<ResponseID>> eventReceivers;
    std::vector<EventSenderItem<ConditionID>> eventSenders;
    /// Whether fans, rotating machines and shell machines run.
    bool isEnable = true;
};

/// A machine of the scene: a door, a key, a lift, a fan, a barrel. It holds states by fixed rules, answers the events
/// that it is configured to hear, and reports its own conditions as events; machines never call each other.
class InteractiveObject : public Component,
                          public IState<InteractiveState>,
                          public IEventReceiver<ResponseID>,
                          public IEventSender<ConditionID> {
public:
    using Allocated = Callback<void(InteractiveObject&)>;

    /// A machine made at run time: from the pool of its template, or loaded and initialised.
    static void Allocate(const InteractiveObjectInfo& tempInfo, Allocated callback);

    /// Binds the configuration, builds the wiring and sets the rules of the states.
    virtual void Init(const InteractiveObjectInfo& info);
    /// Back to the first state, trigger count and pose.
    virtual void Reset();
    /// At the start of every battle.
    virtual void OnBattleRestart();
    /// When the battle is left.
    virtual void OnGameEnd() {}
    virtual InteractiveObjectType interactiveObjectType() const = 0;

    /// An interaction that the player asks for: through the interaction timeline when there is one.
    void TryInteractive();
    virtual void Interactive();
    void StopInteractive() { UnInteracting(); }
    void OnInteractiveComplete();
    /// The arguments of the organ that carries the machine.
    virtual void InitDataFromOrganObject(const std::string& args) {}

    bool CanTrigger() const;
    bool CanInteractive() const;
    bool CanShowTips() const;
    bool CanReceiverEvent() const { return !interactiveObjectInfo.eventReceivers.empty(); }
    bool CanSendEvent() const { return !interactiveObjectInfo.eventSenders.empty(); }

    std::string eventKey() const override;
    void InitEventReceiver() override;
    void InitEventSender() override;
    void ResponseEvent(Ref<IEventer> sender, ResponseID responseID, const std::string& eventType,
                       const std::string& eventID, const std::string& eventArgs) final;
    void SendEvent(ConditionID conditionID, const std::string& args) override;
    bool TryPredicate(ConditionID, const std::string&, const std::string&) override { return true; }

    void UpdateColor();
    void ChangeColor(const Ptr<Material>& material);
    void ShowEnterEffect();
    void ShowDefaultEffect();
    void Interacting() { AddStation(InteractiveState::Interacting); }
    void UnInteracting() { RemoveStation(InteractiveState::Interacting); }
    /// Copies the state into the configuration.
    void UpdateState() { interactiveObjectInfo.state = State; }
    void Recycle();
    void Add2Pool();

    InteractiveObjectInfo interactiveObjectInfo;
    /// The kind's own busy flag, which the state `Interacting` is not.
    bool isInteracting = false;
    int curTriggerCount = 0;

protected:
    void OnCreated() override;
    void OnDestroyed() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    void OnAddStateSuccess(InteractiveState state, const Args& args) override;
    void OnRemoveStateSuccess(InteractiveState state, const Args& args) override;

    /// Whether the material shows the lock.
    virtual bool changeColor() const { return false; }
    virtual void OnInteractiveObjectDisable() {}
    virtual void OnInteractiveObjectEnable() {}
    virtual void TriggerEnterLogic(Collider& other);
    virtual void OnRecycled();
    virtual void OnReceiveEvent(Ref<IEventer> sender, ResponseID responseID, const std::string& eventType,
                                const std::string& eventID, const std::string& eventArgs);
    virtual void OnTimeLineStartPlay() {}
    virtual void OnTimeLineStopPlay();
    /// Stops the receivers and senders; kinds that hold timers or tweens stop those too.
    virtual void DisposeWiring();

    /// The part that moves, which is never empty once the machine exists.
    SceneObject& Bound() const;
    void StopDelayTrigger();

    Vector3 defaultAngle{0};
    Vector3 defaultPosition{0};
    Vector3 resetAngle{0};
    Vector3 resetPosition{0};
    InteractiveState defaultState = InteractiveState::Unlock;
    Ref<Renderer> meshRenderer;
    Ptr<TimeTask> delayTrigger;

private:
    void PlayOwnTimeLine();
    bool IsConfigError(const std::string& name, const char* message) const;

    static std::map<InteractivePrefab, std::deque<Ref<InteractiveObject>>>& interactiveObjectPool();

    mutable std::string eventKey_;
};

}  // namespace Game
