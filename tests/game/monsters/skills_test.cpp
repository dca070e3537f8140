#include <gmock/gmock.h>

#include "engine/core/loop.h"
#include "engine/core/reflection.h"
#include "game/data/config/monster_data.h"
#include "game/monsters/monster_fixture.h"
#include "game/monsters/skills/skill_bases.h"
#include "game/role/damage/damage_info.h"
#include "game/startup/frame_drivers.h"
#include "game/support/game_data.h"

namespace Game {

/// A blow whose release lasts half a second, and which tells its phases.
class TimedMelee final : public MeleeSkill {
public:
    using MeleeSkill::MeleeSkill;

    std::vector<std::string> phases;

protected:
    float ReleaseTime() override { return 0.5f; }
    void OnCast() override { phases.push_back("cast"); }
    void OnRelease() override { phases.push_back("release"); }
    void OnComplete() override { phases.push_back("complete"); }
    void OnBreak() override {
        MeleeSkill::OnBreak();
        phases.push_back("break");
    }
};
TORVEX_MONSTER_SKILL(TimedMelee, MeleeSkill);

namespace {

using Testing::FixtureMonster;
using Testing::SkillRow;

class MonsterSkillTest : public testing::Test {
protected:
    MonsterSkillTest() {
        data_.Start();
        GameUpdater::Instance();
    }

    Ptr<TimedMelee> AddMelee(Ptr<MonsterSkillData> row) {
        return monster->AddSkill("TimedMelee", row).As<TimedMelee>();
    }
    void PlaceTarget(Vector3 position) const { monster->target->Owner().SetPosition(position); }

