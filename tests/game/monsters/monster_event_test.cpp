/*
 * Tests the event module in both directions: scene events that become responses of the monster,
 * and conditions of the monster that raise scene events. The wiring comes from the eventRecivers
 * and eventSenders of the monster's record, which must be filled before Init or ReInit reads it.
 * Incoming events pass through the event center and the module to the control module, here a
 * ListeningCtrl that keeps each one as a line of text.
 */
#include <gmock/gmock.h>

#include "game/monsters/monster_fixture.h"
#include "game/support/game_data.h"

namespace {

using namespace Game;

/// Keeps each response that reaches the monster.
class ListeningCtrl final : public FrameMonsterCtrl {
public:
    using FrameMonsterCtrl::FrameMonsterCtrl;

    void OnStartUp() override {}
    void JustDie() override {}
    void OnReceiveEvent(Ref<IEventer> sender, ResponseID responseID, const std::string& eventType,
                        const std::string& eventID, const std::string& args) override {
        // A missing sender is written as "-". The line holds the response, the event's ID and the
        // arguments, for example "Door StartMove Open fast".
        heard.push_back(Format("{0} {1} {2} {3}", sender ? sender->eventKey() : "-", responseID, eventID, args));
    }

    std::vector<std::string> heard;

protected:
    void OnHurt(Ptr<DamageInfo>, Ref<DamagePart>) override {}
    void OnDie(Ptr<DamageInfo>, Ref<DamagePart>) override {}
};

class Door final : public Object, public IEventer {
public:
    std::string eventKey() const override { return "Door"; }
};

// Builds a receiver with one response, whose own argument is "fast". A count of 1 answers once,
// while -1 sets no limit.
EventReciverItem<ResponseID> Receiver(const std::string& eventID, int count, ResponseID response) {
    EventReciverItem<ResponseID> item;
    item.eventID = eventID;
    item.count = count;
    item.eventResponses = {{response, "fast"}};
    return item;
}

class MonsterEventTest : public testing::Test {
protected:
    MonsterEventTest() {
        // Takes the place of the fixture's own control module, which ignores events. It is built
        // from monster, so it has to be declared after it.
        monster->Ctrl = ctrl;
        monster->MonsterInfo->UID = 7;
    }

    void Send(const std::string& eventID) const {
        // The "x" sent with the event differs from the "fast" of the receivers, so the tests can
        // tell which of the two reaches the monster.
        EventCenter::SendEvent(kDefaultSceneEventType, eventID, Ref<IEventer>(door.Get()), std::string("x"));
    }

    Testing::GameData data_;
    const Ptr<Testing::FixtureMonster> monster = New<Testing::FixtureMonster>();
    const Ptr<ListeningCtrl> ctrl = New<ListeningCtrl>(monster.Get());
    const Ptr<Door> door = New<Door>();
};

TEST_F(MonsterEventTest, ReceiversAnswerThroughTheControlModuleAsOftenAsTheirCountAllows) {
    monster->MonsterInfo->eventRecivers = {Receiver("Open", 1, ResponseID::StartMove),
                                           Receiver("Alarm", -1, ResponseID::Show)};
    const Ptr<FrameMonsterEvent> event = New<FrameMonsterEvent>(monster.Get());
    event->Init();
    ASSERT_TRUE(event->InitComplete);
    // The key is made from the UID that the fixture gave the record.
    EXPECT_EQ(event->eventKey(), "怪物UID=7");

    Send("Open");
    // The second "Open" goes unanswered because the count of 1 is used up; "Alarm" with -1 answers
    // both times.
    Send("Open");
    Send("Alarm");
    Send("Alarm");
    EXPECT_THAT(ctrl->heard,
                testing::ElementsAre("Door StartMove Open fast", "Door Show Alarm fast", "Door Show Alarm fast"));
}

TEST_F(MonsterEventTest, AReusedMonsterAnswersOnlyTheWiringOfItsNewRecord) {
    // The old receiver has no limit, so its silence after ReInit means that it was removed and not
    // that its count ran out.
    monster->MonsterInfo->eventRecivers = {Receiver("Open", -1, ResponseID::StartMove)};
    const Ptr<FrameMonsterEvent> event = New<FrameMonsterEvent>(monster.Get());
    event->Init();

    // A whole new record is put in place, as for a monster that is reused, and ReInit has to take
    // its wiring from there.
    monster->MonsterInfo = New<FrameMonsterInfo>();
    monster->MonsterInfo->eventRecivers = {Receiver("Close", -1, ResponseID::StopMove)};
    event->ReInit();
    Send("Open");
    Send("Close");
    EXPECT_THAT(ctrl->heard, testing::ElementsAre("Door StopMove Close fast"));
}

TEST_F(MonsterEventTest, SendersRaiseTheirEventsOnlyForTheirOwnCondition) {
    EventSenderItem<ConditionID> sender;
    sender.conditionItem.conditionID = ConditionID::AddStation;
    // The event's type, its ID and the argument that listeners receive.
    sender.eventItem = {EventItem{kDefaultSceneEventType, "Wake", "all"}};
    monster->MonsterInfo->eventSenders = {sender};
    const Ptr<FrameMonsterEvent> event = New<FrameMonsterEvent>(monster.Get());
    event->Init();

    std::vector<std::string> raised;
    const auto listener = [&](Ref<IEventer> from, const std::string& args) {
        raised.push_back(from->eventKey() + " " + args);
    };
    // Listens on the same type and ID that the sender's item names, and notes who raised the
    // event.
    EventCenter::AddListener(kDefaultSceneEventType, "Wake", Unowned(listener));
    // The condition that does not match is sent first; had it raised anything, the list would hold
    // two entries.
    event->SendEvent(ConditionID::RemoveStation, "");
    event->SendEvent(ConditionID::AddStation, "");
    EXPECT_THAT(raised, testing::ElementsAre("怪物UID=7 all"));
}

}  // namespace
