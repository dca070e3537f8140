#pragma once

#include <optional>
#include <string>

#include "framework/core/pools/prefab_poolable.h"
#include "framework/core/time/timer_slot.h"
#include "game/data/enums/item_enums.h"

namespace Engine {
class RigidBody;
}

namespace Torvex {
class FollowTween;
}

namespace Game {

class IItemCollector;

TORVEX_ENUM(PickableItemType, BattleSupply = 0, Item = 1, Currency = 2, EXP = 3, Prop = 4, SceneBattleSupply = 5);

/// The notice of one pick-up.
struct PickableObjetInfo {
    PickableObjetInfo() = default;
    PickableObjetInfo(std::string icon, int count, Quality quality)
        : icon(std::move(icon)), count(count), quality(quality) {}

    std::string icon;
    int count = 0;
    Quality quality = Quality::Gray;
};

/// Something that lies on the ground to be picked up.
class IPickableObject {
public:
    virtual PickableItemType pickableItemType() const = 0;
    virtual Ref<SceneObject> location() const = 0;
    virtual void OnReadyPickUp() = 0;
    /// What was taken; nothing for a kind that tells nobody.
    virtual std::optional<PickableObjetInfo> OnPickUp() = 0;
    /// True when this call started the pick-up.
    virtual bool TryFly2Target(Ref<IItemCollector> collector) = 0;
    virtual bool canPick() const = 0;

protected:
    ~IPickableObject() = default;
};

/// What every pickable kind does: it waits out its trigger delay, looks for a collector near enough each frame, flies
/// to it, applies itself and goes back to its pool.
class PickableObjectBase : public IPrefabPoolable, public IPickableObject {
public:
    static constexpr float kFollowSpeed = 10;

    Ref<SceneObject> location() const override { return const_cast<SceneObject*>(&Owner()); }
    bool canPick() const override { return canPick_; }
    bool TryFly2Target(Ref<IItemCollector> collector) override;
    void OnReadyPickUp() override;
    /// Back to the pool, unless the kind keeps itself in place.
    void TryRecycle();

    void OnAllocate() override;
    void OnRecycled() override;
    void OnRemoved() override;

    int id = 0;
    int count = 1;
    float followSpeed = kFollowSpeed;
    std::string pickUpSound = "bs_r_shiwu";
    /// Only supplies dropped by monsters have it.
    bool isMonsterDrop = false;

protected:
    void OnCreated() override;
    void OnFrame() override;

    virtual bool PickUpCondition() { return true; }
    virtual bool isTipsOnPickUp() const { return true; }
    /// Whole seconds before it can be taken.
    virtual int triggerDelay() const { return 0; }
    virtual bool isFly() const { return true; }
    virtual bool canRecycle() const { return true; }
    virtual void OnObjFlyColorFade() {}

    void SetPlace(int rowId, Vector3 pos, Vector3 angle, int units);
    void FreezeBody();
    void ReleaseBody();
    void SetCanPick(bool value) { canPick_ = value; }

    bool isTrigged = false;
    bool isPicked = false;
    TimerSlot timeTask;

private:
    void FinishPickUp();
    void KillFlight();

    Ref<RigidBody> body_;
    Ptr<FollowTween> followTween_;
    bool canPick_ = false;
};

/// A pickable of the row class T and the kind K, pooled by its concrete class L.
template <class T, class K, class L>
class PickableObject : public PickableObjectBase {
public:
    L& entity() { return static_cast<L&>(*this); }
    Pool& ClassPool() const final { return SafeObjectPool<L>::Instance(); }

    void Init(int rowId, Ptr<T> row, Vector3 pos, Vector3 angle, int units) {
        data = std::move(row);
        SetPlace(rowId, pos, angle, units);
    }

    K subType{};
    Ptr<T> data;
};

/// Makes the pickable of a drop type and an id.
class PickableObjFactory {
public:
    /// `args` holds the count, and for a scene supply the delay before it shows again. Nothing, after an error line,
    /// for an unknown id or a type without a kind.
    static Ref<IPickableObject> Allocate(DropType dropType, int id, Vector3 pos, Vector3 angle, const Args& args);
};

}  // namespace Game
