/*
 * Checks a buff's row in the growth window: its description, its cost and its choosing. The window
 * is built from a small markup with just the parts the rows touch, and the rows are real widgets
 * that report to it. The window holds 10 points and keeps the list of chosen buffs, so whether a
 * row can be chosen depends on the costs already in that list.
 */
#include "ui/character/growth_rows.h"

#include <gmock/gmock.h>

#include "engine/assets/template.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/text.h"
#include "engine/core/loop.h"
#include "framework/ui/panels/ui_root.h"
#include "game/data/config/entry_data.h"
#include "game/support/game_ui.h"
#include "support/player.h"
#include "ui/battle/pop_buff_cultivate.h"

namespace Game::UI {
namespace {

using namespace Testing;
using testing::ElementsAre;

// Supplies the points window and makes rows that belong to it.
class BuffRow : public testing::Test {
protected:
    // The parts that these tests do not need are given as "none"; the price text and the buy
    // button are there because choosing a buff updates them.
    BuffRow() {
        pop = Template::FromText(R"(<Widget script="PopBuffCultivate" itemTrans="none" closeBtn="none" curSp="none"
                                            cdText="none" cdText2="none" cdCG="none">
                                      <Text id="priceText"/>
                                      <Image id="buyBtn" script="Button" active="false"/>
                                    </Widget>)")
                  ->Instantiate(UIRoot::MNormalTrans())
                  ->GetComponent<PopBuffCultivate>();
        pop->curSpCount = 10;
    }

    // Init() runs last, once the buff is complete, and gets the points held, which decide whether
    // the cost is marked as too high.
    Ref<BuffCultivatePrefab> Row(bool showWay, const std::string& args, int cost = 6) {
        const auto buff = New<BuffData>();
        buff->name = "boost";
        buff->describe = "boost_desc";
        buff->args = args;
        buff->showWay = showWay;
        buff->costGrowthCount = cost;
        const auto row = Testing::PlaceWidget<BuffCultivatePrefab>("BuffCultivatePrefab");
        row->Init(buff, UIRoot::MNormalTrans(), pop, pop->curSpCount);
        return row;
    }

    GameUi ui_{R"({"boost": {"English": "Boost"}, "boost_desc": {"English": "{0} and {1}"}})"};
    Ref<PopBuffCultivate> pop;
};

TEST_F(BuffRow, TheDescriptionReadsItsNumbersAsTheBuffShowsThem) {
    struct Case {
        bool showWay;
        std::string args;
        std::string desc;
    };
    // Shown as a share, 0.2 reads 20 while 5 stays 5; otherwise both stand as written. A missing
    // second number reads 0.
    for (const Case& c : {Case{true, "0.2", "20 and 0"}, Case{true, "5_0.2", "5 and 20"},
                          Case{false, "5_0.2", "5 and 0.2"}, Case{false, "3", "3 and 0"}}) {
        const auto row = Row(c.showWay, c.args);
        EXPECT_EQ(row->descText->GetText(), c.desc) << c.args << " shown as a share: " << c.showWay;
        EXPECT_EQ(row->nameText->GetText(), "Boost");
    }
}

TEST_F(BuffRow, ItsCostIsInGrowthPointsAndMarkedWhenThePointsHeldFallShort) {
    // A cost of exactly the 10 points held is still affordable; 11 is the first that is not.
    const auto affordable = Row(false, "1", 10);
    EXPECT_EQ(affordable->costSp->GetText(), "10 SP");
    EXPECT_FALSE(affordable->cantBuyImage->IsActive());
    EXPECT_FALSE(affordable->lockImage->IsActive());
    const auto dear = Row(false, "1", 11);
    EXPECT_TRUE(dear->cantBuyImage->IsActive());
    EXPECT_TRUE(dear->lockImage->IsActive());
}

TEST_F(BuffRow, AChoiceBeyondThePointsHeldIsRefusedAndAnotherCanBeTakenBack) {
    const auto row = Row(false, "1", 5);
    // The window sums the chosen costs: 6 already chosen and these 5.
    const auto chosen = [](int cost) {
        const auto buff = New<BuffData>();
        buff->costGrowthCount = cost;
        return buff;
    };
    // Kept in a variable because the same buff has to be handed back to SetLIst() to take it off
    // the list.
    const Ptr<BuffData> six = chosen(6);
    pop->SetLIst(true, six);
    // 6 + 5 is 11, over the 10 held, so the row stays unchosen and the price stays at 6.
    Tap("selectBtn");
    EXPECT_FALSE(row->isSelect);
    EXPECT_FALSE(row->selectImage->IsActive());
    EXPECT_EQ(pop->price, 6);
    WaitFor("SystemNotifyTop");
    EXPECT_THAT(TextsOf("SystemNotifyTop"), ElementsAre("Not enough growth points for that too."));

    // With 5 and these 5 both fit.
    pop->SetLIst(false, six);
    // 5 + 5 is exactly 10, which is allowed.
    pop->SetLIst(true, chosen(5));
    Tap("selectBtn");
    EXPECT_TRUE(row->isSelect);
    EXPECT_TRUE(row->selectImage->IsActive());
    EXPECT_TRUE(pop->buyBtn->Owner().IsActive());
    ui_.Screenshot("buff-cultivate-row-chosen");
    // A second tap on a chosen row takes the choice back.
    Tap("selectBtn");
    EXPECT_FALSE(row->isSelect);
    EXPECT_FALSE(row->selectImage->IsActive());
}

}  // namespace
}  // namespace Game::UI
