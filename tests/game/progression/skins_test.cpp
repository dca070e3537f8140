/*
 * Checks buying, wearing, enhancing, trying out and exchanging skins, and buying and wearing
 * decorations. The fixture adds two kinds of skin fragment and starts the role; a test then acts
 * through Skin, RoleGarnisher or the player and reads back currency, role properties and the
 * player tables. Many tests call Start() once more to check that what was stored gives the same
 * result after a restart.
 */
#include <gmock/gmock.h>

#include "framework/core/game_log_capture.h"
#include "game/data/player/player_mail_data.h"
#include "game/progression/role/role_garnisher.h"
#include "game/progression/role_fixture.h"

namespace Game {
namespace {

class SkinsTest : public RoleFixture {
protected:
    static constexpr int kGeneralFragment = 9501;
    static constexpr int kOwnFragment = 9502;

    SkinsTest() {
        // The rows go in before Start(). Fragment 9501 is the general kind, which names no skin,
        // and 9502 belongs to skin 102, the one RedSkin() returns.
        data.AddRows<ItemData>("ID,type,quality\n9501,Consumables,Red\n9502,Consumables,Red");
        data.AddRows<ConsumablesData>("ID,type,args\n9501,SkinFragment,0_9501\n9502,SkinFragment,1_9502");
        data.AddRows<SkinFragmentData>("skinFragment,fragmentID,skinId\nGeneral,9501,0\nAppoint,9502,102");
        Start();
    }

    static Ptr<Skin> RedSkin() { return Skin::GetSkin(102); }
    std::int64_t Soul() const { return player.playerData()->soulFragment; }

    // Relies on Unlock calling back before it returns: the callback writes to a local variable,
    // and no call at all counts as not bought.
    bool Buy(const Ptr<Skin>& skin) {
        bool isBought = false;
        skin->Unlock(Unowned([&](bool success, Ptr<SkinData>) { isBought = success; }));
        return isBought;
    }

