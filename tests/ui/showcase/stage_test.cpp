#include <gtest/gtest.h>

#include "engine/animation/joint_solvers.h"
#include "engine/animation/timeline.h"
#include "engine/assets/template.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/core/loop.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "framework/core/events/event_center.h"
#include "framework/core/tasks/coroutine_manager.h"
#include "framework/core/tasks/coroutine_mgr.h"
#include "framework/ui/panels/ui_mgr.h"
#include "framework/ui/panels/ui_root.h"
#include "framework/ui/pictures/render_texture_mgr.h"
#include "game/data/config/item_data.h"
#include "game/data/config/pet_data.h"
#include "game/data/config/skin_data.h"
#include "game/data/data_system.h"
#include "game/data/event_id.h"
#include "game/data/player/player_data.h"
#include "game/data/player/player_pet_data.h"
#include "game/items/item_show.h"
#include "game/items/plain_items.h"
#include "game/pets/pet.h"
#include "game/pets/pet_system.h"
#include "game/progression/player_system.h"
#include "game/screens/showcase.h"
#include "game/startup/game_entry.h"
#include "game/support/started_game.h"
#include "support/expected_errors.h"
#include "support/ui_stage.h"
#include "ui/lobby/main_panel.h"
#include "ui/showcase/preview_download.h"
#include "ui/showcase/ui3d_show_system.h"

namespace Game {
namespace {

using Testing::WaitFor;

constexpr int kRanger = 102;
constexpr int kWarden = 103;
constexpr int kNoSuchSkin = 999;
constexpr int kNoSuchItem = 99999999;

/// A returning player on the home screen, with the stage behind it.
class Stage : public testing::Test {
protected:
    Stage() {
        game_.SkipTutorial();
        game_.Start();
        GameEntry::StartGame();
        WaitFor("levelText");
        Loop::Advance(1);
    }

    static UI3DShowSystem& Show() { return UI3DShowSystem::Instance(); }

    /// A pet model with none of its parts.
    static Ref<UI3DPet> MakePet() {
        return Template::FromText(
                   "<UI3DPet animator='none' petCamera='none' petBooth='none' "
                   "petMode='none' mode='none' enhancedSuccess='none' "
                   "enhancedfail='none' levelUpsuccess='none'/>")
            ->Instantiate()
            ->GetComponent<UI3DPet>();
    }

    /// Shows what one of the stage's cameras sees over the whole screen, and writes a picture of it.
    static void ScreenshotThrough(const Ref<Camera>& camera, const std::string& name) {
        const Ref<SceneObject> picture =
            Template::FromText("<RawImage anchor='fill'/>")->Instantiate(UIRoot::MForwardTrans());
        RenderTextureMgr::AllocateRenderTexture(name, camera, 2400, 1080, 0, {picture->GetComponent<RawImage>()});
        Loop::Step();
        Testing::UiStage::Screenshot(name);
        RenderTextureMgr::UnloadRenderTexture(name);
        picture->Destroy();
    }

