/*
 * Opens the real panels in a running game, taps their buttons or calls their handlers, and
 * compares the visible widgets with the state of the skins behind them. SkinPages passes a level
 * and opens the summary panel; ExchangePopUp builds on that setup, while FragmentPanel opens a
 * panel of its own through UIMgr. Where a test changes a skin directly, it then asks the page to
 * redraw before it reads a widget. The loop is advanced after most page changes so that loading
 * and animation can settle.
 */
#include <string>
#include <vector>

#include "engine/animation/tween_animation.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/core/loop.h"
#include "framework/core/text/localized_text.h"
#include "framework/ui/panels/ui_mgr.h"
#include "game/data/config/skin_data.h"
#include "game/data/data_system.h"
#include "game/data/enums/screen_names.h"
#include "game/data/player/player_skin_data.h"
#include "game/progression/level_system.h"
#include "game/progression/player_system.h"
#include "game/progression/role/role_garnisher.h"
#include "game/progression/role/skin.h"
#include "game/shop/ad_system.h"
#include "support/player.h"
#include "support/ui_stage.h"
#include "ui/lobby/returning_player.h"
#include "ui/popups/pop_skin_fragment_exchange.h"
#include "ui/showcase/preview_download.h"
#include "ui/summary/play_skin.h"
#include "ui/summary/skin_detail.h"
#include "ui/summary/skin_fragment.h"
#include "ui/summary/skin_fragment_panel.h"
#include "ui/summary/summary_panel.h"

// The skin and fragment pages of the summary panel in the packed game: the advert, enhance and selection rules, the
// fragment cells, and the conversion pop-up.

namespace Game::UI {
namespace {

using Testing::Tap;
using Testing::WaitFor;

constexpr int kAdvertSkin = 102;  // AD, five views
constexpr int kBuySkin = 105;     // bought for soul fragments
constexpr int kRedSkin = 104;     // sixty fragments
// Stock that GiveGeneralRed hands out; ExchangeFragment on the red skin then turns part of it into
// that skin's own share.
constexpr int kRedGeneralFragment = 9503;

class SkinPages : public Testing::ReturningPlayer {
protected:
    // The level is passed before the tap that opens the panel, and the wait for the skin page ends
    // the setup, so a test body can use the widgets at once.
    SkinPages() {
        LevelSystem& levels = LevelSystem::Instance();
        levels.UnLockLevel(kOpeningLevel, 1);
        levels.PassLevel(BattleMode::BattleMode_Main, kOpeningLevel, 1);
        Tap("achievementBtn");
        WaitFor("Summary/playerSkin");
        Engine::Loop::Advance(0.5f);
    }

    static constexpr int kOpeningLevel = 110102;

    // This and the two accessors below go through the static summaryPanelView, so they are valid
    // only after the constructor has opened the panel.
    static SummaryPanelViewComponent& Widgets() { return SummaryPanelView::summaryPanelView->Widgets(); }
    static PlaySkin& Page() { return *Widgets().playSkin; }
    static SkinFragment& Fragments() { return *Widgets().skinFragment; }

    // A cell counts only while its object is active and it holds a role skin with this id. The
    // result is null when the current list shows no such cell, so dereference it only for ids that
    // the open tab lists.
    static Ref<SkinPrefab> CellOf(int id) {
        for (const Ref<SkinPrefab>& cell : Page().GetSkinPrefabList()) {
            if (cell->roleSkin && cell->roleSkin->skinData->ID == id && cell->Owner().IsActive()) return cell;
        }
        return nullptr;
    }

    // Asks for the state in the scene, not the object's own flag, so a button on a hidden page
    // counts as not shown. Null counts as not shown too.
    static bool Shown(const Ref<SceneObject>& object) { return object && object->IsActiveInScene(); }
    template <class T>
    static bool Shown(const Ref<T>& component) {
        return component && component->Owner().IsActiveInScene();
    }