    void AddFragments(int id, int count) {
        for (int i = 0; i < count; ++i) {
            player.OnGetSkinFragment(id);
        }
    }
};

TEST_F(SkinsTest, ABoughtSkinIsWornAndADuplicateIsRefundedInPart) {
    const std::int64_t start = Soul();
    EXPECT_FALSE(Buy(RedSkin()));
    EXPECT_FALSE(RedSkin()->IsUnlock());

    player.AddCurrency(520, 0, 0, 0);
    EXPECT_TRUE(Buy(RedSkin()));
    // The 520 added are the whole price, so the balance is back where it began.
    EXPECT_EQ(Soul(), start);
    EXPECT_EQ(role.finallyProperty.r_maxHp, 1100);
    EXPECT_EQ(role.curSkinSkill, ArmorSkill());

    // Getting the skin a second time pays back 10.
    player.GetSkin(RedSkin()->skinData, false);
    EXPECT_EQ(Soul(), start + 10);

    Start();
    EXPECT_TRUE(RedSkin()->IsEquiped());
    EXPECT_FALSE(player.IsEquipedSkin(101));
    EXPECT_TRUE(player.IsEquipedSkin(201));
    EXPECT_EQ(role.curSkinSkill, ArmorSkill());
}

TEST_F(SkinsTest, EnhancementActsOnlyWhileTheSkinIsWorn) {
    player.AddCurrency(0, 1000, 0, 0);
    const std::int64_t gold = player.playerData()->demonGold;
    EXPECT_EQ(RedSkin()->TryEnhance(true), Skin::kNoNextLevel) << "not owned";

    player.GetSkin(RedSkin()->skinData, false);
    RedSkin()->TryEnhanceMax();
    EXPECT_EQ(RedSkin()->TryEnhance(true), Skin::kLacksMaterials);
    // The refused attempt takes no gold, and levels gained on a skin that is not worn leave health
    // at 1000.
    EXPECT_EQ(player.playerData()->demonGold, gold - 20);
    EXPECT_EQ(role.finallyProperty.r_maxHp, 1000);

    Start();
    const float score = role.GetRoleCombatScore();
    RedSkin()->EquipSkin();
    EXPECT_EQ(role.finallyProperty.r_maxHp, 1200);
    // The score of the worn skin is replaced, not added to: 20 go and 150 come.
    EXPECT_EQ(role.GetRoleCombatScore(), score - 20 + 150);

    RedSkin()->enhanceLevel = player.level() + 10 * player.maxChapter() + 10;
    EXPECT_EQ(RedSkin()->TryEnhance(true), Skin::kAtMaxLevel);
}

TEST_F(SkinsTest, ATrialEndsInTheDefaultOfItsOwnTypeUnlessTheSkinWasObtained) {
    // Skin 202 goes on trial twice, so that a repeated trial must still leave no row once it ends.
    for (const int id : {102, 202, 202}) {
        player.FreeTrialSkin(player.GetRoleSkinData(id));
    }
    EXPECT_FALSE(RedSkin()->IsUnlock());
    player.GetSkin(RedSkin()->skinData, true);
    Skin::GetSkin(202)->EquipSkin();

    // Skin 102 was obtained during its trial and stays on; 202 was only lent, so its type falls
    // back to 201.
    player.EndSkinTrial(102);
    player.EndSkinTrial(202);
    EXPECT_EQ(role.finallyProperty.w_critProb, 0.05f);

    Start();
    EXPECT_FALSE(Skin::PlayerRowOf(202));
    EXPECT_EQ(player.curMeleeWeaponSkin(), 201);
    EXPECT_TRUE(player.IsEquipedSkin(201));
    EXPECT_EQ(player.curSkin(), 102);
}

TEST_F(SkinsTest, AnOldSaveGainsTheDefaultBoothAndAnimation) {
    Skin::GetSkin(302)->EquipSkin();
    // Removing the rows imitates a save that lacks these defaults. The restart adds both, but it
    // does not put 301 on, since 302 is worn, while 401 has nothing worn in its place.
    DataSystem::GetPlayerTable<PlayerSkinData>()->Delete(Skin::PlayerRowOf(301));
    DataSystem::GetPlayerTable<PlayerSkinData>()->Delete(Skin::PlayerRowOf(401));

    Start();
    EXPECT_TRUE(player.IsUnlockRoleSkin(301));
    EXPECT_FALSE(player.IsEquipedSkin(301));
    EXPECT_TRUE(player.IsEquipedSkin(401));
}

TEST_F(SkinsTest, AnExchangeNeverTakesMoreFragmentsThanAreHeld) {
    RedSkin()->ExchangeFragment(5);
    EXPECT_EQ(RedSkin()->GetHaveFragmentCount(), 0);

    AddFragments(kGeneralFragment, 20);
    // Of 20 held, 21 and -1 are refused and 5 move over, leaving 15. Five do not buy the skin, and
    // the failed exchange takes nothing.
    RedSkin()->ExchangeFragment(21);
    RedSkin()->ExchangeFragment(-1);
    RedSkin()->ExchangeFragment(5);
    RedSkin()->ExchangeSkin();
    EXPECT_FALSE(RedSkin()->IsUnlock());
    EXPECT_EQ(RedSkin()->GetHaveFragmentCount(), 5);
    EXPECT_EQ(RedSkin()->GetGeneralCount(), 15);

    // The skin costs 30: all 5 + 12 = 17 of its own fragments go, then 13 of the 15 general ones,
    // which leaves 2.
    AddFragments(kOwnFragment, 12);
    RedSkin()->ExchangeSkin();
    Start();
    EXPECT_TRUE(RedSkin()->IsUnlock());
    EXPECT_FALSE(RedSkin()->IsEquiped());
    EXPECT_EQ(RedSkin()->GetHaveFragmentCount(), 0);
    EXPECT_EQ(RedSkin()->GetGeneralCount(), 2);
    EXPECT_EQ(DataSystem::GetPlayerTable<PlayerMailData>()->Count(), 0);
}

TEST_F(SkinsTest, SpareFragmentsArePaidOutByMail) {
    AddFragments(kOwnFragment, 45);
    ASSERT_TRUE(RedSkin()->IsCanExchangeSkin());
    RedSkin()->ExchangeSkin();

    // 45 - 30 leaves 15 to spare, and the mail pays 10 soul for each.
    EXPECT_EQ(RedSkin()->GetHaveFragmentCount(), 15);
    const auto mail = DataSystem::GetPlayerTable<PlayerMailData>()->First();
    ASSERT_TRUE(mail);
    EXPECT_EQ(mail->soul, 150);
}

TEST_F(SkinsTest, ABoughtDecorationIsWornAndReplacesOnlyItsOwnEffects) {
    const Ptr<RoleGarnisher> decoration = RoleGarnisher::roleGarnisherDic().at(RoleGarnisherType::T2);
    decoration->Buy();
    EXPECT_FALSE(decoration->IsPurchased());

    player.AddCurrency(300, 0, 0, 0);
    decoration->Buy();
    Start();
    const Ptr<RoleGarnisher> worn = RoleGarnisher::GetEquipRoleGarnisher();
    EXPECT_EQ(worn->GetPrefabName(RoleGarnisherApply::Fire, "Common"), "RoleGarnisher_Fire_T2_Common");
    // The decoration does not cover bullets, so they keep the default prefab.
    EXPECT_EQ(worn->GetPrefabName(RoleGarnisherApply::Bullet, "Common"), "RoleGarnisher_Bullet_Default_Common");
    EXPECT_EQ(RoleGarnisher::GetEquipRoleGarnisher(worn->playerRoleGarnisherData), worn);
    EXPECT_EQ(RoleGarnisher::GetEquipRoleGarnisher(nullptr)->roleGarnisherData->ID, 1);
}

TEST_F(SkinsTest, AKindThatNamesNothingCountsAsFireAndWearingMovesTheOneMark) {
    // The empty kind and the unknown Ghost are both logged and read as Fire; bullet is matched in
    // spite of its lower case.
    data.AddRows<RoleGarnisherData>("ID,type,apply,price\n3,T3,,50\n4,T4,Ghost_bullet,70");
    // Capturing begins before Start(), where the rows are parsed.
    Testing::GameLogCapture log;
    Start();
    EXPECT_THAT(log.lines,
                testing::IsSupersetOf({testing::EndsWith(" 转枚举失败！"), testing::EndsWith("Ghost 转枚举失败！")}));
    const Ptr<RoleGarnisher> plain = RoleGarnisher::roleGarnisherDic().at(RoleGarnisherType::T3);
    const Ptr<RoleGarnisher> ghost = RoleGarnisher::roleGarnisherDic().at(RoleGarnisherType::T4);
    EXPECT_THAT(plain->applies, testing::ElementsAre(RoleGarnisherApply::Fire));
    EXPECT_THAT(ghost->applies, testing::ElementsAre(RoleGarnisherApply::Fire, RoleGarnisherApply::Bullet));
    EXPECT_EQ(plain->GetPrefabName(RoleGarnisherApply::Fire, "Rifle"), "RoleGarnisher_Fire_T3_Rifle");

    player.AddCurrency(200, 0, 0, 0);
    const std::int64_t soul = Soul();
    bool isPaid = false;
    plain->Buy(Unowned([&](bool success) { isPaid = success; }));
    EXPECT_TRUE(isPaid);
    EXPECT_EQ(Soul(), soul - 50);
    // Buying wears the decoration at once and takes the mark from plain; 50 + 70 = 120 soul are
    // spent by now.
    ghost->Buy();
    EXPECT_EQ(Soul(), soul - 120);

    EXPECT_EQ(RoleGarnisher::GetEquipRoleGarnisher(), ghost);
    EXPECT_FALSE(plain->IsEquipmented());
    plain->Equipment();
    EXPECT_TRUE(plain->IsEquipmented());
    EXPECT_FALSE(ghost->IsEquipmented());
    EXPECT_EQ(DataSystem::GetPlayerTable<PlayerRoleGarnisherData>()
                  ->WhereList([](const PlayerRoleGarnisherData& row) { return row.isEquipment; })
                  .size(),
              1u);
    Start();
    EXPECT_EQ(RoleGarnisher::GetEquipRoleGarnisher()->roleGarnisherData->type, RoleGarnisherType::T3)
        << "the mark is kept across a restart";
}

}  // namespace
}  // namespace Game
