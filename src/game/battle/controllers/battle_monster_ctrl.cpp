/*
 * Releases the monsters of each node wave by wave and keeps the lists of node, summoned, stiff and
 * boss monsters that the battle works with. OnReady builds the waves, entering a node starts a
 * coroutine that releases them, and state events from the monsters then update the lists and the
 * number left. Killing or recycling the whole field also stops that coroutine, so that no further
 * wave appears.
 */
#include "game/battle/controllers/battle_monster_ctrl.h"

#include <algorithm>

#include "engine/base/random.h"
#include "engine/base/text.h"
#include "engine/core/clock.h"
#include "framework/core/collections/random_choice.h"
#include "framework/core/pools/poolable_util.h"
#include "framework/core/tasks/coroutine_mgr.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/core/time/time_task.h"
#include "framework/resources/audio/sound.h"
#include "framework/resources/loading/object_mgr.h"
#include "game/battle/battle_listener_mgr.h"
#include "game/battle/battle_mediation.h"
#include "game/battle/cameras/environment_camera.h"
#include "game/battle/controllers/battle_time_line_ctrl.h"
#include "game/battle/game_scene_objects.h"
#include "game/battle/level/level_info.h"
#include "game/battle/level/level_text.h"
#include "game/battle/monster_wave.h"
#include "game/data/config/monster_data.h"
#include "game/data/event_id.h"
#include "game/engagement/guide_system.h"
#include "game/modes/battle_mode_system.h"
#include "game/monsters/frame_monster.h"
#include "game/monsters/game_monster_component.h"
#include "game/role/battle_role.h"
#include "game/role/battle_role_equipment_ctrl.h"
#include "game/role/battle_role_view_ctrl.h"
#include "game/role/damage/damagable.h"
#include "game/scene/pickables/game_monster_drop.h"

