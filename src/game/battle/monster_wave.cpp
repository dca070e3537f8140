/*
 * Runs one wave of monsters from request to end. AllocateMonster asks for the monsters, which
 * arrive through OnMonsterArrived and are gathered until Bron releases them to the current node.
 * OnStart registers the wave as a battle listener and starts its end conditions; each death then
 * passes the remaining count to them, and isDone reports when one is met. OnEnd closes the wave
 * with its events, while ForceEnd closes it silently and can also recycle the monsters.
 */
#include "game/battle/monster_wave.h"

#include <algorithm>

#include "framework/core/collections/random_choice.h"
#include "game/battle/battle_listener_mgr.h"
#include "game/battle/controllers/battle_monster_ctrl.h"
#include "game/battle/level/known_levels.h"
#include "game/battle/monster_wave_end.h"
#include "game/data/config/common_data.h"
#include "game/data/event_id.h"
#include "game/modes/battle_mode_system.h"
#include "game/monsters/frame_monster.h"
#include "game/progression/level_system.h"
#include "game/services/analytics.h"
#include "game/startup/audio_system.h"
#include "game/startup/common_system.h"
#include "game/startup/gm.h"

namespace Game {
namespace {

bool IsKlok(const Ptr<MonsterInfo>& info) {
    return info->model == MonsterModel::NPC_Klok;
}

}  // namespace

// Members are initialised in the order of their declaration, so allCount must be declared before
// nowCount, which copies it.
MonsterWave::MonsterWave(Ptr<MonsterWaveInfo> info)
    : waveInfo(info),
      allCount(info->CountedMonsters()),
      nowCount(allCount),
      data110105_(LevelSystem::Instance().GetPlayerLevelData(KnownLevel::kFirstGoblin)) {
    for (const MonsterWaveEndObj& end : info->monsterWaveEndObj) {
        monsterWaveEnds_.push_back(MonsterWaveEnd::Create(end));
    }
}

std::string MonsterWave::eventKey() const {
    return Format("怪物波次:{0}", waveInfo->wave);
}

void MonsterWave::AllocateMonster() {
    // One roll serves the whole wave: all of its goblins come or none. No roll is made for a wave
    // that lists none.
    const bool isKlokBorn = std::ranges::any_of(waveInfo->monsters, IsKlok) && RollForKlok();
    for (const Ptr<MonsterInfo>& info : waveInfo->monsters) {
        if (!IsKlok(info)) {
            Allocate(info);
        } else if (isKlokBorn) {
            AllocateKlok(info);
        }
    }
}

bool MonsterWave::RollForKlok() const {
    return BattleModeSystem::Instance().curBattleMode->CanKlokAllocate() && FloatEx::RandomSuccess(KlokProbability());
}

/// The goblin is unknown before the level that introduces it, and certain in the first plays of that level.
float MonsterWave::KlokProbability() const {
    const int plays = data110105_ ? data110105_->playTimes : 0;
    // Must precede the test below, which would give 0 on the very first play. In level 110105
    // itself, 0 or 1 recorded plays give certainty and 2 plays fall through to the usual chance;
    // in another level, 0 plays give 0.
    if (BattleModeSystem::Instance().curBattleMode->levelData->ID == KnownLevel::kFirstGoblin && plays <= 1) return 1;
    if (plays < 1) return 0;

    const float forced = GM::Instance().klokProbability;
    // A GM value above 0 replaces the configured chance and is capped, so 1.5 counts as 1. It has
    // no effect before the goblin's level has been played.
    return forced > 0 ? std::min(forced, 1.0f) : CommonSystem::Instance().commonData->klokProbability;
}

void MonsterWave::Allocate(const Ptr<MonsterInfo>& info) {
    // Counted before the request, so that a callback arriving at once finds its monster already
    // awaited.
    ++awaitedCount_;
    info->InitBT();
    // The callback carries the allocation number of its request, by which OnMonsterArrived
    // recognises a late arrival.
    FrameMonster::Allocate(info, Bind(this, [this, allocation = allocation_](Ptr<FrameMonster> monster) {
                               OnMonsterArrived(monster, allocation);
                           }));
}

void MonsterWave::AllocateKlok(const Ptr<MonsterInfo>& info) {
    AudioSystem::PlayAudio("us_gebulin", false);
    Allocate(info);
    EventCenter::SendEvent(EventType::Battle, EventID::OnKlokBorn);
    Analytics::Report("gold_goblin", {{"goblin_appear", "success"}});
}

void MonsterWave::OnMonsterArrived(Ptr<FrameMonster> monster, int allocation) {
    // The wave was recycled after this monster was requested: asked for under number 0, it arrives
    // when allocation_ is 1. It goes back to the cache, and awaitedCount_ is left alone because
    // recycling already set it to 0.
    if (allocation != allocation_) {
        if (monster) monster->Recycle2Cache();
        return;
    }

    // One that could not be made has been reported; the others still come.
    --awaitedCount_;
    if (!monster) return;

    FrameMonsterInfo& info = *monster->MonsterInfo;
    info.wave = waveInfo->wave;
    if (info.IsCounted() && !info.storyBossTL.empty()) isBossStoryTL = true;
    monsters.push_back(monster);
}

void MonsterWave::OnStart() {
    BattleListenerMgr::Instance().RegisteListener(this);
    if (!waveInfo->startEventId.empty()) {
        GameLog::Log("波次开始了  发送事件：" + waveInfo->startEventId);
        EventCenter::SendEvent(EventType::Battle, waveInfo->startEventId, this, waveInfo->startEventIdArgs);
    }
    for (const Ptr<MonsterWaveEnd>& end : monsterWaveEnds_) {
        end->OnStart();

        // With nothing to kill, no death would ever tell it the count.
        if (allCount == 0) end->OnMonsterDie(0);
    }
}

void MonsterWave::Bron() {
    // Walks a copy, so the list may change while OnBron runs.
    for (const Ptr<FrameMonster>& monster : std::vector(monsters)) {
        monster->Ctrl->OnBron();
        BattleMonsterCtrl::Instance().curNodeMonsters.push_back(monster);
    }
}

bool MonsterWave::isDone() const {
    // A wave without end conditions does not become done by itself, since any_of over nothing is
    // false.
    return std::ranges::any_of(monsterWaveEnds_, [](const Ptr<MonsterWaveEnd>& end) { return end->isDone; });
}

void MonsterWave::OnMonsterAddState(FrameMonster& monster, MonsterState state, const Args& args) {
    if (!IsDeath(state)) return;

    // Other deaths leave the count as it is but are still reported. With 3 counted monsters and a
    // goblin, killing the goblin reports 3 and the next counted kill reports 2.
    if (monster.MonsterInfo->IsCounted()) --nowCount;
    for (const Ptr<MonsterWaveEnd>& end : monsterWaveEnds_) {
        end->OnMonsterDie(nowCount);
    }
}

void MonsterWave::OnEnd() {
    // Comes before the events, so their handlers find the wave unregistered and its end conditions
    // closed. The monsters are not recycled.
    ForceEnd(false);
    if (!waveInfo->eventId.empty()) {
        GameLog::LogFormat("波次结束了：{0}，{1}", waveInfo->nodeId, waveInfo->wave);
        EventCenter::SendEvent(EventType::Battle, waveInfo->eventId, this, waveInfo->eventIdArgs);
    }
    EventCenter::SendEvent(EventType::Battle, EventID::MonsterWaveEnd, waveInfo);
}

void MonsterWave::ForceEnd(bool isRecycleAllMonster) {
    if (isRecycleAllMonster) RecycleAllMonster();
    for (const Ptr<MonsterWaveEnd>& end : monsterWaveEnds_) {
        end->OnEnd();
    }
    // Restores the full count, so that the wave can be played again.
    nowCount = allCount;
    BattleListenerMgr::Instance().UnRegisteListener(this);
}

void MonsterWave::RecycleAllMonster() {
    // Makes the requests still under way stale, so their monsters are turned away on arrival
    // instead of joining a later run.
    ++allocation_;
    awaitedCount_ = 0;
    for (const Ptr<FrameMonster>& monster : std::exchange(monsters, {})) {
        monster->Ctrl->OnReStart();
        monster->Recycle2Cache();
    }
}

void MonsterWave::JustDie() {
    // A copy, because a death may change the list during the walk, which goes from the last
    // monster to the first.
    const std::vector<Ptr<FrameMonster>> victims = monsters;
    for (auto victim = victims.rbegin(); victim != victims.rend(); ++victim) {
        FrameMonster& monster = **victim;
        // A monster that is already dying is passed over, so it is not put to death twice.
        const bool isDying = monster.State->ContainsState(MonsterState::Death | MonsterState::SpecialDeath);
        if (monster.RunData->IsAlive() && !isDying) monster.Ctrl->JustDie();
    }
}

}  // namespace Game