    Testing::StartedGame game_;
};

TEST_F(Stage, TheHomeScreenShowsTheEquippedRoleOnItsBooth) {
    ASSERT_TRUE(Show().cur3DPlayer);
    EXPECT_EQ(Show().cur3DPlayer->id, PlayerSystem::Instance().curSkin());
    EXPECT_TRUE(Show().cur3DPlayer->Owner().IsActiveInScene());
    ASSERT_TRUE(Show().curBooth);
    EXPECT_TRUE(Show().curBooth->Owner().IsActiveInScene());
    ASSERT_TRUE(Show().mainCamera);
    EXPECT_TRUE(Show().mainCamera->targetTexture);
    EXPECT_TRUE(Show().mainCamera->Owner().IsActiveInScene());
}

// A request that overtakes another of its kind leaves the stage with one role: the earlier model, whenever its asset
// arrives, is cached hidden and its callback never runs.
TEST_F(Stage, AnOvertakenLoadCachesItsModelHidden) {
    int calls[2] = {0, 0};
    Show().LoadRoleMode(kRanger, Unowned([&calls] { ++calls[0]; }));
    // Its task starts in the next frame and asks for the asset.
    Loop::Step();
    Show().LoadRoleMode(kWarden, Unowned([&calls] { ++calls[1]; }));
    Loop::Advance(1);

    EXPECT_EQ(calls[0], 0);
    EXPECT_EQ(calls[1], 1);
    ASSERT_TRUE(Show().roleModeDic.contains(kRanger));
    ASSERT_TRUE(Show().roleModeDic.contains(kWarden));
    EXPECT_EQ(Show().cur3DPlayer, Show().roleModeDic[kWarden]);
    EXPECT_FALSE(Show().roleModeDic[kRanger]->Owner().IsActive());
    EXPECT_TRUE(Show().roleModeDic[kWarden]->Owner().IsActive());

    // A cached model is shown again in the step that asks for it.
    Show().LoadRoleMode(kRanger, Unowned([&calls] { ++calls[0]; }));
    Loop::Advance(0.1f);
    EXPECT_EQ(calls[0], 1);
    EXPECT_EQ(Show().cur3DPlayer, Show().roleModeDic[kRanger]);
    EXPECT_FALSE(Show().roleModeDic[kWarden]->Owner().IsActive());
}

// A preview whose asset must first be downloaded clears the roles off the stage: a role load that is still running
// shows nothing when its asset arrives, and its callback never runs.
TEST_F(Stage, ClearingTheRolesForADownloadCancelsTheRoleLoadThatRuns) {
    ASSERT_TRUE(Show().cur3DPlayer);
    int calls = 0;
    Show().LoadRoleMode(kWarden, Unowned([&calls] { ++calls; }));
    // Its task starts in the next frame and asks for the asset.
    Loop::Step();
    PreviewSingleDownload::HidePlayerObj();
    Loop::Advance(1);

    EXPECT_EQ(calls, 0);
    for (const auto& [skin, role] : Show().roleModeDic) {
        EXPECT_FALSE(role->Owner().IsActive()) << skin;
    }
}

// A request of the same key as the load it overtook finds the key cached by that load's model when its own asset
// arrives: it takes that model, shows it and calls back, so that the stage keeps a role and the caller's chain goes on.
TEST_F(Stage, ARequestOfTheKeyThatItsOvertakenLoadCachedTakesThatModelAndCallsBack) {
    ASSERT_FALSE(Show().roleModeDic.contains(kRanger));
    ASSERT_FALSE(Show().rankCicleDic.contains(RoleRank::Hero));
    int roleCalls = 0;
    int circleCalls = 0;
    for (int i = 0; i < 2; ++i) {
        Show().LoadRoleMode(kRanger, Unowned([&roleCalls] { ++roleCalls; }));
        Show().LoadRankCircle(RoleRank::Hero, Unowned([&circleCalls] { ++circleCalls; }));
        // The task starts in the next frame and asks for the asset.
        Loop::Step();
    }
    Loop::Advance(1);

    EXPECT_EQ(roleCalls, 1);
    ASSERT_TRUE(Show().cur3DPlayer);
    EXPECT_EQ(Show().cur3DPlayer, Show().roleModeDic.at(kRanger));
    EXPECT_TRUE(Show().cur3DPlayer->Owner().IsActive());
    EXPECT_EQ(Show().cur3DPlayer->Owner().Parent(), Show().prefabTrans);
    EXPECT_EQ(circleCalls, 1);
    ASSERT_TRUE(Show().curRankCicle);
    EXPECT_EQ(Show().curRankCicle, Show().rankCicleDic.at(RoleRank::Hero));
    EXPECT_TRUE(Show().curRankCicle->Owner().IsActive());
}

// The preview's egg has no slot and no cache: each request makes one more egg, turned to show its front, and an earlier
// one stays as it is. A row that shows no egg asks for nothing.
TEST_F(Stage, EachEggRequestMakesAnEggThatStaysShown) {
    Ptr<PetEggInfo> egg;
    {
        Testing::ExpectedErrors errors;  // the item is not in the tables
        egg = New<PetEggInfo>(kNoSuchItem);
    }
    egg->basicData->eggModel = "PetEgg";
    const Ptr<ItemShow> row = ItemShow::CreateItemShowByItem(egg, 1);
    int calls = 0;
    const Action count = Unowned([&calls] { ++calls; });

    Show().LoadEgg(row, count);
    Loop::Advance(1);
    ASSERT_EQ(calls, 1);
    const Ref<UI3DItem_PetEgg> first = Show().curEgg;
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Owner().Parent(), Show().infoEggTrans);
    EXPECT_NEAR(first->Owner().LocalScale().y, 1.32f, 1e-5f);
    const Vector3 facing = first->Owner().Rotation() * Vector3(0, 0, 1);
    EXPECT_NEAR(facing.z, -1, 1e-4f);

