/*
 * Plays very short battles to their end and checks the result screen: its reward and experience
 * pages, its layout at several window shapes, and what leaving, restarting or an advert card does.
 * EndIn carries a battle to a win or a defeat and hands back the open view, whose widgets are then
 * compared with the battle's values and the player's data. Those live in shared systems, so tests
 * change them before the step that reads them. The advert test also reads the save file, after
 * draining the pending writes. The last test needs no battle and feeds a single kill row directly.
 */
#include <gmock/gmock.h>

#include "engine/assets/assets.h"
#include "engine/assets/template.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/canvas/ui_rect.h"
#include "engine/core/format.h"
#include "engine/core/loop.h"
#include "engine/host/screen.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "framework/core/config/game_config.h"
#include "framework/core/events/event_center.h"
#include "framework/data/db_mgr.h"
#include "framework/data/table_handler.h"
#include "framework/ui/panels/ui_mgr.h"
#include "framework/ui/panels/ui_root.h"
#include "game/battle/battle_flow.h"
#include "game/battle/battle_value_data.h"
#include "game/battle/controllers/battle_value_ctrl.h"
#include "game/data/config/level_data.h"
#include "game/data/config/monster_data.h"
#include "game/data/config/role_data.h"
#include "game/data/data_system.h"
#include "game/data/event_id.h"
#include "game/data/player/player_data.h"
#include "game/items/backpack/backpack_system.h"
#include "game/items/currency_info.h"
#include "game/items/item_show.h"
#include "game/items/item_system.h"
#include "game/modes/battle_mode_system.h"
#include "game/progression/handbook_system.h"
#include "game/progression/level_system.h"
#include "game/progression/player_system.h"
#include "game/progression/vigor_system.h"
#include "game/startup/game_entry.h"
#include "game/support/battle_world.h"
#include "support/player.h"
#include "support/ui_stage.h"
#include "ui/battle/battle_end_panel.h"
#include "ui/character/item_prefab.h"
#include "ui/showcase/ui3d_show_system.h"

namespace Game::UI {
namespace {

constexpr int kKillListLevel = 110104;

using Testing::IsVisible;
using Testing::Tap;

// Each node asks the role to live for one second, so the battle is won by itself a little after it
// begins.
constexpr std::string_view kTwoQuickNodes = R"([
    {"taskInfos": [{"condition": "LiveNSecond", "args": "1"}]},
    {"taskInfos": [{"condition": "LiveNSecond", "args": "1"}]}
])";

/// What the save file holds of an advert's reward and of the card that pays for it.
struct SavedAdvert {
    long cards = 0;
    long gold = 0;
    long level = 0;
    long exp = 0;

    // Reads the save file and not the player's data in memory, so a change shows here only after
    // it has been written. Drain the table writes first when they should count.
    static SavedAdvert Read(int cardId) {
        SqlConnection& file = DBMgr::GetDB(GameConfig::Config().PlayerDataSql)->Open();
        return {
            .cards =
                file.QueryValue("SELECT coalesce(sum(count), 0) FROM PlayerBackPackData WHERE itemId = ?", {cardId})
                    .AsLong(),
            .gold = file.QueryValue("SELECT demonGold FROM PlayerData").AsLong(),
            .level = file.QueryValue("SELECT curLevel FROM PlayerData").AsLong(),
            .exp = file.QueryValue("SELECT curExp FROM PlayerData").AsLong(),
        };
    }
    // Lets the tests compare whole snapshots, including through testing::Each.
    bool operator==(const SavedAdvert&) const = default;
    // GoogleTest finds this by name and prints the four values on a failure instead of raw bytes.
    friend void PrintTo(const SavedAdvert& saved, std::ostream* out) {
        *out << "cards " << saved.cards << ", gold " << saved.gold << ", level " << saved.level << ", exp "
             << saved.exp;
    }
};

