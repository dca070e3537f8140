/*
 * Runs the battle HUD in played battles and checks what its widgets show: bars, ammunition,
 * crosshairs, notices, markers, icons and overlays. The tests send the game's events, raise the
 * callbacks of the role and its monsters or change their data, then advance the loop and read the
 * widgets. BattlePanelTest gives its tests a quiet battle that has already begun, while the other
 * suites that need a battle choose their own nodes. Many widgets are pooled or kept in static
 * lists, so a good part of the tests check that a restart, an exit or the next battle finds them
 * put back.
 */
#include <gmock/gmock.h>
#include <cmath>
#include <map>

#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_element.h"
#include "engine/canvas/controls/slider.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/canvas/ui_rect.h"
#include "engine/core/format.h"
#include "engine/core/loop.h"
#include "engine/core/reflection.h"
#include "engine/host/screen.h"
#include "engine/io/paths.h"
#include "framework/core/events/event_center.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/text/localized_text.h"
#include "framework/resources/animation/time_line_object.h"
#include "framework/ui/guide/guide_mgr.h"
#include "framework/ui/panels/ui_mgr.h"
#include "game/battle/battle_flow.h"
#include "game/battle/battle_mediation.h"
#include "game/battle/controllers/battle_role_ctrl.h"
#include "game/battle/level/level_info.h"
#include "game/data/config/entry_data.h"
#include "game/data/config/equipment_data.h"
#include "game/data/config/level_data.h"
#include "game/data/config/monster_data.h"
#include "game/data/data_system.h"
#include "game/data/enums/entry_enums.h"
#include "game/data/enums/role_enums.h"
#include "game/data/event_id.h"
#include "game/data/player/player_cache_data.h"
#include "game/engagement/battle_guide_system.h"
#include "game/modes/battle_mode_lord.h"
#include "game/modes/battle_mode_system.h"
#include "game/monsters/frame_monster.h"
#include "game/monsters/modules/frame_monster_ctrl.h"
#include "game/monsters/modules/frame_monster_run_data.h"
#include "game/monsters/modules/frame_monster_state.h"
#include "game/monsters/modules/frame_monster_view.h"
#include "game/monsters/monster_component.h"
#include "game/monsters/skills/belphegor_aerolite.h"
#include "game/monsters/skills/monster_skill_effect.h"
#include "game/pets/battle_pet.h"
#include "game/progression/handbook_system.h"
#include "game/progression/level_system.h"
#include "game/role/battle_role.h"
#include "game/role/battle_role_data_ctrl.h"
#include "game/role/battle_role_equipment_ctrl.h"
#include "game/role/battle_role_view_ctrl.h"
#include "game/role/buffs/buff.h"
#include "game/role/buffs/buff_ctrl.h"
#include "game/role/controls/joystick.h"
#include "game/role/damage/damage_kinds.h"
#include "game/role/damage/damage_part.h"
#include "game/role/weapons/weapon4battle.h"
#include "game/scene/pickables/monster_drop_objects.h"
#include "game/scene/pickables/pickable_object.h"
#include "game/startup/setting_system.h"
#include "game/support/battle_world.h"
#include "support/player.h"
#include "support/test_assets.h"
#include "ui/battle/battle_mode_name.h"
#include "ui/battle/battle_panel.h"
#include "ui/battle/battle_task.h"
#include "ui/battle/battle_wave.h"
#include "ui/battle/crosshair.h"
#include "ui/battle/crosshair_mgr.h"
#include "ui/battle/widgets/battle_notices.h"
#include "ui/battle/widgets/blood_line.h"
#include "ui/battle/widgets/buff_icons.h"
#include "ui/battle/widgets/flay_text.h"
#include "ui/battle/widgets/fly_bullet_text.h"
#include "ui/battle/widgets/kill_notices.h"
#include "ui/battle/widgets/object_bars.h"
#include "ui/battle/widgets/role_hurt_effect.h"
#include "ui/battle/widgets/screen_markers.h"
#include "ui/battle/widgets/weapon_select.h"
#include "ui/battle/widgets/world_tips.h"

namespace Game::UI {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

class BattlePanelTest : public testing::Test {
protected:
    // The battle is begun here, so a test of this fixture starts with the role and the HUD in
    // place. The accessors below dereference both without a check and depend on that.
    BattlePanelTest() {
        world.SetNodes(Testing::BattleWorld::kQuietNode);
        world.Begin();
        Loop::Advance(0.5f);
    }

    static BattlePanelView& Hud() { return *BattlePanelView::panelView; }
    static BattlePanelViewComponent& Widgets() { return Hud().Widgets(); }
    static BattleRoleDataCtrl& Data() { return *BattleMediation::role->DataCtrl; }
    static BattleRoleEquipmentCtrl& Equipment() { return *BattleMediation::role->EquipmentCtrl; }

    // The value passed is the new health itself, not the loss: a share of 0.6 of 200 passes 120.
    // That is why the same call can also raise the health, as from 0.2 to 0.9, although its kind
    // is Cut.
    static void SetHpShare(float share) {
        Data().ChangeCurHp(ChangeDataType::Cut, true, share * static_cast<float>(Data().roleProperty.r_maxHp));
    }

    // Returns the role's own record, so a write through the reference changes the stock. A missing
    // type throws, which ends the test with the name of the type.
    static BattleBulletsInfo& Stock(BulletType type) {
        for (const Ptr<BattleBulletsInfo>& info : Data().battleBulletsInfos) {
            if (info->bulletType == type) return *info;
        }
        throw std::runtime_error("the role has no stock of " + EnumName(type));
    }

    // Writing the count directly tells nobody, so the HUD is asked to read it again; without that
    // call the counter would keep the old number.
    static void SetStock(BulletType type, int count) {
        Stock(type).curCount = count;
        Hud().ChangeBulletInfo();
    }

    /// Whatever the role wears, it has this much armour, and all of it.
    static void GiveArmour(int maximum) {
        // The maximum is raised before the armour is filled, so that the amount given next fits
        // under it.
        Data().roleProperty.r_maxArmor = maximum;
        Data().ChangeCurArmor(ChangeDataType::Add, true, static_cast<float>(maximum));
    }

    /// The rifle, whose ammunition is counted, unlike the pistol's.
    static BulletType TakeOutTheRifle() {
        for (const Ptr<Weapon4Battle>& weapon : Equipment().weapons) {
            if (weapon->basicData->weaponType != WeaponType::Rifle) continue;
            Equipment().OnPlayerOperate(PlayerOperate::SwitchWeapon, {weapon->basicData->ID});
            // A switch takes time, and until it is over the HUD may still count the ammunition of
            // the old weapon. The wait therefore asks for both the new weapon in hand and the end
            // of the switching.
            Testing::BattleWorld::WaitUntil(
                [&] { return Equipment().currentWeapon == weapon && !Equipment().isSwitchingWeapon; }, "the switch");
            return weapon->basicData->bulletType;
        }
        throw std::runtime_error("the role has no rifle");
    }

