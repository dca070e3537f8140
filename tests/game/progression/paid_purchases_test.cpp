/*
 * Checks that money and what it belongs to reach the save file in one write, both for things
 * bought and for rewards paid. Each case is a Purchase: an action plus a query for the number it
 * should change in the file. ExpectEachInOneWrite runs a list of them in a single started game,
 * reading the file at each payment, when it must still show the old state, and again afterwards,
 * when both numbers must have changed. The cases share that game, so their order matters.
 */
#include <gmock/gmock.h>

#include <functional>
#include <string>

#include "engine/base/text.h"
#include "engine/core/format.h"
#include "framework/core/text/splite_key.h"
#include "game/data/config/pet_data.h"
#include "game/data/config/skin_data.h"
#include "game/data/data_system.h"
#include "game/engagement/achievement.h"
#include "game/engagement/achievement_system.h"
#include "game/engagement/sign_for_activity_system.h"
#include "game/engagement/sign_for_month_system.h"
#include "game/engagement/task.h"
#include "game/engagement/task_system.h"
#include "game/modes/pvp/pvp_system.h"
#include "game/pets/pet.h"
#include "game/pets/pet_system.h"
#include "game/progression/hell_way_system.h"
#include "game/progression/player_level_gift.h"
#include "game/progression/player_system.h"
#include "game/progression/role/role_garnisher.h"
#include "game/progression/talent_system.h"
#include "game/progression/vigor_system.h"
#include "game/shop/ad_system.h"
#include "game/shop/vip_system.h"
#include "game/support/game_data.h"
#include "game/support/saved_at_each_payment.h"
#include "game/support/started_game.h"

