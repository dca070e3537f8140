/*
 * Drives MonsterSummons, and the BelphegorSunmmon skill that calls monsters up, in a running
 * battle world, and checks when arrivals wake, when they are listed and when they go back to the
 * cache. The fixture spawns one caster, then empties both the record of births and the monster
 * cache, so that each test starts with only that caster behind it. Births reach born through an
 * event listener, while the battle's own list is read through Listed(). An uncached monster takes
 * frames to arrive, so a test either waits for it or acts on purpose before it comes. A later
 * Allocate that delivers inside the call is the proof that a monster went back.
 */
#include <gmock/gmock.h>

#include "engine/core/loop.h"
#include "game/battle/controllers/battle_monster_ctrl.h"
#include "game/battle/level/level_text.h"
#include "game/battle/level/monster_info.h"
#include "game/data/event_id.h"
#include "game/monsters/frame_monster.h"
#include "game/monsters/game_monster_component.h"
#include "game/monsters/skills/monster_summons.h"
#include "game/monsters/skills/skill.h"
#include "game/startup/wz_type_util.h"
#include "game/support/battle_world.h"
#include "support/expected_errors.h"

// Monsters called up by a summoner, on the packed rows, in a battle of their own.

namespace Game {
namespace {

using Testing::BattleWorld;

constexpr int kZombie = 101;
/// Of grade A, and of a level that has more of that grade.
constexpr int kElite = 311;

// Members are destroyed in reverse order, so the caster and the listener go before the world they
// were used in. The constructor body runs after they are all built, which is why it can already
// bind to listener_.
class MonsterSummonsTest : public testing::Test {
protected:
    MonsterSummonsTest() {
        world.SetNodes(Testing::BattleWorld::kQuietNode);
        world.Begin();
        Testing::BattleWorld::TurnRoleAway();
        // Hears the Born state of every monster in the battle, the caster and a test's own boss
        // included, so born has to be cleared after each Spawn whose birth must not count.
        EventCenter::AddListener(EventType::Battle, EventID::MonsterAddState,
                                 Bind(listener_, [this](FrameMonster* monster, MonsterState state, const Args&) {
                                     if (state == MonsterState::Born) born.push_back(monster);
                                 }));
        caster = Spawn(Vector3(0, 0, 10));
        // The caster's own birth has been recorded by now and would be counted among the summoned.
        born.clear();
        // With nothing cached, the next summon has to make a new monster and stays pending for
        // some frames. The tests that act before an arrival depend on that gap.
        FrameMonster::ClearCache();
    }

