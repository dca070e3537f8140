/*
 * Tests the conquer themes against small tables written inline. A test fills the BattleFunData
 * rows and starts BattleFunSystem through Start, then draws themes and compares their ids with
 * what is left in funDats and what has moved to randomedDatas. The tests of the daily pair also
 * read todayId and tomorrowId in the player's record. The tests of the controller drive
 * BattleFunCtrl by hand through restart, node entry and exit. Rows have to be in place before the
 * system starts, and a theme that a test draws itself is disposed by that test.
 */
#include <gmock/gmock.h>

#include "framework/core/events/event_center.h"
#include "game/battle/battle_listener_mgr.h"
#include "game/battle/controllers/battle_fun_ctrl.h"
#include "game/battle/level/level_info.h"
#include "game/battle/themes/battle_fun.h"
#include "game/battle/themes/battle_fun_system.h"
#include "game/data/config/level_data.h"
#include "game/data/event_id.h"
#include "game/progression/player_system.h"
#include "game/support/game_data.h"
#include "support/expected_errors.h"

// The themes of conquer battles: the draw from a pool that refills, the daily pair, and the controller that applies
// a theme to a battle.

namespace Game {
namespace {

class BattleFunTest : public testing::Test {
protected:
    void Start(std::string_view rows) {
        data.AddRows<BattleFunData>(rows);
        data.Start<BattleFunSystem>();
    }

    /// The ids of the draws, 0 for a draw without a theme.
    std::vector<int> Draw(int count) {
        std::vector<int> ids;
        for (int i = 0; i < count; ++i) {
            const Ptr<BattleFun> fun = system.RandomBattleFun();
            ids.push_back(fun ? fun->data->ID : 0);
            // A drawn theme is registered as a battle listener until it is disposed, so each one
            // is disposed before the next draw.
            if (fun) fun->Dispose();
        }
        return ids;
    }

    static std::vector<int> IdsOf(const std::vector<Ptr<BattleFunData>>& rows) {
        std::vector<int> ids;
        ids.reserve(rows.size());
        for (const Ptr<BattleFunData>& row : rows) {
            ids.push_back(row->ID);
        }
        return ids;
    }

