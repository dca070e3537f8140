#pragma once

#include <vector>

#include "engine/core/signal.h"
#include "engine/core/value.h"
#include "game/battle/battle_states.h"

namespace Game {

class Buff;
class Buffer;
struct BuffData;
struct EntryData;

TORVEX_ENUM(BuffClearWhen, RoleDie = 0, Restart = 1);
TORVEX_ENUM(BuffChangeType, Add = 0, Remove = 1, Reset = 2, AddLayer = 3);

/// The active buffs of one carrier.
class BuffCtrl final : public Object {
public:
    explicit BuffCtrl(Ref<Buffer> owner) : buffer(owner) {}

    /// Gives the buff that now stands for the id, or null for an id without a row.
    Ptr<Buff> DoAddBuff(int id, Ref<Buffer> carrier, const Args& args = {});
    Ptr<Buff> AddBuff(int id, Ref<Buffer> carrier, const Args& args = {});
    Ptr<Buff> AddBuff(const EntryData& entryData, Ref<Buffer> carrier, const Args& args = {});
    std::vector<Ptr<Buff>> AddBuffs(Ref<Buffer> carrier, const std::vector<int>& ids, const Args& args = {});

    void RemoveBuff(int id);
    void ClearAllBuff();
    void Clear(BuffClearWhen when);
    void OnBattleFlowGameEnd(BattleResult result) { ClearAllBuff(); }

    void ReduceDuration(int id, float time);
    void PauseBuff();
    void UnPauseBuff();
    bool IsHaveBuff(int id) const;

    /// A listener may hear `Remove` for a buff that is gone already, and `AddLayer` when no layer was added.
    Signal<Ptr<Buff>, BuffChangeType> OnBuffListChange;
    /// In the order they started.
    std::vector<Ptr<Buff>> buffList;
    Ref<Buffer> buffer;

private:
    void AddBuff(Ptr<Buff> buff);
    void RemoveBuff(Ptr<Buff> buff);
    Ptr<Buff> IsActiveBuff(int id) const;
    Ptr<Buff> IsSameGroupBuff(const BuffData& row) const;
    void StopAndRemove(Ptr<Buff> buff);
};

}  // namespace Game
