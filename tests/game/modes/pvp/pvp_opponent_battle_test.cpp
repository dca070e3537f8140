/*
 * Puts a PVPRole built from a seeded opponent into a running battle with three zombies and checks
 * how it fights, flinches, is held, dies and comes back. Init finishes some frames later through a
 * callback, so each test waits for it before it touches the view, the weapons or the behaviour
 * tree. The tests share state through singletons: the current battle mode decides whether kills
 * and hits score for the opponent, and BattleMediation gives the battle its role and its rival.
 * Time is the loop's own clock, moved on by RunFor and RunUntil. The last test needs no fight and
 * checks that the assets exist.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>

#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/core/loop.h"
#include "engine/io/paths.h"
#include "engine/scene/layers.h"
#include "framework/resources/loading/instantiate.h"
#include "framework/resources/loading/res_mgr.h"
#include "game/battle/battle_mediation.h"
#include "game/battle/controllers/battle_value_ctrl.h"
#include "game/battle/level/level_mgr.h"
#include "game/data/config/item_data.h"
#include "game/data/config/skin_data.h"
#include "game/data/data_system.h"
#include "game/data/player/player_data.h"
#include "game/data/player/player_item_data.h"
#include "game/modes/battle_mode_system.h"
#include "game/modes/pvp/pvp_role.h"
#include "game/modes/pvp/pvp_role_view.h"
#include "game/monsters/frame_monster.h"
#include "game/monsters/modules/frame_monster_run_data.h"
#include "game/monsters/modules/frame_monster_view.h"
#include "game/monsters/monster_component.h"
#include "game/progression/role/skin.h"
#include "game/role/battle_role.h"
#include "game/role/battle_role_view_ctrl.h"
#include "game/role/damage/damage_info.h"
#include "game/support/battle_world.h"
#include "game/support/seeded_opponent.h"
#include "support/expected_errors.h"
#include "support/player.h"
#include "support/test_assets.h"

namespace Game {
namespace {

using Testing::BattleWorld;
using Testing::SeededOpponent;

// The x and z of the birth point in the level data below, with the height left at 0 instead of
// 0.1. The distance checks against it are loose enough to take that in.
constexpr Vector3 kBirth{4, 0, 0};

/// Three zombies beyond the reach of a rifle; the opponent is born to the right of the role.
constexpr std::string_view kThreeZombies = R"([{
    "rolePVPBronPos": "4#0.1#0_0#0#0",
    "taskInfos": [{"condition": "LiveNSecond", "args": "600"}],
    "monsterWaveDatas": [{"wave": 0, "monsterWaveEndObj": [{"endConditon": "MWED_RemainNMonster", "args": "0"}],
        "monsters": [{"UID": 1, "model": "Zombie", "dataId": 101, "pos": "-4_0_62", "angle": "0_180_0"},
                     {"UID": 2, "model": "Zombie", "dataId": 101, "pos": "4_0_64", "angle": "0_180_0"},
                     {"UID": 3, "model": "Zombie", "dataId": 101, "pos": "8_0_66", "angle": "0_180_0"}]}]}])";

void RunFor(float seconds, const std::function<void()>& eachFrame = nullptr) {
    const double end = Clock::Time() + seconds;
    // The end is a time and not a number of steps, so the last step may run slightly past it. The
    // callback comes after each step, which lets a caller notice a state that lasts for a single
    // frame.
    while (Clock::Time() < end) {
        Loop::Step();
        if (eachFrame) eachFrame();
    }
}

/// Until the condition holds, for at most that long.
void RunUntil(float seconds, const std::function<bool()>& condition) {
    const double end = Clock::Time() + seconds;
    // The condition is tested before the first step, so one that already holds costs no time.
    // Running out of time is not reported: the caller must check afterwards what it waited for.
    while (Clock::Time() < end && !condition()) {
        Loop::Step();
    }
}

// Goes straight to the view's hurt handler with no attacker, so the result does not depend on aim,
// range or a weapon.
void Hit(PVPRoleView& view, float damage) {
    view.OnHurt(
        DamageInfo::CreateDamageInfo<DamageInfo_Normal>(nullptr, &view, DamageType::None, "", damage, Vector3(0), 0));
}

class PVPOpponentBattleTest : public testing::Test {
protected:
    // The order matters: the level data is set before the battle begins, the mode is PVP before
    // the opponent can score, and the monsters are there before it is built. The callback refers
    // to a local flag, so the wait must end before the flag goes out of scope. The battle learns
    // of its rival once the rival is complete.
    void SetUp() override {
        world.SetNodes(kThreeZombies);
        world.Begin();
        // Monsters credit the opponent only in a duel.
        BattleModeSystem::Instance().curBattleMode =
            BattleModeSystem::Instance().GetBattleMode(BattleMode::BattleMode_PVP);
        BattleWorld::WaitForMonsters(3);
        // The role looks back, so that only the opponent fights.
        BattleMediation::role->ViewCtrl->SetPosition(Vector3(-4, 0.1f, 0), Vector3(0, 180, 0));
        opponent = New<PVPRole>();
        bool isReady = false;
        opponent->Init(SeededOpponent(), LevelMgr::GetLevelInfo(BattleWorld::kLevel),
                       Unowned([&isReady] { isReady = true; }));
        BattleWorld::WaitUntil([&isReady] { return isReady; }, "the opponent");
        BattleMediation::pvpRole = opponent;
    }

    // The mode system outlives the fixture, so a mode left in place would reach the next test.
    void TearDown() override { BattleModeSystem::Instance().curBattleMode = nullptr; }

    BattleWorld world;
    Ptr<PVPRole> opponent;
};

TEST_F(PVPOpponentBattleTest, ItIsBuiltFromTheSnapshotAtItsBirthPointWithTheRifleInHand) {
    ASSERT_TRUE(opponent->pvpRoleView);
    PVPRoleView& view = *opponent->pvpRoleView;
    // The layer and the tag differ: the opponent lies on its own layer, while its field points are
    // tagged like those of a player.
    EXPECT_EQ(view.Owner().Layer(), Layers::IndexOf("AIPlayer"));
    EXPECT_EQ(view.fieldPointsTag(), "Player");
    EXPECT_FALSE(view.fieldPoints.empty());
    EXPECT_LT(glm::distance(view.Owner().Position(), kBirth), 0.5f);
    ASSERT_GE(opponent->weapons.size(), 3u);
    ASSERT_TRUE(opponent->equipmentCtrl->curWeapon);
    EXPECT_EQ(opponent->equipmentCtrl->curWeapon->weaponType, WeaponType::Rifle);
    for (const Ptr<PVPRoleWeapon>& weapon : opponent->weapons) {
        EXPECT_EQ(weapon->view->Owner().IsActive(), weapon->weaponType == WeaponType::Rifle)
            << EnumName(weapon->weaponType) << ": only the rifle is shown";
        EXPECT_EQ(weapon->location(), weapon->shootPoint) << "a shot comes from the muzzle";
        EXPECT_GT(weapon->leftCount, 0);
    }
    EXPECT_EQ(opponent->dataCtrl->curHp, opponent->dataCtrl->maxHp());
    // Monster shots that seek a player take it for one.
    const Ref<IPlayer> player = view.agent().As<IPlayer>();
    // The agent must lead back to this very opponent, to both its data and its view, or a shot
    // would follow one body and hurt another.
    ASSERT_TRUE(player);
    EXPECT_EQ(player->dataCtrl(), Ref<IPlayerDataCtrl>(opponent->dataCtrl));
    EXPECT_EQ(player->viewCtrl(), Ref<IPlayerViewCtrl>(opponent->pvpRoleView));
    ASSERT_TRUE(view.btTree());
    EXPECT_EQ(view.btTree()->btState(), BTState::Running);
}

TEST_F(PVPOpponentBattleTest, ItRunsFiresDodgesScoresDiesAndReturnsFiveSecondsLater) {
    PVPRoleView& view = *opponent->pvpRoleView;
    // The pistol is left out, so shots fired with it alone would not lower the total.
    const auto ammunition = [this] {
        int total = 0;
        for (const Ptr<PVPRoleWeapon>& weapon : opponent->weapons) {
            if (weapon->weaponType != WeaponType::Pistol) total += weapon->leftCount;
        }
        return total;
    };
    const int full = ammunition();
    bool hasRun = false;
    bool hasShot = false;
    // Running and shooting come and go, so each is remembered once seen; they need not happen in
    // the same frame. The loop ends as soon as both were seen and a score is there, and after 20
    // seconds at the latest.
    RunUntil(20, [&] {
        hasRun = hasRun || opponent->ContainsState(PVPRoleState::Run);
        hasShot = hasShot || opponent->isPlayingShootAnim;
        return hasRun && hasShot && BattleValueCtrl::Instance().pvpAIScore > 0;
    });
    EXPECT_TRUE(hasRun) << "it runs toward the monsters";
    EXPECT_TRUE(hasShot);
    EXPECT_LT(ammunition(), full) << "its shots are paid";
    EXPECT_GT(BattleValueCtrl::Instance().pvpAIScore, 0) << "its hits score for it";

    // For people to look at: the opponent in the fight, seen from behind and to its left.
    const Vector3 at = view.Owner().Position();
    // The role is moved only for the picture, then put back with its back to the fight.
    BattleMediation::role->ViewCtrl->SetPosition(at + Vector3(-2.5f, 0.1f, -5), Vector3(0, 20, 0));
    Loop::Advance(0.3f);
    Testing::SaveScreenshot(Paths::ProgramDir() / "../screenshots" / "pvp_opponent_in_battle.png");
    BattleMediation::role->ViewCtrl->SetPosition(Vector3(-4, 0.1f, 0), Vector3(0, 180, 0));

    // A hit that leaves it healthy makes it flinch and step aside while it keeps firing.
    opponent->isPicking = false;
    const Vector3 before = view.Owner().Position();
    Hit(view, 1);
    ASSERT_TRUE(opponent->isHurtMove);
    bool hasDodged = false;
    // The step to the side is over before the three seconds are, so the state is sampled in each
    // frame; looking once at the end would miss it.
    RunFor(3, [&] { hasDodged = hasDodged || opponent->ContainsState(PVPRoleState::Move); });
    EXPECT_TRUE(hasDodged) << "the dodge step runs";
    EXPECT_FALSE(opponent->isHurtMove) << "and ends";
    EXPECT_GT(glm::distance(view.Owner().Position(), before), 0.3f);

    // Six units from the birth point, so that the return to within one unit of it can't be
    // mistaken for having died there.
    view.Owner().SetPosition(kBirth + Vector3(0, 0, 6));
    // As much damage as its full HP, whatever the fight has left of it.
    Hit(view, static_cast<float>(opponent->dataCtrl->maxHp()));
    ASSERT_TRUE(opponent->ContainsState(PVPRoleState::Die));
    EXPECT_EQ(opponent->dataCtrl->curHp, 0);
    EXPECT_EQ(view.btTree()->btState(), BTState::Paused);
    Hit(view, 10);
    EXPECT_EQ(opponent->dataCtrl->curHp, 0) << "no damage while dead";
    // 4.8 and 0.4 seconds bracket the rebirth: still dead at 4.8, alive at 5.2, so it falls near
    // 5. The tree must stay paused until then, though the flinch and its timers began before the
    // death.
    RunFor(4.8f);
    EXPECT_TRUE(opponent->ContainsState(PVPRoleState::Die)) << "still down";
    EXPECT_EQ(view.btTree()->btState(), BTState::Paused) << "no timer woke its tree";
    RunFor(0.4f);
    EXPECT_FALSE(opponent->ContainsState(PVPRoleState::Die));
    EXPECT_EQ(opponent->dataCtrl->curHp, opponent->dataCtrl->maxHp());
    EXPECT_LT(glm::distance(view.Owner().Position(), kBirth), 1.0f) << "back at the birth point";
    EXPECT_EQ(view.btTree()->btState(), BTState::Running);
}

TEST_F(PVPOpponentBattleTest, NoFlinchOrHoldWakesADeadOpponentAndALongerHoldLengthensTheShorter) {
    PVPRoleView& view = *opponent->pvpRoleView;
    RunFor(1);

    // Counted from here, the first hold ends at 2 s and the second would end at 1 s. At 1.5 s it
    // is still held by the first. The third then runs to 4.5 s, so it is held at 3.7 s, past the
    // first one's end, and free at 4.7 s. The tree must wake once, when the longest hold is over.
    opponent->Imprison(2, nullptr);
    EXPECT_TRUE(opponent->isImprison);
    EXPECT_EQ(view.btTree()->btState(), BTState::Paused);
    opponent->Imprison(1, nullptr);
    RunFor(1.5f);
    EXPECT_TRUE(opponent->isImprison) << "a shorter hold leaves the longer one";
    opponent->Imprison(3, nullptr);
    RunFor(2.2f);
    EXPECT_TRUE(opponent->isImprison) << "a longer one lengthens it";
    RunFor(1);
    EXPECT_FALSE(opponent->isImprison);
    EXPECT_EQ(view.btTree()->btState(), BTState::Running);

    // A flinch and a hold under way when it dies end without resuming its tree, and it comes back once, at 5 s.
    opponent->isPicking = false;
    // The flinch and the half-second hold are both under way when the deadly hit comes, and both
    // run out within the next second. Each would normally wake the tree at its end; here the death
    // has to win.
    Hit(view, 1);
    ASSERT_TRUE(opponent->isPlayingHurtAnim);
    opponent->Imprison(0.5f, nullptr);
    Hit(view, static_cast<float>(opponent->dataCtrl->maxHp()));
    ASSERT_TRUE(opponent->ContainsState(PVPRoleState::Die));
    RunFor(1);
    EXPECT_FALSE(opponent->isImprison);
    EXPECT_EQ(view.btTree()->btState(), BTState::Paused) << "still dead";
    // 5.2 seconds after the death, just past the rebirth.
    RunFor(4.2f);
    ASSERT_FALSE(opponent->ContainsState(PVPRoleState::Die));
    EXPECT_EQ(view.btTree()->btState(), BTState::Running);
    // Moved three units away after the rebirth. A second rebirth would put it back at about 0,
    // while its own walking in one second is given half the distance as room.
    view.Owner().SetPosition(kBirth + Vector3(0, 0, 3));
    RunFor(1);
    EXPECT_GT(glm::distance(view.Owner().Position(), kBirth), 1.5f) << "no second rebirth warps it back";
}

TEST(PVPOpponentSnapshotTest, AnUnknownSkinAndNoRifleStillMakeAnOpponentThatFightsWithWhatItHas) {
    BattleWorld world;
    world.SetNodes(kThreeZombies);
    world.Begin();
    const Ptr<PVPMatchData> match = SeededOpponent();
    // The snapshot is changed before Init, which builds the opponent from it. The skin ids 999 and
    // 998 stand for ones that the game does not know.
    match->playerData->curSkinId = 999;
    match->playerData->curMeleeWeaponSkinId = 998;
    std::erase_if(match->equippedData, [](const Ptr<PlayerEquippedData>& row) {
        return row->itemType == ItemType::Weapon && row->subType == "Rifle";
    });
    const Ptr<PVPRole> opponent = New<PVPRole>();
    bool isReady = false;
    opponent->Init(match, LevelMgr::GetLevelInfo(BattleWorld::kLevel), Unowned([&isReady] { isReady = true; }));
    BattleWorld::WaitUntil([&isReady] { return isReady; }, "the opponent");

    ASSERT_TRUE(opponent->pvpRoleView) << "the first role skin stands in";
    ASSERT_FALSE(opponent->weapons.empty());
    ASSERT_TRUE(opponent->equipmentCtrl->curWeapon);
    // With the rifle gone there is no preferred weapon, so the choice falls to the order of the
    // list. The first one must also be visible, not just current.
    EXPECT_EQ(opponent->equipmentCtrl->curWeapon, opponent->weapons.front()) << "the first firearm is in hand";
    EXPECT_TRUE(opponent->weapons.front()->view->Owner().IsActive());
    EXPECT_EQ(opponent->pvpRoleView->btTree()->btState(), BTState::Running);
}

TEST(PVPOpponentSnapshotTest, AnOpponentWhoseLookDoesNotLoadIsReadyWithoutItAndTheBattleGoesOn) {
    BattleWorld world;
    world.SetNodes(kThreeZombies);
    world.Begin();
    // An unknown skin stands in with the first role skin, whose look a damaged copy hides.
    const Ptr<PVPMatchData> match = SeededOpponent();
    match->playerData->curSkinId = 999;
    // The name is put together from the first role skin, because that is the look which the
    // unknown id 999 falls back on. Damaging any other prefab would leave this opponent whole.
    const std::string look = "PVPRole_" + Skin::GetSkins(SkinType::Role).at(0)->skinData->skin;
    // A tag that breaks off cannot be parsed. It has to be mounted before Init loads the look, and
    // the error collector below must be there by then too.
    Testing::MountAssets({{ResMgr::GetFullName(look + ResSuffix::prefab), "<Object"}});
    Testing::ExpectedErrors errors;
    const Ptr<PVPRole> opponent = New<PVPRole>();
    bool isReady = false;
    opponent->Init(match, LevelMgr::GetLevelInfo(BattleWorld::kLevel), Unowned([&isReady] { isReady = true; }));
    // Ready must be reported even without a look, or whoever waits for the opponent would never go
    // on.
    BattleWorld::WaitUntil([&isReady] { return isReady; }, "the opponent");

    EXPECT_FALSE(opponent->pvpRoleView);
    EXPECT_FALSE(errors.Take().empty()) << "the damaged look is logged";
}

/// An opponent of that seed, standing still with its tree stopped.
Ptr<PVPRole> StillOpponent(std::size_t seed) {
    // Needs a battle that has begun. Stopping the tree ends its decisions, and the second call
    // ends a movement already under way, so a test can place, aim and fire the opponent by hand.
    // The caller makes it the battle's rival.
    const Ptr<PVPRole> opponent = New<PVPRole>();
    bool isReady = false;
    opponent->Init(SeededOpponent(seed), LevelMgr::GetLevelInfo(BattleWorld::kLevel),
                   Unowned([&isReady] { isReady = true; }));
    BattleWorld::WaitUntil([&isReady] { return isReady; }, "the opponent");
    opponent->pvpRoleView->btTree()->Stop();
    opponent->pvpRoleView->StopMoveNow();
    return opponent;
}

TEST(PVPOpponentWeaponsTest, EveryKindOfFirearmHurtsTheMonsterItAimsAt) {
    BattleWorld world;
    world.SetNodes(kThreeZombies);
    world.Begin();
    BattleModeSystem::Instance().curBattleMode = BattleModeSystem::Instance().GetBattleMode(BattleMode::BattleMode_PVP);
    const std::vector<Ptr<FrameMonster>> zombies = BattleWorld::WaitForMonsters(3);
    BattleMediation::role->ViewCtrl->SetPosition(Vector3(-4, 0.1f, 0), Vector3(0, 180, 0));

    std::set<WeaponType> tried;
    // Two seeds, because the kinds checked at the end must turn up between them. A kind that the
    // first opponent has tried is skipped for the second.
    for (const std::size_t seed : {0u, 1u}) {
        const Ptr<PVPRole> opponent = StillOpponent(seed);
        BattleMediation::pvpRole = opponent;
        PVPRoleView& view = *opponent->pvpRoleView;
        for (const Ptr<PVPRoleWeapon>& weapon : opponent->weapons) {
            if (!tried.insert(weapon->weaponType).second) continue;
            // An earlier weapon may have killed its target, so each takes the first zombie still
            // living and fills up its HP. Any drop below that full value then comes from the
            // weapon under test.
            const auto living = std::ranges::find_if(zombies, [](const auto& each) { return each->IsLiving(); });
            ASSERT_NE(living, zombies.end());
            FrameMonster& target = **living;
            target.RunData->curHp = target.RunData->maxHp;
            opponent->targetMonster = &target;
            // The weapon in hand, the role's property and the visible model are switched together
            // by hand, as the stopped tree does not do it. Left out, one of them would still
            // belong to the weapon before.
            opponent->equipmentCtrl->curWeapon = weapon;
            opponent->dataCtrl->SwitchRoleProperty(weapon->weaponType);
            for (const Ptr<PVPRoleWeapon>& each : opponent->weapons)
                each->SetVisible(each == weapon);
            // Seven units before the zombie on the z axis, looking along +z at it. A zombie still
            // at z 62 would have the opponent at z 55.
            const Vector3 ahead = target.location()->Position() + Vector3(0, 0, -7);
            view.Owner().SetPosition(ahead);
            view.Owner().SetRotation(LookRotation(Vector3(0, 0, 1)));
            const float before = target.RunData->curHp;
            RunUntil(3, [&] {
                // The result is looked at before another shot is fired. A killed target counts as
                // hurt, whatever its HP then reads.
                if (target.RunData->curHp < before || !target.IsLiving()) return true;
                // The zombie may walk on while shots are in the air, so place and aim are renewed
                // each frame to hold the distance at seven.
                view.Owner().SetPosition(target.location()->Position() + Vector3(0, 0, -7));
                view.AimTarget(target.View->MonoComponent->chestPont);
                opponent->equipmentCtrl->Fire();
                return false;
            });
            EXPECT_TRUE(target.RunData->curHp < before || !target.IsLiving()) << EnumName(weapon->weaponType);
            // Aiming leaves the body bent towards the target; it is released before the next
            // weapon takes its pose.
            view.StopIk();
        }
        // The first opponent is ended and hidden before the next one is built, so that only one
        // stands in the field.
        opponent->OnGameEnd(BattleResult::Win);
        view.Owner().SetActive(false);
    }
    EXPECT_TRUE(tried.contains(WeaponType::ShotGun));
    EXPECT_TRUE(tried.contains(WeaponType::RPG));
    EXPECT_GT(BattleValueCtrl::Instance().pvpAIScore, 0);
    // No fixture clears the shared mode for this test, so it does so itself.
    BattleModeSystem::Instance().curBattleMode = nullptr;
}

TEST(PVPOpponentContentTest, EverySkinAndFirearmHasItsTemplateAndEveryTriggerAClipThatEnds) {
    // The world is made but no battle begun: tables, resources and one view are enough here.
    BattleWorld world;
    for (const auto& skin : DataSystem::GetConfigTable<SkinData>()->Rows()) {
        if (skin->type == SkinType::Role)
            EXPECT_TRUE(ResMgr::Has("PVPRole_" + skin->skin, ResSuffix::prefab)) << skin->skin;
        if (skin->type == SkinType::MeleeWeapon) {
            EXPECT_TRUE(ResMgr::Has("PVPRoleWeapon_" + skin->skin, ResSuffix::prefab)) << skin->skin;
        }
    }
    for (const auto& item : DataSystem::GetConfigTable<ItemData>()->Rows()) {
        // The prefix joins directly to the item's prefab name, unlike the skins above, which take
        // an underscore.
        if (item->type == ItemType::Weapon)
            EXPECT_TRUE(ResMgr::Has("PVP" + item->prefabName, ResSuffix::prefab)) << item->ID;
    }

    // One role prefab stands for the others: the clip lengths are asked of this view alone.
    const Ref<PVPRoleView> view =
        ResKitExstensions::Instantiate<PVPRoleView>(ResMgr::LoadSync("PVPRole_Recruit", ResSuffix::prefab), nullptr);
    ASSERT_TRUE(view);
    std::vector<std::string> triggers = {"AIPlayer@Common@Die01", "AIPlayer@Common@Die02"};
    for (const std::string_view group : {"Common", "Pistol"}) {
        for (const std::string_view suffix :
             {"@Idle", "@FightIdle", "@Sprint", "@HurtLeft", "@HurtRight", "PutDown", "TakeOut"}) {
            // Some suffixes bring their own separator and some do not, so the names come out as
            // AIPlayer@Common@Idle but AIPlayer@CommonPutDown. Two groups of seven make 14 names;
            // with the two deaths and the five shots below, 21 are checked.
            triggers.push_back(Format("AIPlayer@{0}{1}", group, suffix));
        }
    }
    for (const WeaponType kind :
         {WeaponType::Pistol, WeaponType::Rifle, WeaponType::ShotGun, WeaponType::RPG, WeaponType::Sniper}) {
        triggers.push_back("AIPlayer@Up@" + EnumName(kind) + "Shoot");
    }
    for (const std::string& trigger : triggers) {
        EXPECT_GT(view->GetLengthByName(trigger), 0) << trigger;
    }
}

}  // namespace
}  // namespace Game
