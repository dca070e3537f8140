#pragma once

#include <string>

#include "engine/core/routine.h"
#include "framework/core/events/event_center.h"
#include "framework/resources/animation/time_line_object.h"
#include "framework/resources/loading/res.h"
#include "framework/ui/guide/guide_step.h"
#include "game/battle/battle_listeners.h"
#include "game/battle/level/monster_info.h"
#include "game/data/event_id.h"
#include "game/namespace.h"
#include "game/scene/pickables/monster_drop_objects.h"

namespace Torvex {
class Panel;
class TimeTask;
}  // namespace Torvex

namespace Game {

class SceneTriggerItem;

// The game's own guide steps. A guide file names one by "customScript" and gives it "customArgs"; each parses its
// arguments when the guides are loaded. An action step ends inside its `Start`; a wait step holds one listener until
// what it waits for happens, and drops it before it ends.

/// Equips the item unless one of that id is equipped.
class CustomGuide_AddEquipItem final : public CustomGuide {
public:
    void Start() override;
};

/// Adds one of the item to the backpack, each time.
class CustomGuide_AddSkinKey final : public CustomGuide {
public:
    void Start() override;
};

/// Adds one of the item to the backpack unless the backpack holds that id.
class CustomGuide_PutItemInBag final : public CustomGuide {
public:
    void Start() override;
};

/// Unequips every equipped item of that id, and takes one from each backpack entry of it.
class CustomGuide_RemoveItem final : public CustomGuide {
public:
    void Start() override;
};

/// Cuts the battle role's hp by a fraction of what it has.
class CustomGuide_ChangePlayerCurHp final : public CustomGuide {
public:
    void Start() override;
};

/// "mode@level": starts that battle; a few steps darken the screen first.
class CustomGuide_EnterLevel final : public CustomGuide {
public:
    void Start() override;
};

/// "x_y_z": plays the unlock effect of the handbook there.
class CustomGuide_CreateUnlockItem final : public CustomGuide {
public:
    void Start() override;
};

/// Takes the owned pet of that kind into battle.
class CustomGuide_SetPetStatus final : public CustomGuide {
public:
    void Start() override;
};

/// Puts that weapon in the role's hand, and announces it as found.
class CustomGuide_EquipItem final : public CustomGuide {
public:
    void Start() override;
};

/// Announces the weapon as found.
class CustomGuide_GetWeapon final : public CustomGuide {
public:
    void Start() override;
};

/// Announces that a control is unlocked.
class CustomGuide_UnlockItem final : public CustomGuide {
public:
    void Start() override;
};

/// Nothing ends it.
class CustomGuide_Joystick final : public CustomGuide {};

/// Nothing ends it.
class CustomGuide_TouchPad final : public CustomGuide {
public:
    void Start() override;
};

/// Ends on "EventID_OnShowUseBtn", which nothing sends.
class CustomGuide_ShowUseBtn final : public CustomGuide {
public:
    void Start() override;

private:
    void OnEvent();
};

/// Points the marker at a trigger item of the scene, and ends when it has been picked up. Without such an item it logs
/// and ends at once.
class CustomGuide_PickUpItem final : public CustomGuide {
public:
    void Start() override;

private:
    void OnPickEnd();
    Ref<SceneTriggerItem> item_;
};

/// Shows the model of a trigger item of the scene, or of the one found last; without either it logs and ends.
class CustomGuide_ShowTriggerItem final : public CustomGuide {
public:
    void Start() override;

