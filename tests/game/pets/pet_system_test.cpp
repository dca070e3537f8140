/*
 * Drives PetSystem and its pets through drawing, hatching, levelling, enhancing, dressing,
 * exploring and buying, and checks return codes as well as stored rows. Time passes either by
 * stepping frames or by moving the network clock and restarting. A restart builds new Pet objects
 * from the save, so tests that span one fetch their pets again before looking at them. Callbacks
 * record into locals, whose values show which events were raised and how often.
 */
#include <gtest/gtest.h>

#include <gmock/gmock.h>
#include "framework/core/services/async_process.h"
#include "framework/ui/guide/guide_mgr.h"
#include "game/data/config/item_data.h"
#include "game/data/data_system.h"
#include "game/items/plain_items.h"
#include "game/pets/pet_world.h"
#include "game/support/game_data.h"
#include "game/support/recording_toast.h"
#include "game/support/saved_at_each_payment.h"
#include "support/expected_errors.h"
#include "support/test_assets.h"

namespace Game {
namespace {

class PetSystemTest : public PetWorld {
protected:
    PetSystemTest() { StartPets(); }

    // Finds a pet by the guid in its row, which survives a restart while the Pet object does not.
    // Returns null when no owned pet matches, so callers that dereference the result rely on the
    // pet having been loaded.
    Ptr<Pet> OwnedByGuid(const std::string& guid) const {
        for (const Ptr<Pet>& pet : pets.ownedPets) {
            if (Row(*pet).guid == guid) return pet;
        }
        return nullptr;
    }

