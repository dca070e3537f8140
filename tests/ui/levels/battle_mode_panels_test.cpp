/*
 * Checks two panels that tests open by name, the one for choosing a battle mode and the one for
 * matching. For the first, a tap on a tab must leave exactly that tab and its content block
 * selected, and the blocks must follow tasks and network state. For the second, the concern is
 * when it closes itself. Network changes are made by writing the host's facts and then running the
 * loop, which gives the game the chance to notice them.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <string>

#include "engine/canvas/image.h"
#include "engine/core/loop.h"
#include "engine/host/host.h"
#include "framework/ui/panels/ui_manager.h"
#include "game/data/config/task_data.h"
#include "game/engagement/task.h"
#include "game/engagement/task_system.h"
#include "game/modes/battle_mode_system.h"
#include "game/progression/vigor_system.h"
#include "game/startup/game_entry.h"
#include "game/support/started_game.h"
#include "support/player.h"
#include "support/ui_stage.h"
#include "ui/levels/battle_mode_panel.h"

namespace Game::UI {
namespace {

using Testing::IsVisible;
using Testing::Tap;
using Testing::WaitFor;

// This list and the next are parallel and follow the order of the panel's own tabs: index 2 is the
// conquer tab and its block. Reordering one without the other would break `ExpectSelected`.
constexpr const char* kTabs[] = {"BattleMode_Main", "BattleMode_Land", "BattleMode_Conquer", "BattleMode_Tower"};
constexpr const char* kContents[] = {"storyContent", "hellLandContent", "conquerContent", "towerContent"};

/// A returning player on the home screen. Nothing in the game opens these two panels: the tests open them by name.
class ModePanels : public testing::Test {
protected:
    ModePanels() {
        game_.SkipTutorial();
        game_.Start();
        GameEntry::StartGame();
        WaitFor("levelText");
    }

    // The name is used both to open the panel and to wait for its object, so the two have to
    // agree.
    static void Open(const std::string& name) {
        UIManager::Instance().OpenUI(name);
        WaitFor(name);
        Engine::Loop::Advance(1);
    }

    // Looks the panel up among the visible objects at every call, so it must be open, and
    // references from before a close are not used again.
    static std::vector<Ref<BattleModeItem>> Tabs() {
        return Testing::VisibleObject("BattleMode").GetComponent<BattleModePanelViewComponent>()->battleModeItem;
    }

    /// Which tab is selected, by its select mark, its flag and its block.
    static void ExpectSelected(int selected) {
        const std::vector<Ref<BattleModeItem>> tabs = Tabs();
        // Guards the indexing below. A failure here returns from this helper alone, and the
        // calling test goes on.
        ASSERT_EQ(tabs.size(), 4u);
        for (int i = 0; i < 4; ++i) {
            // Adds the tab's name to any failure in the loop, which would otherwise show just an
            // index.
            SCOPED_TRACE(kTabs[i]);
            EXPECT_EQ(tabs[i]->isShow, i == selected);
            EXPECT_EQ(tabs[i]->select->IsActive(), i == selected);
            EXPECT_EQ(tabs[i]->unSelect->IsActive(), i != selected);
            EXPECT_EQ(IsVisible(std::string("BattleMode/") + kContents[i]), i == selected);
            EXPECT_EQ(tabs[i]->icon->color, i == selected ? tabs[i]->selectColor : tabs[i]->unSelectColor);
        }
    }

    /// The difficulties a menu shows below its button.
    static int ShownEntries(const Ref<DropMenuRoot>& menu) {
        // The first child is the menu's button, so counting starts at the second. With five
        // children, the button and two entries active, the result is 2.
        const auto& entries = menu->Owner().Children();
        return static_cast<int>(std::count_if(entries.begin() + 1, entries.end(),
                                              [](const Ref<SceneObject>& entry) { return entry->IsActive(); }));
    }

    Testing::StartedGame game_;
};

TEST_F(ModePanels, ATappedTabIsTheOnlyOneSelectedAndStaysSoWhenTappedAgain) {
    Open("BattleMode");
    Tap("BattleMode/BattleMode_Conquer");
    ExpectSelected(2);
    // A second tap on the selected tab must not switch it off or select another.
    Tap("BattleMode/BattleMode_Conquer");
    ExpectSelected(2);
    Tap("BattleMode/BattleMode_Main");
    ExpectSelected(0);
    EXPECT_THAT(Testing::TextsOf("storyContent/levelDescribe"),
                testing::ElementsAre("Follow the story to its next battle."))
        << "with no main task the text stays";
    Testing::UiStage::Screenshot("BattleModePanel");

    // Opened again, each tab still knows each other one once.
    UIManager::Instance().CloseUI("BattleMode");
    Engine::Loop::Advance(1);
    Open("BattleMode");
    // Each of the four tabs knows the other three. If opening the panel again registered them once
    // more, the count would grow past 3.
    for (const Ref<BattleModeItem>& tab : Tabs())
        EXPECT_EQ(tab->otherItems.size(), 3u);
}

TEST_F(ModePanels, TheStoryBlockTellsTheFirstMainTaskInProgressEachTimeItShows) {
    TaskSystem& tasks = TaskSystem::Instance();
    const auto task = [&tasks](TaskType type, const char* describe) {
        const Ptr<TaskData> data = New<TaskData>();
        // Numbered after the rows already there: with 10 rows the new one gets ID 11. It is taken
        // before the row is added.
        data->ID = static_cast<int>(tasks.taskDatas.size()) + 1;
        data->type = type;
        data->subType = TaskSubType::Clearance;
        data->describe = describe;
        // The row has to be in the system's data before the task is created, because `CreateTask`
        // is given just the ID.
        tasks.taskDatas.push_back(data);
        return Task::CreateTask(data->ID, std::nullopt, false, false, 0, {});
    };
    // The branch task comes first and must be passed over; of the two main tasks the earlier one
    // counts, so "Single Play" is expected.
    TaskSystem::Instance().doingTaskList = {task(TaskType::Branch, "bmp_conquer"), task(TaskType::Main, "bmp_single"),
                                            task(TaskType::Main, "bmp_tower")};
    Open("BattleMode");
    Tap("BattleMode/BattleMode_Main");
    EXPECT_THAT(Testing::TextsOf("storyContent/levelDescribe"), testing::ElementsAre("Single Play"));

    Tap("BattleMode/BattleMode_Tower");
    // The list is replaced while another tab is shown, so the new text can appear only if the
    // story block reads the tasks again when it comes back.
    TaskSystem::Instance().doingTaskList = {task(TaskType::Main, "bmp_multiple")};
    Tap("BattleMode/BattleMode_Main");
    EXPECT_THAT(Testing::TextsOf("storyContent/levelDescribe"), testing::ElementsAre("Multiple Play"));
}

TEST_F(ModePanels, LosingTheNetworkSwitchesTheHellLandToSinglePlayBehindTheMask) {
    // The network is set and given a frame before the panel opens, so the panel starts in the
    // online state.
    Host::Facts().reachability = NetworkReachability::ViaLocalNetwork;
    Engine::Loop::Step();
    Open("BattleMode");
    Tap("BattleMode/BattleMode_Land");
    ExpectSelected(1);
    EXPECT_FALSE(IsVisible("hellLandContent/noNetMask"));
    // A tab's mask lies over it while the other one is chosen, and choosing one closes the other's difficulties.
    const Ref<BattleModeItemContent_HellLand> hellLand =
        Testing::VisibleObject("hellLandContent").GetComponent<BattleModeItemContent_HellLand>();
    // Opens the difficulties directly. The ASSERT after it makes sure that some are shown, as a
    // later count of 0 would otherwise prove nothing.
    hellLand->singleDropMenu->dropMenu->ShowAll();
    ASSERT_GT(ShownEntries(hellLand->singleDropMenu), 0);
    // The toggles are the masks, so visibility reads in reverse: after this tap the multiple
    // toggle is hidden because multiple play is chosen.
    Tap("hellLandContent/multipleToggle");
    EXPECT_FALSE(IsVisible("hellLandContent/multipleToggle"));
    EXPECT_TRUE(IsVisible("hellLandContent/singleToggle"));
    EXPECT_EQ(ShownEntries(hellLand->singleDropMenu), 0);
    hellLand->multipleDropMenu->dropMenu->ShowAll();
    Tap("hellLandContent/singleToggle");
    EXPECT_EQ(ShownEntries(hellLand->multipleDropMenu), 0);
    EXPECT_TRUE(IsVisible("hellLandContent/multipleToggle"));
    // Multiple play has to be chosen before the network goes, or the switch to single play could
    // not be seen.
    Tap("hellLandContent/multipleToggle");
    Testing::UiStage::Screenshot("BattleModePanel_HellLand");

    Host::Facts().reachability = NetworkReachability::NotReachable;
    Engine::Loop::Advance(0.5f);
    EXPECT_TRUE(IsVisible("hellLandContent/noNetMask"));
    // The hidden single toggle means that single play is now chosen, without a tap.
    EXPECT_FALSE(IsVisible("hellLandContent/singleToggle"));
    EXPECT_TRUE(IsVisible("hellLandContent/multipleToggle"));
}

TEST_F(ModePanels, ARefusedBattleOffersVigorAndKeepsThePanel) {
    BattleModeSystem::Instance().SetBattleMode(BattleMode::BattleMode_Main, HardMode::Easy);
    // With no vigor left the battle is refused, which brings up the offer to buy some.
    VigorSystem::Instance().playerVigorData->curVigor = 0;
    Open("BattleMode");
    Tap("BattleMode/enterBattleBtn");
    WaitFor("PopBuyVigorShow");
    // The offer opens on top: the refusal must not close the mode panel.
    EXPECT_TRUE(IsVisible("BattleMode"));
}

TEST_F(ModePanels, TheMatchPanelClosesOnCancelAndOnALostNetworkOnlyWhileShown) {
    Host::Facts().reachability = NetworkReachability::ViaLocalNetwork;
    Engine::Loop::Step();
    Open("BattleMatch");
    Testing::UiStage::Screenshot("BattleMatchPanel");
    Tap("BattleMatch/CancelBtn");
    Engine::Loop::Advance(1);
    EXPECT_FALSE(IsVisible("BattleMatch"));

    // Opened and closed twice: the network's loss reaches no hidden panel, and the panel opened after it.
    Open("BattleMatch");
    // Closed before the network is lost, so the loss falls in a time when the panel is hidden.
    UIManager::Instance().CloseUI("BattleMatch");
    Engine::Loop::Advance(1);
    Host::Facts().reachability = NetworkReachability::NotReachable;
    Engine::Loop::Advance(0.5f);
    // The network is restored before the panel is opened again, so only a reaction left over from
    // the earlier loss could close it.
    Host::Facts().reachability = NetworkReachability::ViaLocalNetwork;
    Engine::Loop::Advance(0.5f);
    Open("BattleMatch");
    EXPECT_TRUE(IsVisible("BattleMatch"));

    // Shown, it closes when the network goes.
    Host::Facts().reachability = NetworkReachability::NotReachable;
    // This time the panel is shown when the network goes, and a second is enough for it to close.
    Engine::Loop::Advance(1);
    EXPECT_FALSE(IsVisible("BattleMatch"));
}

}  // namespace
}  // namespace Game::UI