    Show().LoadEgg(row, count);
    Show().LoadEgg(ItemShow::CreateItemShowByType(ItemShowType::Gold, Quality::Blue, 10), count);
    Loop::Advance(1);
    EXPECT_EQ(calls, 2);
    EXPECT_NE(Show().curEgg, first);
    EXPECT_TRUE(first->Owner().IsActive());
    EXPECT_TRUE(Show().curEgg->Owner().IsActive());
}

// The battle pet by its kind: the one shown is kept for its guid, and a pet without its kind's row ends the load with
// nothing shown and no callback.
TEST_F(Stage, TheBattlePetIsKeptForItsGuidAndNeedsItsKind) {
    const Ref<UI3DPet> shown = MakePet();
    shown->guid = "pet-1";
    Show().cur3DPet = shown;
    int calls = 0;
    const Action count = Unowned([&calls] { ++calls; });

    CoroutineMgr::CreatCoroutine(Show().LoadCurBattlePet("pet-1", 0, count));
    Loop::Advance(0.5f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Show().cur3DPet, shown);
    EXPECT_TRUE(shown->Owner().IsActive());

    CoroutineMgr::CreatCoroutine(Show().LoadCurBattlePet("pet-2", 0, count));
    Loop::Advance(0.5f);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(shown->Owner().IsActive());
}

// A pet skin cached before is shown and made current in the step that asks for it, and the caller is called back.
TEST_F(Stage, ACachedPetSkinIsShownAgainAtOnce) {
    const Ref<UI3DPet> cached = MakePet();
    cached->Owner().SetActive(false);
    Show().ui3Dpet["PetBySkin"] = cached;
    const auto skin = New<PetSkinData>();
    skin->petSkinModel = "PetBySkin";
    int calls = 0;

    Show().LoadPetSkin(skin, Unowned([&calls] { ++calls; }));
    Loop::Advance(0.1f);

    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Show().cur3DPet, cached);
    EXPECT_TRUE(cached->Owner().IsActive());
}

// Hiding the stage's pets reaches those loaded by their skin and those loaded by their kind alike.
TEST_F(Stage, HidingThePetsHidesThoseOfBothCaches) {
    const Ref<UI3DPet> bySkin = MakePet();
    const Ref<UI3DPet> byKind = MakePet();
    Show().ui3Dpet["PetBySkin"] = bySkin;
    Show().petDic["pet-1"] = byKind;
    Show().uiName = UIName::Mall;

    Show().HidePrefab();

    for (const Ref<UI3DPet>& pet : {bySkin, byKind}) {
        EXPECT_FALSE(pet->Owner().IsActive());
        EXPECT_EQ(pet->nowUI, UIName::Mall);
    }
}

// Loads that cannot finish end at once, without their callback, and give their place in the scheduler back.
TEST_F(Stage, LoadsThatCannotFinishEndAndFreeTheirTasks) {
    const Ptr<ItemData> core = DataSystem::GetConfigTable<ItemData>()->Where(
        [](const ItemData& row) { return row.type == ItemType::ArmorCore; });
    ASSERT_TRUE(core);
    const auto noSkin = New<PetSkinData>();
    noSkin->petSkinModel = "NoSuchPet";

    const int before = CoroutineManager::Instance().RunningCount() + CoroutineManager::Instance().WaitingCount();
    Testing::ExpectedErrors errors;
    int calls = 0;
    const Action count = Unowned([&calls] { ++calls; });
    Show().LoadRoleMode(kNoSuchSkin, count);
    Show().LoadWeapon(core->ID, count);
    Show().LoadMeleeWeapon(kNoSuchSkin, count);
    Show().LoadPetSkin(noSkin, count);
    // The home screen's routine, which waits for the role first.
    const int worn = PlayerSystem::Instance().curSkin();
    PlayerSystem::Instance().playerData()->curSkinId = kNoSuchSkin;
    Show().OnMainPanelOpen();
    Loop::Advance(1);
    PlayerSystem::Instance().playerData()->curSkinId = worn;

    EXPECT_EQ(calls, 0);
    EXPECT_EQ(errors.Take().size(), 2u);  // the two assets that the package lacks
    EXPECT_EQ(CoroutineManager::Instance().RunningCount() + CoroutineManager::Instance().WaitingCount(), before);
    // The role of the home screen stays.
    ASSERT_TRUE(Show().cur3DPlayer);
    EXPECT_EQ(Show().cur3DPlayer->id, PlayerSystem::Instance().curSkin());
}

