/*
 * Exercises the handbook list, its detail screen and the 3D stages that show models beside lobby
 * screens, all inside a started game. Kill counts are fed to HandbookSystem, the panels are opened
 * through UIMgr, and their widgets are read back. The stages are singletons that load models over
 * several frames, so the tests step the loop until a state is reached instead of assuming a result
 * at once. A second fixture does the same for the characters of the shop and task screens.
 */
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "engine/canvas/controls/scroll_bar.h"
#include "engine/canvas/text.h"
#include "engine/core/loop.h"
#include "engine/render/camera.h"
#include "framework/core/tasks/coroutine_model.h"
#include "framework/ui/panels/ui_mgr.h"
#include "game/data/enums/screen_names.h"
#include "game/progression/handbook_system.h"
#include "game/startup/game_entry.h"
#include "game/support/started_game.h"
#include "support/expected_errors.h"
#include "support/player.h"
#include "support/ui_stage.h"
#include "ui/progression/devil_guide_panel.h"
#include "ui/progression/devil_info_panel.h"
#include "ui/showcase/ui3d_characters.h"
#include "ui/showcase/ui3d_devil_guide_system.h"
#include "ui/showcase/ui3d_npc_system.h"

namespace Game::UI {
namespace {

using Testing::WaitFor;

/// A returning player in the lobby who has met zombies, imps and the food king.
class HandbookPanels : public testing::Test {
protected:
    HandbookPanels() {
        game_.SkipTutorial();
        game_.Start();
        GameEntry::StartGame();
        WaitFor("levelText");
        for (const MonsterModel model : {MonsterModel::Zombie, MonsterModel::YoungDeal, MonsterModel::FoodKing}) {
            // The check leaves alone a model that the started game already has unlocked.
            if (!system().IsUnlockHandbook(model)) system().UnlockHandbook(model);
        }
        for (const Ptr<Handbook>& entry : system().handbookList)
            entry->SetState();
    }

    static HandbookSystem& system() { return HandbookSystem::Instance(); }

    // Gives null when no entry belongs to the model.
    static Ptr<Handbook> EntryOf(MonsterModel model) {
        for (const Ptr<Handbook>& entry : system().handbookList) {
            if (entry->GetNeedMonsterModel() == model) return entry;
        }
        return nullptr;
    }

    // Also serves to open the list again after it was covered or closed. The half second lets the
    // items fill before they are read.
    static Ref<DevilGuidePanelView> OpenList() {
        UIMgr::OpenUI(UIName::DevilGuide, true);
        WaitFor("DevilGuide");
        Engine::Loop::Advance(0.5f);
        return UIMgr::GetUIView<DevilGuidePanelView>(UIName::DevilGuide);
    }

    // Matches by identity, not by content, so the entry must come from the system's own list. It
    // returns a reference and therefore throws when nothing matches.
    static DevilItem& ItemOf(DevilGuidePanelView& view, const Ptr<Handbook>& entry) {
        for (const Ref<DevilItem>& item : view.devilItems) {
            if (item->handbook == entry) return *item;
        }
        throw std::runtime_error("no entry");
    }

    static std::vector<std::string> Counts(DevilItem& item) {
        return {item.countText->GetText(), item.countText2->GetText(), item.countText3->GetText()};
    }