class BattleEndPanelTest : public testing::Test {
protected:
    /// Ends the battle, and runs until the result's first page shows its button: after a win, whose first page lists
    /// the rewards, the next page's, and after a defeat the done button.
    Ref<BattleEndPanelView> EndIn(BattleResult result) {
        world.SetNodes(kTwoQuickNodes);
        world.Begin();
        // A defeat has to be forced. A win needs no call, since the two nodes run out on their
        // own.
        if (result == BattleResult::Defeat) BattleFlow::Instance().GameEnd(BattleResult::Defeat);
        // The phase comes before the screen, so waiting for it first separates a battle that ended
        // wrongly from a panel that did not open.
        world.WaitForPhase(result == BattleResult::Win ? "OnGameEnd Win" : "OnGameEnd Defeat");
        Testing::WaitFor(result == BattleResult::Win ? "BattleEnd/downBtn" : "BattleEnd/doneBtn", 15);
        return UIMgr::GetUIView<BattleEndPanelView>(UIName::BattleEnd);
    }

    // Gives one text per icon in the order shown, made of the item's type and the label drawn on
    // it, such as "Medal 0".
    static std::vector<std::string> IconCounts(const BattleEndPanelView& view) {
        std::vector<std::string> counts;
        for (const Ref<ItemPrefab>& icon : view.itemPrefabs()) {
            counts.push_back(EnumName(icon->itemShow->itemShowType) + " " + icon->itemCount->GetText());
        }
        return counts;
    }

    // The level must have a row in the table, as the result is used without a check.
    static int NeedExp(int level) {
        const Ptr<RoleUpgradData> row = DataSystem::GetConfigTable<RoleUpgradData>()->Where(
            [level](const RoleUpgradData& each) { return each.level == level; });
        return row->needExp;
    }

    Testing::BattleWorld world;
};

TEST_F(BattleEndPanelTest, AWinPagesThroughTheRewardsToTheExperience) {
    const Ref<BattleEndPanelView> view = EndIn(BattleResult::Win);
    const BattleValueData& data = *BattleValueCtrl::Instance().data;
    auto& widgets = view->Widgets();

    EXPECT_TRUE(widgets.battleResultImage->IsActive());
    EXPECT_FALSE(widgets.battleUnResultImage->IsActive());
    EXPECT_EQ(view->showObjs(), widgets.showObj2) << "the first level shows no goals";
    EXPECT_EQ(view->index(), 0);
    EXPECT_FALSE(view->isPaseLevel()) << "only 110107 restarts in the first chapter";
    // The first level always lists its two items; the medal row shows even at 0.
    std::vector<std::string> expected;
    // Experience and gold have an icon only above zero. With 50 experience, no gold and no medals
    // the list is "Exp 50", "Medal 0".
    if (data.expFinally() > 0) expected.push_back("Exp " + std::to_string(data.expFinally()));
    if (data.demonGoldFinallyCount() > 0) expected.push_back("Gold " + std::to_string(data.demonGoldFinallyCount()));
    expected.push_back("Medal " + std::to_string(data.medalAll()));
    std::vector<std::string> counts = IconCounts(*view);
    // The two extra places are the level's own items. They come last, and the resize below cuts
    // them off, so only the leading icons are compared by content.
    ASSERT_GE(counts.size(), expected.size() + 2);
    counts.resize(expected.size());
    EXPECT_EQ(counts, expected);
    Testing::UiStage::Screenshot("battle_end_win");

    Tap("downBtn");
    EXPECT_EQ(view->index(), 1);
    EXPECT_TRUE(view->isLast());
    // This first win is worth a level: the bar fills, the level-up window waits, and the buttons come after it.
    const PlayerData& player = *PlayerSystem::Instance().playerData();
    // The rest of the test waits for the level-up window, which would not come if the win did not
    // raise the level.
    ASSERT_GT(player.curLevel, data.beforBattleLevel);
    Testing::WaitFor("PopPlayerLevelUp", 5);
    EXPECT_FALSE(IsVisible("BattleEnd/doneBtn"));
    // Going back closes the level-up window, and the page's own buttons may appear after that.
    UIMgr::TryBackUI();
    Testing::WaitFor("BattleEnd/doneBtn", 5);
    Loop::Advance(1);
    EXPECT_TRUE(widgets.doneBtn->interactable);
    EXPECT_FALSE(IsVisible("BattleEnd/againBtn"));
    EXPECT_FALSE(IsVisible("BattleEnd/downBtn"));

    const int need = NeedExp(player.curLevel);
    EXPECT_EQ(widgets.nowLevelText->GetText(), "Level " + std::to_string(player.curLevel));
    EXPECT_EQ(widgets.expText->GetText(), std::to_string(player.curExp) + "/" + std::to_string(need));
    // Both numbers are turned into floats first; a division of integers would give 0 for every
    // partly filled bar.
    EXPECT_FLOAT_EQ(widgets.expImage->fillAmount, static_cast<float>(player.curExp) / static_cast<float>(need));
    Testing::UiStage::Screenshot("battle_end_win_experience");

    // The experience page leads back to the rewards, so paging works in both directions.
    Tap("leftBtn");
    EXPECT_EQ(view->index(), 0);
}

