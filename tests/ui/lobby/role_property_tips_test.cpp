/*
 * Checks the short lines that rise when a role's properties or combat score change, and the row of
 * dots shown while loading. Most tests hand a change to WzUIManager, or send it as an event, then
 * advance the loop by set times and read the active lines from the object pool.
 * RolePropertyChangedTips::res() holds the lines of a change until they are done, and a later
 * change waits according to their number. The times in the tests therefore depend on each other,
 * and changing one shifts what the following checks see.
 */
#include <gmock/gmock.h>

#include <algorithm>

#include "engine/assets/template.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/core/loop.h"
#include "engine/host/screen.h"
#include "framework/core/events/event_center.h"
#include "framework/core/pools/poolable_util.h"
#include "framework/ui/panels/ui_root.h"
#include "game/data/event_id.h"
#include "game/progression/role/role_property_change.h"
#include "game/support/game_ui.h"
#include "support/player.h"
#include "support/ui_stage.h"
#include "ui/lobby/returning_player.h"
#include "ui/lobby/role_property_changed_tips.h"
#include "ui/lobby/wz_ui_manager.h"

namespace Game::UI {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

// Takes raw property names with signed differences; the tips turn them into display names and
// formatted values.
RolePropertyChange ChangeOf(std::initializer_list<std::pair<std::string, float>> differences) {
    RolePropertyChange change;
    for (const auto& [name, value] : differences) {
        change.differences.emplace(name, value);
    }
    return change;
}

/// The texts of the lines that are on the screen now.
std::vector<std::string> ShownLines() {
    // The pool also holds lines at rest, hence the check for active ones. The order is that of the
    // pool and not of the screen, so checks on several lines ignore it.
    std::vector<std::string> texts;
    for (const Ref<RoleProPertyPrefab>& line : PoolableUtil::GetPoolList<RoleProPertyPrefab>()) {
        if (line->Owner().IsActive()) texts.push_back(line->infoText->GetText());
    }
    return texts;
}

/// The one line on the screen now.
Ref<RoleProPertyPrefab> ShownLine() {
    // Gives null when no line is active, so a caller first waits until one is.
    for (const Ref<RoleProPertyPrefab>& line : PoolableUtil::GetPoolList<RoleProPertyPrefab>()) {
        if (line->Owner().IsActive()) return line;
    }
    return nullptr;
}

class PropertyTips : public Testing::ReturningPlayer {
protected:
    // The list is static and outlives a test, so entries left from before would count as lines in
    // flight and delay the first change.
    PropertyTips() { RolePropertyChangedTips::res().clear(); }

