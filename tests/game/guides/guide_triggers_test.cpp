#include <gmock/gmock.h>

#include "framework/ui/guide/guide.h"
#include "framework/ui/guide/guide_mgr.h"
#include "framework/ui/panels/ui_mgr.h"
#include "game/data/enums/screen_names.h"
#include "game/data/event_id.h"
#include "game/guides/guide_triggers.h"
#include "game/support/player_world.h"

namespace Game {
namespace {

/// Triggers of guides that nothing loaded: `IsGuideDone` answers true for every id.
class GuideTriggersTest : public Testing::PlayerWorld {
protected:
    GuideTriggersTest() { Start(); }

    template <class Trigger>
    Ptr<Trigger> Make(int preID, const std::string& args) {
        GuideData data;
        data.ID = 77;
        data.preID = preID;
        guides.push_back(New<Guide>(std::move(data)));
        const Ptr<Trigger> trigger = New<Trigger>();
        trigger->OwnerGuide = guides.back();
        trigger->Init(args);
        return trigger;
    }

    std::vector<Ptr<Guide>> guides;
};

TEST_F(GuideTriggersTest, GuideEndsAndLevelsSetTheFlagWithoutAskingTheEngine) {
    const auto afterGuide = Make<GuideTrigger_CompleteGuide>(201, "Pet");
    GuideMgr::onGuidStop.Raise(200);
    EXPECT_FALSE(afterGuide->IsTrigger);
    GuideMgr::onGuidStop.Raise(201);
    EXPECT_TRUE(afterGuide->IsTrigger) << "the ending guide still counts as unfinished, and is not asked about";

    const auto upgrade = Make<GuideTrigger_PanelOpend>(0, "ignored");
    GuideMgr::onGuidStop.Raise(402);
    EXPECT_TRUE(upgrade->IsTrigger);

    const auto level = Make<GuideTrigger_EnterLevel>(0, "110101");
    EventCenter::SendEvent(EventType::Battle, EventID::EnterLevel, 110100);
    EXPECT_FALSE(level->IsTrigger);
    EventCenter::SendEvent(EventType::Battle, EventID::EnterLevel, 110101);
    EXPECT_TRUE(level->IsTrigger);

    // Once disposed, a trigger hears nothing.
    const auto disposed = Make<GuideTrigger_EnterLevel>(0, "5");
    disposed->Dispose();
    EventCenter::SendEvent(EventType::Battle, EventID::EnterLevel, 5);
    EXPECT_FALSE(disposed->IsTrigger);
}

TEST_F(GuideTriggersTest, ArgumentsAreReadPartByPart) {
    const auto clearance = Make<GuideTrigger_FirstClearance>(0, "LevelChose|110101");
    EXPECT_EQ(clearance->uiName, UIName::LevelChose);
    EXPECT_EQ(clearance->levelId, 110101);
    const auto rename = Make<CustomGuide_ReName>(0, "Main|110100|0");
    EXPECT_EQ(rename->uiName, UIName::Main);
    EXPECT_EQ(rename->levelId, 110100);
    EXPECT_EQ(rename->count, 0);
    const auto starBox = Make<GuideTrigger_GetStarBox>(0, "LevelChose|BattleMode_Main");
    EXPECT_EQ(starBox->mode, "BattleMode_Main");
    for (const Ptr<GuideTrigger>& trigger : std::vector<Ptr<GuideTrigger>>{clearance, rename, starBox}) {
        trigger->Dispose();
    }
}

}  // namespace
}  // namespace Game
