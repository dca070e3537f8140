/*
 * Checks the marks a battle draws over places and creatures: the marker of the next node, speech
 * bubbles and the execute ring. Most tests share a battle with one zombie and kill it to see which
 * marks end with it. The marker's placement is tested apart from any battle, since SceneTip::Place
 * works on plain numbers. The test with a resting pet builds its own battle, because it needs a
 * long quiet node and a pet added before the start.
 */
#include <gmock/gmock.h>

#include "engine/base/random.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/core/loop.h"
#include "framework/core/pools/poolable_util.h"
#include "framework/ui/panels/ui_root.h"
#include "game/battle/battle_mediation.h"
#include "game/battle/controllers/battle_pet_ctrl.h"
#include "game/monsters/frame_monster.h"
#include "game/monsters/modules/frame_monster_ctrl.h"
#include "game/monsters/modules/frame_monster_view.h"
#include "game/monsters/monster_component.h"
#include "game/pets/battle_pet.h"
#include "game/pets/battle_pet_view.h"
#include "game/pets/pet_system.h"
#include "game/role/battle_role.h"
#include "game/role/battle_role_view_ctrl.h"
#include "game/role/damage/damage_info.h"
#include "game/support/battle_world.h"
#include "support/player.h"
#include "support/ui_stage.h"
#include "ui/battle/widgets/world_tips.h"

namespace Game::UI {
namespace {

using Testing::BattleWorld;

/// One zombie 10 units ahead of the role.
constexpr std::string_view kOneZombie = R"([{
    "taskInfos": [{"condition": "KillAllMonster"}],
    "monsterWaveDatas": [{"wave": 0, "monsterWaveEndObj": [{"endConditon": "MWED_RemainNMonster", "args": "0"}],
        "monsters": [{"UID": 1, "model": "ZombieArmed", "dataId": 301, "pos": "0_0_10", "angle": "0_180_0"}]}]},
    {"taskInfos": [{"condition": "LiveNSecond", "args": "1"}]}])";

class WorldTipsTest : public testing::Test {
protected:
    WorldTipsTest() {
        world.SetNodes(kOneZombie);
        world.Begin();
        // The marker's distances are reckoned from the role, so the expected numbers depend on it
        // standing at the origin.
        BattleMediation::role->ViewCtrl->SetPosition(Vector3(0, 0.1f, 0), Vector3(0));
        // The zombie does not stand there at once after Begin, so the fixture waits for it. Every
        // test may then rely on zombie being set.
        zombie = BattleWorld::WaitForMonsters(1).front();
    }

    static void Kill(FrameMonster& monster) { BattleWorld::Kill(monster); }

    BattleWorld world;
    Ptr<FrameMonster> zombie;
};

TEST_F(WorldTipsTest, TheNodeMarkerShowsTheFlatDistanceAndStaysOnScreen) {
    const Ref<SceneTip> tip = Testing::PlaceWidget<SceneTip>("SceneTip");
    tip->Init("9.9_30_8.4", UIRoot::MNormalTrans());
    // The fraction is cut off, not rounded. Had the height of 30 been counted, the distance would
    // be over 32.
    EXPECT_EQ(tip->disText->GetText(), "12 m") << "12.98 across the ground, whatever the height";
    tip->DoFade(true);
    Loop::Step();
    EXPECT_GE(tip->Owner().Position().x, SceneTip::kEdge);
    EXPECT_GE(tip->Owner().Position().y, SceneTip::kEdge);

    // This target lies behind the role, and here the marker must stay strictly above the edge
    // distance.
    tip->Init("0_0_-40", UIRoot::MNormalTrans());
    Loop::Step();
    EXPECT_GT(tip->Owner().Position().y, SceneTip::kEdge) << "behind the camera it leaves the bottom to the controls";
}

TEST(SceneTipPlaceTest, TheMarkerKeepsClearOfTheHudCorners) {
    // A wide phone: 1280 by 576 pixels, 0.5 pixels to a canvas unit.
    const Vector2 screen(1280, 576);
    // The results are in pixels while the scale turns canvas units into them: the edge distance of
    // 100 pixels below is 200 units here.
    constexpr float kScale = 0.5f;
    struct Case {
        const char* what;
        Vector3 s;
        Vector2 expected;
    };
    // The third number is the depth, negative behind the camera, where the projected x is
    // mirrored. So 300, left of the middle at 640, means a target on the right, and 1000 means one
    // on the left. The far side limit is 1280 - 100 = 1180, and halfway up is 576 / 2 = 288.
    const Case cases[] = {
        {"in the open middle it stays where the target is", {640, 300, 5}, {640, 300}},
        {"off the left edge it keeps the edge distance", {-50, 300, 5}, {100, 300}},
        {"low on the right it rises above the buttons", {1100, 120, 5}, {1100, 365}},
        {"at the bottom near the weapon bar it moves to its left", {850, 40, 5}, {830, 100}},
        {"high on the left it goes below the role's bars", {200, 560, 5}, {200, 366}},
        {"behind on the right it shows at the right side, above the buttons", {300, 300, -5}, {1180, 365}},
        {"behind on the left it shows at the left side, halfway up", {1000, 300, -5}, {100, 288}},
    };
    for (const Case& c : cases) {
        // Place both reads and writes the side, so each case starts from the same value and does
        // not inherit the last one's.
        bool isRight = true;
        const Vector2 place = SceneTip::Place(c.s, screen, kScale, isRight);
        EXPECT_NEAR(place.x, c.expected.x, 0.5f) << c.what;
        EXPECT_NEAR(place.y, c.expected.y, 0.5f) << c.what;
    }
}

