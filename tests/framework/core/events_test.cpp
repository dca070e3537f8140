/*
 * Drives the event center, its worker-thread variant, property notification, scene senders and
 * receivers, state sets and voters. Outcomes are mainly observed through one global trace:
 * callbacks append short strings, and a test compares the whole list, which checks order and count
 * as well as content. A reset object empties the trace after a test, and some tests also empty it
 * midway. The worker-thread test keeps its results in the listener object instead, as trace has no
 * lock.
 */
#include <gmock/gmock.h>

#include <thread>

#include "engine/core/loop.h"
#include "framework/core/events/async_event_center.h"
#include "framework/core/events/event_kit.h"
#include "framework/core/events/notify_data.h"
#include "framework/core/states/state.h"
#include "framework/core/states/voter.h"
#include "support/resets.h"

namespace Torvex {
namespace {

using EventCenter::AddListener;
using EventCenter::RemoveListener;
using EventCenter::SendEvent;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::ThrowsMessage;

// The enumerators count as their names: a listener added under Key::Battle and Key::Hit is reached
// by a send to "Battle" and "Hit", and the reverse.
TORVEX_ENUM(Key, Battle, Hit);

std::vector<std::string> trace;
const Testing::ResetAfterEachTest clearTrace([] { trace.clear(); });

struct INamed {
    virtual std::string Name() const = 0;
};

struct Creature : Object {};

struct Monster : Creature, INamed {
    std::string Name() const override { return "monster"; }
};

struct Listener : Object {
    void OnPlain() { trace.push_back("plain"); }
    void OnNumber(int number) { trace.push_back(std::to_string(number)); }
    // Removes itself while the event is being sent. The Bind made here is a new one, so removal
    // depends on two binds of the same object and method comparing equal.
    void OnOnce() {
        trace.push_back("once");
        RemoveListener("Battle", "Hit", Bind(this, &Listener::OnOnce));
    }
    void OnNamed(Ref<INamed> who, const std::string& text) { trace.push_back((who ? who->Name() : "nobody") + text); }
};

TEST(EventCenter, AListenerThatRemovesItselfLetsTheRestRun) {
    const Ptr<Listener> listener = New<Listener>();
    AddListener(Key::Battle, Key::Hit, Bind(listener, &Listener::OnOnce));
    AddListener("Battle", "Hit", Bind(listener, &Listener::OnPlain));
    AddListener("Battle", "Hit", Bind(listener, &Listener::OnPlain));
    EXPECT_TRUE(SendEvent("Battle", "Hit"));
    EXPECT_THAT(trace, ElementsAre("once", "plain", "plain"));

    trace.clear();
    // The same method was added twice and one removal takes out one entry, so the next send still
    // adds one "plain"; after the second removal SendEvent returns false.
    RemoveListener("Battle", "Hit", Bind(listener, &Listener::OnPlain));
    EXPECT_TRUE(SendEvent(Key::Battle, Key::Hit));
    RemoveListener("Battle", "Hit", Bind(listener, &Listener::OnPlain));
    EXPECT_FALSE(SendEvent("Battle", "Hit"));
    EXPECT_THAT(trace, ElementsAre("plain"));
}

TEST(EventCenter, ASendReachesListenersOfABaseClassOrInterfaceThroughAnyHandle) {
    const Ptr<Listener> listener = New<Listener>();
    const Ptr<Monster> monster = New<Monster>();
    AddListener("Battle", "Named", Bind(listener, &Listener::OnNamed));
    // Shares the event with OnNamed although its parameters are spelt INamed* and string_view: the
    // kind of handle or text is no part of the signature that must match.
    AddListener("Battle", "Named", [](INamed*, std::string_view) {});
    AddListener("Battle", "Born", [](const Ptr<Creature>& who) { trace.push_back(who.As<Monster>()->Name()); });

    EXPECT_TRUE(SendEvent("Battle", "Named", monster, "1"));
    EXPECT_TRUE(SendEvent("Battle", "Named", monster.Get(), std::string("2")));
    EXPECT_TRUE(SendEvent("Battle", "Named", nullptr, std::string_view("3")));
    EXPECT_TRUE(SendEvent("Battle", "Born", Ref(monster.Get())));
    // A plain Creature does not implement INamed, so no listener runs; a null, as in the send
    // before, does fit.
    EXPECT_FALSE(SendEvent("Battle", "Named", New<Creature>(), "4"));
    EXPECT_THAT(trace, ElementsAre("monster1", "monster2", "nobody3", "monster"));
}

TEST(EventCenter, RefusesAnotherSignatureOnlyWhileAListenerLives) {
    Ptr<Listener> listener = New<Listener>();
    const auto plain = [] { trace.push_back("plain"); };
    AddListener("Battle", "Hit", Bind(listener, &Listener::OnNumber));
    EXPECT_THAT([&] { AddListener("Battle", "Hit", plain); }, ThrowsMessage<std::logic_error>(HasSubstr("void (int)")));
    EXPECT_THROW(RemoveListener("Battle", "Hit", plain), std::logic_error);
    EXPECT_NO_THROW(RemoveListener("Battle", "Other", plain));

    // Too few arguments, a float for an int and too many arguments each give false; nothing is
    // converted or dropped to make the call fit.
    EXPECT_FALSE(SendEvent("Battle", "Hit"));
    EXPECT_FALSE(SendEvent("Battle", "Hit", 1.0f));
    EXPECT_FALSE(SendEvent("Battle", "Hit", 1, 2));
    EXPECT_TRUE(SendEvent("Battle", "Hit", 7));

    // Letting go of the only handle and stepping the loop ends the listener. No live listener then
    // holds the event to void (int), so a parameterless one may be added.
    listener = nullptr;
    Loop::Step();
    EXPECT_FALSE(SendEvent("Battle", "Hit", 8));
    AddListener("Battle", "Hit", plain);
    SendEvent("Battle", "Hit");
    EXPECT_THAT(trace, ElementsAre("7", "plain"));
}

struct WorkerListener : Object {
    void OnText(const std::string& text, int number) {
        heard = text + std::to_string(number);
        thread = std::this_thread::get_id();
    }