TEST_F(Stage, TheCircleOfARankShowsHowTheRankWasEntered) {
    PlayerSystem::Instance().playerData()->rankUpTypes = "3_2";
    Show().LoadRankCircle(RoleRank::Hero);
    Loop::Advance(1);
    ASSERT_TRUE(Show().curRankCicle);
    // Entry 0 is how the first rank was left, that is how Hero was entered.
    EXPECT_TRUE(Show().curRankCicle->King->IsActive());
    EXPECT_FALSE(Show().curRankCicle->Gold->IsActive());

    Show().LoadRankCircle(RoleRank::Legend);
    Loop::Advance(1);
    EXPECT_TRUE(Show().curRankCicle->Diamond->IsActive());

    // Rank 0 has no circle: the current one is hidden.
    Show().LoadRankCircle(RoleRank::Soldier);
    Loop::Advance(0.1f);
    EXPECT_FALSE(Show().curRankCicle->Owner().IsActive());
}

TEST_F(Stage, ABattleHidesTheStageAndItsResultBringsTheRoleBackWithoutALoad) {
    const Ref<UI3DPlayer> role = Show().cur3DPlayer;
    EventCenter::SendEvent(EventType::Battle, EventID::BattleFlowEnter);
    EXPECT_FALSE(Show().UI3DMode->IsActive());
    EXPECT_FALSE(Show().lightObj->IsActive());

    Show().OnBattleEnd();
    EXPECT_EQ(Show().cur3DPlayer, role);
    EXPECT_TRUE(Show().battleNormalEndObj->IsActive());
    EXPECT_EQ(role->Owner().Parent(), Show().battleNormalEndTrans);
    EXPECT_EQ(Show().curBooth->Owner().Parent(), Show().battleNormalEndBoothTrans);
    Loop::Advance(0.5f);
    ScreenshotThrough(Show().batttleNormalCamera, "stage-battle-end");
}

// The equipped look's download widget, in its two states, for people to look at.
TEST_F(Stage, TheLookDownloadWidgetShowsSizeProgressAndSpeed) {
    const Ref<UI::MainPanelView> home = UIMgr::GetUIView<UI::MainPanelView>(UIName::Main);
    ASSERT_TRUE(home);
    const Ref<UI3DDownLoad> widget = home->Widgets().ui3DDownLoad;
    widget->ShowButton();
    Loop::Step();
    Testing::UiStage::Screenshot("lobby-download-prompt");

    widget->ShowDownloading();
    widget->WriteSize(45.5f, 0);
    widget->WriteProgress(45.5f, 0.27f, 812.5);
    Loop::Step();
    EXPECT_EQ(widget->progressText->GetText(), "12.2");
    EXPECT_EQ(widget->downLoadSizeText->GetText(), "Mb/45.5Mb");
    EXPECT_EQ(widget->speedText->GetText(), "812.50");
    Testing::UiStage::Screenshot("lobby-download-progress");
}

TEST_F(Stage, TheRevealBringsTheHiddenRoleBackAfterItsEffect) {
    Show().HidePlayer();
    Show().ShowEffect(UIName::PlayerUpGrade, true);
    Loop::Advance(Show().effectTime / 2);
    Show().ShowEffect(UIName::PlayerUpGrade, true);  // a second reveal starts the wait again
    Loop::Advance(Show().effectTime * 0.75f);
    EXPECT_FALSE(Show().cur3DPlayer->Owner().IsActive());
    Loop::Advance(Show().effectTime);
    EXPECT_TRUE(Show().cur3DPlayer->Owner().IsActive());
    Showcase::OnPlayerUseDNA();
    Loop::Advance(1);
}

