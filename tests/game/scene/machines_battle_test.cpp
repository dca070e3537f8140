#include <gmock/gmock.h>

#include "engine/assets/assets.h"
#include "engine/assets/template.h"
#include "engine/core/loop.h"
#include "engine/render/camera.h"
#include "framework/core/events/event_center.h"
#include "game/battle/battle_mediation.h"
#include "game/battle/cameras/environment_camera.h"
#include "game/battle/controllers/battle_role_ctrl.h"
#include "game/battle/timelines/wz_time_line.h"
#include "game/data/event_id.h"
#include "game/monsters/frame_monster.h"
#include "game/role/battle_role.h"
#include "game/role/battle_role_data_ctrl.h"
#include "game/role/battle_role_view_ctrl.h"
#include "game/role/damage/damage_info.h"
#include "game/role/damage/damage_kinds.h"
#include "game/scene/machines/doors.h"
#include "game/scene/machines/hazard_machines.h"
#include "game/scene/machines/interactive_item.h"
#include "game/scene/machines/moving_platforms.h"
#include "game/scene/machines/organ_object.h"
#include "game/scene/machines/riding_machines.h"
#include "game/support/battle_world.h"
#include "support/test_assets.h"

namespace Game {
namespace {

using Testing::BattleWorld;

/// Two zombies ahead of the role, then a node that keeps the battle going.
constexpr std::string_view kTwoZombies = R"([{
    "taskInfos": [{"condition": "KillAllMonster"}],
    "monsterWaveDatas": [{"wave": 0, "monsterWaveEndObj": [{"endConditon": "MWED_RemainNMonster", "args": "0"}],
        "monsters": [{"UID": 1, "model": "Zombie", "dataId": 101, "pos": "-1_0_12", "angle": "0_180_0"},
                     {"UID": 2, "model": "Zombie", "dataId": 101, "pos": "1_0_12", "angle": "0_180_0"}]}]},
    {"taskInfos": [{"condition": "LiveNSecond", "args": "60"}]}])";

class MachineBattleTest : public testing::Test {
protected:
    MachineBattleTest() {
        world.SetNodes(kTwoZombies);
        world.Begin();
        BattleMediation::role->ViewCtrl->SetPosition(Vector3(0, 0.1f, 0), Vector3(0, 180, 0));
        EventCenter::AddListener(EventType::Battle, EventID::MonsterAddState,
                                 Bind(listener_, [this](FrameMonster*, MonsterState state, const Args& args) {
                                     if (state == MonsterState::Death) deaths.push_back(args.at(0).As<DeadMode>());
                                     if (state == MonsterState::SpecialDeath) ++specialDeaths;
                                 }));
        EventCenter::AddListener(EventType::Battle, EventID::RoleAddState,
                                 Bind(listener_, [this](RoleState state, const Args& args) {
                                     if (state == RoleState::Hurt) roleHits.push_back(args.at(0).As<Ptr<DamageInfo>>());
                                 }));
    }

    template <class T>
    static Ref<T> Place(const std::string& name, const std::string& xml, Vector3 position) {
        Testing::MountAssets({{name + ".xml", xml}});
        const Ref<SceneObject> spot = SceneObject::Create(name);
        spot->SetPosition(position);
        const Ref<SceneObject> object = Assets::Load<Template>(name)->Instantiate(spot);
        Loop::Step();
        return object->GetComponentInChildren<T>(Search::IncludeInactive);
    }

    static Ptr<DamageInfo> Hit(Ref<IDamagable> target, float value) {
        return DamageInfo::CreateDamageInfo<DamageInfo_Normal>(nullptr, target, DamageType::None, "", value, Vector3(0),
                                                               0);
    }

    static BattleRole& Role() { return *BattleMediation::role; }

    BattleWorld world;
    std::vector<DeadMode> deaths;
    int specialDeaths = 0;
    std::vector<Ptr<DamageInfo>> roleHits;

private:
    const Ptr<Object> listener_ = New<Object>();
};