    std::string heard;
    std::thread::id thread;
};

TEST(AsyncEventCenter, CallsListenersOnWorkersWithCopiesAndIsStrictAboutRemoval) {
    const Ptr<WorkerListener> object = New<WorkerListener>();
    const AsyncListener listener(object.Get(), &WorkerListener::OnText);
    AsyncEventCenter::AddListener("Net", "Text", listener);
    EXPECT_FALSE(AsyncEventCenter::SendEvent("Net", "Text", 1));
    // The temporary string dies at the end of this statement, so a worker can only read the text
    // later from a copy. Forty characters exceed the usual small-string buffers, which puts the
    // text on the heap.
    AsyncEventCenter::SendEvent("Net", "Text", std::string(40, 'x').c_str(), 1);
    // heard and thread are written on a worker without a lock, so they may be read only after this
    // step has let the work finish.
    Loop::Step();
    EXPECT_EQ(object->heard, std::string(40, 'x') + "1");
    EXPECT_NE(object->thread, std::this_thread::get_id());

    EXPECT_THAT([&] { AsyncEventCenter::RemoveListener("Net", "Other", listener); },
                ThrowsMessage<std::logic_error>(HasSubstr("没有注册事件ID为Other")));
    EXPECT_THROW(AsyncEventCenter::RemoveListener("Net", "Text", +[] {}), std::logic_error);
    // An equal listener built afresh removes the first. It was the last one, so the type goes too:
    // the next removal complains about the type Net, while the earlier one complained about the ID
    // Other.
    AsyncEventCenter::RemoveListener("Net", "Text", {object.Get(), &WorkerListener::OnText});
    EXPECT_THAT([&] { AsyncEventCenter::RemoveListener("Net", "Text", listener); },
                ThrowsMessage<std::logic_error>(HasSubstr("没有注册事件类型为Net")));
}

TEST(NotifyData, TellsItsWatchersButNotThoseOfACopy) {
    struct Health : NotifyData {
        void Set(int value) { OnPropertyChanged("CurHp", {value}); }
    };
    const auto watcher = [](Object&, const MPropertyChangedEventArgs& e) {
        trace.push_back(e.PropertyName + e.args.at(0).ToString());
    };
    Health health;
    health.RegistePropertyChanged(watcher);
    health.Set(1);
    // The copy is changed and dies unheard: watchers stay with the original, so 2 never reaches
    // the trace.
    Health(health).Set(2);
    health.UnRegistePropertyChanged(watcher);
    health.Set(3);
    EXPECT_THAT(trace, ElementsAre("CurHp1"));
}

TORVEX_ENUM(Condition, Touched, Broken);
TORVEX_ENUM(Response, Open, Ring);

struct Machine : Object, IEventSender<Condition>, IEventReceiver<Response> {
    explicit Machine(std::string name) : name(std::move(name)) {}

    std::string eventKey() const override { return name; }
    void InitEventSender() override {
        const EventSenderItem<Condition> item{{Condition::Touched, "key"},
                                              {{.eventID = "Pull", .eventArgs = "unused"}}};
        BuildEventSenders({item});
    }
    void InitEventReceiver() override {
        const EventReciverItem<Response> item{
            .eventID = "Pull", .eventResponses = {{Response::Open, "slowly"}, {Response::Ring, "twice"}}};
        BuildEventReceivers({item});
    }
    // Compares the configured argument with the one passed to SendEvent: "key" passes, while
    // "vetoed" fails and no response follows.
    bool TryPredicate(Condition, const std::string& args, const std::string& sendArg) override {
        return args == sendArg;
    }
    void ResponseEvent(Ref<IEventer> sender, Response response, const std::string&, const std::string&,
                       const std::string& args) override {
        trace.push_back(Format("{0} {1} {2}", sender->eventKey(), response, args));
    }

