// What holds the player back: vigor, and the rules that unlock functions.

#include <fmt/core.h>

#include "engine/core/loop.h"
#include "engine/scene/scene_object.h"
#include "framework/core/events/event_center.h"
#include "framework/core/services/framework_mgr.h"
#include "framework/core/time/time_task.h"
#include "framework/core/time/time_util.h"
#include "framework/resources/file_path_util.h"
#include "game/data/config/common_data.h"
#include "game/data/event_id.h"
#include "game/progression/level_system.h"
#include "game/progression/progression_world.h"
#include "game/progression/unlock_function_item.h"
#include "game/progression/unlock_function_system.h"
#include "game/progression/vigor_system.h"
#include "game/startup/common_system.h"
#include "support/expected_errors.h"
#include "support/test_assets.h"

namespace Game {
namespace {

// Runs VigorSystem on a network clock that the tests move by hand. TimeTask::Update joins the
// frame updates first, so that Loop::Step can drive recovery, and vigor starts last, on round
// tuning numbers.
class Vigor : public Testing::ProgressionWorld {
protected:
    Vigor() {
        FrameworkMgr::AddUpdate(TimeTask::Update);
        Start();
        StartVigor();
    }

    /// One of 8 every 300 seconds.
    void StartVigor() {
        // The tuning must be set before Init, which already credits the time away. ReturnWith
        // calls this again after its restart for that reason.
        CommonData& tuning = *CommonSystem::Instance().commonData;
        tuning.isCostVigor = true;
        tuning.vigorRecoverInterval = 300;
        tuning.vigorRecoverCount = 1;
        data.Init(vigor);
    }

    /// Lets about that much network time go by, with a tick at its end.
    static void Wait(int seconds) {
        // The clock jumps to two seconds short of the target and the frames run on from there, so
        // a tick meets the whole wait at once. Wait(310) jumps 308 seconds, already more than one
        // interval.
        TimeUtil::SetNetTime(TimeUtil::NetNow().AddSeconds(seconds - 2));
        for (int frame = 0; frame < 70; ++frame) {
            Loop::Step();
        }
    }

    /// Starts again with that amount, stored so many seconds ago.
    void ReturnWith(int amount, int secondsAway) {
        // Amount and time stamp go through the stored row, so the restart reads them as on a real
        // return. A negative secondsAway puts the stamp in the future.
        vigor.playerVigorData->curVigor = amount;
        vigor.playerVigorData->lastTime = TimeUtil::NetNow().AddSeconds(-secondsAway);
        vigor.UpdatePlayerVigorData(false);
        data.Restart<CommonSystem>();
        StartVigor();
    }

    int Amount() const { return vigor.playerVigorData->curVigor; }

    VigorSystem& vigor = VigorSystem::Instance();
};

// 1000 seconds hold three whole intervals of 300, so 2 becomes 5, and 290 seconds hold none. 36000
// seconds would bring 120 points but stop at 8, and a stamp ahead of the clock takes nothing away.
TEST_F(Vigor, TimeAwayIsCreditedInWholeIntervalsUpToTheMaximum) {
    for (const auto& [away, expected] : {std::pair{1000, 5}, {290, 2}, {36000, 8}, {-1000, 2}}) {
        ReturnWith(2, away);
        EXPECT_EQ(Amount(), expected) << away;
    }
}

TEST_F(Vigor, OnlyACostFromAFullBarBeginsANewInterval) {
    Wait(5000);
    EXPECT_TRUE(vigor.TryCostVigor(5));
    // 5000 seconds are 16 intervals, so a stamp left at its old time would give the 5 points
    // straight back.
    EXPECT_EQ(vigor.playerVigorData->lastTime, TimeUtil::NetNow()) << "or the next tick would refund it";

    // 200 seconds are short of an interval, so 3 stays 3. A cost from a partly filled bar must
    // keep the stamp, or spending would throw away the time already waited.
    ReturnWith(3, 200);
    const DateTime begun = vigor.playerVigorData->lastTime;
    EXPECT_FALSE(vigor.IsCostVigor(4));
    EXPECT_TRUE(vigor.TryCostVigor(1));
    EXPECT_EQ(vigor.playerVigorData->lastTime, begun);
}

TEST_F(Vigor, APurchaseTakesSoulAndRecoveryGoesOnAfterIt) {
    // 49 soul does not cover the price of 50, so the first call changes nothing. The second takes
    // 40, leaving 9, and makes 1 + 4 = 5 points; one interval later there are 6.
    Afford(49, 0);
    ReturnWith(1, 0);
    vigor.TryAddVigor(5, 50, nullptr, true);
    EXPECT_EQ(Amount(), 1);
    vigor.TryAddVigor(4, 40, nullptr, true);
    EXPECT_EQ(Soul(), 9);
    Wait(310);
    EXPECT_EQ(Amount(), 6);
}

TEST_F(Vigor, TheGiftOfALevelUpIsStored) {
    ReturnWith(2, 0);
    vigor.TryAddVigor(3, 0, nullptr, false);
    data.Restart<>();
    // Read from the table without starting vigor again, so recovery has no part in the 5: it is
    // the stored 2 + 3.
    EXPECT_EQ(DataSystem::GetPlayerTable<PlayerVigorData>()->First()->curVigor, 5);
}

TEST_F(Vigor, ARaisedMaximumRecoversFromTheMomentTheBarStoppedBeingFull) {
    Wait(5000);
    const int full = Amount();
    ASSERT_EQ(full, vigor.playerVigorData->maxVigor);
    // The full bar of 8 now lies below a maximum of 10. The 5000 seconds before this call must not
    // count; the first point is due 300 seconds after it.
    vigor.AddMaxVigor(2);
    Wait(10);
    EXPECT_EQ(Amount(), full) << "the time spent full is no interval";
    Wait(300);
    EXPECT_EQ(Amount(), full + 1) << "recovery runs below the new maximum";
}

// Each test writes its own rule file and lets UnlockFunctionSystem load it. Play turns Rule values
// into JSON for PlayWithFile, which also takes raw text. The save outlives each call, so a second
// Play acts as a later start of the same game.
class Unlocking : public Testing::ProgressionWorld {
protected:
    struct Rule {
        FunctionName function;
        UnlockType type;
        std::string args;
        int index = 0;
        bool isNeedPlayAni = true;
    };