    static Ptr<Table<PlayerPetData>> Rows() { return DataSystem::GetPlayerTable<PlayerPetData>(); }
};

// Shares are added up from left to right and compared with a draw on a scale of 100. With two
// halves, a draw of 50 still meets the first total, while 50.5 passes it and falls to the second
// pet. Shares of 0.3 and 0.3 reach 60, so a draw of 70 gives 0.
TEST_F(PetSystemTest, AnEggDrawLandsOnTheFirstPetWhoseRunningChanceReachesIt) {
    const struct {
        const char* chances;
        float draw;
        int petId;
    } cases[] = {
        {"101_0.5@102_0.5", 50, kGreen},
        {"101_0.5@102_0.5", 50.5f, kBlue},
        {"101_0.5@102_0.5", 1, kGreen},
        {"101_0.3@102_0.3", 70, 0},
        {"", 1, 0},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(PetSystem::PetIdOfDraw(test.chances, test.draw), test.petId) << test.chances << " " << test.draw;
    }
}

TEST_F(PetSystemTest, FullSlotsRefuseBeforeTheDrawAndBadEggsAddNothing) {
    Testing::ExpectedErrors errors;
    EXPECT_FALSE(Add(9999)) << "no such egg";
    EXPECT_FALSE(Add(kNoKindEgg));
    EXPECT_EQ(errors.Take().size(), 3u) << "the missing egg, the pet 0 that it gives, and pet 777";
    EXPECT_TRUE(pets.ownedPets.empty());
    EXPECT_EQ(Rows()->Count(), 0);

    const Ptr<Pet> first = Add(kGreenEgg);
    const Ptr<Pet> second = Add(kBlueEgg);
    EXPECT_EQ(Row(*first).redDotState, RedDotState::Clicked) << "the first pet comes with its tutorial";
    EXPECT_EQ(Row(*second).redDotState, RedDotState::None);
    EXPECT_EQ(Row(*first).curState, PetState::Egg);
    Add(kGreenEgg);
    Add(kGreenEgg);
    // Egg 9999 logged errors earlier in the test, so silence here shows that the slot check comes
    // before the egg lookup.
    EXPECT_FALSE(Add(9999)) << "four slots are full";
    EXPECT_TRUE(errors.Take().empty()) << "the egg was never looked at";
    EXPECT_EQ(pets.ownedPets.size(), 4u);
}

TEST_F(PetSystemTest, IncubationCountsDownAcrossARestartAndEndsWhileTheGameIsClosed) {
    const Ptr<Pet> pet = Add(kGreenEgg, true);
    ASSERT_TRUE(pet);
    EXPECT_EQ(pet->curState(), PetState::Incubating);
    EXPECT_EQ(Row(*pet).curStateDuration, 60);
    EXPECT_TRUE(pet->countDown);

    // The egg needs 60 s, so the restart has to work out the remaining 20 from saved data and the
    // clock.
    SetNow(40);
    RestartPets();
    const Ptr<Pet> resumed = pets.ownedPets.at(0);
    EXPECT_EQ(resumed->curState(), PetState::Incubating);
    EXPECT_EQ(resumed->leftSeconds, 20);
    int lastTick = -1;
    bool isDone = false;
    resumed->AddCountDownlistener(Unowned([&lastTick](int seconds) { lastTick = seconds; }))
        .AddCountDownEndlistener(Unowned([&isDone] { isDone = true; }));
    // Frames count as 60 to the second: 605 take just over 10 s off the 20, and the last reported
    // value is 10. The next 660 bring the total past 21 s, so the countdown ends.
    Frames(10 * 60 + 5);
    EXPECT_EQ(lastTick, 10);
    Frames(11 * 60);
    EXPECT_TRUE(isDone);
    EXPECT_EQ(resumed->curState(), PetState::Idle);
    EXPECT_FALSE(resumed->countDown);

    const Ptr<Pet> other = Add(kBlueEgg, true);
    const std::string guid = Row(*other).guid;
    SetNow(3 * 3600);
    RestartPets();
    const Ptr<Pet> hatched = OwnedByGuid(guid);
    EXPECT_EQ(hatched->curState(), PetState::Idle) << "its time ran out while the game was closed";
    EXPECT_FALSE(hatched->countDown);
    RestartPets();
    EXPECT_EQ(Row(*OwnedByGuid(guid)).curState, PetState::Idle) << "and that was written";
}

TEST_F(PetSystemTest, QuickIncubationNeedsTheSoulAndOtherwiseKeepsCounting) {
    Testing::RecordingToast toasts;
    const Ptr<Pet> pet = Add(kGreenEgg, true);
    bool isDone = false;
    pet->AddCountDownEndlistener(Unowned([&isDone] { isDone = true; }));
    pet->QuickIncubate();
    EXPECT_EQ(pet->curState(), PetState::Incubating);
    EXPECT_TRUE(pet->countDown);
    ASSERT_EQ(toasts.shown.size(), 1u);
    EXPECT_EQ(toasts.shown[0].text, "uist04");

    player.AddCurrency(30, 0, 0, 0);
    pet->QuickIncubate();
    EXPECT_EQ(pet->curState(), PetState::Idle);
    EXPECT_FALSE(pet->countDown);
    EXPECT_TRUE(isDone);
    EXPECT_EQ(Soul(), 0);
}

TEST_F(PetSystemTest, StateEventsComeOnlyWithAChangeAndTheSortKeysStayAsFirstRead) {
    const Ptr<Pet> pet = Hatched(kGreenEgg);
    int first = 0;
    int second = 0;
    pet->AddStateChangedlistener(Unowned([&first] { ++first; }));
    // The second listener takes the place of the first instead of joining it, which is why the
    // counts after Battle are 0 and 1.
    pet->AddStateChangedlistener(Unowned([&second] { ++second; }));
    pet->Idle();
    EXPECT_EQ(second, 0) << "it was Idle already";
    const std::vector<int> keys = pet->sortBy();
    pet->Battle();
    EXPECT_EQ(std::tuple(first, second), std::tuple(0, 1));
    EXPECT_EQ(pet->sortBy(), keys);
    EXPECT_EQ(keys, (std::vector{1, 2, 0, 1}));
}

TEST_F(PetSystemTest, OnePetFightsAndARestartKeepsStatesSkinsLevelsAndNames) {
    const Ptr<Pet> green = Hatched(kGreenEgg);
    const Ptr<Pet> blue = Hatched(kBlueEgg);
    std::vector<Ptr<Pet>> fighters;
    pets.onPetInBattleChanged.Add(Unowned([&fighters](Ptr<Pet> pet) { fighters.push_back(pet); }));
    green->Battle();
    blue->Battle();
    // Exactly two events are expected: green going back to Idle because blue takes over raises
    // none of its own.
    EXPECT_EQ(fighters, (std::vector{green, blue}));
    EXPECT_EQ(green->curState(), PetState::Idle);
    EXPECT_EQ(pets.curBattlePet, blue);

    pets.UnlockPetSkin(kSecondLook);
    green->ChangePetSkin(kSecondLook);
    green->Rename("Biscuit");
    // Each level costs 100, so 250 experience lifts the pet from level 1 to 3 and leaves 50, the
    // values looked for after the restart.
    EXPECT_EQ(green->TryLevelUp(250), 0);
    const Ptr<Pet> egg = Add(kPinkEgg);
    green->Seek(pets.petSeekDatas.at(0));

    RestartPets();
    const Ptr<Pet> greenAgain = OwnedByGuid(Row(*green).guid);
    EXPECT_EQ(pets.ownedPets.size(), 3u);
    EXPECT_EQ(Row(*pets.curBattlePet).guid, Row(*blue).guid);
    EXPECT_EQ(greenAgain->curState(), PetState::Idle) << "exploring ends with the game";
    EXPECT_FALSE(greenAgain->countDown);
    EXPECT_EQ(std::tuple(Row(*greenAgain).petSkin, Row(*greenAgain).level, Row(*greenAgain).curExp,
                         Row(*greenAgain).name, Row(*greenAgain).reNameCount),
              std::tuple(kSecondLook, 3, 50, std::string("Biscuit"), 1));
    // Rows 1 to 3 add 1 damage each to the base of 10, and the skin adds half of that 13, giving
    // 19.5.
    EXPECT_FLOAT_EQ(greenAgain->petProperty.damage, 10 + 3 + 0.5f * 13) << "base, levels and the skin's half";
    EXPECT_EQ(OwnedByGuid(Row(*egg).guid)->curState(), PetState::Egg);
    EXPECT_TRUE(pets.IsUnLockSkin(kSecondLook));
}

TEST_F(PetSystemTest, ADamagedPetRowIsRefusedAndTheRestOfTheSaveLoads) {
    const Ptr<Pet> kept = Hatched(kGreenEgg);
    player.AddCurrency(7, 0, 0, 0);
    const auto damaged = [](int petId, int state, const std::string& guid) {
        const auto row = New<PlayerPetData>();
        row->petId = petId;
        row->curState = static_cast<PetState>(state);
        row->guid = guid;
        row->level = 1;
        Rows()->Insert(row);
    };
    damaged(777, 1, "unknown-kind");
    damaged(kGreen, 42, "unknown-state");
    damaged(kGreen, 1, "");
    // Reuses the guid of the kept pet but with another kind, so the later petId check tells which
    // of the two rows won: the one that was there first.
    damaged(kBlue, 1, Row(*kept).guid);

    Testing::ExpectedErrors errors;
    RestartPets();
    const std::vector<std::string> refused = errors.Take();
    ASSERT_EQ(refused.size(), 4u);
    EXPECT_NE(refused[0].find("petId=777"), std::string::npos) << refused[0];
    ASSERT_EQ(pets.ownedPets.size(), 1u);
    EXPECT_EQ(Row(*pets.ownedPets[0]).guid, Row(*kept).guid);
    EXPECT_EQ(Row(*pets.ownedPets[0]).petId, kGreen);
    EXPECT_EQ(Soul(), 7);
    EXPECT_EQ(Rows()->Count(), 5) << "the refused rows stay in the save";
}

// TryLevelUp answers with a code: -1 when the experience is stored but buys no level, 0 after a
// level gain, 2 at the player's level and 1 at the pet's own top level.
TEST_F(PetSystemTest, LevelsStopAtThePlayersLevelAndAtTheTop) {
    const Ptr<Pet> pet = Hatched(kGreenEgg);
    EXPECT_EQ(pet->TryLevelUp(50), -1);
    EXPECT_EQ(Row(*pet).curExp, 50);

    // The 50 kept earlier plus 1000 would pay for ten levels at 100 each, but the player's level 5
    // stops the climb. The surplus is dropped rather than saved.
    EXPECT_EQ(pet->TryLevelUp(1000), 0);
    EXPECT_EQ(std::tuple(Row(*pet).level, Row(*pet).curExp), std::tuple(5, 0)) << "the player is at level 5";
    const Args change = pets.GetChangedProperty();
    EXPECT_FLOAT_EQ(change.at(0).As<PetChangableProperty>().damage, 11);
    EXPECT_FLOAT_EQ(change.at(1).As<PetChangableProperty>().damage, 15);
    EXPECT_EQ(change.at(2).As<Ptr<Pet>>(), pet);

    EXPECT_EQ(pet->TryLevelUp(10), 2);
    EXPECT_EQ(Row(*pet).curExp, 0);
    player.playerData()->curLevel = 20;
    EXPECT_EQ(pet->TryLevelUp(1000), 0);
    EXPECT_EQ(Row(*pet).level, 8);
    EXPECT_EQ(pet->TryLevelUp(10), 1);
}

TEST_F(PetSystemTest, FailedEnhancementFollowsTheDropLevelAndTheGuaranteeResetsTheCount) {
    const Ptr<Pet> pet = Hatched(kGreenEgg);
    player.AddCurrency(0, 1000, 0, 0);
    std::vector<int> changes;
    pets.onPetIntensifyLevelChanged.Add(
        Unowned([&changes](Ptr<Pet> changed) { changes.push_back(Row(*changed).intensifyLevel); }));
    const auto failures = [this] { return player.playerData()->petIntensifyFaildCount; };

    // The level starts at 1 and rows 2 and 3 succeed for certain, so two attempts reach 3. Row 4
    // has a success rate of 0 and a drop level of 3, so the third attempt fails, keeps the level
    // and leaves the failure count at 0.
    EXPECT_EQ(pet->TryIntensify(true), 0);
    EXPECT_EQ(pet->TryIntensify(true), 0);
    EXPECT_EQ(pet->TryIntensify(true), 4) << "a failure at its drop level 3 keeps the level";
    EXPECT_EQ(std::tuple(Row(*pet).intensifyLevel, failures()), std::tuple(3, 0));

    // Two counted failures match the guarantee set in StartPets, so the next attempt succeeds in
    // spite of its rate of 0 and clears the count.
    player.playerData()->petIntensifyFaildCount = 2;
    EXPECT_EQ(pet->TryIntensify(true), 0) << "guaranteed";
    EXPECT_EQ(std::tuple(Row(*pet).intensifyLevel, failures()), std::tuple(4, 0));
    // Row 5 has drop level 2 and the pet is at 4, so this failure costs one level, returns 5 and
    // is counted.
    EXPECT_EQ(pet->TryIntensify(true), 5) << "above the next step's drop level 2";
    EXPECT_EQ(std::tuple(Row(*pet).intensifyLevel, failures()), std::tuple(3, 1));
    // The failure that kept the level raises no event. All five attempts took 100 gold each,
    // failures included.
    EXPECT_EQ(changes, (std::vector{2, 3, 4, 3}));
    EXPECT_EQ(Gold(), 500);

    EXPECT_EQ(pet->TryIntensify(false), 2) << "no soul";
    const Ptr<Pet> blue = Hatched(kBlueEgg);
    EXPECT_EQ(blue->TryIntensify(true), 1) << "it has no next step";
    EXPECT_EQ(Gold(), 500);
}

TEST_F(PetSystemTest, ASkinIsGrantedOnceThenRefundedAndABoughtOneIsWorn) {
    pets.UnlockPetSkin(kSecondLook);
    const Ptr<PlayerPetSkinData> owned = DataSystem::GetPlayerTable<PlayerPetSkinData>()->Where(
        [](const PlayerPetSkinData& row) { return row.petSkinID == kSecondLook; });
    ASSERT_TRUE(owned);
    EXPECT_EQ(owned->redDotState, RedDotState::None);
    EXPECT_EQ(Gold(), 10) << "its gift";
    pets.UnlockPetSkin(kSecondLook);
    EXPECT_EQ(Soul(), 19) << "999 / 50";

    const Ptr<Pet> pet = Hatched(kGreenEgg);
    int skinChanges = 0;
    pets.onPetSkinChange.Add(Unowned([&skinChanges] { ++skinChanges; }));
    const auto buy = [&] {
        bool isBought = false;
        // The callback has to run before BuyPetSkin returns, because it writes to a local that is
        // read on the next line.
        pets.BuyPetSkin(*pet, kSecondLook, Unowned([&isBought](bool bought) { isBought = bought; }));
        return isBought;
    };
    EXPECT_FALSE(buy());
    EXPECT_EQ(Row(*pet).petSkin, kGreenSkin);
    // The 19 refunded plus 980 make exactly the price of 999, so this also covers a balance that
    // ends at 0.
    player.AddCurrency(980, 0, 0, 0);
    EXPECT_TRUE(buy());
    EXPECT_EQ(std::tuple(Row(*pet).petSkin, skinChanges), std::tuple(kSecondLook, 1));
    EXPECT_EQ(Soul(), 0);
    EXPECT_TRUE(pets.IsEquiped(kSecondLook, *pet));
    EXPECT_FLOAT_EQ(pet->petProperty.damage, 11 * 1.5f);
}

TEST_F(PetSystemTest, AnExplorationsEarningsAndThePetsReturnReachTheFileTogether) {
    const Ptr<Pet> scout = Hatched(kGreenEgg);
    scout->Seek(pets.petSeekDatas.at(0));
    scout->ReduceSeekTime(10);
    const std::string idle =
        "SELECT count(*) FROM PlayerPetData WHERE curState = " + std::to_string(static_cast<int>(PetState::Idle));
    const std::vector<long> before = {Testing::SavedNumber("SELECT demonGold FROM PlayerData"),
                                      Testing::SavedNumber(idle)};
    const Testing::SavedAtEachPayment file({"SELECT demonGold FROM PlayerData", idle});
    EXPECT_TRUE(scout->GetEarnings());
    // Each is satisfied by an empty list, so this line makes sure that at least one payment was
    // observed. Every recorded moment must then equal the starting pair: gold written ahead of the
    // pet's return would let an interrupted game collect the same exploration twice.
    EXPECT_THAT(file.moments, testing::Not(testing::IsEmpty()));
    EXPECT_THAT(file.moments, testing::Each(before)) << "what a kill in the return leaves";
}

TEST_F(PetSystemTest, ExploringEndsWhenCutShortAndPaysTheAreaAndTheBattlePet) {
    const Ptr<Pet> fighter = Hatched(kBlueEgg);
    fighter->Battle();
    const Ptr<Pet> scout = Hatched(kGreenEgg);
    scout->Seek(pets.petSeekDatas.at(0));
    EXPECT_EQ(std::tuple(Row(*scout).curStateDuration, Row(*scout).seekAreaId), std::tuple(600, kArea));
    EXPECT_EQ(scout->leftSeconds, 600);

    // One unit takes off 60 s: 2 units turn 600 into 480, and the next 10 are worth more than what
    // is left, so the exploration ends at once.
    scout->ReduceSeekTime(2);
    EXPECT_EQ(Row(*scout).curStateDuration, 480);
    EXPECT_EQ(scout->leftSeconds, 480);
    scout->ReduceSeekTime(10);
    EXPECT_EQ(scout->curState(), PetState::SeekDone);
    EXPECT_FALSE(scout->countDown);

    EXPECT_TRUE(scout->GetEarnings());
    EXPECT_EQ(scout->curState(), PetState::Idle);
    EXPECT_EQ(Gold(), 10);
    EXPECT_EQ(std::tuple(Row(*fighter).level, Row(*fighter).curExp), std::tuple(2, 50)) << "the fighter, not the scout";
    EXPECT_EQ(Row(*scout).level, 1);

    scout->Seek(pets.petSeekDatas.at(0));
    // Changes the row behind the pet's back, because Seek takes an area that exists. GetEarnings
    // then has to fail without paying, so the gold stays at 10.
    scout->petInfo->playerPetData->seekAreaId = 99;
    scout->SeekDone();
    EXPECT_FALSE(scout->GetEarnings()) << "an area without a row";
    EXPECT_EQ(Gold(), 10);
}

TEST_F(PetSystemTest, TheDisplayOrderIsHatchedThenHatchingThenEggsEachByQuality) {
    // Pets are added in the reverse of the expected order, so a list left unsorted would fail. The
    // blue pet still hatching comes after the green hatched one, because state is compared before
    // quality.
    const Ptr<Pet> pinkEgg = Add(kPinkEgg);
    const Ptr<Pet> blueHatching = Add(kBlueEgg, true);
    const Ptr<Pet> green = Hatched(kGreenEgg);
    const Ptr<Pet> blue = Hatched(kBlueEgg);
    EXPECT_EQ(pets.GetPlayerOwnedPet(), (std::vector{blue, green, blueHatching, pinkEgg}));
    EXPECT_EQ(pets.seekPetCount(), 2);
}

TEST_F(PetSystemTest, SlotsAreBoughtWithinTheMaximumAndLettingGoDeletesThePet) {
    const auto open = [this](int count, int price) {
        bool isOpened = false;
        pets.TryUnlockPetBox(count, price, Unowned([&isOpened](bool opened) { isOpened = opened; }));
        return isOpened;
    };
    player.AddCurrency(1000, 0, 0, 0);
    EXPECT_FALSE(open(4, 100)) << "4 + 4 is above 7";
    EXPECT_EQ(Soul(), 1000);
    EXPECT_TRUE(open(2, 100));
    EXPECT_EQ(std::tuple(player.playerData()->petBarCount, Soul()), std::tuple(6, 800));

    const Ptr<Pet> pet = Hatched(kGreenEgg);
    pet->LetGo();
    EXPECT_TRUE(pets.ownedPets.empty());
    RestartPets();
    EXPECT_TRUE(pets.ownedPets.empty());
    EXPECT_EQ(DataSystem::GetPlayerTable<PlayerPetData>()->Count(), 0);
}

/// Eggs bought from the shop, before and after the pet tutorial.
class BoughtEggTest : public PetWorld {
protected:
    static constexpr int kPetGuide = 1901;

