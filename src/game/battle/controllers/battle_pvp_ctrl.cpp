/*
 * Builds the opponent of a duel and his pet, drops energy balls between the racers, and runs the
 * clock of a survival task. Getting ready is a chain of callbacks: the role is initialised first,
 * then the pet if the matched player has one, and ReadyDone ends the chain. TaskStart later starts
 * the clock, whose listener doubles the damage near the end, and with it the ball timer. Outside a
 * duel role stays null, and the methods test it to skip the opponent's part. A match is wound up
 * through EndMatch, which stops both clock and balls.
 */
#include "game/battle/controllers/battle_pvp_ctrl.h"

#include <algorithm>

#include "engine/base/random.h"
#include "engine/navigation/nav_mesh.h"
#include "framework/core/time/time_task.h"
#include "game/battle/battle_listener_mgr.h"
#include "game/battle/battle_mediation.h"
#include "game/battle/level/level_info.h"
#include "game/battle/level/level_text.h"
#include "game/data/event_id.h"
#include "game/modes/battle_mode_system.h"
#include "game/modes/pvp/pvp_role.h"
#include "game/modes/pvp/pvp_system.h"
#include "game/monsters/frame_monster.h"
#include "game/pets/battle_pet.h"
#include "game/role/battle_role.h"
#include "game/role/battle_role_data_ctrl.h"
#include "game/role/battle_role_view_ctrl.h"
#include "game/scene/pickables/pvp_energy_ball.h"