namespace Game {
namespace {

constexpr float kNearDistance = 3;
constexpr float kUnloadSeconds = 2;
constexpr float kForcedStiffSeconds = 10;

constexpr RoleState kAirborne = RoleState::Falling | RoleState::Floating;
// Contains the airborne states, so leaving the ground hides the execute button; OnGameUpdate then
// sends a value of its own for that case.
constexpr RoleState kCannotExecute =
    kAirborne | RoleState::Imprisoned | RoleState::Execute | RoleState::InMovingMechine | RoleState::Death;

// What `EventID::ShowExecuteButton` carries.
constexpr int kShowButton = 1;
constexpr int kHideButton = 0;
constexpr int kHideButtonInAir = -1;

bool IsMode(BattleMode mode) {
    return BattleModeSystem::Instance().IsCurrent(mode);
}

float DistanceToRole(const SceneObject& object) {
    return glm::distance(object.Position(), BattleMediation::role->ViewCtrl->Owner().Position());
}

/// Takes a copy, since each death changes the list; and one death may bring others.
void KillFromLast(BattleMonsterCtrl::Monsters monsters) {
    for (auto monster = monsters.rbegin(); monster != monsters.rend(); ++monster) {
        if ((*monster)->RunData->IsAlive()) (*monster)->Ctrl->JustDie();
    }
}

}  // namespace

// The phases

void BattleMonsterCtrl::OnReady() {
    BeginReady();
    GameMonsterDrop::dropAll.clear();
    FrameMonster::ClearCache();
    BattleListenerMgr::Instance().RegisteListener(this);
    EventCenter::AddListener(EventType::Battle, EventID::ClearMonsterCacheOnDestroy,
                             Bind(this, &BattleMonsterCtrl::ClearMonsterCacheOnDestroy));

    // The waves are built once and serve every restart. A node without waves gets no entry here;
    // the lookup in OnNodeEnter then creates an empty one.
    for (const Ptr<NodeInfo>& node : level->nodeDatas) {
        for (const Ptr<MonsterWaveInfo>& wave : node->monsterWaveDatas) {
            monsterWaveDic_[node->nodeID].push_back(New<MonsterWave>(wave));
        }
    }
    ReadyDone(true);
    LogReadyTime("怪物");
}

void BattleMonsterCtrl::OnRestart() {
    MonsterWave::isBossStoryTL = false;
    GameMonsterDrop::dropAll.clear();
    RecycleAllMonster();
    RestartDone(true);
}

void BattleMonsterCtrl::OnNodeEnter(Ptr<NodeInfo> node) {
    NodeExitDone(false);
    ReadFleePoints(*node);
    leftMonsterCount = node->CountedMonsters();

    // In the story, the node is not entered before its first monsters are there.
    const Waves& waves = monsterWaveDic_[node->nodeID];
    // Other modes, and nodes without waves, are entered at once. In the story ReleaseWaves reports
    // it, just before the first wave starts.
    NodeEnterDone(waves.empty() || !IsMode(BattleMode::BattleMode_Main));
    // The previous node's coroutine must end first, or two of them would release waves and
    // overwrite curWave in turn.
    StopWaveTask();
    if (!waves.empty()) waveTask_ = CoroutineMgr::CreatCoroutine(ReleaseWaves(waves));
}

void BattleMonsterCtrl::ReadFleePoints(const NodeInfo& node) {
    curNodeFleePoints.clear();
    for (const std::string& point : node.monsterFleePoints) {
        curNodeFleePoints.push_back(LevelText::ToVector(point));
    }

    // A goblin that has outlived its node keeps running between that node's points.
    if (node.klokFleePoints.empty()) return;
    curNodeKlokFleePoints.clear();
    curNodeKlokFleePointRotations.clear();
    for (const std::string& point : node.klokFleePoints) {
        const LevelText::Pose pose = LevelText::ToPose(point);
        curNodeKlokFleePoints.push_back(pose.position);
        curNodeKlokFleePointRotations.push_back(pose.angles);
    }
}

// Takes the list by value, so the coroutine has its own copy to walk through across all its waits.
Routine BattleMonsterCtrl::ReleaseWaves(Waves waves) {
    for (const Ptr<MonsterWave>& wave : waves) {
        curWave = wave;
        // Entered before the monsters load, so that leaving the node during loading still finds
        // this wave and ends it.
        activedWaves_.push_back(wave);
        wave->AllocateMonster();
        co_await WaitUntil([&] { return wave->allMonsterAllocated(); });
        co_await WaitUntil([] { return !BattleTimeLineCtrl::Instance().isPlayingTimeLine; });
        co_await WaitUntil([] { return !BattleModeSystem::Instance().IsCountingDown(); });
        // Monsters that loaded during a pause would appear, and act, behind the pause menu.
        co_await WaitUntil([] { return !BattleMediation::isPause; });

        // Repeated for each wave, but it makes a difference only for the first one of a story
        // node.
        NodeEnterDone(true);
        wave->OnStart();
        wave->Bron();
        co_await WaitUntil([&] { return wave->isDone(); });

        wave->OnEnd();
        // The delay counts from the end of the wave, not from its start.
        co_await WaitForSeconds(ToFloat(wave->waveInfo->nextWaveDelay));
    }
}

void BattleMonsterCtrl::StopWaveTask() {
    if (waveTask_) waveTask_->Dispose();
    waveTask_ = nullptr;
}

// Monsters still alive at an ordinary node's success are left to OnNodeExit.
void BattleMonsterCtrl::OnNodeSuccess(Ptr<NodeInfo> node) {
    if (node->isLastNode) KillAllMonster();
}

// There are two ways out. With unloading, the exit is reported only after a timed wait. Otherwise
// it is reported at once, and the ended waves stay in activedWaves_, so that a later
// RecycleActivedWaves can end them with the other argument.
void BattleMonsterCtrl::OnNodeExit(Ptr<NodeInfo> node) {
    if (node->isUnloadMonster) return UnloadMonsters();

    StopWaveTask();
    for (const Ptr<MonsterWave>& wave : activedWaves_) {
        wave->ForceEnd(false);
    }
    NodeExitDone(true);
}

void BattleMonsterCtrl::UnloadMonsters() {
    NodeExitDone(false);
    // Waves, bosses and summoned monsters go first; only then are the cache, the containers and
    // the sound pool emptied that they make use of.
    RecycleActivedWaves();
    RecycleSummonMonsters();
    FrameMonster::ClearCache();

    GameSceneObjects& containers = GameSceneObjects::Instance();
    containers.DeleteGameObject(containers.MMonsterTrans());
    containers.DeleteGameObject(CommonSceneObjects::Instance().MSoundTrans());
    SafeObjectPool<Sound>::Instance().Clear();

    // The event goes out twice, with true now and with false from OnUnloaded, so listeners can
    // tell the start of the unloading from its end.
    EventCenter::SendEvent(EventType::Battle, EventID::ClearMonsterCache, true);
    GameLog::LogFormat("BattleTaskCtrl--->>>正在卸载资源  {0}", Clock::Time());
    unloadTimer_.Start(kUnloadSeconds, Bind(this, &BattleMonsterCtrl::OnUnloaded));
}

void BattleMonsterCtrl::OnUnloaded() {
    EventCenter::SendEvent(EventType::Battle, EventID::ClearMonsterCache, false);
    GameLog::LogFormat("BattleTaskCtrl--->>>卸载资源结束  {0}", Clock::Time());
    NodeExitDone(true);
}

void BattleMonsterCtrl::OnPause() {
    for (const Ptr<FrameMonster>& monster : curNodeMonsters) {
        monster->Move->Pause();
        monster->Dicision->Pause();
        monster->View->Pause();
    }
}

void BattleMonsterCtrl::OnUnPause() {
    for (const Ptr<FrameMonster>& monster : curNodeMonsters) {
        monster->Move->UnPause();
        monster->Dicision->UnPause();
        monster->View->UnPause();
    }
}

void BattleMonsterCtrl::OnRoleDie() {
    // AllMonsters returns a new list, so deaths caused by Break cannot disturb this loop.
    for (const Ptr<FrameMonster>& monster : AllMonsters()) {
        // Breaking a summoner's skill kills what it has summoned.
        if (!monster->RunData->IsAlive()) continue;

        monster->Move->Pause();
        monster->Dicision->Pause();
        monster->Skill->Break();
        monster->State->AddStation(MonsterState::Idle);
        ShowTalk(*monster);
    }
}

// Takes back the pauses and the Idle station of OnRoleDie. The view was not paused there, so it is
// not resumed here.
void BattleMonsterCtrl::OnRoleRevive() {
    for (const Ptr<FrameMonster>& monster : AllMonsters()) {
        monster->Move->UnPause();
        monster->Dicision->UnPause();
        monster->State->RemoveStation(MonsterState::Idle);
    }
}

void BattleMonsterCtrl::OnGameEnd(BattleResult result) {
    BattleCtrl::OnGameEnd(result);
    RecycleAllMonster();
    // Cleared here because ReadFleePoints keeps the old points whenever a node brings none of its
    // own.
    curNodeKlokFleePoints.clear();
    curNodeKlokFleePointRotations.clear();
}

void BattleMonsterCtrl::OnExit() {
    BattleListenerMgr::Instance().UnRegisteListener(this);
    RecycleAllMonster();
    FrameMonster::ClearCache();
    EventCenter::RemoveListener(EventType::Battle, EventID::ClearMonsterCacheOnDestroy,
                                Bind(this, &BattleMonsterCtrl::ClearMonsterCacheOnDestroy));
    monsterWaveDic_.clear();
    curWave = nullptr;
}

// The lists

void BattleMonsterCtrl::OnMonsterAddState(FrameMonster& monster, MonsterState state, const Args& args) {
    // Chapter bosses get a list of their own, from which RecycleActivedWaves returns them to the
    // cache after the waves have ended.
    if (state == MonsterState::Born && monster.RunData->monsterData->isChapterBoss) chapterBossList.push_back(&monster);
    if (state == MonsterState::Stiff) stiffingMonsters.push_back(&monster);
    if (IsDeath(state)) OnMonsterDie(monster);
}

void BattleMonsterCtrl::OnMonsterRemoveState(FrameMonster& monster, MonsterState state, const Args& args) {
    if (state == MonsterState::Stiff) std::erase(stiffingMonsters, &monster);
}

void BattleMonsterCtrl::OnMonsterDie(FrameMonster& monster) {
    std::erase(stiffingMonsters, &monster);
    // A summoned monster ends here: it neither lowers the count nor resets the aim. With 5 left,
    // the deaths of one summoned and one counted monster leave 4.
    if (std::erase(summonMonsters, &monster) > 0) return;

    // Removed before the boss check, so that KillAllMonster no longer meets the dead boss in the
    // list.
    std::erase(curNodeMonsters, &monster);
    if (monster.MonsterInfo->isBoss) {
        KillAllMonster();
    } else if (monster.MonsterInfo->IsCounted()) {
        --leftMonsterCount;
    }
    // Lets go of the target whichever monster has died; if another one is still under the
    // crosshair, the camera can pick it again in its next update.
    if (BattleMediation::mainCamera) BattleMediation::mainCamera->Reset();
}

// Takes the monster out of all four lists, so that none of them still holds it. The number left
// does not change, as this is not a death.
void BattleMonsterCtrl::ClearMonsterCacheOnDestroy(Ptr<FrameMonster> monster) {
    if (std::erase(curNodeMonsters, monster) > 0) {
        GameLog::Log("怪物控制器--->>>curNodeMonsters.Remove(monster) when ClearMonsterCacheOnDestroy");
    }
    std::erase(stiffingMonsters, monster);
    std::erase(summonMonsters, monster);
    std::erase(chapterBossList, monster);
}

BattleMonsterCtrl::Monsters BattleMonsterCtrl::AllMonsters() const {
    Monsters all = curNodeMonsters;
    all.insert(all.end(), summonMonsters.begin(), summonMonsters.end());
    return all;
}

void BattleMonsterCtrl::KillAllMonster() {
    leftMonsterCount = 0;
    // Each death removes its monster from the member list while the loop walks through its own
    // copy.
    KillFromLast(curNodeMonsters);
    curNodeMonsters.clear();
    RecycleSummonMonsters();
    StopWaveTask();
    // In every mode but the tower, the role is given the God state once the field is cleared.
    if (!IsMode(BattleMode::BattleMode_Tower)) BattleMediation::role->AddStation(RoleState::God);
    EventCenter::SendEvent(EventType::Battle, EventID::KillAllMonster);
}

// Does nothing before the first wave of a battle, or after the exit, when there is no current
// wave.
void BattleMonsterCtrl::EndCurWave() {
    if (curWave) curWave->OnEnd();
}

void BattleMonsterCtrl::RecycleSummonMonsters() {
    // Raised before the kills, so whatever runs because of them already reads the new round.
    ++summonRound;
    KillFromLast(summonMonsters);
    summonMonsters.clear();
}

void BattleMonsterCtrl::RecycleActivedWaves() {
    StopWaveTask();
    // The member is emptied before the loop, so the list being walked cannot change under it. The
    // bosses below are handled in the same way.
    for (const Ptr<MonsterWave>& wave : std::exchange(activedWaves_, {})) {
        wave->ForceEnd(true);
    }
    const Monsters bosses = std::exchange(chapterBossList, {});
    for (auto boss = bosses.rbegin(); boss != bosses.rend(); ++boss) {
        (*boss)->Recycle2Cache();
    }
    curNodeMonsters.clear();
}

void BattleMonsterCtrl::RecycleAllMonster() {
    stiffingMonsters.clear();
    // The shared target may be one of the monsters about to be recycled.
    BattleMediation::curAimingDamagable = nullptr;
    RecycleActivedWaves();
    RecycleSummonMonsters();
}

bool BattleMonsterCtrl::IsNearWithPlayer() const {
    const Ref<IDamagable> target = BattleMediation::curAimingDamagable;
    // The cheap checks guard the distance, which needs an existing transform. A target at exactly
    // 3 still counts as near.
    return target && target->Trans() && target->canHurt() && DistanceToRole(*target->Trans()) <= kNearDistance;
}

// Executions

Ptr<FrameMonster> BattleMonsterCtrl::GetNearestStiffMonster() const {
    const auto nearest = std::ranges::min_element(stiffingMonsters, {}, [](const Ptr<FrameMonster>& monster) {
        return DistanceToRole(*monster->View->Transform());
    });
    // With no stiff monster the search returns the end, which must not be dereferenced. At equal
    // distances the one that became stiff first wins.
    return nearest == stiffingMonsters.end() ? nullptr : *nearest;
}

// Searches from the latest stiff monster back, and falls back to the first in the list when no id
// matches. With ids 7, 9, 7, asking for 7 gives the third and asking for 4 gives the first. A
// result therefore does not prove a match; null means that none is stiff.
Ptr<FrameMonster> BattleMonsterCtrl::GetMonsetBuyId(int id) const {
    for (auto monster = stiffingMonsters.rbegin(); monster != stiffingMonsters.rend(); ++monster) {
        if ((*monster)->MonsterInfo->dataId == id) return *monster;
    }
    return stiffingMonsters.empty() ? nullptr : stiffingMonsters.front();
}

void BattleMonsterCtrl::SetAllMonsterStiff() {
    // Works on a copy, so the node's list may change while stations are added.
    for (const Ptr<FrameMonster>& monster : Monsters(curNodeMonsters)) {
        monster->State->AddStation(MonsterState::Stiff, {kForcedStiffSeconds});
    }
}

void BattleMonsterCtrl::PauseMonsterStiffTimeTask(FrameMonster& monster) {
    for (const Ptr<FrameMonster>& other : stiffingMonsters) {
        other->Ctrl->PauseStiffTimeTask(monster);
    }
}

void BattleMonsterCtrl::UnPauseMonsterStiffTimeTask(FrameMonster& monster) {
    for (const Ptr<FrameMonster>& other : stiffingMonsters) {
        other->Ctrl->UnPauseStiffTimeTask(monster);
    }
}

void BattleMonsterCtrl::OnRoleAddState(RoleState state, const Args& args) {
    // The role's collision with the node's monsters is off for just as long as the execution
    // lasts.
    if (state == RoleState::Execute) EnableMonsterCollisionWithPlayer(false);
}

void BattleMonsterCtrl::OnRoleRemoveState(RoleState state, const Args& args) {
    if (state == RoleState::Execute) EnableMonsterCollisionWithPlayer(true);
}

void BattleMonsterCtrl::EnableMonsterCollisionWithPlayer(bool value) {
    for (const Ptr<FrameMonster>& monster : curNodeMonsters) {
        // Mounts keep their collision even during an execution.
        if (monster->MonsterInfo->model == MonsterModel::Mount) continue;

        const auto body = monster->View->MonoComponent.As<GameMonsterComponent>();
        // Monsters whose component is of another type, or which have no such collision object, are
        // passed over.
        if (body && body->MonstercollisionWithPlayer) body->MonstercollisionWithPlayer->SetActive(value);
    }
}

void BattleMonsterCtrl::OnGameUpdate() {
    const bool shows = IsShowExecute();
    // The event goes out only when the answer changes, not in every frame. Jumping while the
    // button is shown sends -1; jumping while it is already hidden sends nothing.
    if (shows == isShowingExcuteBtn_) return;

    isShowingExcuteBtn_ = shows;
    const int hide = BattleMediation::role->ContainsState(kAirborne) ? kHideButtonInAir : kHideButton;
    EventCenter::SendEvent(EventType::UI, EventID::ShowExecuteButton, shows ? kShowButton : hide);
}

bool BattleMonsterCtrl::IsShowExecute() const {
    // The guide comes before every other condition and shows the button even when no monster is
    // stiff.
    if (GuideSystem::Instance().isExcuteGuide) return true;
    if (stiffingMonsters.empty() || BattleModeSystem::Instance().IsDuel()) return false;

    const BattleRole& role = *BattleMediation::role;
    if (role.ContainsState(kCannotExecute) || role.EquipmentCtrl->isSwitchingWeapon) return false;

    // One and the same monster has to be both in view and in range; two that each meet one
    // condition do not count.
    return std::ranges::any_of(stiffingMonsters, [](const Ptr<FrameMonster>& monster) {
        const Ref<MonsterComponent> body = monster->View->MonoComponent;
        return body && body->IsInCameraView() && body->isInExecuteRange();
    });
}

// Taunts

void BattleMonsterCtrl::ShowTalk(FrameMonster& monster) {
    // The text holds a chance, then '@', then lines parted by '#': "0.3@a#b" gives a 30 percent
    // setting and the lines a and b. Text without '@' yields fewer than two parts, and the monster
    // stays silent.
    const std::vector<std::string> chanceAndLines = Split(monster.RunData->monsterData->monsterTalk, '@');
    if (chanceAndLines.size() < 2 || !CanTalk(ToFloat(chanceAndLines[0]))) return;

    EventCenter::SendEvent(EventType::Battle, EventID::TalkUITip, &monster,
                           GetTalkContent(Split(chanceAndLines[1], '#')));
}

bool BattleMonsterCtrl::CanTalk(float probability) {
    // The draw lies between 1 and 100: 0.3 passes for draws up to 30, and 1 always passes. Zero or
    // less is refused before anything is drawn.
    return probability > 0 && Random::Shared().Range(1.0f, 100.0f) <= probability * 100;
}

std::string BattleMonsterCtrl::GetTalkContent(const std::vector<std::string>& lines) {
    return ArrayEx::Random(lines);
}

}  // namespace Game
