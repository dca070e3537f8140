/*
 * Plays out the collecting of coloured balls by a role and its PVP opponent, where a third ball of
 * one colour spends the set and sets off its effect. The fixture starts a real battle with one
 * brute, builds an opponent by hand and makes two parked colliders that stand for the two
 * collectors. Tests take a ball from the static pool, colour it and call its touch handler
 * directly, so no test depends on where a ball appears. The pool, its count and the collected sets
 * are static state of the ball class, which the fixture clears when a test ends.
 */
#include "game/scene/pickables/pvp_energy_ball.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "engine/core/loop.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"
#include "game/battle/battle_mediation.h"
#include "game/data/event_id.h"
#include "game/data/game_const.h"
#include "game/modes/pvp/pvp_role.h"
#include "game/monsters/frame_monster.h"
#include "game/monsters/modules/frame_monster_run_data.h"
#include "game/role/battle_role.h"
#include "game/role/battle_role_data_ctrl.h"
#include "game/role/battle_role_view_ctrl.h"
#include "game/support/battle_world.h"

namespace Game {
namespace {

using Testing::BattleWorld;

/// A brute of the packed rows 10 units ahead of the role's start.
constexpr std::string_view kOneBrute = R"([{
    "taskInfos": [{"condition": "LiveNSecond", "args": "60"}],
    "monsterWaveDatas": [{"wave": 0, "monsterWaveEndObj": [{"endConditon": "MWED_RemainNMonster", "args": "0"}],
        "monsters": [{"UID": 1, "model": "ZombieArmed", "dataId": 301, "pos": "0_0_10", "angle": "0_180_0"}]}]}])";

class EnergyBallTest : public testing::Test {
protected:
    // The battle has to run before the opponent is attached, and the brute is fetched only once
    // the wave has brought it in, so each test starts with a living target.
    EnergyBallTest() {
        EventCenter::AddListener(EventType::Battle, EventID::OnGetPVPEnergyBall,
                                 Bind(listener, [this](int) { ++collectedByPlayer; }));
        world.SetNodes(kOneBrute);
        world.Begin();
        brute = BattleWorld::WaitForMonsters(1).front();

        // The opponent gets only the parts that these tests touch: its data, and a view on a bare
        // object whose position serves as the opponent's place.
        opponent = New<PVPRole>();
        opponent->dataCtrl = New<PVPRoleDataCtrl>();
        opponent->pvpRoleView = SceneObject::Create("AIPlayerBody")->AddComponent<PVPRoleView>();
        BattleMediation::pvpRole = opponent;
        playerTouch = Toucher(GameConst::Layer_Player);
        opponentTouch = Toucher(GameConst::Layer_AIPlayer);
    }
    // The balls and the opponent's pointer are static and would carry over into the next test.
    // This body runs before the members are destroyed, so the battle world still exists while the
    // balls are disposed of.
    ~EnergyBallTest() override {
        PVPEnergyBall::Dispose();
        BattleMediation::pvpRole = nullptr;
    }

    // The object bears the layer's name as well as the layer, and is parked far off and below the
    // floor, so that it meets nothing by itself while the battle runs.
    static Ref<Collider> Toucher(const char* layer) {
        const Ref<SceneObject> object = SceneObject::Create(layer);
        object->SetLayer(Layers::IndexOf(layer));
        object->SetPosition(Vector3(500, -50, 500));
        return object->AddComponent<SphereCollider>();
    }

    /// Puts a ball of that colour into play and lets `by` touch it.
    static void Collect(int color, const Ref<Collider>& by) {
        // The pool gives null when three balls are already in play. The failed assertion then
        // leaves only this helper, not the test that called it.
        const Ref<PVPEnergyBall> ball = PVPEnergyBall::GetPVPEnergyBall();
        ASSERT_TRUE(ball);
        ball->color = color;
        ball->OnTriggerEnter(*by);
    }
    void CollectSet(std::vector<int> colors, const Ref<Collider>& by) {
        for (const int color : colors)
            Collect(color, by);
    }

    // Moves both fighters in one call, because the blast tests depend on which of them stands near
    // the brute at z = 10.
    void Place(Vector3 role, Vector3 other) {
        BattleWorld::PlaceRole(role);
        opponent->pvpRoleView->Owner().SetPosition(other);
    }
    BattleRole& Role() const { return *BattleMediation::role; }

    const Ptr<Object> listener = New<Object>();
    int collectedByPlayer = 0;
    BattleWorld world;
    Ptr<FrameMonster> brute;
    Ptr<PVPRole> opponent;
    Ref<Collider> playerTouch;
    Ref<Collider> opponentTouch;
};