namespace Game {
namespace {

using testing::Each;
using testing::IsEmpty;
using testing::Not;

/// A purchase with the packaged content, and the query of what the save's file holds of what it buys.
struct Purchase {
    const char* name;
    // An SQL query that yields one number. It has to differ after the purchase, whether it counts
    // rows, adds up a column or reads a flag.
    std::string bought;
    // Runs while the payments are watched, so it should do nothing but the purchase itself.
    std::function<void()> buy;
    // Runs before the file is first read, so whatever it pays or stores belongs to the starting
    // state. Does nothing unless a case sets it.
    std::function<void()> prepare = [] {};
};

// Row is named by the caller and the predicate's type is deduced. The result is never null:
// content without a fitting row ends the test with an exception that says so.
template <class Row>
Ptr<Row> FirstRow(const std::predicate<const Row&> auto& predicate) {
    const Ptr<Row> row = DataSystem::GetConfigTable<Row>()->Where(predicate);
    if (!row) throw std::logic_error("the content has no row for the purchase");
    return row;
}

/// The pet that the pet purchases are made for: a hatching one from the first egg of the content.
Pet& ThePet() {
    PetSystem& pets = PetSystem::Instance();
    // The pet is added once and then shared. The quick hatching comes first in the list, so the
    // exploration and the skin after it get a pet that has already hatched.
    if (pets.ownedPets.empty())
        pets.AddPet(FirstRow<PetEggData>([](const PetEggData&) { return true; })->ID, nullptr, true);
    return *pets.ownedPets.at(0);
}

std::string PetsIn(PetState state) {
    // The state is compared by its number in the enumeration, the form in which the query expects
    // curState.
    return Format("SELECT count(*) FROM PlayerPetData WHERE curState = {0}", static_cast<int>(state));
}

// The list is built before the game starts, so content and player state may only be looked up
// inside the lambdas. Some cases need preparation: vigor is spent first so that 5 points can be
// added, and the first sign-in is taken so that the second is the one to catch up.
std::vector<Purchase> Purchases() {
    // The lambdas outlive this local reference, but capturing it binds them to the singleton
    // itself, which has to remain the same object once the game starts.
    PlayerSystem& player = PlayerSystem::Instance();
    return {
        {.name = "a quick hatching",
         .bought = PetsIn(PetState::Idle),
         .buy = [] { ThePet().QuickIncubate(); },
         .prepare = [] { ThePet(); }},
        {.name = "a fast exploration",
         .bought = "SELECT sum(fastSeekCount) FROM PlayerPetData",
         .buy = [] { ThePet().GetFastSeekReward(false, nullptr); }},
        {.name = "a pet skin",
         .bought = "SELECT count(*) FROM PlayerPetSkinData",
         .buy =
             [] {
                 // A free skin would cause no payment to watch, and one already owned could not be
                 // bought, so both are passed over.
                 const auto skin = FirstRow<PetSkinData>([](const PetSkinData& row) {
                     return row.price > 0 && !PetSystem::Instance().IsUnLockSkin(row.ID);
                 });
                 PetSystem::Instance().BuyPetSkin(ThePet(), skin->ID, nullptr);
             }},
        {.name = "a talent",
         .bought = "SELECT count(*) FROM PlayerTalentData",
         .buy = [] { TalentSystem::Instance().talents.at(0)->DoLearn(CurrencyType::SoulFragment); },
         .prepare = [] { TalentSystem::Instance().Init(New<AsyncProcess>()); }},
        {.name = "a role skin",
         .bought = "SELECT count(*) FROM PlayerSkinData WHERE NOT isFreeTrial",
         .buy =
             [&player] {
                 // Role skins share their table with other types, hence the check of the type
                 // beside price and ownership.
                 const auto skin = FirstRow<SkinData>([&](const SkinData& row) {
                     return row.type == SkinType::Role && row.price > 0 && !player.IsUnlockRoleSkin(row.ID);
                 });
                 player.UnlockSkin(skin, [](bool, Ptr<SkinData>) {});
             }},
        {.name = "pet slots",
         .bought = "SELECT petBarCount FROM PlayerData",
         .buy = [] { PetSystem::Instance().TryUnlockPetBox(1, 30, nullptr); }},
        {.name = "vigor",
         .bought = "SELECT curVigor FROM PlayerVigorData",
         .buy = [] { VigorSystem::Instance().TryAddVigor(5, 30, nullptr, false); },
         .prepare = [] { VigorSystem::Instance().TryCostVigor(5); }},
        {.name = "the advanced track of a hell way",
         .bought = "SELECT count(*) FROM PlayerHellWayData WHERE isUnlock",
         .buy = [] { HellWaySystem::Instance().UnlockHigherPrice(1, nullptr); }},
        {.name = "a fire decoration",
         .bought = "SELECT count(*) FROM PlayerRoleGarnisherData",
         .buy =
             [] {
                 for (const auto& [type, garnisher] : RoleGarnisher::roleGarnisherDic()) {
                     if (!garnisher->IsPurchased() && garnisher->roleGarnisherData->price > 0) {
                         // Returning here ends the case after one purchase. The exception below is
                         // reached only if the loop finds nothing to sell.
                         return garnisher->Buy([](bool) {});
                     }
                 }
                 throw std::logic_error("the content has no decoration for sale");
             }},
        {.name = "a head picture",
         .bought = "SELECT count(*) FROM PlayerHeadPictureData",
         .buy =
             [&player] {
                 // The price comes from the call below and not from the row, so any picture the
                 // player lacks will do.
                 const auto head = FirstRow<HeadPictureData>(
                     [&](const HeadPictureData& row) { return !player.IsUnlockHeadPicture(row.ID); });
                 player.TryUnlockHeadPicture(head->ID, 30, [](bool) {});
             }},
        {.name = "a catch-up sign-in",
         .bought = "SELECT signCount FROM PlayerSignForMonthData",
         .buy = [] { SignForMonthSystem::Instance().signList().at(1)->GetReward(); },
         .prepare = [] { SignForMonthSystem::Instance().signList().at(0)->GetReward(); }},
    };
}

/// Each purchase of `purchases` in turn, in one started game, with the file watched at each payment.
void ExpectEachInOneWrite(const std::vector<Purchase>& purchases) {
    Testing::StartedGame game;
    game.SkipTutorial();
    game.Start();
    // Enough soul and gold for the whole list, given before the first case reads the file.
    PlayerSystem::Instance().AddCurrency(100000, 100000, 0, 0);
    // Packs both currencies into one number: 5 soul and 70 gold give 5000000070. A change in
    // either shows, as long as gold stays below 1000000000.
    const std::string wealth = "SELECT soulFragment * 1000000000 + demonGold FROM PlayerData";

    for (const Purchase& purchase : purchases) {
        SCOPED_TRACE(purchase.name);
        purchase.prepare();
        // Read after prepare and anew for each case, since the earlier cases have already changed
        // the wealth.
        const std::vector<long> before = {Testing::SavedNumber(wealth), Testing::SavedNumber(purchase.bought)};
        {
            // The block ends the watch before the file is read for the final comparison.
            const Testing::SavedAtEachPayment file({wealth, purchase.bought});
            purchase.buy();
            // Without this a purchase that pays nothing would pass, because Each accepts an empty
            // list.
            EXPECT_THAT(file.moments, Not(IsEmpty()));
            EXPECT_THAT(file.moments, Each(before)) << "what a kill in the purchase leaves";
        }
        // Only a difference is asked for, since a price lowers the wealth and a reward raises it.
        EXPECT_NE(Testing::SavedNumber(wealth), before[0]) << "the price is taken, or the reward paid";
        EXPECT_NE(Testing::SavedNumber(purchase.bought), before[1]) << "with what it buys, or what marks it taken";
    }
}

TEST(PaidPurchases, ThePriceNeverReachesTheFileWithoutWhatItBuys) {
    ExpectEachInOneWrite(Purchases());
}

/// The first reward of the lowest rank's season rewards, "min cups_max cups_reward_is special@...".
int FirstSeasonReward() {
    // Takes the third field of the first entry: from 0_100_7_0@100_200_8_0 the first split keeps
    // 0_100_7_0, and the second yields 7.
    const PVPRankData& rank = *PVPSystem::Instance().rankDatas.at(0);
    return std::stoi(Split(Split(rank.reward, SpliteKey::splite4).at(0), SpliteKey::splite1).at(2));
}

TEST(PaidPurchases, ARewardNeverReachesTheFileWithoutWhatMarksItTaken) {
    // Here the second number is the mark that stops a reward from being paid twice, so a file with
    // the money but not the mark would let it be claimed again. The VIP level is raised before the
    // daily reward is taken, and the level gift first gains experience in its preparation, outside
    // the watch.
    ExpectEachInOneWrite({
        {.name = "a new player's sign-in",
         .bought = "SELECT signCount FROM PlayerSignForActivityData",
         .buy = [] { SignForActivitySystem::Instance().signList().at(0)->GetReward(); }},
        {.name = "a hell way's step",
         .bought = "SELECT count(*) FROM PlayerHellWayData WHERE isGetReward1",
         .buy = [] { HellWaySystem::Instance().chapterList.at(0)->rewardList1.at(0)->GetReward(nullptr); }},
        {.name = "a task",
         .bought = "SELECT count(*) FROM PlayerTaskData WHERE isGetReward",
         .buy = [] { TaskSystem::Instance().doingTaskList.at(0)->GetReward(); }},
        {.name = "an achievement",
         .bought = "SELECT count(*) FROM PlayerAchievementData WHERE isReward",
         .buy =
             [] { AchievementSystem::Instance().GetAchievementByType(AchievementType::Fighting).at(0)->GetReward(); }},
        {.name = "a level gift",
         .bought = "SELECT count(*) FROM PlayerLevelGiftPackageData WHERE isGetReward",
         .buy =
             [] {
                 // Claims the first gift that is ready and stops there, so the case covers a
                 // single claim.
                 for (const Ptr<PlayerLevelGift>& gift : PlayerSystem::Instance().playerLevelGifts()) {
                     if (gift->IsShowGetRewardButton()) return gift->GetReward();
                 }
                 throw std::logic_error("no level gift is open");
             },
         .prepare = [] { PlayerSystem::Instance().TryLevelUp(100000); }},
        {.name = "a VIP level's reward",
         .bought = "SELECT vipLevel FROM PlayerVipData",
         .buy = [] { VipSystem::Instance().TryLevelUp(10); }},
        {.name = "a VIP's daily reward",
         .bought = "SELECT canGetEveryDayReward FROM PlayerVipData",
         .buy = [] { VipSystem::Instance().TryGetEveryDayReward(); }},
        {.name = "an advert's reward",
         .bought = "SELECT coalesce(sum(count), 0) FROM PlayerAdData",
         .buy = [] { ADSystem::Instance().GetItemBuyType(ADType::AD_NeedGold)->GetReward(nullptr); }},
        {.name = "a PVP season reward",
         .bought = "SELECT count(*) FROM PlayerP2PRewardData",
         .buy = [] { PVPSystem::Instance().GetReward(*PVPSystem::Instance().rankDatas.at(0), FirstSeasonReward()); }},
    });
}

}  // namespace
}  // namespace Game