    // The position is stored as level text, not as a vector, so code that reads it back has to go
    // through LevelText::ToVector, as the Belphegor test does.
    static Ptr<MonsterInfo> ZombieAt(Vector3 position, MonsterModel model = MonsterModel::Zombie,
                                     int dataId = kZombie) {
        const Ptr<MonsterInfo> info = New<MonsterInfo>();
        info->UID = 1;
        info->model = model;
        info->dataId = dataId;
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

    // Returns a monster that is past its birth: it waits for the arrival, starts the birth with
    // OnBron and then waits until the Born state has gone. Allocate, in contrast, never runs the
    // loop.
    Ptr<FrameMonster> Spawn(Vector3 position, MonsterModel model = MonsterModel::Zombie, int dataId = kZombie) {
        const Ptr<MonsterInfo> info = ZombieAt(position, model, dataId);
        Ptr<FrameMonster> arrived;
        FrameMonster::Allocate(info, Bind(listener_, [&](Ptr<FrameMonster> monster) { arrived = monster; }));
        BattleWorld::WaitUntil([&] { return static_cast<bool>(arrived); }, "the caster");
        arrived->Ctrl->OnBron();
        BattleWorld::WaitUntil([&] { return !arrived->State->ContainsState(MonsterState::Born); }, "the birth");
        return arrived;
    }

    // Gives a reference to the live list, so each call shows the state at that moment and needs no
    // refresh after a wake or a recycle.
    static const BattleMonsterCtrl::Monsters& Listed() { return BattleMonsterCtrl::Instance().summonMonsters; }

    BattleWorld world;
    Ptr<FrameMonster> caster;
    std::vector<Ref<FrameMonster>> born;

private:
    const Ptr<Object> listener_ = New<Object>();
    Ptr<MonsterInfo> waiting_;
};

// Passing false makes the summons list its monsters on Wake instead of on arrival, so the list has
// to stay empty until then and hold three right after.
TEST_F(MonsterSummonsTest, ArrivalsWaitHiddenUntilTheyWakeTogetherAtTheirMarksFacingTheTarget) {
    const Ptr<MonsterSummons> summons = New<MonsterSummons>(caster, false);
    const std::vector<Vector3> marks{Vector3(3, 0, 10), Vector3(-4, 0, 10), Vector3(0, 0, 15)};
    for (const Vector3& mark : marks)
        summons->Summon(kZombie, MonsterModel::Zombie, mark);
    BattleWorld::WaitUntil([&] { return summons->pending() == 0; }, "the summoned");
    ASSERT_EQ(summons->monsters().size(), 3u);
    // Half a second of play after the arrivals shows that the wait does not run out by itself:
    // they stay in Born and cannot be aimed at.
    Loop::Advance(0.5f);
    for (const Ptr<FrameMonster>& monster : summons->monsters()) {
        EXPECT_TRUE(monster->State->ContainsState(MonsterState::Born));
        EXPECT_FALSE(monster->CanBeAiming());
    }
    EXPECT_TRUE(Listed().empty()) << "listed as they wake";

    std::vector<Vector3> woken;
    summons->Wake([&](FrameMonster&, Vector3 mark) { woken.push_back(mark); });
    // Arrivals may come in another order than they were asked for, so the marks are compared as a
    // set. The loop below then pairs by index, which needs Wake to visit the monsters in the order
    // of monsters().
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
        // Takes the role to stand at the origin, so the way to it is the negated position: from
        // (3, 0, 10) it is (-3, 0, -10). Height is dropped before normalising, and a dot product
        // above 0.9 allows about 25 degrees of error.
        const Vector3 toRole = -monster->View->Transform()->Position();
        EXPECT_GT(glm::dot(glm::normalize(Vector3(toRole.x, 0, toRole.z)), monster->View->Transform()->Forward()),
                  0.9f);
    }
}

// Wake comes while the monster is still on its way, so the summons has to remember it and apply it
// on arrival. The check that one is pending guards the setup: with a cached monster the test would
// prove nothing.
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

// Runs four ways of dropping a summons, each with and without listing on arrival, which makes
// eight rounds. Each has to end with an empty list, a monster that the cache can hand out at once
// and nobody born still living.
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
            // The round before leaves its monster in the cache. Without this the next summon could
            // be served at once, and the cases named "before it arrives" would no longer test
            // that.
            FrameMonster::ClearCache();
            born.clear();
            const Ptr<MonsterSummons> summons = New<MonsterSummons>(caster, listOnArrival);
            summons->Summon(kZombie, MonsterModel::Zombie, Vector3(3, 0, 10));
            drop(*summons);
            // A wake after the drop must not bring anything back, neither a monster that has
            // arrived nor one still pending.
            summons->Wake();
            Loop::Advance(1);
            EXPECT_TRUE(Listed().empty());
            Loop::Advance(2);
            EXPECT_TRUE(Allocate(Vector3(0, 0, 20))) << "back in the cache";
            // A recorded monster may be gone by now, so the reference is tested before it is asked
            // whether it lives. Where no birth took place the loop has nothing to check.
            for (const Ref<FrameMonster>& monster : born) {
                EXPECT_FALSE(monster && monster->IsLiving());
            }
        }
    }
}

// Dropping the test's only handle lets the summons go while its monster is pending. Although it
// was made to list on arrival, the late monster has to end up in the cache and not in the battle's
// list.
TEST_F(MonsterSummonsTest, OneThatOutlivesItsSummonerGoesBackToTheCache) {
    auto summons = New<MonsterSummons>(caster, true);
    summons->Summon(kZombie, MonsterModel::Zombie, Vector3(3, 0, 10));
    summons = nullptr;
    Loop::Advance(1);
    EXPECT_TRUE(Listed().empty());
    EXPECT_TRUE(Allocate(Vector3(0, 0, 20))) << "back in the cache";
}