namespace Game {
namespace {

constexpr int kHotTimeSeconds = 30;
constexpr int kHotTimeFactor = 2;
/// Without pick-up points, a ball lies on the ground at most this far from the racers' midpoint.
constexpr float kBallSpread = 6;

}  // namespace

bool BattlePVPCtrl::IsActive() {
    return BattleModeSystem::Instance().IsDuel();
}

// The TaskStart listener is added before the check for a duel, because survival tasks of other
// modes need their clock started here too.
void BattlePVPCtrl::OnReady() {
    BeginReady();
    EventCenter::AddListener(EventType::Battle, EventID::TaskStart, Bind(this, &BattlePVPCtrl::OnTaskStart));
    BattleListenerMgr::Instance().RegisteListener(this);
    if (!IsActive()) return ReadyDone(true);

    role = New<PVPRole>();
    role->Init(PVPSystem::Instance().curMatchPlayer, level, Bind(this, &BattlePVPCtrl::OnRoleInitComplete));
}

void BattlePVPCtrl::OnRoleInitComplete() {
    BattleMediation::pvpRole = role;
    const Ptr<Pet> pet = PVPSystem::Instance().curMatchPlayer->pet;
    if (!pet) return ReadyDone(true);

    battlePet = New<BattlePet>();
    battlePet->Init(role, pet, level, Bind(this, [this] { ReadyDone(true); }));
}

void BattlePVPCtrl::OnStart() {
    // A pet hidden for the opening timeline is shown again by OnRestart.
    if (battlePet && !level->readyTimeLine.empty()) battlePet->SetVisible(false);
    StartDone(true);
}

void BattlePVPCtrl::OnRestart() {
    StopBalls();
    // Without an opponent the clock is left as it is by a restart.
    if (role) {
        role->ReInit(level);
        StopClock();
    }
    if (battlePet) {
        battlePet->SetVisible(true);
        battlePet->ReInit(level);
    }
    RestartDone(true);
    LogReadyTime("宠物");
}

void BattlePVPCtrl::OnTaskStart(const TaskConditions& conditions) {
    const auto isSurvival = [](const Ptr<TaskSuccessCondition>& condition) { return condition.Is<LiveNSecond>(); };
    // One survival condition among the task's conditions is enough to go on; a task with none
    // starts neither clock nor balls.
    if (std::ranges::none_of(conditions, isSurvival)) return;

    BattleMediation::pvpTimeTask->AddEndListener(Bind(this, &BattlePVPCtrl::OnSecondPassed)).Start();
    EventCenter::SendEvent(EventType::Battle, EventID::ShowPVPTimeDown);
    if (role) StartBalls();
}

void BattlePVPCtrl::StartBalls() {
    // From 0 the first ball of a run goes to pvpBuff1Pos.
    ballPlace_ = 0;
    ballTimer_.Repeat(static_cast<float>(PVPEnergyBall::interval), Bind(this, &BattlePVPCtrl::PutBallIntoPlay));
}

void BattlePVPCtrl::StopBalls() {
    ballTimer_.Stop();
    PVPEnergyBall::Dispose();
}

void BattlePVPCtrl::PutBallIntoPlay() {
    if (BattleMediation::isRealWin || BattleMediation::isGameEnd) return ballTimer_.Stop();
    // A full field skips just this turn; the timer runs on and tries again after the next
    // interval.
    if (PVPEnergyBall::curCount >= PVPEnergyBall::maxCount) return;

    const std::optional<Vector3> place = NextBallPlace();
    if (!place) return;
    if (const Ref<PVPEnergyBall> ball = PVPEnergyBall::GetPVPEnergyBall()) ball->Owner().SetPosition(*place);
}

std::optional<Vector3> BattlePVPCtrl::NextBallPlace() {
    const Ref<NodeInfo> node = BattleMediation::curNode;
    if (node) {
        // The counter gives 0 to the first point, 1 to the second, 2 to the first again. It
        // advances even if the text is empty, so a node with one point filled in alternates
        // between that point and the ground near the racers.
        const std::string& text = ballPlace_++ % 2 == 0 ? node->pvpBuff1Pos : node->pvpBuff2Pos;
        if (!text.empty()) return LevelText::ToPose(text).position;
    }

    const Ref<BattleRole> self = BattleMediation::role;
    const Ref<SceneObject> opponent = role && role->pvpRoleView ? &role->pvpRoleView->Owner() : nullptr;
    if (!self || !self->ViewCtrl || !opponent) return std::nullopt;
    const Vector3 midpoint = (self->ViewCtrl->Owner().Position() + opponent->Position()) * 0.5f;
    Random& random = Random::Shared();
    const Vector3 offset(random.Range(-kBallSpread, kBallSpread), 0, random.Range(-kBallSpread, kBallSpread));
    const auto point = NavMesh::NearestPoint(midpoint + offset, kBallSpread);
    // The offset is drawn from a square, so its corners lie beyond the spread: 5 along both axes
    // is already about 7.1 from the midpoint. Such a point is dropped unless the mesh point found
    // is within 6, and then no ball appears this turn.
    if (!point || glm::distance(point->position, midpoint) > kBallSpread) return std::nullopt;
    return point->position;
}

void BattlePVPCtrl::OnSecondPassed() {
    // The comparison is exact, so the doubling comes with the call that finds 30 left and is not
    // repeated at 29 or 28.
    if (!role || BattleMediation::isRealWin || BattleMediation::pvpTimeTask->LeftCount() != kHotTimeSeconds) return;

    hotBattleFac = kHotTimeFactor;
    BattleMediation::role->DataCtrl->DoubleDamage();
    role->dataCtrl->DoubleDamage();
    EventCenter::SendEvent(EventType::Battle, EventID::PVPHotTime);
}

void BattlePVPCtrl::OnNodeSuccess(Ptr<NodeInfo> node) {
    // isRealWin is set from isLastNode in BattleSceneCtrl::OnNodeSuccess, which has to run before
    // this for the win to be seen here.
    if (role && BattleMediation::isRealWin) {
        ballTimer_.Stop();
        EndMatch(BattleResult::Win);
    }
}

void BattlePVPCtrl::OnGameEnd(BattleResult result) {
    if (!role) return;

    EndMatch(result);
    PVPSystem::Instance().OnGameEnd(result);
}

void BattlePVPCtrl::EndMatch(BattleResult result) {
    BattleCtrl::OnGameEnd(result);
    role->OnGameEnd(result);
    // EndMatch can be reached from both OnNodeSuccess and OnGameEnd. The exchange leaves battlePet
    // null, so a second pass does not dispose of the pet again.
    if (const Ptr<BattlePet> leaving = std::exchange(battlePet, nullptr)) leaving->Dispose();
    StopClock();
    StopBalls();
}

void BattlePVPCtrl::StopClock() {
    if (BattleMediation::pvpTimeTask) BattleMediation::pvpTimeTask->Stop();
    // Without this the doubled factor would carry over into the next play.
    hotBattleFac = 1;
}

void BattlePVPCtrl::OnMonsterAddState(FrameMonster& monster, MonsterState state, const Args& args) {
    // The opponent must not keep a dying monster as its target; other monsters' deaths leave the
    // target alone.
    if (role && IsDeath(state) && role->targetMonster == &monster) role->targetMonster = nullptr;
}

void BattlePVPCtrl::OnPause() {
    ballTimer_.Pause();
    if (role) role->OnPause();
}

void BattlePVPCtrl::OnUnPause() {
    ballTimer_.UnPause();
    if (role) role->OnUnPause();
}

void BattlePVPCtrl::OnExit() {
    BattleCtrl::OnExit();
    StopBalls();
    BattleListenerMgr::Instance().UnRegisteListener(this);
    EventCenter::RemoveListener(EventType::Battle, EventID::TaskStart, Bind(this, &BattlePVPCtrl::OnTaskStart));
    role = nullptr;
    battlePet = nullptr;
}

}  // namespace Game
