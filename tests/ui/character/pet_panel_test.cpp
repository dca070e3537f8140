/*
 * Runs the pet screen inside a started game: the strip of cards, battle, hatching, enhancing,
 * training, patrols, skins and the 3D models behind the pictures. The fixture brings the player to
 * the home screen; a test then adds its pets and calls Open(), so that the cards are built from
 * them. Most checks compare three views of one pet: its saved data, its card and the left pane.
 * Time moves only through the loop, so waits and clocks are stepped by hand, and tests that need a
 * connection set it in the host's facts.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "engine/canvas/controls/button.h"
#include "engine/canvas/controls/input_field.h"
#include "engine/canvas/controls/scroll_bar.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/core/loop.h"
#include "engine/host/host.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "framework/core/config/game_config.h"
#include "framework/core/services/async_process.h"
#include "framework/core/text/number_ex.h"
#include "framework/core/time/time_task.h"
#include "framework/core/time/time_util.h"
#include "framework/ui/localization/localization_mgr.h"
#include "framework/ui/panels/ui_mgr.h"
#include "game/data/config/common_data.h"
#include "game/data/config/pet_data.h"
#include "game/data/data_system.h"
#include "game/items/backpack/backpack_system.h"
#include "game/items/currency_info.h"
#include "game/items/item_system.h"
#include "game/pets/pet.h"
#include "game/pets/pet_system.h"
#include "game/progression/player_system.h"
#include "game/screens/showcase.h"
#include "game/startup/common_system.h"
#include "game/startup/game_entry.h"
#include "game/startup/setting_system.h"
#include "game/support/game_data.h"
#include "game/support/passed_levels.h"
#include "game/support/saved_at_each_payment.h"
#include "game/support/started_game.h"
#include "support/expected_errors.h"
#include "support/player.h"
#include "support/quality_settings.h"
#include "support/ui_stage.h"
#include "ui/character/left_pet_info_show.h"
#include "ui/character/pet_enhanced.h"
#include "ui/character/pet_info_view.h"
#include "ui/character/pet_panel.h"
#include "ui/character/pet_prefab.h"
#include "ui/pets/pet_skins.h"
#include "ui/showcase/ui3d_models.h"
#include "ui/showcase/ui3d_show_pet_system.h"

namespace Game::UI {
namespace {

using namespace Testing;
using testing::ElementsAre;

// Rambo and Harry are Green, Troy and Caren Blue; Rambo and Caren have a second look.
constexpr int kRambo = 101;
constexpr int kHarry = 102;
constexpr int kTroy = 103;
constexpr int kCaren = 105;
// The enhancing test puts this material in the backpack.
constexpr int kMaterial = 1001;

/// A returning player on the home screen, with five of the pet bar's seven slots bought.
class PetScreen : public testing::Test {
protected:
    // The order matters: the tutorial is skipped before the game starts, and the level is passed
    // before StartGame() so that the pets are open when the home screen appears. The pet bar is
    // changed last, once the player's data is there.
    PetScreen() {
        game_.SkipTutorial();
        game_.Start();
        // The pets open with the fifth level.
        Testing::HaveComeThrough(110105);
        GameEntry::StartGame();
        WaitFor("levelText");
        Loop::Advance(1);
        PlayerSystem::Instance().playerData()->petBarCount = 5;
    }

    /// A new pet of that kind, as an egg, with its models asked of the stage.
    Ptr<Pet> Add(int petId) {
        // The pet goes straight into the owned list, so the stage has to be told separately to
        // load its models, a second look included if the kind has one.
        const Ptr<Pet> pet = pets.BornPet(petId);
        pets.ownedPets.push_back(pet);
        Showcase::OnPetAdded(pet, UI3DShowPetSystem::SecondLookOf(*pet));
        return pet;
    }

    // An egg turned idle at once, without the hatching time or the connection that hatching needs.
    Ptr<Pet> Hatched(int petId) {
        const Ptr<Pet> pet = Add(petId);
        pet->Idle();
        return pet;
    }

    /// From the home screen's pets button.
    static Ref<PetPanelView> Open() {
        // The stage loads the models of new pets meanwhile.
        Loop::Advance(0.5f);
        // Taps the real button, so a test also covers the way from the home screen. The pets must
        // exist before this call to get their cards.
        Tap("petBtn");
        WaitFor("Pet");
        Loop::Advance(0.5f);
        return PetPanelView::staticPet;
    }

    // Describes the strip in order: the state's name for a card with a pet, "locked" for an empty
    // one with its clock on show, and "free" for the rest.
    static std::vector<std::string> CardKinds(const PetPanelView& view) {
        std::vector<std::string> kinds;
        for (const Ref<PetPrefab>& card : view.PetPrefabs()) {
            if (card->petItem)
                kinds.push_back(EnumName(card->petItem->curState()));
            else if (card->clock->IsActive())
                kinds.push_back("locked");
            else
                kinds.push_back("free");
        }
        return kinds;
    }

    Testing::StartedGame game_;
    // A reference to the one pet system, declared after the game that it belongs to.
    PetSystem& pets = PetSystem::Instance();
};

TEST_F(PetScreen, TheStripShowsHatchedPetsByQualityThenHatchingThenEggsThenFreeAndLockedSlots) {
    // The pets are added in nearly the reverse of the expected order, so the strip must sort them
    // itself.
    Add(kHarry);
    Add(kCaren)->Incubate();
    Hatched(kRambo);
    const Ptr<Pet> blue = Hatched(kTroy);

    const Ref<PetPanelView> view = Open();
    ASSERT_TRUE(view);
    // Four pets fill four of the five bought slots, which leaves one free, and the last two of the
    // seven are locked.
    EXPECT_THAT(CardKinds(*view), ElementsAre("Idle", "Idle", "Incubating", "Egg", "free", "locked", "locked"));
    EXPECT_EQ(view->PetPrefabs()[0]->petItem, blue) << "the higher quality first";
    EXPECT_EQ(view->SelectedPet(), blue);
    EXPECT_TRUE(view->PetPrefabs()[0]->boxIsShow);
    EXPECT_TRUE(view->PetPrefabs()[0]->selectImage->IsActive());
    EXPECT_EQ(view->PetPrefabs()[0]->petName->GetText(), "+1 Troy");
    EXPECT_EQ(view->Widgets().leftPetInfo->petNameText->GetText(), "Troy");
    // The buttons follow the chosen pet's state, and opening chooses the first card.
    EXPECT_TRUE(IsVisible("downObj/seekBtn")) << "the first pet is idle";
    EXPECT_FALSE(IsVisible("downObj/incubatBtn"));
    // Two idle pets of four, which could explore.
    EXPECT_EQ(view->Widgets().canSeekPetCountText->GetText(), "Free to explore: 2/3");
    UiStage::Screenshot("pet-panel");
}

TEST_F(PetScreen, AnIdlePetGoesToBattleAndABattlePetIsRefused) {
    Hatched(kRambo);
    // Blue comes before Green, so this pet gets the first card and is chosen on opening.
    const Ptr<Pet> blue = Hatched(kTroy);
    const Ref<PetPanelView> view = Open();

    // One tap has to change the pet's state, the system's battle pet, the card's mark and the
    // button.
    Tap("downObj/seekBtn");
    Loop::Advance(0.1f);
    EXPECT_EQ(blue->curState(), PetState::Battle);
    EXPECT_EQ(pets.curBattlePet, blue);
    EXPECT_FALSE(IsVisible("downObj/seekBtn"));
    EXPECT_TRUE(view->PetPrefabs()[0]->battleImage->IsActive());
    WaitFor("SystemNotifyTop", 2);
    EXPECT_THAT(TextsOf("SystemNotifyTop"), ElementsAre("Your pet joins you in battle."));

    // The button comes back with another idle pet, and the battle pet refuses it.
    view->PetPrefabs()[1]->OnSlect(true);
    EXPECT_TRUE(IsVisible("downObj/seekBtn"));
    view->SetPet(blue);
    view->PetPrefabs()[0]->OnSlect(true);
    ASSERT_EQ(view->SelectedPet(), blue);
    // Raising the click directly reaches the handler whether or not the button is on show, which a
    // tap could not do.
    const auto battleBtn = view->Widgets().seekBtn;
    battleBtn->onClick.Raise();
    // The refusal leaves the pet in battle instead of sending it back to idle.
    EXPECT_EQ(blue->curState(), PetState::Battle);
}

TEST_F(PetScreen, AnEggIsIncubatedOnlyOnline) {
    Hatched(kRambo);
    // With an idle pet beside it the egg takes the second card, and therefore "1/petBtn" below.
    const Ptr<Pet> egg = Add(kTroy);
    const Ref<PetPanelView> view = Open();
    ASSERT_EQ(view->PetPrefabs()[1]->petItem, egg);

    Tap("1/petBtn");
    EXPECT_EQ(view->SelectedPet(), egg);
    EXPECT_TRUE(IsVisible("downObj/incubatBtn"));
    EXPECT_FALSE(IsVisible("downObj/petUpGradBtn")) << "an egg cannot be enhanced";
    EXPECT_FALSE(view->PetPrefabs()[0]->boxIsShow);
    EXPECT_TRUE(view->PetPrefabs()[1]->boxIsShow);

    // The game starts offline: the egg stays an egg, and its button leaves until the egg is chosen again.
    Tap("downObj/incubatBtn");
    WaitFor("SystemNotifyTop", 2);
    EXPECT_THAT(TextsOf("SystemNotifyTop"), ElementsAre("Hatching needs a connection."));
    EXPECT_EQ(egg->curState(), PetState::Egg);
    EXPECT_FALSE(IsVisible("downObj/incubatBtn"));

    // The connection comes back while the screen stays open; the egg is chosen again to bring its
    // button back.
    Host::Facts().reachability = NetworkReachability::ViaLocalNetwork;
    Loop::Advance(1.5f);
    Tap("1/petBtn");
    Tap("downObj/incubatBtn");
    Loop::Advance(0.1f);
    EXPECT_EQ(egg->curState(), PetState::Incubating);
    EXPECT_TRUE(view->PetPrefabs()[1]->incubatImage->IsActive());
    WaitFor("SystemNotifyTop", 2);
    // Contains() allows an earlier notice to be on show still.
    EXPECT_THAT(TextsOf("SystemNotifyTop"), testing::Contains("Hatching has begun."));
    UiStage::Screenshot("pet-panel-incubating");
}

TEST_F(PetScreen, WithNoPetTheScreenOpensEmptyAndItsButtonsDoNothing) {
    const Ref<PetPanelView> view = Open();
    ASSERT_TRUE(view);
    // All five bought slots are free, and nothing can be chosen.
    EXPECT_THAT(CardKinds(*view), ElementsAre("free", "free", "free", "free", "free", "locked", "locked"));
    EXPECT_FALSE(view->SelectedPet());
    EXPECT_EQ(view->Widgets().canSeekPetCountText->GetText(), "Free to explore: 0/0");
    // The three clicks are raised directly so that each handler meets the missing pet; none may
    // fail or open the enhancing pane.
    view->Widgets().seekBtn->onClick.Raise();
    view->Widgets().incubatBtn->onClick.Raise();
    view->Widgets().petUpGradBtn->onClick.Raise();
    EXPECT_FALSE(view->Widgets().enhanced->Owner().IsActive()) << "nothing to enhance";
    UiStage::Screenshot("pet-panel-empty");
}

TEST_F(PetScreen, ThePageMarksFollowTheStripAndOpeningScrollsBackToTheStart) {
    const Ref<PetPanelView> view = Open();
    // A reference to the screen's own marks, so each call of `shown` reads their present state.
    const std::vector<Ref<SceneObject>>& marks = view->Widgets().pageImages;
    const auto shown = [&marks] {
        std::vector<bool> active;
        active.reserve(marks.size());
        for (const Ref<SceneObject>& mark : marks)
            active.push_back(mark->IsActive());
        return active;
    };
    // The cases run in this order on one screen. The second mark holds from 0.3 to 0.59 and the
    // third starts at 0.6; the last case depends on the one before it.
    const struct {
        float value;
        std::vector<bool> marks;
    } cases[] = {
        {0.1f, {true, false, false}}, {0.3f, {false, true, false}}, {0.59f, {false, true, false}},
        {0.6f, {false, false, true}}, {0, {false, false, true}},  // exactly 0 keeps the marks
    };
    for (const auto& test : cases) {
        view->OnValueChange(test.value);
        EXPECT_EQ(shown(), test.marks) << test.value;
    }

    // Scrolled away from the start before leaving, so that the 0 after reopening can only come
    // from opening.
    view->Widgets().horizontalScrollbar->SetValue(0.7f);
    UIMgr::TryBackUI();
    Loop::Advance(0.5f);
    Open();
    // `view` still serves after the screen has been closed and opened again, so the same screen
    // object is reused.
    EXPECT_EQ(view->Widgets().horizontalScrollbar->GetValue(), 0);
}

// The second step of Troy needs 4 of the first material and 1600 gold, the third 6 and 3600.
TEST_F(PetScreen, EnhancingPaysTheStepAndRaisesTheLevelEverywhereAndAShortStepPaysNothing) {
    const Ptr<Pet> troy = Hatched(kTroy);
    // The gold is held both in the player's data and in the currency object; both get the same
    // amount so that they agree when the step is paid.
    PlayerSystem::Instance().playerData()->demonGold = 10000;
    PlayerSystem::Instance().currencyInfo()->demonGold = 10000;
    // Exactly the 4 that the step needs, so none are left for the next one.
    BackPackSystem::Instance().TryAddItem(ItemSystem::Instance().CreateItemInfo(kMaterial), 4);
    // Failures up to the threshold: the next attempt is sure to succeed.
    PlayerSystem::Instance().playerData()->petIntensifyFaildCount =
        CommonSystem::Instance().commonData->petIntensifyFaildCount;
    // Opened once gold, material and failure count are set, so the pane shows the figures they
    // give.
    const Ref<PetPanelView> view = Open();

    Tap("downObj/petUpGradBtn");
    // A reference to the live pane; its fields are read again after each attempt.
    const Pet_PetEnhanced& enhanced = *view->Widgets().enhanced;
    ASSERT_TRUE(enhanced.Owner().IsActive());
    EXPECT_FALSE(view->Widgets().baseInfoObj->IsActive());
    EXPECT_EQ(enhanced.successRate->GetText(), "100%");
    EXPECT_EQ(enhanced.goldText->GetText(), "1600");
    EXPECT_EQ(enhanced.haveTexts[0]->GetText(), "4");
    // The count held and the count needed are separate texts, and the needed one brings its own
    // slash.
    EXPECT_EQ(enhanced.needtexts[0]->GetText(), "/4");
    EXPECT_FALSE(enhanced.needObjects[1]->IsActive()) << "the step needs one material";
    EXPECT_EQ(enhanced.curlevel->GetText(), "+1");
    EXPECT_EQ(enhanced.nextLevel->GetText(), "2");
    EXPECT_EQ(enhanced.enterLevel1->GetText(), "+1");
    EXPECT_EQ(enhanced.enterLevel2->GetText(), "2");
    EXPECT_EQ(enhanced.enterDesc->GetText(), enhanced.desc1->GetText());
    EXPECT_TRUE(enhanced.enterObjs[0]->IsActive()) << "an attempt starts from the first layout";
    EXPECT_FALSE(enhanced.upObjs[0]->IsActive());
    UiStage::Screenshot("pet-panel-enhance");

    Tap("enhanced/upBtn");
    EXPECT_EQ(troy->petInfo->playerPetData->intensifyLevel, 2);
    // 10000 less the 1600 of the step.
    EXPECT_EQ(PlayerSystem::Instance().currencyInfo()->demonGold, 8400);
    EXPECT_EQ(BackPackSystem::Instance().GetItemCountById(kMaterial), 0);
    // The new level has to reach the card, the left pane and the enhancing pane from the one
    // attempt.
    EXPECT_EQ(view->PetPrefabs()[0]->petName->GetText(), "+2 Troy");
    EXPECT_EQ(view->Widgets().leftPetInfo->intensifyLevelText->GetText(), "+2");
    EXPECT_EQ(enhanced.curlevel->GetText(), "+2");
    EXPECT_FALSE(enhanced.enterObjs[0]->IsActive()) << "a success below the top shows the second layout";
    EXPECT_TRUE(enhanced.upObjs[0]->IsActive());
    EXPECT_TRUE(enhanced.skillUpEffect2->IsActive());
    UiStage::Screenshot("pet-panel-enhanced");
    Loop::Advance(1);
    EXPECT_FALSE(enhanced.skillUpEffect2->IsActive()) << "the success marks go after 0.8 seconds";
    WaitFor("SystemNotifyTop", 2);
    EXPECT_THAT(TextsOf("SystemNotifyTop"), ElementsAre("Enhanced!"));

    // The next step is short of its materials: nothing is paid and the level stays.
    Loop::Advance(2);
    // The 8400 gold would cover the 3600 of this step, so it is the material that falls short: 6
    // needed, none held. Neither may be touched.
    Tap("enhanced/upBtn");
    EXPECT_EQ(troy->petInfo->playerPetData->intensifyLevel, 2);
    EXPECT_EQ(PlayerSystem::Instance().currencyInfo()->demonGold, 8400);
    WaitFor("SystemNotifyTop", 2);
    EXPECT_THAT(TextsOf("SystemNotifyTop"), testing::Contains("Not enough materials."));

    Tap("enhanced/closeBtn");
    EXPECT_FALSE(enhanced.Owner().IsActive());
    // Closing also resets the second layout, so that the next opening starts from the first.
    EXPECT_FALSE(enhanced.upObjs[0]->IsActive());
    EXPECT_TRUE(view->Widgets().baseInfoObj->IsActive());
}

// The patrol clock shows hours, minutes and seconds up to a day, and then that the patrol is full.
TEST_F(PetScreen, ThePatrolClockRunsUpToADayAndThenShowsThePatrolFull) {
    const Ptr<Pet> troy = Hatched(kTroy);
    const Ref<PetPanelView> view = Open();
    const Ref<PetPrefab> card = view->PetPrefabs()[0];
    // Set after opening: the card was built offline and has no clock, so SetGoldText() is called
    // below to start it.
    Host::Facts().reachability = NetworkReachability::ViaLocalNetwork;
    // Puts the start of the patrol two seconds short of a day back, hence 23:59:58.
    troy->petInfo->playerPetData->seekStateTime = TimeUtil::NetNow().AddSeconds(-(24 * 3600 - 2));
    card->SetGoldText();
    EXPECT_EQ(card->goldText->GetText(), "23:59:58");
    EXPECT_EQ(card->seektext->GetText(), "Patrolling");
    EXPECT_FALSE(card->fullObj->IsActive());

    // Three seconds pass the full day by one; the clock must stop at 24:00:00 and not run on to
    // 24:00:01.
    Loop::Advance(3);
    EXPECT_EQ(card->goldText->GetText(), "24:00:00");
    EXPECT_EQ(card->seektext->GetText(), "Patrol full");
    EXPECT_TRUE(card->fullObj->IsActive());
    EXPECT_FALSE(card->goldTask) << "the clock stops at a day";
}

// A pet that goes to battle patrols no more: its card loses the patrol clock and its caption.
TEST_F(PetScreen, ThePatrolClockLeavesTheCardOfAPetThatGoesToBattle) {
    Hatched(kTroy);
    // Connected before opening, as a patrol clock needs network time.
    Host::Facts().reachability = NetworkReachability::ViaLocalNetwork;
    const Ref<PetPanelView> view = Open();
    const Ref<PetPrefab> card = view->PetPrefabs()[0];
    // Makes sure the clock is running, so that there is something for the battle to take away.
    card->SetGoldText();
    ASSERT_EQ(card->seektext->GetText(), "Patrolling");

    Tap("downObj/seekBtn");
    // More than a second passes, so a clock still running would have had time to write its text
    // again.
    Loop::Advance(1.1f);
    ASSERT_EQ(card->petItem->curState(), PetState::Battle);
    EXPECT_EQ(card->seektext->GetText(), "");
    EXPECT_EQ(card->goldText->GetText(), "");
    // The emptied task shows that the clock itself has ended and not just its text.
    EXPECT_FALSE(card->goldTask);
    UiStage::Screenshot("pet-card-in-battle");
}

// Offline the patrol clock cannot be read: the card says so and starts no clock.
TEST_F(PetScreen, OfflineTheIdleCardShowsNoPatrolClock) {
    Hatched(kTroy);
    const Ref<PetPrefab> card = Open()->PetPrefabs()[0];
    card->SetGoldText();
    // The text replaces the time, and no task is left to tick while there is nothing to read.
    EXPECT_EQ(card->goldText->GetText(), "Offline");
    EXPECT_FALSE(card->goldTask);

    // The same call works once the connection is back, so the offline state is not remembered.
    Host::Facts().reachability = NetworkReachability::ViaLocalNetwork;
    card->SetGoldText();
    EXPECT_NE(card->goldText->GetText(), "Offline");
    EXPECT_TRUE(card->goldTask);
}

// Each state of a hatched pet has its own mark on its card, beside an egg, a free and a locked slot; the Blue pet
// comes first.
TEST_F(PetScreen, EachCardShowsTheMarkOfItsPetsState) {
    Host::Facts().reachability = NetworkReachability::ViaLocalNetwork;
    // One pet for each state; the battle pet and the exploring one are both Green, so their order
    // below comes from their state.
    Hatched(kRambo)->Battle();
    const Ptr<Pet> explorer = Hatched(kHarry);
    explorer->Seek(DataSystem::GetConfigTable<PetSeekData>()->All().front());
    const Ptr<Pet> back = Hatched(kTroy);
    // A pet has to go exploring before SeekDone() can bring it back. Any exploration will do, so
    // the first row is taken.
    back->Seek(DataSystem::GetConfigTable<PetSeekData>()->All().front());
    back->SeekDone();
    Add(kCaren);
    const Ref<PetPanelView> view = Open();
    // The returned pet leads as the only Blue one that has hatched; the egg follows the hatched
    // pets, although its kind is Blue too.
    EXPECT_THAT(CardKinds(*view), ElementsAre("SeekDone", "Battle", "Seeking", "Egg", "free", "locked", "locked"));
    const std::vector<Ref<PetPrefab>>& cards = view->PetPrefabs();
    // In the order battle, exploring, returned, egg. Each card must show exactly one of the four,
    // which also shows that the other marks are off.
    const auto marks = [](const PetPrefab& card) {
        return std::vector<bool>{card.battleImage->IsActive(), card.seekingImage->IsActive(),
                                 card.seekedImage->IsActive(), card.eggImage->IsActive()};
    };
    EXPECT_THAT(marks(*cards[0]), ElementsAre(false, false, true, false));
    EXPECT_THAT(marks(*cards[1]), ElementsAre(true, false, false, false));
    EXPECT_THAT(marks(*cards[2]), ElementsAre(false, true, false, false));
    EXPECT_THAT(marks(*cards[3]), ElementsAre(false, false, false, true));
    Loop::Advance(1.5f);
    UiStage::Screenshot("pet-panel-states");
}

// With no advert to show the exploring time stays as it is.
TEST_F(PetScreen, TheAdvertSpeedUpWithoutAnAdvertOnlySaysSo) {
    // Outside the sandbox the advert has to come from somewhere, and in this test there is none to
    // show.
    GameConfig::Config().sandbox = false;
    Hatched(kTroy);
    const Ref<PetPanelView> view = Open();
    view->PetPrefabs()[0]->adBtn->onClick.Raise();
    WaitFor("SystemNotifyTop", 2);
    EXPECT_THAT(TextsOf("SystemNotifyTop"), ElementsAre("No advert is available right now"));
    // The card must not take the speed-up as granted after the refusal.
    EXPECT_FALSE(view->PetPrefabs()[0]->canAd);
}

// A pet that has reached the player's level is refused before anything is paid.
TEST_F(PetScreen, ThePaneNamesThePetsKindAndFillsItsExperienceBarFromEmptyOverHalfASecond) {
    const Ptr<Pet> troy = Hatched(kTroy);
    // The player stands well above the pet, so the pane's lock stays hidden and the experience
    // counts.
    PlayerSystem::Instance().playerData()->curLevel = 10;
    // The row of level 1 says how much experience the bar stands for.
    const Ptr<PetUpgradData> step =
        DataSystem::GetConfigTable<PetUpgradData>()->Where([](const PetUpgradData& row) { return row.level == 1; });
    ASSERT_TRUE(step);
    const int halfway = step->needExp / 2;
    troy->petInfo->playerPetData->curExp = halfway;
    // Worked out from the whole number, because halving an odd need rounds down: 50 of 101 is a
    // little under one half.
    const float half = static_cast<float>(halfway) / static_cast<float>(step->needExp);
    const Ref<PetPanelView> view = Open();
    const LeftPetInfoShow& pane = *view->Widgets().leftPetInfo;
    EXPECT_EQ(pane.petTypeText->GetText(), "Shooter");
    EXPECT_FALSE(pane.lockObj->IsActive());
    EXPECT_FLOAT_EQ(pane.expFill->fillAmount, half) << "opening has run the fill";

    // Choosing the pet again fills the bar from empty.
    view->Widgets().leftPetInfo->PetInfoUpdate(troy, view, true);
    // Right after the call the bar is empty; it fills as the loop advances.
    EXPECT_EQ(pane.expFill->fillAmount, 0);
    // Half of the half second, so the bar must stand strictly between empty and its goal.
    Loop::Advance(0.25f);
    EXPECT_GT(pane.expFill->fillAmount, 0);
    EXPECT_LT(pane.expFill->fillAmount, half);
    // 0.6 seconds in all, past the end of the fill, so the bar must rest on its exact value.
    Loop::Advance(0.35f);
    EXPECT_FLOAT_EQ(pane.expFill->fillAmount, half);
}

TEST_F(PetScreen, TheFirstRenameIsFreeAndShowsOnThePaneAndTheCard) {
    const Ptr<Pet> troy = Hatched(kTroy);
    const Ref<PetPanelView> view = Open();
    Tap("reNameBtn");
    WaitFor("PopReName/inputField");
    // The text is put into the field directly; the button below submits it.
    Testing::VisibleObject("PopReName/inputField").GetComponent<Engine::InputField>()->SetText("Sparky");
    Tap("PopReName/reNameBtn");
    WaitGone("PopReName", 3);
    // The name is saved without its level; the "+1" is added by the card alone.
    EXPECT_EQ(troy->petInfo->playerPetData->name, "Sparky");
    EXPECT_EQ(view->Widgets().leftPetInfo->petNameText->GetText(), "Sparky");
    EXPECT_EQ(view->PetPrefabs()[0]->petName->GetText(), "+1 Sparky");
}

TEST_F(PetScreen, TrainingAsksForTheDemonGoldAndThePetGainsTheExperienceAfterYes) {
    const Ptr<Pet> troy = Hatched(kTroy);
    // Above the pet's level, since a pet at the player's own level is refused before the question.
    PlayerSystem::Instance().playerData()->curLevel = 10;
    PlayerSystem::Instance().playerData()->demonGold = 1000;
    PlayerSystem::Instance().currencyInfo()->demonGold = 1000;
    Open();

    Tap("leveUpBtn");
    WaitFor("PopUseGold/yesBtn");
    // Both the price and the whole sentence must be on show; other texts in the window do not
    // matter.
    EXPECT_THAT(TextsOf("PopUseGold"), testing::IsSupersetOf({"100",
                                                              "Train the pet for 100 demon gold? It gains 50 "
                                                              "experience."}));
    // Cancelled first, to show that the question alone costs nothing.
    Tap("PopUseGold/concleBtn");
    WaitGone("PopUseGold");
    EXPECT_EQ(PlayerSystem::Instance().currencyInfo()->demonGold, 1000) << "cancelling pays nothing";

    Tap("leveUpBtn");
    WaitFor("PopUseGold/yesBtn");
    Tap("PopUseGold/yesBtn");
    WaitFor("SystemNotifyTop", 2);
    EXPECT_THAT(TextsOf("SystemNotifyTop"), ElementsAre("The pet gained 50 experience."));
    // 1000 less the 100 asked, paid once although the question was opened twice.
    EXPECT_EQ(PlayerSystem::Instance().currencyInfo()->demonGold, 900);
    EXPECT_EQ(troy->petInfo->playerPetData->curExp, 50);
}

TEST_F(PetScreen, TrainingReachesTheFileWithItsDemonGold) {
    Hatched(kTroy);
    PlayerSystem::Instance().playerData()->curLevel = 10;
    // Granted through the system instead of by setting the fields, as this test is about what
    // reaches the save file.
    PlayerSystem::Instance().AddCurrency(0, 1000, 0, 0);
    // Read back after the grant, so the later comparisons do not assume that the player started
    // with none.
    const long gold = PlayerSystem::Instance().playerData()->demonGold;
    Open();
    Tap("leveUpBtn");
    WaitFor("PopUseGold/yesBtn");
    // The sum over all saved pets; with a single pet it is that pet's experience.
    const char* const experience = "SELECT sum(curExp) FROM PlayerPetData";
    {
        // Lives only around the tap, so it records the payment of the training and nothing from
        // the set-up.
        const Testing::SavedAtEachPayment file({"SELECT demonGold FROM PlayerData", experience});
        Tap("PopUseGold/yesBtn");
        // One payment, and at that moment the file still holds the full gold and no gain. Both
        // change in the checks below, so neither was written alone.
        EXPECT_THAT(file.moments, ElementsAre(ElementsAre(gold, 0)))
            << "the gold is never in the file without the pet's gain";
    }
    EXPECT_EQ(Testing::SavedNumber(experience), 50);
    EXPECT_EQ(Testing::SavedNumber("SELECT demonGold FROM PlayerData"), gold - 100);
}

TEST_F(PetScreen, ExperienceForAPetAtThePlayersLevelIsRefusedBeforePaying) {
    Hatched(kTroy);
    PlayerSystem::Instance().playerData()->demonGold = 1000;
    PlayerSystem::Instance().currencyInfo()->demonGold = 1000;
    const Ref<PetPanelView> view = Open();
    // The precondition for the refusal: no level is given to the player here, so the pet already
    // stands at it.
    ASSERT_GE(view->SelectedPet()->petInfo->playerPetData->level, PlayerSystem::Instance().level());
    EXPECT_TRUE(view->Widgets().leftPetInfo->lockObj->IsActive());

    Tap("leveUpBtn");
    WaitFor("SystemNotifyTop", 2);
    EXPECT_THAT(TextsOf("SystemNotifyTop"), ElementsAre("A pet cannot pass your own level."));
    // The refusal comes before the gold question, so neither gold nor experience changes.
    EXPECT_EQ(PlayerSystem::Instance().currencyInfo()->demonGold, 1000);
    EXPECT_EQ(view->SelectedPet()->petInfo->playerPetData->curExp, 0);
}

TEST_F(PetScreen, TheBattlePetIsKeptAndAnIdlePetIsReleasedAfterTheQuestion) {
    const Ptr<Pet> rambo = Hatched(kRambo);
    const Ptr<Pet> troy = Hatched(kTroy);
    // Put into battle before opening. It is also the Blue one, so it is chosen first.
    troy->Battle();
    const Ref<PetPanelView> view = Open();
    ASSERT_EQ(view->SelectedPet(), troy);

    Tap("letGoBtn");
    // The question is asked even for a battle pet; the refusal follows the answer.
    Tap("PopSelect/yesBtn");
    WaitFor("SystemNotifyTop", 2);
    EXPECT_THAT(TextsOf("SystemNotifyTop"), testing::Contains("A pet in battle cannot be released."));
    EXPECT_EQ(pets.ownedPets.size(), 2u);

    // Lets the first notice pass before the other pet is chosen.
    Loop::Advance(2);
    Tap("1/petBtn");
    ASSERT_EQ(view->SelectedPet(), rambo);
    Tap("letGoBtn");
    Tap("PopSelect/yesBtn");
    // The pet leaves the owned list at once, and its slot turns free in the strip.
    EXPECT_THAT(pets.ownedPets, ElementsAre(troy));
    EXPECT_EQ(view->SelectedPet(), troy) << "the first pet is chosen again";
    EXPECT_THAT(CardKinds(*view), ElementsAre("Battle", "free", "free", "free", "free", "locked", "locked"));
    // The released pet's model is still in the stage's list, but hidden.
    EXPECT_FALSE(
        UI3DShowPetSystem::Instance().ui3DPetModeDic.at(rambo->petInfo->playerPetData->guid)->Owner().IsActive());
}

// The factor is divided by the sum of itself and 800: 200 / (200 + 800) is 20%. A factor of 0
// gives 0 and needs no special case.
TEST(PetInfoFigures, TheBuffChanceIsTheFactorOverItselfAndEightHundred) {
    EXPECT_EQ(Pet_PetInfo::SupportText(800), "50.0%");
    EXPECT_EQ(Pet_PetInfo::SupportText(0), "0.0%");
    EXPECT_EQ(Pet_PetInfo::SupportText(200), "20.0%");
}

TEST_F(PetScreen, TheInformationShowsThePetsFiguresAndItsAbilitiesAndClosesBackToTheStrip) {
    const Ptr<Pet> troy = Hatched(kTroy);
    const Ref<PetPanelView> view = Open();

    Tap("petInforBtn");
    const Pet_PetInfo& info = *view->Widgets().petInfo;
    ASSERT_TRUE(info.Owner().IsActive());
    // The strip makes way for the information, and closing has to bring it back.
    EXPECT_FALSE(view->Widgets().petsObj->IsActive());
    EXPECT_EQ(info.damageText->GetText(), FloatEx::ToFastString(troy->petProperty.damage, 0));
    EXPECT_EQ(info.skillNames[0]->GetText(), "Shock Wave");
    EXPECT_TRUE(info.skillCdTexts[0]->Owner().IsActive());
    EXPECT_FALSE(info.skillCdTexts[2]->Owner().IsActive()) << "a buff has no cool-down";
    // The description shows the damage cut to a whole number, so the expected text is cut in the
    // same way.
    const std::string damage = std::to_string(static_cast<int>(std::trunc(troy->petProperty.damage)));
    EXPECT_EQ(info.skillDescs[1]->GetText(),
              "Fires a far-reaching bolt in a straight line. Pet damage: " + damage + ".");
    UiStage::Screenshot("pet-panel-information");

    // The battle skill shows the pet's damage in every language.
    const LanguageType before = LocalizationMgr::currentLanguage();
    for (const LanguageType language : EnumValues<LanguageType>()) {
        SCOPED_TRACE(EnumName(language));
        LocalizationMgr::ChangeLanguage(language);
        // The texts are made when the pane is filled, so it is filled again after each change of
        // language.
        view->Widgets().petInfo->Init(troy);
        const std::string shown = info.skillDescs[1]->GetText();
        EXPECT_THAT(shown, testing::HasSubstr(damage));
        // A brace left in the text would mean a placeholder that was never filled in.
        EXPECT_THAT(shown, testing::Not(testing::HasSubstr("{")));
        UiStage::Screenshot("pet-panel-information-" + EnumName(language));
    }
    LocalizationMgr::ChangeLanguage(before);
    view->Widgets().petInfo->Init(troy);

    LeftPetInfoShow& pane = *view->Widgets().leftPetInfo;
    EXPECT_TRUE(pane.isOpenInfo);
    EXPECT_TRUE(pane.infoSelectIcon->IsActive());

    // A description too long to read at a glance takes the input over its row.
    Pet_PetInfo& rows = *view->Widgets().petInfo;
    // Two made-up descriptions on either side of the limit: 133 characters count as too long, 132
    // do not. The masks lie one behind the descriptions, so mask 0 belongs to description 1.
    rows.descs.resize(3);
    rows.descs[1] = std::string(133, 'a');
    rows.descs[2] = std::string(132, 'b');
    rows.SetInfos();
    EXPECT_TRUE(rows.descMasks[0]->hit);
    EXPECT_TRUE(rows.descScalMasks[0]->hit);
    EXPECT_FALSE(rows.descMasks[1]->hit);
    EXPECT_FALSE(rows.descScalMasks[1]->hit);

    // Closing has to restore the strip and clear the tab's mark together with the open flag.
    Tap("petInfo/closeBtn");
    EXPECT_FALSE(info.Owner().IsActive());
    EXPECT_TRUE(view->Widgets().petsObj->IsActive());
    EXPECT_FALSE(pane.isOpenInfo) << "closing the skin list marks the information tab only while it is open";
    EXPECT_FALSE(pane.infoSelectIcon->IsActive()) << "closing the information takes its tab's mark with it";
}

// Only the pets in view are drawn: a card beyond the strip's edge switches its pet's camera off, and back on when it
// scrolls in.
TEST_F(PetScreen, ACardOffTheScreenDrawsNoPet) {
    // All seven slots are bought, so that seven pets fill the strip beyond its edge.
    PlayerSystem::Instance().playerData()->petBarCount = 7;
    // Six kinds for seven pets: the ids run from 101 to 106 and the last pet is 101 again.
    for (int i = 0; i < 7; ++i)
        Hatched(kRambo + i % 6);
    const Ref<PetPanelView> view = Open();
    UI3DShowPetSystem& stage = UI3DShowPetSystem::Instance();
    // Finds the camera through the guid of the card's pet, since the strip has sorted the pets and
    // index and order of adding differ.
    const auto drawing = [&stage, &view](int card) {
        const std::string& guid = view->PetPrefabs()[card]->petItem->petInfo->playerPetData->guid;
        return stage.GetCameraBuyGuid(guid)->Owner().IsActive();
    };
    EXPECT_TRUE(drawing(0));
    EXPECT_FALSE(drawing(6));

    // Scrolled to the far end, where the last card comes into view and the first leaves it.
    view->Widgets().horizontalScrollbar->SetValue(1);
    Loop::Advance(0.5f);
    EXPECT_TRUE(drawing(6));
    EXPECT_TRUE(drawing(0)) << "the chosen card's pet keeps drawing for the pane";
}

// The stage stands the looks of each pet side by side, 10 units apart: a second look loaded right after its pet's
// default one shares its place, and the next pet counts both.
TEST_F(PetScreen, TheStageStandsThePetsInARowAndSwitchesAPetBetweenItsLooks) {
    // The second look is tied to its model's name here, because the keys of ui3Dpet below are the
    // guid followed by that name.
    const Ptr<PetSkinData> secondLook = pets.GetPetSkinDataById(7);
    ASSERT_EQ(secondLook->petSkinModel, "PetRambo2");
    const std::string a = Hatched(kRambo)->petInfo->playerPetData->guid;
    const std::string b = Hatched(kTroy)->petInfo->playerPetData->guid;
    Loop::Advance(0.5f);
    // The loads of new pets run side by side; those of the start-up, one after another, which is what places them.
    UI3DShowPetSystem& stage = UI3DShowPetSystem::Instance();
    // The models made so far are destroyed and both lists emptied, so that StartLoad() begins from
    // an empty stage.
    for (auto* models : {&stage.ui3DPetModeDic, &stage.ui3Dpet}) {
        for (const auto& [key, model] : *models)
            model->Owner().Destroy();
        models->clear();
    }
    // The default looks and the current pet refer to the models just destroyed, so they go as
    // well.
    stage.defaultMode.clear();
    stage.cur3DPet = nullptr;
    const auto loaded = New<AsyncProcess>();
    stage.StartLoad(loaded);
    Loop::Advance(0.5f);
    ASSERT_TRUE(loaded->IsDone());
    const Ref<UI3DPet> aDefault = stage.ui3DPetModeDic.at(a);
    const Ref<UI3DPet> aSecond = stage.ui3Dpet.at(a + "PetRambo2");
    // The first pet stands at 10 with both its looks. The second look still counts as a place, so
    // the next pet stands at 30 and not at 20.
    EXPECT_EQ(aDefault->Owner().LocalPosition().x, 10);
    EXPECT_EQ(aSecond->Owner().LocalPosition().x, 10);
    EXPECT_EQ(stage.ui3DPetModeDic.at(b)->Owner().LocalPosition().x, 30);
    // The second look has a camera of its own, which hangs under its model.
    EXPECT_EQ(stage.GetCameraBuySkinGuid(a + "PetRambo2")->Owner().Parent(), Ref<SceneObject>(&aSecond->Owner()));

    stage.SetSkin(secondLook, a);
    EXPECT_EQ(stage.cur3DPet, aSecond);
    EXPECT_TRUE(aSecond->Owner().IsActive());
    EXPECT_FALSE(aDefault->Owner().IsActive());
    // Skin 1 is the default look, so the stage goes back to the model in the other list.
    stage.SetSkin(pets.GetPetSkinDataById(1), a);
    EXPECT_EQ(stage.cur3DPet, aDefault);
    EXPECT_TRUE(aDefault->Owner().IsActive());
    EXPECT_FALSE(aSecond->Owner().IsActive());
    stage.SetSkin(secondLook, "no-such-pet");
    EXPECT_EQ(stage.cur3DPet, aDefault) << "a guid without a model changes nothing";

    // Loading a look that stands already makes no second model.
    stage.LoadPetSkin(secondLook, pets.ownedPets.front());
    Loop::Advance(0.2f);
    EXPECT_EQ(stage.ui3Dpet.size(), 1u);

    // Another screen hides every model and is recorded in each; the pet screen brings the current one back.
    Open();
    EXPECT_TRUE(stage.UI3DMode->IsActive());
    EXPECT_TRUE(stage.light->IsActive());
    UIMgr::OpenUI(UIName::Player, false);
    Loop::Advance(0.5f);
    EXPECT_FALSE(stage.UI3DMode->IsActive());
    // The hidden look is told of the screen change too, not just the current one.
    for (const Ref<UI3DPet>& model : {aDefault, aSecond}) {
        EXPECT_FALSE(model->Owner().IsActive());
        EXPECT_EQ(model->nowUI, UIName::Player);
    }
}

// The skin list opens from the pane on the chosen pet alone: the other cards stop drawing, a skin is previewed on the
// pane's model through the pane, bought, and the owned first look worn again; closing brings the other cards back.
TEST_F(PetScreen, TheSkinListPreviewsOnThePaneBuysAndWearsAndClosingRestoresTheOtherCards) {
    const Ptr<Pet> rambo = Hatched(kRambo);
    const Ptr<Pet> troy = Hatched(kTroy);
    const Ref<PetPanelView> view = Open();
    // The Blue pet is chosen on opening, so the pet with two looks is chosen here by its card.
    Tap("1/petBtn");
    ASSERT_EQ(view->SelectedPet(), rambo);
    const LeftPetInfoShow& pane = *view->Widgets().leftPetInfo;
    UI3DShowPetSystem& stage = UI3DShowPetSystem::Instance();
    const std::string guid = rambo->petInfo->playerPetData->guid;
    // Watches the other pet's camera, which must stop while the list is open and run again
    // afterwards.
    const auto troyDraws = [&stage, &troy] {
        return stage.GetCameraBuyGuid(troy->petInfo->playerPetData->guid)->Owner().IsActive();
    };
    ASSERT_TRUE(troyDraws());

    Tap("petSkinBtn");
    ASSERT_TRUE(pane.petSkin->IsActive());
    EXPECT_TRUE(pane.skinSelectIcon->IsActive());
    EXPECT_FALSE(troyDraws());
    const PlayerPetSkin& list = *pane.playerPetSkin;
    ASSERT_EQ(list.GetPrefabList().size(), 2u);
    // The list opens on the look that the pet wears.
    EXPECT_EQ(list.curSkinData->ID, 1);
    EXPECT_EQ(stage.curLeft3DPet, stage.ui3DPetModeDic.at(guid));

    // The number in the path is the row in the list, while the skin it leads to has ID 7.
    Tap("playerPetSkin/1/previewBtn");
    EXPECT_EQ(list.curSkinData->ID, 7);
    EXPECT_EQ(stage.curLeft3DPet, stage.ui3Dpet.at(guid + "PetRambo2")) << "the pane shows the look previewed";
    EXPECT_EQ(rambo->petInfo->playerPetData->petSkin, 1) << "a preview wears nothing";

    // The currency for the skin is given just before buying, after the preview has shown that
    // looking is free.
    PlayerSystem::Instance().AddCurrency(300, 0, 0, 0);
    Tap("playerPetSkin/buyBtn");
    Tap("PopSelect/yesBtn");
    Loop::Advance(0.5f);
    // Buying also puts the new look on, without a tap on the wear button.
    EXPECT_EQ(rambo->petInfo->playerPetData->petSkin, 7);
    UiStage::Screenshot("pet-panel-skins");

    // The first look is owned already, so it can be worn again with no question.
    Tap("playerPetSkin/0/previewBtn");
    Tap("equipBtn");
    EXPECT_EQ(rambo->petInfo->playerPetData->petSkin, 1);
    EXPECT_EQ(stage.curLeft3DPet, stage.ui3DPetModeDic.at(guid));

    Tap("petSkinCloseBtn");
    // The other cards draw again at once, while the list itself is checked half a second later.
    EXPECT_TRUE(troyDraws());
    Loop::Advance(0.5f);
    EXPECT_FALSE(pane.petSkin->IsActive());
}

// Leaving the screen with the skin list open closes the list and lets every pet draw again, for the cards next time.
TEST_F(PetScreen, LeavingWithTheSkinListOpenClosesItAndTheOtherPetsDrawAgain) {
    Hatched(kRambo);
    const Ptr<Pet> troy = Hatched(kTroy);
    const Ref<PetPanelView> view = Open();
    Tap("1/petBtn");
    const LeftPetInfoShow& pane = *view->Widgets().leftPetInfo;
    // The camera is held by itself, as it has to be checked after the screen has been left.
    const Ref<Camera> troysCamera = UI3DShowPetSystem::Instance().GetCameraBuyGuid(troy->petInfo->playerPetData->guid);
    ASSERT_TRUE(troysCamera);
    Tap("petSkinBtn");
    ASSERT_FALSE(troysCamera->Owner().IsActive());

    // Leaves through the top bar with the list still open, so its own close button never runs.
    Tap("TopMenu/backBtn");
    WaitFor("Main/startBtn", 2);
    EXPECT_FALSE(pane.petSkin->IsActive());
    EXPECT_FALSE(pane.skinSelectIcon->IsActive());
    EXPECT_TRUE(troysCamera->Owner().IsActive());
}

// The top bar stands over the pet screen as over the player's: its back button and the back key both return home.
// The pane's picture turns its pet under a drag, and the screen's leaving sets it straight again.
TEST_F(PetScreen, ADragOverThePanesPictureTurnsThePetAndLeavingSetsItStraight) {
    Hatched(kRambo);
    Open();
    // The model shown in the pane, held so that its angle can still be read after leaving.
    const Ref<UI3DPet> pet = UI3DShowPetSystem::Instance().curLeft3DPet;
    ASSERT_TRUE(pet && pet->petMode);
    // The turn is measured from the angle the pet has on opening, whatever that is.
    const float before = pet->petMode->LocalEulerAngles().y;

    Drag("leftPetInfo/rawImage", {-300, 0});
    EXPECT_GT(pet->petMode->LocalEulerAngles().y, before + 0.1f) << "a drag to the left turns the pet";

    Tap("TopMenu/backBtn");
    WaitFor("Main/startBtn", 2);
    // A turn left on the model would show the next time, so leaving has to bring the angle back to
    // 0.
    EXPECT_NEAR(pet->petMode->LocalEulerAngles().y, 0, 0.01f);
}

// The cards' pictures of their pets, which the pane shares, follow the quality settings, even once the screen is left.
TEST_F(PetScreen, ThePetPicturesFollowTheQualitySettingsAfterTheScreenIsLeft) {
    Hatched(kRambo);
    const Ref<PetPanelView> view = Open();
    ASSERT_TRUE(view);
    // The card outlives the visit to the screen, so its picture can be watched from the home
    // screen.
    const Ref<PetPrefab> card = view->PetPrefabs().front();
    Tap("TopMenu/backBtn");
    WaitFor("Main/startBtn", 2);
    // The rows build on each other: the last one changes a setting that pictures ignore, so it
    // expects the 720 by 720 of the row before it.
    ExpectPictureFollows(
        {
            {SettingItem::TextureQuality, 480, GameQuality::High, {640, 640}},
            {SettingItem::TextureQuality, 1080, GameQuality::High, {720, 720}},
            {SettingItem::Quality, 1080, GameQuality::Performance, {640, 640}},
            {SettingItem::Quality, 1080, GameQuality::Equilibrium, {720, 720}},
            {SettingItem::Audio, 480, GameQuality::Performance, {720, 720}},  // nothing to follow
        },
        [&card] { return card->rawImage->texture; });
    // The pane has to hold the very texture that the card has now, not the one from before the
    // changes.
    EXPECT_EQ(view->Widgets().leftPetInfo->rawImage->texture, card->rawImage->texture) << "the pane shares the picture";
}

TEST_F(PetScreen, TheBackButtonAndTheBackKeyLeaveForTheHomeScreen) {
    Hatched(kRambo);
    Open();
    ASSERT_TRUE(IsVisible("TopMenu/backBtn"));
    // The bar swaps its settings button for the back button here, and swaps them again on the home
    // screen.
    EXPECT_FALSE(IsVisible("TopMenu/settingBtn"));
    Tap("TopMenu/backBtn");
    WaitFor("Main/startBtn", 2);
    EXPECT_FALSE(IsVisible("Pet"));
    EXPECT_TRUE(IsVisible("TopMenu/settingBtn"));

    // Opened a second time so that the key is tried from the same state as the button.
    Open();
    Testing::PressKey("Escape");
    WaitFor("Main/startBtn", 2);
    EXPECT_FALSE(IsVisible("Pet"));
    EXPECT_FALSE(IsVisible("TopMenu/backBtn"));
}

}  // namespace
}  // namespace Game::UI