TEST(SceneTipPlaceTest, ATargetStraightBehindKeepsItsSide) {
    const Vector2 screen(1280, 576);
    bool isRight = false;
    // Mirrored, 600 lies only 40 pixels to the right of the middle. That is too little to change
    // sides, so the marker stays on the left and does not jump to and fro.
    EXPECT_LT(SceneTip::Place({600, 300, -5}, screen, 0.5f, isRight).x, 640) << "a little to the right of the middle";
    EXPECT_FALSE(isRight);
    // At 340 pixels from the middle the side is clear, and isRight is switched for the calls to
    // come.
    EXPECT_GT(SceneTip::Place({300, 300, -5}, screen, 0.5f, isRight).x, 640);
    EXPECT_TRUE(isRight);
}

TEST_F(WorldTipsTest, ASpeechBubbleLastsItsSecondsOrUntilItsMonsterDies) {
    const Ref<TalkUITip> silent = TalkUITip::Allocate("TalkUITip");
    silent->ShowTalk(UIRoot::MNormalTrans(), zombie, "towerde102");
    EXPECT_FALSE(silent->Owner().IsActive()) << "a line without its seconds shows no bubble";

    const Ref<TalkUITip> line = TalkUITip::Allocate("TalkUITip");
    // The part after the underscore gives the seconds the bubble stays.
    line->ShowTalk(UIRoot::MNormalTrans(), zombie, "towerde102_3");
    EXPECT_FLOAT_EQ(line->showTime, 3);
    EXPECT_TRUE(line->Owner().IsActive());
    Kill(*zombie);
    // A single step is far less than the 3 seconds, so it is the death and not the timer that ends
    // the bubble.
    Loop::Step();
    EXPECT_FALSE(line->Owner().IsActive());
}

TEST_F(WorldTipsTest, APetsBubbleStandsAtItsTalkerAndOutlivesAnOrdinaryMonstersDeath) {
    const Ptr<BattlePetView> pet = New<BattlePetView>();
    // The bubble attaches to this transform, so the hand-made pet view needs it set before
    // ShowTalk.
    pet->talkerTrans = BattleMediation::role->Trans();
    const Ref<TalkUITip> line = TalkUITip::Allocate("TalkUITip");
    line->ShowTalk(UIRoot::MNormalTrans(), pet, "towerde102_3");
    EXPECT_TRUE(line->Owner().IsActive());
    EXPECT_EQ(line->trans, pet->talkerTrans);
    EXPECT_EQ(line->battlePetView, pet);
    // A bubble keeps its speaker as either a monster or a pet, and the other field stays empty.
    EXPECT_FALSE(line->frameMonster);
    Kill(*zombie);
    Loop::Step();
    EXPECT_TRUE(line->Owner().IsActive()) << "only a boss's death silences a pet";

    const Ref<TalkUITip> stranger = TalkUITip::Allocate("TalkUITip");
    stranger->ShowTalk(UIRoot::MNormalTrans(), New<Object>(), "towerde102_3");
    EXPECT_FALSE(stranger->Owner().IsActive()) << "a speaker that is neither monster nor pet";
}

TEST(PetTalkTest, APetRestingBesideItsOwnerSpeaksOverItsHeadNowAndThen) {
    BattleWorld world;
    // The node lasts 900 seconds, so the battle cannot run out during the wait of up to 300
    // seconds below.
    world.SetNodes(R"([{"taskInfos": [{"condition": "LiveNSecond", "args": "900"}]}])");
    PetSystem& pets = PetSystem::Instance();
    pets.AddPet(8001, nullptr, false);
    pets.ownedPets.back()->Idle();
    pets.ownedPets.back()->Battle();
    // When the pet speaks depends on chance, and the fixed seed makes every run wait the same
    // time.
    Random::Shared().Seed(3);
    world.Begin();
    const Ref<BattlePetView> pet = BattlePetCtrl::Instance().battlePet->petView;
    ASSERT_TRUE(pet);

    // Looks for a bubble that is both showing and a pet's, as the pool's list may hold idle ones
    // too. Without a match it returns an empty Ref, which the callers test as false.
    const auto talking = [] {
        for (const Ref<TalkUITip>& tip : PoolableUtil::GetPoolList<TalkUITip>()) {
            if (tip->Owner().IsActive() && tip->battlePetView) return tip;
        }
        return Ref<TalkUITip>();
    };
    ASSERT_TRUE(Loop::StepUntil([&] { return bool(talking()); }, 300)) << "no word in five minutes of rest";
    EXPECT_TRUE(pet->ContainsState(BattlePetState::Idle)) << "a pet talks only while it idles";

    // The role steps back behind the pet, and sees the bubble standing over it.
    BattleWorld::PlaceRole(pet->Owner().Position() - 3.0f * BattleMediation::role->Trans()->Forward());
    // Lets the view follow the role's new place but stays short, because the bubble must still be
    // up for the screenshot. The next line makes sure of that.
    Loop::Advance(0.2f);
    ASSERT_TRUE(talking());
    Testing::UiStage::Screenshot("battle-pet-talks");
    EXPECT_TRUE(Testing::IsVisible("talkUITipParent/contentText"));
}

TEST_F(WorldTipsTest, AnExecuteRingRunsDownAndEndsWithItsMonster) {
    const Ref<ExecuteTip> ring = ExecuteTip::Allocate(zombie, 4, UIRoot::MNormalTrans());
    Loop::Advance(1);
    // One of the four seconds has passed, 1 / 4 = 0.25, so the ring fills with the time gone by.
    EXPECT_NEAR(ring->cdIcon->fillAmount, 0.25f, 0.02f);
    Kill(*zombie);
    // About three seconds would remain, so only the zombie's death can have ended the ring.
    Loop::Step();
    EXPECT_FALSE(ring->Owner().IsActive());
}

}  // namespace
}  // namespace Game::UI