TEST_F(Stage, APvpResultPutsTheWinnerOnTheFirstPlace) {
    const Ref<UI3DPlayer> own = Show().cur3DPlayer;
    Show().LoadRoleMode(kRanger);
    Loop::Advance(1);
    Show().otherPlayer = Show().roleModeDic[kRanger];
    Show().LoadRoleMode(own->id);
    Loop::Advance(0.1f);
    ASSERT_EQ(Show().battleEndTrans.size(), 2u);

    for (const bool isWin : {false, true}) {
        Show().SetBattleEndMode(isWin);
        EXPECT_EQ(own->Owner().Parent(), Show().battleEndTrans[isWin ? 0 : 1]);
        EXPECT_EQ(Show().otherPlayer->Owner().Parent(), Show().battleEndTrans[isWin ? 1 : 0]);
        EXPECT_TRUE(Show().otherPlayer->Owner().IsActive());
        EXPECT_FALSE(Show().curBooth->Owner().IsActive());
    }
    ScreenshotThrough(Show().battleEndPvpCamera, "stage-pvp-result");
    Show().HideAllEndMode();
    EXPECT_FALSE(Show().otherPlayer);
    EXPECT_FALSE(Show().battleEndObj->IsActive());
}

// On the PVP screen the player stands on the left, and a dark stand-in waits on the opponent's place while a match is
// searched.
TEST_F(Stage, ThePvpScreenPutsTheRoleBesideTheOpponentsPlace) {
    Show().pvpTrans->SetActive(true);
    Show().OnAdversarial();
    Loop::Advance(1);
    EXPECT_EQ(Show().cur3DPlayer->Owner().Parent(), Show().pvpTrans);
    EXPECT_EQ(Show().curBooth->Owner().Parent(), Show().pvpBoothTrans);
    for (const Ref<SceneObject>& part : {Show().rightTrans, Show().rightBoothTrans, Show().defoBlackBooth})
        part->SetActive(true);
    Show().defoBlackObj->Owner().SetActive(true);
    Show().defoBlackObj->DoRifleIdle();
    Show().pvpCamera->Owner().SetActive(true);
    Loop::Advance(0.5f);
    ScreenshotThrough(Show().pvpCamera, "stage-pvp-search");
}

// The roles made for other players leave the stage together when a PVP battle starts, and only once.
TEST_F(Stage, HidingTheOtherPlayersRolesForgetsThem) {
    const Ref<UI3DPlayer> own = Show().cur3DPlayer;
    for (const int skin : {kRanger, kWarden}) {
        Show().LoadRoleMode(skin);
        Loop::Advance(1);
        Show().otherPlayers.push_back(Show().roleModeDic[skin]);
        Show().otherPlayer = Show().roleModeDic[skin];
    }
    for (const Ref<UI3DPlayer>& role : Show().otherPlayers)
        role->Owner().SetActive(true);

    Show().HideAllPlayerMode();
    EXPECT_TRUE(Show().otherPlayers.empty());
    EXPECT_FALSE(Show().roleModeDic[kRanger]->Owner().IsActive());
    EXPECT_FALSE(Show().roleModeDic[kWarden]->Owner().IsActive());
    EXPECT_EQ(Show().otherPlayer, Show().roleModeDic[kWarden]);

    Show().roleModeDic[kRanger]->Owner().SetActive(true);
    Show().HideAllPlayerMode();
    EXPECT_TRUE(Show().roleModeDic[kRanger]->Owner().IsActive());
    EXPECT_NE(own, Show().otherPlayer);
}

