/*
 * Checks PopReName from the random name to the saved file. The first naming is free and goes
 * through reNameBtn; after two namings the window offers buyBtn, which asks the built-in server
 * before it takes the price. Faults set on the server's route show that a refused or unanswered
 * request costs nothing. The outcome is read from the toast, from `PlayerSystem` and, for a paid
 * rename, from the database.
 */
#include <gmock/gmock.h>

#include <regex>

#include "app/server_choice.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/controls/input_field.h"
#include "engine/core/loop.h"
#include "framework/ui/panels/pop_panel.h"
#include "framework/ui/panels/ui_mgr.h"
#include "game/data/enums/player_enums.h"
#include "game/data/enums/screen_names.h"
#include "game/items/currency_info.h"
#include "game/progression/player_system.h"
#include "game/startup/game_entry.h"
#include "game/support/game_data.h"
#include "game/support/saved_at_each_payment.h"
#include "game/support/started_game.h"
#include "server/local_server.h"
#include "support/expected_errors.h"
#include "support/player.h"
#include "ui/popups/pop_re_name.h"

namespace Game::UI {
namespace {

using Testing::IsVisible;
using Testing::Tap;
using Testing::TextsOf;
using Testing::WaitFor;

constexpr int kPrice = 50;
// Faults are set on this route alone, so other requests to the server are answered as usual.
constexpr char kRoute[] = "/api/v1/user/change_name";
// The same text is expected whether the server fails, garbles its answer or stays silent.
constexpr char kServerRefused[] = "The name could not be changed. Try again later.";

// Gives an empty string when nothing matches, so a missing widget shows up as a failed comparison
// instead of a read past the end of an empty vector.
std::string TextOf(std::string_view name) {
    const std::vector<std::string> texts = TextsOf(name);
    return texts.empty() ? std::string() : texts.front();
}

TEST(RandomName, TwoDigitsAndTwoLettersFollowTheStemAndNeverANineOrAZ) {
    const std::regex form("Vex[0-8]{2}[A-Y]{2}");
    // The name is random, so one draw would prove little. Vex08AY fits the form, while Vex90AB and
    // Vex08AZ do not.
    for (int i = 0; i < 500; ++i) {
        const std::string name = PopReName::RandomName("Vex");
        ASSERT_TRUE(std::regex_match(name, form)) << name;
    }
}

/// A returning player on the home screen, with the game's own server on a loopback port.
class RenameWindow : public testing::Test {
protected:
    RenameWindow() {
        game_.SkipTutorial();
        // The server has to be chosen before the game starts.
        game_.UseBuiltInServer();
        game_.Start();
        GameEntry::StartGame();
        WaitFor("upGradeBtn");
        // The open lord challenge is announced at the start.
        Testing::TapIfShown("PopOpenActivity/closeBtn", 3);
    }

    static PlayerSystem& Player() { return PlayerSystem::Instance(); }
    static std::int64_t Soul() { return Player().currencyInfo()->soulFragment; }

    int requests_ = 0;

    static void Open() {
        UIMgr::Pop(PopPanel::Create(PopName::PopReName, {ReName::PlayerReName}), PopType::Now);
        WaitFor("PopReName/inputField");
        Engine::Loop::Advance(0.5f);
    }

    /// A player named twice already, so that the next rename is paid, who holds `souls`.
    static void RenamedTwiceHolding(std::int64_t souls) {
        // Each of these calls counts as a naming, which leaves `reNameCount` at 2.
        Player().SetPlayerName("First", false);
        Player().SetPlayerName("Second", false);
        Player().AddCurrency(souls, 0, 0, 0);
    }

    static void Type(const std::string& name) {
        // Replaces the whole text of the field at once, so nothing is left of a name typed
        // earlier.
        Testing::VisibleObject("PopReName/inputField").GetComponent<Engine::InputField>()->SetText(name);
    }

    static std::string Toast() {
        Testing::WaitFor("SystemNotifyTop/msgText", 2);
        const std::string text = TextOf("SystemNotifyTop/msgText");
        // Lets the message go before returning, or the next call could read this one again.
        Engine::Loop::Advance(1.5f);
        return text;
    }

