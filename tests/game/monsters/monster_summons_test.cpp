#include <gmock/gmock.h>

#include "engine/core/loop.h"
#include "game/battle/battle_mediation.h"
#include "game/battle/controllers/battle_monster_ctrl.h"
#include "game/battle/level/level_text.h"
#include "game/battle/level/monster_info.h"
#include "game/data/event_id.h"
#include "game/monsters/frame_monster.h"
#include "game/monsters/skills/monster_summons.h"
#include "game/role/battle_role.h"
#include "game/role/battle_role_view_ctrl.h"
#include "game/support/battle_world.h"

// Monsters called up by a summoner, on the packed rows, in a battle of their own.

namespace Game {
namespace {

using Testing::BattleWorld;

constexpr int kZombie = 101;
constexpr std::string_view kEmpty = R"([{"taskInfos": [{"condition": "LiveNSecond", "args": "600"}]}])";

class MonsterSummonsTest : public testing::Test {
protected:
    MonsterSummonsTest() {
        world.SetNodes(kEmpty);
        world.Begin();
        BattleMediation::role->ViewCtrl->SetPosition(Vector3(0, 0.1f, 0), Vector3(0, 180, 0));
        EventCenter::AddListener(EventType::Battle, EventID::MonsterAddState,
                                 Bind(listener_, [this](FrameMonster* monster, MonsterState state, const Args&) {
                                     if (state == MonsterState::Born) born.push_back(monster);
                                 }));
        caster = Spawn(Vector3(0, 0, 10));
        born.clear();
        FrameMonster::ClearCache();
    }

    static Ptr<MonsterInfo> ZombieAt(Vector3 position) {
        const Ptr<MonsterInfo> info = New<MonsterInfo>();
        info->UID = 1;
        info->model = MonsterModel::Zombie;
        info->dataId = kZombie;
        info->pos = LevelText::FromVector(position);
        info->InitBT();
        return info;
    }

    /// Null when none arrives inside the call, as one from the cache does.
    Ptr<FrameMonster> Allocate(Vector3 position) {
        const Ptr<MonsterInfo> info = ZombieAt(position);
        Ptr<FrameMonster> arrived;
        FrameMonster::Allocate(info, Bind(listener_, [&arrived](Ptr<FrameMonster> monster) { arrived = monster; }));
        if (arrived) return arrived;
        // Kept by the call until it arrives.
        waiting_ = info;
        return nullptr;
    }

    Ptr<FrameMonster> Spawn(Vector3 position) {
        const Ptr<MonsterInfo> info = ZombieAt(position);
        Ptr<FrameMonster> arrived;
        FrameMonster::Allocate(info, Bind(listener_, [&](Ptr<FrameMonster> monster) { arrived = monster; }));
        BattleWorld::WaitUntil([&] { return static_cast<bool>(arrived); }, "the caster");
        arrived->Ctrl->OnBron();
        BattleWorld::WaitUntil([&] { return !arrived->State->ContainsState(MonsterState::Born); }, "the birth");
        return arrived;
    }

    static const BattleMonsterCtrl::Monsters& Listed() { return BattleMonsterCtrl::Instance().summonMonsters; }