    Testing::StartedGame game_;
};

TEST_F(HandbookPanels, AReachedRewardShowsItsThresholdUntilClaimedThenTheNextTarget) {
    // Twelve kills pass the first threshold of 10 but not the second of 20. While the first reward
    // waits, the list shows 10/10, capped at the threshold; once it is claimed, the list shows
    // 12/20.
    system().UpdateHandbook(MonsterModel::Zombie, 12);
    const Ptr<Handbook> zombie = EntryOf(MonsterModel::Zombie);
    ASSERT_TRUE(zombie);
    const Ref<DevilGuidePanelView> list = OpenList();
    Testing::UiStage::Screenshot("DevilGuide");
    DevilItem& item = ItemOf(*list, zombie);
    EXPECT_EQ(item.countText->GetText(), "10/10");
    EXPECT_EQ(item.countText2->GetText(), "10/10");
    EXPECT_TRUE(item.canRewardObj->IsActive());
    // The entry with a reward waiting comes first.
    EXPECT_EQ(list->handbookList.front(), zombie);

    // The item is tapped by its object's name.
    Testing::Tap(item.Owner().Name());
    WaitFor("DevilInfo");
    const Ref<DevilInfoPanelView> info = UIMgr::GetUIView<DevilInfoPanelView>(UIName::DevilInfo);
    ASSERT_TRUE(info);
    // Index 0 is the reached reward and index 1 the next one, which already counts all twelve
    // kills.
    const Ref<KillDevilInfo> first = info->Widgets().killDevilInfo.at(0);
    EXPECT_EQ(first->countText->GetText(), "10/10");
    EXPECT_EQ(info->Widgets().killDevilInfo.at(1)->countText->GetText(), "12/20");
    // The detail does not wait for the model; the model comes and is shown.
    ASSERT_TRUE(Engine::Loop::StepUntil([] { return static_cast<bool>(UI3DDevilGuideSystem::Instance().curDevil); }));
    EXPECT_TRUE(UI3DDevilGuideSystem::Instance().curDevil->Owner().IsActiveInScene());
    Engine::Loop::Advance(1.5f);
    Testing::UiStage::Screenshot("DevilInfo");

    first->OnBtn();
    WaitFor("PopGetItems");
    EXPECT_TRUE(zombie->rewardList.at(0)->isReward);
    EXPECT_TRUE(first->finishImage->IsActive());
    first->OnBtn();  // a taken reward pays once
    EXPECT_EQ(zombie->rewardCount, 1);

    UIMgr::CloseUI(UIName::DevilInfo);
    const Ref<DevilGuidePanelView> again = OpenList();
    // All three texts must move on together after the claim, hence the check on each of them.
    EXPECT_THAT(Counts(ItemOf(*again, zombie)), testing::Each(std::string("12/20")));
    EXPECT_FALSE(ItemOf(*again, zombie).canRewardObj->IsActive());
}

TEST_F(HandbookPanels, ArrowsWrapAndABossCountsAgainstItsOwnThresholds) {
    // Five kills against a boss threshold of 1 read 1/1, where an ordinary monster would still be
    // short of its 10.
    system().UpdateHandbook(MonsterModel::FoodKing, 5);
    const Ref<DevilGuidePanelView> list = OpenList();
    EXPECT_THAT(Counts(ItemOf(*list, EntryOf(MonsterModel::FoodKing))), testing::Contains(std::string("1/1")));
    // A copy, so the expected neighbours stay fixed whatever the list does while the detail is
    // open.
    const std::vector<Ptr<Handbook>> shown = list->handbookList;
    // The detail gets the entry, its index and the list to page through; index and entry have to
    // agree.
    UIMgr::OpenUI(UIName::DevilInfo, true, {shown.front(), 0, shown});
    WaitFor("DevilInfo");
    const Ref<DevilInfoPanelView> info = UIMgr::GetUIView<DevilInfoPanelView>(UIName::DevilInfo);
    // One step back from index 0 lands on the last entry, and one step on from there returns to 0.
    info->OnBtn(-1);
    EXPECT_EQ(info->index, static_cast<int>(shown.size()) - 1);
    EXPECT_EQ(info->handbook, shown.back());
    info->OnBtn(1);
    EXPECT_EQ(info->index, 0);
    EXPECT_EQ(info->handbook, shown.front());
}

TEST_F(HandbookPanels, TheListGlidesBackToItsTopOnEachOpening) {
    const Ref<ScrollBar> bar = OpenList()->Widgets().leftScro;
    UIMgr::CloseUI(UIName::DevilGuide);
    Engine::Loop::Advance(1);
    // Puts the list at its bottom, since 1 is the top. Without this the bar could already stand at
    // 1 and the glide would go unseen.
    bar->SetValue(0);
    // Opened by hand rather than through OpenList, whose half second would let the glide finish
    // before the first check.
    UIMgr::OpenUI(UIName::DevilGuide, true);
    WaitFor("DevilGuide");
    EXPECT_LT(bar->GetValue(), 1) << "it glides rather than jumps";
    Engine::Loop::Advance(0.2f);
    EXPECT_FLOAT_EQ(bar->GetValue(), 1);
}

TEST_F(HandbookPanels, TheRevealShowsEveryEntryUpToTheTimeEvenAfterASlowFrame) {
    const Ref<DevilGuidePanelView> list = OpenList();
    const int n = static_cast<int>(list->handbookList.size());
    // The checks below name the entries 0 to 2.
    ASSERT_GE(n, 3);
    // Starts the reveal over again, with the items hidden until their turn.
    list->SetPrefab();
    Engine::Loop::Step();
    EXPECT_TRUE(list->devilItems[0]->Owner().IsActive());
    EXPECT_FALSE(list->devilItems[1]->Owner().IsActive()) << "the second comes 0.1 s after the first";
    // The entries are due at 0, 0.1, 0.2 and 0.3 s, so after 0.25 s the first three must be on and
    // the fourth still off. Showing a single entry per frame would fall behind when a frame is
    // long.
    Engine::Loop::Advance(0.25f);
    for (int k = 0; k < n; ++k) {
        const bool expected = k <= 2;
        EXPECT_EQ(list->devilItems[k]->Owner().IsActive(), expected) << k;
    }
    // The last entry is due at (n - 1) tenths of a second, so n tenths more cover the whole list.
    Engine::Loop::Advance(0.1f * static_cast<float>(n));
    for (int k = 0; k < n; ++k)
        EXPECT_TRUE(list->devilItems[k]->Owner().IsActive()) << k;
}

TEST_F(HandbookPanels, TheStageCachesModelsHiddenAndEndsLoadsThatCannotFinish) {
    UI3DDevilGuideSystem& stage = UI3DDevilGuideSystem::Instance();
    stage.RotateRoleMode({10, 0}, {0, 0});  // nothing shown yet: ignored
    stage.LoadModes({"Zombie", "YoungDeal"});
    // Preloading runs over several frames, and both names must be in the cache before devilDic.at
    // is used, which throws for an unknown key.
    ASSERT_TRUE(Engine::Loop::StepUntil([&stage] { return stage.HasMode("Zombie") && stage.HasMode("YoungDeal"); }));
    EXPECT_FALSE(stage.devilDic.at("Zombie")->Owner().IsActive());
    EXPECT_FALSE(stage.curDevil);

    // A batch of cached names ends at once and frees its place.
    stage.LoadModes({"Zombie"});
    // devilModels tracks the batches and devilModel the single requests, so each kind can be
    // waited for on its own.
    ASSERT_TRUE(Engine::Loop::StepUntil([&stage] { return stage.devilModels->isStop(); }));

    {
        // The failed load is expected to report an error. The object collects it, and the inner
        // scope confines that to this one request.
        Testing::ExpectedErrors errors;
        bool called = false;
        stage.LoadDevilMode("NoSuchMonster", Bind(&stage, [&called] { called = true; }));
        // A load that cannot succeed must still end, or this wait would run out; its callback is
        // not run.
        ASSERT_TRUE(Engine::Loop::StepUntil([&stage] { return stage.devilModel->isStop(); }));
        EXPECT_FALSE(called);
        EXPECT_FALSE(errors.Take().empty());
    }

    stage.SetShowMode("Zombie");
    EXPECT_TRUE(stage.curDevil->Owner().IsActive());
    // A cached model is shown within the call itself: the checks follow without a step of the
    // loop. The model shown before is hidden, so only one stands on the stage.
    stage.LoadDevilMode("YoungDeal", nullptr);
    EXPECT_FALSE(stage.devilDic.at("Zombie")->Owner().IsActive());
    EXPECT_TRUE(stage.devilDic.at("YoungDeal")->Owner().IsActive());
    EXPECT_EQ(stage.curDevil, stage.devilDic.at("YoungDeal"));
}

TEST_F(HandbookPanels, AMonsterThatAPreloadBroughtFirstIsShownByTheRequestThatWaitedForIt) {
    UI3DDevilGuideSystem& stage = UI3DDevilGuideSystem::Instance();
    // The player picks a monster of the next level while that level's preload is still on its way: both ask for its
    // model, and the preload's copy arrives first.
    bool called = false;
    // The order matters: the single request is made first and the preload second, so both are
    // under way for the same name. The callback captures a local by reference, and the wait below
    // lasts until the request has ended.
    stage.LoadDevilMode("FoodKing", Bind(&stage, [&stage, &called] {
                            called = true;
                            stage.SetShowMode("FoodKing");
                        }));
    stage.LoadModes({"FoodKing"});
    ASSERT_TRUE(Engine::Loop::StepUntil([&stage] { return stage.devilModel->isStop(); }));
    EXPECT_TRUE(called);
    ASSERT_TRUE(stage.curDevil);
    // The shown model must be the cached one, not a second copy from the slower request.
    EXPECT_EQ(stage.curDevil, stage.devilDic.at("FoodKing"));
    EXPECT_TRUE(stage.curDevil->Owner().IsActive());
}

}  // namespace
}  // namespace Game::UI