    using IEventReceiver::DisposeEventReceivers;
    using IEventReceiver::ResetEventReceivers;

    std::string name;
};

TEST(SceneEvents, AReceiverAnswersAsOftenAsItIsConfiguredTo) {
    const Ptr<Machine> lever = New<Machine>("lever");
    const Ptr<Machine> door = New<Machine>("door");
    lever->InitEventSender();
    door->InitEventReceiver();
    const auto answersTo = [&](Condition condition, const std::string& args) {
        lever->SendEvent(condition, args);
        // Hands over what was recorded and leaves trace empty, so each check sees only the answers
        // to its own send.
        return std::exchange(trace, {});
    };

    EXPECT_THAT(answersTo(Condition::Broken, "key"), IsEmpty());
    EXPECT_THAT(answersTo(Condition::Touched, "vetoed"), IsEmpty());
    EXPECT_THAT(answersTo(Condition::Touched, "key"), ElementsAre("lever Open slowly", "lever Ring twice"));
    EXPECT_THAT(answersTo(Condition::Touched, "key"), IsEmpty());
    // Both responses were used up by the first matching send, which is why the second gave
    // nothing; the reset makes them available again.
    door->ResetEventReceivers();
    EXPECT_EQ(answersTo(Condition::Touched, "key").size(), 2u);

    door->InitEventReceiver();
    EXPECT_EQ(answersTo(Condition::Touched, "key").size(), 2u) << "a rebuilt receiver replaces the old one";
    door->DisposeEventReceivers();
    EXPECT_THAT(door->eventReceivers, IsEmpty());
    // Sends straight to the event center under the type that scene events travel by; false shows
    // that disposing also took the listener out there.
    EXPECT_FALSE(SendEvent("EventType_Battle", "Pull", lever, ""));
    lever->eventSenders[0]->Dispose();
    EXPECT_THAT(lever->eventSenders, IsEmpty());
}

TORVEX_FLAGS(Pose, Idle = 1, Run = 2, Hurt = 4, Death = 8);

struct Role final : IState<Pose> {
    void OnAddStateSuccess(Pose state, const Args&) override { trace.push_back("+" + EnumName(state)); }
    // State is read inside the callback to show the order: when Death throws out Run, State
    // already equals Death, and OnAddStateSuccess for Death comes afterwards.
    void OnRemoveStateSuccess(Pose state, const Args&) override {
        trace.push_back(Format("-{0} leaving {1}", state, State));
    }
};

TEST(StateSets, RulesForbidThrowOutAndStack) {
    Role role;
    role.AddMutex(Pose::Death, {Pose::Run});
    role.AddMutex(Pose::Death, {Pose::Hurt});
    role.AddCoexist(Pose::Death, {Pose::Idle, Pose::Run});
    role.AddStackable({Pose::Hurt});

    EXPECT_TRUE(role.AddStation(Pose::Run));
    EXPECT_FALSE(role.AddStation(Pose::Run));
    EXPECT_TRUE(role.AddStation(Pose::Death));
    EXPECT_FALSE(role.AddStation(Pose::Run));
    EXPECT_TRUE(role.AddStation(Pose::Hurt));
    EXPECT_TRUE(role.AddStation(Pose::Hurt));
    EXPECT_FALSE(role.RemoveStation(Pose::Idle));
    role.RemoveAllStation();
    EXPECT_EQ(role.State, Pose::Death);
    EXPECT_THAT(trace, ElementsAre("+Run", "-Run leaving Death", "+Death", "+Hurt", "+Hurt"));
}

TEST(Voters, AnAnonymousOneCallsBackOnceAndATypedOneForEachNewVoter) {
    const auto anonymous = New<Voter<>>(2);
    const auto typed = New<Voter<char>>(2);
    anonymous->SetId("vote").OnComplete([] { trace.push_back("anonymous"); });
    typed->SetId("vote").OnComplete([] { trace.push_back("typed"); });
    // With a threshold of 2, the anonymous voter completes at the second vote and stays silent
    // afterwards. The typed one ignores the repeated 'a', completes at 'b' and again at 'c', since
    // both are new voters that bring the count to 2 and 3.
    for (const char voter : {'a', 'a', 'b', 'c'}) {
        anonymous->Add();
        typed->Add(voter);
    }
    EXPECT_THAT(trace, ElementsAre("anonymous", "typed", "typed"));
    EXPECT_TRUE(typed->Id().IsNull());
}

}  // namespace
}  // namespace Torvex
