/*
 * Keeps a player record for finished battle guide stages and signals how far a step lies within
 * its stage. Init loads the tables, subscribes to the two guide signals and then adds records for
 * guides that were done earlier. After that the signals drive everything: a stopped guide is
 * looked up by its number and recorded, a stopped step is looked up by name and passed on as a
 * position.
 */
#include "game/engagement/battle_guide_system.h"

#include <algorithm>

#include "engine/base/text.h"
#include "framework/core/log/game_log.h"
#include "framework/ui/guide/guide_mgr.h"
#include "game/data/data_system.h"

namespace Game {

Ptr<AsyncProcess> BattleGuideSystem::Init(Ptr<AsyncProcess> process) {
    process->SetCompelete(false);
    battleGuideDataTable = DataSystem::GetConfigTable<BattleGuideData>();
    playerBattleGuideDataTable = DataSystem::GetPlayerTable<PlayerBattleGuideData>();
    battleGuideDataList = battleGuideDataTable->All();
    // Taken before CheckBattleGuide runs; records inserted there or later are found through the
    // table, not in this list.
    playerBattleGuideDataList = playerBattleGuideDataTable->All();

    // Removing first keeps a second Init from subscribing twice, which would insert two records
    // for one finished guide.
    GuideMgr::onGuidSetpStop.Remove(Bind(this, &BattleGuideSystem::OnGuidSetpStop));
    GuideMgr::onGuidStop.Remove(Bind(this, &BattleGuideSystem::OnGuidStop));
    GuideMgr::onGuidSetpStop.Add(Bind(this, &BattleGuideSystem::OnGuidSetpStop));
    GuideMgr::onGuidStop.Add(Bind(this, &BattleGuideSystem::OnGuidStop));
    CheckBattleGuide();
    process->SetCompelete(true);
    return process;
}

void BattleGuideSystem::CheckBattleGuide() {
    for (const Ptr<BattleGuideData>& row : battleGuideDataList) {
        // The record lookup reads the table, so repeating the check adds nothing for a stage
        // already recorded.
        if (!GuideMgr::IsGuideDone(row->guide) || GetPlayerBattleGuideData(row->guide)) continue;
        const Ptr<PlayerBattleGuideData> record = New<PlayerBattleGuideData>();
        record->battleGuideId = row->battleGuideId;
        playerBattleGuideDataTable->Insert(record);
    }
}

Ptr<BattleGuideData> BattleGuideSystem::GetBattleGuideDataByGuide(int guide) const {
    for (const Ptr<BattleGuideData>& row : battleGuideDataList) {
        // If several rows share a guide, the first in table order wins.
        if (row->guide == guide) return row;
    }
    return nullptr;
}

Ptr<BattleGuideData> BattleGuideSystem::GetBattleGuideDataByStep(const std::string& step) const {
    // Whole names only: 10112 is no step of a stage that lists 101120.
    for (const Ptr<BattleGuideData>& row : battleGuideDataList) {
        const std::vector<std::string> steps = Split(row->steps, '_');
        if (std::ranges::find(steps, step) != steps.end()) return row;
    }
    return nullptr;
}

Ptr<PlayerBattleGuideData> BattleGuideSystem::GetPlayerBattleGuideData(int guide) const {
    const Ptr<BattleGuideData> data = GetBattleGuideDataByGuide(guide);
    // Null therefore means either that no stage has this guide or that its stage is not recorded
    // yet.
    if (!data) return nullptr;
    return playerBattleGuideDataTable->Where(
        [&](const PlayerBattleGuideData& row) { return row.battleGuideId == data->battleGuideId; });
}

void BattleGuideSystem::OnGuidStop(int guide) {
    const Ptr<BattleGuideData> data = GetBattleGuideDataByGuide(guide);
    // The signal also reports guides that belong to no battle stage; those are ignored.
    if (!data) return;

    GameLog::LogFormat("新手引导奖励系统：完成新手引导大步骤{0}，获得奖励id = {1}的奖励", guide, data->reward);
    const Ptr<PlayerBattleGuideData> record = New<PlayerBattleGuideData>();
    record->battleGuideId = data->battleGuideId;
    playerBattleGuideDataTable->Insert(record);
}

void BattleGuideSystem::OnGuidSetpStop(const std::string& step, GuideStepType) {
    const Ptr<BattleGuideData> data = GetBattleGuideDataByStep(step);
    if (!data) return;

    const std::vector<std::string> steps = Split(data->steps, '_');
    // Counts from 0: for steps "201_202_203", the end of 202 raises position 1 of 3, and the last
    // step gives 2 of 3. The lookup above split the same text, so a match exists; if a step is
    // listed twice, its last place counts.
    int position = 0;
    for (int i = 0; i < std::ssize(steps); ++i) {
        if (steps[i] == step) position = i;
    }
    if (!onBattleGuideTip.IsEmpty()) onBattleGuideTip.Raise(data->ID, position, static_cast<int>(steps.size()));
}

}  // namespace Game
