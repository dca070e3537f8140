/*
 * Requests monsters, keeps the ones that arrive and starts them once the use is awake. Each
 * request carries the generation and the summon round of its moment; the arrival callback compares
 * both with the current ones and either passes the monster to OnArrived or returns it to the
 * cache. Summon and Wake may come in either order: the loop in Wake starts earlier arrivals,
 * OnArrived starts later ones, and both go through WakeOne.
 */
#include "game/monsters/skills/monster_summons.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/core/format.h"
#include "game/battle/controllers/battle_monster_ctrl.h"
#include "game/battle/level/monster_info.h"
#include "game/monsters/frame_monster.h"
#include "game/role/damage/damagable.h"

namespace Game {
namespace {

constexpr float kTurnSpeed = 10;
constexpr float kTurnOffset = 10;

int CurrentRound() {
    return BattleMonsterCtrl::Instance().summonRound;
}

Ref<SceneObject> TargetOf(const Ref<FrameMonster>& caster) {
    if (!caster || !caster->Battle) return nullptr;
    const Ref<IDamagable> target = caster->Battle->targetDamagable;
    return target ? target->Trans() : nullptr;
}

}  // namespace

MonsterSummons::MonsterSummons(Ref<FrameMonster> caster, bool listOnArrival)
    : caster_(caster), listOnArrival_(listOnArrival) {}

void MonsterSummons::Summon(int dataId, MonsterModel model, Vector3 mark) {
    marks_.push_back(mark);
    const Ptr<MonsterInfo> info = New<MonsterInfo>();
    info->InitOnSummon(dataId, model, mark);
    // Counted before the request goes out, so that a callback run inside Allocate already finds
    // its own count to take off.
    ++pending_;
    // Unowned, so that a monster that outlives its summoner still goes back to the cache.
    FrameMonster::Allocate(info, Unowned([self = Ref(this), generation = generation_, round = CurrentRound(), info,
                                          mark](Ptr<FrameMonster> monster) {
                               const bool isWanted = self && self->generation_ == generation;
                               // Clear has already set pending_ to 0, so a request from before it
                               // must not lower the count of the next use.
                               if (isWanted) --self->pending_;
                               if (!monster) return;
                               if (!isWanted || CurrentRound() != round) return monster->Recycle2Cache();
                               self->OnArrived(monster, info, mark, round);
                           }));
}

void MonsterSummons::OnArrived(Ptr<FrameMonster> monster, Ptr<FrameMonsterInfo> info, Vector3 mark, int round) {
    // The request has left pending_ by now. A monster that fails here never enters summoned_, yet
    // its mark stays in marks_, so the two lists can differ in length.
    if (!monster->ReInit(info)) {
        Log::Error(Format("the summoned monster {0} has unusable rows", info->dataId));
        monster->DestorySelf();
        return;
    }
    monster->State->AddStation(MonsterState::Born);
    if (listOnArrival_) BattleMonsterCtrl::Instance().summonMonsters.push_back(monster);
    summoned_.push_back({monster, mark, round, false});
    if (isAwake_) WakeOne(summoned_.back());
}

void MonsterSummons::Wake(Woken woken) {
    isAwake_ = true;
    woken_ = std::move(woken);
    for (size_t index = 0; index < summoned_.size(); ++index) {
        if (!summoned_[index].isWoken) WakeOne(summoned_[index]);
    }
}

void MonsterSummons::WakeOne(Summoned& summoned) {
    // Set ahead of the early returns, so that Clear does not recycle a second time a monster that
    // was dead or went back to the cache here.
    summoned.isWoken = true;
    FrameMonster& monster = *summoned.monster;
    if (!monster.IsLiving()) return;
    // The battle has killed its summoned monsters since this one was asked for.
    if (summoned.round != CurrentRound()) {
        // Finds something only under listOnArrival_; otherwise the monster has not been listed
        // yet.
        std::erase(BattleMonsterCtrl::Instance().summonMonsters, summoned.monster);
        monster.Recycle2Cache();
        return;
    }
    if (woken_) woken_(monster, summoned.mark);
    StartSummoned(monster, TargetOf(caster_));
    if (!listOnArrival_) BattleMonsterCtrl::Instance().summonMonsters.push_back(summoned.monster);
}

void MonsterSummons::Clear() {
    ++generation_;
    // The member is emptied before the first recycle, so anything that calls back into this object
    // meanwhile finds no monsters left.
    for (const Summoned& summoned : std::exchange(summoned_, {})) {
        if (summoned.isWoken) continue;
        std::erase(BattleMonsterCtrl::Instance().summonMonsters, summoned.monster);
        if (summoned.monster->IsLiving()) summoned.monster->Recycle2Cache();
    }
    marks_.clear();
    woken_ = nullptr;
    isAwake_ = false;
    pending_ = 0;
}

void MonsterSummons::StartSummoned(FrameMonster& monster, Ref<SceneObject> target) {
    monster.StartUp();
    monster.State->RemoveStation(MonsterState::Born);
    monster.Skill->AfterBornSkillEnterCD();
    if (target) monster.View->Rotate2Target(target, kTurnSpeed, kTurnOffset);
}

std::vector<Ptr<FrameMonster>> MonsterSummons::monsters() const {
    std::vector<Ptr<FrameMonster>> arrived;
    arrived.reserve(summoned_.size());
    for (const Summoned& summoned : summoned_) {
        arrived.push_back(summoned.monster);
    }
    return arrived;
}

}  // namespace Game