    BoughtEggTest() {
        data.AddRows<ItemData>("ID,type,quality,name,stackMax,itemAddType\n9001,PetEgg,Green,egg,99,InBag");
        StartPets();
    }

    /// Guide 1901 of the list, unfinished while the save holds no row of it.
    static void StartPetGuide() {
        Testing::MountAssets({{"guides/GuideList.txt", "1901"},
                              {"guides/1901.json", R"({"ID": 1901, "GuideSteps": [],)"
                                                   R"("TriggerPredicate": "GuideTrigger_PanelOpen",)"
                                                   R"("TriggerPredicateArgs": "Pet"})"}});
        GuideMgr::Init(New<AsyncProcess>());
        // A failed ASSERT leaves this function but not the calling test, whose own checks would
        // still run.
        ASSERT_FALSE(GuideMgr::IsGuideDone(kPetGuide));
    }

    void Buy(int count) { ItemSystem::Instance().CreateItemInfo(kGreenEgg)->OnBuySuccess(count); }
};

TEST_F(BoughtEggTest, BeforeThePetGuideEveryEggLandsInTheBag) {
    StartPetGuide();
    Buy(2);
    EXPECT_TRUE(pets.ownedPets.empty());
    EXPECT_EQ(bag.GetItemCountById(kGreenEgg), 2);
}

TEST_F(BoughtEggTest, AfterThePetGuideOneEggHatchesAndTheOthersAreKept) {
    // No guide list is mounted here, and a guide that is not known counts as done.
    ASSERT_TRUE(GuideMgr::IsGuideDone(kPetGuide));
    Buy(3);
    EXPECT_EQ(pets.ownedPets.size(), 1u);
    EXPECT_EQ(bag.GetItemCountById(kGreenEgg), 2) << "the eggs that did not hatch are not lost";

    player.playerData()->petBarCount = 1;
    Buy(1);
    EXPECT_EQ(pets.ownedPets.size(), 1u) << "no free slot";
    EXPECT_EQ(bag.GetItemCountById(kGreenEgg), 3);
}

}  // namespace
}  // namespace Game