    static void GiveGeneralRed(int count) {
        for (int i = 0; i < count; ++i)
            PlayerSystem::Instance().OnGetSkinFragment(kRedGeneralFragment);
    }
};

TEST_F(SkinPages, OnlyAnAdvertSkinNotOwnedOffersAdvertsAndItsFifthViewGrantsItUnworn) {
    ASSERT_TRUE(Shown(CellOf(kAdvertSkin)->adBtn));
    EXPECT_FALSE(Shown(CellOf(kBuySkin)->adBtn)) << "a purchase skin has no advert button";

    // A view counted for a purchase skin grants nothing.
    const Ptr<ADItem> placement = ADSystem::Instance().GetItemBuyType(ADType::AD_GetSkin);
    ASSERT_TRUE(placement);
    Page().GetSkin(Skin::GetSkin(kBuySkin), placement);
    EXPECT_FALSE(Skin::GetSkin(kBuySkin)->IsUnlock());

    // GetSkin is told its skin, but the page's own advert button follows the selected one, so the
    // advert skin has to be selected before that button is checked.
    Page().SetSkin(Skin::GetSkin(kAdvertSkin));
    EXPECT_TRUE(Shown(Page().adBtn));
    // The view spent on kBuySkin above used the same placement and must not count here: four views
    // give 4/5, not 5/5.
    for (int view = 0; view < 4; ++view)
        Page().GetSkin(Skin::GetSkin(kAdvertSkin), placement);
    EXPECT_EQ(CellOf(kAdvertSkin)->adText->GetText(), "4/5");
    EXPECT_FALSE(Skin::GetSkin(kAdvertSkin)->IsUnlock());

    // The fifth view makes the skin owned without putting it on, and the advert button goes from
    // both the page and the cell.
    Page().GetSkin(Skin::GetSkin(kAdvertSkin), placement);
    const Ptr<Skin> granted = Skin::GetSkin(kAdvertSkin);
    EXPECT_TRUE(granted->IsUnlock());
    EXPECT_FALSE(granted->IsEquiped());
    EXPECT_FALSE(Shown(Page().adBtn));
    EXPECT_FALSE(Shown(CellOf(kAdvertSkin)->adBtn));
    EXPECT_FALSE(Shown(CellOf(kAdvertSkin)->lockImage));
}

// The page's buy button leads an advert skin to the skin chests, and a selection offers it beside the advert.
TEST_F(SkinPages, ASelectedAdvertSkinOffersTheWayToTheChestsBesideItsAdvert) {
    CellOf(kAdvertSkin)->OnSelectSkinPrefab();
    Engine::Loop::Advance(0.5f);
    Testing::UiStage::Screenshot("skins-advert-selected");
    // A missing model would replace these buttons with a download, so its presence is asserted
    // before they are checked.
    ASSERT_FALSE(Page().IsNeedDownLoad());
    EXPECT_TRUE(Shown(Page().adBtn));
    EXPECT_TRUE(Shown(Page().unLockBtn));
    EXPECT_EQ(Page().buyText->GetText(), ToLocalizationText("uip05"));
    EXPECT_FALSE(Shown(Page().equipBtn));
}

// An owned advert skin offers no advert, so its cell reports no advert button shown.
TEST_F(SkinPages, OnlyAnAdvertSkinNotOwnedReportsItsAdvertButtonShown) {
    // Takes the recorded advert reports and keeps those that mention skin_ad, so other placements
    // do not count. Taking them also clears them, which makes each call count only what came since
    // the last one.
    const auto shownReports = [this] {
        std::vector<std::string> reports = game_.device->TakeCalls("OnEvent(ad_button_show, ");
        std::erase_if(reports, [](const std::string& call) { return call.find("skin_ad") == std::string::npos; });
        return reports.size();
    };
    // Drops the reports made while the panel opened, so that the next count covers a single
    // SetItem.
    shownReports();
    Page().SetItem(true);
    EXPECT_EQ(shownReports(), 1u);

    // Ownership is the only change between the two redraws, so the fall from one report to none is
    // due to it.
    PlayerSystem::Instance().GetSkin(Skin::GetSkin(kAdvertSkin)->skinData, false);
    Page().SetItem(true);
    EXPECT_EQ(shownReports(), 0u);
}

TEST_F(SkinPages, OfflineASkinWhoseModelIsMissingOffersItsDownloadAndNoPurchase) {
    constexpr int kDownloadedSkin = 108;
    CellOf(kDownloadedSkin)->OnSelectSkinPrefab();
    Engine::Loop::Advance(0.2f);
    // The selection must go through although the model is missing; otherwise the checks below
    // would describe the skin selected before.
    ASSERT_EQ(Page().roleSkin->skinData->ID, kDownloadedSkin);
    EXPECT_TRUE(Page().IsNeedDownLoad());
    EXPECT_TRUE(Shown(Page().ui3DDownLoad));
    EXPECT_FALSE(Shown(Page().unLockBtn));
    EXPECT_FALSE(Shown(Page().equipBtn));
    EXPECT_FALSE(Shown(Page().adBtn));

    // A skin that ships with the game shows at once, with its purchase.
    CellOf(kBuySkin)->OnSelectSkinPrefab();
    Engine::Loop::Advance(0.2f);
    EXPECT_FALSE(Page().IsNeedDownLoad());
    EXPECT_FALSE(Shown(Page().ui3DDownLoad));
    EXPECT_TRUE(Shown(Page().unLockBtn));
}

TEST_F(SkinPages, TheEnhanceButtonReturnsOnTheSkinTabsAfterTheDecorationTab) {
    // The button needs an owned skin, so the test first makes sure that the page starts on one.
    ASSERT_TRUE(Page().roleSkin && Page().roleSkin->IsUnlock());
    EXPECT_TRUE(Shown(Page().enhanceBtn));
    Tap("roleGarnisherBtn");
    EXPECT_FALSE(Shown(Page().enhanceBtn));
    Tap("skinBtn");
    EXPECT_TRUE(Shown(Page().enhanceBtn)) << "the worn role skin is owned";
    Tap("boothBtn");
    EXPECT_FALSE(Shown(Page().enhanceBtn)) << "booths are not enhanced";
}

TEST_F(SkinPages, TheCountAreaShowsOnTheSkinTabsOnly) {
    EXPECT_TRUE(Shown(Page().leftTextObj));
    Tap("roleGarnisherBtn");
    EXPECT_FALSE(Shown(Page().leftTextObj));
    // Moving on to a different skin tab shows that the area comes back, not just that it was there
    // at the start.
    Tap("meleeWeaponBtn");
    EXPECT_TRUE(Shown(Page().leftTextObj));
}

TEST_F(SkinPages, WithNoDecorationWornTheTabSelectsTheFirst) {
    // Clears the worn flag in the player's data before the tab is opened, since the tab chooses
    // its selection from it. Entries without player data have nothing worn and are skipped.
    for (const auto& [type, garnisher] : RoleGarnisher::roleGarnisherDic()) {
        if (garnisher->playerRoleGarnisherData) garnisher->playerRoleGarnisherData->isEquipment = false;
    }
    Tap("roleGarnisherBtn");
    Engine::Loop::Advance(0.2f);
    ASSERT_TRUE(Page().roleGarnisher);
    // The first means the first in the dictionary's own order, and the front cell of the list has
    // to be marked to match.
    EXPECT_EQ(Page().roleGarnisher, RoleGarnisher::roleGarnisherDic().begin()->second);
    EXPECT_TRUE(Page().GetSkinPrefabList().front()->isSelect);
}

TEST(SkinBadges, ReadTheChangeAndTheValueKind) {
    struct Case {
        const char* change;
        const char* kind;
        const char* value;
        const char* shown;
    };
    // Both spellings of each field are covered: "0" and "Add" give a plus, "1" and "Cut" a minus,
    // while "0" and "Percent" scale by a hundred and "1" and "Value" print the number as it is. So
    // "Cut", "Percent", "0.25" becomes -25%.
    for (const Case& c : {Case{"0", "0", "0.05", "+5%"}, Case{"1", "1", "100", "-100"},
                          Case{"Add", "Value", "150", "+150"}, Case{"Cut", "Percent", "0.25", "-25%"}}) {
        EXPECT_EQ(SkinPrefab::PropertyText(c.change, c.kind, c.value), c.shown) << c.change << " " << c.kind;
    }
}

TEST_F(SkinPages, AFragmentCellShowsItsShareAndTheButtonsFollowIt) {
    Tap("skinFragmentBtn");
    Engine::Loop::Advance(0.5f);
    const Ptr<Skin> red = Skin::GetSkin(kRedSkin);
    GiveGeneralRed(60);
    red->ExchangeFragment(24);
    Fragments().SetSkin(red);
    Fragments().LoadFragmentItem();
    Ref<SkinFragmentPrefab> cell;
    for (const Ref<SkinFragmentPrefab>& each : Fragments().GetSkinPrefabList()) {
        // The same cell object is read again after later LoadFragmentItem calls, so the list has
        // to refill its cells and not replace them.
        if (each->skin == red) cell = each;
    }
    ASSERT_TRUE(cell);
    // The skin needs sixty fragments and has 24: 24 / 60 = 0.4.
    EXPECT_FLOAT_EQ(cell->progress->fillAmount, 0.4f);
    EXPECT_TRUE(Shown(Fragments().exchangeBtn));
    EXPECT_FALSE(Shown(Fragments().unlockBtn));
    EXPECT_FALSE(Shown(cell->notGetImage));

    // 24 + 36 = 60 meets the need, so the unlock button takes the place of the exchange button.
    // The skin is still not owned until ExchangeSkin makes it.
    red->ExchangeFragment(36);
    Fragments().SetSkin(red);
    Fragments().LoadFragmentItem();
    EXPECT_EQ(cell->haveText->GetText(), "60");
    EXPECT_TRUE(Shown(cell->notGetImage));
    EXPECT_EQ(cell->bg1->color, cell->yellow1);
    EXPECT_FALSE(Shown(Fragments().exchangeBtn));
    EXPECT_TRUE(Shown(Fragments().unlockBtn));

    // Made, the skin is owned; the list selects its first skin again.
    red->ExchangeSkin();
    Fragments().SetList(SkinType::Role, true);
    Fragments().LoadFragmentItem();
    EXPECT_TRUE(red->IsUnlock());
    EXPECT_FALSE(red->IsEquiped());
    EXPECT_EQ(Fragments().curSkin, Fragments().skins.front());
    EXPECT_TRUE(Shown(cell->getText));
    EXPECT_FLOAT_EQ(cell->progress->fillAmount, 1);
}

TEST_F(SkinPages, AnotherPageClosesTheDescriptionLeftOpenOnTheFragmentPage) {
    Tap("skinFragmentBtn");
    Engine::Loop::Advance(0.5f);
    // Held across the page changes, so the last checks look at the same detail that was opened.
    const SkinDetail& detail = *Fragments().detail;
    Tap("descBtn");
    ASSERT_TRUE(Shown(detail.descObj));

    Tap("playerSkinBtn");
    Engine::Loop::Advance(0.5f);
    Tap("skinFragmentBtn");
    Engine::Loop::Advance(0.5f);
    // The flag and the object must both be reset; with only the object hidden, the two would
    // disagree at the next press.
    EXPECT_FALSE(detail.isShowDesc);
    EXPECT_FALSE(Shown(detail.descObj));
}

// Reopened after another tab was left open, the page comes back to the role skins as a press of their tab would.
TEST_F(SkinPages, TheFragmentPageReopenedOnAnotherTabReplaysItsListAsItReturnsToTheRoleSkins) {
    Tap("skinFragmentBtn");
    Engine::Loop::Advance(0.5f);
    Fragments().OnBtn(SkinType::MeleeWeapon);
    Engine::Loop::Advance(1);
    // The first tween has to be over, or the unfinished one seen below might be this one still
    // running and not a replay.
    ASSERT_TRUE(Fragments().moveAnimat->GetTween().IsComplete());

    Tap("playerSkinBtn");
    Engine::Loop::Advance(0.5f);
    Tap("skinFragmentBtn");
    // Read straight after the tap, with no advance of the loop, because the replay would otherwise
    // have time to finish.
    EXPECT_EQ(Fragments().curSkinType, SkinType::Role);
    EXPECT_FALSE(Fragments().moveAnimat->GetTween().IsComplete()) << "the list comes in again";

    // A page opened on the role skins already does not replay it.
    Engine::Loop::Advance(1);
    Tap("playerSkinBtn");
    Engine::Loop::Advance(0.5f);
    Tap("skinFragmentBtn");
    EXPECT_TRUE(Fragments().moveAnimat->GetTween().IsComplete());
}

class ExchangePopUp : public SkinPages {
protected:
    // The parameters go in a fixed order: the skin, the fragments it has, the general stock. The
    // stock is handed in, so a test can choose any number without giving the player fragments. The
    // listener captures the fixture and may run only while it lives.
    Ref<PopSkinFragmentExchange> Open(const Ptr<Skin>& skin, int general) {
        return UIMgr::Pop(
                   PopPanel::Create(PopName::PopSkinFragmentExchange, {skin, skin->GetHaveFragmentCount(), general})
                       .AddListener(Unowned([this] { ++confirmed_; })),
                   PopType::Now)
            .As<PopSkinFragmentExchange>();
    }

