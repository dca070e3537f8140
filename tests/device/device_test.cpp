/*
 * Drives the login, purchase, advert and analytics objects of the SDK against a scripted device
 * and the desktop sandbox, and checks the helpers that redact log text and judge a token's expiry.
 * A test hands its recorder to an SDK object, advances the loop until an answer or a sandbox
 * window has come, may tap a button, and compares the recorded texts in order. The sandbox cases
 * damage, lock or replace the files that keep orders and the account, then look at both the disk
 * and the next answer. One fixture starts a new device in place of the old one, so that only what
 * was saved can come back. Tests that swap the log sink put the former one back before their
 * captured locals go away.
 */
#include <gmock/gmock.h>

#include <functional>

#include "device/common_bridge.h"
#include "device/desktop/sandbox.h"
#include "device/receivers.h"
#include "device/sdk_log.h"
#include "device/sdk_system.h"
#include "engine/base/log.h"
#include "engine/core/clock.h"
#include "engine/core/loop.h"
#include "engine/io/files.h"
#include "engine/io/json_binding.h"
#include "engine/io/paths.h"
#include "engine/io/sql.h"
#include "framework/core/config/game_config.h"
#include "framework/core/log/game_log.h"
#include "game/data/config/shop_data.h"
#include "game/support/game_data.h"
#include "game/support/game_ui.h"
#include "game/support/scripted_device.h"
#include "support/player.h"

namespace SDK {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::MatchesRegex;
using testing::Not;

// Members are initialised in the order they are declared and before the constructor's body, so the
// device is running when the SDK instance is fetched, and the shop row is added after both.
class DeviceTest : public testing::Test {
protected:
    // The single product, gold at 0.99, is the one that Buy asks for and that the details test
    // expects back as "$0.99".
    DeviceTest() {
        data.AddRows<Game::IapData>("ID,sku,name,usPrice\n1,gold,Gold,0.99");
        data.Start();
    }

    // All recorders of a test append to the same list, so the order of answers across several
    // requests can be compared. The callback captures the fixture itself and must not be called
    // once the test has ended.
    Answer Recorder() {
        return Unowned([this](const std::string& answer) { answers.push_back(answer); });
    }

    // Only asks for the purchase. With the sandbox on, the answer follows a tap on "buyBtn" or
    // "cancelBtn"; when the store refuses at once, the failure is recorded within this tenth of a
    // second.
    void Buy() {
        sdk.MyIAPSDK->AddPurchaseListener(Recorder()).Purchase("gold", E_SkuType::inApp);
        Loop::Advance(0.1f);
    }

    void TapAndWait(std::string_view button) {
        Testing::Tap(button);
        Loop::Advance(0.1f);
    }

