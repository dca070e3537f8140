/*
 * Tests the mall's skin chest from two sides. Some tests press the panel's buttons with keys from
 * the backpack and follow the key, the results, the downloads and the save; others skip the
 * panel's draw and hand results of their own to the 3D stage, a singleton that shows them on its
 * places. On the stage the order is to load the results, let time pass for the models, end the
 * opening timeline, and then move the camera or read the fragment sum. Rows, results and flags go
 * to the stage as parallel lists.
 */
#include "ui/shop/mall_panel.h"
#include "game/support/game_data.h"

#include <gmock/gmock.h>

#include <cmath>

#include "engine/animation/timeline.h"
#include "engine/animation/tween_animation.h"
#include "engine/canvas/controls/button.h"
#include "engine/core/format.h"
#include "engine/core/loop.h"
#include "engine/host/host.h"
#include "engine/render/camera.h"
#include "framework/ui/panels/ui_mgr.h"
#include "game/data/config/item_data.h"
#include "game/data/config/pet_data.h"
#include "game/data/config/shop_data.h"
#include "game/data/config/skin_data.h"
#include "game/data/data_system.h"
#include "game/data/enums/screen_names.h"
#include "game/data/player/player_item_data.h"
#include "game/items/backpack/backpack_system.h"
#include "game/items/item_show.h"
#include "game/items/item_system.h"
#include "game/items/rewards/reward.h"
#include "game/progression/unlock_function_system.h"
#include "game/shop/deal_shop_system.h"
#include "game/shop/gift_pack_push_system.h"
#include "game/startup/game_entry.h"
#include "game/support/started_game.h"
#include "support/expected_errors.h"
#include "support/player.h"
#include "ui/showcase/ui3d_item_models.h"
#include "ui/showcase/ui3d_models.h"
#include "ui/showcase/ui3d_show_chest_drop_system.h"

namespace Game::UI {
namespace {

using Testing::Drag;
using testing::ElementsAre;
using testing::HasSubstr;
using Testing::IsVisible;
using Testing::Tap;
using Testing::TextsOf;
using testing::UnorderedElementsAre;
using Testing::WaitFor;

constexpr int kSkinKey = 9802;
// ID of the chest's config row; the error logged when that row has nothing to draw must contain
// it.
constexpr int kSkinChest = 7101;
constexpr int kGoldReward = 5121;
constexpr int kSkinReward = 5101;

/// A returning player on the home screen of the packed game, with the chest stage up.
class Mall : public testing::Test {
protected:
    Mall() {
        game_.SkipTutorial();
        game_.Start();
        GameEntry::StartGame();
        WaitFor("levelText");
    }

    static UI3DShowChestDropSystem& Stage() { return UI3DShowChestDropSystem::Instance(); }

    static void GiveKeys(int count) {
        BackPackSystem::Instance().TryAddItem(ItemSystem::Instance().CreateItemInfo(kSkinKey), count);
    }

    // The open button shows only after the chest has fallen in, so waiting for it makes sure that
    // a press can land.
    static void OpenMall() {
        UIMgr::OpenUI(UIName::Mall);
        WaitFor("Mall/openChestBtn", 5);
    }

    /// Results of those rewards, each worth that many fragments.
    static std::vector<SkinChestGroupResult> Results(const std::vector<std::pair<int, float>>& rewards) {
        std::vector<SkinChestGroupResult> results;
        for (const auto& [id, price] : rewards) {
            results.emplace_back(Reward::CreateReward(id, RewardFrom::Chest));
            results.back().price = price;
        }
        return results;
    }

    // Takes the first row of each reward in the order given, so that row i belongs to result i. A
    // reward has to have at least one row for front() to be valid.
    static std::vector<Ptr<ItemShow>> RowsOf(const std::vector<SkinChestGroupResult>& results) {
        std::vector<Ptr<ItemShow>> rows;
        rows.reserve(results.size());
        for (const SkinChestGroupResult& result : results)
            rows.push_back(result.reward->GetAllItemShow().front());
        return rows;
    }

    // The second that passes gives the models time to arrive; a test that needs them still on
    // their way calls LoadItems itself.
    static void Land(const std::vector<SkinChestGroupResult>& results) {
        Stage().LoadItems(RowsOf(results), results, std::vector<bool>(results.size(), true));
        Loop::Advance(1);
    }

    /// The director of the opening ends, as at the end of its timeline.
    static void StopTimeLine() {
        TimelineDirector& director = *Stage().timeLine_OpenSkinChest_TL->playableDirector;
        // Played first, so that Stop ends a running director even though no opening was started
        // from the panel.
        director.Play();
        director.Stop();
    }

