/*
 * Tests a fighting pet's skill, states, talk, healing and tree conditions without running a
 * battle. The fixture joins two BattlePets by hand to hatched pets and to views made from XML
 * text, and the tests send the release events themselves. Both pets listen to the same
 * EventCenter, so an event carries the pet it belongs to and the second pet serves to show that
 * foreign events are ignored. Clips of known length and Loop::Advance make the expected moments
 * computable.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/assets/template.h"
#include "engine/core/loop.h"
#include "framework/core/events/event_center.h"
#include "framework/core/tasks/coroutine_manager.h"
#include "game/battle/battle_mediation.h"
#include "game/data/config/entry_data.h"
#include "game/data/config/pet_data.h"
#include "game/data/event_id.h"
#include "game/modes/pvp/pvp_role.h"
#include "game/modes/pvp/pvp_role_view.h"
#include "game/pets/battle_pet.h"
#include "game/pets/battle_pet_view.h"
#include "game/pets/pet_skill.h"
#include "game/pets/pet_world.h"
#include "game/role/buffs/buff_ctrl.h"
#include "game/role/buffs/buff_system.h"
#include "game/startup/wz_type_util.h"
#include "support/expected_errors.h"
#include "support/test_assets.h"

namespace Game {
namespace {

constexpr char kLook[] =
    "<Object script='BattlePetView' pickUpName='PetTest@PickUp@Pick'>"
    "<Animator clips='PetTest'><state name='PetTest@Skill@Strike' clip='Strike'/>"
    "<state name='PetTest@PickUp@Pick' clip='Pick'/><Model><Object name='Body'/></Model></Animator>"
    "</Object>";

// Reuses the pet's clip file but declares no states, as the tests look at the opponent's health,
// states and buffs and not at its animation.
constexpr char kOpponentLook[] =
    "<Object script='PVPRoleView'><Animator clips='PetTest'><Model><Object name='Body'/></Model></Animator></Object>";

/// Two pets in looks whose skill clip lasts 2 seconds and whose pick-up lasts 1.
class BattlePetTest : public PetWorld {
protected:
    // The clips are mounted before a look is instantiated, and the buff row is added before
    // BuffSystem is initialised, so that each finds its data in place.
    BattlePetTest() {
        Testing::MountAssets({
            {"PetTest.anim.xml",
             "<Clips><Clip name='Strike' length='2'><joint name='Body' y='0:0 1:0'/></Clip>"
             "<Clip name='Pick' length='1'><joint name='Body' y='0:0 1:0'/></Clip></Clips>"},
        });
        data.AddRows<BuffData>("ID,subType,duration,field\n9901,Buff,5,Buff_Dizziness");
        StartPets();
        data.Init(BuffSystem::Instance());
        CoroutineManager::Instance().Init(New<AsyncProcess>());
        for (const Ptr<BattlePet>& pet : {first, second}) {
            // Init is not called on these pets, so the links are set here. The view points back to
            // its pet, and each fighter has a hatched pet of its own, so a property changed on the
            // first does not reach the second.
            pet->curBattlePet = Hatched(kGreenEgg);
            pet->petInfo = pet->curBattlePet->petInfo;
            pet->petView = Template::FromText(kLook)->Instantiate()->GetComponent<BattlePetView>();
            pet->petView->pet = pet;
        }
    }

    // pvpRole is static and would otherwise carry one test's opponent into the next.
    ~BattlePetTest() override { BattleMediation::pvpRole = nullptr; }

    // Replaces the first pet's skill with a new PetBuffSkill. The default animation is a state of
    // kLook and lasts 2 seconds; a name that kLook lacks stands for a skill without a clip.
    Ptr<PetSkill> Skill(float cd, const std::string& anim = "PetTest@Skill@Strike") {
        const auto row = New<PetSkillData>();
        row->cd = cd;
        row->anim = anim;
        row->usingRange = "0_5_360";
        first->petSkill = New<PetBuffSkill>(row, first);
        return first->petSkill;
    }

    /// The PVP opponent, with 100 health and 50 armour, standing at the origin, as the first pet's owner.
    Ptr<PVPRole> Opponent(int curHp) {
        const Ptr<PVPRole> opponent = New<PVPRole>();
        opponent->dataCtrl = New<PVPRoleDataCtrl>();
        opponent->dataCtrl->roleProperty.r_maxHp = 100;
        opponent->dataCtrl->roleProperty.r_maxArmor = 50;
        // curHp holds health and armour in one figure, so it may exceed r_maxHp, up to 100 + 50 =
        // 150.
        opponent->dataCtrl->curHp = curHp;
        opponent->pvpRoleView = Template::FromText(kOpponentLook)->Instantiate()->GetComponent<PVPRoleView>();
        // The opponent is entered twice: as the battle's PVP role and as the owner that the first
        // pet's skill and leaves work on.
        BattleMediation::pvpRole = opponent;
        first->owner = opponent.As<IBattlePetOwner>();
        return opponent;
    }

    /// The answer of the pet leaf of that name, for the first pet.
    BTNodeResult Leaf(const std::string& name) const {
        // Creates the condition by its class name and asks it once, outside any tree. Init takes
        // the pet's owner as it is now, so Opponent() has to be called first.
        const Ptr<BTNode_Condition> leaf = WzTypeUtil::CreateInstance<BTNode_Condition>(name);
        leaf->Init({Ref<BattlePet>(first), first->petView, first->owner});
        return leaf->OnUpdate();
    }

    const Ptr<BattlePet> first = New<BattlePet>();
    const Ptr<BattlePet> second = New<BattlePet>();
};

// The skill is usable again at clip length + cd * (1 - reduction). With a clip of 2, a cd of 10
// and a reduction of 0.25 that is 2 + 7.5 = 9.5 seconds; without a clip it is 0 + 10 = 10.
TEST_F(BattlePetTest, ASkillCoolsFromTheEndOfItsClipForItsShortenedCoolDown) {
    struct Case {
        float cd;
        float reduction;
        std::string anim;
        float coolFrom;  // seconds after the use
        float reusableAt;
    };
    for (const Case& c : std::vector<Case>{{10, 0, "PetTest@Skill@Strike", 2, 12},
                                           {10, 0.25f, "PetTest@Skill@Strike", 2, 9.5f},
                                           {0, 0, "PetTest@Skill@Strike", 2, 2},
                                           {10, 0, "PetTest@Skill@None", 0, 10}}) {
        SCOPED_TRACE(testing::Message() << c.cd << " " << c.reduction << " " << c.anim);
        first->curBattlePet->petProperty.skillCDReduction = c.reduction;
        const Ptr<PetSkill> skill = Skill(c.cd, c.anim);
        skill->Use();
        Frames(1);
        float elapsed = 0;
        // Takes a moment counted from the use and advances only by the difference, so the moments
        // must be given in rising order. The first case goes through 1.9, 2.1, 11.9 and 12.1.
        const auto advanceTo = [&](float seconds) {
            Loop::Advance(seconds - elapsed);
            elapsed = seconds;
        };
        // Without a clip there is no time before the cooling to look at, and the moment asked for
        // would be negative.
        if (c.coolFrom > 0) {
            advanceTo(c.coolFrom - 0.1f);
            EXPECT_FALSE(skill->cooling) << "still in its clip";
        }
        // A cool-down of zero leaves no cooling span to observe, so only the end is checked.
        if (c.reusableAt > c.coolFrom) {
            advanceTo(c.coolFrom + 0.1f);
            EXPECT_TRUE(skill->cooling);
            advanceTo(c.reusableAt - 0.1f);
            EXPECT_TRUE(skill->cooling);
        }
        advanceTo(c.reusableAt + 0.1f);
        EXPECT_FALSE(skill->cooling) << "a cool-down of none or a clip of none ends rather than lasting for ever";
        // The next case gives the same pet another skill, so this one is ended first.
        skill->Dispose();
    }
}

// Use raises canAddBuff and the release frame uses it up, which makes the flag a sign of whether
// the skill did its work. The event from the second pet must leave it raised.
TEST_F(BattlePetTest, OnlyItsOwnPetsReleaseFrameDoesTheSkillsWork) {
    first->curBattlePet->petProperty.skillSupportFactor = 1e9f;  // the buff chance is all but certain
    const Ptr<PetSkill> skill = Skill(10);
    skill->Use();
    EXPECT_TRUE(skill->canAddBuff);
    EventCenter::SendEvent(EventType::Battle, EventID::PetSkillReleaseOut, Ref<BattlePet>(second));
    EXPECT_TRUE(skill->canAddBuff) << "another pet's frame";
    EventCenter::SendEvent(EventType::Battle, EventID::PetSkillReleaseOut, Ref<BattlePet>(first));
    EXPECT_FALSE(skill->canAddBuff);
    skill->Dispose();
}

TEST_F(BattlePetTest, APetHoldsOneStateAtATimeAndReactsOnlyToItsOwn) {
    BattlePetView& view = *first->petView;
    EXPECT_TRUE(view.AddStation(BattlePetState::Idle));
    EXPECT_FALSE(view.AddStation(BattlePetState::Idle)) << "a held state is not added again";
    // Adding a new state drops the held one, so Idle is gone without having been removed by name.
    EXPECT_TRUE(view.AddStation(BattlePetState::PickUp));
    EXPECT_FALSE(view.ContainsState(BattlePetState::Idle));
    EXPECT_TRUE(view.isPickUp);
    EXPECT_FALSE(second->petView->isPickUp) << "the other pet plays nothing of it";
    // The pick-up clip lasts 1 second, so 1.1 seconds are enough to see it end.
    Loop::Advance(1.1f);
    EXPECT_FALSE(view.isPickUp) << "the pick-up ends with its clip";
}

TEST_F(BattlePetTest, APetTalksByTheChanceOfItsIdleKindAndNotWithoutLines) {
    BattlePetView& view = *first->petView;
    struct Case {
        std::string petTalk;
        std::vector<bool> talks;  // for kinds 0, 1 and 2
    };
    // In the first text, kind 0 has the chance 1 and the lines pet_a and pet_b, kind 1 has the
    // chance 0 and the line pet_c, and kind 2 has no entry. A text without entries, or an empty
    // one, lets no kind talk.
    for (const Case& c : std::vector<Case>{{"talk@1|pet_a#pet_b@0|pet_c", {true, false, false}},
                                           {"talk", {false, false, false}},
                                           {"", {false, false, false}}}) {
        first->petInfo->basicData->petTalk = c.petTalk;
        // The view works from what InitTalkData read, so it has to be called again after each
        // change of petTalk.
        view.InitTalkData();
        for (int kind = 0; kind < 3; ++kind) {
            // The answer is a random draw, so it is asked twenty times; with chances of exactly 1
            // and 0 no draw may differ.
            for (int draw = 0; draw < 20; ++draw) {
                ASSERT_EQ(view.canTalk(kind), c.talks[kind]) << c.petTalk << " kind " << kind;
            }
        }
    }
    first->petInfo->basicData->petTalk = "talk@1|pet_a#pet_b";
    view.InitTalkData();
    std::set<std::string> said;
    // With two lines to draw from, two hundred draws make it all but impossible to miss one by bad
    // luck.
    for (int draw = 0; draw < 200; ++draw)
        said.insert(view.GetTalkContent(0));
    EXPECT_EQ(said, (std::set<std::string>{"pet_a", "pet_b"})) << "each line comes up, the last one too";
    // A kind beyond the entries gives an empty text and not an error.
    EXPECT_EQ(view.GetTalkContent(3), "");
}

TEST_F(BattlePetTest, TheOpponentsHealingPetHealsItUpToItsHealthAndArmourOnlyWhileItLivesAndGivesItItsBuff) {
    const auto row = New<PetSkillData>();
    row->args = "30";
    row->buffId = 9901;
    struct Case {
        int curHp;
        int healed;
    };
    // The skill adds the 30 of args and stops at 150: 110 becomes 140, while 140 would become 170
    // and ends at 150. Zero stays zero, so healing cannot revive.
    for (const Case& c : std::vector<Case>{{40, 70}, {110, 140}, {140, 150}, {0, 0}}) {
        const Ptr<PVPRole> opponent = Opponent(c.curHp);
        first->petSkill = New<PetSkillHeal>(row, first);
        EventCenter::SendEvent(EventType::Battle, EventID::PetSkillReleaseOut, Ref<BattlePet>(first));
        EXPECT_EQ(opponent->dataCtrl->curHp, c.healed) << "from " << c.curHp << ": a dead opponent stays dead";
        // The next case sends its event for the same pet, so the old skill is ended before another
        // takes its place.
        first->petSkill->Dispose();
    }
    const Ptr<PVPRole> opponent = Opponent(40);
    // Calls AddBuff directly on a temporary skill, so the buff is tested apart from the healing.
    // Buff 9901 is the row added by the fixture.
    PetSkillHeal(row, first).AddBuff({});
    EXPECT_TRUE(opponent->buffCtrl->IsHaveBuff(9901)) << "the owner takes the buff, the opponent as well";
}

TEST_F(BattlePetTest, TheOpponentsPetHealsItBelowItsHealthAndArmourAndFollowsItOnlyWhenItIsNotIdle) {
    struct Case {
        int curHp;
        bool isIdle;
        BTNodeResult canAddBlood;
        BTNodeResult follows;  // from 5 units away
    };
    // IfCanAddBlood compares with 150, not with the health of 100, so 120 still succeeds and 150
    // fails. IfPetFollowRole fails for an idle opponent and for one at zero, although
    // IfCanAddBlood succeeds at zero.
    for (const Case& c : std::vector<Case>{{40, false, BTNodeResult::Success, BTNodeResult::Success},
                                           {120, false, BTNodeResult::Success, BTNodeResult::Success},
                                           {150, false, BTNodeResult::Failed, BTNodeResult::Success},
                                           {120, true, BTNodeResult::Success, BTNodeResult::Failed},
                                           {0, false, BTNodeResult::Success, BTNodeResult::Failed}}) {
        SCOPED_TRACE(testing::Message() << c.curHp << (c.isIdle ? " idle" : ""));
        const Ptr<PVPRole> opponent = Opponent(c.curHp);
        if (c.isIdle) opponent->AddStation(PVPRoleState::Idle);
        // The opponent stands at the origin, so this sets the five units between the two.
        first->petView->Owner().SetPosition(Vector3(0, 0, 5));
        EXPECT_EQ(Leaf("IfCanAddBlood"), c.canAddBlood);
        EXPECT_EQ(Leaf("IfPetFollowRole"), c.follows);
    }
}

TEST_F(BattlePetTest, APetWithoutALookStaysOutOfTheFightAndTheBattleGoesOn) {
    const Ptr<Pet> pet = Hatched(kGreenEgg);
    // Changes the skin row itself to a model that does not exist, before Init reads it.
    pets.GetPetSkinDataById(Row(*pet).petSkin)->petSkinModel = "PetWithoutALook";
    const Ptr<BattlePet> battlePet = New<BattlePet>();
    bool isReady = false;
    Testing::ExpectedErrors errors;
    battlePet->Init(nullptr, pet, nullptr, Unowned([&isReady] { isReady = true; }));
    EXPECT_TRUE(isReady) << "the set-up calls back at once rather than waiting for ever";
    EXPECT_FALSE(battlePet->petView);
    EXPECT_FALSE(battlePet->petSkill);
    EXPECT_EQ(errors.Take().size(), 1u);
    // These calls must get by without a view or a skill, since a battle goes on making them for a
    // pet that stayed out.
    battlePet->ReInit(nullptr);
    battlePet->Pause();
    battlePet->Dispose();
}

}  // namespace
}  // namespace Game