TEST_F(BattleEndPanelTest, ADefeatWithNothingPickedUpGoesStraightToTheExperience) {
    const Ref<BattleEndPanelView> view = EndIn(BattleResult::Defeat);
    auto& widgets = view->Widgets();
    // With nothing picked up there is no reward page to show, so the view starts with the
    // experience objects and has no button for a next page.
    EXPECT_EQ(view->showObjs(), widgets.showObj3);
    EXPECT_TRUE(widgets.battleUnResultImage->IsActive());
    EXPECT_FALSE(widgets.winList[0]->IsActive());
    EXPECT_TRUE(widgets.loseList[0]->IsActive());
    EXPECT_FALSE(IsVisible("BattleEnd/downBtn"));
    EXPECT_FALSE(IsVisible("BattleEnd/adBtn")) << "no advert after a defeat";
    Loop::Advance(1);
    Testing::UiStage::Screenshot("battle_end_defeat");
}

TEST_F(BattleEndPanelTest, TheRoleStandsBesideTheHeadlineAndThePagesOnAWideAndANarrowerScreen) {
    auto& widgets = EndIn(BattleResult::Win)->Widgets();
    const UI3DShowSystem& stage = UI3DShowSystem::Instance();
    // The calculation below goes through this camera and the texture it is shown by, so both must
    // exist first.
    ASSERT_TRUE(stage.batttleNormalCamera && widgets.rawImage->texture);

    // Aspect ratios of about 2.22 and 1.78.
    for (const auto& [width, height] : {std::pair(1280, 576), std::pair(1280, 720)}) {
        Screen::SetSize(width, height);
        Loop::Step();
        // Where the role's place and a role's width to either side of it fall across the screen.
        const Rect picture = widgets.rawImage->Rectangle().ScreenRect();
        const Vector2 texture = widgets.rawImage->texture->Size();
        // The share of the texture's width that is visible: the picture's aspect divided by the
        // texture's, at most 1. A 1280x720 picture with a 2:1 texture shows 1.78 / 2 = 0.89 of it
        // and loses about 0.055 on each side.
        const float shownWidth = std::min(1.0f, picture.size.x / picture.size.y * texture.y / texture.x);
        const auto screenX = [&](Vector3 point) {
            const float u = stage.batttleNormalCamera->WorldToViewportPoint(point).x;
            // Takes off the hidden strip on the left, then stretches the visible part over the
            // picture. With 0.89 shown, u = 0.055 falls on the picture's left edge and u = 0.5 on
            // its middle.
            return picture.position.x + (u - (1 - shownWidth) / 2) / shownWidth * picture.size.x;
        };
        const Vector3 place = stage.battleNormalEndTrans->Position();
        // Points 0.6 to either side of the role's place, at height 1. Which of them is further
        // left on screen depends on the way the camera faces, so the next line sorts them.
        const float left = screenX(place + Vector3(0.6f, 1, 0)), right = screenX(place + Vector3(-0.6f, 1, 0));
        const float from = std::min(left, right), to = std::max(left, right);
        SCOPED_TRACE(testing::Message() << width << "x" << height << ": the role spans " << from << " to " << to);

        EXPECT_GE(from, 0);
        for (const Ref<SceneObject>& widget : {widgets.normalObj, widgets.battleResultImage->Parent()->Parent()}) {
            const Rect rect = widget->GetComponent<UIRect>()->ScreenRect();
            // The two spans are apart when the role ends before the widget starts or starts after
            // the widget ends. Heights are left out, so a widget above the role would still count
            // as overlapping.
            EXPECT_TRUE(to <= rect.Min().x || from >= rect.Max().x) << widget->Name() << " " << rect.Min().x;
        }
    }
    Testing::UiStage::Screenshot("battle_end_role_beside");
    // The screen size is shared by the whole process, so the default is put back for the tests
    // that follow.
    Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
}

