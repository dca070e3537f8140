/*
 * Hands out monsters, takes them back when their life ends, and credits PVP scores for hurting and
 * killing them. `Allocate` first tries the cache, which holds at most one retired monster per
 * class, and otherwise creates an instance from the model's name. `Recycle2Cache` returns a
 * monster to that cache, or has its body destroyed when the place is taken. The cache is shared by
 * all battles until `ClearCache` empties it.
 */
#include "game/monsters/frame_monster.h"

#include <algorithm>
#include <deque>
#include <map>

#include "engine/core/type.h"
#include "framework/resources/loading/object_mgr.h"
#include "game/battle/controllers/battle_value_ctrl.h"
#include "game/data/event_id.h"
#include "game/modes/pvp/pvp_role.h"
#include "game/modes/pvp/pvp_role_weapon.h"
#include "game/modes/pvp/pvp_system.h"
#include "game/role/buffs/buff_ctrl.h"
#include "game/startup/wz_type_util.h"

namespace Game {
namespace {

/// Retired monsters by class name, at most one of each.
std::map<std::string, std::deque<Ptr<FrameMonster>>>& MonsterCache() {
    static std::map<std::string, std::deque<Ptr<FrameMonster>>> cache;
    return cache;
}

std::string ClassNameOf(const FrameMonster& monster) {
    return Type::Of(typeid(monster)).FullName();
}

// Has to give the same text as `ClassNameOf` for the class created from this model. If the two
// differ, a retired monster is stored under one key and sought under another, and is never reused.
std::string CacheKey(MonsterModel model) {
    return "Game." + EnumName(model);
}

struct PVPLevelScore {
    float hurt = 0;
    float death = 0;
};

PVPLevelScore PVPScoreOf(MonsterLevel level) {
    const PVPSystem& pvp = PVPSystem::Instance();
    switch (level) {
        case MonsterLevel::A:
            return {pvp.AMonsterScore, pvp.AMonsterDieScore};
        case MonsterLevel::B:
            return {pvp.BMonsterScore, pvp.BMonsterDieScore};
        case MonsterLevel::C:
            return {pvp.CMonsterScore, pvp.CMonsterDieScore};
        default:
            return {};
    }
}

/// The opponent's score when the opponent or its weapon dealt the blow, and otherwise the player's.
float& ScoreOf(const Ref<IDamageMaker>& maker) {
    // Returns the running total itself, not a copy, so that callers can add to it in place. A null
    // maker counts for the player.
    BattleValueCtrl& values = BattleValueCtrl::Instance();
    const bool isOpponent = maker.Is<PVPRole>() || maker.Is<PVPRoleWeapon>();
    return isOpponent ? values.pvpAIScore : values.pvpPlayerScore;
}

}  // namespace

void FrameMonster::Allocate(Ptr<FrameMonsterInfo> info, Arrived callback) {
    auto& cache = MonsterCache();
    const auto found = cache.find(CacheKey(info->model));
    if (found == cache.end() || found->second.empty()) return CreateMonster(info, std::move(callback));

    const Ptr<FrameMonster> monster = found->second.front();
    // Taken out before `ReInit`, so a monster that fails there is not left in the cache for the
    // next caller.
    found->second.pop_front();
    if (!monster->ReInit(info)) {
        monster->DestorySelf();
        if (callback) callback(nullptr);
        return;
    }
    if (callback) callback(monster);
}

void FrameMonster::CreateMonster(Ptr<FrameMonsterInfo> info, Arrived callback) {
    const Ptr<FrameMonster> monster = WzTypeUtil::CreateInstance<FrameMonster>(EnumName(info->model));
    if (!monster) {
        if (callback) callback(nullptr);
        return;
    }
    monster->Init(info, std::move(callback));
}

void FrameMonster::ClearCache() {
    MonsterCache().clear();
}

void FrameMonster::RecycleMonster(Ptr<FrameMonster> monster) {
    std::deque<Ptr<FrameMonster>>& queue = MonsterCache()[ClassNameOf(*monster)];
    // When two monsters of one class retire, the first is kept and the second is destroyed and
    // announced by the event.
    if (queue.empty()) {
        queue.push_back(monster);
        return;
    }
    monster->DestorySelf();
    EventCenter::SendEvent(EventType::Battle, EventID::ClearMonsterCacheOnDestroy, monster);
}

void FrameMonster::StartUp() {
    // Walks a copy of the list, so a module may change `monsterSystems` while it starts without
    // breaking the loop.
    for (const Ptr<FrameMonsterSystem>& system : std::vector(monsterSystems)) {
        system->StartUp();
    }
}

void FrameMonster::Recycle2Cache() {
    // Without this check a second call would find the monster's own entry in the queue, take the
    // place as occupied and destroy the body of the cached monster.
    if (State->ContainsState(MonsterState::Recycled)) return;

    RecycleMonster(this);
    Ctrl->OnRecycle();
    State->AddStation(MonsterState::Recycled);
}

void FrameMonster::DestorySelf() {
    // A monster whose body is already gone, or was never built, has nothing to destroy.
    if (!View || !View->MonoComponent) return;
    // Its buffs end while the body they act on is still there: a wave may hold the monster for longer.
    buffCtrl->ClearAllBuff();
    ObjectMgr::Instance().Add2WaitDestroy(View->Transform());
}

bool FrameMonster::IsLiving() const {
    return RunData && RunData->IsAlive() &&
           !State->ContainsState(MonsterState::Death | MonsterState::SpecialDeath | MonsterState::Recycled);
}

bool FrameMonster::CanBeAiming() const {
    const Ref<SceneObject> body = View ? View->Transform() : nullptr;
    return IsLiving() && body && body->IsActiveInScene();
}

void FrameMonster::SetPVPScoreOnMonsterHurt(const DamageInfo& damage) const {
    const float hurtScore = PVPScoreOf(RunData->monsterBaseData->level).hurt;
    if (hurtScore == 0 || RunData->maxHp <= 0) return;
    // The share of full health that the blow took, times the grade's score: 30 damage on 200
    // health at a score of 10 adds 1.5. The cap keeps a single blow from scoring more than the
    // full 10.
    ScoreOf(damage.damageMaker) += std::min(1.0f, damage.damageValue / RunData->maxHp) * hurtScore;
}

void FrameMonster::SetPVPScoreOnMonsterDie(Ptr<DamageInfo> damage) const {
    ScoreOf(damage ? damage->damageMaker : nullptr) += PVPScoreOf(RunData->monsterBaseData->level).death;
}

std::vector<int> FrameMonster::sortBy() const {
    return {static_cast<int>(RunData->monsterBaseData->level)};
}

}  // namespace Game