    int confirmed_ = 0;
};

TEST_F(ExchangePopUp, TheCountStaysWithinTheGeneralFragmentsAndTheNeed) {
    const Ptr<Skin> red = Skin::GetSkin(kRedSkin);
    const Ref<PopSkinFragmentExchange> none = Open(red, 0);
    ASSERT_TRUE(none);
    const std::string remaining = none->remainCountText->GetText();
    none->OnBtn(-10);
    EXPECT_EQ(none->changeCount, 0);
    EXPECT_EQ(none->remainCountText->GetText(), remaining) << "a step below zero redraws nothing";
    // With a stock of zero this step is refused as well, but at the upper limit the player is told
    // why.
    none->OnBtn(10);
    EXPECT_EQ(none->changeCount, 0);
    WaitFor("SystemNotifyTop/msgText", 2);
    EXPECT_EQ(Testing::TextsOf("SystemNotifyTop/msgText").front(), "Not enough general fragments");
    none->OnYesBtn();
    EXPECT_EQ(confirmed_, 1) << "a confirmation of nothing still closes and calls back";
    EXPECT_EQ(red->GetHaveFragmentCount(), 0);
    Engine::Loop::Advance(0.5f);

    // Ten general fragments and a need of six: the count stops at six.
    auto data = New<SkinData>(*red->skinData);
    // The need is changed on a copy, so the red skin's own data keeps its sixty.
    data->needSkinFragmentCount = 6;
    const Ref<PopSkinFragmentExchange> some = Open(New<Skin>(data), 10);
    // Eight single steps are tried. The need of 6 is below the stock of 10, so the last two change
    // nothing and 10 - 6 = 4 are left.
    for (int step = 0; step < 8; ++step)
        some->OnBtn(1);
    EXPECT_EQ(some->changeCount, 6);
    EXPECT_EQ(some->remainCountText->GetText(), "General fragments left: 4");
}

class FragmentPanel : public Testing::ReturningPlayer {
protected:
    static Ref<SkinFragmentPanelView> Open() {
        UIMgr::OpenUI(UIName::SkinFragment);
        WaitFor("SkinFragment/objTrans");
        Engine::Loop::Advance(0.5f);
        return UIMgr::GetUIView<SkinFragmentPanelView>(UIName::SkinFragment);
    }

