/*
 * Opens the pets' pop-ups one after another (level-up, slot purchase, information and release,
 * renaming) and checks their texts together with what they do to the pet, the soul balance and the
 * saved file. Tests hatch a pet, open a window through the UI helper and often attach a listener
 * that counts the window's answers. Closing a window takes some frames, so tests step the loop
 * before they go on. A window object is reused when it is opened again, so a reference from the
 * first opening also reads the second.
 */
#include "ui/pets/pet_popups.h"

#include <gmock/gmock.h>

#include "engine/canvas/controls/input_field.h"
#include "engine/canvas/layout.h"
#include "engine/canvas/text.h"
#include "engine/canvas/ui_rect.h"
#include "game/data/config/common_data.h"
#include "game/items/currency_info.h"
#include "game/pets/pet_world.h"
#include "game/progression/player_system.h"
#include "game/startup/common_system.h"
#include "game/support/game_data.h"
#include "game/support/game_ui.h"
#include "game/support/saved_at_each_payment.h"
#include "ui/lobby/pop_player_level_up.h"
#include "ui/popups/pop_re_name.h"
#include "ui/showcase/ui3d_models.h"
#include "ui/showcase/ui3d_show_pet_system.h"

namespace Game::UI {
namespace {

using namespace Testing;
using testing::Contains;
using testing::ElementsAre;

class PetPopUpsTest : public PetWorld {
protected:
    // The skill row is added before the pets start. The descriptions, skills and icons are written
    // afterwards, over the rows that the pet system then holds.
    PetPopUpsTest() {
        data.AddRows<PetSkillData>("ID,name,icon\n7,pet_skill,sword");
        StartPets();
        for (const Ptr<PetData>& kind : pets.petDatas) {
            kind->describe = "pet_describe";
            kind->skill = 7;
        }
        for (const Ptr<PetSkinData>& skin : pets.petSkinDatas)
            skin->icon = "damage";
    }

    // Tests add exactly this much soul, so a paid rename must bring the balance to zero.
    static constexpr int kPrice = 20;

    /// A pet to rename, at `kPrice` a new name of up to eight characters after the first.
    Ptr<Pet> HatchedToRename() {
        CommonData& common = *CommonSystem::Instance().commonData;
        common.petReNamePrice = kPrice;
        common.petNameLength = 8;
        return Hatched(kGreenEgg);
    }

    /// The top toast, once it shows; it is waited out, so that the next one shows.
    static std::vector<std::string> Toasted() {
        WaitFor("SystemNotifyTop/msgText", 2);
        std::vector<std::string> texts = TextsOf("SystemNotifyTop");
        WaitGone("SystemNotifyTop/msgText", 3);
        return texts;
    }

    /// The rows shown, as "name before after".
    static std::vector<std::string> Rows(const PopPetLevelUp& pop) {
        std::vector<std::string> rows;
        for (const Ref<PlayerLevelUPPrefab>& row : pop.playerLevelUPPrefabs) {
            // The window can hold row objects that are switched off. They may carry old texts, so
            // they are skipped.
            if (!row->Owner().IsActiveInScene()) continue;
            rows.push_back(row->nameText->GetText() + " " + row->befoText->GetText() + " " + row->endText->GetText());
        }
        return rows;
    }

    // The pet may be null: the window then shows the pet it had before, with its figures read
    // again.
    Ref<PopPetInformtion> OpenInformation(const Ptr<Pet>& pet) {
        return ui_.Pop(PopPanel::Create(PopName::PopPetInformtion, {pet})).As<PopPetInformtion>();
    }

