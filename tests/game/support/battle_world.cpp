/*
 * Drives real battles for tests on top of a started game. SetNodes replaces the nodes of the
 * level, Begin starts the battle, and a listener on the battle's events turns each phase into a
 * line of text that the waits search for. The waits step the loop through WaitUntil, which throws
 * once its time is up, so a stuck battle ends the test with the name of what was awaited. The
 * monster helpers build on the same waits.
 */
#include "game/support/battle_world.h"

#include <algorithm>
#include <map>

#include <gtest/gtest.h>

#include "engine/core/loop.h"
#include "engine/io/json_binding.h"
#include "framework/ui/panels/ui_mgr.h"
#include "game/battle/battle_flow.h"
#include "game/battle/battle_mediation.h"
#include "game/battle/controllers/battle_monster_ctrl.h"
#include "game/battle/level/level_mgr.h"
#include "game/battle/level/level_text.h"
#include "game/battle/level/monster_info.h"
#include "game/data/event_id.h"
#include "game/modes/battle_mode_system.h"
#include "game/monsters/frame_monster.h"
#include "game/role/battle_role.h"
#include "game/role/battle_role_view_ctrl.h"
#include "game/role/damage/damage_info.h"
#include "game/role/damage/damage_part.h"

using namespace Game;

namespace Testing {
namespace {

constexpr float kPatienceSeconds = 20;
constexpr float kDeadlyDamage = 1e7f;

}  // namespace

BattleWorld::BattleWorld() {
    game.SkipTutorial();
    game.Start();
    // The lambda holds its own copy of the shared flag, so it can still read it after the world is
    // gone, and must do so before it touches `this`.
    EventCenter::AddListener(EventType::Battle, EventID::BattleFlow,
                             Bind(listener_, [this, isAlive = isAlive_](const BattleFlowArgs& flow) {
                                 if (*isAlive) OnPhase(flow);
                             }));
}

void BattleWorld::SetNodes(std::string_view json) {
    // Refusing unknown members turns a misspelt name in a test's JSON into an error instead of a
    // silently missing setting.
    auto nodes = FromJson<std::vector<Ptr<NodeInfo>>>(Json::Parse(json), UnknownMembers::Refuse);
    for (int id = 0; id < std::ssize(nodes); ++id) {
        // Ids follow the position in the list, whatever the JSON says, while a start position is
        // filled in only where none is given.
        nodes[id]->nodeID = id;
        if (nodes[id]->roleBronPos.empty()) nodes[id]->roleBronPos = "0#0.1#0_0#0#0";
    }
    // The list must hold at least one node, since the last one is marked here.
    nodes.back()->isLastNode = true;
    // Changes the loaded level information, so it has to happen before the battle is started.
    LevelMgr::GetLevelInfo(kLevel)->nodeDatas = nodes;
}

bool BattleWorld::StartBattle() {
    return BattleModeSystem::Instance()
        .SetBattleMode(BattleMode::BattleMode_Main, HardMode::Easy)
        ->StartBattle({kLevel});
}

void BattleWorld::Begin() {
    // An "OnNodeEnter 0" left from an earlier battle would end the wait below at once.
    phases_.clear();
    if (!StartBattle()) throw std::runtime_error("the battle was refused");
    WaitForPhase("OnNodeEnter 0");
}

void BattleWorld::Leave() {
    // The loading screen opens before the exit. Otherwise the wait could find nothing loading and
    // return before the lobby has even begun to load.
    UIMgr::UILoading().Open(0, false, true, false);
    BattleFlow::Instance().ExitBattle();
    WaitUntil([] { return !UIMgr::UILoading().isLoading(); }, "the lobby");
}

void BattleWorld::OnPhase(const BattleFlowArgs& flow) {
    std::string phase = EnumName(flow.flowType);
    // Only a node or a result adds to the name, so a node with id 1 gives "OnNodeEnter 1". Other
    // arguments leave no trace.
    for (const Value& argument : flow.args) {
        if (argument.Is<Ptr<NodeInfo>>()) phase += " " + std::to_string(argument.As<Ptr<NodeInfo>>()->nodeID);
        if (argument.Is<BattleResult>()) phase += " " + argument.ToString();
    }
    phases_.push_back(phase);
}

std::vector<std::string> BattleWorld::TakePhases() {
    return std::exchange(phases_, {});
}

bool BattleWorld::HasSeen(std::string_view phase) const {
    return std::ranges::find(phases_, phase) != phases_.end();
}

// A phase that is already on the list counts as arrived, as waiting does not remove it. To wait
// for a second occurrence, call TakePhases first.
void BattleWorld::WaitForPhase(std::string_view phase) {
    WaitUntil([&] { return HasSeen(phase); }, phase);

    // The controllers hear of a phase a tick after it is announced.
    Loop::Step();
    Loop::Step();
}

void BattleWorld::WaitUntil(const std::function<bool()>& condition, std::string_view what) {
    if (!Loop::StepUntil(condition, kPatienceSeconds))
        throw std::runtime_error("waited in vain for " + std::string(what));
}

void BattleWorld::ExpectNothingLeftBehind(int battles, const std::function<void(int battle)>& play) {
    std::map<std::string, int> afterTheSecond;
    for (int battle = 1; battle <= battles; ++battle) {
        play(battle);
        Loop::Advance(1);
        // The count after the second battle is the measure, so what the first two load and keep
        // does not count as left behind. At least three battles are needed for a comparison that
        // can fail.
        if (battle == 2) afterTheSecond = Engine::CountLiveObjects();
    }
    for (const auto& [type, count] : Engine::CountLiveObjects()) {
        // A sound stays loaded once it has been heard, and some are first heard in a later battle.
        if (type == "Engine.AudioClip") continue;
        // A type that was not alive after the second battle reads as 0 here, so any object of it
        // fails the check.
        EXPECT_EQ(count, afterTheSecond[type]) << type;
    }
}

Ptr<FrameMonster> BattleWorld::AllocateMonster(MonsterModel model, int dataId, Vector3 position, int uid) {
    const Ptr<MonsterInfo> info = New<MonsterInfo>();
    info->UID = uid;
    info->model = model;
    info->dataId = dataId;
    info->pos = LevelText::FromVector(position);
    info->angle = "0_180_0";
    info->InitBT();
    // Kept apart from the monster, because null is an answer too and must end the wait.
    bool isBack = false;
    Ptr<FrameMonster> arrived;
    FrameMonster::Allocate(info, Bind(listener_, [&](Ptr<FrameMonster> monster) {
                               isBack = true;
                               arrived = monster;
                           }));
    WaitUntil([&] { return isBack; }, "the monster");
    return arrived;
}

// The model and row must yield a monster, as the result is used without a check for null.
Ptr<FrameMonster> BattleWorld::SpawnMonster(MonsterModel model, int dataId, Vector3 position, int uid) {
    const Ptr<FrameMonster> monster = AllocateMonster(model, dataId, position, uid);
    monster->Ctrl->OnBron();
    WaitUntil([&] { return !monster->State->ContainsState(MonsterState::Born); }, "the birth");
    return monster;
}

std::vector<Ptr<FrameMonster>> BattleWorld::WaitForMonsters(int count) {
    const auto& monsters = BattleMonsterCtrl::Instance().curNodeMonsters;
    const auto isReady = [](const Ptr<FrameMonster>& monster) {
        return !monster->State->ContainsState(MonsterState::Born);
    };
    // Waits for exactly that number: with more monsters ready than asked for, the wait runs out
    // and throws. The returned list is a copy, which later births and deaths do not change.
    WaitUntil([&] { return std::ranges::count_if(monsters, isReady) == count; }, "monsters");
    return monsters;
}

void BattleWorld::Kill(FrameMonster& monster) {
    const Ref<DamagePart> body = monster.View->MonoComponent->GetDamagePart(MonsterPart::Body);
    // The hit goes through the body part's own OnHurt, so the death takes the path of damage and
    // is not just set as a state.
    body->OnHurt(DamageInfo::CreateDamageInfo<DamageInfo_Normal>(nullptr, body, DamageType::None, "", kDeadlyDamage,
                                                                 Vector3(0), 0));
}

void BattleWorld::TurnRoleAway() {
    BattleMediation::role->ViewCtrl->SetPosition(Vector3(0, 0.1f, 0), Vector3(0, 180, 0));
}

void BattleWorld::PlaceRole(Vector3 position) {
    BattleMediation::role->ViewCtrl->SetPosition(position, Vector3(0));
    // Gives the game a tenth of a second to act on the new position before the test goes on.
    Loop::Advance(0.1f);
}

}  // namespace Testing