    Testing::GameData data_;
    const Ptr<FixtureMonster> monster = New<FixtureMonster>();
};

TEST_F(MonsterSkillTest, AMeleeBlowWindsUpStrikesInsideItsAreaOnlyAndCoolsDown) {
    const Ptr<TimedMelee> skill = AddMelee(SkillRow("0_3_360", "2_90", 0.5f, 2));
    PlaceTarget(Vector3(0, 0, 1.5f));
    ASSERT_TRUE(skill->useCondition());

    monster->Use(*skill);
    EXPECT_TRUE(monster->Holds(MonsterState::UseSkill));
    EXPECT_EQ(monster->Skill->lastSkillId, 1);
    Loop::Advance(0.3f);
    EXPECT_THAT(skill->phases, testing::ElementsAre("cast"));
    EXPECT_FALSE(skill->useCondition());

    Loop::Advance(0.3f);
    EXPECT_THAT(skill->phases, testing::ElementsAre("cast", "release"));
    monster->SendReleaseOut();
    ASSERT_EQ(monster->target->hits.size(), 1u);
    EXPECT_FLOAT_EQ(monster->target->hits[0]->damageValue, FixtureMonster::kBaseDamage * 2);

    Loop::Advance(0.6f);
    EXPECT_THAT(skill->phases, testing::ElementsAre("cast", "release", "complete"));
    EXPECT_FALSE(monster->Holds(MonsterState::UseSkill));
    EXPECT_FALSE(monster->Skill->isUsingSkill);
    EXPECT_TRUE(skill->cooling);
    Loop::Advance(1.5f);
    EXPECT_TRUE(skill->cooling);
    Loop::Advance(0.6f);
    EXPECT_FALSE(skill->cooling);

    // It faces the target while it winds up; one that has stepped aside by the blow, outside its 90 degrees though
    // inside the range of use, takes no damage.
    ASSERT_TRUE(skill->useCondition());
    monster->Use(*skill);
    Loop::Advance(0.6f);
    PlaceTarget(Vector3(1.5f, 0, 0));
    monster->SendReleaseOut();
    EXPECT_EQ(monster->target->hits.size(), 1u);
}

TEST_F(MonsterSkillTest, TheUseRangeCountsFromTheChestInDistanceOnly) {
    const Ptr<TimedMelee> skill = AddMelee(SkillRow("1_3_10", "2_90"));
    for (const auto& [position, usable] : std::vector<std::pair<Vector3, bool>>{{Vector3(0, 0, 0.5f), false},
                                                                                {Vector3(0, 0, 2), true},
                                                                                {Vector3(-2, 0, 0), true},
                                                                                {Vector3(0, 0, 3.1f), false}}) {
        PlaceTarget(position);
        EXPECT_EQ(skill->useCondition(), usable) << position.x << " " << position.z;
    }
}

TEST_F(MonsterSkillTest, OnlyItsOwnMonstersReleaseFrameStrikesAndOnlyWhileItIsTheCurrentSkill) {
    const Ptr<TimedMelee> skill = AddMelee(SkillRow("0_3_360", "2_360", 0));
    const Ptr<FixtureMonster> other = New<FixtureMonster>();
    PlaceTarget(Vector3(0, 0, 1));
    monster->Use(*skill);

    other->SendReleaseOut();
    EXPECT_TRUE(monster->target->hits.empty());
    monster->Skill->curSkill = nullptr;
    monster->SendReleaseOut();
    EXPECT_TRUE(monster->target->hits.empty());
    monster->Skill->curSkill = skill;
    monster->SendReleaseOut();
    EXPECT_EQ(monster->target->hits.size(), 1u);
}

TEST_F(MonsterSkillTest, ABreakSkipsTheCompletionAndCoolsDown) {
    const Ptr<TimedMelee> skill = AddMelee(SkillRow("0_3_360", "2_90", 0.5f, 2));
    PlaceTarget(Vector3(0, 0, 1));
    monster->Use(*skill);
    Loop::Advance(0.1f);
    skill->Break();

    Loop::Advance(1.5f);
    EXPECT_THAT(skill->phases, testing::ElementsAre("cast", "break"));
    EXPECT_FALSE(monster->Holds(MonsterState::UseSkill));
    EXPECT_EQ(monster->Skill->lastSkillId, 0);
    EXPECT_TRUE(skill->cooling);
}

TEST_F(MonsterSkillTest, ACompletionAfterTheStateWentElsewhereDoesNothing) {
    const Ptr<TimedMelee> skill = AddMelee(SkillRow("0_3_360", "2_90", 0.2f, 2));
    PlaceTarget(Vector3(0, 0, 1));
    monster->Use(*skill);
    monster->State->RemoveStation(MonsterState::UseSkill);

    Loop::Advance(1);
    EXPECT_THAT(skill->phases, testing::ElementsAre("cast", "release"));
    EXPECT_FALSE(skill->cooling);
    EXPECT_TRUE(skill->isUsingSelf);
}

TEST_F(MonsterSkillTest, TheFirstCoolDownIsUsedOnceAndNoCoolDownEndsAtOnce) {
    Ptr<MonsterSkillData> row = SkillRow("0_3_360", "2_90", 0.5f, 10);
    row->firstSkillCD = 3;
    const Ptr<TimedMelee> skill = AddMelee(row);
    skill->EnterCD();
    Loop::Advance(2.9f);
    EXPECT_TRUE(skill->cooling);
    Loop::Advance(0.2f);
    EXPECT_FALSE(skill->cooling);

    skill->EnterCD();
    Loop::Advance(9.8f);
    EXPECT_TRUE(skill->cooling);
    // A second start replaces the first timer rather than racing it.
    skill->EnterCD();
    Loop::Advance(0.4f);
    EXPECT_TRUE(skill->cooling);

    const Ptr<TimedMelee> instant = AddMelee(SkillRow("0_3_360", "2_90", 0.5f, 0));
    instant->EnterCD();
    EXPECT_FALSE(instant->cooling);
}

TEST_F(MonsterSkillTest, ADisposedSkillNoLongerHearsTheReleaseFrame) {
    const Ptr<TimedMelee> skill = AddMelee(SkillRow("0_3_360", "2_360", 0));
    PlaceTarget(Vector3(0, 0, 1));
    monster->Skill->curSkill = skill;
    skill->Dispose();
    monster->SendReleaseOut();
    EXPECT_TRUE(monster->target->hits.empty());
}

TEST_F(MonsterSkillTest, ARowWithoutAWholeRangeIsRefused) {
    EXPECT_THROW(AddMelee(SkillRow("0_3", "2_90")), std::invalid_argument);
}

TEST_F(MonsterSkillTest, AComboFollowsOnlyASkillThatItListsAsAWholeNumber) {
    Ptr<MonsterSkillData> row = SkillRow("0_3_360", "2_90");
    row->args = "1012_2005";
    const Ptr<Skill> combo = monster->AddSkill("ComboMeleeSkill", row);
    PlaceTarget(Vector3(0, 0, 1));
    for (const auto& [last, usable] : std::vector<std::pair<int, bool>>{
             {0, false}, {2004, false}, {2005, true}, {1012, true}, {101, false}, {12, false}}) {
        monster->Skill->lastSkillId = last;
        EXPECT_EQ(combo->useCondition(), usable) << last;
    }
}

}  // namespace
}  // namespace Game
