/*
 * Keeps the buffs that are active on one carrier. A buff enters the list from its own start action
 * and leaves it from its end action, so a duration that runs out and a call to Stop take the same
 * way out. An id that is already active gains a layer instead of a second entry.
 */
#include "game/role/buffs/buff_ctrl.h"

#include <algorithm>

#include "framework/core/log/game_log.h"
#include "game/data/config/entry_data.h"
#include "game/role/buffs/buff.h"
#include "game/role/buffs/buff_system.h"
#include "game/role/buffs/buffer.h"

namespace Game {
namespace {

/// A copy, because ending one buff may add or remove others.
std::vector<Ptr<Buff>> NewestFirst(const std::vector<Ptr<Buff>>& buffs) {
    return {buffs.rbegin(), buffs.rend()};
}

bool IsClearedAt(const BuffData& row, BuffClearWhen when) {
    return when == BuffClearWhen::RoleDie ? row.isClearWhenRoleDie : row.isClearWhenRestart;
}

}  // namespace

Ptr<Buff> BuffCtrl::DoAddBuff(int id, Ref<Buffer> carrier, const Args& args) {
    if (const Ptr<Buff> active = IsActiveBuff(id)) {
        active->AddLayers(1);
        OnBuffListChange.Raise(active, BuffChangeType::AddLayer);
        return active;
    }

    Ptr<Buff> buff = BuffSystem::Instance().GetBuffById(id);
    if (!buff) return nullptr;
    // The weaker buff is only detached: its ending effect would undo what the new one does.
    if (const Ptr<Buff> weaker = IsSameGroupBuff(*buff->data)) RemoveBuff(weaker);

    const Ref<Buff> link = buff;
    // Carrier and both actions must be in place before Start: it runs the start action, which
    // lists the buff, and a kind such as Buff_RevertMaxHp then acts on buffer at once.
    buff->buffer = carrier;
    buff->AddOnTimeStart(Bind(this, [this, link] { AddBuff(link); }));
    buff->AddOnTimeEnd(Bind(this, [this, link] { RemoveBuff(link); }));
    buff->Start(args);
    return buff;
}

Ptr<Buff> BuffCtrl::AddBuff(int id, Ref<Buffer> carrier, const Args& args) {
    return DoAddBuff(id, carrier, args);
}

Ptr<Buff> BuffCtrl::AddBuff(const EntryData& entryData, Ref<Buffer> carrier, const Args& args) {
    return DoAddBuff(entryData.buffId, carrier, args);
}

std::vector<Ptr<Buff>> BuffCtrl::AddBuffs(Ref<Buffer> carrier, const std::vector<int>& ids, const Args& args) {
    std::vector<Ptr<Buff>> buffs;
    buffs.reserve(ids.size());
    for (const int id : ids) {
        // Keeps the results in step with ids: an id without a row leaves a null in its place.
        buffs.push_back(DoAddBuff(id, carrier, args));
    }
    return buffs;
}

void BuffCtrl::RemoveBuff(int id) {
    if (const Ptr<Buff> buff = IsActiveBuff(id)) StopAndRemove(buff);
}

void BuffCtrl::ClearAllBuff() {
    for (const Ptr<Buff>& buff : NewestFirst(buffList)) {
        StopAndRemove(buff);
    }
    // Also drops a buff that was added while the loop ran, which the copy does not hold.
    buffList.clear();
}

void BuffCtrl::Clear(BuffClearWhen when) {
    for (const Ptr<Buff>& buff : NewestFirst(buffList)) {
        if (!IsClearedAt(*buff->data, when)) continue;
        StopAndRemove(buff);
        GameLog::LogFormat("BuffCtrl--->>>{0}移除了id={1}的buff", buffer->ToString(), buff->data->ID);
    }
}

void BuffCtrl::ReduceDuration(int id, float time) {
    if (const Ptr<Buff> buff = IsActiveBuff(id)) buff->ReduceDuration(time);
}

void BuffCtrl::PauseBuff() {
    for (const Ptr<Buff>& buff : std::vector(buffList)) {
        buff->Pause();
    }
}

void BuffCtrl::UnPauseBuff() {
    for (const Ptr<Buff>& buff : std::vector(buffList)) {
        buff->UnPause();
    }
}

bool BuffCtrl::IsHaveBuff(int id) const {
    return static_cast<bool>(IsActiveBuff(id));
}

void BuffCtrl::AddBuff(Ptr<Buff> buff) {
    buffList.push_back(buff);
    OnBuffListChange.Raise(buff, BuffChangeType::Add);
}

void BuffCtrl::RemoveBuff(Ptr<Buff> buff) {
    buff->buffer = nullptr;
    std::erase(buffList, buff);
    OnBuffListChange.Raise(buff, BuffChangeType::Remove);
}

// Stop normally unlists the buff through its end action; the second check catches one whose end
// action was replaced. The first skips a buff that an earlier ending in the same loop has already
// removed, so that its end does not run twice.
void BuffCtrl::StopAndRemove(Ptr<Buff> buff) {
    if (std::ranges::count(buffList, buff) > 0) buff->Stop();
    if (std::ranges::count(buffList, buff) > 0) RemoveBuff(buff);
}

Ptr<Buff> BuffCtrl::IsActiveBuff(int id) const {
    const auto found = std::ranges::find_if(buffList, [id](const Ptr<Buff>& buff) { return buff->data->ID == id; });
    return found == buffList.end() ? nullptr : *found;
}

// An active buff of level 1 gives way to a new one of level 2 in the same group. An active level 2
// or 3 is not found, so it stays beside the newcomer.
Ptr<Buff> BuffCtrl::IsSameGroupBuff(const BuffData& row) const {
    const auto found = std::ranges::find_if(buffList, [&](const Ptr<Buff>& buff) {
        return buff->data->group == row.group && buff->data->level < row.level;
    });
    return found == buffList.end() ? nullptr : *found;
}

}  // namespace Game