// Four kinds of monster slain, with the rewards of a first win: the first page holds every card inside itself, clear
// of the button below it, at each window shape.
TEST_F(BattleEndPanelTest, TheFirstPageHoldsFourKindsOfMonsterSlainAtEveryWindowShape) {
    // With this level unlocked and passed the result uses the showObj1 page, unlike the first
    // level, which shows showObj2.
    LevelSystem::Instance().UnLockLevel(kKillListLevel, 1);
    LevelSystem::Instance().PassLevel(BattleMode::BattleMode_Main, kKillListLevel, 1);
    world.SetNodes(kTwoQuickNodes);
    world.Begin();
    // The battle's own dictionary of kills by monster id. It is filled between Begin and the end
    // of the battle, which is why this test does not go through EndIn.
    OrderedMap<int, int>& kills = BattleValueCtrl::Instance().killMonsterDic;
    HandbookSystem& handbooks = HandbookSystem::Instance();
    for (const Ptr<HandbookData>& entry : DataSystem::GetConfigTable<HandbookData>()->All()) {
        const Ptr<MonsterBaseData> monster = DataSystem::GetConfigTable<MonsterBaseData>()->Where(
            [&entry](const MonsterBaseData& row) { return row.ID == entry->baseId; });
        // Stops adding after four kinds, and passes over handbook entries whose base id has no
        // monster row.
        if (kills.size() == 4 || !monster) continue;
        if (!handbooks.IsUnlockHandbook(monster->model)) handbooks.UnlockHandbook(monster->model);
        // The kind is counted only if its handbook can be found after the unlocking, so that the
        // four kills give four cards.
        if (handbooks.GetHandbookById(entry->baseId)) kills[entry->baseId] = 3;
    }
    ASSERT_EQ(kills.size(), 4u);
    world.WaitForPhase("OnGameEnd Win");
    Testing::WaitFor("BattleEnd/downBtn", 15);
    const Ref<BattleEndPanelView> view = UIMgr::GetUIView<BattleEndPanelView>(UIName::BattleEnd);
    auto& widgets = view->Widgets();
    const Ref<SceneObject> page = widgets.showObj1.front();
    ASSERT_EQ(page->Name(), "RewardPage");

    for (const auto& [width, height] : {std::pair(1280, 576), std::pair(1280, 720), std::pair(1024, 768)}) {
        SCOPED_TRACE(testing::Message() << width << "x" << height);
        Screen::SetSize(width, height);
        // Gives the layout time to settle at the new size before the rectangles are read.
        Loop::Advance(0.5f);
        const Rect pageRect = UIRect::Of(*page).ScreenRect();
        const Rect next = UIRect::Of(widgets.downBtn->Owner()).ScreenRect();
        EXPECT_FALSE(pageRect.Overlaps(next));
        // The cards are fetched again for each shape, so the check covers those on the page at
        // that size.
        const std::vector<Ref<SceneObject>> cards = widgets.battleEndDevilTrans->Children();
        ASSERT_EQ(cards.size(), 4u);
        for (const Ref<SceneObject>& card : cards) {
            const Rect rect = UIRect::Of(*card).ScreenRect();
            EXPECT_GE(rect.Min().y, pageRect.Min().y);
            EXPECT_LE(rect.Max().y, pageRect.Max().y) << card->Name();
        }
        Testing::UiStage::Screenshot(Format("battle_end_four_kinds_{0}x{1}", width, height));
    }
    Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
}