    Testing::GameData data;
    BattleFunSystem& system = BattleFunSystem::Instance();
};

// Row 1 has percent 1 and is certain when it is tried, while rows 2 and 3 at 0.5 may be passed
// over. Only the first draw from a full pool can therefore be predicted.
constexpr std::string_view kThreeRows = R"(
    ID,name,args,type,percent
    1,uit26,3_0,BattleFun_Bomb,1
    2,uit26,,BattleFun_HeadBig,0.5
    3,uit26,true_8,BattleFun_Hell,0.5)";

TEST_F(BattleFunTest, RowsAreTriedInOrderAndNoneComesAgainUntilEveryRowHasBeenDrawn) {
    Start(kThreeRows);

    EXPECT_THAT(Draw(1), testing::ElementsAre(1)) << "the first row never fails";
    EXPECT_THAT(IdsOf(system.funDats()), testing::ElementsAre(2, 3));
    EXPECT_THAT(IdsOf(system.randomedDatas()), testing::ElementsAre(1));

    // The second row is tried first, until it is drawn; then only the third is left.
    std::vector<int> next;
    // A draw may give nothing here, so the loop watches the size of the pool instead of counting
    // draws.
    while (system.funDats().size() == 2) {
        const std::vector<int> drawn = Draw(1);
        if (drawn[0] != 0) next.push_back(drawn[0]);
    }
    // The draw that takes the last row also refills the pool, so the size goes from 1 straight to
    // 3 and is not seen at 0. That jump ends the loop.
    while (system.funDats().size() == 1) {
        const std::vector<int> drawn = Draw(1);
        if (drawn[0] != 0) next.push_back(drawn[0]);
    }
    ASSERT_EQ(next.size(), 2u);
    EXPECT_NE(next[0], next[1]);
    EXPECT_THAT(IdsOf(system.funDats()), testing::ElementsAre(1, 2, 3)) << "full again after three draws";
    EXPECT_TRUE(system.randomedDatas().empty());
    EXPECT_THAT(Draw(1), testing::ElementsAre(1));
}

TEST_F(BattleFunTest, EachKindIsMadeFromItsRowWithItsArguments) {
    // With percent 1 in each row no draw fails, so four draws give the four kinds in the order of
    // the table.
    Start(R"(
        ID,name,args,type,percent
        1,uit26,4_9,BattleFun_Bomb,1
        2,uit26,,BattleFun_HeadBig,1
        3,uit26,true_8,BattleFun_Hell,1
        4,uit26,true_6,BattleeFun_Antigrarvity,1)");
    const std::vector<std::string> expected{"BattleFun_Bomb", "BattleFun_HeadBig", "BattleFun_Hell",
                                            "BattleeFun_Antigrarvity"};
    for (const std::string& kind : expected) {
        const Ptr<BattleFun> fun = system.RandomBattleFun();
        ASSERT_TRUE(fun);
        EXPECT_EQ(fun->RuntimeType().Name(), kind);
        EXPECT_TRUE(BattleListenerMgr::Instance().IsRegistered(Ref<IListener>(fun.Get()))) << "it hears the monsters";
        fun->Dispose();
        EXPECT_FALSE(BattleListenerMgr::Instance().IsRegistered(Ref<IListener>(fun.Get())));
    }
    // The fourth draw refilled the pool, so the fifth gives row 1 again, a bomb. Its args 4_9
    // arrive as radius 4 and damage 9, and the fields are looked up by name because the test holds
    // only a BattleFun.
    const Ptr<BattleFun> bomb = system.RandomBattleFun();
    EXPECT_EQ(bomb->RuntimeType().FindField("radius")->Get(*bomb).As<float>(), 4);
    EXPECT_EQ(bomb->RuntimeType().FindField("damage")->Get(*bomb).As<float>(), 9);
    bomb->Dispose();
}

TEST_F(BattleFunTest, RowsOfPercentZeroStallThePoolOnceTheyAreAllThatIsLeft) {
    Start(R"(
        ID,name,args,type,percent
        1,uit26,,BattleFun_HeadBig,1
        2,uit26,,BattleFun_Bomb,0)");
    // Row 1 is drawn and leaves row 2 alone in the pool. A percent of 0 does not succeed, so the
    // pool is not emptied, does not refill, and row 1 cannot come back.
    EXPECT_THAT(Draw(4), testing::ElementsAre(1, 0, 0, 0));
    EXPECT_THAT(IdsOf(system.funDats()), testing::ElementsAre(2));
}

TEST_F(BattleFunTest, TheOverrideForcesItsKindAndLeavesThePoolAlone) {
    Start(kThreeRows);
    system.MustGet(BattleFunType::BattleFun_Hell);
    // Row 3 has percent 0.5 and stands last, yet it comes three times running: the override passes
    // over both the chance and the order.
    EXPECT_THAT(Draw(3), testing::ElementsAre(3, 3, 3));
    const Ptr<BattleFun> forced = system.TryRandomBattleFun();
    EXPECT_EQ(forced->data->ID, 3);
    forced->Dispose();
    EXPECT_THAT(IdsOf(system.funDats()), testing::ElementsAre(1, 2, 3));

    // A kind that no row has gives no theme, and says so.
    Testing::ExpectedErrors errors;
    system.MustGet(BattleFunType::BattleeFun_Antigrarvity);
    EXPECT_THAT(Draw(1), testing::ElementsAre(0));
    EXPECT_THAT(errors.Take(), testing::ElementsAre(testing::HasSubstr("BattleeFun_Antigrarvity")));
}

TEST_F(BattleFunTest, TheDailyPairIsTwoRowsAndTomorrowBecomesToday) {
    Start(kThreeRows);
    const Ptr<PlayerData> record = PlayerSystem::Instance().playerData();
    system.CreateTodayBattleFun();
    ASSERT_NE(record->todayId, 0);
    EXPECT_NE(record->tomorrowId, 0);
    EXPECT_NE(record->todayId, record->tomorrowId);
    EXPECT_EQ(system.todayBattleFun()->data->ID, record->todayId);

    // Kept aside because the next call changes both ids: the old tomorrow moves to today, and the
    // new tomorrow has to differ from it.
    const int tomorrow = record->tomorrowId;
    system.RandomTomorrowBattleFun();
    EXPECT_EQ(record->todayId, tomorrow);
    EXPECT_NE(record->tomorrowId, tomorrow);
    EXPECT_EQ(system.tomorrowBttleFunData()->ID, record->tomorrowId);

    data.Restart<BattleFunSystem>();
    // The player's data is asked for anew, since record was fetched before the restart and would
    // not show what was saved.
    EXPECT_EQ(PlayerSystem::Instance().playerData()->todayId, tomorrow) << "the pair is saved";
}

TEST_F(BattleFunTest, ATodayWhoseRowIsGoneIsDrawnAgainAndASingleRowHasNoTomorrow) {
    Start(R"(
        ID,name,args,type,percent
        7,uit26,,BattleFun_HeadBig,0.4)");
    const Ptr<PlayerData> record = PlayerSystem::Instance().playerData();
    // Neither 99 nor 98 is the id of a row, so both have to be replaced. Today becomes 7 even
    // though the row's percent is only 0.4, and tomorrow becomes 0 because no second row is left
    // for it.
    record->todayId = 99;
    record->tomorrowId = 98;
    system.CreateTodayBattleFun();
    EXPECT_EQ(record->todayId, 7);
    EXPECT_EQ(record->tomorrowId, 0);
    ASSERT_TRUE(system.todayBattleFun());

    // The 0 in tomorrowId moves to todayId, which leaves row 7 free to be picked for tomorrow.
    system.RandomTomorrowBattleFun();
    EXPECT_EQ(record->tomorrowId, 7) << "with today gone, the one row is tomorrow";
    EXPECT_EQ(record->todayId, 0);
}

// Adds to the themes' table a record of each theme that ShowBattleFun announces. Both shown and
// listener_ are built before the constructor's body runs, so the handler can use them from the
// start.
class BattleFunCtrlTest : public BattleFunTest {
protected:
    BattleFunCtrlTest() {
        Start(kThreeRows);
        EventCenter::AddListener(EventType::Battle, EventID::ShowBattleFun,
                                 Bind(listener_, [this](Ptr<BattleFun> fun) { shown.push_back(fun); }));
    }

