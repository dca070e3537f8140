/*
 * Tests how BattleListenerMgr passes battle events on to the listeners registered with it. The
 * listeners here register themselves as they are constructed and append their name to the shared
 * string heard, so its text shows both who was reached and in which order. WhoHearsTheRole and
 * WhoHearsTheEnd each send one event and empty the string as they return it, so that the next
 * expectation starts from nothing.
 */
#include "game/battle/battle_listener_mgr.h"

#include <gmock/gmock.h>

#include "framework/core/events/event_center.h"
#include "framework/core/services/process_state.h"
#include "game/battle/battle_flow_args.h"
#include "game/data/event_id.h"
#include "support/expected_errors.h"
#include "support/resets.h"

namespace Game {
namespace {

std::string heard;
// The string is global and one test reads it without emptying it, so it is cleared between tests.
const Testing::ResetAfterEachTest clearHeard([] { heard.clear(); });

struct Ear final : Object, IRoleAddStateListener, IBattleFlow {
    explicit Ear(char name) : name(name) { BattleListenerMgr::Instance().RegisteListener(this); }

    void OnRoleAddState(RoleState, const Args&) override {
        heard += name;
        // The action is taken out before it runs, so it runs for one event only, even if it throws
        // or changes the list. An Ear without one calls an empty Action, which has to do nothing.
        std::exchange(once, nullptr)();
    }
    bool isActive() const override { return isCurrent; }
    void OnGameEnd(BattleResult result) override { heard += name + EnumName(result); }

    char name;
    bool isCurrent = false;
    Action once;
};

/// Hears the phases only.
struct PhaseEar final : Object, IBattleFlow {
    explicit PhaseEar(char name) : name(name) { BattleListenerMgr::Instance().RegisteListener(this); }

    bool isActive() const override { return true; }
    void OnGameEnd(BattleResult) override { heard += name; }

    char name;
};

std::string WhoHearsTheRole() {
    EventCenter::SendEvent(EventType::Battle, EventID::RoleAddState, RoleState::Run, Args());
    return std::exchange(heard, {});
}

TEST(BattleListenerTest, TheLastRegisteredHearsFirstAndTheListMayChangeMeanwhile) {
    BattleListenerMgr& hub = BattleListenerMgr::Instance();
    const auto a = New<Ear>('a');
    const auto b = New<Ear>('b');
    const auto c = New<Ear>('c');
    // The constructor has registered a already. A second registration neither doubles it nor moves
    // it to the front, so the order stays cba.
    hub.RegisteListener(a);
    EXPECT_EQ(WhoHearsTheRole(), "cba");

    // As the last registered, c hears first and removes a before its turn. It also leaves and
    // joins again, but is not called twice in the same round, so the result is cb.
    c->once = Bind(c, [&] {
        hub.UnRegisteListener(c);
        hub.UnRegisteListener(a);
        hub.RegisteListener(c);
    });
    EXPECT_EQ(WhoHearsTheRole(), "cb");

    Testing::ExpectedErrors errors;
    // The name is appended before the action throws, so c still shows. The exception is logged as
    // one error and does not keep the event from b.
    c->once = [] { throw std::runtime_error("deaf"); };
    EXPECT_EQ(WhoHearsTheRole(), "cb");
    EXPECT_EQ(errors.Take().size(), 1u);

    hub.Clear();
    EXPECT_EQ(WhoHearsTheRole(), "");
}

std::string WhoHearsTheEnd() {
    EventCenter::SendEvent(EventType::Battle, EventID::BattleFlow,
                           BattleFlowArgs::New(BattleFlowType::OnGameEnd, {BattleResult::Win}));
    return std::exchange(heard, {});
}

TEST(BattleListenerTest, EachEventReachesWhatImplementsItsInterfaceAlsoAfterTheListChanges) {
    BattleListenerMgr& hub = BattleListenerMgr::Instance();
    hub.Clear();
    const auto a = New<Ear>('a');
    a->isCurrent = true;
    const auto b = New<Ear>('b');
    {
        const PhaseEar p('p');
        EXPECT_EQ(WhoHearsTheRole(), "ba");
        // The order is p, b, a, but b is not active and is skipped, which leaves p and then aWin.
        EXPECT_EQ(WhoHearsTheEnd(), "paWin");
    }
    hub.UnRegisteListener(b);
    EXPECT_EQ(WhoHearsTheEnd(), "aWin");
    EXPECT_EQ(WhoHearsTheRole(), "a");

    {
        // Goes out of scope with no call to UnRegisteListener, and the event sent afterwards must
        // not reach it.
        const PhaseEar gone('g');
    }
    EXPECT_EQ(WhoHearsTheEnd(), "aWin");

    const auto q = New<PhaseEar>('q');
    hub.RegisteListener(b);
    EXPECT_EQ(WhoHearsTheRole(), "ba");
    EXPECT_EQ(WhoHearsTheEnd(), "qaWin");
    hub.Clear();
}

TEST(BattleListenerTest, OnlyAnActiveListenerHearsThePhases) {
    const auto a = New<Ear>('a');
    const auto b = New<Ear>('b');
    a->isCurrent = true;

    EventCenter::SendEvent(EventType::Battle, EventID::BattleFlow,
                           BattleFlowArgs::New(BattleFlowType::OnGameEnd, {BattleResult::Defeat}));
    EXPECT_EQ(heard, "aDefeat");
}

TEST(BattleListenerTest, AHubMadeAnewHearsNoneOfTheListenersOfTheOneBefore) {
    const auto a = New<Ear>('a');
    EXPECT_EQ(WhoHearsTheRole(), "a");

    // The new hub's list reaches the length that the old one's had.
    Torvex::ResetFrameworkState();
    const auto b = New<Ear>('b');
    EXPECT_EQ(WhoHearsTheRole(), "b");
}

}  // namespace
}  // namespace Game
