/*
 * Runs single kinds of buff inside a battle world and checks the figures that they yield. Each
 * test first rewrites one shared row through Row, since both Make and AddBuff build the buff from
 * it. Kinds that change properties are made without a carrier and asked for their change; kinds
 * that act over time are added to a Carrier, which records the calls while Loop::Advance moves the
 * time.
 */
#include <gtest/gtest.h>

#include "engine/core/loop.h"
#include "framework/core/log/game_log.h"
#include "game/battle/battle_mediation.h"
#include "game/data/config/entry_data.h"
#include "game/modes/battle_mode_base.h"
#include "game/modes/battle_mode_system.h"
#include "game/progression/player_system.h"
#include "game/role/battle_role.h"
#include "game/role/battle_role_data_ctrl.h"
#include "game/role/buffs/buff.h"
#include "game/role/buffs/buff_ctrl.h"
#include "game/role/buffs/buff_system.h"
#include "game/startup/wz_type_util.h"
#include "game/support/battle_world.h"
#include "support/expected_errors.h"

namespace Game {
namespace {

/// The one buff row of the packed tables, which a test rewrites to its needs.
constexpr int kSomeBuff = 18;

/// A carrier that only notes what its buffs do to it.
class Carrier final : public Buffer {
public:
    // Notes the smaller of the cap and the share of maxHp. The cap is kept as well, because it
    // cannot be read from the cut when the share is the smaller.
    void CutHpByPercent(Ref<IDamageMaker>, DamageType, const std::string&, float percent, float maxValue) override {
        cuts.push_back(std::min(maxValue, maxHp * percent));
        lastCap = maxValue;
    }
    void RevertHpByValue(float hp) override { heals.push_back(hp); }
    void Dizziness(float duration, Ref<IDamageMaker> maker) override { stunned = duration; }
    void UnDizziness() override { stunned = 0; }

    // A round figure for the poison test: a share of 0.05 is 500.
    float maxHp = 10000;
    std::vector<float> cuts;
    std::vector<float> heals;
    float lastCap = 0;
    float stunned = 0;
};

class BuffKindsTest : public testing::Test {
protected:
    BuffKindsTest() {
        world.SetNodes(Testing::BattleWorld::kQuietNode);
        world.Begin();
    }

    /// Rewrites the row into one of that kind.
    static BuffData& Row(std::string kind, std::string args, PropertyChangeValueType valueType,
                         PropertyChangeType changeType = PropertyChangeType::Add) {
        // Changes the row that the buff system holds, not a copy. The reference returned lets a
        // caller set what is not covered here, such as propertyName, which otherwise keeps its
        // earlier value.
        BuffData& row = *BuffSystem::Instance().GetBuffDataById(kSomeBuff);
        row.field = std::move(kind);
        row.args = std::move(args);
        row.propertyChangeValueType = valueType;
        row.propertyChangeType = changeType;
        // With 0 the buff has no end of its own; a test that needs one sets it on the returned
        // row.
        row.duration = 0;
        return row;
    }

    // Picks the class by the name in the row's field, so Row has to come first. The buff is not
    // added to a carrier.
    static Ptr<Buff> Make() {
        const Ptr<BuffData> row = BuffSystem::Instance().GetBuffDataById(kSomeBuff);
        return WzTypeUtil::CreateInstance<Buff>(row->field, {row});
    }