    Testing::StartedGame game_;
};

TEST(MallCoolDown, ReadsHoursWithWholeDaysCountedIn) {
    // 93784 seconds are 26 * 3600 + 3 * 60 + 4, so a day and two hours read as 26 hours. A time
    // already past, such as -5, reads as zero.
    for (const auto& [seconds, text] :
         {std::pair{93784, "26:03:04"}, std::pair{59, "00:00:59"}, std::pair{3600, "01:00:00"},
          std::pair{0, "00:00:00"}, std::pair{-5, "00:00:00"}}) {
        EXPECT_EQ(MallPanelView::CoolDownText(seconds), text) << seconds;
    }
}

TEST_F(Mall, AKeyOpensTheChestIntoItsResultsWithTheSkinsFirstAndTheNextPressWithoutOneSaysSo) {
    GiveKeys(1);
    OpenMall();
    Loop::Advance(2);
    EXPECT_THAT(TextsOf("Mall/countText"), ElementsAre("1"));

    Tap("Mall/openChestBtn");
    const Ref<MallPanelView> view = MallPanelView::panelView;
    ASSERT_TRUE(view);
    // Checked right after the press: the key is spent and the results are drawn before the opening
    // has played.
    EXPECT_EQ(view->curCount, 0);
    ASSERT_EQ(view->itemShows.size(), 3U);
    EXPECT_EQ(view->itemShows[0]->itemShowType, ItemShowType::Skin);
    EXPECT_EQ(view->itemShows[1]->itemShowType, ItemShowType::Skin);
    EXPECT_EQ(view->itemShows[2]->itemShowType, ItemShowType::Gold);

    // The texts follow their results through the reordering.
    WaitFor("Mall/btn1", 8);
    const std::vector<std::string> texts = TextsOf("Mall/rewardObj");
    ASSERT_EQ(texts.size(), 3U);
    // The two skins may come in either order between themselves; only the gold's place at the end
    // is fixed.
    EXPECT_THAT(std::vector(texts.begin(), texts.begin() + 2), UnorderedElementsAre("Sentinel*1", "Ranger*1"));
    EXPECT_EQ(texts[2], "Demon Gold*1500");
    Tap("Mall/openChestBtn");
    WaitFor("SystemNotifyTop/msgText", 2);
    EXPECT_THAT(TextsOf("msgText"), ElementsAre("You have no skin-chest key"));
}

TEST_F(Mall, AChestWhoseRowGivesNothingToDrawKeepsItsKeyAndPlaysNoOpening) {
    const Ptr<DealChestData> chest = DataSystem::GetConfigTable<DealChestData>()->Where(
        [](const DealChestData& row) { return row.ID == kSkinChest; });
    ASSERT_TRUE(chest);
    // The row is changed in the config table itself, so the next draw meets it. std::exchange
    // hands back the old groups, which the end of the test puts into the same row again.
    const std::string groups = std::exchange(chest->args1, "");
    GiveKeys(1);
    OpenMall();
    Loop::Advance(2);
    const Ref<MallPanelView> view = MallPanelView::panelView;
    ASSERT_TRUE(view);
    {
        // The press must raise exactly one error, and its text must hold the chest's ID. The scope
        // ends here, so errors from later steps are not collected by it.
        Testing::ExpectedErrors errors;
        Tap("Mall/openChestBtn");
        EXPECT_THAT(errors.Take(), ElementsAre(HasSubstr(std::to_string(kSkinChest))));
    }
    EXPECT_EQ(DealShopSystem::Instance().GetSkinSecretKeyCount(), 1);
    // Reads the bag's row directly, beside the count that the shop system gives. A missing row
    // counts as 0, which covers the state after the key is spent.
    const auto keysInTheBackupBag = [] {
        const auto row = DataSystem::GetPlayerTable<PlayerBackupBackpackData>()->Where(
            [](const PlayerBackupBackpackData& held) { return held.itemId == kSkinKey; });
        return row ? row->count : 0;
    };
    EXPECT_EQ(keysInTheBackupBag(), 1);
    EXPECT_EQ(DealShopSystem::Instance().cacheData(), nullptr) << "no opening is counted";
    EXPECT_THAT(TextsOf("Mall/countText"), ElementsAre("1"));
    EXPECT_EQ(view->openCount, 0);
    EXPECT_TRUE(view->itemShows.empty());
    WaitFor("SystemNotifyTop/msgText", 2);
    EXPECT_THAT(TextsOf("msgText"), ElementsAre("You have no skin-chest key"));
    // As long as the other tests allow an opening to reach its results, so one started by mistake
    // would have shown btn1 by now.
    Loop::Advance(8);
    EXPECT_TRUE(IsVisible("Mall/openChestBtn"));
    EXPECT_FALSE(IsVisible("Mall/btn1"));

    // With its row whole again, the chest takes the key and opens.
    chest->args1 = groups;
    // Pressed on the same open panel, so the refused press must not have left it blocked.
    Tap("Mall/openChestBtn");
    EXPECT_EQ(DealShopSystem::Instance().GetSkinSecretKeyCount(), 0);
    EXPECT_EQ(keysInTheBackupBag(), 0);
    EXPECT_EQ(view->itemShows.size(), 3U);
    WaitFor("Mall/btn1", 8);
}

TEST_F(Mall, TheKeyAndWhatItsChestGivesReachTheSaveTogether) {
    GiveKeys(1);
    OpenMall();
    Loop::Advance(2);
    // The sum over no rows is NULL in SQL; coalesce turns it into 0, so the query still gives a
    // number once the key's row is gone.
    const std::string keys =
        Format("SELECT coalesce(sum(count), 0) FROM PlayerBackupBackpackData WHERE itemId = {0}", kSkinKey);
    const std::string openings = "SELECT count(*) FROM PlayerCacheData WHERE key = 'XCount' AND type = 2";
    ASSERT_EQ(Testing::SavedNumber(keys), 1);

    // The file as the key goes is what a kill at that moment would leave.
    std::vector<std::pair<long, long>> keysAndOpeningsInTheFile;
    const Ptr<Object> listener = New<Object>();
    BackPackSystem::Instance().onBackpackChanged.Add(
        Bind(listener, [&](BackpackType type, BackpackChange change, const Ptr<IItemInfo>& item, int) {
            // Other backpack changes, such as gold or skins coming in, would add pairs of their
            // own, so only the removal of the key is recorded.
            if (type == BackpackType::B2 && change == BackpackChange::Remove && item->id == kSkinKey)
                keysAndOpeningsInTheFile.emplace_back(Testing::SavedNumber(keys), Testing::SavedNumber(openings));
        }));
    Tap("Mall/openChestBtn");
    // One removal was seen, and at that moment the file still held one key and no opening. After
    // the press it holds no key and one opening, so the file was not caught with only half of the
    // change.
    EXPECT_THAT(keysAndOpeningsInTheFile, ElementsAre(std::pair<long, long>(1, 0)));
    EXPECT_EQ(Testing::SavedNumber(keys), 0);
    EXPECT_EQ(Testing::SavedNumber(openings), 1);
}

TEST_F(Mall, AResultOpenedOfflineFindsItsDownloaderByItsKeyOnceTheNetworkIsBack) {
    GiveKeys(1);
    OpenMall();
    Loop::Advance(2);
    Tap("Mall/openChestBtn");
    WaitFor("Mall/btn1", 8);
    const Ref<MallPanelView> view = MallPanelView::panelView;
    // The cast gives null for a row that is not a skin, such as the gold, so the pointer is tested
    // before isDownload is read.
    const auto sentinel = std::ranges::find_if(view->itemShows, [](const Ptr<ItemShow>& row) {
        const Ptr<SkinData> skin = row->itemShowData.As<SkinData>();
        return skin && skin->isDownload;
    });
    ASSERT_NE(sentinel, view->itemShows.end());
    const int slot = static_cast<int>(sentinel - view->itemShows.begin());
    EXPECT_FALSE(view->notNeedDownLoad[static_cast<std::size_t>(slot)]);
    // Slots count from 0 and their widgets from 1: slot 0 has slotDownload1/downLoadBtn1.
    const std::string download = Format("slotDownload{0}/downLoadBtn{0}", slot + 1);
    WaitFor(download, 2);
    Tap(download);
    WaitFor("SystemNotifyTop/msgText", 2);
    EXPECT_THAT(TextsOf("msgText"), ElementsAre("The server could not be reached. Please try again."));

    // A press in the frame that the network comes back in finds the slot's downloader by its key; with no server
    // that has the look, the next press tries it, and the failure is told.
    Host::Facts().reachability = NetworkReachability::ViaLocalNetwork;
    // Called directly rather than tapped, so that no frame passes between the network's return and
    // the press.
    view->OnDownLoadBtn(slot);
    EXPECT_TRUE(view->resDic.contains(view->resKey[static_cast<std::size_t>(slot)]));
    Loop::Advance(1);
    Tap(download);
    WaitFor("PopTip/contentText", 30);
    EXPECT_THAT(TextsOf("PopTip/contentText"), ElementsAre("The download failed. Please try again."));
}

TEST_F(Mall, LeavingBeforeTheChestHasFallenInStartsNeitherItsSoundNorItsButtons) {
    GiveKeys(1);
    // OpenMall would wait until the button shows, and this test has to leave before that.
    UIMgr::OpenUI(UIName::Mall);
    Loop::Advance(0.5f);
    const Ref<MallPanelView> view = MallPanelView::panelView;
    ASSERT_TRUE(view);
    // Nothing in a hidden panel is visible, so IsVisible could not tell whether the button was
    // switched on. The reference is taken while the panel is open and reads the object's own state
    // afterwards.
    const Ref<SceneObject> openButton(&view->Widgets().openChestBtn->Owner());
    EXPECT_FALSE(openButton->IsActive());
    UIMgr::CloseUI(UIName::Mall, UICloseMode::Hide);
    Loop::Advance(3);
    EXPECT_FALSE(openButton->IsActive());

    // Switching to the equipment chest, too, holds back the skin chest's buttons.
    UIMgr::OpenUI(UIName::Mall);
    Loop::Advance(0.5f);
    Tap("Mall/equipChestBtn");
    Loop::Advance(3);
    EXPECT_FALSE(openButton->IsActive());
}

TEST_F(Mall, LeavingAfterMoreOpeningsThanThePushRuleCountsOffersItsGiftPack) {
    // The package's rule offers its pack to a player who leaves after more than three openings.
    UnlockFunctionSystem::Instance().TryUnlockFunction(UnlockType::PassLevel, "110103");
    ASSERT_TRUE(GiftPackPushSystem::Instance().IsActive());
    // Three openings sit on the rule's limit and must bring no offer; four go past it and must
    // bring one.
    for (const int openings : {3, 4}) {
        SCOPED_TRACE(openings);
        GiveKeys(openings);
        OpenMall();
        Loop::Advance(2);
        for (int opening = 0; opening < openings; ++opening) {
            Tap("Mall/openChestBtn");
            WaitFor("Mall/btn1", 8);
        }
        UIMgr::CloseUI(UIName::Mall, UICloseMode::Hide);
        Loop::Advance(1);
        EXPECT_EQ(IsVisible("PopNewGiftPackage"), openings == 4);
    }
}

TEST_F(Mall, TheStageSumsTheFragmentsOfAnOpeningInOneNotice) {
    // The notice shows whole fragments: 7.9 and 12 come to 19, with the fraction dropped instead
    // of rounded up to 20. The gold in the middle adds nothing.
    Land(Results({{kSkinReward, 7.9f}, {kGoldReward, 0}, {kSkinReward, 12}}));
    StopTimeLine();
    // The marker shows on a result that is worth fragments and stays off where the price is 0.
    EXPECT_TRUE(Stage().dropItems[0]->mitrilore->Owner().IsActive());
    EXPECT_FALSE(Stage().dropItems[1]->mitrilore->Owner().IsActive());
    EXPECT_EQ(Stage().changeSkinFragment, 19);
    Loop::Advance(2.2f);
    EXPECT_THAT(TextsOf("msgText"), ElementsAre("A skin you own turned into 19 fragments"));
    // The sum goes back to zero with the notice; otherwise the next opening would count these
    // fragments again.
    EXPECT_EQ(Stage().changeSkinFragment, 0);

    // An opening without a converted skin shows no notice.
    Loop::Advance(2);
    Land(Results({{kGoldReward, 0}, {kGoldReward, 0}, {kGoldReward, 0}}));
    StopTimeLine();
    Loop::Advance(2.2f);
    // The two seconds before this second opening let the first notice go, which would otherwise be
    // found here.
    EXPECT_FALSE(IsVisible("msgText"));
}

TEST_F(Mall, TheCameraClosesInOnResultIndexPlusOneAndRestsWhereItStood) {
    UI3DShowChestDropSystem& stage = Stage();
    SceneObject& camera = stage.mainCamera->Owner();
    // Taken before the results land, so that no camera move has touched it yet.
    const Vector3 rest = camera.LocalPosition();
    Land(Results({{kSkinReward, 0}, {kGoldReward, 0}, {kGoldReward, 0}}));
    StopTimeLine();

    // The argument is one less than the place: -1 goes to dropItems[0] and 1 to dropItems[2]. The
    // objects of the other places are switched off meanwhile.
    stage.SetCameraTrans(-1);
    Loop::Advance(1);
    EXPECT_EQ(stage.curDropItem, stage.dropItems[0]);
    EXPECT_TRUE(stage.dropItems[0]->Owner().IsActive());
    EXPECT_FALSE(stage.dropItems[1]->Owner().IsActive());
    EXPECT_FALSE(stage.dropItems[2]->Owner().IsActive());
    // The skin is viewed from its place's playerVec, while the gold below is viewed from itemVec,
    // so both kinds of stop are covered.
    EXPECT_NEAR(glm::distance(camera.LocalPosition(), stage.dropItems[0]->playerVec), 0, 0.01f);

    stage.SetCameraTrans(1);
    Loop::Advance(1);
    EXPECT_EQ(stage.curDropItem, stage.dropItems[2]);
    EXPECT_FALSE(stage.dropItems[0]->Owner().IsActive());
    EXPECT_NEAR(glm::distance(camera.LocalPosition(), stage.dropItems[2]->itemVec), 0, 0.01f);

    // Between openings the camera rests where it stood, not at the angles of the last stop.
    stage.SetCameraDefoTrans();
    // No time passes after the call, so the camera has to be back at once and not on its way.
    EXPECT_NEAR(glm::distance(camera.LocalPosition(), rest), 0, 0.001f);
}

// A drag over the stage turns the result in focus, and holds its turning animation.
TEST_F(Mall, ADragOverTheStageTurnsTheResultInFocus) {
    // The stage alone would do for the results, but the drag needs the panel's mainRawImage to
    // land on.
    OpenMall();
    UI3DShowChestDropSystem& stage = Stage();
    Land(Results({{kSkinReward, 0}, {kGoldReward, 0}, {kGoldReward, 0}}));
    StopTimeLine();
    stage.SetCameraTrans(-1);
    Loop::Advance(1);
    ASSERT_EQ(stage.curDropItem, stage.dropItems[0]);
    const Ref<SceneObject> model = stage.curDropItem->obj;
    ASSERT_TRUE(model);
    const float before = model->LocalEulerAngles().y;

    Drag("Mall/mainRawImage", {-300, 0});
    // Only the size of the turn counts here, not its direction.
    EXPECT_GT(std::abs(model->LocalEulerAngles().y - before), 1);
    // Not every drop item need have a turning animation; where there is none, there is nothing to
    // hold.
    if (const Ref<TweenAnimation> spin = stage.curDropItem->tween) EXPECT_FALSE(spin->GetTween().IsPlaying());
}

TEST_F(Mall, AModelThatArrivesAfterTheNextOpeningStaysHiddenAndFewerResultsFillFewerPlaces) {
    UI3DShowChestDropSystem& stage = Stage();
    const std::vector<SkinChestGroupResult> two = Results({{kGoldReward, 0}, {kGoldReward, 0}});
    // The list may already hold objects and keeps growing, so the new models are found by their
    // offset from this size.
    const std::size_t before = stage.gameobjs.size();
    stage.LoadItems(RowsOf(two), two, {true, true});
    stage.ResectItem();  // the next opening clears the stand before the models have come
    Loop::Advance(1);
    // Both models did arrive and were listed, though their opening was over; they must only stay
    // inactive.
    ASSERT_EQ(stage.gameobjs.size(), before + 2);
    EXPECT_FALSE(stage.gameobjs[before]->IsActive());
    EXPECT_FALSE(stage.gameobjs[before + 1]->IsActive());

    // Four results: three places are filled, and the timeline lights one object a row.
    const std::vector<SkinChestGroupResult> four =
        Results({{kGoldReward, 0}, {kGoldReward, 0}, {kGoldReward, 0}, {kGoldReward, 0}});
    stage.LoadItems(RowsOf(four), four, {true, true, true, true});
    Loop::Advance(1);
    // Two models from the first load and three from this one make 2 + 3 = 5; the fourth result
    // gets no place and no model.
    EXPECT_EQ(stage.gameobjs.size(), before + 5);
    EXPECT_TRUE(stage.gameobjs.back()->IsActive());

    TimeLine_OpenSkinChest_TL& rows = *stage.timeLine_OpenSkinChest_TL;
    rows.Init({Quality::Pink, Quality::Blue});
    EXPECT_TRUE(rows.objs2[7]->IsActive());
    EXPECT_TRUE(rows.objs1[3]->IsActive());
    // Init was given two qualities, so the third group of lights has to stay dark.
    EXPECT_EQ(std::ranges::count_if(rows.objs3, [](const Ref<SceneObject>& object) { return object->IsActive(); }), 0);
}

TEST_F(Mall, EveryPetEggOfTheTablesLandsItsModelOnItsPlace) {
    UI3DShowChestDropSystem& stage = Stage();
    const std::vector<Ptr<PetEggData>> eggs = DataSystem::GetConfigTable<PetEggData>()->All();
    ASSERT_FALSE(eggs.empty());
    // The eggs are landed in groups as large as the number of places. With three places the first
    // group is eggs 0 to 2 and the next starts at 3; the last may be shorter, which the inner
    // loop's two conditions allow.
    for (std::size_t first = 0; first < eggs.size(); first += stage.dropItems.size()) {
        std::vector<Ptr<ItemShow>> rows;
        for (std::size_t i = first; i < eggs.size() && rows.size() < stage.dropItems.size(); ++i)
            rows.push_back(ItemShow::CreateItemShowByItem(ItemSystem::Instance().CreateItemInfo(eggs[i]->ID), 1));
        // LoadItems wants a result for each row, but the rows decide which egg is shown, so one
        // gold result is repeated.
        const std::vector<SkinChestGroupResult> results(rows.size(), Results({{kGoldReward, 0}}).front());
        stage.ResectItem();
        stage.LoadItems(rows, results, std::vector<bool>(rows.size(), true));
        Loop::Advance(1);
        for (std::size_t place = 0; place < rows.size(); ++place) {
            // Models of earlier groups remain in gameobjs, so a match must be active and stand
            // under this very place, besides being an egg.
            const auto isEggHere = [&](const Ref<SceneObject>& model) {
                return model->IsActive() && model->Parent() == stage.dropItems[place]->itemTrans &&
                       model->GetComponent<UI3DItem_PetEgg>();
            };
            // Exactly one: 0 means that the model did not load or landed elsewhere, and 2 that one
            // was left over. The message names the egg by its index in the whole table.
            EXPECT_EQ(std::ranges::count_if(stage.gameobjs, isEggHere), 1) << eggs[first + place]->eggModel;
        }
    }
}

TEST_F(Mall, EachSetUpAfterABattleFreesTheRoleModelsBeforeItAndKeepsTheWeapons) {
    UI3DShowChestDropSystem& stage = Stage();
    const Ptr<ItemData> weapon = DataSystem::GetConfigTable<ItemData>()->Where(
        [](const ItemData& row) { return row.type == ItemType::Weapon && !row.prefabName.empty(); });
    ASSERT_TRUE(weapon);
    // The model type is passed as a type_identity value so that the lambda can deduce it. Inactive
    // objects are searched too, since a leftover model that is merely hidden must still be
    // counted.
    const auto modelsOf = [&stage]<class Model>(std::type_identity<Model>) {
        return stage.Owner().GetComponentsInChildren<Model>(Search::IncludeInactive).size();
    };
    // A role model that outlived its set-up would make the count 2 in the second round and 3 in
    // the third.
    for (int battle = 0; battle < 3; ++battle) {
        Land(Results({{kSkinReward, 0}, {kGoldReward, 0}, {kGoldReward, 0}}));
        stage.LoadChestWeapon(weapon->ID, nullptr);
        Loop::Advance(1);
        ASSERT_EQ(stage.uI3DPlayers.size(), 1u);
        EXPECT_EQ(modelsOf(std::type_identity<UI3DPlayer>()), 1u) << "after battle " << battle;
        // The same weapon is asked for in each round, so a count that stays at 1 shows that its
        // model is used again.
        EXPECT_EQ(modelsOf(std::type_identity<UI3DWeapon>()), 1u) << "after battle " << battle;

        // The lobby's systems are set up again as a battle is left.
        stage.Init(New<AsyncProcess>());
        // A step passes before the checks, giving the removal of the old models a frame to take
        // effect.
        Loop::Step();
        EXPECT_TRUE(stage.uI3DPlayers.empty());
        EXPECT_FALSE(stage.curPlayer);
        // A freed role model must leave gameobjs as well, or the list would hold a reference to an
        // object that no longer exists.
        EXPECT_TRUE(std::ranges::all_of(stage.gameobjs, [](const Ref<SceneObject>& model) { return bool(model); }));
    }
}

}  // namespace
}  // namespace Game::UI
