/*
 * Keeps the tally of one play and turns it into earnings at the end. OnRestart makes a fresh data
 * object, monster deaths, pickups, star tasks and tower scores add to it, and OnGameEnd closes it
 * and writes it back. Kill streaks run on a timer that a new kill restarts. The reward of a win is
 * held in owedReward_ and paid at the next restart or on exit, whichever comes first. The figures
 * in data need a play to have been started by OnRestart.
 */
#include "game/battle/controllers/battle_value_ctrl.h"

#include "framework/core/time/time_task.h"
#include "game/battle/battle_analytics.h"
#include "game/battle/battle_listener_mgr.h"
#include "game/battle/battle_mediation.h"
#include "game/battle/battle_write_back.h"
#include "game/battle/level/level_info.h"
#include "game/data/config/common_data.h"
#include "game/data/config/monster_data.h"
#include "game/data/event_id.h"
#include "game/items/item_system.h"
#include "game/items/rewards/reward.h"
#include "game/modes/battle_mode_system.h"
#include "game/modes/battle_mode_tower.h"
#include "game/monsters/frame_monster.h"
#include "game/progression/level_system.h"
#include "game/progression/levels/star_task.h"
#include "game/progression/player_system.h"
#include "game/progression/role/role_system.h"
#include "game/role/damage/damage_info.h"
#include "game/scene/pickables/game_monster_drop.h"
#include "game/scene/pickables/pickable_object.h"
#include "game/services/account/account_system.h"
#include "game/startup/common_system.h"