    Testing::BattleWorld world;
};

TEST_F(BattlePanelTest, TheHudOpensWithTheRoleAndItsHealthAndArmour) {
    ASSERT_TRUE(BattlePanelView::panelView);
    EXPECT_TRUE(Testing::IsVisible("Battle/status"));
    EXPECT_EQ(Widgets().status->hp->GetText(), std::to_string(Data().curHp));
    EXPECT_EQ(Widgets().status->armor->GetText(), std::to_string(Data().CurArmor));
    EXPECT_FLOAT_EQ(Widgets().status->hpImageTop->GetValue(), 1);
    EXPECT_FALSE(Widgets().controls->teach401->IsActive()) << "past the tutorial the rocket launcher goes unmarked";
}

TEST_F(BattlePanelTest, DamageDropsTheTopBarAtOnceAndTheBottomBarTrailsIt) {
    BattleStatus& status = *Widgets().status;
    SetHpShare(0.6f);
    EXPECT_NEAR(status.hpImageTop->GetValue(), 0.6f, 0.01f);
    EXPECT_FLOAT_EQ(status.hpImageBottom->GetValue(), 1) << "the bottom bar waits for its delay";
    Loop::Advance(1.2f);
    // Without its delay the bottom bar would stand at 0.76 after 1.2 s, as 1 less 1.2 times 0.2.
    // The delay keeps it a little higher, and after 2.4 s it has reached 0.6.
    EXPECT_GT(status.hpImageBottom->GetValue(), 0.65f) << "0.4 of the bar at 0.2 a second takes 2 s";
    EXPECT_LT(status.hpImageBottom->GetValue(), 0.95f);
    Loop::Advance(1.2f);
    EXPECT_NEAR(status.hpImageBottom->GetValue(), 0.6f, 0.01f);

    // From 0.6 down to 0.2 is again 0.4 of the bar, or 2 s after the delay, so both bars have
    // settled before the healing is measured.
    SetHpShare(0.2f);
    Loop::Advance(2.5f);
    EXPECT_TRUE(status.roleNearDeath->IsActive());
    SetHpShare(0.9f);
    EXPECT_LT(status.hpImageTop->GetValue(), 0.9f) << "healing grows the bar in a tween";
    EXPECT_FALSE(status.roleNearDeath->IsActive());
    Loop::Advance(0.6f);  // a heal of 0.5 or more takes 0.3 s, and the bottom bar starts 0.2 s later
    EXPECT_NEAR(status.hpImageTop->GetValue(), 0.9f, 0.01f);
    EXPECT_NEAR(status.hpImageBottom->GetValue(), 0.9f, 0.01f);
}

TEST_F(BattlePanelTest, TheNearDeathWarningShowsAtAThirdOrLessButNotAtZero) {
    const Ref<SceneObject>& warning = Widgets().status->roleNearDeath;
    // The share of 0.9 before the last case puts the warning out, so the case of 0 proves that an
    // empty bar does not switch it on.
    const std::pair<float, bool> cases[] = {{0.5f, false}, {0.3f, true}, {0.1f, true}, {0.9f, false}, {0, false}};
    for (const auto& [share, isShown] : cases) {
        Hud().SetRoleNearDeath(share);
        EXPECT_EQ(warning->IsActive(), isShown) << share;
    }
}

TEST_F(BattlePanelTest, ArmourThatBreaksShowsTheBreakAndOnlyOnce) {
    GiveArmour(100);
    BattleStatus& status = *Widgets().status;
    Data().ChangeCurArmor(ChangeDataType::Cut, true, 0);
    EXPECT_EQ(status.armor->GetText(), "0");
    EXPECT_FLOAT_EQ(status.armorImageTop->fillAmount, 0);
    EXPECT_TRUE(status.armorBreak->IsActive());
    Loop::Advance(1.2f);
    EXPECT_FALSE(status.armorBreak->IsActive());
    // The armour is 0 before this call as well. The break belongs to the fall from above 0, so a
    // repeated 0 must not start it again.
    Data().ChangeCurArmor(ChangeDataType::Cut, true, 0);
    EXPECT_FALSE(status.armorBreak->IsActive()) << "armour that stays at 0 breaks no more";
}

TEST_F(BattlePanelTest, TheCounterOfTheWeaponInHandTurnsRedAtItsThreshold) {
    const BulletType type = TakeOutTheRifle();
    BattleControls& controls = *Widgets().controls;
    const int threshold = 10;

    // The threshold itself counts as low: 11 is plain, 10 is red, and 15 is plain again. The flag
    // isFull drops with the first low count and rises when the count is back above the threshold.
    SetStock(type, threshold + 1);
    EXPECT_EQ(controls.bullet->GetText(), std::to_string(threshold + 1));
    EXPECT_FALSE(controls.bulletTip->IsActive());
    EXPECT_TRUE(Hud().isFull);
    SetStock(type, threshold);
    EXPECT_TRUE(controls.bulletTip->IsActive());
    EXPECT_EQ(controls.bullet->color, Hud().redColor);
    EXPECT_FALSE(Hud().isFull) << "the warning sounds once, until the count is back above it";
    SetStock(type, threshold + 5);
    EXPECT_EQ(controls.bullet->color, Hud().normalColor);
    EXPECT_TRUE(Hud().isFull);
}

TEST_F(BattlePanelTest, TheCountOfTheWeaponInHandFloatsUpFromItsCounterInTheCountersColour) {
    const BulletType type = TakeOutTheRifle();
    const int threshold = 10;
    const Ref<SceneObject> counter = &Widgets().controls->bullet->Owner();
    // Texts that have gone back to their pool can still be found below the counter, so the
    // recycled ones are left out of the list.
    const auto floating = [&counter] {
        std::vector<std::pair<std::string, Color>> texts;
        for (const Ref<FlyBulletText>& text : counter->GetComponentsInChildren<FlyBulletText>()) {
            if (!text->IsRecycled) texts.emplace_back(text->text->GetText(), text->text->color);
        }
        return texts;
    };
    // Taking out the rifle can itself send a count floating, and one text at a time is allowed, so
    // the old one is given time to go.
    Loop::Advance(1);

    SetStock(type, threshold + 1);
    EXPECT_THAT(floating(), ElementsAre(std::pair(std::to_string(threshold + 1), Hud().normalColor)));
    // The count changes while the text for the previous one is still in the air, so no second text
    // starts.
    SetStock(type, threshold + 2);
    EXPECT_EQ(floating().size(), 1u) << "one at a time";
    Loop::Advance(1);
    EXPECT_TRUE(floating().empty()) << "it fades and goes back";

    SetStock(type, threshold);
    EXPECT_THAT(floating(), ElementsAre(std::pair(std::to_string(threshold), Hud().redColor)));
}

/// How opaque the move stick is drawn: the product of the fade groups on it and above it.
float StickOpacity() {
    float opacity = 1;
    // The alphas of nested fade groups multiply, so the walk goes from the stick up to the root:
    // 0.5 inside 0.5 draws at 0.25, and a single 0 anywhere hides the stick.
    for (Ref<SceneObject> object = &BattleMediation::joystick->Owner(); object; object = object->Parent()) {
        if (const Ref<FadeGroup> group = object->GetComponent<FadeGroup>()) opacity *= group->alpha;
    }
    return opacity;
}

TEST_F(BattlePanelTest, TheStickShowsUnderTheFingerOnlyWhenTheSettingsShowItAndMovesTheRoleEitherWay) {
    const Vector2 screen = Screen::Size();
    const Vector2 press{screen.x * 0.3f, screen.y * 0.5f};
    // The third round hides the stick again after it was shown, which a setting read just at the
    // opening would not manage.
    for (const bool isShown : {false, true, false}) {
        SettingSystem::Instance().SetJoystickShow(isShown);
        const Vector3 start = BattleMediation::role->ViewCtrl->Owner().Position();
        Testing::FingerDown(press);
        Testing::FingerMove(press + Vector2(0, 120));
        Loop::Advance(0.5f);
        EXPECT_FLOAT_EQ(StickOpacity(), isShown ? 1.0f : 0.0f) << "shown " << isShown;
        // The role has to walk more than one unit in half a second in both cases, so hiding the
        // stick takes away its picture but not its work.
        EXPECT_GT(glm::distance(BattleMediation::role->ViewCtrl->Owner().Position(), start), 1) << "shown " << isShown;
        // The finger is lifted and the role given time to stop, so that the next round measures
        // from a fresh press and a resting role.
        Testing::FingerUp(press + Vector2(0, 120));
        Loop::Advance(0.5f);
    }
}

TEST_F(BattlePanelTest, ATabWithoutAmmunitionOrForTheWeaponInHandSendsNothing) {
    ASSERT_TRUE(Equipment().currentWeapon);
    int switches = 0;
    const Ptr<Object> listener = New<Object>();
    // The listener counts requests to switch, not switches made, so a request that the equipment
    // would later turn down is noticed too.
    EventCenter::AddListener(EventType::Battle, EventID::PlayerOperate,
                             Bind(listener, [&switches](PlayerOperate operate, const Args&) {
                                 if (operate == PlayerOperate::SwitchWeapon) ++switches;
                             }));
    const BulletType inHand = Equipment().currentWeapon->basicData->bulletType;
    Hud().OnWeaponBtn(inHand);
    EXPECT_EQ(switches, 0) << "the weapon in hand";

    const auto& stocks = Data().battleBulletsInfos;
    // The first stock of another type is taken and emptied, so the refusal that follows comes from
    // the missing ammunition and not from the weapon being in hand.
    const auto other = std::ranges::find_if(
        stocks, [inHand](const Ptr<BattleBulletsInfo>& info) { return info->bulletType != inHand; });
    ASSERT_NE(other, stocks.end());
    (*other)->curCount = 0;
    Hud().OnWeaponBtn((*other)->bulletType);
    EXPECT_EQ(switches, 0) << "no ammunition";
    Loop::Step();
    EXPECT_THAT(Testing::TextsOf("UIRoot"), Contains(HasSubstr("Out of"))) << Testing::DumpUi();
}

TEST_F(BattlePanelTest, APickUpShowsItsCountForASecondAndARefillOnlyItsIcon) {
    BattleNotices& notices = *Widgets().notices;
    // The same event reports both cases. A count of 10000 is taken for a refill and shows no
    // number, while 30 appears as +30; the icon takes the colour of its ammunition in both.
    EventCenter::SendEvent(EventType::Battle, EventID::RolePickUpBullet, BulletType::Normal, 10000);
    EXPECT_FALSE(notices.addBullutTip->IsActive());
    EXPECT_EQ(notices.addBullutIcon->color, Hud().rifleIconColor);

    EventCenter::SendEvent(EventType::Battle, EventID::RolePickUpBullet, BulletType::Rocket, 30);
    EXPECT_TRUE(notices.addBullutTip->IsActive());
    EXPECT_EQ(notices.addBullutCount->GetText(), "+30");
    EXPECT_EQ(notices.addBullutIcon->color, Hud().rpgIconColor);
    Loop::Advance(1.2f);
    EXPECT_FALSE(notices.addBullutTip->IsActive());
}

TEST_F(BattlePanelTest, PickedUpCardsShowOneAtATimeAndEachRestsWhereTheFirstRested) {
    for (int count = 1; count <= 3; ++count)
        EventCenter::SendEvent(EventType::Battle, EventID::PickUpSomething,
                               PickableObjetInfo{"target", count, Quality::Blue});
    const std::vector<Ref<PickUpItem>> cards = SafeObjectPool<PickUpItem>::Instance().GetPoolList(std::nullopt);
    ASSERT_EQ(cards.size(), 3u);
    // One card's time on screen is its way in, its stay and its way out, taken from the card
    // itself so that the test follows the template's timing.
    const float play = cards[0]->durationX + cards[0]->stayTime + cards[0]->durationY;

    const Rect screen{Vector2(0), Screen::Size()};
    std::map<const PickUpItem*, Rect> restingPlaces;
    int crowdedFrames = 0;
    // At 60 frames a second this runs for the time of four cards, which covers the three one after
    // another and leaves a margin.
    for (int frame = 0; frame < static_cast<int>(4 * play * 60); ++frame) {
        Loop::Step();
        int seen = 0;
        for (const Ref<PickUpItem>& card : cards) {
            const Rect place = card->Owner().GetComponent<UIRect>()->ScreenRect();
            // A card counts as seen when it is not fully transparent and at least touches the
            // screen, so a waiting card may exist off screen or faded out.
            if (card->cv->alpha > 0 && place.Overlaps(screen)) ++seen;
            // The effect is active while a card rests. Since try_emplace keeps the first entry for
            // a key, the place recorded is that of the first resting frame.
            if (card->effect->IsActive()) restingPlaces.try_emplace(&*card, place);
        }
        crowdedFrames += seen > 1;
    }
    EXPECT_EQ(crowdedFrames, 0) << "frames on which more than one card is seen";
    ASSERT_EQ(restingPlaces.size(), 3u) << "every card has paused on screen";
    const Rect first = restingPlaces.at(&*cards[0]);
    // Both corners are checked, so the whole card rests on screen. The others are then compared
    // with this place to within one unit.
    EXPECT_TRUE(screen.Contains(first.Min()) && screen.Contains(first.Max()));
    for (const auto& [card, place] : restingPlaces) {
        EXPECT_LT(glm::distance(place.position, first.position), 1.0f) << card->countText->GetText();
    }
}

/// The way out of the pause menu, which hides the HUD before any game end.
void HideFromThePauseMenu() {
    // Neither step leaves the battle, which goes on behind the closed panel, so a caller that
    // wants another one must still call Leave.
    BattlePanelView::panelView->ExitAction();
    UIMgr::CloseUI(UIName::Battle);
}

TEST_F(BattlePanelTest, AHudHiddenBeforeTheGameEndHearsNeitherTheRoleNorTheBattle) {
    HideFromThePauseMenu();
    // The text is taken after the hiding and before the change of health, so that an equal text
    // afterwards means that the HUD no longer listens.
    const std::string shown = Widgets().status->hp->GetText();
    SetHpShare(0.5f);
    EXPECT_EQ(Widgets().status->hp->GetText(), shown) << "the role's data handler went with the HUD";
    const std::string kills = Widgets().feedback->serialKillCount->GetText();
    EventCenter::SendEvent(EventType::Battle, EventID::SerialKillStart, 7);
    EXPECT_EQ(Widgets().feedback->serialKillCount->GetText(), kills);
    world.Leave();

    // A second battle shows that the handlers dropped with the hidden HUD are connected again when
    // it opens anew.
    world.Begin();
    Loop::Advance(0.5f);
    SetHpShare(0.4f);
    EXPECT_EQ(Widgets().status->hp->GetText(), std::to_string(Data().curHp));
    EXPECT_NEAR(Widgets().status->hpImageTop->GetValue(), 0.4f, 0.01f);
}

TEST_F(BattlePanelTest, EachCleanUpPutsTheCrosshairsBackAndTheHidingAndRestartForgetTheNewHandbookEntries) {
    struct CleanUp {
        const char* name;
        void (*run)();
        bool forgetsNewEntries;
    };
    // The flag says whether the clean-up empties the list of new handbook entries, which the exit
    // alone of the three does not do. The hiding comes last because it closes the panel that the
    // other two work on.
    const CleanUp cleanUps[] = {
        {"restart", [] { Hud().RestartAction(); }, true},
        {"exit", [] { Hud().ExitAction(); }, false},
        {"hiding", [] { UIMgr::CloseUI(UIName::Battle); }, true},
    };
    for (const CleanUp& cleanUp : cleanUps) {
        SCOPED_TRACE(cleanUp.name);
        const CrosshairMgr& crosshairs = *Widgets().crosshair->GetComponent<CrosshairMgr>();
        Ref<Crosshair> sprint;
        for (const Ref<Crosshair>& crosshair : crosshairs.allCrosshair) {
            // Each crosshair is set to its hit colour first, so that finding the normal colour
            // afterwards proves that the clean-up put it back.
            crosshair->ResetCrosshair(crosshair->hit);
            if (dynamic_cast<const SprintCrossHair*>(crosshair.Get())) sprint = crosshair;
        }
        ASSERT_TRUE(sprint);
        sprint->Owner().SetActive(true);
        HandbookSystem::Instance().newList.push_back(New<Handbook>());

        cleanUp.run();
        for (const Ref<Crosshair>& crosshair : crosshairs.allCrosshair)
            EXPECT_EQ(crosshair->curColor, crosshair->normal);
        EXPECT_FALSE(sprint->Owner().IsActive()) << "the sprint's crosshair is put away";
        EXPECT_EQ(HandbookSystem::Instance().newList.empty(), cleanUp.forgetsNewEntries);
        // The exit keeps the entry, and the list belongs to a singleton, so it is emptied by hand
        // before the next round.
        HandbookSystem::Instance().newList.clear();
    }
}

TEST_F(BattlePanelTest, TheArmoursFlashesOnScreenAreGoneWhenTheBattleRestartsOrIsLeft) {
    GiveArmour(100);
    BattleStatus& status = *Widgets().status;
    const std::pair<const char*, void (*)()> cleanUps[] = {
        {"restart", [] { Hud().RestartAction(); }},
        {"exit", [] { Hud().ExitAction(); }},
    };
    for (const auto& [name, cleanUp] : cleanUps) {
        SCOPED_TRACE(name);
        Data().ChangeCurArmor(ChangeDataType::Cut, true, 0);
        ASSERT_TRUE(status.armorBreak->IsActive());
        // The cut to 0 brings up the break by itself; the other two flashes are shown by hand so
        // that the clean-up has all three to remove.
        GameObjectEx::Show(status.armorReduce);
        GameObjectEx::Show(status.armorEffect);

        cleanUp();
        EXPECT_FALSE(status.armorBreak->IsActive());
        EXPECT_FALSE(status.armorReduce->IsActive());
        EXPECT_FALSE(status.armorEffect->IsActive());
        // Without new armour the next round's cut to 0 would find it at 0 already, and no break
        // would start.
        Data().ChangeCurArmor(ChangeDataType::Add, true, static_cast<float>(Data().roleProperty.r_maxArmor));
    }
}

TEST_F(BattlePanelTest, AStoryDialogueOnScreenWhenTheBattleIsLeftIsGoneFromTheNextBattlesHud) {
    const auto step = New<PlotSequence>();
    step->description = "exw41";
    EventCenter::SendEvent(EventType::Battle, EventID::ShowPlot, step, std::string("exw41"));
    ASSERT_TRUE(Widgets().notices->other->IsActive());
    // The dialogue is left standing when the HUD is hidden, so the next battle's HUD has to open
    // with its default group shown and the story group put away.
    HideFromThePauseMenu();
    world.Leave();

    world.Begin();
    Loop::Advance(0.5f);
    EXPECT_TRUE(Widgets().defo->IsActive());
    EXPECT_FALSE(Widgets().notices->other->IsActive());
}

}  // namespace
}  // namespace Game::UI

namespace Game::UI {
namespace {

TEST_F(BattlePanelTest, ADamageNumberDriftsByItsResolutionAndNamesAnInstantKill) {
    const Ref<FlayText> number = FlayText::Allocate(Widgets().feedback->flayTextPrefab);
    struct Case {
        int templateDistance;
        int resolution;
        float distance;
    };
    // A scaled distance drops its fraction: 75 x 0.66 is 49 units, 75 x 0.44 is 33.
    const Case cases[] = {{100, 1080, 100}, {100, 720, 66}, {100, 480, 44},
                          {100, 720, 66},   {75, 720, 49},  {75, 480, 33}};
    // The scale is 0.66 at 720 and 0.44 at 480. A height of 720 comes back after 480, where a
    // distance scaled from the last one would give 44 times 0.66, or 29, instead of 66.
    for (const auto& [templateDistance, resolution, distance] : cases) {
        number->normalDistance = templateDistance;
        SettingSystem::Instance().settingData.resolution = resolution;
        number->SetEffectData(true);
        EXPECT_FLOAT_EQ(number->distance, distance) << resolution << ": each call starts from the template's value";
    }
    DamageInfo_Normal hit;
    // The value is rounded to the nearest whole number, so 41.6 reads 42. With the mode YJBS a
    // word takes the number's place.
    hit.SetDamageValue(41.6f);
    EXPECT_EQ(FlayText::TextOf(hit, DeadMode::Normal), "42");
    EXPECT_EQ(FlayText::TextOf(hit, DeadMode::YJBS), ToLocalizationText("uit26"));
    PoolableUtil::Recycle(number);
}

}  // namespace
}  // namespace Game::UI

namespace Game::UI {
namespace {

// Counts the arrows that are out of their pool at this moment, so an arrow whose time is over
// drops out of the count by being recycled.
size_t Arrows() {
    return SafeObjectPool<RoleHurtIndicator>::Instance().GetPoolList(std::nullopt).size();
}

TEST_F(BattlePanelTest, OnlyHitsOnHealthFlashAndEachLeavesAnArrowForTwoSeconds) {
    RoleHurtEffect& effect = *Widgets().feedback->roleHurtEffect;
    // The argument serves just for its type: a new default damage of that type is made and passed
    // on as the base class, which is how the effect receives it.
    const auto hit = [](auto damage) { return Args{Ptr<DamageInfo>(New<decltype(damage)>())}; };
    // The role's armour decides whether a hit reached the health. At 10 the hit is ignored, and at
    // 0 the same call flashes.
    Data().CurArmor = 10;
    effect.OnRoleAddState(RoleState::Hurt, hit(DamageInfo_Normal()));
    EXPECT_FLOAT_EQ(effect.hurtImage->alpha, 0) << "the armour took it";
    EXPECT_EQ(Arrows(), 0u);

    Data().CurArmor = 0;
    effect.OnRoleAddState(RoleState::Hurt, hit(DamageInfo_Buff()));
    EXPECT_EQ(Arrows(), 0u) << "damage over time shows nothing";
    for (int i = 0; i < 3; ++i)
        effect.OnRoleAddState(RoleState::Hurt, hit(DamageInfo_Normal()));
    EXPECT_FLOAT_EQ(effect.hurtImage->alpha, 1);
    EXPECT_EQ(Arrows(), 3u);
    // The two effects have different times: the flash is over after 0.6 s, while the arrows last
    // until 2 s and are looked for at 2.2 s.
    Loop::Advance(0.6f);
    EXPECT_FLOAT_EQ(effect.hurtImage->alpha, 0);
    Loop::Advance(1.6f);
    EXPECT_EQ(Arrows(), 0u);
}

}  // namespace
}  // namespace Game::UI

namespace Game::UI {
namespace {

TEST_F(BattlePanelTest, TheWheelChoosesBySectorAndHoldsTheRoleInItsChoice) {
    BattleControls& controls = *Widgets().controls;
    WeaponSelect& wheel = *controls.weaponSelect;
    GameObjectEx::Show(controls.weaponSelectView);
    EXPECT_TRUE(BattleMediation::role->ContainsState(RoleState::SelectingWeapon));
    wheel.Init({100, 100});

    // A drag is measured from the centre at 100, 100. The first goes 10 left and 30 up, so up wins
    // and gives 2; the second goes 60 left and 20 up and gives 1. With 10 left and 10 down neither
    // side wins, and the tie falls to 4. The last two cases depend on the order, as they expect
    // the 3 left by the case before them.
    const std::pair<Vector2, int> drags[] = {
        {{90, 130}, 2},   // mostly up
        {{40, 120}, 1},   // mostly left, above
        {{90, 90}, 4},    // exactly 45 degrees below: not the diagonal
        {{40, 80}, 3},    // mostly left, below
        {{150, 160}, 3},  // the right half changes nothing
        {{20, 100}, 3},   // nor does straight left
    };
    for (const auto& [position, sector] : drags) {
        wheel.OnDrag(position);
        EXPECT_EQ(wheel.index, sector) << position.x << " " << position.y;
    }

    int switches = 0;
    const Ptr<Object> listener = New<Object>();
    EventCenter::AddListener(EventType::Battle, EventID::PlayerOperate,
                             Bind(listener, [&switches](PlayerOperate operate, const Args&) {
                                 if (operate == PlayerOperate::SwitchWeapon) ++switches;
                             }));
    // The wheel's choice is set to the weapon already held, so confirming it must not ask for a
    // switch.
    wheel.curID = Equipment().currentWeapon->basicData->ID;
    wheel.SwitchWeapon();
    EXPECT_EQ(switches, 0) << "the weapon in hand";
    GameObjectEx::Hide(controls.weaponSelectView);
    EXPECT_FALSE(BattleMediation::role->ContainsState(RoleState::SelectingWeapon));
}

}  // namespace
}  // namespace Game::UI