    Testing::StartedGame game_;
};

TEST_F(RenameWindow, TheFirstNamingIsFreeCannotBeLeftAndOffersARandomName) {
    Open();
    EXPECT_TRUE(IsVisible("PopReName/randemBtn"));
    EXPECT_TRUE(IsVisible("PopReName/reNameBtn"));
    // Without a close button, the player has to choose a name before going on.
    EXPECT_FALSE(IsVisible("PopReName/closeBtn"));
    EXPECT_FALSE(IsVisible("PopReName/buyBtn"));

    Tap("PopReName/randemBtn");
    const std::string name =
        Testing::VisibleObject("PopReName/inputField").GetComponent<Engine::InputField>()->GetText();
    EXPECT_TRUE(std::regex_match(name, std::regex("(Raven|Ember|Vex|Nova|Talon|Onyx|Sable|Rook)[0-8]{2}[A-Y]{2}")))
        << name;
    Tap("PopReName/reNameBtn");
    EXPECT_EQ(Toast(), "Name saved.");
    EXPECT_EQ(Player().name(), name);
    EXPECT_EQ(Player().reNameCount(), 1);
    EXPECT_FALSE(IsVisible("PopReName"));
}

TEST_F(RenameWindow, TheNameIsCheckedForEmptinessStarsAndLengthInThatOrder) {
    Open();
    // The row of 14 stars breaks two rules, the star and the length, and must be refused for the
    // star. The row of 14 letters breaks the length rule alone.
    const std::pair<std::string, std::string> cases[] = {
        {"", "Enter a name first."},
        {"**************", "A name cannot contain *."},
        {"Abcdefghijklmn", "That name is too long."},
    };
    for (const auto& [typed, toast] : cases) {
        Type(typed);
        Tap("PopReName/reNameBtn");
        EXPECT_EQ(Toast(), toast) << typed;
    }
    EXPECT_EQ(Player().reNameCount(), 0);
    // One unit short of the limit passes.
    Type("Abcdefghijklm");
    Tap("PopReName/reNameBtn");
    EXPECT_EQ(Toast(), "Name saved.");
    EXPECT_EQ(Player().name(), "Abcdefghijklm");
}

TEST_F(RenameWindow, APaidRenameCostsNothingUntilTheServerAcceptsItAndThenOnceForThreeTaps) {
    // Twice the price, so that a second charge could go through and would be seen: 100 must end at
    // 50, not at 0.
    RenamedTwiceHolding(std::int64_t{2} * kPrice);
    // There is a server to dereference because the fixture asked for the built-in one.
    Server::LocalServer& server = *App::BuiltInServer();
    Open();
    ASSERT_TRUE(IsVisible("PopReName/buyBtn"));
    EXPECT_FALSE(IsVisible("PopReName/reNameBtn"));

    Testing::ExpectedErrors errors;
    for (const Server::Fault fault : {Server::Fault::Failing, Server::Fault::Garbled, Server::Fault::Silent}) {
        server.SetFault(fault, kRoute);
        Type("Third");
        Tap("PopReName/buyBtn");
        // A silent server sends nothing back, so the refusal can come only once the game stops
        // waiting; 15 seconds leave room for that.
        ASSERT_TRUE(Engine::Loop::StepUntil([] { return IsVisible("SystemNotifyTop/msgText"); }, 15)) << int(fault);
        EXPECT_EQ(TextOf("SystemNotifyTop/msgText"), kServerRefused) << int(fault);
        // The toast has to be gone before the next fault, whose refusal has the same text and
        // could not be told from this one.
        Engine::Loop::Advance(1.5f);
        EXPECT_EQ(Soul(), 2 * kPrice);
        EXPECT_EQ(Player().name(), "Second");
    }
    errors.Take();

    // Three taps before the server's answer ask once and pay once.
    server.SetFault(Server::Fault::Slow, kRoute);
    Type("Third");
    const Ref<Button> buy = Testing::VisibleObject("PopReName/buyBtn").GetComponent<Button>();
    // The clicks are raised on the button directly, with no step of the loop between them, so all
    // three come before the slow answer.
    for (int tap = 0; tap < 3; ++tap)
        buy->onClick.Raise();
    ASSERT_TRUE(Engine::Loop::StepUntil([] { return Player().name() == "Third"; }, 15));
    Engine::Loop::Advance(0.5f);
    EXPECT_EQ(Soul(), kPrice);
    EXPECT_EQ(Player().reNameCount(), 3);
    server.SetFault(Server::Fault::None, "/");
}

TEST_F(RenameWindow, TheSameNameIsRefusedBeforeTheServerIsAskedOrAnAdvertIsWatchedForIt) {
    // The player can afford the rename, so the refusal is due to the name and not to the balance.
    RenamedTwiceHolding(kPrice);
    Open();
    Type("Second");
    Tap("PopReName/buyBtn");
    EXPECT_EQ(Toast(), "That is the current name.");
    EXPECT_EQ(Soul(), kPrice);

    Tap("PopReName/adBtn");
    EXPECT_EQ(Toast(), "That is the current name.");
    EXPECT_FALSE(IsVisible("SandboxAdvertWindow")) << "no advert is played for a rename that would be refused";
    EXPECT_EQ(Player().reNameCount(), 2);
}

TEST_F(RenameWindow, APaidRenameReachesTheFileWithItsPrice) {
    RenamedTwiceHolding(kPrice);
    Open();
    Type("Third");
    const char* const renames = "SELECT reNameCount FROM PlayerData";
    {
        // Reads both values from the file at the moment of each payment. The block ends the
        // recording before the final state is read.
        const Testing::SavedAtEachPayment file({"SELECT soulFragment FROM PlayerData", renames});
        Tap("PopReName/buyBtn");
        ASSERT_TRUE(Engine::Loop::StepUntil([] { return Player().name() == "Third"; }, 15));
        // One payment was made, and at that moment the file still held the old balance and the old
        // count, 50 and 2. Once the rename is through it holds 3, so price and name arrive
        // together.
        EXPECT_THAT(file.moments, testing::ElementsAre(testing::ElementsAre(kPrice, 2)))
            << "the price is never in the file without the name";
    }
    EXPECT_EQ(Testing::SavedNumber(renames), 3);
    EXPECT_EQ(Soul(), 0);
}

TEST_F(RenameWindow, RenamingFromTheProfileClosesItAndOpensItAgainWithTheNewName) {
    UIMgr::Pop(PopPanel::Create(PopName::PopPlayerInfo), PopType::Now);
    WaitFor("PopPlayerInfo/reNameBtn");
    Tap("PopPlayerInfo/reNameBtn");
    WaitFor("PopReName/inputField");
    // The profile makes way for the rename window, and comes back by itself once the name is
    // accepted.
    EXPECT_FALSE(IsVisible("PopPlayerInfo"));
    Type("Nova");
    // The player has not been named before, so the free button is the one on show.
    Tap("PopReName/reNameBtn");
    WaitFor("PopPlayerInfo/nameText");
    EXPECT_EQ(TextOf("PopPlayerInfo/nameText"), "Nova");
}

}  // namespace
}  // namespace Game::UI