    // Calls the manager directly; the type defaults to equipment, for which the tests expect no
    // wait of its own.
    static void Show(RolePropertyChange change, CombatScoreChange combat,
                     RolePropertyChangedType type = RolePropertyChangedType::Equipment) {
        WzUIManager::ShowRolePropertyChangedTips(type, change, combat);
    }
};

// The name decides the format: a rate is multiplied by 100 and gets one decimal, so 0.125 becomes
// 12.5%. A minus comes with the value, but the plus seen in the lines is not part of this text.
TEST(PropertyTipValues, RatesArePercentagesAndOthersHaveTwoDecimals) {
    struct Case {
        std::string name;
        float change;
        std::string text;
    };
    for (const Case& c : std::vector<Case>{{"w_critProb", 0.05f, "5.0%"},
                                           {"r_skillCDReduction", 0.125f, "12.5%"},
                                           {"DamageBoost_Weapon_Pistol", 0.1f, "10.0%"},
                                           {"DamageReduction_Elemental_Flame", -0.02f, "-2.0%"},
                                           {"w_damage", 120.5f, "120.50"},
                                           {"r_maxHp", -3, "-3.00"}}) {
        EXPECT_EQ(RolePropertyChangedTips::ValueText(c.name, c.change), c.text) << c.name;
    }
}

TEST_F(PropertyTips, LinesRiseOneAfterAnotherWithTheCombatLineBesideTheFirst) {
    ASSERT_TRUE(WzUIManager::rolePropertyChangedTips());
    // Three properties give two lines, as DamageReduction_Base is not displayed; with the combat
    // line that makes the 3 entries counted below. The score rises by 10.2, which is shown rounded
    // up as 11.
    Show(ChangeOf({{"w_critProb", 0.05f}, {"r_maxHp", -10}, {"DamageReduction_Base", 1}}), {1000, 1010.2f});
    EXPECT_THAT(ShownLines(), IsEmpty());
    // The first line and the combat line appear after about 0.1 s, and the next property follows
    // about 0.1 s later.
    Loop::Advance(0.12f);
    EXPECT_THAT(ShownLines(), UnorderedElementsAre("Critical chance+5.0%", "Combat score+11"));
    Loop::Advance(0.1f);
    EXPECT_THAT(ShownLines(), UnorderedElementsAre("Critical chance+5.0%", "Combat score+11", "Health-10.00"));
    Testing::UiStage::Screenshot("property-change-tips-20x9");
    Screen::SetSize(1440, 810);
    Loop::Step();
    Testing::UiStage::Screenshot("property-change-tips-16x9");
    Screen::SetSize(1600, 720);
    EXPECT_EQ(RolePropertyChangedTips::res().size(), 3u);
    Loop::Advance(2);
    EXPECT_THAT(ShownLines(), IsEmpty());
    EXPECT_THAT(RolePropertyChangedTips::res(), IsEmpty());
}

// A world height under a canvas is a height in screen pixels, so a line sent to a fixed world height would rise by
// another amount on every screen, and sink on one where its anchor stands higher. Each line rises by the same 300
// canvas units above its anchor instead, wherever the anchor is and whatever the screen.
TEST_F(PropertyTips, ALineRisesByAFixedOffsetAboveItsAnchorOnEveryScreen) {
    for (const Vector2& screen : {Vector2{1600, 720}, Vector2{1440, 1080}}) {
        Screen::SetSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
        Loop::Step();
        // Equal scores produce no combat line, so exactly one line is in the air for ShownLine to
        // find.
        Show(ChangeOf({{"r_maxHp", 1}}), {0, 0});
        ASSERT_TRUE(Loop::StepUntil([] { return !ShownLines().empty(); }));
        const Ref<RoleProPertyPrefab> line = ShownLine();
        const Ref<SceneObject> anchor = line->Owner().Parent();
        // Positions are in screen pixels, and dividing by the scale gives canvas units: at a scale
        // of 1.5, a rise of 450 pixels counts as 300.
        const float scale = anchor->GetComponentInParent<Canvas>()->ScaleFactor();
        float highest = line->Owner().Position().y;
        // The peak is recorded during the flight, because the line goes back to rest at its end
        // and its position then says nothing about the rise.
        while (line->Owner().IsActive()) {
            highest = std::max(highest, line->Owner().Position().y);
            Loop::Step();
        }
        EXPECT_NEAR((highest - anchor->Position().y) / scale, 300, 1) << screen.x << " x " << screen.y;
    }
    Screen::SetSize(1600, 720);
}

TEST_F(PropertyTips, AHiddenPropertyAndASmallCombatGainShowNothing) {
    // The score gains 0.05, which rounding up alone would turn into 1, so this covers the lower
    // limit for a combat line. With the property hidden as well, not even a waiting entry may
    // remain.
    Show(ChangeOf({{"DamageReduction_Base", 0.3f}}), {1000, 1000.05f});
    Loop::Advance(1);
    EXPECT_THAT(ShownLines(), IsEmpty());
    EXPECT_THAT(RolePropertyChangedTips::res(), IsEmpty());
}

TEST_F(PropertyTips, AGainInCombatScoreAloneIsShown) {
    // An empty set of differences must not end the display early when the score has risen enough.
    Show({}, {1000, 1010.2f});
    Loop::Advance(0.12f);
    EXPECT_THAT(ShownLines(), ElementsAre("Combat score+11"));
    Loop::Advance(1);
    EXPECT_THAT(RolePropertyChangedTips::res(), IsEmpty());
}

TEST_F(PropertyTips, AChangeWaitsForLinesInFlightAndTheLastWaitingChangeWins) {
    Show(ChangeOf({{"r_maxHp", 1}, {"r_runSpeed", 1}, {"w_damage", 1}}), {0, 0});
    Loop::Advance(0.35f);
    ASSERT_EQ(RolePropertyChangedTips::res().size(), 3u);
    // Due after 3 x 0.5 = 1.5 s, at 1.85 s from the start of the test, but replaced before then by
    // the change below.
    Show(ChangeOf({{"w_accuracy", 2}}), {0, 0});
    Loop::Advance(0.25f);
    ASSERT_EQ(RolePropertyChangedTips::res().size(), 3u);
    // Comes at 0.6 s and is due at 2.1 s. At 2.05 s the screen is still empty, although the second
    // change would be up by then had it survived. At 2.3 s only the third is shown.
    Show(ChangeOf({{"w_shootRange", 4}}), {0, 0});
    // The third change starts its own wait of 0.5 s for each of the three lines in flight.
    Loop::Advance(1.45f);
    EXPECT_THAT(ShownLines(), IsEmpty());
    Loop::Advance(0.25f);
    EXPECT_THAT(ShownLines(), ElementsAre("Range+4.00"));
}

TEST_F(PropertyTips, ABattleWithdrawsTheLinesAndTheyNoLongerDelayTheNextChange) {
    Show(ChangeOf({{"r_maxHp", 1}, {"r_runSpeed", 1}}), {0, 0});
    // Only the first of the two lines is up at this time; the other is still waiting its turn.
    Loop::Advance(0.15f);
    ASSERT_THAT(ShownLines(), ElementsAre("Health+1.00"));
    // The checks follow without a step of the loop, so the lines must be withdrawn while the event
    // is being sent. The second after that shows that the waiting line does not turn up late.
    EventCenter::SendEvent(EventType::Battle, EventID::BattleFlowEnter);
    EXPECT_THAT(ShownLines(), IsEmpty());
    EXPECT_THAT(RolePropertyChangedTips::res(), IsEmpty());
    Loop::Advance(1);
    EXPECT_THAT(ShownLines(), IsEmpty());
}

TEST_F(PropertyTips, ARankUpWaitsEightSecondsAndALevelUpShowsAtOnce) {
    EventCenter::SendEvent(EventType::UI, EventID::RolePropertyChanged, RolePropertyChangedType::RankUp,
                           std::optional<RolePropertyChange>(ChangeOf({{"r_maxHp", 5}})), CombatScoreChange{0, 0});
    // Stops short of the 8 seconds. The further 0.7 s passes them and leaves room for the usual
    // 0.1 s before a first line.
    Loop::Advance(7.5f);
    EXPECT_THAT(ShownLines(), IsEmpty());
    Loop::Advance(0.7f);
    EXPECT_THAT(ShownLines(), ElementsAre("Health+5.00"));
    // Lets the line of the rank-up finish, as a line still in flight would hold back the level-up
    // and spoil its check.
    Loop::Advance(2);

    EventCenter::SendEvent(EventType::UI, EventID::RolePropertyChanged, RolePropertyChangedType::LevelUp,
                           std::optional<RolePropertyChange>(ChangeOf({{"w_damage", 2}})), CombatScoreChange{0, 0});
    Loop::Advance(0.15f);
    EXPECT_THAT(ShownLines(), ElementsAre("Damage+2.00"));
}

}  // namespace
}  // namespace Game::UI

