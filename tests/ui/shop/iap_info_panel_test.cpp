/*
 * Checks the pack panel on two levels. The view's static helpers for row order and soul icons run
 * on hand-made rows without a game, while the fixture's tests start a game, open the panel on a
 * pack and read it back by widget name. For contents of its own choosing, a test adds a reward row
 * to the shared config table, gives the pack that reward and only then opens the panel. Previewed
 * models are read from the UI3DShowSystem singleton.
 */
#include "ui/shop/iap_info_panel.h"

#include <gmock/gmock.h>

#include <optional>

#include "engine/animation/tween_animation.h"
#include "engine/core/format.h"
#include "engine/core/loop.h"
#include "engine/host/screen.h"
#include "framework/core/game_log_capture.h"
#include "game/data/config/reward_data.h"
#include "game/data/data_system.h"
#include "game/data/enums/screen_names.h"
#include "game/items/backpack/backpack_system.h"
#include "game/items/rewards/reward.h"
#include "game/progression/player_system.h"
#include "game/shop/iap_gift_package.h"
#include "game/shop/iap_system.h"
#include "game/startup/game_entry.h"
#include "game/support/started_game.h"
#include "support/player.h"
#include "support/ui_stage.h"
#include "ui/showcase/ui3d_models.h"
#include "ui/showcase/ui3d_show_system.h"

using namespace Game;
using namespace Game::UI;
using namespace Testing;
using testing::Contains;
using testing::ElementsAre;
using testing::FloatEq;
using testing::Optional;

namespace {

constexpr int kRecruitKit = 130100;  // a core, materials, advert cards and gold, with a DNA bonus
constexpr int kBonusDna = 9102;

Ptr<ItemShow> Row(ItemShowType type, Quality quality = Quality::White, int count = 1) {
    return New<ItemShow>(type, quality, false, EnumName(type), "", "", count);
}

std::vector<ItemShowType> TypesOf(const ItemShows& rows) {
    std::vector<ItemShowType> types;
    for (const Ptr<ItemShow>& row : rows) {
        types.push_back(row->itemShowType);
    }
    return types;
}

TEST(IapInfoContents, SkinsComeFirstTheRestByQualityAndCurrenciesLast) {
    // The four rows share one quality, so only their types can order them, and they go in as the
    // exact reverse of what must come out.
    const ItemShows sorted = IapInfoPanelView::SortContents(
        {Row(ItemShowType::Gold), Row(ItemShowType::Material), Row(ItemShowType::Weapon), Row(ItemShowType::Skin)});
    EXPECT_THAT(TypesOf(sorted),
                ElementsAre(ItemShowType::Skin, ItemShowType::Weapon, ItemShowType::Material, ItemShowType::Gold));

    const ItemShows rest = IapInfoPanelView::SortContents(
        {Row(ItemShowType::Material, Quality::Green), Row(ItemShowType::Soul, Quality::Red),
         Row(ItemShowType::Consumables, Quality::Purple), Row(ItemShowType::ArmorCore, Quality::Gray)});
    EXPECT_THAT(TypesOf(rest), ElementsAre(ItemShowType::ArmorCore, ItemShowType::Consumables, ItemShowType::Material,
                                           ItemShowType::Soul));

    // Equal qualities come as the framework's quick sort and the reversal after it leave them, not as they came.
    const ItemShows equal = IapInfoPanelView::SortContents({Row(ItemShowType::Material, Quality::Blue, 1),
                                                            Row(ItemShowType::Consumables, Quality::Blue, 2),
                                                            Row(ItemShowType::PetEgg, Quality::Blue, 3)});
    // The counts 1, 2 and 3 tag the rows by the place they came in, so 1, 3, 2 says that the last
    // two changed places.
    std::vector<int> counts;
    for (const Ptr<ItemShow>& row : equal) {
        counts.push_back(row->count);
    }
    EXPECT_THAT(counts, ElementsAre(1, 3, 2));
}

TEST(IapInfoContents, ASoulRowsIconGrowsWithItsCount) {
    // The counts sit on both sides of each change of icon: 300 is the last with its icon and 301
    // the first with the next, which holds up to 679; 680 starts the one after.
    const std::vector<std::pair<int, std::string>> cases = {
        {300, "linghunshi_2"}, {301, "linhunshi_3"}, {679, "linhunshi_3"}, {680, "linghunshi_4"}};
    for (const auto& [count, icon] : cases) {
        EXPECT_EQ(IapInfoPanelView::IconOf(*Row(ItemShowType::Soul, Quality::Orange, count)), icon) << count;
    }
}

// Starts a game for each test anew, as GoogleTest builds the fixture for every TEST_F, and leaves
// it on the home screen, ready for a panel to be opened.
class IapInfoPanel : public testing::Test {
protected:
    IapInfoPanel() {
        game_.SkipTutorial();
        game_.Start();
        GameEntry::StartGame();
        WaitFor("levelText");
        // The open lord challenge is announced at the start.
        Testing::TapIfShown("PopOpenActivity/closeBtn", 3);
    }