namespace Game::UI {
namespace {

using Testing::WaitFor;

// Each test begins with a started game whose levelText is on screen, before any screen with a
// character has been opened.
class LobbyCharacters : public testing::Test {
protected:
    LobbyCharacters() {
        game_.SkipTutorial();
        game_.Start();
        GameEntry::StartGame();
        WaitFor("levelText");
    }

    // Asks whether the part can be seen, which needs all its parents active too, and gives false
    // for an empty reference. IsActive, used beside it, reads only the object's own switch.
    static bool Shown(const Ref<Component>& part) { return part && part->Owner().IsActiveInScene(); }

    Testing::StartedGame game_;
};

TEST_F(LobbyCharacters, TheShopAndTheTasksEachShowTheirCharacterAndOtherScreensHideTheStage) {
    const UI3DNpcSystem& stage = UI3DNpcSystem::Instance();
    UIMgr::OpenUI(UIName::Deal, true);
    WaitFor("Deal");
    // The stage appears some frames after the screen does, so the screen's arrival alone is not
    // enough to wait for.
    ASSERT_TRUE(Engine::Loop::StepUntil([&stage] { return stage.ui3DMode->IsActive(); }));
    EXPECT_TRUE(Shown(stage.npcCarl));
    EXPECT_FALSE(stage.npcLight->Owner().IsActive());
    // The camera is checked a little later than the character, once the opening has had 0.6 s to
    // run.
    Engine::Loop::Advance(0.6f);
    EXPECT_TRUE(Shown(stage.carCamera));
    Testing::UiStage::Screenshot("DealMerchant");

    UIMgr::OpenUI(UIName::Task, true, {UISubPage::Weekly});
    WaitFor("Task");
    // Both characters share one stage, so the change of screen has to turn one on and the other
    // off.
    ASSERT_TRUE(Engine::Loop::StepUntil([&stage] { return stage.npcLight->Owner().IsActive(); }));
    EXPECT_TRUE(Shown(stage.npcLight));
    EXPECT_FALSE(stage.npcCarl->Owner().IsActive());
    Engine::Loop::Advance(0.5f);
    Testing::UiStage::Screenshot("TaskCharacter");

    UIMgr::OpenUI(UIName::DevilGuide, true);
    WaitFor("DevilGuide");
    // Only the stage's root is switched off for a screen without a character.
    ASSERT_TRUE(Engine::Loop::StepUntil([&stage] { return !stage.ui3DMode->IsActive(); }));
    EXPECT_TRUE(stage.npcLight->Owner().IsActive());  // the characters keep their visibility
}

}  // namespace
}  // namespace Game::UI