namespace Game::UI {
namespace {

TEST_F(BattlePanelTest, MissileMarkersGoInTheOrderTheyCameAndAClearingLeavesTheCountAlone) {
    std::vector<Ref<SceneObject>> missiles;
    for (int i = 0; i < 3; ++i) {
        missiles.push_back(SceneObject::Create("Missile"));
        // All three objects bear the same name, under which the dictionary keeps their tips, so
        // one list holds them in the order of the events.
        EventCenter::SendEvent(EventType::Battle, EventID::OnShowShootTips, missiles.back(), true);
    }
    // This is a copy of the list, so the tips can still be looked at after the HUD has taken them
    // out of its own.
    const std::vector<Ref<ShootTips>> tips = ShootTips::shootDic().at("Missile");
    ASSERT_EQ(tips.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EventCenter::SendEvent(EventType::Battle, EventID::OnShootTipsHide, missiles[i]);
        // After explosion 0 the tips 1 and 2 are still shown, after explosion 1 just tip 2, and
        // after explosion 2 none.
        for (int j = 0; j < 3; ++j)
            EXPECT_EQ(tips[j]->isShow, j > i) << "after explosion " << i;
    }
    Hud().RestartAction();
    EXPECT_TRUE(ShootTips::shootDic().empty());
    // The count is read after the restart, and a missile reported with no tips left still adds one
    // to it.
    const int count = Hud().resectIndex;
    EventCenter::SendEvent(EventType::Battle, EventID::OnShootTipsHide, missiles[0]);
    EXPECT_EQ(Hud().resectIndex, count + 1);
}

}  // namespace
}  // namespace Game::UI

namespace Game::UI {
namespace {

TEST_F(BattlePanelTest, TheDistanceLabelNamesTheNearestPointWithoutItsFraction) {
    DistanceItem& label = *Widgets().feedback->distanceItem;
    const Vector3 role = BattleMediation::role->ViewCtrl->Owner().Position();
    const Ref<SceneObject> far = SceneObject::Create("Far");
    const Ref<SceneObject> near = SceneObject::Create("Near");
    // The farther point is given first, so taking the first of the list would show 30. The nearer
    // one at 12.7 must read 12, since the fraction is cut off and not rounded up to 13.
    far->SetPosition(role + Vector3(30, 0, 0));
    near->SetPosition(role + Vector3(0, 0, 12.7f));
    label.Init({far, near});
    // The label works out its text during a frame and just while isShow is set, hence the step
    // before the text is read.
    label.isShow = true;
    Loop::Step();
    EXPECT_EQ(label.disTanceText->GetText(), "12" + ToLocalizationText("exw41"));
    Hud().RestartAction();
    Loop::Step();
    EXPECT_EQ(label.disTanceText->GetText(), "") << "a restart switches it off";
}

}  // namespace
}  // namespace Game::UI

namespace Game::UI {
namespace {

TEST_F(BattlePanelTest, AMarkerPointsAtAnObjectUntilThatObjectTakesItAway) {
    InteractiveItemTips& marker = *Widgets().feedback->commonTips;
    EXPECT_FALSE(marker.Owner().IsActive());
    const Ref<SceneObject> item = SceneObject::Create("Item");
    const Ref<SceneObject> other = SceneObject::Create("Other");

    EventCenter::SendEvent(EventType::Battle, EventID::CommonTips, item, true);
    Loop::Step();
    EXPECT_TRUE(marker.Owner().IsActive());
    EXPECT_EQ(marker.tipsPos, item);
    // The event names the object that gives the marker up. Since the marker belongs to another
    // one, this request changes nothing.
    EventCenter::SendEvent(EventType::Battle, EventID::CommonTips, other, false);
    EXPECT_TRUE(marker.Owner().IsActive()) << "another object leaves it be";
    EventCenter::SendEvent(EventType::Battle, EventID::CommonTips, item, false);
    EXPECT_FALSE(marker.Owner().IsActive());

    EventCenter::SendEvent(EventType::Battle, EventID::CommonTips, item, true);
    Hud().RestartAction();
    EXPECT_FALSE(marker.Owner().IsActive()) << "a restart takes it away";
}

TEST_F(BattlePanelTest, AnImmunityRisesForItsTimeAndAnObjectNumberDriftsWithinItsDistance) {
    // The monster passed is an empty reference, so the word has to appear without one to stand
    // over.
    EventCenter::SendEvent(EventType::Battle, EventID::MonsterImmunityState, MonsterState::Imprisoned,
                           Ref<FrameMonster>());
    const auto words = SafeObjectPool<ObjFlyTextImmunity>::Instance().GetPoolList(std::nullopt);
    ASSERT_EQ(words.size(), 1u);
    EXPECT_EQ(words[0]->showText->GetText(), ToLocalizationText("IMMUNITY"));
    Loop::Advance(1.7f);
    EXPECT_TRUE(SafeObjectPool<ObjFlyTextImmunity>::Instance().GetPoolList(std::nullopt).empty());

    const Ref<ObjFlyText> number = ObjFlyText::Allocate("ObjFlyText");
    number->distance = 50;
    const Ptr<DamageInfo> hit = New<DamageInfo_Normal>();
    hit->SetDamageValue(12);
    float lowest = 0, highest = 0;
    // The sideways offset is drawn anew at each Init, so many draws probe its range. For a
    // distance of 50 that is -50 to 49, with the upper end left out.
    for (int i = 0; i < 400; ++i) {
        number->Init(hit, nullptr, ObjFlyText::showParent);
        lowest = std::min(lowest, number->offsetX);
        highest = std::max(highest, number->offsetX);
    }
    EXPECT_EQ(number->bloodText->GetText(), "12");
    EXPECT_GE(lowest, -50);
    EXPECT_LE(highest, 49);
    EXPECT_EQ(number->Owner().Parent(), ObjFlyText::showParent) << "the HUD gives object numbers their layer";
    PoolableUtil::Recycle(number);
}

TEST_F(BattlePanelTest, ObjectNumbersShowThePlainValueAndBothWordsAndNumbersFadeByTheirTemplatesCurve) {
    // The volume's component is created through its registered type name and used through the
    // damage maker interface, so the test needs no header for the class.
    const Ref<IDamageMaker> volume =
        SceneObject::Create("Volume")->AddComponent(*Type::Find("Game.DamageObject")).As<IDamageMaker>();
    ASSERT_TRUE(volume);
    const Ptr<DamageInfo> hit =
        DamageInfo::CreateDamageInfo<DamageInfo_Normal>(volume, nullptr, DamageType::None, "", 12, Vector3(0), 0);
    const Ref<ObjFlyText> number = ObjFlyText::Allocate("ObjFlyText");
    // The duration and the curve are set before Init, as that call starts the fade. One second and
    // a straight line make the alpha at half time easy to foretell.
    number->duration = 1;
    number->fadeCureve = Ease::Linear;
    number->Init(hit, nullptr, ObjFlyText::showParent);
    EXPECT_EQ(number->bloodText->GetText(), "12") << "a scene volume's hit on an object is its value";

    const Ref<ObjFlyTextImmunity> word = ObjFlyTextImmunity::Allocate(Widgets().feedback->flyImmunity);
    word->duration = 1;
    word->fadeCureve = Ease::Linear;
    word->Init(Widgets().feedback->flyTextParent, "IMMUNITY");

    // Halfway through, a straight fade has left half; the tweens' own curve would have left a quarter.
    Loop::Advance(0.5f);
    EXPECT_NEAR(number->bloodText->color.a, 0.5f, 0.05f);
    EXPECT_NEAR(word->cv->alpha, 0.5f, 0.05f);
}

}  // namespace
}  // namespace Game::UI

namespace Game::UI {
namespace {

TEST_F(BattlePanelTest, TheOutOfRangeTipFollowsTheCameraAndTheWeakPointsRoundUp) {
    const Ref<SceneObject>& tip = Widgets().feedback->outShootRangeTips;
    Hud().OnMainCameraAddState(MainCameraState::OutIntervalRange, {});
    EXPECT_TRUE(tip->IsActive());
    // Another camera state arrives while the first one lasts. The tip must stay, since just the
    // removal of OutIntervalRange puts it out.
    Hud().OnMainCameraAddState(MainCameraState::Aiming, {});
    EXPECT_TRUE(tip->IsActive());
    Hud().OnMainCameraRemoveState(MainCameraState::OutIntervalRange, {});
    EXPECT_FALSE(tip->IsActive());

    BossBloodLine& boss = *Widgets().bossBloodLine;
    // The event's flag chooses the left weak point. A health of 1 out of 3 is 33.3 percent and
    // reads 34 once rounded up, while the slider keeps the exact third.
    EventCenter::SendEvent(EventType::Battle, EventID::RefreshMammonWeakPoint, true, 1.0f, 3.0f);
    EXPECT_EQ(boss.leftWark->GetText(), "34%");
    EXPECT_NEAR(boss.leftWerakSlider->GetValue(), 1.0f / 3, 1e-4f);
    // A maximum of 0 would make the share a division by zero, so the text has to fall back to 0
    // percent.
    boss.SetBossWeakLine(false, 5, 0);
    EXPECT_EQ(boss.rightWark->GetText(), "0%") << "a weak point without health shows none";
}

}  // namespace
}  // namespace Game::UI

namespace Game::UI {
namespace {

TEST_F(BattlePanelTest, AStoryTimelineHidesTheHudAndItsEndBringsBackTheNearDeathWarning) {
    // The health is put below a third first, so that the warning has a reason to be shown when the
    // HUD comes back after the timeline.
    SetHpShare(0.2f);
    EventCenter::SendEvent(EventType::Battle, EventID::TimeLinePlayBegan, Ref<TimeLineObject>());
    EXPECT_FALSE(Hud().IsActive());
    EventCenter::SendEvent(EventType::Battle, EventID::TimeLinePlayComplete, Ref<TimeLineObject>());
    EXPECT_TRUE(Hud().IsActive());
    EXPECT_TRUE(Widgets().status->roleNearDeath->IsActive());

    EventCenter::SendEvent(EventType::Battle, EventID::ShowLoadTips, true);
    EXPECT_TRUE(Widgets().notices->mask->IsActive());
    EventCenter::SendEvent(EventType::Battle, EventID::ShowLoadTips, false);
    EXPECT_FALSE(Widgets().notices->mask->IsActive());
}

}  // namespace
}  // namespace Game::UI

namespace Game::UI {
namespace {

TEST_F(BattlePanelTest, OnlyTheTabOfTheWeaponInHandStandsOut) {
    ASSERT_TRUE(Equipment().currentWeapon);
    const std::string inHand = EnumName(Equipment().currentWeapon->basicData->bulletType);
    BattleControls& controls = *Widgets().controls;
    ASSERT_EQ(controls.weaponCGs.size(), 4u);
    ASSERT_EQ(controls.bulletSelectTipList.size(), 4u);
    for (size_t i = 0; i < controls.weaponCGs.size(); ++i) {
        // A tab is known by the name of its parent object, which has to equal the name of a bullet
        // type. Renaming either side would leave the weapon in hand without its tab.
        const bool isInHand = controls.weaponCGs[i]->Owner().Parent()->Name() == inHand;
        // The tabs of the other weapons are dimmed to 0.75 and not hidden, and their selection
        // marks are off.
        EXPECT_FLOAT_EQ(controls.weaponCGs[i]->alpha, isInHand ? 1 : 0.75f) << i;
        EXPECT_EQ(controls.bulletSelectTipList[i]->IsActive(), isInHand) << i;
    }
}

}  // namespace
}  // namespace Game::UI

