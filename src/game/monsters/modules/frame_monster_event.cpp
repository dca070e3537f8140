/*
 * Connects the monster's level record to the event wiring: receivers and senders are built from
 * its lists, and each response is passed on to the control module. `ReInit` has to clear the old
 * wiring before it builds again, or a reused monster would also answer to its last record.
 */
#include "game/monsters/modules/frame_monster_event.h"

#include "game/monsters/frame_monster.h"

namespace Game {

std::string FrameMonsterEvent::eventKey() const {
    // The key carries the record's UID, so a UID of 12 gives "怪物UID=12".
    return Format("怪物UID={0}", Monster->MonsterInfo->UID);
}

void FrameMonsterEvent::Init() {
    GameLog::Log("初始化Event");
    InitEventReceiver();
    InitEventSender();
    SetComplete();
    GameLog::Log("初始化Event完成");
}

void FrameMonsterEvent::ReInit() {
    DisposeWiring();
    Init();
}

void FrameMonsterEvent::InitEventReceiver() {
    const std::vector<EventReciverItem<ResponseID>>& items = Monster->MonsterInfo->eventRecivers;
    if (!items.empty()) BuildEventReceivers(items);
}

void FrameMonsterEvent::InitEventSender() {
    const std::vector<EventSenderItem<ConditionID>>& items = Monster->MonsterInfo->eventSenders;
    if (!items.empty()) BuildEventSenders(items);
}

void FrameMonsterEvent::ResponseEvent(Ref<IEventer> sender, ResponseID responseID, const std::string& eventType,
                                      const std::string& eventID, const std::string& eventArgs) {
    Monster->Ctrl->OnReceiveEvent(sender, responseID, eventType, eventID, eventArgs);
}

void FrameMonsterEvent::DisposeWiring() {
    DisposeEventReceivers();
    eventSenders.clear();
}

void FrameMonsterEquipment::Init() {
    GameLog::Log("初始化Equipment");
    SetComplete();
}

// Hides the base method rather than overriding a public one, adding a log line after the base has
// noted the completion.
void FrameMonsterEquipment::SetComplete() {
    FrameMonsterSystem::SetComplete();
    GameLog::Log("初始化Equipment完成");
}

}  // namespace Game