TEST_F(MachineBattleTest, ABarrelKillsAsATrapAndGoesOffOnceWithItsNeighbour) {
    const std::vector<Ptr<FrameMonster>> zombies = BattleWorld::WaitForMonsters(2);
    const std::string barrel = R"(<BoxCollider layer="Interactive" size="1" script="Bangalore"
        layerMask="Monster Interactive" explodePoint="none" tipsPos="none" interactiveObject="none" radius="3"
        damage="1000000">
        <interactiveObjectInfo uid="{0}" interactiveType="Shoot" triggerCount="-1"/></BoxCollider>)";
    const auto first = Place<Bangalore>("BarrelA", Format(barrel, 1), Vector3(-1, 0.5f, 11));
    const auto second = Place<Bangalore>("BarrelB", Format(barrel, 2), Vector3(1, 0.5f, 11));

    first->OnHurt(Hit(first, 1));
    Loop::Advance(0.5f);
    EXPECT_FALSE(first->Owner().IsActive());
    EXPECT_FALSE(second->Owner().IsActive()) << "the neighbour's blast set it off";
    EXPECT_THAT(deaths, testing::ElementsAre(DeadMode::Trap, DeadMode::Trap));
    EXPECT_EQ(first->curTriggerCount, -1);

    first->OnBattleRestart();
    first->Owner().SetActive(true);
    first->OnHurt(Hit(first, 1));
    EXPECT_FALSE(first->Owner().IsActive()) << "a restart arms it again";
}

TEST_F(MachineBattleTest, ACliffCostsHalfTheHealthAndReturnsTheRoleToTheNodesStart) {
    BattleWorld::WaitForMonsters(2);
    const auto cliff = Place<DamageObject>(
        "Cliff", R"(<BoxCollider layer="Trigger" isTrigger="true" size="4 2 4" script="DamageObject" isCliff="true"/>)",
        Vector3(0, 0, -8));
    Role().DataCtrl->roleProperty.r_maxHp = 1031;

    BattleWorld::PlaceRole(Vector3(0, 0.1f, -8));
    Loop::Advance(0.2f);
    ASSERT_EQ(roleHits.size(), 1u);
    EXPECT_EQ(roleHits[0]->damageValue, 515) << "an odd maximum is halved downwards";
    EXPECT_LT(glm::distance(Role().ViewCtrl->Owner().Position(), Vector3(0, 0.1f, 0)), 0.5f);
    EXPECT_TRUE(cliff);
}

TEST_F(MachineBattleTest, AHeadDiesOnceHoweverManyPelletsStrikeIt) {
    BattleWorld::WaitForMonsters(2);
    static int cleared = 0;
    cleared = 0;
    EventCenter::AddListener(EventType::Battle, "HeadDown", [](Ref<IEventer>, const std::string&) { ++cleared; });
    const auto head = Place<OrganObject_Head>(
        "Head", R"(<BoxCollider layer="Interactive" size="1" script="OrganObject_Head" eventId="HeadDown" HP="100"
            bloodTrans="." processTrans="none"/>)",
        Vector3(0, 1, 6));
    ASSERT_EQ(head->curHp, 100);

    head->OnHurt(Hit(head, 0.9f));
    EXPECT_EQ(head->curHp, 100) << "a fraction takes nothing";
    for (int pellet = 0; pellet < 8; ++pellet) {
        head->OnHurt(Hit(head, 30));
    }
    EXPECT_EQ(head->curHp, 0);
    EXPECT_EQ(cleared, 1);
    EXPECT_FALSE(head->Owner().IsActive());
    Loop::Advance(0.5f);
    EXPECT_EQ(specialDeaths, 2) << "the node's monsters die with it";
}

TEST_F(MachineBattleTest, APlatformCarriesOnlyTheRoleAndLetsItGoWhenItLeaves) {
    const auto platform = Place<MovableMachine>(
        "Lift", R"(<BoxCollider layer="Trigger" isTrigger="true" size="4 2 4" script="MovableMachine"
            damageObject="none" ground="none" moveDistance="4" moveSpeed="2" stayTime="5">
            <interactiveObjectInfo uid="3" interactiveType="None"/></BoxCollider>)",
        Vector3(0, 0, 0));
    Loop::Advance(0.3f);
    EXPECT_TRUE(Role().ContainsState(RoleState::EnterInteractiveObject));
    EXPECT_TRUE(platform->isPlayerOn);

    BattleWorld::PlaceRole(Vector3(0, 0.1f, -8));
    EXPECT_FALSE(Role().ContainsState(RoleState::EnterInteractiveObject));
    EXPECT_FALSE(platform->isPlayerOn);
    EXPECT_TRUE(Role().ViewCtrl->isUseGravity());
}

