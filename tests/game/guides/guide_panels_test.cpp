#include <gmock/gmock.h>

#include "engine/core/loop.h"
#include "engine/core/reflection.h"
#include "framework/core/tasks/coroutine_manager.h"
#include "framework/ui/guide/guide.h"
#include "framework/ui/guide/guide_mgr.h"
#include "game/support/game_data.h"
#include "game/support/game_ui.h"
#include "support/player.h"
#include "support/test_assets.h"

namespace Game {
namespace {

using namespace Testing;

struct OpenAtOnce final : GuideTrigger {
    void Init(const std::string&) override { IsTrigger = true; }
    void Dispose() override {}
};
TORVEX_TYPE(OpenAtOnce, GuideTrigger);

class GuidePanelsTest : public testing::Test {
protected:
    GuidePanelsTest() {
        data.Start<CoroutineManager>();
        ui.emplace(R"({"film_hint": {"English": "Watch this"}})");
    }

    static void Play(const std::string& template_, const std::string& steps) {
        MountAssets({{"guides/GuideList.txt", "6"},
                     {"6.json", R"({"ID": 6, "TriggerPredicate": "OpenAtOnce", "GuideSteps": [)" + steps + "]}"},
                     {"FilmDialog.xml", template_}});
        GuideMgr::Init(New<AsyncProcess>());
        GuideMgr::StartUp();
        Loop::Advance(0.1f);
    }

    GameData data;
    std::optional<GameUi> ui;
};

TEST_F(GuidePanelsTest, AFilmDialogWithoutClipsShowsItsTextsAndClosesByItsButtonOnce) {
    Play(R"(<Dialog script="GuidePanelPop" titleId="titleText" duration="30" video="none">
              <Text id="describeText"/>
              <Button id="leftBtn" literal="‹"/> <Button id="rightBtn" literal="›"/> <Button id="sureBtn" literal="OK"/>
            </Dialog>)",
         R"({"GuideStepType": "PopWin", "StepName": "101210", "PanelName": "FilmDialog", "Describe": "film_hint"},
            {"GuideStepType": "PopWin", "StepName": "again", "PanelName": "FilmDialog", "Describe": "film_hint"})");

    EXPECT_THAT(TextsOf("describeText"), testing::ElementsAre("Watch this"));
    EXPECT_FALSE(IsVisible("leftBtn") || IsVisible("rightBtn"));
    EXPECT_FALSE(IsVisible("sureBtn")) << "the button waits a second";
    Loop::Advance(1.1f);
    Tap("sureBtn");
    EXPECT_EQ(GuideMgr::runningGuideStep, "again");

    // The first showing's closing timer stopped with it, and does not close the second.
    Loop::Advance(28.5f);
    EXPECT_TRUE(IsVisible("describeText"));
    Loop::Advance(3);
    EXPECT_FALSE(IsVisible("describeText"));
    EXPECT_TRUE(GuideMgr::IsGuideDone(6));
}

}  // namespace
}  // namespace Game