    /// The last one found. It does not keep the item alive beyond its scene.
    static inline Ref<SceneTriggerItem> item;
};

/// Sets the enhance level of the equipped weapon of that sub type back to 0, at every load while its guide is
/// unfinished. Without such a weapon it logs and changes nothing.
class CustomGuide_ResetEntryLevel final : public CustomGuide {
public:
    void Start() override;
    void InitOnUnFinish() override;
};

/// The wait is the step's delay.
class CustomGuide_WaitSecond final : public CustomGuide {
public:
    void Start() override;
};

/// Ends when a scene object exists at that path.
class CustomGuide_WaitButtonLoaded final : public CustomGuide {
public:
    void Start() override;

private:
    Routine WaitForObject();
};

/// A step that listens to the battle from its start until it has ended.
class BattleWaitStep : public CustomGuide, public virtual IListener {
public:
    void Start() override;
    void Stop() override;
};

/// Ends after that many monster deaths since its start.
class CustomGuide_WaitKillMonster final : public BattleWaitStep, public IMonsterAddStateListener {
public:
    void OnMonsterAddState(FrameMonster& monster, MonsterState state, const Args& args) override;

    int count = 0;
};

/// Ends when a boss dies.
class CustomGuide_WaitKillBoss final : public BattleWaitStep, public IMonsterAddStateListener {
public:
    void OnMonsterAddState(FrameMonster& monster, MonsterState state, const Args& args) override;
};

/// Ends when a monster leaves its birth.
class CustomGuide_WaitMonsterBornEnd final : public BattleWaitStep, public IMonsterRemoveStateListener {
public:
    void OnMonsterRemoveState(FrameMonster& monster, MonsterState state, const Args& args) override;
};

/// Ends in the first frame with a stiff monster, which can then be executed.
class CustomGuide_WaitMonsterStiff final : public CustomGuide {
public:
    void Start() override;

private:
    void OnUpdate();
    bool isWaiting_ = false;
};

/// Ends when a weapon fires.
class CustomGuide_WaitShoot final : public CustomGuide, public IWeaponAddStateListener {
public:
    void Start() override;
    void OnWeaponAddState(WeaponState state, Weapon4Battle& sender, const Args& args) override;
};

/// Ends when the player switches weapons.
class CustomGuide_WaitSwitchWeapon final : public CustomGuide, public IPlayerOperateListener {
public:
    void Start() override;
    void OnPlayerOperate(PlayerOperate operate, const Args& args) override;
};

/// Ends when the battle is won; a defeat keeps it waiting.
class CustomGuide_WaitGameWin final : public CustomGuide, public IBattleFlowGameEnd {
public:
    void Start() override;
    void Stop() override;
    void OnBattleFlowGameEnd(BattleResult result) override;

private:
    /// The hub forgets its listeners when a battle is left, so after a defeat the step registers again for each level
    /// that is entered, to hear the win of a later battle.
    void OnEnterLevel(int level);
};

/// A step that ends at the first event of its channel and id that it awaits; it stops listening first.
template <class Payload>
class WaitEventStep : public CustomGuide {
public:
    void Start() override {
        CustomGuide::Start();
        EventCenter::AddListener(channel_, event_, Bind(this, &WaitEventStep::OnEvent));
    }

protected:
    WaitEventStep(const char* channel, const char* event) : channel_(channel), event_(event) {}
    virtual bool IsAwaited(const Payload& payload) const { return true; }

private:
    void OnEvent(Payload payload) {
        if (!IsAwaited(payload)) return;
        EventCenter::RemoveListener(channel_, event_, Bind(this, &WaitEventStep::OnEvent));
        Stop();
    }

