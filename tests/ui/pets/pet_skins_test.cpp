/*
 * Exercises the pet skin list against a pet world whose tables and texts are made up here. The
 * fixture adds a third skin for one model, gives every skin the same text keys, hatches a pet and
 * initialises the list with it. Tests then choose skins through the cells' preview buttons and tap
 * the list's buttons by name. Results are read back in two ways: as short strings describing the
 * visible cells, and as the skin stored in the pet's own row.
 */
#include "ui/pets/pet_skins.h"

#include <gmock/gmock.h>

#include "engine/assets/assets.h"
#include "engine/assets/template.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "framework/ui/panels/ui_root.h"
#include "game/pets/pet_world.h"
#include "game/support/game_ui.h"

namespace Game::UI {
namespace {

using namespace Testing;
using testing::Contains;
using testing::ElementsAre;

class PetSkinsTest : public PetWorld {
protected:
    PetSkinsTest() {
        // Has to go in before StartPets(), so that 1005 is among the skins the loop below fills
        // in. With price 0 and Jump it stands for a skin that isn't sold here: its cell shows no
        // price and its button reads "Get it".
        data.AddRows<PetSkinData>(
            "ID,prefab,price,quality,petSkinModel,buySkin\n1005,PetRambo,0,Orange,PetRambo3,Jump");
        StartPets();
        for (const Ptr<PetSkinData>& skin : pets.petSkinDatas) {
            skin->name = "skin_name";
            skin->describe = "skin_describe";
            skin->giftDesc = "skin_gift";
            skin->icon = "damage";
            // Pairs are parted by @, and name from value by |. Only this skin has any, so it fills
            // two property lines while the others fill none.
            if (skin->ID == kSecondLook) skin->propertyConfigOnUi = "uip90|+50%@uip92|+1";
        }
        pet = Hatched(kGreenEgg);
        list = Assets::Load<Template>("PlayerPetSkin")
                   ->Instantiate(UIRoot::MNormalTrans())
                   ->GetComponentInChildren<PlayerPetSkin>(Search::IncludeInactive);
        list->Init(pet, PetModel::PetRambo, nullptr);
        Frames(2);
    }

    /// Each shown cell as "id marks", the marks being w (worn), s (chosen), b (not owned) and its price when shown.
    std::vector<std::string> Cells() const {
        std::vector<std::string> cells;
        for (const Ref<PetSkinPrefab>& cell : list->petSkinPrefabs) {
            // Leftover cells stay in petSkinPrefabs but are hidden, so the vector's size doesn't
            // tell how many skins are shown.
            if (!cell->Owner().IsActiveInScene()) continue;
            // A chosen skin 1003 that isn't owned and costs 999 gives "1003 sb999". An owned one
            // that is neither worn nor chosen gives "1003 ", with the space kept.
            std::string marks = std::to_string(cell->petSkinData->ID) + " ";
            if (cell->equipedText->Owner().IsActiveInScene()) marks += "w";
            if (cell->selectIcon->Owner().IsActiveInScene()) marks += "s";
            if (cell->buyImage->Owner().IsActiveInScene()) marks += "b";
            if (cell->countText->Owner().IsActiveInScene()) marks += cell->countText->GetText();
            cells.push_back(marks);
        }
        return cells;
    }

    static bool Visible(const Ref<Button>& button) { return button->Owner().IsActiveInScene(); }

    // Waits for the message to go as well, so that a later call can't read the same one again.
    static std::vector<std::string> Toasted() {
        WaitFor("SystemNotifyTop/msgText", 2);
        std::vector<std::string> texts = TextsOf("SystemNotifyTop");
        WaitGone("SystemNotifyTop/msgText", 3);
        return texts;
    }