    void PlayWithFile(const std::string& text) {
        // The write stands between Restart and Init, so that the system loads the new text and not
        // the rules of the call before.
        Restart();
        FilePathUtil::SafeWriteAllText(FilePathUtil::PersistentDataPath4Res() + "UnlockFunctionConfig.json", text);
        data.Init(unlocks);
    }

    void Play(const std::vector<Rule>& rules) {
        std::string text;
        for (const Rule& rule : rules) {
            // The doubled braces print as single ones, and fmt writes a bool as true or false,
            // which JSON accepts. args goes in unescaped, so it must hold no quote or backslash.
            text += fmt::format(R"({}{{"functionName":{},"unlockType":{},"args":"{}","index":{},"isNeedPlayAni":{}}})",
                                text.empty() ? "" : ",", static_cast<int>(rule.function), static_cast<int>(rule.type),
                                rule.args, rule.index, rule.isNeedPlayAni);
        }
        PlayWithFile("[" + text + "]");
    }

    UnlockFunctionSystem& unlocks = UnlockFunctionSystem::Instance();
};

using enum FunctionName;

// The comparison depends on the type. Player level 11 satisfies 10, but passing 110103 does not
// stand for 110102. One member of an item or task list is enough, and guide 20 is not mistaken for
// 201.
TEST_F(Unlocking, EachKindOfRuleHoldsForItsOwnReports) {
    const struct {
        Rule rule;
        const char* tooLittle;
        const char* enough;
    } cases[] = {{{Shop, UnlockType::PassLevel, "110102"}, "110103", "110102"},
                 {{Sign, UnlockType::PlayerLevel, "10"}, "9", "11"},
                 {{DealShop, UnlockType::GetItem, "3001_3002"}, "3003", "3002"},
                 {{Enhance, UnlockType::CompleteTask, "41_42"}, "43", "41"},
                 {{HellWay, UnlockType::CompleteGuide, "201"}, "20", "201"},
                 {{PvP, UnlockType::RankUp, "3"}, "2", "3"}};
    for (const auto& [rule, tooLittle, enough] : cases) {
        // The Vip rule waits for another type of report, so it must stay shut throughout.
        Play({rule, {Vip, UnlockType::GetVipCount, ""}});
        unlocks.TryUnlockFunction(rule.type, tooLittle);
        EXPECT_FALSE(unlocks.IsUnlockFunction(rule.function)) << rule.args;
        unlocks.TryUnlockFunction(rule.type, enough);
        EXPECT_TRUE(unlocks.IsUnlockFunction(rule.function)) << rule.args;
        EXPECT_FALSE(unlocks.IsUnlockFunction(Vip));
    }
}

TEST_F(Unlocking, AnimationsQueueByIndexAndAreDroppedAtTheNextStart) {
    const std::vector<Rule> rules = {{Shop, UnlockType::PassLevel, "110101", 5},
                                     {Sign, UnlockType::PassLevel, "110101", 2},
                                     {PvP, UnlockType::PassLevel, "110101", 9}};
    Play(rules);
    LevelSystem::Instance().PassLevel(BattleMode::BattleMode_Main, 110101, 1);
    // One passed level opens all three, and the list runs from the highest index to the lowest: 9,
    // 5, 2.
    EXPECT_EQ(unlocks.GetNeedPlayAniFunctionNames(), (std::vector{PvP, Shop, Sign}));
    unlocks.UpdateDataOnPlayAni(Sign);
    EXPECT_EQ(unlocks.GetNeedPlayAniFunctionNames(), (std::vector{PvP, Shop}));
    Play(rules);
    EXPECT_TRUE(unlocks.GetNeedPlayAniFunctionNames().empty());
}

TEST_F(Unlocking, UnlocksSurviveADamagedFileAndChangedRulesAndNewRulesCatchUp) {
    Play({{Shop, UnlockType::PlayerLevel, "2"}});
    unlocks.TryUnlockFunction(UnlockType::PlayerLevel, "2");
    // No rule asks for this level yet. The Sign rule added below relies on the stored pass.
    LevelSystem::Instance().PassLevel(BattleMode::BattleMode_Main, 110101, 1);
    {
        // Collects the single error that the broken text must cause, and only within this block.
        Testing::ExpectedErrors errors;
        PlayWithFile("[{");
        EXPECT_EQ(errors.Take().size(), 1u);
    }
    // Shop now asks for a rank that was never reported, yet stays open because its unlock is
    // stored. Sign opens from the earlier pass, with its animation counted as played.
    Play({{Shop, UnlockType::RankUp, "5"}, {Sign, UnlockType::PassLevel, "110101"}});
    EXPECT_TRUE(unlocks.IsUnlockFunction(Shop));
    EXPECT_TRUE(unlocks.IsPlayAni(Sign));
}

/// A lock shown while the function is shut, as a menu places it.
Ref<SceneObject> LockOver(FunctionName function) {
    const Ref<SceneObject> lock = SceneObject::Create("lock");
    // The object is inactive while the item is added and filled in, so activation finds
    // functionName and isDefaultShow already set.
    lock->SetActive(false);
    const auto item = lock->AddComponent<UnlockFunctionItem>();
    item->functionName = function;
    item->isDefaultShow = true;
    lock->SetActive(true);
    return lock;
}

TEST_F(Unlocking, ALockStaysUntilItsFunctionsAnimationHasPlayed) {
    Play({{Shop, UnlockType::PlayerLevel, "2"}});
    const Ref<SceneObject> lock = LockOver(Shop);

    unlocks.TryUnlockFunction(UnlockType::PlayerLevel, "2");
    EventCenter::SendEvent(EventType::UI, EventID::UnLockFunctionItem, Sign);
    EXPECT_TRUE(lock->IsActive());
    EventCenter::SendEvent(EventType::UI, EventID::UnLockFunctionItem, Shop);
    EXPECT_FALSE(lock->IsActive());
}

TEST_F(Unlocking, AFunctionWithoutAnimationOpensItsItemsAsItUnlocks) {
    // Without an animation no later event comes to remove the lock, so the unlock itself must do
    // it. Level 2 satisfies Shop but not Sign, which asks for 3.
    Play({{Shop, UnlockType::PlayerLevel, "2", 1, false}, {Sign, UnlockType::PlayerLevel, "3", 2, false}});
    const Ref<SceneObject> shopLock = LockOver(Shop);
    const Ref<SceneObject> signLock = LockOver(Sign);

    unlocks.TryUnlockFunction(UnlockType::PlayerLevel, "2");
    EXPECT_FALSE(shopLock->IsActive()) << "no pop-up plays an animation for it";
    EXPECT_TRUE(signLock->IsActive());
    unlocks.QuickUnlockForGM();
    EXPECT_FALSE(signLock->IsActive());
}

TEST_F(Unlocking, TheGamesOwnFileHasARuleForEveryFunction) {
    PlayWithFile(FilePathUtil::SafeReadAllText(Testing::ContentDir() / "config/UnlockFunctionConfig.json").value());
    // Walks the enumeration by number, so the values must have no gaps, and a function placed
    // after EntryWashing needs a new upper bound.
    for (int function = 0; function <= static_cast<int>(EntryWashing); ++function) {
        EXPECT_TRUE(unlocks.GetUnlockFunctionConfigData(static_cast<FunctionName>(function))) << function;
    }
}

}  // namespace
}  // namespace Game
