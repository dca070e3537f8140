#include "game/modes/battle_mode_count_down.h"

#include <algorithm>

#include "engine/core/reflection.h"
#include "framework/core/text/type_cast_ex.h"
#include "game/battle/battle_flow.h"
#include "game/battle/level/level_info.h"
#include "game/battle/level/monster_info.h"
#include "game/data/config/level_data.h"
#include "game/data/event_id.h"
#include "game/monsters/frame_monster.h"

namespace Game {

TORVEX_TYPE(BattleMode_CountDown, BattleModeBase);

int BattleMode_CountDown::GetMonsterCount(const NodeInfo& node) {
    int count = 0;
    for (const Ptr<MonsterWaveInfo>& wave : node.monsterWaveDatas) {
        count += static_cast<int>(std::ranges::count_if(
            wave->monsters, [](const Ptr<MonsterInfo>& monster) { return monster->model != MonsterModel::NPC_Klok; }));
    }
    return count;
}

bool BattleMode_CountDown::IsBoss(const NodeInfo& node) {
    return node.HasBoss();
}

void BattleMode_CountDown::OnNodeEnter(Ptr<NodeInfo> node) {
    if (!isActive()) return;

    AllNodeCount = static_cast<int>(levelInfo->nodeDatas.size());
    curNodeLeftMonsterCount = GetMonsterCount(*node);
    const bool isBoss = IsBoss(*node);
    const int seconds = ToInt(node->curNodeEnterDelay);
    if (seconds < 1) {
        isCutingDown = false;
        SendWaveInfo();
    } else {
        CountDownNode(seconds);
        SendWaveInfo();
        EventCenter::SendEvent(EventType::Battle, EventID::OnWaveCountDown, curNodeCount_ + 1, seconds, isBoss);
    }
    SendLeftMonsterCount();
}

void BattleMode_CountDown::CountDownNode(int seconds) {
    isCutingDown = true;
    nodeCountDown_.Start(static_cast<float>(seconds), Bind(this, [this] { isCutingDown = false; }));
}

void BattleMode_CountDown::OnNodeExit(Ptr<NodeInfo> node) {
    if (!isActive()) return;

    ++curNodeCount_;
    const int delay = ToInt(node->nextNodeEnterDelay);
    if (node->isLastNode) {
        if (delay > 0) EventCenter::SendEvent(EventType::Battle, EventID::OnBackCountDown, delay, levelData);
        return;
    }

    const Ptr<NodeInfo> next = levelInfo->GetNextNodeInfo(node->nodeID);
    if (delay > 0) {
        EventCenter::SendEvent(EventType::Battle, EventID::OnWaveCountDown, curNodeCount_ + 1, delay,
                               next && IsBoss(*next));
    }
    curNodeLeftMonsterCount = next ? GetMonsterCount(*next) : 0;
    SendWaveInfo();
    SendLeftMonsterCount();
    EventCenter::SendEvent(EventType::Battle, EventID::OnNextNodeForceShow);
}

void BattleMode_CountDown::OnMonsterState(FrameMonster& monster, MonsterState state, const Args& args) {
    if (state != MonsterState::Death && state != MonsterState::SpecialDeath) return;

    const Ptr<FrameMonsterInfo>& info = monster.MonsterInfo;
    if (info && info->isBoss) {
        curNodeLeftMonsterCount = 0;
    } else if (!info || !info->isSummoned) {
        curNodeLeftMonsterCount = std::max(curNodeLeftMonsterCount - 1, 0);
    }
    SendLeftMonsterCount();
}

void BattleMode_CountDown::OnRestart() {
    curNodeLeftMonsterCount = 0;
    // Every kind starts its numbering again, so that no battle reads the last one's nodes.
    curNodeCount_ = 0;
}

void BattleMode_CountDown::OnRestartDone() {
    BattleModeBase::OnRestartDone();
    startNode = 0;
    BattleFlow::Instance().StartNodeFlow(startNode);
}

void BattleMode_CountDown::OnGameEnd(BattleResult) {
    curNodeLeftMonsterCount = 0;
}

void BattleMode_CountDown::SendWaveInfo() const {
    EventCenter::SendEvent(EventType::Battle, EventID::OnWaveInfoChanged, curNodeCount_ + 1, AllNodeCount);
}

void BattleMode_CountDown::SendLeftMonsterCount() const {
    EventCenter::SendEvent(EventType::Battle, EventID::OnLeftMonsterCountChanged, curNodeLeftMonsterCount);
}

class BattleMode_Conquer final : public BattleMode_CountDown {
public:
    BattleMode battleMode() const override { return BattleMode::BattleMode_Conquer; }
    bool CountsWaves() const override { return true; }
    Ptr<LevelData> GetLevelData(const Args& args) override { return nullptr; }  // PENDING(BattleMode_Conquer)
};
TORVEX_TYPE(BattleMode_Conquer, BattleMode_CountDown);

class BattleMode_Land final : public BattleMode_CountDown {
public:
    BattleMode battleMode() const override { return BattleMode::BattleMode_Land; }
    bool CountsWaves() const override { return true; }
    Ptr<LevelData> GetLevelData(const Args& args) override { return nullptr; }  // PENDING(BattleMode_Land)
};
TORVEX_TYPE(BattleMode_Land, BattleMode_CountDown);

}  // namespace Game