    // Takes the controller through the start of a battle in the given mode. The level and its data
    // are set before OnRestart, since the mode decides whether a theme is drawn. Node 1 is entered
    // after node 0 so that a theme shown a second time would appear in shown.
    void Enter(BattleMode mode) {
        const Ptr<LevelInfo> level = New<LevelInfo>();
        level->ID = 1;
        ctrl.level = level;
        ctrl.levelData = New<LevelData>();
        ctrl.levelData->mode = mode;
        ctrl.OnRestart();
        ctrl.OnNodeEnter(Node(0));
        ctrl.OnNodeEnter(Node(1));
    }

    static Ptr<NodeInfo> Node(int id) {
        const Ptr<NodeInfo> node = New<NodeInfo>();
        node->nodeID = id;
        return node;
    }

    BattleFunCtrl& ctrl = BattleFunCtrl::Instance();
    std::vector<Ptr<BattleFun>> shown;

private:
    const Ptr<Object> listener_ = New<Object>();
};

TEST_F(BattleFunCtrlTest, OnlyAConquerBattleHasAThemeAndItIsShownAtItsFirstNode) {
    for (const BattleMode mode : {BattleMode::BattleMode_Main, BattleMode::BattleMode_Tower}) {
        Enter(mode);
        EXPECT_FALSE(ctrl.battleFun) << EnumName(mode);
        EXPECT_TRUE(ctrl.IsRestartDone());
        EXPECT_TRUE(ctrl.IsNodeEnterDone());
        // The controller is one shared instance, so each mode is left before the next is entered.
        ctrl.OnExit();
    }
    EXPECT_TRUE(shown.empty());

    Enter(BattleMode::BattleMode_Conquer);
    ASSERT_TRUE(ctrl.battleFun);
    EXPECT_EQ(ctrl.battleFun->data->ID, 1);
    EXPECT_THAT(shown, testing::ElementsAre(ctrl.battleFun)) << "once, at node 0";

    // A restart drops the theme and draws the next.
    const Ptr<BattleFun> first = ctrl.battleFun;
    ctrl.OnRestart();
    EXPECT_FALSE(BattleListenerMgr::Instance().IsRegistered(Ref<IListener>(first.Get())));
    // Rows 2 and 3 may both fail their chance of 0.5, so the second draw can give no theme. If
    // there is one, it cannot be row 1, which has left the pool.
    if (ctrl.battleFun) EXPECT_NE(ctrl.battleFun->data->ID, 1);

    ctrl.OnExit();
    EXPECT_FALSE(ctrl.battleFun);
}

}  // namespace
}  // namespace Game
