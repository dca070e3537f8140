/*
 * Runs the dialog script GuidePanelReName as the only step of guide 8 and checks which names it
 * takes. The constructor starts the player world, sets the naming rules in the config row and
 * opens the dialog; the tests then type, tap and read the message that comes up.
 */
#include <gmock/gmock.h>

#include "engine/canvas/controls/input_field.h"
#include "engine/core/loop.h"
#include "engine/core/reflection.h"
#include "engine/scene/scene.h"
#include "framework/core/tasks/coroutine_manager.h"
#include "framework/ui/guide/guide.h"
#include "framework/ui/guide/guide_mgr.h"
#include "game/data/config/common_data.h"
#include "game/support/game_ui.h"
#include "game/support/player_world.h"
#include "support/player.h"
#include "support/test_assets.h"

namespace Game {
namespace {

using namespace Testing;

// Fires in Init, so the dialog opens without any event from the game.
struct NameAtOnce final : GuideTrigger {
    void Init(const std::string&) override { IsTrigger = true; }
    void Dispose() override {}
};
TORVEX_TYPE(NameAtOnce, GuideTrigger);

class GuideRenameTest : public PlayerWorld {
protected:
    GuideRenameTest() {
        Start();
        data.Start<CoroutineManager>();
        ui.emplace(R"({"extips62": {"English": "empty"}, "extips19": {"English": "star"},
                       "extips50": {"English": "long"}, "extips49": {"English": "same"},
                       "extips20": {"English": "named"}, "rnAsh": {"English": "Ash"}})");
        // Changes the loaded config row itself, before the dialog opens. The random name is given
        // as a text key: "rnAsh" becomes "Ash" through the table above.
        const Ptr<CommonData> common = DataSystem::GetConfigTable<CommonData>()->First();
        common->nameLength = 12;
        common->playerRandomName = "rnAsh";
        MountAssets({{"guides/GuideList.txt", "8"},
                     {"8.json", R"({"ID": 8, "TriggerPredicate": "NameAtOnce", "GuideSteps": [
                        {"GuideStepType": "PopWin", "StepName": "name", "PanelName": "NameDialog"}]})"},
                     {"NameDialog.xml", R"(<Dialog script="GuidePanelReName" titleId="titleText">
                        <Text id="describeText"/> <InputField id="inputField"/>
                        <Button id="randemBtn" literal="Dice"/> <Button id="sureBtn" literal="OK"/> </Dialog>)"}});
        GuideMgr::Init(New<AsyncProcess>());
        GuideMgr::StartUp();
        Loop::Advance(0.1f);
    }

    // Returns the first message shown right after the tap, or an empty string if there is none.
    // The wait comes after reading and lets the message go, so that the next call does not read an
    // old one.
    std::string Answer(const std::string& name) {
        Field().SetText(name);
        Tap("sureBtn");
        const std::vector<std::string> texts = TextsOf("msgText");
        Loop::Advance(1.5f);
        return texts.empty() ? std::string() : texts.front();
    }

    // Looked up anew at each call and used without a check, so the dialog must be open.
    static InputField& Field() { return *Scene::Find("inputField")->GetComponent<InputField>(); }

    std::optional<GameUi> ui;
};

TEST_F(GuideRenameTest, ARefusedNameSaysWhyAndOnlyASetNameEndsTheStep) {
    const std::string current = player.name();
    EXPECT_EQ(Answer(""), "empty");
    EXPECT_EQ(Answer("Ash*"), "star");
    // The star is refused on its own as well as at the end of a name.
    EXPECT_EQ(Answer("*"), "star");
    // Thirteen characters, one over the limit of 12.
    EXPECT_EQ(Answer("ThirteenChars"), "long");
    EXPECT_EQ(Answer(current), "same");
    EXPECT_TRUE(IsVisible("sureBtn"));
    EXPECT_FALSE(GuideMgr::IsGuideDone(8));

    // Exactly twelve characters, so the limit itself is still allowed, and so is a sign other than
    // the star.
    EXPECT_EQ(Answer("TwelveChars!"), "named");
    EXPECT_EQ(player.name(), "TwelveChars!");
    EXPECT_TRUE(GuideMgr::IsGuideDone(8));
}

TEST_F(GuideRenameTest, TheDiceWritesANameDigitsAndCapitals) {
    Tap("randemBtn");
    const std::string name = Field().GetText();
    // Three letters of "Ash", two digits and two capitals, as in "Ash07QK". The ranges below end
    // at 8 and Y, so a 9 or a Z would fail.
    ASSERT_EQ(name.size(), 7u);
    EXPECT_EQ(name.substr(0, 3), "Ash");
    for (const char digit : name.substr(3, 2))
        EXPECT_TRUE(digit >= '0' && digit <= '8') << name;
    for (const char letter : name.substr(5, 2))
        EXPECT_TRUE(letter >= 'A' && letter <= 'Y') << name;
}

}  // namespace
}  // namespace Game