namespace Game {
namespace {

// Kills of other grades are not counted here, though they still count in killMonsterCount.
void CountGrade(BattleValueData& play, MonsterLevel grade) {
    if (grade == MonsterLevel::C) ++play.levelCCount;
    if (grade == MonsterLevel::B) ++play.levelBCount;
    if (grade == MonsterLevel::A) ++play.levelACount;
    if (grade == MonsterLevel::S) ++play.levelSCount;
}

/// Returns the medals that such a kill earns.
int CountDeadMode(BattleValueData& play, DeadMode deadMode) {
    switch (deadMode) {
        case DeadMode::YJBS:
            ++play.yJBSCount;
            return 2;
        case DeadMode::Instantkill:
            ++play.instantKillCount;
            return 2;
        case DeadMode::Head:
            ++play.headKillCount;
            return 2;
        case DeadMode::Weak:
            ++play.weakCount;
            return 2;
        case DeadMode::Trap:
        case DeadMode::Bangalore:
            ++play.trapKillCount;
            return 1;
        // Executions have no counter here because OnMonsterAddState counts them when the Executed
        // state is added.
        case DeadMode::Excute:
            return 1;
        default:
            return 0;
    }
}

void AddBounty(BattleValueData& play, const MonsterData& row) {
    play.demonGoldMonsterDropCount += row.demonGold;
    play.expMonsterDrop += row.exp;
    play.conquerMonsterDropCount += row.conquerCount;
    play.scoreMonsterDrop += row.rankListScore;
}

/// Supplies are of no use any more.
void CollectLeftDrops() {
    // Walks a copy, so a drop that takes itself out of dropAll when picked up does not upset the
    // loop. Drops that are already gone are null and skipped.
    for (const Ref<IPickableObject>& drop : std::vector(GameMonsterDrop::dropAll)) {
        if (!drop) continue;
        const PickableItemType type = drop->pickableItemType();
        if (type == PickableItemType::BattleSupply || type == PickableItemType::SceneBattleSupply) continue;

        drop->OnPickUp();
        GameLog::LogFormat("自动拾取未拾取的掉落：{0}", type);
    }
    GameMonsterDrop::dropAll.clear();
}

void LogAccuracy() {
    const int shots = BattleMediation::shootCounts;
    const int hits = BattleMediation::hitMonsterCounts;
    if (shots <= 0) return;
    GameLog::LogFormat("本次战斗的步枪射击总次数={0}，命中怪物总次数={1}，命中率={2}", shots, hits, hits / shots);
}

}  // namespace

void BattleValueCtrl::OnEnter(Ptr<LevelInfo> newLevel) {
    BattleCtrl::OnEnter(newLevel);
    starCount = 0;
    EventCenter::AddListener(EventType::Battle, EventID::DoneStarTask, Bind(this, &BattleValueCtrl::OnDoneStarTask));
    EventCenter::AddListener(EventType::Battle, EventID::GetKlokGold, Bind(this, &BattleValueCtrl::OnGetKlokGold));
}

void BattleValueCtrl::OnRestart() {
    // Pays for the win before, if the player repeats the level from the result screen, before the
    // new play can owe another reward.
    GrantLevelReward();
    // OnGameEnd has taken the listener off, so it is registered again for the new play.
    BattleListenerMgr::Instance().RegisteListener(this);
    RestartDone(true);

    data = New<BattleValueData>(level->ID);
    result = BattleResult::Defeat;
    changedProperty.reset();
    // The role's figures before the play, against which OnGameEnd measures what the rewards have
    // changed.
    lastProperty_ = RoleSystem::Instance().finallyProperty;
    killMonsterDic = {};
    starCount = 0;
    curNode = 0;
    pvpPlayerScore = 0;
    pvpAIScore = 0;
    // A timer left from the play before would otherwise break the first streak of this one.
    serialKillTT_.Stop();
    FollowTowerScore();

    LevelSystem::Instance().SetPlayGameTimes(level->ID);
    BattleAnalytics::CustomEventOnGameStart(*level, *data);
}

void BattleValueCtrl::FollowTowerScore() {
    const auto tower = BattleModeSystem::Instance().curBattleMode.As<BattleMode_Tower>();
    const auto listener = Bind(this, &BattleValueCtrl::onScoreChanged);
    // This runs at the start and again after a monster's death, so the check keeps the listener
    // from being added twice. Added twice, it would count a score of 10 as 20.
    if (tower && !tower->onScoreChanged.Contains(listener)) tower->onScoreChanged.Add(listener);
}

void BattleValueCtrl::OnNodeEnter(Ptr<NodeInfo> node) {
    BattleCtrl::OnNodeEnter(node);
    // Counts the nodes entered, while curNode holds the id of the latest one.
    ++data->maxNode;
    curNode = node->nodeID;
}

void BattleValueCtrl::OnRoleRevive() {
    data->OnRoleRevive();
}

void BattleValueCtrl::OnGameEnd(BattleResult endResult) {
    pvpPlayerScore = 0;
    pvpAIScore = 0;
    // Comes before the data is closed and written back, so that what was left lying still counts
    // for this play.
    CollectLeftDrops();

    result = endResult;
    // Zeroed before the data is closed, so star tasks reported from then on are counted from zero.
    starCount = 0;
    data->OnGameEnd(result);
    // Only a win with a reward leaves a debt. It is kept with its level id, apart from data, which
    // the next restart replaces.
    if (result == BattleResult::Win && data->levelReward) owedReward_.emplace(level->ID, data->levelReward);
    BattleListenerMgr::Instance().UnRegisteListener(this);
    LogAccuracy();

    // A report that fails must not cost the player the earnings.
    RunGuarded(this, [this] { BattleAnalytics::CustomEventOnGameEnd(*level, *data); });
    WriteBattleData(*data, curNode, serialKillCount);
    // Compared only after the write-back, so that growth paid for by this play shows in the
    // difference.
    changedProperty = RoleSystem::GetChangeProperty(lastProperty_, RoleSystem::Instance().finallyProperty);
}

void BattleValueCtrl::OnExit() {
    changedProperty.reset();
    serialKillTT_.Stop();
    EventCenter::RemoveListener(EventType::Battle, EventID::DoneStarTask, Bind(this, &BattleValueCtrl::OnDoneStarTask));
    EventCenter::RemoveListener(EventType::Battle, EventID::GetKlokGold, Bind(this, &BattleValueCtrl::OnGetKlokGold));

    // The owed reward is paid before the player's level is posted, so that what it brings is
    // already included.
    GrantLevelReward();
    PlayerSystem::Instance().TryPostLevel();
    AccountSystem::Instance().TryUpdateAccountVersion();
}

void BattleValueCtrl::GrantLevelReward() {
    // The debt is emptied before it is paid, so a second call, such as an exit after a restart,
    // pays nothing.
    if (std::optional<OwedLevelReward> owed = std::exchange(owedReward_, std::nullopt)) owed->Pay();
}

void BattleValueCtrl::AddItem(int id, int count) {
    // An id for which no item can be made is ignored.
    if (const Ptr<IItemInfo> item = ItemSystem::Instance().CreateItemInfo(id)) data->OnPickUpItem(item, count);
}

void BattleValueCtrl::SetBattleGuideRewardData(const Reward& reward) {
    // A reward may hold any mix of gold, medals and items. The amounts are added up, so several
    // guide rewards in one play all count.
    if (reward.demonGoldReward) data->battleGuideGold += reward.demonGoldReward->gold;
    if (reward.medalReward) data->medalBattleGuide += reward.medalReward->medal;
    if (!reward.itemReward) return;
    for (const Ptr<IItemInfo>& item : reward.itemReward->items) {
        data->battleGuideRewardItems.push_back(item);
    }
}

void BattleValueCtrl::OnRealDoneStarTask(const StarTask& task) {
    if (task.reward && task.reward->demonGoldReward) {
        data->demonGoldMonsterDropCount += task.reward->demonGoldReward->goldFinaly();
    }
}

// The meaning of args depends on the state. On death the first is the way of dying, and the
// second, read only in a duel, is the damage that killed the monster.
void BattleValueCtrl::OnMonsterAddState(FrameMonster& monster, MonsterState state, const Args& args) {
    if (state == MonsterState::Executed) ++data->excuteCount;
    if (state != MonsterState::Death) return;

    CalculateMonsterData(monster, args.at(0).As<DeadMode>());
    FollowTowerScore();
    if (BattleModeSystem::Instance().IsDuel()) {
        monster.SetPVPScoreOnMonsterDie(args.at(1).As<Ptr<DamageInfo>>());
    }
}

void BattleValueCtrl::OnRoleAddState(RoleState state, const Args& args) {
    if (state == RoleState::Death) BreakStreak();
}

void BattleValueCtrl::CalculateMonsterData(FrameMonster& monster, DeadMode deadMode) {
    const MonsterData& row = *monster.RunData->monsterData;
    CountGrade(*data, monster.RunData->monsterBaseData->level);
    data->medalMonsterDrop += CountDeadMode(*data, deadMode);
    // Summoned monsters and NPC_Klok bring no gold, experience or score, but they still count as
    // kills, earn medals and extend the streak.
    if (!monster.MonsterInfo->isSummoned && row.monsterType != MonsterType::NPC_Klok) AddBounty(*data, row);
    ++data->killMonsterCount;
    ExtendStreak(deadMode);
}

// The first kill only opens a streak and is not announced. The second sends SerialKillStart with 2
// and lifts the record from 1 to 2. The record is never lowered here, so a later streak of 2
// leaves a record of 5 as it is.
void BattleValueCtrl::ExtendStreak(DeadMode deadMode) {
    const bool goesOn = data->serialKillCount > 0;
    ++data->serialKillCount;
    if (goesOn) {
        EventCenter::SendEvent(EventType::Battle, EventID::SerialKillStart, data->serialKillCount);
        onSerialKill.Raise(true);
        serialKillCount = std::max(serialKillCount, data->serialKillCount);
    }
    if (deadMode != DeadMode::Normal) {
        // Counts kills of the same special kind within a streak. Head, Head, Weak gives 1, 2, 1. A
        // normal kill between two Head kills sends no tip but becomes the last mode, so the second
        // Head starts at 1 again.
        specialKillCount_ = goesOn && deadMode == lastDeadMode_ ? specialKillCount_ + 1 : 1;
        EventCenter::SendEvent(EventType::Battle, EventID::SpecialKillTips, deadMode, specialKillCount_);
    }
    lastDeadMode_ = deadMode;

    // A new kill gives the streak the full interval again. When it runs out, BreakStreak ends the
    // streak.
    serialKillTT_.Start(CommonSystem::Instance().commonData->serialKillInterval,
                        Bind(this, &BattleValueCtrl::BreakStreak));
}

// Reached from the timer and from the role's death, so it stops the timer itself. Only the running
// count is cleared, and the record in serialKillCount stays.
void BattleValueCtrl::BreakStreak() {
    serialKillTT_.Stop();
    data->serialKillCount = 0;
    EventCenter::SendEvent(EventType::Battle, EventID::SerialKillBreak);
    onSerialKill.Raise(false);
}

}  // namespace Game