    /// The recruit kit, made to give the reward of a new row of that id and text.
    static Ptr<Iap_GiftPackage> RecruitKitGiving(int rewardId, const std::string& reward) {
        const auto row = New<RewardData>();
        row->ID = rewardId;
        row->reward = reward;
        // CreateReward gets only the id, so the row has to be in the table before it is called.
        // Each test brings an id of its own, 99001 to 99003, to keep the rows apart.
        DataSystem::GetConfigTable<RewardData>()->AddRow(row);
        const auto pack = IapSystem::Instance().GetIapById(kRecruitKit).As<Iap_GiftPackage>();
        // A pack that isn't found or is of another type comes back null, which the callers assert
        // on before they open the panel.
        if (pack) pack->reward = Reward::CreateReward(rewardId, RewardFrom::Other);
        return pack;
    }

    // The first picture counts on the screen standing at 1600 by 720, which is 20:9, and the last
    // resize puts that size back. A step after each resize lets the panel take up the new size.
    static void Photograph(const std::string& name) {
        UiStage::Screenshot(name + "-20x9");
        Screen::SetSize(1440, 810);
        Loop::Step();
        UiStage::Screenshot(name + "-16x9");
        Screen::SetSize(1600, 720);
        Loop::Step();
    }

    StartedGame game_;
};

TEST_F(IapInfoPanel, ThePackIsShownItemByItemAndBoughtWithItsBonusOnce) {
    const Ref<Panel> panel = UiStage::Open(UIName::IapInfo, {IapSystem::Instance().GetIapById(kRecruitKit)});
    Loop::Advance(0.5f);
    EXPECT_THAT(TextsOf("iapNameText"), ElementsAre("Recruit's Kit"));
    EXPECT_THAT(TextsOf("offText"), ElementsAre("80%"));
    EXPECT_THAT(TextsOf("priceText"), ElementsAre("$0.99"));
    // The core leads, and the gold comes last.
    EXPECT_THAT(TextsOf("itemNameText"), ElementsAre("Cuirass Core"));
    // Cells count from 0, so a filled cell4 beside a hidden cell5 means five contents.
    EXPECT_THAT(TextsOf("cell4"), ElementsAre("3000"));
    EXPECT_FALSE(IsVisible("cell5"));
    Photograph("IapInfo");

    Tap("cell4");
    EXPECT_THAT(TextsOf("itemNameText"), ElementsAre("Demon Gold"));
    EXPECT_TRUE(IsVisible("iconObj"));
    // Each choice plays the preview's and the details' entrance again.
    const auto view = panel->View().As<IapInfoPanelView>();
    ASSERT_TRUE(view);
    const std::vector<Ref<TweenAnimation>>& tweens = view->Widgets().tweens;
    // Over an empty list the two loops below would pass without having checked a tween.
    ASSERT_FALSE(tweens.empty());
    for (const Ref<TweenAnimation>& tween : tweens) {
        // No time has passed since the tap, so a tween that was not started again would not be
        // playing here.
        EXPECT_TRUE(tween->GetTween().IsPlaying());
    }
    Loop::Advance(0.5f);
    for (const Ref<TweenAnimation>& tween : tweens) {
        EXPECT_TRUE(tween->GetTween().IsComplete());
    }
    Tap("cell0");
    EXPECT_THAT(TextsOf("itemNameText"), ElementsAre("Cuirass Core"));
    EXPECT_TRUE(IsVisible("IapInfo/buyBtn"));

    // The sandbox window has a buyBtn too, so the paths name the window as well.
    Tap("IapInfo/buyBtn");
    WaitFor("SandboxPurchaseWindow");
    Tap("SandboxPurchaseWindow/buyBtn");
    WaitFor("PopTip");
    EXPECT_THAT(TextsOf("PopTip"), Contains("Purchase successful"));
    Tap("PopTip/yesBtn");
    WaitFor("PopGetItems");
    // Counted while the reward window is still open: the bonus comes with the purchase, not with
    // the closing of the window.
    EXPECT_EQ(BackPackSystem::Instance().GetItemCountById(kBonusDna), 1);
    Tap("PopGetItems/yesBtn");
    Loop::Advance(0.5f);
    EXPECT_FALSE(IsVisible("IapInfo/buyBtn"));
    EXPECT_TRUE(IsVisible("buyEndText"));
    Photograph("IapInfo-sold-out");
}

TEST_F(IapInfoPanel, APacksDecorationIsPreviewedByItsVideoFetchedUnderItsTypesKey) {
    const Ptr<Iap_GiftPackage> pack = RecruitKitGiving(99001, R"({"roleGarnisherReward":[{"rewardList":[{"id":3}]}]})");
    ASSERT_TRUE(pack);

    // Capturing starts before the panel opens, so that the fetch is caught whether the opening or
    // a later tap sets it off.
    GameLogCapture log;
    UiStage::Open(UIName::IapInfo, {Ptr<Iap>(pack)});
    Loop::Advance(0.5f);
    // Where the decoration lands among the cells is not assumed: cells 0 to 5 are tapped in turn
    // until its name shows, with no tap if it is chosen already. The assertion after the loop
    // tells a miss.
    for (int i = 0; i < 6 && TextsOf("itemNameText") != std::vector<std::string>{"Hellfire Rounds"}; ++i) {
        if (IsVisible(Format("cell{0}", i))) Tap(Format("cell{0}", i));
    }
    ASSERT_THAT(TextsOf("itemNameText"), ElementsAre("Hellfire Rounds"));
    EXPECT_THAT(log.lines, Contains(testing::EndsWith("key:DownloadRoleGarnisherT2")));
    EXPECT_FALSE(IsVisible("iconObj"));
    EXPECT_FALSE(IsVisible("rawImage"));
    Photograph("IapInfo-decoration");
}

TEST_F(IapInfoPanel, AMeleeSkinAndABoothArePreviewedAtTheirOwnScale) {
    const Ptr<Iap_GiftPackage> pack =
        RecruitKitGiving(99002, R"({"skinReward":[{"rewardList":[{"id":201},{"id":301}]}]})");
    ASSERT_TRUE(pack);

    UiStage::Open(UIName::IapInfo, {Ptr<Iap>(pack)});
    Loop::Advance(1);
    const UI3DShowSystem& stage = UI3DShowSystem::Instance();
    // These stay empty when their model never shows, so that a missing model fails the Optional
    // matcher instead of being compared as 0.
    std::optional<float> meleeScale;
    std::optional<float> meleeTurn;
    std::optional<float> boothScale;
    for (int i = 0; i < 3; ++i) {
        Tap(Format("cell{0}", i));
        Loop::Advance(1);
        // A model counts only while its object is active. The order of the cells does not matter,
        // since what is on stage after the tap decides which values are taken.
        if (stage.cur3DMeleeWeapon && stage.cur3DMeleeWeapon->Owner().IsActive()) {
            meleeScale = stage.cur3DMeleeWeapon->Owner().LocalScale().x;
            meleeTurn = stage.meleeRoatTrans->LocalEulerAngles().y;
        } else if (stage.curBooth && stage.curBooth->Owner().IsActive()) {
            boothScale = stage.curBooth->Owner().LocalScale().x;
        }
    }
    EXPECT_THAT(meleeScale, Optional(FloatEq(1.4f)));
    EXPECT_THAT(meleeTurn, Optional(FloatEq(180)));
    EXPECT_THAT(boothScale, Optional(FloatEq(0.8f)));
}

// A drag over the preview turns the item shown there, as far as the pointer went either way.
TEST_F(IapInfoPanel, ADragOverThePreviewTurnsTheItemShown) {
    const Ptr<Iap_GiftPackage> pack = RecruitKitGiving(99003, R"({"skinReward":[{"rewardList":[{"id":201}]}]})");
    ASSERT_TRUE(pack);

    UiStage::Open(UIName::IapInfo, {Ptr<Iap>(pack)});
    Loop::Advance(1);
    const UI3DShowSystem& stage = UI3DShowSystem::Instance();
    // The taps stop once the melee model is up, so its cell stays the chosen one for the drags.
    for (int i = 0; i < 3 && !(stage.cur3DMeleeWeapon && stage.cur3DMeleeWeapon->Owner().IsActive()); ++i) {
        Tap(Format("cell{0}", i));
        Loop::Advance(1);
    }
    ASSERT_TRUE(stage.cur3DMeleeWeapon && stage.cur3DMeleeWeapon->Owner().IsActive());
    const auto turn = [&stage] { return stage.meleeRoatTrans->LocalEulerAngles().y; };
    const float shown = turn();

    Drag("IapInfo/rawImage", {-300, 0});
    const float turnedLeft = turn();
    // One degree is the margin for a real turn. The way back is measured from the turned angle, so
    // it need not end exactly at the first one.
    EXPECT_GT(turnedLeft, shown + 1);
    Drag("IapInfo/rawImage", {300, 0});
    EXPECT_LT(turn(), turnedLeft - 1);
}

}  // namespace