/// Belphegor's call, on a monster of the packed rows. Its release clip is the body's held wind-up, which sends no
/// release frame: the test does.
Ptr<Skill> Summoner(FrameMonster& monster, const std::string& heldClip, const std::string& args) {
    constexpr int kCallId = 9001;
    // The skill finds its clips by id, so this entry carries the same id as the row below and is
    // added before the skill is created.
    monster.View->MonoComponent->skillConfigs.push_back({.id = kCallId, .castAnim = heldClip, .releaseAnim = heldClip});
    const Ptr<MonsterSkillData> row = New<MonsterSkillData>();
    row->ID = kCallId;
    row->objField = "BelphegorSunmmon";
    row->range = "0_50_360";
    row->args = args;
    monster.Dicision->Pause();
    const Ptr<Skill> skill = WzTypeUtil::CreateInstance<Skill>(
        "BelphegorSunmmon", {Ref<FrameMonster>(&monster), Ptr<FrameMonsterSkillSql>(row), 1});
    // Set by hand, since the skill is not chosen by the monster itself here, and a release frame
    // works only for the current skill.
    monster.Skill->curSkill = skill;
    skill->Use();
    return skill;
}

// The argument "3" asks for three monsters. They have to share the boss's level, be of grade A and
// stay in Born until the release frame wakes them.
TEST_F(MonsterSummonsTest, BelphegorCallsGradeAMonstersOfItsLevelThatWakeTogetherAtTheReleaseFrame) {
    const Ptr<FrameMonster> boss = Spawn(Vector3(0, 0, 40), MonsterModel::ZombieArmed, kElite);
    born.clear();
    const Ptr<Skill> call = Summoner(*boss, "ZombieArmed@Skill@AttackCast", "3");
    BattleWorld::WaitUntil([&] { return born.size() == 3; }, "the summoned");
    const Vector3 centre = boss->View->Transform()->Position();
    for (const Ref<FrameMonster>& monster : born) {
        EXPECT_EQ(monster->RunData->monsterData->level, boss->RunData->monsterData->level);
        EXPECT_EQ(monster->RunData->monsterBaseData->level, MonsterLevel::A);
        EXPECT_TRUE(monster->State->ContainsState(MonsterState::Born));
        const Vector3 at = LevelText::ToVector(monster->MonsterInfo->pos);
        EXPECT_NEAR(at.y, centre.y, 0.05f);
        // The height has its own check above, so this distance is measured flat. Points have to
        // lie 3 to 5 units from the boss, with a thousandth of slack for rounding: 4 units ahead
        // passes, 2.9 does not.
        EXPECT_THAT(glm::distance(Vector3(at.x, 0, at.z), Vector3(centre.x, 0, centre.z)),
                    testing::AllOf(testing::Ge(2.999f), testing::Le(5.001f)));
    }
    EXPECT_EQ(Listed().size(), 3u) << "listed as they arrive";
    // The loop is not advanced between this event and the checks, so the wake has to happen inside
    // the call for all three.
    EventCenter::SendEvent(EventType::Battle, EventID::SkillReleaseOut, Ref<FrameMonster>(boss));
    for (const Ref<FrameMonster>& monster : born) {
        EXPECT_FALSE(monster->State->ContainsState(MonsterState::Born)) << "all at once";
    }
    call->Dispose();
    EXPECT_TRUE(Listed().empty()) << "they die with the skill";
}

// The spawned zombie is of another row than kElite, and its level offers no grade A candidate. The
// error collector is set up before the skill is used, so that the message is caught, and a full
// second gives a wrongly called monster time to be born.
TEST_F(MonsterSummonsTest, BelphegorWithoutACandidateSaysSoAndCallsNothing) {
    Testing::ExpectedErrors errors;
    const Ptr<FrameMonster> lone = Spawn(Vector3(0, 0, 40));
    born.clear();
    const Ptr<Skill> call = Summoner(*lone, "Zombie@Skill@AttackCast", "3");
    Loop::Advance(1);
    EXPECT_THAT(errors.Take(), testing::Contains(testing::HasSubstr("no monster of grade A")));
    EXPECT_TRUE(born.empty());
    EXPECT_TRUE(Listed().empty());
    call->Dispose();
}

}  // namespace
}  // namespace Game