TEST_F(MachineBattleTest, ALeverOffersItsButtonWhileTheRoleStandsBeforeItAndOnScreen) {
    static int shown = 0;
    static int hidden = 0;
    EventCenter::AddListener(EventType::Battle, EventID::ShowInteractiveButton, [](Ref<Object>) { ++shown; });
    EventCenter::AddListener(EventType::Battle, EventID::HideInteractiveButton, [](Ref<Object>) { ++hidden; });
    const auto lever = Place<InteractiveItem>("Lever", R"(<MachineSwitch uid="60" event="Heard"/>)", Vector3(0, 0, 4));
    BattleWorld::PlaceRole(Vector3(0, 0.1f, 2.5f));
    Loop::Advance(0.2f);
    EXPECT_TRUE(lever->isInTriggerRange);
    EXPECT_EQ(shown, 1);

    hidden = 0;
    BattleMediation::role->ViewCtrl->SetPosition(Vector3(0, 0.1f, 2.5f), Vector3(0, 180, 0));
    Loop::Advance(0.2f);
    EXPECT_EQ(hidden, 1) << "off screen";
    EXPECT_EQ(shown, 1);
}

TEST_F(MachineBattleTest, APoisonZoneHurtsItsVisitorsEachIntervalAndStopsWhenTheRoleDies) {
    const auto zone = Place<CyclicityMachine>(
        "Poison", R"(<MachinePoisonZone uid="70" size="4" damage="25" interval="1"/>)", Vector3(4, 0, 4));
    BattleWorld::PlaceRole(Vector3(4, 0.1f, 4));
    EXPECT_TRUE(zone->isStartup);
    Loop::Advance(0.8f);
    EXPECT_TRUE(roleHits.empty()) << "the first blow comes an interval after the first visitor";
    Loop::Advance(1.3f);
    ASSERT_EQ(roleHits.size(), 2u);
    EXPECT_EQ(roleHits[0]->damageValue, 25);
    EXPECT_EQ(roleHits[0]->damageSubType, "Poison");

    BattleWorld::PlaceRole(Vector3(0, 0.1f, 0));
    roleHits.clear();
    Loop::Advance(2.1f);
    EXPECT_TRUE(roleHits.empty()) << "a visitor that left is no longer hurt";
    EXPECT_TRUE(zone->isStartup) << "its timers run on while it is empty";
    Role().AddStation(RoleState::Death);
    EXPECT_FALSE(zone->isStartup);
}

TEST_F(MachineBattleTest, AFloatingMachineLiftsTheRoleToItsLandingAndAPortalCarriesIt) {
    Place<FloatingMachine>("Updraft", R"(<MachineFloater uid="71" far="6" high="2"/>)", Vector3(-3, 0, 2));
    BattleWorld::PlaceRole(Vector3(-3, 0.1f, 2));
    Loop::Advance(0.4f);
    EXPECT_TRUE(Role().ContainsState(RoleState::Floating));
    Loop::Advance(1.5f);
    EXPECT_FALSE(Role().ContainsState(RoleState::Floating));
    EXPECT_GT(Role().ViewCtrl->Owner().Position().z, 6) << "it landed ahead";

    Place<TransferDoor>("Portal", R"(<Object><MachineTransferDoor uid="72" target="Arrival"/>
        <Object name="Arrival" position="1 0.1 4" rotation="10 90 0"/></Object>)",
                        Vector3(4, 0, -1));
    BattleWorld::PlaceRole(Vector3(4, 0.1f, -1));
    Loop::Advance(0.2f);
    EXPECT_LT(glm::distance(Role().ViewCtrl->Owner().Position(), Vector3(5, 0.1f, 3)), 0.3f);
    EXPECT_NEAR(Role().ViewCtrl->Owner().EulerAngles().y, 90, 1) << "facing the target's heading";
}

TEST_F(MachineBattleTest, TimelineOperationsTellNoneByEquality) {
    const auto isCameraOn = [] { return BattleMediation::mainCamera->mainCamera()->IsEnabled(); };
    ASSERT_TRUE(isCameraOn());
    WzTimeLine::DoTLOP(TLOP::None);
    EXPECT_TRUE(isCameraOn());

    WzTimeLine::DoTLOP(TLOP::OpenCamera | TLOP::CloseCamera);
    EXPECT_FALSE(isCameraOn()) << "with both, the camera ends off";
    WzTimeLine::DoTLOP(TLOP::OpenCamera);
    EXPECT_TRUE(isCameraOn());
}

}  // namespace
}  // namespace Game