    GameUi ui_{R"({"pet_green": {"English": "Sprout"}, "pet_blue": {"English": "Splash"},
        "pet_describe": {"English": "Fights up close."}, "pet_skill": {"English": "Bite"}})"};
};

// A figure is listed when its exact value grew, although both sides are shown rounded up: 3.2 to
// 3.6 reads "4 4". One row gives one column, and the six rows of the second opening give two.
TEST_F(PetPopUpsTest, ALevelUpListsOnlyTheFiguresThatGrewRoundedUpInOneColumnUpToFour) {
    const Ptr<Pet> pet = Hatched(kGreenEgg);
    PetChangableProperty before;
    before.runSpeed = 3.2f;
    before.damage = 10;
    PetChangableProperty after = before;
    after.runSpeed = 3.6f;
    after.damage = 9;  // fell: not listed
    const auto pop = ui_.Pop(PopPanel::Create(PopName::PopPetLevelUp, {Value::Box(before), Value::Box(after), pet}))
                         .As<PopPetLevelUp>();
    ASSERT_TRUE(pop);
    EXPECT_THAT(Rows(*pop), ElementsAre("Running speed 4 4"));
    EXPECT_EQ(pop->grid->ConstraintCount(), 1);
    EXPECT_EQ(pop->levelText->GetText(), "1");

    int closed = 0;
    after = PetChangableProperty{};
    // 11.2 is shown as 12, and each 0.1 as 1, so even the smallest gain is visible.
    after.damage = 11.2f;
    after.walkSpeed = after.runSpeed = after.pickUpDistance = after.skillSupportFactor = after.skillCDReduction = 0.1f;
    before = PetChangableProperty{};
    pop->Close();
    Frames(30);
    // The result is not kept, because pop from the first opening is the same window and shows
    // these new rows.
    ui_.Pop(PopPanel::Create(PopName::PopPetLevelUp, {Value::Box(before), Value::Box(after), pet})
                .AddListener(Unowned([&closed] { ++closed; })));
    EXPECT_THAT(Rows(*pop), ElementsAre("Damage 0 12", "Walking speed 0 1", "Running speed 0 1", "Pick-up reach 0 1",
                                        "Skill support 0 1", "Skill cooldown cut 0 1"));
    EXPECT_EQ(pop->grid->ConstraintCount(), 2);
    ui_.Screenshot("pop-pet-level-up");
    Tap("closeBtn");
    Frames(30);
    EXPECT_EQ(closed, 1);
    // The names must be cleared on closing, or the next opening would add its rows to these.
    EXPECT_TRUE(pop->nameList.empty());
}

TEST_F(PetPopUpsTest, EachSlotCostsTwiceTheOneBeforeAndHalvesRoundToEven) {
    const struct {
        int owned;
        std::string base;
        int price;
    } kCases[] = {{1, "5", 2},     {1, "7", 4},   {2, "100", 100}, {3, "100", 200},
                  {4, "100", 400}, {3, "1e2", 0}, {3, "", 0}};
    for (const auto& [owned, base, price] : kCases)
        EXPECT_EQ(PopPetUnClock::SlotPrice(owned, base), price) << owned << " slots at " << base;
}

// The player starts with four slots of at most five. The first purchase costs 400 of 500 soul and
// fills the bar.
TEST_F(PetPopUpsTest, BuyingASlotChargesTheShownPriceAndAFullBarRefusesLikeShortSoul) {
    CommonSystem::Instance().commonData->unlockPetBoxPrice = "100";
    player.playerData()->petBarMaxCount = 5;
    player.AddCurrency(500, 0, 0, 0);
    int bought = 0;
    const auto open = [&] {
        return ui_.Pop(PopPanel::Create(PopName::PopPetUnClock).AddListener(Unowned([&bought] { ++bought; })))
            .As<PopPetUnClock>();
    };
    EXPECT_EQ(open()->contentText->GetText(), "400");
    ui_.Screenshot("pop-pet-unlock");
    Tap("yesBtn");
    EXPECT_THAT(Toasted(), Contains("A new pet slot is open."));
    EXPECT_EQ(std::tuple(player.playerData()->petBarCount, Soul(), bought), std::tuple(5, 100, 1));

    // Now 1100 soul would cover the 800 shown, so the refusal comes from the full bar and not from
    // the balance. It uses the same toast, takes nothing and does not call the listener.
    player.AddCurrency(1000, 0, 0, 0);
    EXPECT_EQ(open()->contentText->GetText(), "800");
    Tap("yesBtn");
    EXPECT_THAT(Toasted(), Contains("Not enough soul fragments"));
    EXPECT_EQ(std::tuple(player.playerData()->petBarCount, Soul(), bought), std::tuple(5, 1100, 1));
}

TEST_F(PetPopUpsTest, TheInformationShowsTheCardWithItsOwnNameOrTheKindsText) {
    const Ptr<Pet> pet = Hatched(kGreenEgg);
    // The first level needs 100 experience, so 25 fills a quarter of the bar.
    pet->petInfo->playerPetData->curExp = 25;
    const auto pop = OpenInformation(pet);
    ASSERT_TRUE(pop);
    EXPECT_EQ(pop->nameText->GetText(), "Sprout");
    EXPECT_EQ(pop->expText->GetText(), "25/100");
    EXPECT_FLOAT_EQ(pop->expImage->Size().x, pop->expBg->Size().x / 4);
    EXPECT_EQ(pop->stateText->GetText(), "Resting");
    EXPECT_EQ(pop->petSkillText->GetText(), "Bite");
    ui_.Screenshot("pop-pet-information");

    // A name the player gave is shown as it is, while an unnamed pet gets the translated name of
    // its kind.
    pet->Rename("pet_green_renamed");
    // With no row for the level the needed experience is 0. The width must come out as 0 and not
    // as a division by it.
    pet->petInfo->playerPetData->level = 9;  // no step row: an empty bar
    OpenInformation(nullptr);
    EXPECT_EQ(pop->nameText->GetText(), "pet_green_renamed");
    EXPECT_EQ(pop->expText->GetText(), "25/0");
    EXPECT_FLOAT_EQ(pop->expImage->Size().x, 0);
}

// The three rounds are a refusal by the player, a refusal by the rules and a real release. The
// listener is attached each time but is called once, so it reports a release and not merely an
// answer.
TEST_F(PetPopUpsTest, ReleasingAsksFirstAndFreesOnlyARestingPet) {
    const Ptr<Pet> pet = Hatched(kGreenEgg);
    const Ptr<Pet> fighter = Hatched(kBlueEgg);
    fighter->Battle();
    int released = 0;
    const auto release = [&](const Ptr<Pet>& which, bool isYes) {
        ui_.Pop(PopPanel::Create(PopName::PopPetInformtion, {which}).AddListener(Unowned([&released] { ++released; })));
        Tap("letGoBtn");
        WaitFor("PopSelect");
        Tap(isYes ? "PopSelect/yesBtn" : "PopSelect/noBtn");
        Frames(30);
    };
    // The stage's models of both pets, as the pet screen leaves them.
    const auto model = [this](const Ptr<Pet>& which) {
        // The key, the pet's guid followed by its skin's model name, must match the one the pet
        // system uses for its stage models. The first call creates the model and later calls
        // return the same one. If a release removed the entry, the call would put a new, active
        // model in its place and the last check would fail.
        const PlayerPetData& row = Row(*which);
        const std::string key = row.guid + pets.GetPetSkinDataById(row.petSkin)->petSkinModel;
        Ref<UI3DPet>& shown = UI3DShowPetSystem::Instance().ui3Dpet[key];
        if (!shown) shown = SceneObject::Create(key)->AddComponent<UI3DPet>();
        return shown;
    };
    model(pet);
    model(fighter);

    release(pet, false);
    EXPECT_EQ(pets.ownedPets.size(), 2u);
    // Answering no leaves the pet without any toast. This also leaves the toast line free for the
    // next round.
    EXPECT_FALSE(IsVisible("SystemNotifyTop/msgText"));
    EXPECT_TRUE(model(pet)->Owner().IsActive()) << "a pet that stays keeps its model";
    release(fighter, true);
    EXPECT_THAT(Toasted(), Contains("A pet in battle cannot be released."));
    EXPECT_EQ(pets.ownedPets.size(), 2u);
    EXPECT_TRUE(model(fighter)->Owner().IsActive()) << "a pet that may not leave keeps its model";
    release(pet, true);
    EXPECT_EQ(pets.ownedPets, std::vector{fighter});
    EXPECT_FALSE(model(pet)->Owner().IsActive());
    EXPECT_EQ(released, 1);
    EXPECT_THAT(Toasted(), Contains("The pet has been released."));
}

TEST_F(PetPopUpsTest, APetsFirstNameIsFreeAndALaterOneIsPaidForOnlyWhenItIsNew) {
    const Ptr<Pet> pet = HatchedToRename();
    int answers = 0;
    const auto open = [&] {
        ui_.Pop(PopPanel::Create(PopName::PopReName, {ReName::PetReName, pet}).AddListener(Unowned([&answers] {
            ++answers;
        })));
    };
    // Gives the window 30 frames after the tap, enough to close if the name was accepted. After a
    // refusal it stays open, so the next call can type into it again.
    const auto rename = [](const std::string& name, std::string_view button) {
        VisibleObject("PopReName/inputField").GetComponent<Engine::InputField>()->SetText(name);
        Tap(button);
        Frames(30);
    };
    const auto soul = [] { return PlayerSystem::Instance().currencyInfo()->soulFragment; };

    open();
    EXPECT_TRUE(IsVisible("PopReName/firstText"));
    EXPECT_FALSE(IsVisible("PopReName/buyBtn"));
    // The first rename goes through the free button. It raises reNameCount to 1, and from then on
    // the window offers the paid button in its place.
    rename("Rex", "PopReName/reNameBtn");
    EXPECT_EQ(Row(*pet).name, "Rex");
    EXPECT_EQ(Row(*pet).reNameCount, 1);
    EXPECT_EQ(answers, 2) << "once after the rename and once as the window closes";
    EXPECT_THAT(Toasted(), Contains("The name has been changed."));

    PlayerSystem::Instance().AddCurrency(kPrice, 0, 0, 0);
    open();
    EXPECT_FALSE(IsVisible("PopReName/reNameBtn"));
    rename("Rex", "PopReName/buyBtn");
    EXPECT_THAT(Toasted(), Contains("That is the current name."));
    EXPECT_EQ(soul(), kPrice) << "nothing is paid for the name the pet has";
    // Typed into the window that is still open after the refused "Rex".
    rename("Max", "PopReName/buyBtn");
    EXPECT_EQ(Row(*pet).name, "Max");
    EXPECT_EQ(soul(), 0);
}

TEST_F(PetPopUpsTest, APaidPetNameReachesTheFileWithItsPrice) {
    const Ptr<Pet> pet = HatchedToRename();
    // Marks the free rename as used, so the window asks for the price at once.
    ++pet->petInfo->playerPetData->reNameCount;
    PlayerSystem::Instance().AddCurrency(kPrice, 0, 0, 0);
    // Read after the soul is added, so it is the balance just before the payment.
    const long soul = PlayerSystem::Instance().playerData()->soulFragment;
    ui_.Pop(PopPanel::Create(PopName::PopReName, {ReName::PetReName, pet}));
    VisibleObject("PopReName/inputField").GetComponent<Engine::InputField>()->SetText("Max");
    const char* const names = "SELECT count(*) FROM PlayerPetData WHERE name = 'Max'";
    {
        // Runs both queries on the saved file at each payment while it is in scope. The single
        // moment recorded must show the old balance and no "Max": the charge has not been written
        // ahead of the name. The query after the block then finds the name saved.
        const Testing::SavedAtEachPayment file({"SELECT soulFragment FROM PlayerData", names});
        Tap("PopReName/buyBtn");
        EXPECT_THAT(file.moments, testing::ElementsAre(testing::ElementsAre(soul, 0)))
            << "the price is never in the file without the name";
    }
    EXPECT_EQ(Testing::SavedNumber(names), 1);
}

}  // namespace
}  // namespace Game::UI