TEST_F(BattleEndPanelTest, ALevelThatAsksForNoExperienceShowsAFullBar) {
    const int level = PlayerSystem::Instance().level();
    const Ptr<RoleUpgradData> row = DataSystem::GetConfigTable<RoleUpgradData>()->Where(
        [level](const RoleUpgradData& each) { return each.level == level; });
    ASSERT_TRUE(row);
    // Set before the battle ends, as the panel reads it when it opens. A plain division by this 0
    // would give no usable fill, so a full bar is expected instead.
    row->needExp = 0;
    const Ref<BattleEndPanelView> view = EndIn(BattleResult::Defeat);
    // A change of level would make the panel read another row, and the zero set above would not be
    // tested.
    ASSERT_EQ(PlayerSystem::Instance().level(), level);
    EXPECT_EQ(view->Widgets().expImage->fillAmount, 1.0f);
}

TEST_F(BattleEndPanelTest, TheScreenIsBuiltOnceAnOpeningAndEmptiedWhenLeft) {
    const Ref<BattleEndPanelView> view = EndIn(BattleResult::Win);
    // A copy of the list, taken while the icons are on show. The view empties its own list when it
    // is left, and the copy still allows a look at each icon.
    const std::vector<Ref<ItemPrefab>> shown = view->itemPrefabs();
    Tap("downBtn");
    ASSERT_EQ(view->index(), 1);
    // An interstitial that reports a second state while the player already pages on.
    view->Open();
    EXPECT_EQ(view->index(), 1) << "the screen is not laid out again";
    EXPECT_TRUE(view->itemPrefabs() == shown) << "the same icons, none added";
    Testing::WaitFor("PopPlayerLevelUp", 5);
    UIMgr::TryBackUI();
    Testing::WaitFor("BattleEnd/doneBtn", 5);
    Loop::Advance(1);
    Tap("doneBtn");
    // Leaving loads the lobby, and the view has let go of its icons by the time that loading is
    // over.
    world.WaitUntil([] { return !UIMgr::UILoading().isLoading(); }, "the lobby");
    EXPECT_TRUE(view->itemPrefabs().empty());
    for (const Ref<ItemPrefab>& icon : shown)
        EXPECT_TRUE(!icon || !icon->Owner().IsActive()) << "back in its pool";
}

TEST_F(BattleEndPanelTest, ARestartPaysTheVigorOnceTheBattleIsUnderWayAgain) {
    const Ref<BattleEndPanelView> view = EndIn(BattleResult::Defeat);
    // Turns the vigor cost on and sets it to 4 on the level being played, so the two attempts
    // below fall on either side of the price.
    VigorSystem::Instance().isNeedCostVigor = true;
    BattleModeSystem::Instance().curBattleMode->levelData->costVit = 4;

    // 3 is one short of the cost of 4, so the restart has to be refused and the screen has to
    // stay.
    VigorSystem::Instance().playerVigorData->curVigor = 3;
    world.TakePhases();
    view->RestartYes();
    Loop::Advance(0.5f);
    EXPECT_FALSE(world.HasSeen("OnRestart")) << "short of vigor";
    EXPECT_TRUE(view->IsActive());

    VigorSystem::Instance().playerVigorData->curVigor = 10;
    view->RestartYes();
    world.WaitForPhase("OnRestartDone");
    // 10 - 4 = 6: paid once. A second payment would leave 2.
    EXPECT_EQ(VigorSystem::Instance().playerVigorData->curVigor, 6);
    Testing::WaitGone("BattleEnd/doneBtn", 5);
}

