/*
 * Runs battles node by node, with an optional count-down before each node, and adds two modes on
 * top: one draws chapter levels without repeats, the other picks freely. Entering a node recounts
 * its monsters and may raise a flag that holds the loop; deaths lower the count; leaving a node
 * moves the numbering on and previews the next one. These steps share the node counter and the
 * monster counter, and report both through battle events. On a restart the counters are cleared
 * first, and the node flow starts again in the later done step.
 */
#include "game/modes/battle_mode_count_down.h"

#include <algorithm>

#include "engine/core/reflection.h"
#include "framework/core/collections/random_choice.h"
#include "framework/core/log/game_log.h"
#include "framework/core/text/type_cast_ex.h"
#include "game/battle/battle_flow.h"
#include "game/battle/level/level_info.h"
#include "game/battle/level/level_mgr.h"
#include "game/battle/level/monster_info.h"
#include "game/data/config/level_data.h"
#include "game/data/event_id.h"
#include "game/modes/level_draw_pool.h"
#include "game/monsters/frame_monster.h"
#include "game/progression/level_system.h"
#include "game/progression/player_system.h"
#include "game/progression/vigor_system.h"
#include "game/screens/toast.h"

namespace Game {

TORVEX_TYPE(BattleMode_CountDown, BattleModeBase);

// Adds up every wave of the node: waves of 5 and 3 monsters with one NPC_Klok among them give 7.
// It reads nothing but the node, so ExitNode can count a node that has not been entered yet.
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

// Counts from the node itself rather than trusting the preview that ExitNode left, because the
// first node and a restarted battle arrive here with no exit before them.
void BattleMode_CountDown::OnNodeEnter(Ptr<NodeInfo> node) {
    if (!isActive()) return;

    AllNodeCount = static_cast<int>(levelInfo->nodeDatas.size());
    curNodeLeftMonsterCount = GetMonsterCount(*node);
    const bool isBoss = IsBoss(*node);
    const int seconds = ToInt(node->curNodeEnterDelay);
    // With a delay below one second the node begins at once, and the flag is cleared in case an
    // earlier count-down left it raised.
    if (seconds < 1) {
        isCutingDown = false;
        SendWaveInfo();
    } else {
        // The flag goes up before any event is sent, so a listener that reads isCutingDown already
        // finds the loop held. On the first node curNodeCount_ is 0 and the panel is told 1.
        CountDownNode(seconds);
        SendWaveInfo();
        EventCenter::SendEvent(EventType::Battle, EventID::OnWaveCountDown, curNodeCount_ + 1, seconds, isBoss);
    }
    SendLeftMonsterCount();
}

void BattleMode_CountDown::CountDownNode(int seconds) {
    isCutingDown = true;
    // The timer starts nothing by itself. When it runs out it only lowers the flag, and whatever
    // waits on the flag goes on from there.
    nodeCountDown_.Start(static_cast<float>(seconds), Bind(this, [this] { isCutingDown = false; }));
}

void BattleMode_CountDown::OnNodeExit(Ptr<NodeInfo> node) {
    if (isActive()) ExitNode(node, true);
}

void BattleMode_CountDown::ExitNode(Ptr<NodeInfo> node, bool showsNextNode) {
    // Must come before the events: from here on, curNodeCount_ + 1 names the node to come. Leaving
    // the first node turns 0 into 1, so the panel is told 2.
    ++curNodeCount_;
    const int delay = ToInt(node->nextNodeEnterDelay);
    if (node->isLastNode) {
        // After the last node there is no wave to announce, so its delay goes out as
        // OnBackCountDown with the level row, and the monster count stays as it is.
        if (delay > 0) EventCenter::SendEvent(EventType::Battle, EventID::OnBackCountDown, delay, levelData);
        return;
    }

    const Ptr<NodeInfo> next = levelInfo->GetNextNodeInfo(node->nodeID);
    // This only announces the wait. The hold on the loop is set in OnNodeEnter, from the next
    // node's own curNodeEnterDelay.
    if (delay > 0) {
        EventCenter::SendEvent(EventType::Battle, EventID::OnWaveCountDown, curNodeCount_ + 1, delay,
                               next && IsBoss(*next));
    }
    // Shows the coming node's monsters before it is entered, or zero when the level knows no next
    // node.
    curNodeLeftMonsterCount = next ? GetMonsterCount(*next) : 0;
    SendWaveInfo();
    SendLeftMonsterCount();
    if (showsNextNode) EventCenter::SendEvent(EventType::Battle, EventID::OnNextNodeForceShow);
}

void BattleMode_CountDown::OnMonsterState(FrameMonster& monster, MonsterState state, const Args& args) {
    if (state != MonsterState::Death && state != MonsterState::SpecialDeath) return;

    const Ptr<FrameMonsterInfo>& info = monster.MonsterInfo;
    // A boss's death ends the count whatever is left: 4 becomes 0, not 3. Deaths that follow stay
    // at 0 through the clamp below. Summoned monsters leave the count alone, while a monster
    // without info is taken as an ordinary one.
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
    // The flow begins again at node 0, which agrees with the panel's numbering because OnRestart
    // has set curNodeCount_ back to 0.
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

namespace {

/// The level row of the battle that ended, for its pass.
void PassPlayedLevel(BattleMode mode, const LevelInfo& level) {
    // Goes by the ID of the level that was entered, not by levelData, which a new StartBattle can
    // overwrite before its checks are through. An ID without a row passes nothing.
    const Ptr<LevelData> row = LevelSystem::Instance().GetLevelData(level.ID);
    if (row) LevelSystem::Instance().PassLevel(mode, row->ID, row->chapter);
}

}  // namespace

/// A random level of a chapter and difficulty, each used up before any comes again.
class BattleMode_Conquer final : public BattleMode_CountDown {
public:
    BattleMode battleMode() const override { return BattleMode::BattleMode_Conquer; }
    bool CountsWaves() const override { return true; }
    bool AdvancesConquerTasks() const override { return true; }

    /// `args`: the chapter, then the difficulty.
    Ptr<LevelData> GetLevelData(const Args& args) override { return RandomLevel(args); }

    void OnRestart() override {
        curNodeLeftMonsterCount = 0;
        setCurNodeCount(0);
    }

    void OnGameEnd(BattleResult result) override {
        curNodeLeftMonsterCount = 0;
        if (result == BattleResult::Win && levelInfo) PassPlayedLevel(battleMode(), *levelInfo);
    }

    static void ForgetDraws() { randomList.Forget(); }

private:
    Ptr<LevelData> RandomLevel(const Args& args) {
        // Refuses before hardMode is written, so a call with too few arguments leaves the last
        // saved difficulty in place.
        if (args.size() < 2) {
            GameLog::LogError("征服模式随机关卡为null，因为参数不对");
            return nullptr;
        }
        const int chapter = ToInt(args[0]);
        hardMode = ToEnum<HardMode>(args[1]);
        const HardMode hard = hardMode;
        // Drawn for the chapter as well as the difficulty: the list always shows the highest chapter, and the battle
        // must play one of its levels.
        const Ptr<LevelData> level =
            randomList.Draw(std::to_string(chapter) + "_" + EnumName(hard), [&](const LevelData& row) {
                // The filter has to test the same chapter and difficulty that the key is built
                // from; otherwise one key's record of used levels would cover rows belonging to
                // another.
                return row.hardMode == hard && row.mode == BattleMode::BattleMode_Conquer && row.chapter == chapter;
            });
        if (level) GameLog::LogFormat("征服模式随机关卡：{0}", level->ID);
        return level;
    }

    /// Shared by every conquer battle of the process.
    static inline LevelDrawPool randomList;
};
TORVEX_TYPE(BattleMode_Conquer, BattleMode_CountDown);

void ForgetConquerDraws() {
    BattleMode_Conquer::ForgetDraws();
}

/// A random level of the highest chapter, repeats allowed; it tests vigor but spends none.
class BattleMode_Land final : public BattleMode_CountDown {
public:
    BattleMode battleMode() const override { return BattleMode::BattleMode_Land; }
    bool CountsWaves() const override { return true; }

    Ptr<LevelData> GetLevelData(const Args&) override {
        const int chapter = PlayerSystem::Instance().maxChapter();
        const std::vector<Ptr<LevelData>> levels = LevelSystem::Instance().GetLevelDatas(
            [&](const LevelData& row) { return row.mode == BattleMode::BattleMode_Land && row.chapter == chapter; });
        if (levels.empty()) return nullptr;
        return levels[static_cast<size_t>(WeightUtil::RandomIndex(levels.size()))];
    }

    bool StartBattle(const Args& args) override {
        // Replaces the base's steps to leave out the vigor cost. levelData is set even when a
        // later check refuses the battle.
        levelData = GetLevelData(args);
        if (!levelData) return false;
        if (levelData->costVit > 0 && !VigorSystem::Instance().IsCostVigor(levelData->costVit)) {
            Toast::ShowMsgById("exw119", 1);
            return false;
        }
        const Ptr<LevelInfo> level = LevelMgr::GetLevelInfo(*levelData);
        // Tickets come last, once the level is known to load, so no refusal costs the player any.
        // The false means a shortage is not accepted, and the arguments cannot waive it here.
        if (!level || !PayTickets(false)) return false;

        EnterBattle(level);
        FireBasePoint();
        return true;
    }

    void OnRestart() override {
        curNodeLeftMonsterCount = 0;
        setCurNodeCount(0);
    }

    /// Goes on from the nodes already left behind, without announcing the mode to the wave panel.
    void OnRestartDone() override {
        startNode = curNodeCount();
        BattleFlow::Instance().StartNodeFlow(startNode);
    }

    void OnGameEnd(BattleResult result) override {
        curNodeLeftMonsterCount = 0;
        if (result == BattleResult::Win && levelInfo) PassPlayedLevel(battleMode(), *levelInfo);
    }
};
TORVEX_TYPE(BattleMode_Land, BattleMode_CountDown);

}  // namespace Game
