#pragma once

#include <vector>

#include "game/data/config/battle_data.h"
#include "game/scene/pickables/pickable_object.h"

namespace Game {

/// Ammunition or health that a monster has dropped. It can be taken after a second, flies to a role that needs it, and
/// vanishes after twenty seconds. Every supply, the scene's too, rests in its pool.
class BattleSupplyObject : public PickableObject<BattleSupplyData, BattleSupplyType, BattleSupplyObject> {
public:
    static constexpr float kAutoRecycleTime = 20;

    /// Nothing when the supply table lacks the row.
    static Ref<BattleSupplyObject> Allocate(int id, Vector3 pos, Vector3 angle);

    PickableItemType pickableItemType() const override { return PickableItemType::BattleSupply; }
    /// Gives the role what the row holds.
    std::optional<PickableObjetInfo> OnPickUp() override;

    void OnAllocate() override;
    void OnRecycled() override;
    void OnRemoved() override;
    void OnClear() override;

protected:
    virtual bool isAutoRecycle() const { return true; }
    bool PickUpCondition() override;
    bool isTipsOnPickUp() const override { return false; }
    int triggerDelay() const override { return 1; }

    TimerSlot autoRecycleTT;
};

/// A supply that the level places. It is used where it stands, a unit at a time, and hides for `delay` seconds after
/// each use until its units are gone; with none to begin with it never runs out.
class SceneConfigBattleSupply : public BattleSupplyObject {
public:
    static constexpr float kTriggerInterval = 3;

    static Ref<SceneConfigBattleSupply> Allocate(int id, Vector3 pos, Vector3 angle, int count, float delay);

    PickableItemType pickableItemType() const override { return PickableItemType::SceneBattleSupply; }
    std::optional<PickableObjetInfo> OnPickUp() override;
    /// The PVP opponent takes a unit.
    void OnPickUpByAIPlayer();

    void OnRecycled() override;
    void OnRemoved() override;
    void OnClear() override;

    int count = 0;
    float delay = 0;
    /// Hidden while it waits to show again.
    std::vector<Ref<SceneObject>> view;

protected:
    bool isAutoRecycle() const override { return false; }
    int triggerDelay() const override { return 0; }
    bool isFly() const override { return false; }
    bool canRecycle() const override { return count == 0; }
    virtual float triggerInterval() const { return kTriggerInterval; }

    /// Only one refusal message in each interval.
    bool MayTellAgain();

    TimerSlot triggerIntervalTimeTask;

private:
    /// Takes a unit away; true when that was the last.
    bool SpendUnit();
    void HideForAWhile();
    void ShowAgain();

    TimerSlot showTimeTask_;
};

/// Refuses a role whose reserve of its ammunition is full, and says so.
class BulletBox final : public SceneConfigBattleSupply {
protected:
    bool PickUpCondition() override;
};

/// Refuses a role at full health, and says so.
class LifePotion final : public SceneConfigBattleSupply {
protected:
    bool PickUpCondition() override;
};

}  // namespace Game
