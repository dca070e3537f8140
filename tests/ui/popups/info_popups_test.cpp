/*
 * Checks the pop-ups that only inform: the help of a screen, a titled description, the details of
 * a dropped item and the download question. Each test opens a window with the arguments a screen
 * would pass, then reads the texts and images on show. Where a test opens several, it closes each
 * before the next, because texts and objects are looked up by name across the UI.
 */
#include "ui/popups/info_popups.h"

#include "engine/canvas/text.h"
#include "engine/core/loop.h"
#include "game/items/item_show.h"
#include "game/support/game_ui.h"
#include "game/support/player_world.h"

using namespace Game;
using namespace Game::UI;
using namespace Testing;
using testing::ElementsAre;

namespace {

// The UI member is built after the player's world but before Start() runs in the constructor's
// body.
class InfoPopUps : public PlayerWorld {
protected:
    InfoPopUps() { Start(); }

    /// The help lines shown.
    static size_t LinesOf(const PopCountInfoShow& help) {
        return std::ranges::count_if(help.texts, [](const Ref<Text>& line) { return line->Owner().IsActive(); });
    }

    GameUi ui_;
};

TEST_F(InfoPopUps, TheHelpFollowsItsScreenAndHint) {
    // The first argument is the screen and the second, where given, the hint. A hint that doesn't
    // belong to its screen keeps the title but shows no lines, as PlayerRank with Sell does; a
    // screen without help for the case gives an empty title too.
    const struct {
        Args args;
        std::string title;
        size_t lines;
        bool hasBackdrop;
    } cases[] = {
        {{UIName::Mall, Hint::Deal_Skin}, "Skin chests", 3, false},
        {{UIName::Mall, Hint::Deal_Equip}, "Help", 3, false},
        {{UIName::Main, Hint::Setting}, "Redeem codes", 3, true},
        {{UIName::Main}, "", 0, false},
        {{UIName::PlayerRank, Hint::PlayerRank3}, "Rankings", 1, false},
        {{UIName::PlayerRank, Hint::Sell}, "Rankings", 0, false},
        {{UIName::BattleModeLord, Hint::EveryBoss}, "Help", 2, false},
        {{UIName::Pet}, "", 0, false},
    };
    int number = 0;
    for (const auto& [args, title, lines, hasBackdrop] : cases) {
        // Adds the row's number, counted from 1, to a failure message, since every row runs
        // through the same checks.
        SCOPED_TRACE(++number);
        const auto help = ui_.Pop(PopPanel::Create(PopName::PopCountInfoShow, args)).As<PopCountInfoShow>();
        if (number == 1) ui_.Screenshot("PopCountInfoShow");
        EXPECT_EQ(help->titleText->GetText(), title);
        EXPECT_EQ(LinesOf(*help), lines);
        EXPECT_EQ(IsVisible("blackIcon"), hasBackdrop);
        // Must happen in each round, or blackIcon of this window could be found when the next row
        // is checked.
        Tap("closeBtn");
    }
}

TEST_F(InfoPopUps, MoreHelpLinesThanTextsShowOnlyTheTexts) {
    // This first opening only serves to get hold of the window, whose list of lines is then
    // replaced.
    const auto help = ui_.Pop(PopPanel::Create(PopName::PopCountInfoShow, {UIName::VipPanel})).As<PopCountInfoShow>();
    UIMgr::TryBackUI();
    help->vip = std::vector<std::string>(9, "viptips05");
    // Opens the same window object again, which is why the lines can be counted through the
    // earlier reference.
    ui_.Pop(PopPanel::Create(PopName::PopCountInfoShow, {UIName::VipPanel}));
    // Nine lines meet seven texts: the last two are dropped instead of being written past the end.
    EXPECT_EQ(LinesOf(*help), 7U);
}

TEST_F(InfoPopUps, ADescriptionShowsItsPairsAndAHeadingWithoutTextStaysEmpty) {
    int closings = 0;
    // The arguments are the title, the headings and the texts below them. Three headings meet two
    // texts, so the column reads heading, text, heading, text, heading and then an empty string.
    ui_.Pop(PopPanel::Create(PopName::PopDescInfo,
                             {"rank67", Args{"pvptip01", "pvptip06", "uisk05"}, Args{"help_vip_1", "help_vip_2"}})
                .AddListener(Unowned([&closings] { ++closings; })));
    ui_.Screenshot("PopDescInfo");
    EXPECT_THAT(TextsOf("titleText"), ElementsAre("Rankings"));
    EXPECT_THAT(TextsOf("titleTexts"), ElementsAre("PVP"));
    EXPECT_THAT(TextsOf("Column"), ElementsAre("PVP", "Purchases raise your VIP level.", "PVP chests",
                                               "Each level adds daily rewards and benefits.", "Divine skills", ""));
    Tap("closeBtn");
    // The listener runs when the window closes, and just once.
    EXPECT_EQ(closings, 1);
}

TEST_F(InfoPopUps, ARandomWeaponFromAGiftPackShowsItsLevelLines) {
    // The item only provides a base: type and quality are then overwritten on the row, and the
    // window must show those, with Red giving redImage and the word "Mythic".
    const auto row = ItemShow::CreateItemShowByItem(Make(kWeakRifle), 1);
    row->itemShowType = ItemShowType::Weapon;
    row->quality = Quality::Red;
    // The page the window is opened from decides about the level lines. With the gift pack page
    // they show; the same row opened below without a page hides them.
    ui_.Pop(PopPanel::Create(PopName::PopDropItemInfo, {row, UISubPage::Iap_GiftPackage}));
    ui_.Screenshot("PopDropItemInfo");
    EXPECT_TRUE(IsVisible("redImage"));
    EXPECT_FALSE(IsVisible("PinkImage"));
    EXPECT_THAT(TextsOf("typeText"), ElementsAre("Weapon"));
    EXPECT_THAT(TextsOf("qualityText"), ElementsAre("Mythic"));
    EXPECT_TRUE(IsVisible("levelText"));
    UIMgr::TryBackUI();

    ui_.Pop(PopPanel::Create(PopName::PopDropItemInfo, {row}));
    EXPECT_FALSE(IsVisible("levelText"));
    EXPECT_FALSE(IsVisible("canuseText"));
}

TEST_F(InfoPopUps, TheDownloadConfirmationOnlyCloses) {
    const Ref<PopPanel> download = ui_.Pop(PopPanel::Create(PopName::PopDownload));
    ui_.Screenshot("PopDownload");
    // Yes leaves the window open; only no closes it.
    Tap("yesBtn");
    EXPECT_TRUE(download->isOpen());
    Tap("noBtn");
    EXPECT_FALSE(download->isOpen());
}

}  // namespace