namespace Game::UI {
namespace {

TEST_F(BattlePanelTest, BuffsFlashTheirOverlayAndABrokenSkillShieldShowsForASecond) {
    // Raises the change on the role's callback without giving the role the buff, so the HUD's
    // answer is tested apart from what the buff would do.
    const auto change = [](BuffGroup group, BuffChangeType kind) {
        const Ptr<BuffData> data = New<BuffData>();
        data->group = group;
        data->isShow = true;
        BattleMediation::role->buffCtrl->OnBuffListChange.Raise(New<Buff>(data), kind);
    };
    BattleStatus& status = *Widgets().status;
    change(BuffGroup::Fire, BuffChangeType::Add);
    EXPECT_TRUE(status.fireEffect->IsActive());
    Loop::Advance(1.2f);
    EXPECT_FALSE(status.fireEffect->IsActive());
    change(BuffGroup::Poison, BuffChangeType::Remove);
    EXPECT_FALSE(status.poisonEffect->IsActive()) << "a removal shows nothing";

    // The skill's shield works the other way round from the burning: here it is the removal that
    // shows something, namely the shield closing, for one second.
    change(BuffGroup::ArmorSkill, BuffChangeType::Remove);
    EXPECT_TRUE(status.armorClose->IsActive());
    Loop::Advance(1.1f);
    EXPECT_FALSE(status.armorClose->IsActive());
}

TEST_F(BattlePanelTest, AStoryDialogueHidesTheControlsUntilItEndsAndEnergyBallsFillTheirSlotsInTurn) {
    const auto step = New<PlotSequence>();
    step->description = "exw41";
    BattleNotices& notices = *Widgets().notices;
    EventCenter::SendEvent(EventType::Battle, EventID::ShowPlot, step, std::string("exw41"));
    EXPECT_TRUE(notices.other->IsActive());
    EXPECT_TRUE(notices.battleNpcTalk->Owner().IsActive());
    // The groups to hide come from a list in the HUD's own template. Were it empty, nothing would
    // hide the controls and the checks below would say little.
    ASSERT_FALSE(Widgets().needHideObj.empty());
    EXPECT_FALSE(Widgets().controls->Owner().IsActiveInScene());
    EventCenter::SendEvent(EventType::Battle, EventID::PlotEnd);
    EXPECT_TRUE(Widgets().controls->Owner().IsActiveInScene());

    // The index names the slot for the next ball and runs over three slots, so the third ball
    // brings it back to 0 and the fourth to 1.
    for (const int expected : {1, 2, 0, 1}) {
        EventCenter::SendEvent(EventType::Battle, EventID::OnGetPVPEnergyBall, 1);
        EXPECT_EQ(Hud().ballIndex, expected);
    }
    EXPECT_TRUE(notices.energyBall->Owner().IsActive());
}

TEST_F(BattlePanelTest, AGoldCarrierSilencesSpecialKillsForTwoSecondsAndItsGoldIsNoticed) {
    BattleFeedback& feedback = *Widgets().feedback;
    const auto messages = [] { return SafeObjectPool<BattleMessage>::Instance().GetPoolList(std::nullopt).size(); };
    // While the notice of the carrier's birth is up, a special kill is dropped altogether: neither
    // its mark nor its medals are kept for later.
    EventCenter::SendEvent(EventType::Battle, EventID::OnKlokBorn);
    EXPECT_TRUE(feedback.klokBorn->IsActive());
    EventCenter::SendEvent(EventType::Battle, EventID::SpecialKillTips, DeadMode::Head, 1);
    EXPECT_FALSE(feedback.specialKillTip->Owner().IsActive());
    EXPECT_EQ(messages(), 0u) << "no medals either";

    Loop::Advance(2.1f);
    EXPECT_FALSE(feedback.klokBorn->IsActive());
    EventCenter::SendEvent(EventType::Battle, EventID::SpecialKillTips, DeadMode::Head, 1);
    EXPECT_TRUE(feedback.specialKillTip->Owner().IsActive());
    EventCenter::SendEvent(EventType::Battle, EventID::GetKlokGold, 30);
    // The two messages are the medals for the second head shot and the gold. The earlier kill,
    // which fell within the two seconds, has added none.
    ASSERT_EQ(messages(), 2u);
    EXPECT_EQ(SafeObjectPool<BattleMessage>::Instance().GetPoolList(std::nullopt).back()->contentText2->GetText(),
              "+30");
}

TEST_F(BattlePanelTest, ANameTagOfEachKindFollowsItsTargetUntilTheRestart) {
    const Ref<SceneObject> target = &BattleMediation::role->ViewCtrl->Owner();
    const auto show = [&](const char* name, Battle3DModleName kind) {
        EventCenter::SendEvent(EventType::Battle, EventID::BattleModelNameShow, target, std::string(name), kind);
    };
    BattleNotices& notices = *Widgets().notices;
    // All three tags follow the same target here, and the kind alone decides which one is used, so
    // a mix-up of kinds would show as a wrong name.
    show("Rex", Battle3DModleName::Pet);
    show("Rival", Battle3DModleName::PVPAI);
    show("Rival's pet", Battle3DModleName::NpcPet);
    for (const auto& [tag, name] : {std::pair{notices.petNames, "Rex"}, std::pair{notices.npcName, "Rival"},
                                    std::pair{notices.npcPetName, "Rival's pet"}}) {
        EXPECT_TRUE(tag->Owner().IsActive()) << name;
        EXPECT_EQ(tag->nameText->GetText(), name);
        EXPECT_EQ(tag->trans, target);
    }

    Hud().RestartAction();
    for (const Ref<BattleModeName>& tag : {notices.petNames, notices.npcName, notices.npcPetName})
        EXPECT_FALSE(tag->Owner().IsActive());
}

TEST_F(BattlePanelTest, ShownBuffsGetIconsInTheirRowAndLoseThemOnRemovalAndRestart) {
    // The group stays the same for every buff made here. The sub-type chooses the row, and isShow
    // decides whether the HUD reacts at all.
    const auto buffOf = [](BuffSubType subType, bool isShow) {
        const Ptr<BuffData> data = New<BuffData>();
        data->group = BuffGroup::Fire;
        data->subType = subType;
        data->isShow = isShow;
        return New<Buff>(data);
    };
    const auto icons = [] { return SafeObjectPool<BuffItem>::Instance().GetPoolList(std::nullopt); };
    const auto& change = BattleMediation::role->buffCtrl->OnBuffListChange;
    BattleStatus& status = *Widgets().status;

    change.Raise(buffOf(BuffSubType::Buff, false), BuffChangeType::Add);
    EXPECT_TRUE(icons().empty());
    EXPECT_FALSE(status.fireEffect->IsActive()) << "a hidden buff shows nothing at all";

    const Ptr<Buff> good = buffOf(BuffSubType::Buff, true);
    const Ptr<Buff> bad = buffOf(BuffSubType::DeBuff, true);
    change.Raise(good, BuffChangeType::Add);
    change.Raise(bad, BuffChangeType::Add);
    // The icons are listed in the order in which they were taken from the pool, so the first
    // belongs to the good buff and the second to the bad one.
    ASSERT_EQ(icons().size(), 2u);
    EXPECT_EQ(icons()[0]->Owner().Parent(), status.buffParent);
    EXPECT_EQ(icons()[1]->Owner().Parent(), status.debuffParent);

    change.Raise(good, BuffChangeType::Remove);
    ASSERT_EQ(icons().size(), 1u);
    // The icon is matched by its buff, so taking away the wrong one of the two would be noticed
    // even though the number is right.
    EXPECT_EQ(icons()[0]->buff, bad);

    Hud().RestartAction();
    EXPECT_TRUE(icons().empty());
}

}  // namespace
}  // namespace Game::UI

namespace Game::UI {
namespace {

// With a maximum of 0 a plain division would give NaN for 0 by 0 and infinity for 10 by 0. Hence
// the two kinds of check, the second for temporary armour of 10 over no armour.
TEST_F(BattlePanelTest, AMaximumOfZeroLeavesEveryBarAtANumber) {
    BattleStatus& status = *Widgets().status;
    Data().roleProperty.r_maxHp = 0;
    Data().ChangeCurHp(ChangeDataType::Cut, true, 0);
    EXPECT_FALSE(std::isnan(status.hpImageTop->GetValue()));
    EXPECT_FALSE(status.roleNearDeath->IsActive());

    Data().roleProperty.r_maxArmor = 0;
    Data().onSetTempArmor.Raise(50, true);
    Data().onTempArmorChange.Raise(10);
    EXPECT_FALSE(std::isnan(status.tempArmor->fillAmount));
    EXPECT_FALSE(std::isinf(status.tempArmor->fillAmount));
}

}  // namespace
}  // namespace Game::UI

namespace Game::UI {
namespace {

/// A zombie 10 units ahead of the role.
constexpr std::string_view kOneZombie = R"([{
    "taskInfos": [{"condition": "KillAllMonster"}],
    "monsterWaveDatas": [{"wave": 0, "monsterWaveEndObj": [{"endConditon": "MWED_RemainNMonster", "args": "0"}],
        "monsters": [{"UID": 1, "model": "Zombie", "dataId": 101, "pos": "0_0_10", "angle": "0_180_0"}]}]}])";

// Sends the damage through the monster's own hurt handling, aimed at its body part, so its bar and
// its number appear as in play. The maker may stay empty; the test of the pets passes one, because
// whose pet it is decides what is shown.
void Hit(FrameMonster& monster, float damage, Ref<IDamageMaker> maker = nullptr) {
    const Ref<DamagePart> body = monster.View->MonoComponent->GetDamagePart(MonsterPart::Body);
    monster.Ctrl->DoHurt(
        DamageInfo::CreateDamageInfo<DamageInfo_Normal>(maker, body, DamageType::None, "", damage, Vector3(0), 0),
        body);
}

/// Starts the battle with the role turned from its monsters, so that nothing but the test hits them, and waits for
/// them.
std::vector<Ptr<FrameMonster>> BeginFacingAway(Testing::BattleWorld& world, int monsters) {
    world.Begin();
    Testing::BattleWorld::TurnRoleAway();
    return Testing::BattleWorld::WaitForMonsters(monsters);
}

// Lists the texts of the damage numbers that are out of their pool, so an empty list means that
// each one has been given back.
std::vector<std::string> NumbersShown() {
    std::vector<std::string> texts;
    for (const Ref<FlayText>& number : SafeObjectPool<FlayText>::Instance().GetPoolList(std::nullopt)) {
        texts.push_back(number->bloodText->GetText());
    }
    return texts;
}

TEST(BattlePanelLockers, TheHudsLockersFollowTheGuidesFromItsCreation) {
    // This test makes its own world instead of using the fixture, because the changed template has
    // to be mounted before the battle begins and opens the HUD.
    Testing::BattleWorld world;
    // No shipped HUD carries a locker yet: this one hides a widget when the step "hudStep" starts.
    Testing::MountTemplateWith("ui/battle/Battle.xml", R"(<Widget name="heldBack" size="8">
        <Component type="UIItemLocker" lockImage="none">
          <uIItemLockerConfigs guideOper="OnGuidStepStart" args="hudStep" doSomething="Hide"/> </Component> </Widget>)");
    world.SetNodes(Testing::BattleWorld::kQuietNode);
    world.Begin();
    Loop::Advance(0.5f);
    const Ref<SceneObject> heldBack = BattlePanelView::panelView->Widgets().Owner().FindDescendant("heldBack");
    ASSERT_TRUE(heldBack);
    EXPECT_TRUE(heldBack->IsActive());
    // The name raised equals the argument in the locker's configuration, which is what ties this
    // guide step to the widget.
    GuideMgr::onGuidStepStart.Raise("hudStep", GuideStepType::ButtonClick);
    EXPECT_FALSE(heldBack->IsActive());
}

TEST(BattlePanelMonsterTest, AHitShowsABarAndANumberThatGoBackToTheirPoolsInEveryBattle) {
    Testing::BattleWorld world;
    world.SetNodes(kOneZombie);
    // The second round repeats the first in a new battle, where a bar or number left over from the
    // first would make the counts wrong.
    for (int battle = 0; battle < 2; ++battle) {
        const Ptr<FrameMonster> zombie = BeginFacingAway(world, 1).front();
        Hit(*zombie, 7);
        EXPECT_THAT(NumbersShown(), testing::ElementsAre("7")) << "battle " << battle;
        ASSERT_EQ(BloodLine::List().size(), 1u) << "battle " << battle;
        const Ref<BloodLine> bar = BloodLine::List().front();
        EXPECT_EQ(bar->monster, zombie);
        EXPECT_LT(bar->redHp->fillAmount, 1);

        // The bar stays bound to its monster, so the second hit adds a number but no bar.
        Hit(*zombie, 5);
        EXPECT_EQ(BloodLine::List().size(), 1u) << "a second hit keeps the monster's bar";
        Loop::Advance(2);
        EXPECT_TRUE(NumbersShown().empty()) << "numbers go back once they have faded";

        // This is the battle's one monster, so its death fulfils the task and leads to the win
        // awaited below.
        Testing::BattleWorld::Kill(*zombie);
        EXPECT_TRUE(BloodLine::List().empty()) << "a death takes the bars away";
        world.WaitForPhase("OnGameEnd Win");
        world.Leave();
    }
}

/// Someone other than the player, as the PVP opponent is to its pet.
class OtherOwner final : public Object, public IBattlePetOwner {
public:
    // The owner has no place in the scene. The test needs it just as somebody who is not the
    // player's role.
    Ref<SceneObject> Trans() const override { return nullptr; }
};

TEST(BattlePanelMonsterTest, APetsHitsShowOnlyWhenThePlayersRoleOwnsThePet) {
    Testing::BattleWorld world;
    world.SetNodes(kOneZombie);
    const Ptr<FrameMonster> zombie = BeginFacingAway(world, 1).front();
    const Ptr<OtherOwner> opponent = New<OtherOwner>();
    const Ptr<BattlePet> opponentsPet = New<BattlePet>();
    opponentsPet->owner = opponent;
    const Ptr<BattlePet> playersPet = New<BattlePet>();
    playersPet->owner = BattleMediation::role;

    // The opponent's pet strikes first, while no number or bar exists yet, so the empty lists can
    // be put down to the owner alone.
    Hit(*zombie, 7, opponentsPet);
    EXPECT_TRUE(NumbersShown().empty()) << "the opponent's pet shows no number";
    EXPECT_TRUE(BloodLine::List().empty()) << "nor a health bar";

    Hit(*zombie, 5, playersPet);
    EXPECT_THAT(NumbersShown(), testing::ElementsAre("5"));
    EXPECT_EQ(BloodLine::List().size(), 1u);
    world.Leave();
}

/// A tank 10 units ahead of the role.
constexpr std::string_view kOneTank = R"([{
    "taskInfos": [{"condition": "KillAllMonster"}],
    "monsterWaveDatas": [{"wave": 0, "monsterWaveEndObj": [{"endConditon": "MWED_RemainNMonster", "args": "0"}],
        "monsters": [{"UID": 1, "model": "TankDeal", "dataId": 401, "pos": "0_0_10", "angle": "0_180_0"}]}]}])";

TEST(BattlePanelMonsterTest, ACloseMonstersBarStaysWholeOnScreen) {
    Testing::BattleWorld world;
    world.SetNodes(kOneTank);
    world.Begin();
    const Ptr<FrameMonster> tank = Testing::BattleWorld::WaitForMonsters(1).front();
    Hit(*tank, 7);
    // Close under the tank's chin its head is near the top of the screen, and then above it.
    for (const float z : {8.6f, 8.9f}) {
        // The tank is placed at z 10, so the role stands 1.4 and then 1.1 units in front of it.
        // The nearer it is, the higher the head lies on the screen.
        BattleMediation::role->ViewCtrl->SetPosition(Vector3(0, 0.1f, z), Vector3(0));
        Loop::Step();
        ASSERT_TRUE(tank->View->MonoComponent->IsInCameraView()) << z;
        ASSERT_EQ(BloodLine::List().size(), 1u) << z;
        SceneObject& bar = BloodLine::List().front()->Owner();
        // The rectangle's height is in canvas units while the position is in pixels, so the height
        // is scaled before the two are added. The half pixel below allows for rounding.
        const float height =
            bar.GetComponent<UIRect>()->Height() * bar.GetComponentInParent<CanvasScaler>()->ScaleFactor();
        EXPECT_LE(bar.Position().y + height, static_cast<float>(Screen::Height()) + 0.5f)
            << "the top is on screen " << z;
        EXPECT_GT(bar.Position().y, static_cast<float>(Screen::Height()) / 2) << "it stays over the tank " << z;
    }
}

TEST(BattlePanelMonsterTest, ANumberNearTheTopStaysBelowTheBossBar) {
    Testing::BattleWorld world;
    world.SetNodes(kOneTank);
    world.Begin();
    const Ptr<FrameMonster> tank = Testing::BattleWorld::WaitForMonsters(1).front();
    BossBloodLine& bossBar = *BattlePanelView::panelView->Widgets().bossBloodLine;
    // These nodes have no boss, so the bar gets its view and its monster by hand. It can then be
    // tested with a tank whose numbers start that high.
    bossBar.SetView(BattlePanelView::panelView);
    bossBar.Show(tank);
    // Close under the tank's chin its numbers start at the top of the screen, where the boss bar is.
    BattleMediation::role->ViewCtrl->SetPosition(Vector3(0, 0.1f, 8.9f), Vector3(0));
    Loop::Step();
    Hit(*tank, 7);
    const Rect bar = bossBar.Owner().GetComponent<UIRect>()->ScreenRect();
    // The number moves while it fades, so it is followed for 20 frames. Heights grow upward here:
    // the number's upper edge has to stay under the bar's lower one.
    for (int frame = 0; frame < 20; ++frame) {
        Loop::Step();
        const std::vector<Ref<FlayText>> numbers = SafeObjectPool<FlayText>::Instance().GetPoolList(std::nullopt);
        ASSERT_FALSE(numbers.empty()) << frame;
        for (const Ref<FlayText>& number : numbers) {
            EXPECT_LE(number->Owner().GetComponent<UIRect>()->ScreenRect().Max().y, bar.Min().y + 0.5f) << frame;
        }
    }
}

