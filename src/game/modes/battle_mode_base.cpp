/*
 * Holds what battle modes share: starting a level and reacting to battle events. StartBattle looks
 * up the level, checks vigor, takes the tickets and the vigor, and then registers the mode as a
 * listener and enters the battle. The event handlers do nothing unless this mode is the current
 * one. Much of the rest reads `levelData`, which StartBattle sets, so it must not run before a
 * level has been found.
 */
#include "game/modes/battle_mode_base.h"

#include "framework/core/text/type_cast_ex.h"
#include "framework/ui/guide/guide_mgr.h"
#include "game/battle/battle_flow.h"
#include "game/battle/battle_listener_mgr.h"
#include "game/battle/battle_mediation.h"
#include "game/battle/level/level_mgr.h"
#include "game/data/config/level_data.h"
#include "game/data/event_id.h"
#include "game/items/backpack/backpack_system.h"
#include "game/modes/battle_mode_system.h"
#include "game/progression/vigor_system.h"
#include "game/role/battle_role.h"
#include "game/role/battle_role_view_ctrl.h"
#include "game/screens/toast.h"
#include "game/services/analytics.h"

namespace Game {
namespace {

/// Battles are free until this guide has explained vigor.
constexpr int kVigorGuide = 401;

struct KlokGate {
    int levelId;
    int guideId;
};

// Pairs a level with the guide that must be done before CanKlokAllocate allows it.
constexpr KlokGate kKlokGates[] = {{110101, 201}, {110102, 401}, {110104, 1701}};

constexpr std::pair<BattleMode, const char*> kStartEvents[] = {{BattleMode::BattleMode_Main, "MainMission"},
                                                               {BattleMode::BattleMode_Conquer, "Conquest"},
                                                               {BattleMode::BattleMode_Tower, "Survival"},
                                                               {BattleMode::BattleMode_Lord, "LordChallenge"}};

}  // namespace

bool BattleModeBase::isActive() const {
    return BattleModeSystem::Instance().IsCurrent(battleMode());
}

bool BattleModeBase::StartBattle(const Args& args) {
    // Set before the checks because CheckVigor and PayTickets read it. It keeps the new level even
    // when the start is refused.
    levelData = GetLevelData(args);
    if (!levelData || !CheckVigor()) return false;

    const Ptr<LevelInfo> level = LevelMgr::GetLevelInfo(*levelData);
    // The tickets come after every other check that can refuse the start, and vigor is spent after
    // them, so a refused start takes no vigor and a level that cannot be found takes no tickets. A
    // missing second argument means that a shortage is not accepted.
    if (!level || !PayTickets(args.size() > 1 && ToBool(args[1]))) return false;

    VigorSystem::Instance().TryCostVigor(levelData->costVit);
    EnterBattle(level);
    FireBasePoint();
    return true;
}

// Only checks; StartBattle spends the vigor later. A cost of 0 or less passes, and so does any
// cost while the guide is not done.
bool BattleModeBase::CheckVigor() const {
    const int cost = levelData->costVit;
    if (cost <= 0 || !GuideMgr::IsGuideDone(kVigorGuide) || VigorSystem::Instance().IsCostVigor(cost)) return true;

    Toast::ShowMsgById("exw119", 1);
    return false;
}

// If the tickets cannot be taken, `isShortageAccepted` decides: true lets the battle start without
// a message, false shows the toast and refuses.
bool BattleModeBase::PayTickets(bool isShortageAccepted) const {
    const int count = levelData->challengeTicketCount;
    if (count < 1) return true;
    if (BackPackSystem::Instance().TryCostItem(ItemType::Consumables, ConsumablesType::FractureFragments, count)) {
        return true;
    }

    if (!isShortageAccepted) Toast::ShowMsgById("hellticket03", 1);
    return isShortageAccepted;
}

void BattleModeBase::EnterBattle(Ptr<LevelInfo> level) {
    // Registered first, so the mode is already listening when the battle flow begins.
    BattleListenerMgr::Instance().RegisteListener(this);
    BattleFlow::Instance().EnterBattle(level);
}

void BattleModeBase::FireBasePoint() const {
    for (const auto& [mode, event] : kStartEvents) {
        // Compares the mode of the level, not battleMode(). A mode missing from the table reports
        // nothing.
        if (mode == levelData->mode) {
            Analytics::Report(event, SDK::E_AnalyticsType::FireBase);
        }
    }
}

// A dead role counts as no target, so callers must expect null. The base version does not look at
// `monster`.
Ref<IDamagable> BattleModeBase::MonsterSeekTarget(FrameMonster& monster) {
    const Ref<BattleRole> role = BattleMediation::role;
    if (!role || role->ContainsState(RoleState::Death)) return nullptr;
    return role->ViewCtrl;
}

// Level 110102 is allowed once guide 401 is done; a level that is not in the table is always
// allowed.
bool BattleModeBase::CanKlokAllocate() const {
    for (const KlokGate& gate : kKlokGates) {
        if (gate.levelId == levelData->ID) return GuideMgr::IsGuideDone(gate.guideId);
    }
    return true;
}

void BattleModeBase::OnRestartDone() {
    if (isActive()) EventCenter::SendEvent(EventType::Battle, EventID::OnBattleModeStart, battleMode());
}

void BattleModeBase::OnNodeExit(Ptr<NodeInfo> node) {
    // After an end timeline, its controller starts the count-down.
    if (!isActive() || !node->isLastNode || !node->endTimeLine.empty()) return;

    // The delay is converted to a whole number, and 0 or less means that no count-down is sent.
    const int delay = ToInt(node->nextNodeEnterDelay);
    if (delay > 0) EventCenter::SendEvent(EventType::Battle, EventID::OnBackCountDown, delay, levelData);
}

// Mode-specific reactions belong in OnMonsterState, which is reached from here only while the mode
// is current and so needs no such check.
void BattleModeBase::OnMonsterAddState(FrameMonster& monster, MonsterState state, const Args& args) {
    if (isActive()) OnMonsterState(monster, state, args);
}

void BattleModeBase::OnRoleAddState(RoleState state, const Args& args) {
    if (isActive()) OnRoleState(state, args);
}

}  // namespace Game
