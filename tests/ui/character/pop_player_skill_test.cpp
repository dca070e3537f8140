/*
 * Checks the passive skill window in two ways. The text helpers are static and are tested with
 * plain values, without a game. The window itself is opened in a started game, where the test
 * forces one skill to its top level, taps the button and expects a toast in place of the upgrade
 * view. It then sends a property change as an event and reads the rows that the still open window
 * fills from it.
 */
#include <gmock/gmock.h>

#include "engine/canvas/text.h"
#include "engine/core/loop.h"
#include "engine/io/paths.h"
#include "framework/core/events/event_center.h"
#include "framework/ui/panels/pop_panel.h"
#include "framework/ui/panels/ui_mgr.h"
#include "game/data/enums/screen_names.h"
#include "game/data/event_id.h"
#include "game/progression/role/role_system.h"
#include "game/role/skills/role_skill.h"
#include "game/startup/game_entry.h"
#include "game/support/started_game.h"
#include "support/player.h"
#include "ui/character/growth_rows.h"
#include "ui/character/pop_player_skill.h"
#include "ui/lobby/role_property_changed_tips.h"

namespace Game::UI {
namespace {

using testing::ElementsAre;
using Testing::IsVisible;
using Testing::Tap;
using Testing::WaitFor;

// In these cases the last element yields no value: two elements give one and three give two. The
// result is padded with empty strings to four.
TEST(PlayerSkillTexts, TheLevelDescriptionsNeedOneElementMoreThanTheSkillsOwn) {
    EXPECT_THAT(PopPlayerSkill::LevelValues("10_20"), ElementsAre("10", "", "", ""));
    EXPECT_THAT(PopPlayerSkill::LevelValues("10_20_30"), ElementsAre("10", "20", "", ""));
    EXPECT_THAT(PopPlayerSkill::LevelValues(""), ElementsAre("", "", "", ""));
    EXPECT_THAT(PopPlayerSkill::Coloured({"5"}, Color(1, 0, 0, 1)), ElementsAre("<color=#FF0000>5</color>"));
}

TEST(PlayerSkillTexts, RatesAreCutToOneDecimalInPerCentAndOtherChangesHaveTwoDecimals) {
    struct Case {
        std::string name;
        float change;
        std::string text;
    };
    // 0.0199 is 1.99 per cent and is cut to 1.9, not rounded to 2.0, and -0.04 per cent becomes
    // 0.0% without a minus sign. The float -0.015f lies slightly nearer zero than -0.015, so a cut
    // made on the exact product would give -1.4%; the expected -1.5% guards against that.
    for (const Case& c : std::vector<Case>{{"w_critProb", 0.0199f, "1.9%"},
                                           {"w_critProb", 0.05f, "5.0%"},
                                           {"w_critDamage", -0.15f, "-15.0%"},
                                           {"w_weakDamage", -0.015f, "-1.5%"},
                                           {"r_skillCDReduction", -0.0004f, "0.0%"},
                                           {"DamageBoost_Weapon_Pistol", 0.1f, "0.10"},
                                           {"DamageReduction_Elemental_Flame", -0.02f, "-0.02"},
                                           {"r_maxHp", 12, "12.00"}}) {
        EXPECT_EQ(PopPlayerSkill::ChangeText(c.name, c.change), c.text) << c.name << " " << c.change;
    }
}

TEST(PlayerSkillWindow, ListsThePassiveSkillsAndRefusesTheUpgradeViewAtTheTop) {
    Testing::StartedGame game;
    game.SkipTutorial();
    game.Start();
    GameEntry::StartGame();
    WaitFor("upGradeBtn");

    std::vector<Ptr<RoleSkill>> passive;
    for (const Ptr<RoleSkill>& skill : RoleSystem::Instance().roleSkills) {
        if (skill->skillData->type == RoleSkillType::Passive) passive.push_back(skill);
    }
    ASSERT_FALSE(passive.empty());
    UIMgr::Pop(PopPanel::Create(PopName::PopPlayerSkill), PopType::Now);
    WaitFor("PopPlayerSkill/roleSkillPrefabList");
    Engine::Loop::Advance(0.5f);
    auto& window = *Testing::VisibleObject("PopPlayerSkill").GetComponent<PopPlayerSkill>();
    int shown = 0;
    for (const Ref<SkillPrefab>& cell : window.roleSkillPrefabList)
        shown += cell->Owner().IsActive() ? 1 : 0;
    // The window has a fixed number of cells, so skills beyond it are not shown: seven skills in
    // five cells would count five.
    EXPECT_EQ(shown, std::min<int>(passive.size(), window.roleSkillPrefabList.size()));

    // An unlocked and equipped skill at its top level cannot be upgraded.
    const Ptr<RoleSkill> skill = passive.front();
    skill->OnUnlock();
    skill->OnEquipment();
    skill->level = skill->GetMaxLevel();
    // Set after the unlock, the equipping and the level, so that the open window chooses its
    // button from the finished state.
    window.SetSkill(skill);
    ASSERT_TRUE(IsVisible("equipedBtn"));
    Tap("equipedBtn");
    // The toast is awaited before the upgrade view is checked, so the tap has taken effect by the
    // time the view is found hidden.
    WaitFor("SystemNotifyTop/msgText", 2);
    EXPECT_THAT(Testing::TextsOf("SystemNotifyTop/msgText"), ElementsAre("This skill is at its highest level."));
    EXPECT_FALSE(IsVisible("PopPlayerSkill/upObj"));
    Testing::SaveScreenshot(Engine::Paths::ProgramDir() / "../screenshots/player-skill.png");

    RolePropertyChange change;
    change.differences.emplace("w_critProb", 0.0199f);
    change.differences.emplace("DamageBoost_Weapon_Pistol", -0.15f);
    EventCenter::SendEvent(EventType::UI, EventID::RolePropertyChanged, RolePropertyChangedType::PassiveSkill,
                           std::optional(change), CombatScoreChange{10, 10});
    // ChangeText writes no plus sign, so the row adds it for a gain, while a loss brings its own
    // minus. Exactly two rows are allowed, the critical chance first. EndsWith leaves the label
    // before the figure open.
    std::vector<std::string> rows;
    rows.reserve(window.roleProPertyPrefabs.size());
    for (const Ref<RoleProPertyPrefab>& row : window.roleProPertyPrefabs)
        rows.push_back(row->infoText->GetText());
    EXPECT_THAT(rows, ElementsAre(testing::EndsWith("+1.9%"), testing::EndsWith("-0.15")));
}

}  // namespace
}  // namespace Game::UI