TEST(BattlePanelMonsterTest, ABlowFromBehindOrTheSidePointsAnArrowThere) {
    Testing::BattleWorld world;
    world.SetNodes(kOneZombie);
    world.Begin();
    const Ptr<FrameMonster> zombie = Testing::BattleWorld::WaitForMonsters(1).front();
    const Ref<BattleRole> role = BattleMediation::role;
    struct Case {
        const char* where;
        float yaw;
        bool isLow;
        int side;
    };
    // The zombie is ahead of a role that faces it; turned away, it is behind, and turned a quarter, at one side.
    const Case cases[] = {{"behind", 180, true, 0}, {"on the left", 90, false, -1}, {"on the right", -90, false, 1}};
    for (const Case& c : cases) {
        role->ViewCtrl->SetPosition(Vector3(0, 0.1f, 0), Vector3(0, c.yaw, 0));
        // A hit that the armour takes shows no arrow, so the armour is emptied before each blow.
        role->DataCtrl->CurArmor = 0;
        Loop::Step();
        role->ViewCtrl->OnHurt(DamageInfo::CreateDamageInfo<DamageInfo_Normal>(
            Ref<IDamageMaker>(zombie.Get()), role->ViewCtrl, DamageType::Physical, "Melee", 1, Vector3(0), 0));
        Loop::Step();
        const auto arrows = SafeObjectPool<RoleHurtIndicator>::Instance().GetPoolList(std::nullopt);
        ASSERT_FALSE(arrows.empty()) << c.where;
        const Vector3 at = arrows.back()->Owner().LocalPosition();
        EXPECT_NEAR(glm::length(Vector2(at)), arrows.back()->radius, 1) << c.where << ": on its ring";
        if (c.isLow) EXPECT_LT(at.y, -arrows.back()->radius * 0.9f) << c.where;
        // The zombie closes in meanwhile, and so lies a little below the eyes.
        if (c.side != 0) EXPECT_GT(at.x * static_cast<float>(c.side), arrows.back()->radius * 0.7f) << c.where;
        // An arrow lasts two seconds. The wait lets this one go, so that the next round's last
        // arrow is its own.
        Loop::Advance(2.5f);
    }
}

template <class T>
Ref<T> CrosshairOf(CrosshairMgr& crosshairs) {
    // The manager holds its crosshairs as the base class, so the wanted one is found by trying the
    // cast on each. If none fits, the test ends with an exception instead of an empty reference.
    for (const Ref<Crosshair>& crosshair : crosshairs.allCrosshair) {
        if (const Ref<T> kind = crosshair.As<T>()) return kind;
    }
    throw std::runtime_error("no such crosshair");
}

// Collects the names of the active crosshairs, so a test can check at once that the right one is
// shown and that no other is.
std::vector<std::string> CrosshairsShown(const CrosshairMgr& crosshairs) {
    std::vector<std::string> shown;
    for (const Ref<Crosshair>& crosshair : crosshairs.allCrosshair) {
        if (crosshair->Owner().IsActive()) shown.push_back(crosshair->Owner().Name());
    }
    return shown;
}

/// A zombie ahead in a battle that a kill does not end.
constexpr std::string_view kZombieAhead = R"([{
    "taskInfos": [{"condition": "LiveNSecond", "args": "600"}],
    "monsterWaveDatas": [{"wave": 0, "monsterWaveEndObj": [{"endConditon": "MWED_RemainNMonster", "args": "0"}],
        "monsters": [{"UID": 1, "model": "Zombie", "dataId": 101, "pos": "0_0_10", "angle": "0_180_0"}]}]}])";

TEST(BattlePanelMonsterTest, TheCrosshairOfTheWeaponInHandSpreadsWithFireAndAHitOfThePlayerFlashesTheMarker) {
    Testing::BattleWorld world;
    world.SetNodes(kZombieAhead);
    const Ptr<FrameMonster> zombie = BeginFacingAway(world, 1).front();
    BattleRoleEquipmentCtrl& equipment = *BattleMediation::role->EquipmentCtrl;
    CrosshairMgr& crosshairs = *BattlePanelView::panelView->Widgets().crosshair->GetComponent<CrosshairMgr>();
    const Ref<HitEffect> marker = crosshairs.Owner().Find("HitMarks/HitMarker")->GetComponent<HitEffect>();
    const Ref<KillEffect> killMarker = crosshairs.Owner().Find("HitMarks/KillMarker")->GetComponent<KillEffect>();

    // The shotgun and the rocket launcher are out of ammunition here, so their crosshairs are shown as a switch to
    // them would.
    for (const WeaponType kind : {WeaponType::ShotGun, WeaponType::RPG}) {
        crosshairs.OnSwitchWeaponStart(kind);
        Loop::Advance(0.2f);
        EXPECT_THAT(CrosshairsShown(crosshairs), ElementsAre(Format("{0}Cross", kind)));
        Testing::SaveScreenshot(Paths::ProgramDir() / "../screenshots" / Format("crosshair-{0}.png", kind));
    }
    // These two weapons are really switched to, and the loop waits for each switch to end. The
    // rifle comes last on purpose, since the rest of the test fires it and measures its crosshair.
    for (const WeaponType kind : {WeaponType::Pistol, WeaponType::Rifle}) {
        for (const Ptr<Weapon4Battle>& weapon : equipment.weapons) {
            if (weapon->basicData->weaponType != kind) continue;
            equipment.OnPlayerOperate(PlayerOperate::SwitchWeapon, {weapon->basicData->ID});
            Testing::BattleWorld::WaitUntil(
                [&] { return equipment.currentWeapon == weapon && !equipment.isSwitchingWeapon; }, "the switch");
        }
        Loop::Advance(0.5f);
        EXPECT_THAT(CrosshairsShown(crosshairs), ElementsAre(Format("{0}Cross", kind)))
            << "only the weapon in hand has a crosshair";
        Testing::SaveScreenshot(Paths::ProgramDir() / "../screenshots" / Format("crosshair-{0}.png", kind));
    }

    const Ref<RifleCrosshair> rifle = CrosshairOf<RifleCrosshair>(crosshairs);
    const auto armAt = [&] { return UIRect::Of(rifle->crossRightImage->Owner()).AnchoredPosition(); };
    // The resting place is measured before the first shot and serves for both later comparisons:
    // the spread must go beyond it and the return must end near it.
    const Vector2 rest = armAt();
    EXPECT_FALSE(marker->Owner().IsActive());
    // The battle began with the role turned away. Here it is turned towards the zombie, so that
    // the shots hit and the marker has something to show.
    BattleMediation::role->ViewCtrl->SetPosition(Vector3(0, 0.1f, 0), Vector3(0));
    Loop::Step();
    equipment.currentWeapon->StartFire();
    Loop::Advance(0.3f);
    const Vector2 spread = armAt();
    EXPECT_GT(spread.x, rest.x + 1) << "the right arm moves out to the upper right";
    EXPECT_GT(spread.y, rest.y + 1);
    EXPECT_TRUE(marker->Owner().IsActive()) << "the shots hit the zombie ahead";
    Testing::SaveScreenshot(Paths::ProgramDir() / "../screenshots/crosshair-hit.png");
    equipment.currentWeapon->StopFire();
    // Three seconds give the arms time to return and the marker time to go out, so that the events
    // sent next start from an idle crosshair.
    Loop::Advance(3);
    EXPECT_LT(armAt().x, spread.x - 1) << "the arms come back once the fire stops";
    EXPECT_NEAR(armAt().x, rest.x, 1.5f);
    EXPECT_FALSE(marker->Owner().IsActive()) << "the marker goes out after its time";

    const Ref<DamagePart> body = zombie->View->MonoComponent->GetDamagePart(MonsterPart::Body);
    // The last argument is what dealt the hit. It is empty here, and the marker answers just to a
    // weapon of the player.
    EventCenter::SendEvent(EventType::Battle, EventID::HitSomthing, Ref<IDamagable>(body), Ref<Object>());
    EXPECT_FALSE(marker->Owner().IsActive()) << "a hit of no weapon of the player shows nothing";
    Testing::BattleWorld::Kill(*zombie);
    // The body part was fetched while the zombie lived and is used again after its death, so this
    // hit counts as the kill and lights both markers.
    EventCenter::SendEvent(EventType::Battle, EventID::HitSomthing, Ref<IDamagable>(body),
                           Ref<Object>(equipment.currentWeapon));
    EXPECT_TRUE(marker->Owner().IsActive());
    EXPECT_TRUE(killMarker->Owner().IsActive()) << "the hit on a dead zombie marks the kill";
    EXPECT_FLOAT_EQ(killMarker->line1->color.a, 1);
    Loop::Advance(1);
    EXPECT_FLOAT_EQ(killMarker->line1->color.a, 0) << "the kill marker fades out";

    // Sprinting replaces the weapon's crosshair with its own, and the end of the sprint must bring
    // back the rifle's, not just put the other away.
    BattleMediation::role->AddStation(RoleState::Sprint);
    EXPECT_THAT(CrosshairsShown(crosshairs), ElementsAre("SprintCross"));
    BattleMediation::role->RemoveStation(RoleState::Sprint);
    EXPECT_THAT(CrosshairsShown(crosshairs), ElementsAre("RifleCross"));
    world.Leave();
}

/// Two zombies, so that the first kill leaves the battle going.
constexpr std::string_view kTwoZombies = R"([{
    "taskInfos": [{"condition": "KillAllMonster"}],
    "monsterWaveDatas": [{"wave": 0, "monsterWaveEndObj": [{"endConditon": "MWED_RemainNMonster", "args": "0"}],
        "monsters": [{"UID": 1, "model": "Zombie", "dataId": 101, "pos": "0_0_10", "angle": "0_180_0"},
                     {"UID": 2, "model": "Zombie", "dataId": 101, "pos": "3_0_10", "angle": "0_180_0"}]}]}])";

template <class T>
size_t OutOfPool() {
    // Counts the objects of the type that are in use now. A count of 0 after a clean-up means that
    // each was given back to its pool.
    return SafeObjectPool<T>::Instance().GetPoolList(std::nullopt).size();
}

// Joins the label and the amount of each message, in the order in which the messages were taken
// from the pool, so one comparison covers texts, amounts and order.
std::vector<std::string> MessagesShown() {
    std::vector<std::string> texts;
    for (const Ref<BattleMessage>& message : SafeObjectPool<BattleMessage>::Instance().GetPoolList(std::nullopt)) {
        texts.push_back(message->contentText1->GetText() + " " + message->contentText2->GetText());
    }
    return texts;
}

TEST(BattlePanelMonsterTest, AKillMarksTheKillAndNoticesItsEarningsAndTheNoticesGoBackInEveryBattle) {
    Testing::BattleWorld world;
    world.SetNodes(kTwoZombies);
    for (int battle = 0; battle < 2; ++battle) {
        const std::vector<Ptr<FrameMonster>> zombies = BeginFacingAway(world, 2);
        const Ptr<FrameMonster>& zombie = zombies.front();
        // The earnings are written into the monster's own data row. Three different amounts make
        // it plain which message belongs to which earning.
        MonsterData& row = *zombie->RunData->monsterData;
        row.exp = 4;
        row.soulFragment = 3;
        row.demonGold = 5;
        BattleFeedback& feedback = *BattlePanelView::panelView->Widgets().feedback;
        EXPECT_FALSE(feedback.killTip->Owner().IsActive());

        EventCenter::SendEvent(EventType::Battle, EventID::SpecialKillTips, DeadMode::Head, 2);
        EXPECT_TRUE(feedback.specialKillTip->Owner().IsActive()) << "battle " << battle;
        EXPECT_THAT(MessagesShown(), ElementsAre("Medals +2")) << "two for a head shot";
        // The two pick-ups differ in count and quality and give two cards, both under the parent
        // that the HUD sets aside for them.
        EventCenter::SendEvent(EventType::Battle, EventID::PickUpSomething,
                               PickableObjetInfo{"target", 2, Quality::Blue});
        EventCenter::SendEvent(EventType::Battle, EventID::PickUpSomething,
                               PickableObjetInfo{"target", 1, Quality::Gray});
        ASSERT_EQ(OutOfPool<PickUpItem>(), 2u);
        EXPECT_EQ(SafeObjectPool<PickUpItem>::Instance().GetPoolList(std::nullopt).front()->Owner().Parent(),
                  feedback.pickUpObjParent);

        Testing::BattleWorld::Kill(*zombie);
        EXPECT_TRUE(feedback.killTip->Owner().IsActive());
        // The notices of the earnings are looked for a moment after the kill, and they must follow
        // the medals that were noticed before it.
        Loop::Advance(0.05f);
        EXPECT_THAT(MessagesShown(), ElementsAre("Medals +2", "Experience +4", "Soul fragments +3", "Demon gold +5"))
            << "battle " << battle;
        Loop::Advance(1);
        EXPECT_FALSE(feedback.killTip->Owner().IsActive()) << "the mark goes";

        // The second zombie is the last one, so its death ends the battle. After leaving it both
        // the objects in use and those waiting their turn must be gone.
        Testing::BattleWorld::Kill(*zombies.back());
        world.WaitForPhase("OnGameEnd Win");
        world.Leave();
        EXPECT_EQ(OutOfPool<PickUpItem>(), 0u) << "battle " << battle;
        EXPECT_EQ(PickUpItem::waitingCount(), 0u);
        EXPECT_EQ(OutOfPool<BattleMessage>(), 0u);
        EXPECT_EQ(BattleMessage::waitingCount(), 0u);
    }
}

TEST(BattlePanelMonsterTest, ARestartSendsTheCardsNoticesAndWorldTipsBackAndRestartsTheWavePanel) {
    Testing::BattleWorld world;
    world.SetNodes(kTwoZombies);
    world.Begin();
    BattleFeedback& feedback = *BattlePanelView::panelView->Widgets().feedback;
    for (int count = 1; count <= 3; ++count)
        EventCenter::SendEvent(EventType::Battle, EventID::PickUpSomething,
                               PickableObjetInfo{"target", count, Quality::Blue});
    BattleMessage::Allocate(BattleMessageType::Exp, 5, feedback.battleMessageParent);
    BattleMessage::Allocate(BattleMessageType::DemonGold, 5, feedback.battleMessageParent);
    ASSERT_EQ(OutOfPool<PickUpItem>(), 3u);
    const Ptr<FrameMonster> zombie = Testing::BattleWorld::WaitForMonsters(2).front();
    EventCenter::SendEvent(EventType::Battle, EventID::TalkUITip, zombie.Get(), std::string("exw41_2"));
    // Adding the state Born once more raises the arrow that marks a birth, so the restart has one
    // to remove even if those of the real births are over.
    zombie->State->AddStation(MonsterState::Born);
    ASSERT_EQ(OutOfPool<TalkUITip>(), 1u);
    BattleWave& wave = *BattleWave::staticWave;
    // The wave panel is put into the middle of its work by hand, with its count-down flag set and
    // its completion tip shown, so the restart has something to undo.
    wave.isCdShow = true;
    GameObjectEx::Show(wave.completeTip);

    BattlePanelView::panelView->RestartAction();
    EXPECT_EQ(OutOfPool<PickUpItem>(), 0u);
    EXPECT_EQ(PickUpItem::waitingCount(), 0u);
    EXPECT_EQ(OutOfPool<BattleMessage>(), 0u);
    EXPECT_EQ(BattleMessage::waitingCount(), 0u);
    EXPECT_EQ(OutOfPool<TalkUITip>(), 0u);
    EXPECT_EQ(OutOfPool<MonsterUITip>(), 0u);
    EXPECT_FALSE(wave.isCdShow);
    EXPECT_FALSE(wave.completeTip->IsActive());

    // A card flag or queue left over from before the restart would keep this card waiting. That it
    // runs shows that the static state was reset as well.
    EventCenter::SendEvent(EventType::Battle, EventID::PickUpSomething, PickableObjetInfo{"target", 2, Quality::Blue});
    EXPECT_EQ(OutOfPool<PickUpItem>(), 1u) << "a card after the restart is the only one";
    EXPECT_TRUE(PickUpItem::isPickUpItemRun());
}