    const char* channel_;
    const char* event_;
};

/// Ends when that level is entered.
class CustomGuide_WaitLevelEnter final : public WaitEventStep<int> {
public:
    CustomGuide_WaitLevelEnter() : WaitEventStep(EventType::Battle, EventID::EnterLevel) {}

private:
    bool IsAwaited(const int& level) const override;
};

/// "node_wave": ends when that wave of that node ends.
class CustomGuide_WaitMonsterWaveEnd final : public WaitEventStep<Ref<MonsterWaveInfo>> {
public:
    CustomGuide_WaitMonsterWaveEnd() : WaitEventStep(EventType::Battle, EventID::MonsterWaveEnd) {}

private:
    bool IsAwaited(const Ref<MonsterWaveInfo>& wave) const override;
};

/// Ends when a timeline of exactly that name has finished.
class CustomGuide_WaitTimeLineEnd final : public WaitEventStep<Ref<TimeLineObject>> {
public:
    CustomGuide_WaitTimeLineEnd() : WaitEventStep(EventType::Battle, EventID::TimeLinePlayComplete) {}

private:
    bool IsAwaited(const Ref<TimeLineObject>& timeLine) const override;
};

/// Ends when a timeline of exactly that name begins.
class CustomGuide_WaitTimeLineStart final : public WaitEventStep<Ref<TimeLineObject>> {
public:
    CustomGuide_WaitTimeLineStart() : WaitEventStep(EventType::Battle, EventID::TimeLinePlayBegan) {}

private:
    bool IsAwaited(const Ref<TimeLineObject>& timeLine) const override;
};

/// Ends when a timeline whose name contains the argument has finished.
class CustomGuide_WaitExecuteTLEnd final : public WaitEventStep<Ref<TimeLineObject>> {
public:
    CustomGuide_WaitExecuteTLEnd() : WaitEventStep(EventType::Battle, EventID::TimeLinePlayComplete) {}

private:
    bool IsAwaited(const Ref<TimeLineObject>& timeLine) const override;
};

/// Ends when an interactive item offers its button.
class CustomGuide_WaitReceiveEvent final : public WaitEventStep<Ref<Object>> {
public:
    CustomGuide_WaitReceiveEvent() : WaitEventStep(EventType::Battle, EventID::ShowInteractiveButton) {}
};

/// Ends when an interactive item offers its button.
class CustomGuide_WaitUseButton final : public WaitEventStep<Ref<Object>> {
public:
    CustomGuide_WaitUseButton() : WaitEventStep(EventType::Battle, EventID::ShowInteractiveButton) {}
};

/// Ends when a monster's unlock drop is picked up, whatever it unlocks.
class CustomGuide_WaitReceiveHandbookDrop final : public WaitEventStep<FunctionType> {
public:
    CustomGuide_WaitReceiveHandbookDrop() : WaitEventStep(EventType::Battle, EventID::OnUnlockDropMonsterDie) {}
};

/// "id@x_y_z@1": makes the scene's trigger item of that id there, shown with "1" and hidden otherwise, and keeps it as
/// the one found last. It ends once the item exists.
class CustomGuide_CreateTriggerItem final : public CustomGuide {
public:
    void Start() override;

private:
    void OnLoaded(Ptr<IRes> res);
};

/// Shows that pop-up at once, over a blur.
class CustomGuide_OpenPop final : public CustomGuide {
public:
    void Start() override;
};

/// Queues the pop-up of a newly unlocked feature.
class CustomGuide_OpenUnlockPop final : public CustomGuide {
public:
    void Start() override;
};

/// "0" or "1": ends when a dying monster leaves ammunition (0) or an item (1).
class CustomGuide_WaitDrop final : public BattleWaitStep, public IMonsterAddStateListener {
public:
    void OnMonsterAddState(FrameMonster& monster, MonsterState state, const Args& args) override;
};

/// Ends when that screen starts to open.
class CustomGuide_WaitUIOpen final : public CustomGuide {
public:
    void Start() override;

private:
    void OnPanelOpen(Panel& panel, const Args& args);
};

/// Ends when the player's name changes.
class CustomGuide_WaitPlayerNameChanged final : public CustomGuide {
public:
    void Start() override;

private:
    void OnNameChanged(const std::string& name);
};

/// Waits two seconds for each unlock animation still to play.
class CustomGuide_WaitPlayUnlockFunctionAni final : public CustomGuide {
public:
    void Start() override;

private:
    Ptr<Torvex::TimeTask> timer_;
};

}  // namespace Game