// The opponent's look, built step by step from each step's callback as the match screen does. Steps with nothing to
// show (rank 0, no battle pet of the player's own) still call back, so that the chain reaches its end.
TEST_F(Stage, TheOpponentsLookIsBuiltStepByStepAndEachStepCallsBack) {
    const Ptr<SkinData> melee = DataSystem::GetConfigTable<SkinData>()->Where(
        [](const SkinData& row) { return row.type == SkinType::MeleeWeapon; });
    ASSERT_TRUE(melee);
    const Ptr<PetSkinData> petSkin =
        DataSystem::GetConfigTable<PetSkinData>()->Where([](const PetSkinData&) { return true; });
    ASSERT_TRUE(petSkin);
    const int rifle = Show().GetWeaponId();
    ASSERT_NE(rifle, 0);
    PetSystem::Instance().curBattlePet = nullptr;

    std::vector<std::string> steps;
    const auto step = [&steps](std::string name) { return Unowned([&steps, name] { steps.push_back(name); }); };
    const auto build = [&](RoleRank rank) {
        steps.clear();
        Show().LoadOtherBooth(0, Show().rightBoothTrans, Unowned([&] {
                                  steps.push_back("booth");
                                  Show().LoadOtherMode(kRanger, Show().rightTrans, Unowned([&] {
                                                           steps.push_back("role");
                                                           Show().LoadOtherWeapon(
                                                               rifle, Unowned([&] {
                                                                   steps.push_back("gun");
                                                                   Show().LoadOtherRank(
                                                                       rank, Unowned([&] {
                                                                           steps.push_back("rank");
                                                                           Show().LoadOtherMellWeapon(
                                                                               melee->ID, Unowned([&] {
                                                                                   steps.push_back("melee");
                                                                                   Show().LoadOtherPet(1, petSkin->ID,
                                                                                                       step("pet"));
                                                                               }));
                                                                       }));
                                                               }));
                                                       }));
                              }));
        Loop::Advance(3);
    };
    const std::vector<std::string> all = {"booth", "role", "gun", "rank", "melee", "pet"};

    build(RoleRank::Soldier);
    EXPECT_EQ(steps, all);
    ASSERT_TRUE(Show().otherBooth);
    EXPECT_EQ(Show().otherBooth->boothId, 301);
    EXPECT_EQ(Show().otherBooth->Owner().Parent(), Show().rightBoothTrans);
    ASSERT_TRUE(Show().otherPlayer);
    EXPECT_EQ(Show().otherPlayer->id, kRanger);
    EXPECT_EQ(Show().otherPlayer->Owner().Parent(), Show().rightTrans);
    EXPECT_FALSE(Show().otherPlayer->Owner().IsActive());  // the screen shows it at the chain's end
    ASSERT_TRUE(Show().otherMeleeWeapon);
    EXPECT_EQ(Show().otherMeleeWeapon->Owner().Parent(), Show().otherPlayer->meleeNodePoint);
    EXPECT_FALSE(Show().otherPet);
    // The own look is left as it was.
    EXPECT_NE(Show().cur3DPlayer, Show().otherPlayer);
    EXPECT_EQ(Show().otherPlayers.size(), 1u);

    // A second match, after the stand-by view has hidden the first: the first set is destroyed, not piled up.
    const Ref<UI3DPlayer> first = Show().otherPlayer;
    const Ref<UI3DBooth> firstBooth = Show().otherBooth;
    Show().HideAllOtherMode();
    const Ptr<PlayerPetData> ownPet = New<PlayerPetData>();
    ownPet->petId = DataSystem::GetConfigTable<PetData>()->Where([](const PetData&) { return true; })->ID;
    ownPet->level = 1;
    PetSystem::Instance().curBattlePet = New<Pet>(ownPet);
    build(RoleRank::Hero);
    EXPECT_EQ(steps, all);
    Loop::Step();
    EXPECT_FALSE(first);
    EXPECT_FALSE(firstBooth);
    EXPECT_EQ(Show().otherPlayers.size(), 1u);
    EXPECT_EQ(Show().otherBooths.size(), 1u);
    ASSERT_TRUE(Show().otherPet);
    EXPECT_EQ(Show().otherPet->Owner().Parent(), Show().otherPlayer->petNodePoint);
    PetSystem::Instance().curBattlePet = nullptr;
}