    Testing::GameData data;
    Ptr<Testing::ScriptedDevice> device = Testing::ScriptedDevice::Start();
    SdkSystem& sdk = SdkSystem::Instance();
    std::vector<std::string> answers;
};

// The list is matched whole. The three Init calls come before the tracking call although analytics
// is used first, and RestorePurchase adds no call at all.
TEST_F(DeviceTest, CallsGoOutByNameWithEnumerationsAsTexts) {
    sdk.MyAnalyticsSDK->TrackUser(TrackUserType::user_add, "{}");
    sdk.MyAdSDK->RewardedVideoAdIsReady();
    sdk.MyIAPSDK->RestorePurchase();
    EXPECT_THAT(device->TakeCalls(), ElementsAre("InitIAP()", "InitAd()", "InitAnalytics()", "TrackUserAdd({}, Zembra)",
                                                 "RewardVideoAdReady()"));
}

TEST_F(DeviceTest, WithoutTheSandboxAPlatformLoginFailsAndHalfAPairOfCallbacksKeepsTheOldPair) {
    GameConfig::Config().sandbox = false;
    sdk.MyLoginSDK->SilentLogin(E_Channel::google, [](const std::string&) { FAIL(); }, Recorder());
    Loop::Advance(0.1f);
    // The failure callback is null, so the pair is incomplete and the recorder of the silent login
    // stays in force. It receives this failure too, which makes two answers; had the new pair been
    // taken, there would be only one.
    sdk.MyLoginSDK->ManualLogin(E_Channel::facebook, Recorder(), nullptr);
    Loop::Advance(0.1f);
    EXPECT_EQ(answers.size(), 2u);
}

TEST_F(DeviceTest, APlatformLoginAnswerThatNamesNoChannelIsAFailedLogin) {
    // Scripted without an answer, ManualLogin brings none of its own, so the two messages sent
    // below are all that the failure callback receives.
    device->Script("ManualLogin");
    sdk.MyLoginSDK->ManualLogin(E_Channel::google, [](const std::string&) { FAIL(); }, Recorder());
    // The first is no JSON; the second parses, but its channel is a number and not a name. Both
    // must reach the failure callback as the unchanged text, and the second still finds it in
    // place after the first has failed.
    const std::vector<std::string> unnamed = {"not json", R"({"channel": 1, "sdkId": "g1"})"};
    for (const std::string& answer : unnamed)
        DeviceLink::SendMessage("LoginUACommunication", "LoginSuccessCallBack", answer);
    Loop::Advance(0.1f);
    EXPECT_EQ(answers, unnamed);
}

TEST(Redact, BlanksTheValueOfEachSecretAndKeepsTheRest) {
    // A member counts by the end of its name and in any case, so accessToken and PASSWORD are
    // blanked while secretary, which only begins like a secret, is kept. Words in plain prose are
    // left alone. A value cut off before its closing quote is blanked to the end of the text, and
    // no quote is added.
    const std::pair<std::string, std::string> cases[] = {
        {R"({"token":"abc","name":"tok","count":2})", R"({"token":"***","name":"tok","count":2})"},
        {R"({"accessToken" : "abc", "PASSWORD":"p w", "secretary":"kept"})",
         R"({"accessToken" : "***", "PASSWORD":"***", "secretary":"kept"})"},
        {"Authorization: Bearer abc.def", "Authorization: Bearer ***"},
        {"the token is not a member, nor are secrets:", "the token is not a member, nor are secrets:"},
        {R"({"secret":"cut off)", R"({"secret":"***)"},
    };
    for (const auto& [text, redacted] : cases) {
        EXPECT_EQ(Redact(text), redacted) << text;
    }
    // A long text with one secret at its end, as an uploaded save is logged.
    const std::string save = R"({"rows":[)" + std::string(100'000, 't') + R"(],"password":"abc"})";
    // The last five characters of the save are abc"} and are swapped for ***"}, so everything
    // before the value must come through unchanged.
    EXPECT_EQ(Redact(save), save.substr(0, save.size() - 5) + R"(***"})");
}

TEST(TokenExpiry, HoldsOnlyWithinASecondOfTheExpiryAndNotOnceItHasPassed) {
    const DateTime moment(2026, 3, 1, 12, 0, 0);
    Clock::SetUtcNow(moment);
    // The moment is a whole second, so the cast drops no fraction and the expiries below are exact
    // offsets from it.
    const auto now = static_cast<std::int64_t>((Clock::Now() - DateTime::UnixEpoch()).TotalSeconds());
    struct Case {
        double sinceWhole;
        std::int64_t expiry;
        bool holds;
    };
    // The cases hold when expiry and clock lie less than one second apart. At half a second past
    // the whole, both now (0.5 behind) and now + 1 (0.5 ahead) hold; a distance of exactly 1, as
    // in {0, now + 1}, does not.
    const Case cases[] = {{0, now, true},        {0, now + 1, false},  {0, now - 1, false},
                          {0.5, now, true},      {0.5, now + 1, true}, {0.5, now - 1, false},
                          {0.5, now + 2, false}, {0, now - 10, false}, {0, now + 10, false}};
    for (const Case& test : cases) {
        // The clock is set anew from the same moment in each case, so the fractions do not add up
        // and now stays the reference.
        Clock::SetUtcNow(moment.AddSeconds(test.sinceWhole));
        EXPECT_EQ(CommonBase::IsTokenExpire(test.expiry), test.holds) << test.sinceWhole << " " << test.expiry - now;
    }
}

TEST_F(DeviceTest, AConfirmedPurchaseWaitsForTheGameToConsumeIt) {
    Buy();
    EXPECT_THAT(answers, IsEmpty());
    TapAndWait("buyBtn");
    ASSERT_THAT(answers, ElementsAre(HasSubstr(R"("isPurchase":true)")));
    // The confirmation alone must not consume the order, because an order consumed before the game
    // has granted the goods could no longer come back as lost.
    EXPECT_THAT(device->TakeCalls("ConsumeOrder"), IsEmpty());
}

TEST_F(DeviceTest, ACancelledPurchaseFailsAndAnUnconsumedOneComesBackAsLost) {
    Buy();
    TapAndWait("cancelBtn");
    EXPECT_THAT(answers, ElementsAre(HasSubstr(R"("isPurchase":false)")));

    device->Script("ConsumeOrder");
    Buy();
    TapAndWait("buyBtn");
    sdk.MyIAPSDK->AddQueryPurchasesInAppListener(Recorder()).QueryInappPurchasesAsync();
    Loop::Advance(0.1f);
    // The list also holds the answers of the two purchases, so the query's answer is the last one.
    // It is a JSON array of orders.
    EXPECT_EQ(Json::Parse(answers.back()).At(0).At("productId").AsString(), "gold");
}

// Works on the store's file directly. Its paths are initialised after the base fixture's
// constructor has run, so the device and the shop data exist when the store is asked for them.
class SandboxOrders : public DeviceTest {
protected:
    /// The orders that a new run of the store hands back, as the game asks for them at its start.
    std::vector<std::string> OrdersOfANewRun() {
        // Only the device is replaced; sdk stays bound to the instance fetched at the start.
        // Clearing the answers makes the last one belong to this query.
        device = Testing::ScriptedDevice::Start();
        answers.clear();
        sdk.MyIAPSDK->AddQueryPurchasesInAppListener(Recorder()).QueryInappPurchasesAsync();
        Loop::Advance(0.1f);
        std::vector<std::string> orders;
        // No answer gives an empty list without any parsing, so a store that stays silent and one
        // that answers with an empty array look the same to the callers.
        for (const Json& order : answers.empty() ? std::vector<Json>() : Json::Parse(answers.back()).Items())
            orders.push_back(order.At("productId").AsString());
        return orders;
    }

    // A missing file reads as "", which equals none of the damaged texts, so the comparison then
    // fails with a readable message.
    static std::string Kept(const std::filesystem::path& file) {
        return Files::Exists(file) ? Files::ReadText(file) : "";
    }

    const std::filesystem::path file = SandboxStore::OrdersFile();
    const std::filesystem::path aside = file.parent_path() / "orders.damaged-1.json";
};

TEST_F(SandboxOrders, ADamagedFileIsKeptAsideWithAWarningAndTheStoreGoesOnWithNone) {
    Buy();
    TapAndWait("buyBtn");
    ASSERT_THAT(OrdersOfANewRun(), ElementsAre("gold"));
    // An order that the store wrote itself is the template, so a damaged text differs from a valid
    // file only in the point its label names.
    const Json order = Json::Parse(Files::ReadText(file)).At(0);
    // Copies the template, sets one member and wraps the copy in a list; the template itself stays
    // whole for the next case.
    const auto changed = [&order](std::string_view member, Json value) {
        Json copy = order;
        copy[member] = std::move(value);
        return Json::Array({copy}).Dump();
    };
    Json withoutPlatform = order;
    withoutPlatform.Remove("platform");
    const std::string whole = Json::Array({order}).Dump();
    // Each case isolates one rule. The time as text keeps its true value, so only the type is
    // wrong, and the order given twice consists of two orders that are valid by themselves.
    const std::pair<const char*, std::string> damages[] = {
        {"text", "no orders"},
        {"cut short", whole.substr(0, whole.size() / 2)},
        {"no list", R"({"orders": []})"},
        {"no order", "[1]"},
        {"a time as text", changed("purchaseTime", std::to_string(order.At("purchaseTime").AsLong()))},
        {"a time before 1970", changed("purchaseTime", -1)},
        {"a number as text", changed("purchaseState", "1")},
        {"another state", changed("purchaseState", 0)},
        {"no product", changed("productId", "")},
        {"a product too long", changed("productId", std::string(300, 'g'))},
        {"an id the store does not give", changed("purchaseOrderId", "sandbox-1-1")},
        {"another token", changed("purchaseToken", "receipt-x")},
        {"a value the store does not set", changed("realAmount", 9.99)},
        {"a member the store does not write", changed("extra", true)},
        {"a missing member", Json::Array({withoutPlatform}).Dump()},
        {"an order twice", Json::Array({order, order}).Dump()},
    };
    for (const auto& [damage, text] : damages) {
        SCOPED_TRACE(damage);
        Files::Write(file, text);
        std::vector<std::string> warnings;
        // The sink writes to a list that lives for this pass only, so the former sink is restored
        // right after the new run and before anything else can log.
        const auto previous = Engine::Log::SetSink([&warnings](Engine::Log::Level level, std::string_view line) {
            if (level == Engine::Log::Level::Warning) warnings.emplace_back(line);
        });
        EXPECT_THAT(OrdersOfANewRun(), IsEmpty());
        Engine::Log::SetSink(previous);
        EXPECT_THAT(warnings, ElementsAre(HasSubstr("orders.damaged-1.json")));
        EXPECT_EQ(Kept(aside), text);
        // The file was moved and not copied, and merely asking for orders does not create a new
        // one.
        EXPECT_FALSE(Files::Exists(file));

        // The next order is kept in a file of its own.
        Buy();
        TapAndWait("buyBtn");
        EXPECT_THAT(OrdersOfANewRun(), ElementsAre("gold"));
        EXPECT_EQ(Kept(aside), text);
        // Frees the name, so the next damage is again set aside under number 1 and not under a
        // higher one.
        Files::Remove(aside);
    }
}

TEST_F(SandboxOrders, AFileThatCannotBeReadIsLeftAsItIsAndThePurchaseFails) {
    // A folder in the file's place makes reading fail without there being damaged content, so
    // nothing may be set aside or overwritten.
    Files::CreateFolder(file);
    EXPECT_THAT(OrdersOfANewRun(), IsEmpty());
    answers.clear();
    Buy();
    EXPECT_THAT(answers, ElementsAre(HasSubstr("cannot read")));
    EXPECT_FALSE(Testing::IsVisible("SandboxPurchaseWindow"));
    EXPECT_TRUE(Files::FolderExists(file));
    EXPECT_THAT(Files::List(file.parent_path()), IsEmpty());

    // Once the obstacle is gone, the purchase succeeds in the same run of the store; no new device
    // is started before it.
    Files::Remove(file);
    Buy();
    TapAndWait("buyBtn");
    EXPECT_THAT(OrdersOfANewRun(), ElementsAre("gold"));
}

TEST_F(DeviceTest, DetailsAreCachedByProductAndMalformedOnesIgnored) {
    sdk.MyIAPSDK->AddGoodsDetailsListener(Recorder()).QueryGoodsDetailsAsync();
    // These go straight to the callback: nothing, an unfinished object, a list, and an object
    // without a product. None may reach the listener or the cache, so the one answer below is the
    // genuine one.
    for (const char* malformed : {"", "{", "[]", R"({"price":1})"}) {
        sdk.MyIAPSDK->OnGoodsDetailsCallBack(malformed);
    }
    Loop::Advance(0.1f);
    ASSERT_THAT(answers, ElementsAre(HasSubstr("$0.99")));
    EXPECT_EQ(sdk.MyIAPSDK->GetGoodsDetails("gold"), answers[0]);
    EXPECT_FALSE(sdk.MyIAPSDK->GetGoodsDetails("silver"));
}

TEST_F(DeviceTest, OnlyAnAdvertWatchedToItsEndIsRewarded) {
    sdk.MyAdSDK->ShowRewardedVideoAd("revive", Recorder());
    // One second is too short for a reward, so closing gives only Close_0. The second advert runs
    // for four seconds, is rewarded and closes without a tap.
    Loop::Advance(1);
    TapAndWait("closeBtn");
    sdk.MyAdSDK->ShowRewardedVideoAd("revive", Recorder());
    Loop::Advance(4);
    EXPECT_THAT(answers, ElementsAre("Display_0", "Close_0", "Display_0", "Rewarded_0", "Close_0"));
}

class DeviceWindows : public DeviceTest {
protected:
    /// The account that the sandbox's login window names, once the window has been looked at and cancelled; "" when
    /// the login failed without a window.
    std::string ShownSandboxId(const std::function<void()>& lookAt = [] {}) {
        // Every login here ends in a cancel or a failure, so success fails the test and each call
        // adds an answer to the list.
        sdk.MyLoginSDK->ManualLogin(E_Channel::google, [](const std::string&) { FAIL(); }, Recorder());
        Loop::Advance(0.1f);
        if (!Testing::IsVisible("SandboxLoginWindow")) return "";
        EXPECT_THAT(Testing::TextsOf("SandboxLoginWindow/accountText"), ElementsAre("Google"));
        const std::vector<std::string> id = Testing::TextsOf("SandboxLoginWindow/idText");
        // A function that returns a value cannot use ASSERT, so a missing text does not stop it
        // here and the return below has to allow for an empty list.
        EXPECT_THAT(id, ElementsAre(MatchesRegex("sandbox-[0-9a-f]{32}")));
        lookAt();
        TapAndWait("cancelBtn");
        return id.empty() ? "" : id.front();
    }

    Testing::GameUi ui_{R"({"Gold": {"English": "A pouch of gold"}})"};
};

TEST_F(DeviceWindows, TheSandboxSaysNothingIsChargedAndTheAdvertCanBeLeft) {
    Buy();
    ui_.Screenshot("sandbox_purchase");
    EXPECT_THAT(Testing::TextsOf("SandboxPurchaseWindow"), Contains(HasSubstr("charged")));
    TapAndWait("cancelBtn");

    sdk.MyAdSDK->ShowRewardedVideoAd("revive", Recorder());
    Loop::Advance(1);
    ui_.Screenshot("sandbox_advert");
    TapAndWait("closeBtn");
    EXPECT_THAT(answers, ElementsAre(HasSubstr(R"("isPurchase":false)"), "Display_0", "Close_0"));
}

TEST_F(DeviceWindows, TheSandboxLoginNamesAnAccountOfTheInstallsOwnAndACancelFails) {
    const std::string id = ShownSandboxId([this] { ui_.Screenshot("sandbox_login"); });
    EXPECT_THAT(answers, ElementsAre(HasSubstr("cancelled")));
    EXPECT_FALSE(Testing::IsVisible("SandboxLoginWindow"));
    // A second login shows the same id, so the account is kept and not made up for each window.
    EXPECT_EQ(ShownSandboxId(), id);

    // Its token is kept encrypted beside it, and another install has an account of its own.
    const std::string password = GameConfig::Config().dbPassword;
    const SqlResult kept = SqlConnection(SandboxLogin::AccountFile(), password).Query("SELECT id, token FROM account");
    ASSERT_EQ(kept.rows.size(), 1u);
    EXPECT_EQ(kept.rows[0].at(0).AsText(), id);
    EXPECT_THAT(kept.rows[0].at(1).AsText(), MatchesRegex("[0-9a-f]{64}"));
    EXPECT_FALSE(password.empty());
    EXPECT_THROW(SqlConnection(SandboxLogin::AccountFile(), ""), SqlError);
    const std::filesystem::path dataFolder = Paths::DataDir();
    // A different data folder stands for another install. The account changes within the same
    // process, so the sandbox looks in the current folder at each login; the old folder is put
    // back afterwards.
    Paths::SetDataDir(dataFolder / "another install");
    EXPECT_NE(ShownSandboxId(), id);
    Paths::SetDataDir(dataFolder);
}

TEST_F(DeviceWindows, ADamagedSandboxAccountIsKeptAsideAndANewOneMadeAtTheNextLogin) {
    const std::filesystem::path file = SandboxLogin::AccountFile();
    // Replaces as many bytes as it is given, so the file keeps its length and only its content is
    // damaged.
    const auto overwrite = [&file](std::int64_t offset, std::string_view bytes) {
        std::string kept = Files::Read(file);
        kept.replace(static_cast<std::size_t>(offset), bytes.size(), bytes);
        Files::Write(file, kept);
    };
    // The damages are functions because the file does not exist yet; its size is taken when a case
    // runs. The last one changes the id through a proper connection, so the database still opens
    // and only the content gives it away.
    const std::vector<std::pair<std::string, std::function<void()>>> damages = {
        {"its first bytes", [&] { overwrite(0, std::string(16, 'x')); }},
        {"bytes of its last page", [&] { overwrite(Files::Size(file) - 200, std::string(32, '\0')); }},
        {"text in its place", [&] { Files::Write(file, "no database"); }},
        {"an account it did not make",
         [&] {
             SqlConnection(file, GameConfig::Config().dbPassword).Run("UPDATE account SET id = ?", {"sandbox-me"});
         }},
    };
    for (const auto& [damage, make] : damages) {
        // The file was removed at the end of the previous pass, so this login makes a fresh
        // account to damage.
        const std::string id = ShownSandboxId();
        make();
        const std::string damaged = Files::Read(file);
        const std::string made = ShownSandboxId();
        EXPECT_NE(made, id) << damage;
        EXPECT_EQ(ShownSandboxId(), made) << damage;
        const std::filesystem::path aside = file.parent_path() / "Account.damaged-1.db";
        EXPECT_EQ(Files::Exists(aside) ? Files::Read(aside) : "", damaged) << damage;
        Files::Remove(aside);
        Files::Remove(file);
    }
    // The double negation says that no answer lacks "cancelled": every login got as far as its
    // window, and damage never made one fail.
    EXPECT_THAT(answers, Not(Contains(Not(HasSubstr("cancelled")))));
}

TEST_F(DeviceWindows, ASandboxAccountThatCannotBeOpenedIsLeftAsItIsAndTheLoginFails) {
    const std::filesystem::path file = SandboxLogin::AccountFile();
    const std::string id = ShownSandboxId();
    {
        // Another program holds the file locked.
        SqlConnection holder(file, GameConfig::Config().dbPassword);
        // The exclusive transaction keeps other connections out, and the rollback drops the
        // inserted row, so the account must be the same as before.
        holder.Execute("BEGIN EXCLUSIVE; INSERT INTO account VALUES ('sandbox-x', 'y')");
        EXPECT_EQ(ShownSandboxId(), "");
        holder.Execute("ROLLBACK");
    }
    EXPECT_EQ(ShownSandboxId(), id);

    Files::Remove(file);
    Files::CreateFolder(file);
    EXPECT_EQ(ShownSandboxId(), "");
    EXPECT_TRUE(Files::FolderExists(file));
    EXPECT_THAT(Files::List(file.parent_path()), IsEmpty());
    EXPECT_THAT(Files::ListFolders(file.parent_path()), ElementsAre(file));
    // One failure comes from the lock and one from the folder; the other logins were cancelled in
    // their window.
    EXPECT_THAT(answers, Contains(HasSubstr("could not be read")).Times(2));
}

TEST_F(DeviceTest, WithoutTheSandboxTheStoreAndTheAdvertsFail) {
    GameConfig::Config().sandbox = false;
    EXPECT_FALSE(sdk.MyAdSDK->RewardedVideoAdIsReady());
    sdk.MyAdSDK->ShowInterstitialAd("lobby", Recorder());
    Buy();
    EXPECT_THAT(answers, ElementsAre("DisplayFailed_0", HasSubstr(R"("isPurchase":false)")));
}

TEST_F(DeviceTest, NoTokenReachesTheLog) {
    std::string log;
    const auto previous = Engine::Log::SetSink([&](Engine::Log::Level, std::string_view line) { log += line; });
    GameLog::SetEnable(true);
    device->Script("GetFirebaseToken", "SECRET");
    // The samples vary what the redaction has to cope with: a space before the colon, JSON escaped
    // inside a JSON text, a capital letter in the name, and a header in plain text.
    DeviceLink::SendMessage("IAPUACommunication", "PurchaseCallBack", R"({"purchaseToken" : "SECRET","os":"kept"})");
    LoginUACommunication::LoginBindSuccessCallBack(R"({"data":"{\"token\":\"SECRET\"}","Password":"SECRET"})");
    Log::D("Authorization: Bearer SECRET");
    Log::D(R"(RequestServerLogin msg: {"code":200,"userId":"u1","secret":"SECRET"})");
    Loop::Step();
    Engine::Log::SetSink(previous);

    // These two lines show that something was logged at all; an empty log would pass the last
    // check without proving anything.
    EXPECT_THAT(log, HasSubstr(R"("os":"kept")"));
    EXPECT_THAT(log, HasSubstr("GetFirebaseToken"));
    EXPECT_THAT(log, Not(HasSubstr("SECRET")));
}

}  // namespace
}  // namespace SDK
