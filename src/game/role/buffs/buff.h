#pragma once

#include "engine/core/callback.h"
#include "engine/core/value.h"
#include "game/data/properties/monster_property.h"
#include "game/data/properties/role_property.h"

namespace Engine {
class Sprite;
}

namespace Torvex {
class TimeTask;
}

namespace Game {

class IBuffer;
struct BuffData;

/// What buffs add to the figures of a role or of a monster.
struct BuffProperty : ChangableProperty<BuffProperty, IRoleChangableProperty, IWeaponChangableProperty,
                                        IMonsterChangableProperty, IDamageBoost, IDamageReduction> {
    static constexpr std::string_view kName = "BuffProperty";

    float DamageReduction_Base() const override { return r_damageReduction; }
};

/// One active instance of a BuffData row. A kind is made by the class name in the row, so it needs `TORVEX_TYPE` and
/// `TORVEX_CONSTRUCTOR(Kind, Ptr<BuffData>)`.
class Buff : public Object {
public:
    explicit Buff(Ptr<BuffData> data);

    void Start(const Args& args);
    /// Ends it before its time.
    void Stop();
    /// Gives it its full duration again.
    void Reset();
    void Pause() { OnPause(); }
    void UnPause() { OnUnPause(); }
    Buff& AddLayers(int count);
    virtual void ReduceDuration(float time);
    Ptr<Sprite> GetIcon() const;

    // What one layer adds to a carrier with these figures: by default the share that the row's property names.
    virtual BuffProperty UpdateProperty(const RoleChangableProperty& baseProperty);
    virtual BuffProperty UpdateProperty(const MonsterChangableProperty& baseProperty);

    // Each replaces the earlier one.
    Buff& AddOnTimeStart(Action action);
    Buff& AddOnTimeReset(Action action);
    Buff& AddOnTimeEnd(Action action);

    /// Empty once it has ended or been replaced.
    Ref<IBuffer> buffer;
    Ptr<BuffData> data;
    /// Null for a buff that lasts until it is removed.
    Ptr<TimeTask> timeTask;
    int curLayers = 1;
    bool canAddLayer = false;

protected:
    /// A kind calls this first, so that it is listed before it acts.
    virtual void OnStart(const Args& args);
    /// A kind calls this last: it loses its carrier here.
    virtual void OnEnd();
    virtual void OnReset();
    virtual void OnPause();
    virtual void OnUnPause();

private:
    Ptr<TimeTask> delayTime_;
    Action onTimeStart_;
    Action onTimeReset_;
    Action onTimeEnd_;
};

}  // namespace Game