namespace Game::UI {
namespace {

// Follows three dots through their cycle at 0.51 s, 0.81 s and 1.56 s, then switches the widget
// off and on.
TEST(LoadingDots, LightOneAfterAnotherAndStopWithTheirWidget) {
    Testing::GameUi ui;
    const auto object = Template::FromText(
                            "<Row script='LoadingColorImage' dots='a b c'><Image name='a' color='#000'/>"
                            "<Image name='b' color='#000'/><Image name='c' color='#000'/></Row>")
                            ->Instantiate(UIRoot::MNormalTrans());
    const LoadingColorImage& loading = *object->GetComponent<LoadingColorImage>();
    // A dot is lit ('o') or at rest ('.').
    const auto lit = [&] {
        std::string row;
        for (const auto& dot : loading.dots) {
            row += dot->color.r < 0.01f ? '.' : 'o';
        }
        return row;
    };
    Loop::Advance(0.51f);
    EXPECT_GT(loading.dots[0]->color.r, 0.8f);
    EXPECT_EQ(lit(), "oo.");
    Loop::Advance(0.3f);
    EXPECT_EQ(lit(), ".o.") << "back at rest 0.3 s after it was lit";
    Loop::Advance(0.75f);
    EXPECT_EQ(lit(), "o.o") << "the first lights again while the last fades";

    object->SetActive(false);
    // Leaves time for a fade under way to end, so that the state kept for comparison can change
    // only if the cycle is still running.
    Loop::Advance(2);
    const std::string stopped = lit();
    Loop::Advance(1);
    EXPECT_EQ(lit(), stopped) << "nothing runs while the widget is inactive";
    object->SetActive(true);
    // The same time as after the first activation, when the first dot was bright as well.
    Loop::Advance(0.51f);
    EXPECT_GT(loading.dots[0]->color.r, 0.8f) << "a new activation starts from the first dot";
}

}  // namespace
}  // namespace Game::UI