    // As a member it is built before the constructor's body runs, so the UI and these texts are
    // there when the list is instantiated.
    GameUi ui_{R"({"pet_green": {"English": "Sprout"}, "skin_name": {"English": "Look"},
        "skin_describe": {"English": "A look."}, "skin_gift": {"English": "Comes with a gift."}})"};
    Ptr<Pet> pet;
    Ref<PlayerPetSkin> list;
};

TEST_F(PetSkinsTest, TheKindsSkinsShowWhatIsWornOwnedAndForSaleAndTheChosenOnesLines) {
    EXPECT_THAT(Cells(), ElementsAre("1001 ws", "1003 b999", "1005 b")) << "a mall look shows no price";
    EXPECT_EQ(list->curSkinData->ID, kGreenSkin);
    // The worn skin is also the chosen one at first, which leaves nothing to equip or to buy.
    EXPECT_FALSE(Visible(list->equipBtn));
    EXPECT_FALSE(Visible(list->buyBtn));
    ui_.Screenshot("pet-skins");

    // Choosing moves only the s mark; the w stays on 1001 until a skin is bought or equipped.
    list->petSkinPrefabs[1]->OnPreviewBtn();
    EXPECT_THAT(Cells(), ElementsAre("1001 w", "1003 sb999", "1005 b"));
    EXPECT_TRUE(Visible(list->buyBtn));
    EXPECT_EQ(list->buyText->GetText(), "Buy");
    EXPECT_EQ(list->nameTexts[0]->GetText(), "Damage");
    EXPECT_EQ(list->countTexts[0]->GetText(), "+50%");
    EXPECT_EQ(list->nameTexts[1]->GetText(), "Running speed");
    EXPECT_TRUE(list->countTexts[1]->Owner().IsActiveInScene());
    EXPECT_FALSE(list->countTexts[2]->Owner().IsActiveInScene());
    EXPECT_FALSE(list->rewardIcon->Owner().IsActiveInScene()) << "a gift of gold has no consumable to show";

    // 1005 has no properties, so the lines filled for 1003 a moment ago must be hidden again.
    list->petSkinPrefabs[2]->OnPreviewBtn();
    EXPECT_EQ(list->buyText->GetText(), "Get it");
    EXPECT_FALSE(list->countTexts[0]->Owner().IsActiveInScene());
}

TEST_F(PetSkinsTest, BuyingWearsTheSkinAndWearingAnOwnedOneSwitchesBack) {
    // Without fragments the question still opens, but answering yes brings only a message and
    // leaves the worn skin as it was.
    list->petSkinPrefabs[1]->OnPreviewBtn();
    Tap("buyBtn");
    WaitFor("PopSelect");
    Tap("PopSelect/yesBtn");
    EXPECT_THAT(Toasted(), Contains("Not enough soul fragments. Get more in the mall?"));
    EXPECT_EQ(Row(*pet).petSkin, kGreenSkin);

    // Exactly the price of 1003, so the balance must end at 0.
    player.AddCurrency(999, 0, 0, 0);
    Tap("buyBtn");
    WaitFor("PopSelect");
    Tap("PopSelect/yesBtn");
    Frames(10);
    EXPECT_EQ(Row(*pet).petSkin, kSecondLook);
    EXPECT_EQ(Soul(), 0);
    EXPECT_THAT(Cells(), ElementsAre("1001 ", "1003 ws", "1005 b"));

    // 1001 is owned but no longer worn, the one state here in which the equip button shows.
    list->petSkinPrefabs[0]->OnPreviewBtn();
    EXPECT_TRUE(Visible(list->equipBtn));
    Tap("equipBtn");
    EXPECT_EQ(Row(*pet).petSkin, kGreenSkin);
    EXPECT_THAT(Cells(), ElementsAre("1001 ws", "1003 ", "1005 b"));
}

TEST_F(PetSkinsTest, AKindWithFewerSkinsHidesTheCellsLeftOver) {
    // The list already holds three cells from the fixture's Init(), so this second one must reuse
    // the first cell and hide the other two.
    const Ptr<Pet> other = Hatched(kBlueEgg);
    list->Init(other, PetModel::PetHarry, nullptr);
    EXPECT_THAT(Cells(), ElementsAre("1002 ws"));
    EXPECT_EQ(list->petSkinPrefabs.size(), 3u);
}

}  // namespace
}  // namespace Game::UI