    BattleWorld world;
    Ptr<FrameMonster> caster;
    std::vector<Ref<FrameMonster>> born;

private:
    const Ptr<Object> listener_ = New<Object>();
    Ptr<MonsterInfo> waiting_;
};

TEST_F(MonsterSummonsTest, ArrivalsWaitHiddenUntilTheyWakeTogetherAtTheirMarksFacingTheTarget) {
    const Ptr<MonsterSummons> summons = New<MonsterSummons>(caster, false);
    const std::vector<Vector3> marks{Vector3(3, 0, 10), Vector3(-4, 0, 10), Vector3(0, 0, 15)};
    for (const Vector3& mark : marks)
        summons->Summon(kZombie, MonsterModel::Zombie, mark);
    BattleWorld::WaitUntil([&] { return summons->pending() == 0; }, "the summoned");
    ASSERT_EQ(summons->monsters().size(), 3u);
    Loop::Advance(0.5f);
    for (const Ptr<FrameMonster>& monster : summons->monsters()) {
        EXPECT_TRUE(monster->State->ContainsState(MonsterState::Born));
        EXPECT_FALSE(monster->CanBeAiming());
    }
    EXPECT_TRUE(Listed().empty()) << "listed as they wake";

    std::vector<Vector3> woken;
    summons->Wake([&](FrameMonster&, Vector3 mark) { woken.push_back(mark); });
    EXPECT_THAT(woken, testing::UnorderedElementsAreArray(marks));
    EXPECT_EQ(Listed().size(), 3u);
    for (size_t index = 0; index < 3; ++index) {
        EXPECT_NEAR(glm::distance(summons->monsters()[index]->View->Transform()->Position(), woken[index]), 0, 0.01f);
    }
    Loop::Advance(1);
    for (size_t index = 0; index < 3; ++index) {
        const Ptr<FrameMonster> monster = summons->monsters()[index];
        EXPECT_FALSE(monster->State->ContainsState(MonsterState::Born));
        EXPECT_TRUE(monster->CanBeAiming());
        const Vector3 toRole = -monster->View->Transform()->Position();
        EXPECT_GT(glm::dot(glm::normalize(Vector3(toRole.x, 0, toRole.z)), monster->View->Transform()->Forward()),
                  0.9f);
    }
}

TEST_F(MonsterSummonsTest, OneThatArrivesAfterTheWakeStartsAsItArrives) {
    const Ptr<MonsterSummons> summons = New<MonsterSummons>(caster, true);
    summons->Summon(kZombie, MonsterModel::Zombie, Vector3(3, 0, 10));
    summons->Wake();
    ASSERT_EQ(summons->pending(), 1) << "a new monster takes a few frames";
    BattleWorld::WaitUntil([&] { return summons->pending() == 0; }, "the summoned");
    ASSERT_EQ(summons->monsters().size(), 1u);
    EXPECT_FALSE(summons->monsters()[0]->State->ContainsState(MonsterState::Born));
    EXPECT_EQ(Listed().size(), 1u);
}

TEST_F(MonsterSummonsTest, OneNoLongerWantedGoesBackToTheCacheUnseen) {
    const std::vector<std::pair<std::string, std::function<void(MonsterSummons&)>>> ways{
        {"cleared before it arrives", [](MonsterSummons& summons) { summons.Clear(); }},
        {"the battle's summons killed before it arrives",
         [](MonsterSummons&) { BattleMonsterCtrl::Instance().RecycleSummonMonsters(); }},
        {"cleared after it arrives",
         [](MonsterSummons& summons) {
             BattleWorld::WaitUntil([&] { return summons.pending() == 0; }, "the summoned");
             summons.Clear();
         }},
        {"the battle's summons killed after it arrives", [](MonsterSummons& summons) {
             BattleWorld::WaitUntil([&] { return summons.pending() == 0; }, "the summoned");
             BattleMonsterCtrl::Instance().RecycleSummonMonsters();
             summons.Wake();
         }}};
    for (const bool listOnArrival : {false, true}) {
        for (const auto& [way, drop] : ways) {
            SCOPED_TRACE(testing::Message() << way << (listOnArrival ? ", listed on arrival" : ""));
            FrameMonster::ClearCache();
            born.clear();
            const Ptr<MonsterSummons> summons = New<MonsterSummons>(caster, listOnArrival);
            summons->Summon(kZombie, MonsterModel::Zombie, Vector3(3, 0, 10));
            drop(*summons);
            summons->Wake();
            Loop::Advance(1);
            EXPECT_TRUE(Listed().empty());
            Loop::Advance(2);
            EXPECT_TRUE(Allocate(Vector3(0, 0, 20))) << "back in the cache";
            for (const Ref<FrameMonster>& monster : born) {
                EXPECT_FALSE(monster && monster->IsLiving());
            }
        }
    }
}

TEST_F(MonsterSummonsTest, OneThatOutlivesItsSummonerGoesBackToTheCache) {
    auto summons = New<MonsterSummons>(caster, true);
    summons->Summon(kZombie, MonsterModel::Zombie, Vector3(3, 0, 10));
    summons = nullptr;
    Loop::Advance(1);
    EXPECT_TRUE(Listed().empty());
    EXPECT_TRUE(Allocate(Vector3(0, 0, 20))) << "back in the cache";
}

}  // namespace
}  // namespace Game
