/*
 * Checks the battle icons for buffs and for timed effects: the text their descriptions build, the
 * stack count, and the ring and number that follow a cooldown. Each test fills plain data by hand,
 * shows an icon under the normal UI layer, moves the shared loop forward and reads the widget's
 * own fields. The seconds given to Loop::Advance add up within a test, so a later expectation
 * depends on the earlier advances too.
 */
#include <gmock/gmock.h>

#include "engine/base/text.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/core/loop.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/core/time/time_task.h"
#include "framework/ui/panels/ui_root.h"
#include "game/data/config/entry_data.h"
#include "game/role/buffs/buff.h"
#include "game/support/game_ui.h"
#include "ui/battle/widgets/buff_icons.h"

namespace Game::UI {
namespace {

class BuffIconsTest : public testing::Test {
protected:
    static Ptr<Buff> MakeBuff(const std::string& args, bool showWay, int indexLayer, int curLayers) {
        const auto data = New<BuffData>();
        data->name = "buff_test_name";
        data->descWithsymbol = "buff_test_desc";
        data->icon = "flash";
        data->args = args;
        data->showWay = showWay;
        data->indexLayer = indexLayer;
        const auto buff = New<Buff>(data);
        buff->curLayers = curLayers;
        return buff;
    }

    Ref<BuffItem> Show(const Ptr<Buff>& buff) {
        const Ref<BuffItem> item = BuffItem::Allocate("BuffItem");
        item->Init(buff, UIRoot::MNormalTrans(), nullptr, true);
        return item;
    }

    // The data holds only the keys, so the shown texts come from this table. The bars between the
    // placeholders let a test split a filled description back into its single values.
    Testing::GameUi ui{R"({"buff_test_name": {"English": "Rage"}, "buff_test_desc": {"English": "{0}|{1}|{2}"},
                           "entry_test_name": {"English": "Spark"}, "entry_test_desc": {"English": "{0} {1} {2} {3}"}})"};
};

TEST_F(BuffIconsTest, TheDescriptionScalesItsValuesByWayAndStack) {
    // indexLayer counts from one and picks the value multiplied by the stack: with three layers,
    // index 2 turns 0.05 into 0.15 and index 1 turns 0.2 into 0.6. showWay adds a factor of 100,
    // as in 0.05 * 3 * 100 = 15, but leaves the 0.2 of that row alone. An absent value and text
    // that is no number both read as 0.
    const struct {
        std::string args;
        bool showWay;
        int indexLayer;
        int layers;
        float a;
        float b;
    } cases[] = {
        {"0.2_0.05", true, 2, 3, 0.2f, 15}, {"0.2_0.05", false, 2, 3, 0.2f, 0.15f},
        {"0.3", true, 0, 1, 30, 0},         {"0.2_0.05", false, 1, 3, 0.6f, 0.05f},
        {"x_y", false, 0, 1, 0, 0},
    };
    for (const auto& [args, showWay, indexLayer, layers, a, b] : cases) {
        SCOPED_TRACE(args + (showWay ? " percent" : "") + " layer " + std::to_string(indexLayer));
        const Ref<BuffItem> item = Show(MakeBuff(args, showWay, indexLayer, layers));
        item->ShowDesc();
        EXPECT_EQ(item->nameText, "Rage:");
        const std::vector<std::string> values = Split(item->descText, '|');
        // This has to be an ASSERT, because the next lines index into values and a shorter list
        // would be read past its end.
        ASSERT_EQ(values.size(), 3u) << item->descText;
        EXPECT_NEAR(TypeCastEx::ToFloat(values[0]), a, 1e-4f);
        EXPECT_NEAR(TypeCastEx::ToFloat(values[1]), b, 1e-4f);
        item->DoRecycle();
    }
}

TEST_F(BuffIconsTest, AStackOfOneShowsNoCount) {
    const Ptr<Buff> buff = MakeBuff("1", false, 0, 1);
    const Ref<BuffItem> item = Show(buff);
    item->RefreashLayer();
    EXPECT_EQ(item->layers->GetText(), "");
    buff->curLayers = 2;
    item->RefreashLayer();
    EXPECT_EQ(item->layers->GetText(), "2");
}

TEST_F(BuffIconsTest, TheIconFollowsTheBuffsTimerAndLetsGoOfItWhenRecycled) {
    const Ptr<Buff> buff = MakeBuff("1", false, 0, 1);
    buff->timeTask = TimeTask::Allocate(10.0f, 1)->Start();
    const Ref<BuffItem> item = Show(buff);
    Loop::Advance(2.5f);
    // After 2.5 of 10 seconds 7.5 remain, and the number is rounded up to 8. The ring fills with
    // the part that has passed, 2.5 / 10 = 0.25.
    EXPECT_EQ(item->cdTime->GetText(), "8");
    EXPECT_NEAR(item->cdIcon->fillAmount, 0.25f, 0.01f);

    // Recycling the icon leaves the buff's own timer running: were it stopped with the icon, a buff whose icon goes
    // first (the pause menu lets go of its growth-buff icons as it closes) would never end.
    item->DoRecycle();
    Loop::Advance(1);
    EXPECT_TRUE(buff->timeTask->isActive()) << "the buff goes on without its icon";
    // currentTime counts down: 10 - 2.5 - 1 = 6.5, so the second after the recycling was counted
    // as well.
    EXPECT_NEAR(buff->timeTask->currentTime, 6.5f, 0.05f);
    EXPECT_EQ(item->cdTime->GetText(), "");
}

TEST_F(BuffIconsTest, AnEffectCoolsDownFromFull) {
    const auto entry = New<EntryData>();
    entry->name = "entry_test_name";
    entry->describe = "entry_test_desc";
    entry->icon = "flash";
    entry->showCount = "1_2.5";
    entry->cd = 10;
    const Ref<EffectItem> item = EffectItem::Allocate("EffectItem");
    item->Init(entry, nullptr);
    item->SetTrans(UIRoot::MNormalTrans());
    EXPECT_EQ(item->nameStr, "Spark");
    // showCount gives two values for four placeholders, and the ones left over are filled with 0.
    EXPECT_EQ(item->desc, "1 2.5 0 0");

    item->ShowCdRunning();
    Loop::Advance(6.8f);
    // 10 - 6.8 = 3.2 seconds remain, rounded up to 4. Unlike the buff's ring, this one shows the
    // part still to wait, 0.32, and so runs from full to empty.
    EXPECT_EQ(item->cdTime->GetText(), "4");
    EXPECT_NEAR(item->cdIcon->fillAmount, 0.32f, 0.01f);
    // 6.8 + 3.5 = 10.3 seconds, just past the end of the cooldown.
    Loop::Advance(3.5f);
    EXPECT_EQ(item->cdIcon->fillAmount, 0);
    EXPECT_EQ(item->cdTime->GetText(), "");

    entry->cd = 0;
    item->ShowCdRunning();
    // With no cooldown there is nothing to divide by or count, and the ring stands full without a
    // number.
    EXPECT_EQ(item->cdIcon->fillAmount, 1);
    EXPECT_EQ(item->cdTime->GetText(), "");
}

}  // namespace
}  // namespace Game::UI