// Rows that do not exist end their step with no model, one frame later, and the chain goes on.
TEST_F(Stage, AnOpponentStepWithoutItsRowCallsBackWithoutAModel) {
    Testing::ExpectedErrors errors;  // the skin catalogue reports unknown ids
    int calls = 0;
    const Action count = Unowned([&calls] { ++calls; });
    Show().LoadOtherMode(kNoSuchSkin, Show().rightTrans, count);
    Show().LoadOtherBooth(kNoSuchSkin, Show().rightBoothTrans, count);
    Show().LoadOtherWeapon(kNoSuchItem, count);
    Show().LoadOtherMellWeapon(kNoSuchSkin, count);
    Show().LoadOtherPet(1, kNoSuchSkin, count);
    EXPECT_EQ(calls, 0);
    Loop::Advance(0.5f);
    EXPECT_EQ(calls, 5);
    EXPECT_FALSE(Show().otherPlayer);
    EXPECT_FALSE(Show().otherBooth);
    errors.Take();
}

// Clearing the opponent's place cancels its running loads: they make nothing and never call back.
TEST_F(Stage, HidingTheOpponentCancelsItsRunningLoads) {
    int calls = 0;
    Show().LoadOtherMode(kRanger, Show().rightTrans, Unowned([&calls] { ++calls; }));
    Loop::Step();
    Show().HideAllOtherMode();
    Loop::Advance(1);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(Show().otherPlayer);
}

TEST_F(Stage, TheRankUpShowPlaysOnTheRoleAndEndsOnTheRankUpPlace) {
    PlayerSystem::Instance().playerData()->curRank = RoleRank::Hero;
    Show().OnPlayerUpGrade();
    ASSERT_TRUE(Show().rankUpPd);
    EXPECT_EQ(Show().rankUpPd->State(), PlayState::Playing);
    EXPECT_EQ(Show().cur3DPlayer->Owner().Parent(), Show().rankUpTf);
    EXPECT_FALSE(Show().curBooth->Owner().IsActive());

    Loop::Advance(1.6f);
    ScreenshotThrough(Show().rankUpCa, "stage-rank-up");
    ASSERT_TRUE(Show().curRankCicle);  // the new rank's circle, during the show
    EXPECT_EQ(Show().curRankCicle->rank, RoleRank::Hero);

    Loop::Advance(Show().rankUpPd->duration);
    EXPECT_FALSE(Show().rankUpPd->Owner().IsActive());
    EXPECT_EQ(Show().cur3DPlayer->Owner().Parent(), Show().upTrans);
    EXPECT_TRUE(Show().curBooth->Owner().IsActive());
    EXPECT_TRUE(Show().curRankCicle->Owner().IsActive());
}

// On the player's screen the role holds a rifle with both hands: the left hand reaches for the grip, wherever the gun
// is carried.
TEST_F(Stage, TheRifleIsHeldByBothHands) {
    Show().OnPlayerPanelOpen();
    Loop::Advance(1);
    ASSERT_TRUE(Show().cur3DWeapon);
    ASSERT_TRUE(Show().cur3DPlayer->armIk);
    EXPECT_TRUE(Show().cur3DPlayer->armIk->IsEnabled());
    EXPECT_EQ(Show().cur3DPlayer->armIk->target, Show().leftHandIKPoint);
    const Vector3 grip = Show().cur3DWeapon->leftHandPoint->Position();
    EXPECT_LT(glm::length(Show().leftHandIKPoint->Position() - grip), 1e-3f);
    ScreenshotThrough(Show().otherCamera, "stage-player-rifle");
}

TEST_F(Stage, DraggingRightTurnsTheRoleBackAndAnyOtherWayForward) {
    SceneObject& role = Show().cur3DPlayer->Owner();
    const float speed = Show().cur3DPlayer->speed;
    for (const auto& [dir, turn] :
         {std::pair{Vector2(1, 0), -speed}, std::pair{Vector2(-1, 0), speed}, std::pair{Vector2(0.99f, 0), speed}}) {
        const float before = ToEuler(role.LocalRotation()).y;
        Show().RotateRoleMode(dir, {});
        EXPECT_NEAR(std::remainder(ToEuler(role.LocalRotation()).y - before, 360.0f), turn, 0.01f);
    }
}

}  // namespace
}  // namespace Game