TEST(BattlePanelMonsterTest, AMonstersShotInFlightIsPutAwayByEveryCleanUpOfTheHud) {
    struct CleanUp {
        const char* name;
        void (*run)();
    };
    const CleanUp cleanUps[] = {
        {"restart", [] { BattlePanelView::panelView->RestartAction(); }},
        {"exit", [] { BattlePanelView::panelView->ExitAction(); }},
        {"hiding", [] { UIMgr::CloseUI(UIName::Battle); }},
    };
    Testing::BattleWorld world;
    world.SetNodes(kTwoZombies);
    world.Begin();
    const Ptr<FrameMonster> zombie = Testing::BattleWorld::WaitForMonsters(2).front();
    for (const CleanUp& cleanUp : cleanUps) {
        SCOPED_TRACE(cleanUp.name);
        const Ref<MonsterSkillEffect> shell = MonsterSkillEffect::Allocate("Skill_TankShell", zombie.Get(), 0);
        shell->Play(nullptr, Vector3(0, 1, 5), Vector3(0), Vector3(0), Vector3(1));
        // A minute of life is far longer than the test needs, so if the shell disappears, it is
        // the clean-up that took it.
        shell->SetAliveDuration(60);
        ASSERT_EQ(MonsterSkillEffect::effectList().size(), 1u);

        // The list of effects, the pool and the object itself are checked, because a shell could
        // leave one and still be flying in another.
        cleanUp.run();
        EXPECT_TRUE(MonsterSkillEffect::effectList().empty());
        EXPECT_EQ(OutOfPool<MonsterSkillEffect>(), 0u);
        EXPECT_FALSE(shell->Owner().IsActive());
    }
    world.Leave();
}

TEST(BattlePanelMonsterTest, WorldTipsAppearOnTheirEventsAndGoBackToTheirPoolsInEveryBattle) {
    Testing::BattleWorld world;
    world.SetNodes(kTwoZombies);
    for (int battle = 0; battle < 2; ++battle) {
        world.Begin();
        BattleMediation::role->ViewCtrl->SetPosition(Vector3(0, 0.1f, 0), Vector3(0, 0, 0));
        const std::vector<Ptr<FrameMonster>> zombies = Testing::BattleWorld::WaitForMonsters(2);
        BattlePanelViewComponent& widgets = BattlePanelView::panelView->Widgets();
        // The node's own births may be over, with their arrows, by the time both stand ready.
        const size_t arrows = OutOfPool<MonsterUITip>();
        zombies.front()->State->AddStation(MonsterState::Born);
        // The comparison is with the count taken just before, so arrows left from the real births
        // do not disturb it.
        ASSERT_EQ(OutOfPool<MonsterUITip>(), arrows + 1) << "an arrow for a monster born, battle " << battle;
        EXPECT_EQ(SafeObjectPool<MonsterUITip>::Instance().GetPoolList(std::nullopt).back()->Owner().Parent(),
                  widgets.feedback->monsterUITipParent);

        Loop::Advance(0.1f);
        // The zombie has to be in the camera's view before it is made stiff, so that its tip has a
        // place on the screen.
        ASSERT_TRUE(zombies.front()->View->MonoComponent->IsInCameraView());
        zombies.front()->State->AddStation(MonsterState::Stiff, {2.0f});
        ASSERT_EQ(OutOfPool<ExecuteTip>(), 1u) << "battle " << battle;
        EXPECT_EQ(SafeObjectPool<ExecuteTip>::Instance().GetPoolList(std::nullopt).front()->monster, zombies.front());

        EventCenter::SendEvent(EventType::Battle, EventID::TalkUITip, zombies.back().Get(), std::string("exw41_2"));
        EXPECT_EQ(OutOfPool<TalkUITip>(), 1u);

        const Ref<SceneTip>& marker = widgets.notices->sceneTip;
        // The place is a text of three parts joined by underscores, read as x, y and z, so the
        // marker's z becomes 20. The marker then needs its fade before its alpha is 1.
        EventCenter::SendEvent(EventType::Battle, EventID::ShowNextNodeTipPosition, std::string("0_1_20"), false);
        Loop::Advance(0.6f);
        EXPECT_FLOAT_EQ(marker->cv->alpha, 1) << "the marker fades in, battle " << battle;
        EXPECT_FLOAT_EQ(marker->pos.z, 20);
        EventCenter::SendEvent(EventType::Battle, EventID::ShowNextNodeTipPosition, std::string(), false);
        Loop::Advance(0.6f);
        EXPECT_FLOAT_EQ(marker->cv->alpha, 0) << "an empty place fades it out";

        Testing::BattleWorld::Kill(*zombies.front());
        Testing::BattleWorld::Kill(*zombies.back());
        world.WaitForPhase("OnGameEnd Win");
        world.Leave();
        EXPECT_EQ(OutOfPool<MonsterUITip>(), 0u) << "battle " << battle;
        EXPECT_EQ(OutOfPool<ExecuteTip>(), 0u);
        EXPECT_EQ(OutOfPool<TalkUITip>(), 0u);
    }
}

}  // namespace
}  // namespace Game::UI

namespace Game::UI {
namespace {

TEST_F(BattlePanelTest, ADescriptionClosesOnASecondTapAndOnlyASkillsOutlastsThreeSeconds) {
    const Ref<SceneObject>& box = Widgets().status->effectOrBuffItem;
    // The last number identifies what is described. A call with the number that is already shown
    // closes the box and sets showDescId to -1, and a third call opens it again.
    Hud().SetBuffOrEffectShow(400, 300, "Burning", "Hurts over time", false, true, 7);
    EXPECT_TRUE(box->IsActive());
    EXPECT_EQ(Widgets().status->effectOrBuffName->GetText(), "Burning");
    Hud().SetBuffOrEffectShow(400, 300, "Burning", "Hurts over time", false, true, 7);
    EXPECT_FALSE(box->IsActive()) << "the second tap on the same icon";
    EXPECT_EQ(Hud().showDescId, -1);

    Hud().SetBuffOrEffectShow(400, 300, "Burning", "Hurts over time", false, true, 7);
    Loop::Advance(3.2f);
    EXPECT_FALSE(box->IsActive());
    // The first flag marks a skill. Such a description has no time limit, so it is still there
    // after 3.2 s, when the buff's has gone.
    Hud().SetBuffOrEffectShow(400, 300, "Shield", "Stops a hit", true, true, 8);
    Loop::Advance(3.2f);
    EXPECT_TRUE(box->IsActive()) << "a skill's description stays";

    // A skill's description that replaces a buff's within its three seconds is not closed by the buff's time.
    Hud().SetBuffOrEffectShow(400, 300, "Burning", "Hurts over time", false, true, 7);
    Loop::Advance(1);
    Hud().SetBuffOrEffectShow(400, 300, "Shield", "Stops a hit", true, true, 8);
    // By now 3.5 s have passed since the buff's description opened and 2.5 s since the skill's. A
    // timer left running by the first would have closed the box.
    Loop::Advance(2.5f);
    EXPECT_TRUE(box->IsActive()) << "the skill's description outlasts the buff's time";
    EXPECT_EQ(Hud().showDescId, 8);
}

}  // namespace
}  // namespace Game::UI

namespace Game::UI {
namespace {

TEST(BattlePanelMonsterTest, EachKindOfWeaponHitHasItsColourSizeIconAndFade) {
    Testing::BattleWorld world;
    world.SetNodes(kZombieAhead);
    world.Begin();
    const Ptr<FrameMonster> zombie = Testing::BattleWorld::WaitForMonsters(1).front();
    const BattlePanelViewComponent& widgets = BattlePanelView::panelView->Widgets();
    struct Case {
        DamageMode mode;
        Color color;
        bool isBig;
        bool showsIcon;
        bool isSpecial;
    };
    // One number is taken from the pool just to read the colours set in its template, and is given
    // back before the cases begin.
    const Ref<FlayText> sample = FlayText::Allocate(widgets.feedback->flayTextPrefab);
    // A hit that is both critical and on a weak point mixes the two: it takes the weak point's
    // colour but the critical hit's size.
    const Case cases[] = {
        {DamageMode::Normal, sample->normalColor, false, false, false},
        {DamageMode::Crit, sample->critColor, true, true, true},
        {DamageMode::Weak, sample->weakColor, false, true, true},
        {DamageMode::Crit | DamageMode::Weak, sample->weakColor, true, true, true},
    };
    PoolableUtil::Recycle(sample);
    for (const Case& each : cases) {
        const Ref<FlayText> number = FlayText::Allocate(widgets.feedback->flayTextPrefab);
        // The special curve is given a shape of its own, so that the fade shows which of the two
        // curves the hit was given.
        number->normalCurve = Ease::Linear;
        number->specialCurve = Ease::OutBack;
        const Ptr<DamageInfo_RoleWeapon> hit = New<DamageInfo_RoleWeapon>();
        hit->damageMode = each.mode;
        // A value of 12.4 must read 12, rounded to the nearest whole number and with no fraction
        // shown.
        hit->SetDamageValue(12.4f);
        number->Init(hit, zombie, widgets.feedback->flyTextParent, DeadMode::Normal);
        const std::string mode = EnumName(each.mode);
        EXPECT_EQ(number->bloodText->GetText(), "12") << mode;
        EXPECT_EQ(number->bloodText->color, each.color) << mode;
        EXPECT_EQ(number->bloodText->FontSize(), static_cast<float>(each.isBig ? number->bigSize : number->smallSize))
            << mode;
        EXPECT_FLOAT_EQ(number->iconCv->alpha, each.showsIcon ? 1 : 0) << mode;
        EXPECT_EQ(number->fadeCureve.ToString(), (each.isSpecial ? Curve(Ease::OutBack) : Curve()).ToString()) << mode;
        EXPECT_FLOAT_EQ(number->duration, each.isSpecial ? number->specialDuration : number->normalDuration) << mode;
        PoolableUtil::Recycle(number);
    }
    world.Leave();
}

}  // namespace
}  // namespace Game::UI

namespace Game::UI {
namespace {

TEST_F(BattlePanelTest, ANodesDescriptionSlidesInAndTheLastExitMarksItDone) {
    BattleTask& task = *Widgets().battleTask;
    // The flag tells whether the last node was left. With false the text names a new node's task,
    // and with true the banner keeps its text and adds the sign that it is done.
    EventCenter::SendEvent(EventType::Battle, EventID::ShowNodeDescribe, false, std::string("uit26"));
    Loop::Advance(0.5f);
    EXPECT_TRUE(task.Owner().IsActive());
    EXPECT_EQ(task.taskContent->GetText(), ToLocalizationText("uit26"));
    EXPECT_FALSE(task.tip->IsActive());
    EventCenter::SendEvent(EventType::Battle, EventID::ShowNodeDescribe, true, std::string());
    EXPECT_TRUE(task.tip->IsActive()) << "the last node left: the task is done";
    EXPECT_EQ(task.taskContent->GetText(), ToLocalizationText("uit26")) << "and its text stays";

    EventCenter::SendEvent(EventType::Battle, EventID::ShowNodeDescribe, false, std::string());
    EXPECT_FALSE(task.Owner().IsActive()) << "a node without a description empties the banner";
    // The banner is filled again before the restart, so the empty text below is the work of the
    // restart and not left over from the step before.
    EventCenter::SendEvent(EventType::Battle, EventID::ShowNodeDescribe, false, std::string("uit26"));
    BattlePanelView::panelView->RestartAction();
    EXPECT_FALSE(task.Owner().IsActive());
    EXPECT_EQ(task.taskContent->GetText(), "");
}

TEST_F(BattlePanelTest, TheBossBannerNamesEachMechanicAndThePortalsCountDown) {
    BattleNotices& notices = *Widgets().notices;
    // Gives the banner's text just while the banner is open, so one comparison checks both its
    // visibility and its words.
    const auto banner = [&] {
        return notices.mammonTransferOpen->IsActive() ? notices.mammonSkillText->GetText() : "";
    };
    EventCenter::SendEvent(EventType::Battle, EventID::MammonTransferOpen, true, 3.2f);
    EXPECT_EQ(banner(), ToLocalizationText("extips83"));
    EXPECT_TRUE(notices.mammonTransferOpenIcon->IsActive());
    // The first text is the given time with its fraction. Later ones are rounded up, so 2.2 s left
    // read 3.
    EXPECT_EQ(notices.mammonTransferOpenText->GetText(), "3.2");
    EXPECT_TRUE(Widgets().feedback->distanceItem->isShow);
    Loop::Advance(1);
    EXPECT_EQ(notices.mammonTransferOpenText->GetText(), "3") << "2.2 s left, up to the whole second";
    Testing::SaveScreenshot(Paths::ProgramDir() / "../screenshots/battle-boss-banner.png");

    // A passage through a portal blacks the screen and closes the banner, but the count-down runs on.
    EventCenter::SendEvent(EventType::Battle, EventID::OnTransferBlackEffect);
    EXPECT_FLOAT_EQ(notices.maskGroup->alpha, 1);
    EXPECT_EQ(banner(), "");
    // After 1 and then 1.1 s there is 1.1 s left of the 3.2, which rounds up to 2. The count thus
    // went on while the banner was closed.
    Loop::Advance(1.1f);
    EXPECT_FALSE(notices.maskGroup->Owner().IsActive());
    EXPECT_EQ(notices.mammonTransferOpenText->GetText(), "2");
    EventCenter::SendEvent(EventType::Battle, EventID::MammonTransferOpen, false, 1.0f);
    EXPECT_FALSE(notices.mammonTransferOpenIcon->IsActive());
    EXPECT_FALSE(Widgets().feedback->distanceItem->isShow);

    // These three events carry just a flag for begin and end, so one loop serves them all. At the
    // end both the banner and its text have to be cleared.
    const std::pair<const char*, const char*> mechanics[] = {{EventID::MammonUseSweepMeleeSkill, "extips84"},
                                                             {EventID::OnFoodKingSwallow, "extips94"},
                                                             {EventID::OnMountDive, "extips95"}};
    for (const auto& [event, key] : mechanics) {
        EventCenter::SendEvent(EventType::Battle, event, true);
        EXPECT_EQ(banner(), ToLocalizationText(key)) << event;
        EventCenter::SendEvent(EventType::Battle, event, false);
        EXPECT_EQ(banner(), "") << event;
        EXPECT_EQ(notices.mammonSkillText->GetText(), "") << event;
    }
    // This mechanic reports through a static callback instead of an event and has no end here, so
    // its banner stands until the restart closes it.
    BelphegorAerolite::onBelphegorAeroliteStart.Raise();
    EXPECT_EQ(banner(), ToLocalizationText("extips97"));
    BattlePanelView::panelView->RestartAction();
    EXPECT_EQ(banner(), "");
}

TEST_F(BattlePanelTest, AnUnlockDropNamesItsFeatureForTwoSecondsWhileTheWaveCountDownStepsAside) {
    BattleNotices& notices = *Widgets().notices;
    BattleWave& wave = *BattleWave::staticWave;
    // With the count-down marked as running, the wave panel has a reason to come back once the
    // unlock notice has gone.
    wave.isCdShow = true;
    EventCenter::SendEvent(EventType::Battle, EventID::OnUnlockDropMonsterDie, FunctionType::Challenge);
    EXPECT_TRUE(notices.unlockDrop->IsActive());
    EXPECT_EQ(notices.unlockDropName->GetText(), ToLocalizationText("unlocktips03"));
    EXPECT_EQ(notices.unlockDropDesc->GetText(), ToLocalizationText("unlocktips06"));
    EXPECT_FALSE(wave.Owner().IsActive());
    Loop::Advance(0.3f);
    Testing::SaveScreenshot(Paths::ProgramDir() / "../screenshots/battle-unlock-drop.png");
    // With the 0.3 s before the picture this makes 2.1 s, just past the two seconds of the notice.
    Loop::Advance(1.8f);
    EXPECT_FALSE(notices.unlockDrop->IsActive());
    EXPECT_EQ(notices.unlockDropName->GetText(), "");
    EXPECT_TRUE(wave.Owner().IsActive());
    EXPECT_FLOAT_EQ(wave.backCG->alpha, 1);

    // The number lies outside the kinds that have texts, so the name must stay empty. The wait
    // afterwards lets this notice end before the next one.
    EventCenter::SendEvent(EventType::Battle, EventID::OnUnlockDropMonsterDie, static_cast<FunctionType>(9));
    EXPECT_EQ(notices.unlockDropName->GetText(), "") << "a kind without texts shows none";
    Loop::Advance(2.1f);

    // This drop comes through the weapon event but is shown as an unlock, so the weapon's own
    // notice has to stay hidden.
    EventCenter::SendEvent(EventType::Battle, EventID::OnGetWeapon, 601);
    EXPECT_EQ(notices.unlockDropName->GetText(), ToLocalizationText("unlock05")) << "the tutorial's pet egg";
    EXPECT_FALSE(notices.weaponUnlockObj->IsActive());
    Loop::Advance(2.1f);
    EXPECT_FALSE(notices.unlockDrop->IsActive());
}

TEST_F(BattlePanelTest, ATutorialTipSilencesSpecialKillsForTwoAndAHalfSeconds) {
    BattleFeedback& feedback = *Widgets().feedback;
    // The tip sets a flag in the HUD, and while it stands special kills are dropped. After 2.6 s
    // the flag is down and the same event shows its mark again.
    BattleGuideSystem::Instance().onBattleGuideTip.Raise(1, 0, 3);
    EXPECT_TRUE(Hud().isShowGuidPop);
    EventCenter::SendEvent(EventType::Battle, EventID::SpecialKillTips, DeadMode::Head, 1);
    EXPECT_FALSE(feedback.specialKillTip->Owner().IsActive());
    Loop::Advance(2.6f);
    EXPECT_FALSE(Hud().isShowGuidPop);
    EventCenter::SendEvent(EventType::Battle, EventID::SpecialKillTips, DeadMode::Head, 1);
    EXPECT_TRUE(feedback.specialKillTip->Owner().IsActive());
}

TEST_F(BattlePanelTest, AnObjectsTimerBarFillsOverItsTimeAndItsHealthBarShowsItsShare) {
    BattleNotices& notices = *Widgets().notices;
    const Ref<SceneObject> point = BattleMediation::role->Trans();
    // The bar has 4 s to fill, so it stands at a half after 2 s. After 5 s the plain share would
    // be 1.25, and it is held at 1.
    EventCenter::SendEvent(EventType::Battle, EventID::ShowFoodKingSwallowProcess, true, point, 4.0f);
    EventCenter::SendEvent(EventType::Battle, EventID::HeadBloodLine, true, point, 0.25f);
    EXPECT_TRUE(notices.objProcess->Owner().IsActive());
    EXPECT_FLOAT_EQ(notices.objBloodLine->redHp->fillAmount, 0.25f);
    Loop::Advance(2);
    EXPECT_NEAR(notices.objProcess->process->fillAmount, 0.5f, 0.02f);
    Loop::Advance(3);
    EXPECT_FLOAT_EQ(notices.objProcess->process->fillAmount, 1) << "never past full";
    // The health bar is hidden through another event than the one that showed it, so the two
    // events must work on the same widget.
    EventCenter::SendEvent(EventType::Battle, EventID::ShowFoodKingSwallowBloodLine, false, point, 0.0f);
    EXPECT_FALSE(notices.objBloodLine->Owner().IsActive());

    EventCenter::SendEvent(EventType::Battle, EventID::PVPHotTime);
    EXPECT_TRUE(notices.pVPHotTime->IsActive());
    Loop::Advance(0.2f);
    Testing::SaveScreenshot(Paths::ProgramDir() / "../screenshots/battle-object-bars-hot-time.png");
    // Together with the 0.2 s before the picture this is 5.1 s, after which the notice itself has
    // gone but the score beside it remains.
    Loop::Advance(4.9f);
    EXPECT_FALSE(notices.pVPHotTime->IsActive());
    EXPECT_TRUE(notices.getScore->IsActive()) << "its gains stay until the restart";
    BattlePanelView::panelView->RestartAction();
    EXPECT_FALSE(notices.getScore->IsActive());
    EXPECT_FALSE(notices.objProcess->Owner().IsActive());
}

}  // namespace
}  // namespace Game::UI

