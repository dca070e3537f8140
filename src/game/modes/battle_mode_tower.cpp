/*
 * Runs a climb through one level's floors, with growth points, buff offers, streak scores and a
 * stored floor to resume from. StartBattle settles the start floor, OnRestart goes back to it and
 * OnRestartDone starts the node flow there. OnNodeEnter then sets up each floor's wait,
 * OnMonsterState pays for kills, and OnNodeExit stores progress and prepares the next offer. Kill
 * scores gather in tempScore until OnSerialKill credits them at the streak's end. Offers pass
 * through OpenOffer, and the answer comes back to OnUseBuff.
 */
#include "game/modes/battle_mode_tower.h"

#include <algorithm>

#include "engine/base/text.h"
#include "engine/core/reflection.h"
#include "framework/core/log/game_log.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/ui/panels/pop_panel.h"
#include "framework/ui/panels/ui_mgr.h"
#include "game/battle/battle_flow.h"
#include "game/battle/battle_mediation.h"
#include "game/battle/controllers/battle_monster_ctrl.h"
#include "game/battle/controllers/battle_value_ctrl.h"
#include "game/battle/level/level_info.h"
#include "game/battle/level/level_mgr.h"
#include "game/battle/level/monster_info.h"
#include "game/data/config/common_data.h"
#include "game/data/config/entry_data.h"
#include "game/data/config/level_data.h"
#include "game/data/config/monster_data.h"
#include "game/data/data_system.h"
#include "game/data/enums/screen_names.h"
#include "game/data/event_id.h"
#include "game/data/player/player_level_data.h"
#include "game/engagement/task_system.h"
#include "game/monsters/frame_monster.h"
#include "game/monsters/modules/frame_monster_run_data.h"
#include "game/progression/chapter_system.h"
#include "game/progression/level_system.h"
#include "game/progression/player_system.h"
#include "game/progression/vigor_system.h"
#include "game/role/battle_role.h"
#include "game/role/buffs/buff.h"
#include "game/role/buffs/buff_system.h"
#include "game/screens/toast.h"
#include "game/services/statistics_system.h"
#include "game/startup/common_system.h"

