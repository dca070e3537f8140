#pragma once

#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/core/value.h"
#include "game/data/enums/damage_enums.h"
#include "game/namespace.h"

namespace Torvex {
class TimeTask;
}

namespace Game {

class FrameMonster;
class IBuffer;
class IEntryer;
class IPlayer;
struct EntryData;

/// One group of triggered entries in battle: it rolls its chance when its event comes, tells the HUD, and then adds
/// the entry's buff or does what its kind does. A kind is made by the name of its `EntryLogicType`, so it needs
/// `TORVEX_TYPE`.
class EntryEffect : public Object {
public:
    void Init(float probability, Ptr<EntryData> entryData, Ref<IBuffer> buffer, Ref<IEntryer> entryer,
              Ref<IPlayer> player);

    virtual void OnInit() {}
    /// Whether it acted.
    virtual bool Run(const Args& args);
    virtual void OnActive(const Args& args);
    virtual void OnActiveFunctional(const Args& args) {}
    virtual void Dispose() {}
    /// A battle of the same level starts again: what game end stopped is ready once more.
    virtual void OnRestart() {}

    /// 0 never, 1 always.
    float probability = 0;
    /// The leading entry of the group.
    Ptr<EntryData> entryData;
    Ref<IBuffer> buffer;
    Ref<IEntryer> entryer;
    Ref<IPlayer> player;
    /// False while it belongs to a weapon that is not in hand.
    bool canRun = true;

protected:
    /// The `_`-separated fields of the entry's arguments.
    std::vector<std::string> Fields() const;
    /// Field `index` as a number, 0 when it is missing or not one.
    float FloatField(size_t index) const;
    /// Tells the HUD that the entry acted.
    void AnnounceActive() const;
    /// Adds the entry's buff, when it has one, and says whether it did.
    bool AddEntryBuff(const Args& args);
};

/// The cool-down of an entry effect. Starting it greys the entry's icon on the HUD until it ends.
class EntryCoolDown {
public:
    bool isOk() const { return isOk_; }
    /// Without `isShow` the HUD is not told.
    void Start(EntryEffect& owner, float seconds, bool isShow = true);
    void Stop();
    /// Ready again, as after a restart.
    void Reset();

    /// Required cool-down: false while not ready; with the entry's cd at 0 or less, true without acting; otherwise
    /// cools and acts.
    bool RunPatternA(EntryEffect& owner, const Args& args);
    /// Optional cool-down: false while not ready; cools only when `cdTime` is above 0, and acts in every case.
    bool RunPatternB(EntryEffect& owner, float cdTime, const Args& args);

private:
    bool isOk_ = true;
    Ptr<TimeTask> cdTT_;
};

/// The monsters of the current node and then the summoned ones within `radius` of `center`, in list order.
void CollectNearMonsters(Vector3 center, float radius, std::vector<Ref<FrameMonster>>& into);
/// The same, walking both lists from their last to their first and leaving `except` out.
void CollectNearMonstersBackwards(Vector3 center, float radius, const FrameMonster* except,
                                  std::vector<Ref<FrameMonster>>& into);
/// Deals an entry's own damage to the monster's body, which raises no further entry. A monster without a body zone is
/// logged and skipped.
void HurtMonsterBody(FrameMonster& monster, DamageType damageType, const std::string& damageSubType, float value);

/// The monster carried by an event's argument, or null.
Ref<FrameMonster> MonsterArg(const Args& args, size_t index);

}  // namespace Game