namespace Game::UI {
namespace {

TEST_F(BattlePanelTest, EachLongerStreakSwellsItsCountAnew) {
    BattleFeedback& feedback = *Widgets().feedback;
    // Reads the scale of the enlarged copy of the count, which grows to 1.8 while the plain count
    // keeps its text below it.
    const auto swell = [&] { return feedback.serialKillCountEffect->Owner().LocalScale().x; };
    EventCenter::SendEvent(EventType::Battle, EventID::SerialKillStart, 3);
    EXPECT_TRUE(feedback.serialKillTip->IsActive());
    EXPECT_EQ(feedback.serialKillCount->GetText(), "x3");
    EXPECT_EQ(feedback.serialKillCountEffect->GetText(), "x3");
    Loop::Advance(0.5f);
    EXPECT_NEAR(swell(), 1.8f, 0.01f);
    EventCenter::SendEvent(EventType::Battle, EventID::SerialKillStart, 4);
    // One frame after the next kill the copy must be back near its starting size. A swell that was
    // not started over would still stand at 1.8.
    Loop::Step();
    EXPECT_LT(swell(), 1.2f) << "the swell starts over";
    EXPECT_EQ(feedback.serialKillCountEffect->GetText(), "x4");
    EventCenter::SendEvent(EventType::Battle, EventID::SerialKillBreak);
    EXPECT_FALSE(feedback.serialKillTip->IsActive());
}

}  // namespace
}  // namespace Game::UI

namespace Game::UI {
namespace {

// Builds a buff from bare data with an ID, a sub-type and an icon name. It does not set isShow,
// which ShowRoleBuff adds for the role's row.
Ptr<Buff> MonsterBuff(BuffSubType subType, int id) {
    const Ptr<BuffData> data = New<BuffData>();
    data->ID = id;
    data->subType = subType;
    data->icon = "fire";
    return New<Buff>(data);
}

TEST(BattlePanelMonsterTest, AMonstersBarShowsItsBuffsInTheirRowsUntilTheyGoOrTheBarDoes) {
    Testing::BattleWorld world;
    world.SetNodes(kTwoZombies);
    world.Begin();
    const std::vector<Ptr<FrameMonster>> zombies = Testing::BattleWorld::WaitForMonsters(2);
    BattlePanelViewComponent& widgets = BattlePanelView::panelView->Widgets();
    // The bar is made and bound by hand, without a hit, so that its icons can be followed from an
    // empty start.
    const Ref<BloodLine> bar = BloodLine::Allocate(widgets.feedback->bloodLinePrefab);
    bar->Init(zombies[0], widgets.feedback->bloodLineParent);
    const auto& change = zombies[0]->buffCtrl->OnBuffListChange;
    const Ptr<Buff> good = MonsterBuff(BuffSubType::Buff, 1);
    const Ptr<Buff> bad = MonsterBuff(BuffSubType::DeBuff, 2);
    change.Raise(good, BuffChangeType::Add);
    change.Raise(bad, BuffChangeType::Add);
    // Another layer of a buff that already has its icon must not bring a second one: three changes
    // leave two icons.
    change.Raise(bad, BuffChangeType::AddLayer);
    ASSERT_EQ(OutOfPool<MonsterBuffItem>(), 2u);
    for (const Ref<MonsterBuffItem>& icon : PoolableUtil::GetPoolList<MonsterBuffItem>()) {
        EXPECT_EQ(icon->Owner().Parent(), icon->buff == bad ? bar->debuffTrans : bar->buffTrans);
    }
    change.Raise(bad, BuffChangeType::Remove);
    ASSERT_EQ(OutOfPool<MonsterBuffItem>(), 1u);
    EXPECT_EQ(PoolableUtil::GetPoolList<MonsterBuffItem>().front()->buff, good);

    // The good buff still has its icon when the bar goes, so the empty pool list shows that the
    // bar took it along.
    PoolableUtil::Recycle(bar);
    EXPECT_EQ(OutOfPool<MonsterBuffItem>(), 0u) << "a bar that goes takes every monster buff icon with it";
    change.Raise(bad, BuffChangeType::Add);
    EXPECT_EQ(OutOfPool<MonsterBuffItem>(), 0u) << "and no longer hears the monster";
    world.Leave();
}

TEST(BattlePanelMonsterTest, TheOtherBarStyleFadesOnADeathButGoesOnlyOnASpecialOne) {
    Testing::BattleWorld world;
    world.SetNodes(kTwoZombies);
    world.Begin();
    const std::vector<Ptr<FrameMonster>> zombies = Testing::BattleWorld::WaitForMonsters(2);
    BattlePanelViewComponent& widgets = BattlePanelView::panelView->Widgets();
    const Ref<MonsterBloodLine> bar = MonsterBloodLine::Allocate("MonsterBloodLine");
    bar->Init(zombies[0], widgets.feedback->bloodLineParent);
    EXPECT_FLOAT_EQ(bar->bgCg->alpha, 0);
    const auto out = [] { return OutOfPool<MonsterBloodLine>(); };

    // The bar belongs to the first zombie while the states reported below are those of the second.
    // The half comes from the first one's health, so the bar reads its own monster and not the one
    // reported.
    zombies[0]->RunData->curHp = zombies[0]->RunData->maxHp / 2;
    bar->cg->alpha = 1;
    bar->OnMonsterAddState(*zombies[1], MonsterState::Hurt, {});
    EXPECT_FLOAT_EQ(bar->redHp->fillAmount, 0.5f) << "any monster's hurt refreshes the bar from its own";
    EXPECT_FLOAT_EQ(bar->bgCg->alpha, 1);
    bar->OnMonsterAddState(*zombies[1], MonsterState::Death, {});
    EXPECT_FLOAT_EQ(bar->cg->alpha, 0);
    EXPECT_EQ(out(), 1u) << "a death fades it but keeps it";
    // Neither the death nor the recycling that follows gives the bar back; just the special death
    // further down does.
    bar->OnMonsterAddState(*zombies[1], MonsterState::Recycled, {});
    EXPECT_EQ(out(), 1u);

    const Ptr<Buff> bad = MonsterBuff(BuffSubType::DeBuff, 2);
    zombies[0]->buffCtrl->OnBuffListChange.Raise(bad, BuffChangeType::Add);
    zombies[0]->buffCtrl->OnBuffListChange.Raise(bad, BuffChangeType::Remove);
    ASSERT_EQ(OutOfPool<MonsterBuffItem>(), 1u) << "its icons are only hidden";
    EXPECT_FALSE(PoolableUtil::GetPoolList<MonsterBuffItem>().front()->Owner().IsActive());

    bar->OnMonsterAddState(*zombies[1], MonsterState::SpecialDeath, {});
    EXPECT_EQ(out(), 0u);
    EXPECT_FLOAT_EQ(bar->redHp->fillAmount, 1) << "the fills are full again for the next monster";
    // This style hides its icons without giving them back, so they are returned by hand to keep
    // them out of the next test.
    MonsterBarParts::RecycleMonsterBuffItem();
    world.Leave();
}

/// A zombie that the level makes its boss.
constexpr std::string_view kZombieBoss = R"([{
    "taskInfos": [{"condition": "KillAllMonster"}],
    "monsterWaveDatas": [{"wave": 0, "monsterWaveEndObj": [{"endConditon": "MWED_RemainNMonster", "args": "0"}],
        "monsters": [{"UID": 1, "model": "Zombie", "dataId": 101, "pos": "0_0_10", "angle": "0_180_0",
                      "isBoss": true}]}]}])";

/// The rallying call, a buff of five seconds, and the shock wave's shaking, a debuff of three.
constexpr int kRallied = 8001;
constexpr int kShaken = 19;

/// A buff of the role's that the HUD shows in its own row.
Ptr<Buff> ShowRoleBuff(int id) {
    // The change is raised on the role's callback without adding the buff to the role, so the icon
    // stays until a removal is raised or the HUD clears it.
    const Ptr<Buff> buff = MonsterBuff(BuffSubType::Buff, id);
    buff->data->isShow = true;
    BattleMediation::role->buffCtrl->OnBuffListChange.Raise(buff, BuffChangeType::Add);
    return buff;
}

TEST(BattlePanelMonsterTest, TheBossBarShowsTheBuffsTheBossGainsAfterItsFirstHurtUntilTheyEnd) {
    Testing::BattleWorld world;
    world.SetNodes(kZombieBoss);
    const Ptr<FrameMonster> boss = BeginFacingAway(world, 1).front();
    BossBloodLine& bar = *BattlePanelView::panelView->Widgets().bossBloodLine;
    ASSERT_TRUE(bar.isShowSelf) << "the boss's bar is up once it is born";
    BuffCtrl& buffs = *boss->buffCtrl;
    const auto gain = [&](int id) { return buffs.AddBuff(id, Ref<Buffer>(boss.Get())); };
    const auto iconsOf = [](const Ptr<Buff>& buff) { return IconsOf<BuffItem>(buff); };

    Hit(*boss, 1);
    // The bar gives the boss an icon only when some other buff icon is up already, so this first
    // buff gets none. It is removed to make room for the next case.
    const Ptr<Buff> alone = gain(kRallied);
    EXPECT_TRUE(iconsOf(alone).empty()) << "with no other buff icon up, the boss's gets none";
    buffs.RemoveBuff(kRallied);

    // Now another icon is up, but it stands for a buff of the same ID, which also keeps the boss's
    // own from being shown.
    const Ptr<Buff> rolesTwin = ShowRoleBuff(kRallied);
    const Ptr<Buff> twin = gain(kRallied);
    EXPECT_TRUE(iconsOf(twin).empty()) << "an icon of a buff of the same id is up";
    buffs.RemoveBuff(kRallied);
    // An icon with a different ID is put up before the twin is taken away, so there is one other
    // icon at all times and none of the same ID. Under these two conditions the boss's buffs get
    // theirs.
    ShowRoleBuff(9001);
    BattleMediation::role->buffCtrl->OnBuffListChange.Raise(rolesTwin, BuffChangeType::Remove);

    const Ptr<Buff> rallied = gain(kRallied);
    const Ptr<Buff> shaken = gain(kShaken);
    ASSERT_EQ(iconsOf(rallied).size(), 1u);
    ASSERT_EQ(iconsOf(shaken).size(), 1u);
    EXPECT_EQ(iconsOf(rallied).front()->Owner().Parent(), bar.buffTrans);
    EXPECT_EQ(iconsOf(shaken).front()->Owner().Parent(), bar.debuffTrans);
    EXPECT_FALSE(iconsOf(shaken).front()->isPlayer);
    // At 3.5 s the debuff of three seconds is over and the buff of five still runs; the 2 s that
    // follow bring it to 5.5 s, past its end as well.
    Loop::Advance(3.5f);
    EXPECT_TRUE(iconsOf(shaken).empty()) << "the debuff's icon goes when it ends";
    EXPECT_EQ(iconsOf(rallied).size(), 1u);
    Loop::Advance(2);
    EXPECT_TRUE(iconsOf(rallied).empty());

    // Hiding and showing the bar starts a new showing, which again waits for the first hurt before
    // it takes up buffs. The next hit opens it for those gained later.
    bar.Hide();
    bar.Show(boss);
    const Ptr<Buff> unseen = gain(kShaken);
    EXPECT_TRUE(iconsOf(unseen).empty()) << "a buff gained before the first hurt of a showing gets none";
    Hit(*boss, 1);
    const Ptr<Buff> seen = gain(kRallied);
    EXPECT_EQ(iconsOf(seen).size(), 1u);
    world.Leave();
}