    // Reads the icon's own flag, not its state in the scene. An unknown name also gives false, so
    // the test below expects true for both names at some point.
    static bool MarkShown(const SkinFragmentPanelView& panel, const std::string& name) {
        for (const Ref<SceneObject>& icon : panel.Widgets().slectIcons) {
            if (icon->Name() == name) return icon->IsActive();
        }
        return false;
    }
};

TEST_F(FragmentPanel, FillsItsCellsAndSelectsThroughThem) {
    const Ref<SkinFragmentPanelView> panel = Open();
    ASSERT_TRUE(panel);
    ASSERT_EQ(panel->skins.size(), 2u) << "the two role skins that fragments make";
    EXPECT_TRUE(panel->GetSkinPrefabList().front()->Owner().IsActive());
    EXPECT_TRUE(MarkShown(*panel, "Role"));
    Testing::UiStage::Screenshot("skin-fragment-panel");

    // Cells are named after their skin's id, so this path presses the button of kRedSkin.
    Tap("SkinFragment/objTrans/104/btn");
    ASSERT_TRUE(panel->curSkin);
    EXPECT_EQ(panel->curSkin->skinData->ID, kRedSkin);
    // Short of its sixty fragments, the skin offers the exchange and not the unlock, as on the
    // summary's fragment page.
    EXPECT_TRUE(panel->Widgets().exchangeBtn->Owner().IsActive());
    EXPECT_FALSE(panel->Widgets().unlockBtn->Owner().IsActive());

    Tap("weaponBtn");
    EXPECT_EQ(panel->curSkinType, SkinType::MeleeWeapon);
    EXPECT_TRUE(MarkShown(*panel, "MeleeWeapon"));
    EXPECT_EQ(panel->curSkin, panel->skins.front());

    // Reopened, it starts on the role skins again.
    UIMgr::CloseUI(UIName::SkinFragment);
    Engine::Loop::Advance(0.5f);
    // The returned view is dropped and the checks read the first `panel`, so they rely on the same
    // view being shown again after the close.
    Open();
    EXPECT_EQ(panel->curSkinType, SkinType::Role);
    EXPECT_TRUE(MarkShown(*panel, "Role"));
    EXPECT_FALSE(MarkShown(*panel, "MeleeWeapon"));
}

}  // namespace
}  // namespace Game::UI