    Testing::BattleWorld world;
    const Ptr<Carrier> carrier = New<Carrier>();
};

TEST_F(BuffKindsTest, APropertyChangeTruncatesItsShareOfAnIntFigure) {
    struct Case {
        PropertyChangeValueType valueType;
        PropertyChangeType changeType;
        std::string args;
        std::string property;
        double expected;
    };
    RoleChangableProperty base;
    base.r_maxHp = 15;
    base.r_runSpeed = 200;
    // The max HP rows lose their fraction towards zero: 150.7 cut gives -150, and a tenth of 15 is
    // 1.5, which gives 1 as an addition and -1, not -2, as a cut. The tenth of the run speed, 20,
    // is compared with a tolerance.
    const Case cases[] = {
        {PropertyChangeValueType::Value, PropertyChangeType::Cut, "150.7", "r_maxHp", -150},
        {PropertyChangeValueType::Percent, PropertyChangeType::Add, "0.1", "r_runSpeed", 20},
        {PropertyChangeValueType::Percent, PropertyChangeType::Add, "0.1", "r_maxHp", 1},
        {PropertyChangeValueType::Percent, PropertyChangeType::Cut, "0.1", "r_maxHp", -1},
    };
    for (const Case& c : cases) {
        Row("Buff_PropertyChange", c.args, c.valueType, c.changeType).propertyName = c.property;
        const BuffProperty change = Make()->UpdateProperty(base);
        EXPECT_NEAR(*change.GetValue(c.property), c.expected, 1e-4) << c.property << " " << c.args;
    }
}

TEST_F(BuffKindsTest, AHardModeRowTakesTheNumberOfTheBattlesDifficultyAndAShortRowGivesNothing) {
    Row("Buff_PropertyChangeFllowHardMode", "0.1_0.2_0.3", PropertyChangeValueType::Value).propertyName = "r_runSpeed";
    const Ptr<BattleModeBase>& mode = BattleModeSystem::Instance().curBattleMode;
    ASSERT_TRUE(mode);
    // Set before the buff is made and asked. Hard takes the third number of the args, 0.3.
    mode->hardMode = HardMode::Hard;
    EXPECT_FLOAT_EQ(*Make()->UpdateProperty(RoleChangableProperty()).GetValue("r_runSpeed"), 0.3f);

    // Only two numbers now, so Hard finds no third one: the change is 0 and one error is reported.
    Row("Buff_PropertyChangeFllowHardMode", "0.1_0.2", PropertyChangeValueType::Value).propertyName = "r_runSpeed";
    GameLog::SetEnable(true);
    Testing::ExpectedErrors errors;
    EXPECT_FLOAT_EQ(*Make()->UpdateProperty(RoleChangableProperty()).GetValue("r_runSpeed"), 0);
    EXPECT_EQ(errors.Take().size(), 1u);
}

TEST_F(BuffKindsTest, APoisonTickIsCappedByThePlayersLevelAndWaitsOutAPause) {
    // The args read as a tick each second and a share of 0.05.
    Row("Buff_ChangeHp", "1_0.05", PropertyChangeValueType::Percent, PropertyChangeType::Cut);
    PlayerSystem::Instance().SetLevel(10);
    const Ptr<Buff> poison = carrier->buffCtrl->AddBuff(kSomeBuff, carrier);
    ASSERT_EQ(carrier->cuts.size(), 1u) << "the first tick comes at once";
    // The share would be 500, but the cap at level 10 is about 31, so the cap is what is cut.
    EXPECT_FLOAT_EQ(carrier->cuts[0], 31.058483f);

    // The same buff goes on and its next tick already has the cap of level 50. That cap, about
    // 14450, lies above the share, so the cut is the full 500.
    PlayerSystem::Instance().SetLevel(50);
    Loop::Advance(1.05f);
    ASSERT_EQ(carrier->cuts.size(), 2u);
    EXPECT_FLOAT_EQ(carrier->lastCap, 14450.112f);
    EXPECT_FLOAT_EQ(carrier->cuts[1], 500);

    poison->Pause();
    Loop::Advance(2);
    EXPECT_EQ(carrier->cuts.size(), 2u) << "no tick during a pause";
    // After the pause one more second brings one tick: the 2 s spent paused are not made up for.
    poison->UnPause();
    Loop::Advance(1.05f);
    EXPECT_EQ(carrier->cuts.size(), 3u);
}

TEST_F(BuffKindsTest, AnIntervalOfNoLengthChangesOnceAndAStunNeedsNoMaker) {
    // The interval is 0 and the amount 7. The buff heals once when added and not again in the
    // second that follows, and it reports one error instead of ticking without end.
    Row("Buff_ChangeHp", "0_7", PropertyChangeValueType::Value);
    GameLog::SetEnable(true);
    Testing::ExpectedErrors errors;
    carrier->buffCtrl->AddBuff(kSomeBuff, carrier);
    Loop::Advance(1);
    EXPECT_EQ(carrier->heals, std::vector<float>{7});
    EXPECT_EQ(errors.Take().size(), 1u);
    // Both halves use the same id. Without this the second add would meet the old buff still in
    // the list instead of starting a stun.
    carrier->buffCtrl->ClearAllBuff();

    // Row sets the duration to 0, so it is written afterwards. The stun receives these 2 s, and
    // the end of the buff calls UnDizziness, which puts the note back to 0.
    Row("Buff_Dizziness", "", PropertyChangeValueType::Value).duration = 2;
    carrier->buffCtrl->AddBuff(kSomeBuff, carrier);
    EXPECT_FLOAT_EQ(carrier->stunned, 2);
    Loop::Advance(2.5f);
    EXPECT_FLOAT_EQ(carrier->stunned, 0) << "it ends with its duration";
}

}  // namespace
}  // namespace Game