TEST(BattlePanelMonsterTest, TheDailyBossesBarOpensAtTheShareOfHealthThatTheDayLeftIt) {
    Testing::BattleWorld world;
    world.SetNodes(kZombieBoss);
    const Ptr<FrameMonster> boss = BeginFacingAway(world, 1).front();
    BossBloodLine& bar = *BattlePanelView::panelView->Widgets().bossBloodLine;
    const auto day = New<PlayerCacheData>();
    day->type = PlayerCacheType::DailyBoss;
    // The day's record keeps the remaining share of health as text, so 0.66 has to be read back as
    // a number before it can fill the bar.
    day->value3 = "0.66";
    PlayerCacheData::Insert(day);
    // The share is looked up when the bar is shown, so each change of mode or record needs a
    // hiding and a new showing before the bar follows it.
    const auto showAgain = [&] {
        bar.Hide();
        bar.Show(boss);
    };
    const std::string whole = Format("{0}/{0}", static_cast<std::int64_t>(boss->RunData->maxHp));

    // The record exists already at this point, but the current mode is another one, so the bar
    // must leave it alone.
    showAgain();
    EXPECT_EQ(bar.redHpSlider->GetValue(), 1) << "another mode's boss opens whole";
    EXPECT_EQ(bar.hp->GetText(), whole);

    // The mode belongs to a singleton, so the old one is kept here and put back at the end for the
    // rest of the battle and the tests after it.
    const Ptr<BattleModeBase> mainMode = BattleModeSystem::Instance().curBattleMode;
    BattleModeSystem::Instance().curBattleMode = New<BattleMode_DailyBoss>();
    showAgain();
    EXPECT_FLOAT_EQ(bar.redHpSlider->GetValue(), 0.66f);
    EXPECT_FLOAT_EQ(bar.greenHpSlider->GetValue(), 0.66f);
    // The text shows the same share as the sliders, with the product cut to a whole number: 0.66
    // of 1000 reads 660/1000.
    EXPECT_EQ(bar.hp->GetText(), Format("{0}/{1}", static_cast<std::int64_t>(boss->RunData->maxHp * 0.66f),
                                        static_cast<std::int64_t>(boss->RunData->maxHp)));

    DataSystem::GetPlayerTable<PlayerCacheData>()->Delete(day);
    showAgain();
    EXPECT_EQ(bar.redHpSlider->GetValue(), 1) << "a day without a record opens whole";
    BattleModeSystem::Instance().curBattleMode = mainMode;
    world.Leave();
}

}  // namespace
}  // namespace Game::UI

namespace Game::UI {
namespace {

TEST_F(BattlePanelTest, AnImprisonmentShowsItsChainsOnceAndTheyBreakForTwoSeconds) {
    BattleStatus& status = *Widgets().status;
    EventCenter::SendEvent(EventType::Battle, EventID::ShowImprisonedChain, false);
    // The flag asks for the spider's chain. While one chain shows, a second request is turned
    // down, whichever kind it is for.
    EventCenter::SendEvent(EventType::Battle, EventID::ShowImprisonedChain, true);
    EXPECT_TRUE(status.showImprisonedChain->IsActive());
    EXPECT_FALSE(status.spiderShowImprisonedChain->IsActive()) << "a chain already shows";
    Testing::SaveScreenshot(Paths::ProgramDir() / "../screenshots/battle-imprisoned.png");
    EventCenter::SendEvent(EventType::Battle, EventID::HideImprisonedChain, false);
    EXPECT_FALSE(status.showImprisonedChain->IsActive());
    EXPECT_TRUE(status.hideImprisonedChain->IsActive());
    // A second call to hide comes while the chains are already breaking; 2.1 s later the breaking
    // must be over all the same.
    EventCenter::SendEvent(EventType::Battle, EventID::HideImprisonedChain, false);
    Loop::Advance(2.1f);
    EXPECT_FALSE(status.hideImprisonedChain->IsActive());

    EventCenter::SendEvent(EventType::Battle, EventID::ShowImprisonedChain, true);
    EXPECT_TRUE(status.spiderShowImprisonedChain->IsActive());
    BattlePanelView::panelView->RestartAction();
    EXPECT_FALSE(status.spiderShowImprisonedChain->IsActive());
    // After the restart the plain chain can be shown again. A flag that still remembered the
    // spider's chain would turn this request down.
    EventCenter::SendEvent(EventType::Battle, EventID::ShowImprisonedChain, false);
    EXPECT_TRUE(status.showImprisonedChain->IsActive()) << "the restart forgot the chain";
}

TEST_F(BattlePanelTest, AnArmourBreakEffectHidesTheResidentArmourForItsCoolDown) {
    BattleStatus& status = *Widgets().status;
    // The resident armour is shown by hand first, so there is something for the break effect to
    // hide and, after its cool-down of 3 s, to bring back.
    GameObjectEx::Show(status.armorResident);
    const Ptr<EntryData> breaker = New<EntryData>();
    breaker->activeType = EntryActiveType::OnArmorBreak;
    breaker->cd = 3;
    EventCenter::SendEvent(EventType::Battle, EventID::EntryEffect, breaker);
    EXPECT_TRUE(status.armorBreakEffect->IsActive());
    EXPECT_FALSE(status.armorResident->IsActive());
    Loop::Advance(3.1f);
    EXPECT_TRUE(status.armorResident->IsActive());

    // This entry reacts to lost health and not to broken armour, so it lights another effect, and
    // its own cool-down of 1 s sets how long that lasts.
    const Ptr<EntryData> healer = New<EntryData>();
    healer->activeType = EntryActiveType::OnHpHurt;
    healer->buffId = 7;
    healer->cd = 1;
    EventCenter::SendEvent(EventType::Battle, EventID::EntryEffect, healer);
    EXPECT_FALSE(status.armorBreakEffect->IsActive());
    EXPECT_TRUE(status.hpHurtEffect->IsActive());
    Loop::Advance(1.1f);
    EXPECT_FALSE(status.hpHurtEffect->IsActive());
}

}  // namespace
}  // namespace Game::UI

namespace Game::UI {
namespace {

TEST_F(BattlePanelTest, SkillOverlaysCoverTheScreenWhileTheirSkillActs) {
    BattleControls& controls = *Widgets().controls;
    EventCenter::SendEvent(EventType::Battle, EventID::UseOrStopRoleSkill, true, RoleSkillName::RoleSkill_Overload);
    EXPECT_TRUE(controls.overloadEffect->IsActive());
    EXPECT_FALSE(controls.imprisonLightEffect->IsActive());
    EventCenter::SendEvent(EventType::Battle, EventID::UseOrStopRoleSkill, false, RoleSkillName::RoleSkill_Overload);
    EXPECT_FALSE(controls.overloadEffect->IsActive());

    // The time of this overlay comes from the skill's numbers. Without them it is 0, so the
    // overlay is gone as soon as the event has been handled.
    EventCenter::SendEvent(EventType::Battle, EventID::OnUseSkinSkill, RoleSkillName::RoleSkill_SkinSkill_GoldArmour);
    EXPECT_FALSE(controls.goldArmour->IsActive()) << "a skill without its numbers shows it for no time";
    EventCenter::SendEvent(EventType::Battle, EventID::OnUseSkinSkill, RoleSkillName::RoleSkill_SkinSkill_TimePause);
    // The pause too is over at once, but it ends in a fade, so the overlay is looked for after 0.4
    // s and not right away.
    Loop::Advance(0.4f);
    EXPECT_FALSE(controls.timePause->IsActive()) << "time comes back after a fade";
    EXPECT_FLOAT_EQ(controls.timePauseCg->alpha, 0);
    BattlePanelView::panelView->RestartAction();
    EventCenter::SendEvent(EventType::Battle, EventID::OnUseSkinSkill, RoleSkillName::RoleSkill_SkinSkill_BlackAdam);
    EXPECT_FALSE(controls.goldArmour->IsActive()) << "the restart forgot the overlay";

    EventCenter::SendEvent(EventType::Battle, EventID::OnGudiUnlock, std::string("sprint"));
    EXPECT_TRUE(controls.sptrintObj->IsActive());
    EXPECT_FALSE(controls.skillObj->IsActive());
    // The unlock sign has its own short time. At 1.6 s it must have gone without anybody closing
    // it.
    Loop::Advance(1.6f);
    EXPECT_FALSE(controls.sptrintObj->IsActive());
}

}  // namespace
}  // namespace Game::UI

namespace Game::UI {
namespace {

// The values are separated by underscores, and the first one fills its place even when it stands
// alone. A later one needs a follower: with 5_6 the 6 is dropped, with 5_6_7 the 6 is filled in
// and the 7 is dropped. To fill four places five values are needed, and the fifth is not shown.
TEST(BattlePanelPassiveSkillTest, ALaterValueFillsItsPlaceOnlyWhenAnotherFollowsIt) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "|||"},        {"5", "5|||"},         {"5_6", "5|||"},
        {"5_6_7", "5|6||"}, {"5_6_7_8", "5|6|7|"}, {"5_6_7_8_9", "5|6|7|8"},
    };
    for (const auto& [values, shown] : cases) {
        EXPECT_EQ(BattlePanelView::PassiveSkillDescribe("{0}|{1}|{2}|{3}", values), shown) << values;
    }
}

}  // namespace
}  // namespace Game::UI

namespace Game::UI {
namespace {

/// Makes the HUD show each of its pooled widgets once, and leaves the battle with some of them still on screen.
void ShowEveryPooledWidget(const std::vector<Ptr<FrameMonster>>& zombies) {
    const Ref<BattleRole> role = BattleMediation::role;
    FrameMonster& zombie = *zombies.front();
    // The role is turned back to the zombies, since tips over a monster need it in the camera's
    // view, and one step lets the camera follow.
    role->ViewCtrl->SetPosition(Vector3(0, 0.1f, 0), Vector3(0, 0, 0));
    Loop::Step();
    Hit(zombie, 7);
    zombie.buffCtrl->OnBuffListChange.Raise(MonsterBuff(BuffSubType::DeBuff, 2), BuffChangeType::Add);
    EXPECT_FALSE(PoolableUtil::GetPoolList<MonsterBuffItem>().empty());
    zombie.State->AddStation(MonsterState::Born);
    zombie.State->AddStation(MonsterState::Stiff, {2.0f});
    EventCenter::SendEvent(EventType::Battle, EventID::ShowMonsterTips, Ref<FrameMonster>(&zombie));
    EventCenter::SendEvent(EventType::Battle, EventID::TalkUITip, zombies.back().Get(), std::string("exw41_2"));
    EventCenter::SendEvent(EventType::Battle, EventID::MonsterImmunityState, MonsterState::Imprisoned,
                           Ref<FrameMonster>());

    const Ptr<BuffData> shown = New<BuffData>();
    shown->group = BuffGroup::Fire;
    shown->isShow = true;
    role->buffCtrl->OnBuffListChange.Raise(New<Buff>(shown), BuffChangeType::Add);
    // Takes a shown entry that has no buff of its own, which gives it an effect icon instead of a
    // buff's. The row is copied, so the event gets an object apart from the table.
    const Ptr<EntryData> entry = New<EntryData>(*DataSystem::GetConfigTable<EntryData>()->Where(
        [](const EntryData& row) { return row.buffId < 1 && row.isShow; }));
    EventCenter::SendEvent(EventType::Battle, EventID::EntryEffect, entry);

    // The armour is emptied so that the hit reaches the health and leaves its arrow.
    role->DataCtrl->CurArmor = 0;
    role->ViewCtrl->OnHurt(DamageInfo::CreateDamageInfo<DamageInfo_Normal>(
        Ref<IDamageMaker>(&zombie), role->ViewCtrl, DamageType::Physical, "Melee", 1, Vector3(0), 0));
    EventCenter::SendEvent(EventType::Battle, EventID::SpecialKillTips, DeadMode::Head, 2);
    // Three cards are sent at once though one is shown at a time, so the others are still waiting
    // in the queue when a battle ends early.
    for (int count = 1; count <= 3; ++count)
        EventCenter::SendEvent(EventType::Battle, EventID::PickUpSomething,
                               PickableObjetInfo{"target", count, Quality::Blue});
    Loop::Step();
}

/// A number over a damageable object. A clear kills its fade, so one still in flight at the end never comes back.
void ShowAnObjectNumber() {
    const Ptr<DamageInfo> hitOnAnObject = New<DamageInfo_Normal>();
    hitOnAnObject->SetDamageValue(12);
    ObjFlyText::Allocate("ObjFlyText")->Init(hitOnAnObject, nullptr, ObjFlyText::showParent);
}

TEST(BattlePanelMonsterTest, ManyBattlesLeaveNoneOfTheHudsPooledWidgetsBehind) {
    Testing::BattleWorld world;
    world.SetNodes(kTwoZombies);
    const Ptr<LevelData> level = LevelSystem::Instance().GetLevelData(world.kLevel);
    // With both rewards at 0 and the drops emptied below, no battle brings an item that the others
    // lack, so the battles can be compared with one another.
    level->reward1 = 0;
    level->reward2 = 0;
    // The same round is played six times, and it must leave nothing behind from one battle to the
    // next. The number of the battle decides which of the two endings it gets.
    Testing::BattleWorld::ExpectNothingLeftBehind(6, [&](int battle) {
        const std::vector<Ptr<FrameMonster>> zombies = BeginFacingAway(world, 2);
        // Their random drops would bring a first item of a kind, and its row, in whichever battle.
        for (const Ptr<FrameMonster>& zombie : zombies) {
            zombie->RunData->monsterData->dropIDs.clear();
            zombie->RunData->monsterData->dropIDs1.clear();
        }
        ShowEveryPooledWidget(zombies);
        // These counts make sure that the widgets really came out in this battle; otherwise
        // finding nothing left behind would prove little.
        EXPECT_EQ(OutOfPool<PickUpItem>(), 3u) << "battle " << battle;
        EXPECT_FALSE(PoolableUtil::GetPoolList<RoleHurtIndicator>().empty()) << "battle " << battle;
        EXPECT_FALSE(PoolableUtil::GetPoolList<EffectItem>().empty()) << "battle " << battle;
        // Half of the battles end while the widgets are on screen, the others once the short-lived ones are back.
        ShowAnObjectNumber();
        if (battle % 2 == 0) Loop::Advance(3);
        // Both zombies are killed, as the task asks for all of them, and the battle is left after
        // its win, when the HUD has had its regular chance to clean up.
        Testing::BattleWorld::Kill(*zombies.front());
        Testing::BattleWorld::Kill(*zombies.back());
        world.WaitForPhase("OnGameEnd Win");
        world.Leave();
    });
}

}  // namespace
}  // namespace Game::UI