TEST_F(EnergyBallTest, ThreeBlueBallsRefillHealAndProtectTheCollector) {
    // Half of the health is taken first, since healing a role at full health would show nothing.
    Role().DataCtrl->CutHp(static_cast<float>(Role().DataCtrl->curHp) / 2);
    ASSERT_LT(Role().DataCtrl->curHp, Role().DataCtrl->roleProperty.r_maxHp);
    const int before = collectedByPlayer;

    // Two balls stay in the set as a count of 2; the third empties it in the same touch, so the
    // set is never seen holding 3.
    CollectSet({PVPEnergyBall::kBlue, PVPEnergyBall::kBlue}, playerTouch);
    EXPECT_EQ(PVPEnergyBall::dic.at("Player").size(), 2u);
    Collect(PVPEnergyBall::kBlue, playerTouch);

    EXPECT_EQ(collectedByPlayer, before + 3);
    EXPECT_TRUE(PVPEnergyBall::dic.at("Player").empty());
    EXPECT_EQ(Role().DataCtrl->curHp, Role().DataCtrl->roleProperty.r_maxHp);
    EXPECT_TRUE(Role().ContainsState(RoleState::God));
    // The protection is there right after the third ball and must have run out by 5.5 seconds.
    Loop::Advance(5.5f);
    EXPECT_FALSE(Role().ContainsState(RoleState::God));
}

TEST_F(EnergyBallTest, TheOpponentsBlastIsMeasuredFromTheOpponentAndSparesAFarRole) {
    // The opponent stands 2 units from the brute at z = 10, while the role is 38 units from the
    // opponent. A blast measured from the role would spare the brute, 40 units away, and fail the
    // test.
    Place({0, 0.1f, -30}, {0, 0.1f, 8});
    const float roleHp = static_cast<float>(Role().DataCtrl->curHp);
    const int before = collectedByPlayer;

    CollectSet({PVPEnergyBall::kRed, PVPEnergyBall::kRed, PVPEnergyBall::kRed}, opponentTouch);

    // The event counts the player's balls alone, so three balls taken by the opponent leave the
    // number as it was.
    EXPECT_EQ(collectedByPlayer, before);
    EXPECT_TRUE(PVPEnergyBall::dic.at("AIPlayer").empty());
    EXPECT_FALSE(brute->RunData->IsAlive());
    EXPECT_EQ(static_cast<float>(Role().DataCtrl->curHp), roleHp);
}

TEST_F(EnergyBallTest, ThePlayersBlastSparesMonstersFarFromTheRole) {
    // The same places as in the opponent's test, with the other collector: the brute is 40 units
    // from the role and 2 from the opponent, so it dies only if the blast is measured from the
    // wrong one.
    Place({0, 0.1f, -30}, {0, 0.1f, 8});
    CollectSet({PVPEnergyBall::kRed, PVPEnergyBall::kRed, PVPEnergyBall::kRed}, playerTouch);
    EXPECT_TRUE(brute->RunData->IsAlive());

    // Now the role is 6 units from the brute. This second set shows that the brute lived through
    // the first because of the distance and not because it cannot be hurt.
    Place({0, 0.1f, 4}, {0, 0.1f, -30});
    CollectSet({PVPEnergyBall::kRed, PVPEnergyBall::kRed, PVPEnergyBall::kRed}, playerTouch);
    EXPECT_FALSE(brute->RunData->IsAlive());
}

TEST_F(EnergyBallTest, AtMostThreeAreInPlayAndAnUncollectedBallVanishesAfterItsTime) {
    Place({0, 0.1f, -30}, {0, 0.1f, 30});
    const std::vector<Ref<PVPEnergyBall>> inPlay = {
        PVPEnergyBall::GetPVPEnergyBall(), PVPEnergyBall::GetPVPEnergyBall(), PVPEnergyBall::GetPVPEnergyBall()};
    // The fourth request gets null rather than a fourth ball or one taken back from play.
    EXPECT_FALSE(PVPEnergyBall::GetPVPEnergyBall());
    EXPECT_EQ(PVPEnergyBall::curCount, 3);

    Loop::Advance(10.2f);
    EXPECT_EQ(PVPEnergyBall::curCount, 0);
    EXPECT_TRUE(PVPEnergyBall::balls.empty());
    EXPECT_FALSE(inPlay.front()->Owner().IsActive());
    const Ref<PVPEnergyBall> again = PVPEnergyBall::GetPVPEnergyBall();
    ASSERT_TRUE(again);
    // An expired ball is switched off and kept, so the next request hands out one of the same
    // three objects. Which of them it is does not matter.
    EXPECT_TRUE(again == inPlay.front() || again == inPlay[1] || again == inPlay[2]);

    // A ball out of play takes nothing.
    inPlay.back()->OnTriggerEnter(*playerTouch);
    EXPECT_TRUE(PVPEnergyBall::dic.at("Player").empty());
}

}  // namespace
}  // namespace Game