TEST_F(BattleEndPanelTest, AnAdvertCardPaysTheBattleAgainInTheWriteThatSpendsIt) {
    constexpr int kAdCard = 9301;
    GameEntry::isInitOtherSystem3 = true;
    BackPackSystem::Instance().TryAddItem(ItemSystem::Instance().CreateItemInfo(kAdCard), 1);
    // The view is not needed here. The win still has to be paged to the experience, and the
    // level-up window closed, before the advert button shows.
    EndIn(BattleResult::Win);
    Tap("downBtn");
    Testing::WaitFor("PopPlayerLevelUp", 5);
    UIMgr::TryBackUI();
    Testing::WaitFor("BattleEnd/adBtn", 5);
    Loop::Advance(1);
    // Writes of the battle that are still waiting would otherwise land after the snapshot and look
    // like part of the reward.
    TableHandler::Drain();
    const BattleValueData& data = *BattleValueCtrl::Instance().data;
    const SavedAdvert before = SavedAdvert::Read(kAdCard);
    ASSERT_EQ(before.cards, 1);

    // Once all that was written so far is in the file, the file is what a kill at that moment would leave.
    std::vector<SavedAdvert> inTheFile;
    const auto look = [&] {
        TableHandler::Drain();
        inTheFile.push_back(SavedAdvert::Read(kAdCard));
    };
    const Ptr<Object> listener = New<Object>();
    // The event comes while the reward is being paid out, so the listener looks at the file in the
    // middle of the payment and not after it.
    EventCenter::AddListener(
        EventType::UI, EventID::CurrencyAdd,
        Bind(listener, [&](Ptr<CurrencyInfo>, std::int64_t, std::int64_t, std::int64_t, std::int64_t) { look(); }));

    Tap("BattleEnd/adBtn");
    Testing::WaitFor("PopUseAdItem");
    Tap("PopUseAdItem/yesBtn");
    // Lets the payment run, and with it the event that takes the snapshot.
    Loop::Advance(0.1f);
    // One look, equal to the state before: at the moment the currency was added, the file had
    // neither lost the card nor gained anything. If the card had been written first, this snapshot
    // would show 0 cards.
    EXPECT_THAT(inTheFile, testing::AllOf(testing::SizeIs(1), testing::Each(before)))
        << "the card, the gold and the experience reach the file together";
    TableHandler::Drain();
    const SavedAdvert after = SavedAdvert::Read(kAdCard);
    EXPECT_EQ(after.cards, 0);
    EXPECT_EQ(after.gold, before.gold + data.demonGoldFinallyCount());
    // Level and experience are compared as a pair, because a level-up can leave the experience
    // lower than it was, or even the same.
    EXPECT_NE(std::pair(after.level, after.exp), std::pair(before.level, before.exp));
    EXPECT_FALSE(IsVisible("BattleEnd/adBtn"));
}

TEST(BattleEndDevilItem, TheHandbookTargetIsTheStageThatTheKillsHaveReached) {
    Testing::UiStage ui;
    const Ref<SceneObject> object = Assets::Load<Template>("BattleEndDevilItem")->Instantiate(UIRoot::MNormalTrans());
    BattleEndDevilItem& row = *object->GetComponent<BattleEndDevilItem>();
    const auto handbook = New<Handbook>();
    handbook->data = New<HandbookData>();
    // The kills that complete each of the three stages, separated by underscores.
    handbook->data->args = "10_50_100";
    // The target is the first stage not below the kills: 10 still reads 10/10, and 11 moves on to
    // 11/50, a fill of 0.22. With no kills, or with more than the last stage asks, the target is 0
    // and the bar is full.
    const struct {
        int kills;
        std::string text;
        float fill;
    } cases[] = {{0, "0/0", 1},        {1, "1/10", 0.1f},   {10, "10/10", 1},
                 {11, "11/50", 0.22f}, {100, "100/100", 1}, {120, "120/0", 1}};
    for (const auto& [kills, text, fill] : cases) {
        SCOPED_TRACE(kills);
        handbook->killCount = kills;
        // The 3 is this battle's share and shows as "+3" whatever the total is. The same row is
        // filled again for every case, so Init has to replace all that the previous one left.
        row.Init(*handbook, 3);
        EXPECT_EQ(row.curText->GetText(), "+3");
        EXPECT_EQ(row.levelText->GetText(), text);
        EXPECT_FLOAT_EQ(row.levelImage->fillAmount, fill);
    }

    // A handbook with two stages has no third to reach.
    handbook->data->args = "10_50";
    // 60 is past the last stage of 50, so the target falls back to 0, as 120 did with three
    // stages.
    handbook->killCount = 60;
    row.Init(*handbook, 3);
    EXPECT_EQ(row.levelText->GetText(), "60/0");
    EXPECT_FLOAT_EQ(row.levelImage->fillAmount, 1);
}

}  // namespace
}  // namespace Game::UI