namespace Game {

TORVEX_TYPE(BattleMode_Tower, BattleMode_CountDown);

namespace {

/// Extra seconds of the resume offer for each floor skipped.
constexpr int kSecondsPerSkippedFloor = 5;
/// Random picks of the resume offer for each floor skipped.
constexpr int kPicksPerSkippedFloor = 3;
/// Random picks of the offer after a floor.
constexpr int kPicksAfterFloor = 3;
/// The offer after a floor waits this long for the floor's end to show.
constexpr float kOfferDelay = 1;

// Reads the underscore-separated list, so "10_20_30" gives 10, 20 and 30. The number of entries
// matters too: OnNodeExit divides the level into that many record sections.
std::vector<int> RecordRewards() {
    std::vector<int> rewards;
    for (const std::string& entry : Split(CommonSystem::Instance().commonData->recordLayerRewardCount, '_')) {
        rewards.push_back(ToInt(entry));
    }
    return rewards;
}

bool IsAmmunitionRefill(const BuffData& row) {
    const Ptr<Buff> buff = BuffSystem::Instance().GetBuffById(row.ID);
    // Recognised by the name of the runtime class, so renaming that class without this text would
    // end the special order in OnUseBuff.
    return buff && buff->RuntimeType().Name() == "Buff_RevertAllBullet";
}

}  // namespace

float BattleMode_Tower::DeadModeFactor(DeadMode deadMode) {
    // The unsigned cast turns a negative value into a huge index, which then takes the normal
    // factor like other values outside the table.
    const auto index = static_cast<size_t>(deadMode);
    // The table ends with the normal kill, whose factor also serves the ways it does not list.
    return index < deadModeFac.size() ? deadModeFac[index] : deadModeFac[static_cast<size_t>(DeadMode::Normal)];
}

int BattleMode_Tower::RecordReward(int recordCount) {
    const std::vector<int> rewards = RecordRewards();
    if (recordCount < 1 || rewards.empty()) return 0;
    // Counts start at 1 and stop at the last entry: with 10_20_30 a count of 2 gives 20 and a
    // count of 5 gives 30.
    return rewards[static_cast<size_t>(std::min<int>(recordCount, static_cast<int>(rewards.size())) - 1)];
}

Ptr<LevelData> BattleMode_Tower::GetLevelData(const Args& args) {
    // Only args[0] is used here, but StartBattle reads args[1] after this call and relies on this
    // test for its presence.
    if (args.size() < 2) {
        GameLog::LogError("爬塔模式随机关卡为null，因为参数不对");
        return nullptr;
    }
    const int chapter = ToInt(args[0]);
    const Ptr<LevelData> level = randomList.Draw(std::to_string(chapter), [chapter](const LevelData& row) {
        return row.mode == BattleMode::BattleMode_Tower && row.chapter == chapter;
    });
    if (level) GameLog::LogFormat("爬塔模式随机关卡：{0}", level->ID);
    return level;
}

bool BattleMode_Tower::StartBattle(const Args& args) {
    levelData = GetLevelData(args);
    isLast = false;
    if (!levelData) return false;
    const bool accept = args.size() > 2 && ToBool(args[2]);

    if (levelData->costVit > 0 && !VigorSystem::Instance().IsCostVigor(levelData->costVit)) {
        Toast::ShowMsgById("exw119", 1);
        return false;
    }
    const Ptr<LevelInfo> level = LevelMgr::GetLevelInfo(*levelData);
    // Payment comes last, so too little vigor or a level that cannot be loaded leaves before
    // PayTickets is called.
    if (!level || !PayTickets(accept)) return false;

    // isSkip holds for the whole battle, while tempSkip is used up by the first start floor;
    // OnRestart sets it again from isSkip.
    isSkip = tempSkip = ToBool(args[1]);
    if (isSkip) {
        const Ptr<PlayerChapterData> record = ChapterRecord();
        // The record counts floors from 1 and nodes count from 0, so the stored number is already
        // the next node: after node 9 is cleared it holds 10, and the climb resumes at node 10.
        setCurNodeCount(record ? record->curRecordNodeInTower : 0);
        if (record && record->curRecordNodeCountInTower > 0) {
            curGrowthCount = startGrowthCount = RecordReward(record->curRecordNodeCountInTower);
        }
    } else {
        setCurNodeCount(0);
        startGrowthCount = 0;
    }

    // Kept apart from the running count so that restarting a resumed climb returns to its start
    // floor and not to the bottom.
    restartNode = curNodeCount();
    EnterBattle(level);
    FireBasePoint();
    return true;
}

bool BattleMode_Tower::IsPopSkipWindow(const LevelData& level) {
    const Ptr<PlayerChapterData> record = ChapterSystem::Instance().GetPlayerChapterDataById(level.chapter);
    return record && record->curRecordNodeInTower > 0;
}

Ptr<PlayerChapterData> BattleMode_Tower::ChapterRecord() const {
    return levelData ? ChapterSystem::Instance().GetPlayerChapterDataById(levelData->chapter) : nullptr;
}

void BattleMode_Tower::OnEnter(Ptr<LevelInfo> level) {
    BattleMode_CountDown::OnEnter(level);
    battleGrowth = std::make_unique<BattleGrowth>();
    StatisticsSystem::Instance().UpdateData(StatisticsType::towerModeEnterCount, 1);
}

void BattleMode_Tower::FollowSerialKill(bool follows) {
    Signal<bool>& notices = BattleValueCtrl::Instance().onSerialKill;
    const auto listener = Bind(this, &BattleMode_Tower::OnSerialKill);
    if (!follows) {
        // OnRestart asks for the listener on each play, hence the test. Heard twice, a streak's
        // end would run OnSerialKill again with tempScore already 0 and overwrite addScore with 0.
        notices.Remove(listener);
    } else if (!notices.Contains(listener)) {
        notices.Add(listener);
    }
}

void BattleMode_Tower::OnRestart() {
    BattleMode_CountDown::OnRestart();
    addScore = 0;
    setCurNodeCount(restartNode);
    skfac = 1;
    tempScore = 0;
    // A wait left from the earlier play would otherwise run out during the new one and close its
    // offer.
    startTT_.Stop();
    tempSkip = isSkip;
    // Every play of the climb hears the streaks, also one restarted from the result screen after its end.
    FollowSerialKill(true);
}

void BattleMode_Tower::OnRestartDone() {
    // OnNodeEnter compares node ids with startNode to know the first floor of this play, so it
    // must be set before the flow starts.
    startNode = curNodeCount();
    BattleFlow::Instance().StartNodeFlow(startNode);
}

void BattleMode_Tower::OnNodeEnter(Ptr<NodeInfo> node) {
    if (!isActive()) return;

    BattleMode_CountDown::OnNodeEnter(node);
    // Only the tower's own count-down below ends the wait: at a resumed start floor it outlasts the base's.
    StopNodeCountDown();
    // Copied from the node because OnMonsterState, which gets no node, needs it for each kill on
    // this floor.
    isGetGrowthCount = node->isGetGrowthCount;
    // An offer still open from the floor before ends when the next floor begins.
    ClosePopPanel();
    AllNodeCount = static_cast<int>(levelInfo->nodeDatas.size());
    curNodeLeftMonsterCount = GetMonsterCount(*node);
    const bool hasBoss = IsBoss(*node);

    int time = 0;
    if (node->nodeID == startNode) {
        EventCenter::SendEvent(EventType::Battle, EventID::OnBattleModeStart, BattleMode::BattleMode_Tower);
        curGrowthCount = startGrowthCount;
        onGrowthCountChanged.Raise(curGrowthCount);
        // The start floor takes its wait from the level's first floor, also when the climb resumes
        // higher up.
        time = levelInfo->nodeDatas.empty() ? 0 : ToInt(levelInfo->nodeDatas.front()->curNodeEnterDelay);
        if (tempSkip) {
            // Cleared before the offer opens, so the resume offer comes once per play.
            tempSkip = false;
            // Skipped floors lengthen the wait to leave time for the larger offer: a delay of 10
            // with 4 floors skipped gives 10 + 4 * 5 = 30 seconds.
            time += curNodeCount() * kSecondsPerSkippedFloor;
            OnBuyBuff(time);
            EventCenter::SendEvent(EventType::Battle, EventID::OnShowBuyBuffBtn);
        }
    } else {
        time = ToInt(node->curNodeEnterDelay);
    }

    // A wait under one second starts no timer and sends no count-down event.
    if (time >= 1) {
        isCutingDown = true;
        startTT_.Start(static_cast<float>(time), Bind(this, [this] {
                           isCutingDown = false;
                           ClosePopPanel();
                       }));
        EventCenter::SendEvent(EventType::Battle, EventID::OnWaveInfoChanged, node->nodeID + 1, AllNodeCount);
        EventCenter::SendEvent(EventType::Battle, EventID::OnWaveCountDown, node->nodeID + 1, time, hasBoss);
    } else {
        isCutingDown = false;
        EventCenter::SendEvent(EventType::Battle, EventID::OnWaveInfoChanged, node->nodeID + 1, AllNodeCount);
    }
    SendLeftMonsterCount();
}

// Shows curBuffs as they are, so a new offer must fill them first; OpenPop depends on the list the
// last offer left there.
void BattleMode_Tower::OpenOffer(int seconds, bool isFresh) {
    const Args args{curBuffs, seconds, curGrowthCount, isFresh};
    PopPanelInfo info = PopPanel::Create(PopName::PopBuffCultivate, args)
                            .AddListener(Callback<void(const Args&)>(Bind(this, &BattleMode_Tower::OnUseBuff)))
                            .SetBlur(true);
    const Ref<PopPanel> opened = UIMgr::Pop(std::move(info), PopType::Now);
    if (isFresh) popPanel = opened;
}

void BattleMode_Tower::OnBuyBuff(int seconds) {
    curBuffs = battleGrowth ? battleGrowth->RandomBuffs(curNodeCount() * kPicksPerSkippedFloor, false)
                            : std::vector<Ptr<BuffData>>{};
    OpenOffer(seconds, true);
}

void BattleMode_Tower::OpenPop(int seconds) {
    OpenOffer(seconds, false);
}

void BattleMode_Tower::OnUseBuff(const Args& args) {
    if (args.empty()) return;
    std::vector<Ptr<BuffData>> chosen = args[0].As<std::vector<Ptr<BuffData>>>();

    Ptr<BuffData> refill;
    // Searches from the back and moves the last refill found to the end: chosen buffs A, refill, B
    // are added as A, B, refill. Further refills keep their places.
    for (auto it = chosen.rbegin(); it != chosen.rend(); ++it) {
        if (*it && IsAmmunitionRefill(**it)) {
            refill = *it;
            // The base of a reverse iterator points one element further on, so it is advanced
            // first to erase the refill itself. The erase invalidates the iterator, and the loop
            // has to stop here.
            chosen.erase(std::next(it).base());
            break;
        }
    }
    if (refill) chosen.push_back(refill);

    const Ref<BattleRole> role = BattleMediation::role;
    for (const Ptr<BuffData>& buff : chosen) {
        if (!buff) continue;
        if (role) role->AddBuff(buff->ID);
        curGrowthCount -= buff->costGrowthCount;
    }
    // Raised once after the loop, so listeners get the final balance and no steps between.
    onGrowthCountChanged.Raise(curGrowthCount);
}

void BattleMode_Tower::AddGrowthCount(int value) {
    curGrowthCount += value;
    onGrowthCountChanged.Raise(curGrowthCount);
}

void BattleMode_Tower::OnNodeSuccess(Ptr<NodeInfo> node) {
    if (!isActive()) return;
    StatisticsSystem::Instance().UpdateData(StatisticsType::towerModeMaxNode, node->nodeID);
}

void BattleMode_Tower::OnNodeExit(Ptr<NodeInfo> node) {
    if (!isActive()) return;

    BattleMode_CountDown::OnNodeExit(node);
    // Node ids start at 0; progress, tasks and the record count from 1.
    const int floor = node->nodeID + 1;
    if (const Ptr<PlayerChapterData> record = ChapterRecord()) {
        if (node->isRecord) {
            // At least one section, so that an empty reward list does not lead to a division by
            // zero.
            const int sections = std::max<int>(static_cast<int>(RecordRewards().size()), 1);
            // A level of fewer floors than sections counts each floor as one.
            const int perSection = std::max(AllNodeCount / sections, 1);
            record->curRecordNodeInTower = floor;
            // Whole sections cleared, the number RecordReward takes: with 50 floors and 5 rewards
            // a section has 10 floors, and floor 20 gives 2.
            record->curRecordNodeCountInTower = floor / perSection;
            GameLog::LogFormat("地狱之塔模式：记录爬塔节点为：{0}", floor);
            TaskSystem::Instance().UpdateTask(TaskSubType::TownComplete, {floor});
        }
        if (node->isLastNode) TaskSystem::Instance().UpdateTask(TaskSubType::FinishTownCount, {1});
        // Rises only to a higher floor, and no longer once the stored value has reached maxLayer.
        if (record->maxWinLayer < CommonSystem::Instance().commonData->maxLayer && record->maxWinLayer < floor) {
            record->maxWinLayer = floor;
            GameLog::LogFormat("地狱之塔模式：记录爬塔层数为：{0}", node->nodeID);
        }
        isLast = floor >= AllNodeCount;
        if (isLast) ++record->passCount;
        // Comes after all changes to the record, so that one update carries the floor, the highest
        // layer and the pass count.
        DataSystem::GetPlayerTable<PlayerChapterData>()->Update(record);
    }

    // Paid before the offer is prepared, because OpenOffer hands the panel the points held at that
    // moment.
    if (isGetGrowthCount) AddGrowthCount(node->growthCount);
    if (!node->isPopGrowthPanel) {
        popPanel = nullptr;
        return;
    }

    curBuffs = battleGrowth ? battleGrowth->RandomBuffs(kPicksAfterFloor, true) : std::vector<Ptr<BuffData>>{};
    const Ref<BattleRole> role = BattleMediation::role;
    // The buffs are already drawn, but a dead role gets no panel yet: the node is kept, and
    // OnRoleRevive makes the offer from it.
    if (role && role->ContainsState(RoleState::Death)) {
        curExitNode = node;
        isWaitRoleAlive = true;
        return;
    }
    isWaitRoleAlive = false;
    OfferAfterExit(node);
}

void BattleMode_Tower::OfferAfterExit(const Ptr<NodeInfo>& node) {
    EventCenter::SendEvent(EventType::Battle, EventID::OnNextNodeForceShow);
    const int seconds = ToInt(node->nextNodeEnterDelay);
    // Only the seconds are captured; buffs and points are read when the delay ends, so points
    // gained in between are counted in the offer.
    offerDelay_.Start(kOfferDelay, Bind(this, [this, seconds] { OpenOffer(seconds, true); }));
}

void BattleMode_Tower::OnRoleRevive() {
    if (!isActive() || !isWaitRoleAlive || !curExitNode) return;
    OfferAfterExit(curExitNode);
}

void BattleMode_Tower::OnMonsterState(FrameMonster& monster, MonsterState state, const Args& args) {
    BattleMode_CountDown::OnMonsterState(monster, state, args);
    if (state != MonsterState::Death) return;
    // Summoned monsters bring neither points nor score. They are known by the flag in their info
    // or, failing that, by their place in the controller's list.
    if (monster.MonsterInfo && monster.MonsterInfo->isSummoned) return;
    const auto& summoned = BattleMonsterCtrl::Instance().summonMonsters;
    if (std::ranges::any_of(summoned, [&](const Ptr<FrameMonster>& one) { return one.Get() == &monster; })) return;
    if (!monster.RunData || !monster.RunData->monsterData) return;

    const MonsterData& row = *monster.RunData->monsterData;
    if (isGetGrowthCount) AddGrowthCount(row.growthCount);

    const DeadMode deadMode = args.empty() ? DeadMode::Normal : args[0].As<DeadMode>();
    const int streak = BattleValueCtrl::Instance().data ? BattleValueCtrl::Instance().data->serialKillCount : 0;
    // Thresholds rise with the index, so searching from the top finds the highest one reached: a
    // streak of 7 misses 20 and 10, meets 5 and takes 2.5. Below 2 the factor stays as it was.
    for (int i = static_cast<int>(serialKillLevel.size()) - 1; i >= 0; --i) {
        if (streak >= serialKillLevel[static_cast<size_t>(i)]) {
            skfac = serialKillFac[static_cast<size_t>(i)];
            break;
        }
    }
    // Holds the factor for the way of killing only, with the fraction cut off: a score of 5 at 1.5
    // gives 7. The streak factor waits for the streak's end.
    const int killScore = static_cast<int>(row.score * DeadModeFactor(deadMode));
    tempScore += killScore;
    onTempScoreChanged.Raise(deadMode, killScore, skfac, tempScore, streak);
}

void BattleMode_Tower::OnSerialKill(bool isStart) {
    if (isStart || !isActive()) return;
    // The last factor reached covers the whole streak, its early kills included: 45 points at 2.5
    // give 112.
    addScore = static_cast<int>(skfac * static_cast<float>(tempScore));
    onScoreChanged.Raise(addScore);
    // Reset only after the credit, so the next streak starts from 1 and 0.
    skfac = 1;
    tempScore = 0;
}

void BattleMode_Tower::OnGameEnd(BattleResult result) {
    BattleMode_CountDown::OnGameEnd(result);
    const int score = BattleValueCtrl::Instance().data ? BattleValueCtrl::Instance().data->sorce : 0;
    TaskSystem::Instance().UpdateTask(TaskSubType::GetScoreInTown, {score});
    PlayerSystem& player = PlayerSystem::Instance();
    // Only a strictly higher score replaces the best one and sends the event; equalling it changes
    // nothing.
    if (score > player.SurvivalModeMaxScore()) {
        player.SetSurvivalModeMaxScore(score);
        EventCenter::SendEvent(EventType::Common, EventID::OnMaxScoreChanged, score);
    }
    if (result == BattleResult::Win && levelData) {
        LevelSystem::Instance().PassLevel(BattleMode::BattleMode_Tower, levelData->ID, levelData->chapter);
    }

    // Clears the play's values and tells listeners of the zeros. Streak points still in tempScore
    // at this point are dropped without credit.
    curBuffs.clear();
    addScore = 0;
    onScoreChanged.Raise(0);
    curGrowthCount = 0;
    onGrowthCountChanged.Raise(0);
    skfac = 1;
    tempScore = 0;
    startTT_.Stop();
}

void BattleMode_Tower::OnExit() {
    FollowSerialKill(false);
    // An offer still within its delay would otherwise open after the mode has been left.
    offerDelay_.Stop();
    EventCenter::SendEvent(EventType::Battle, EventID::OnBackTowerUI, isLast);
}

void BattleMode_Tower::ClosePopPanel() {
    // The panel may have been closed already while the reference remains, hence the test of both.
    if (popPanel && popPanel->isOpen()) popPanel->Close();
}

}  // namespace Game
