/*
 * Takes a box from a pool, places and sizes it from level data, and performs one action when the
 * role enters: sending an event, playing a timeline, showing a text or advancing a task. It is
 * then recycled, so a box acts once for each Allocate.
 */
#include "game/scene/triggers/trigger_item.h"

#include "engine/core/clock.h"
#include "engine/core/reflection.h"
#include "game/battle/timelines/wz_time_line.h"
#include "game/data/event_id.h"
#include "game/engagement/task_system.h"
#include "game/scene/triggers/role_contact.h"
#include "game/screens/toast.h"

namespace Game {

TORVEX_TYPE(TriggerItem, Component);

Ref<TriggerItem> TriggerItem::Allocate(TriggerType type, std::string arg1, std::string arg2, Vector3 pos, Vector3 angle,
                                       Vector3 center, Vector3 size) {
    const Ref<TriggerItem> trigger = PoolableUtil::AllocatePrefab<TriggerItem>("TriggerItem");
    // A pooled box may still hold the values of its last use, so type, arguments, pose and box
    // size are all set anew here.
    trigger->type = type;
    trigger->arg1 = std::move(arg1);
    trigger->arg2 = std::move(arg2);

    SceneObject& object = trigger->Owner();
    object.SetPosition(pos);
    object.SetEulerAngles(angle);
    const Ref<BoxCollider> box = object.GetComponent<BoxCollider>();
    box->SetCenter(center);
    box->SetSize(size);
    return trigger;
}

void TriggerItem::OnTriggerEnter(Collider& other) {
    // The IsRecycled test stops a contact that arrives after the box went back to the pool from
    // firing it again.
    if (!IsRole(other) || IsRecycled) return;

    RunGuarded(this, [this] { Fire(); });
    RecycleSelf();
}

void TriggerItem::Fire() {
    switch (type) {
        case TriggerType::SendEvnet:
            EventCenter::SendEvent(EventType::Battle, arg1, this, arg2);
            return GameLog::LogFormat("触发器发送了事件：{0},time={1}", arg1, Clock::Time());
        case TriggerType::PlayTimeLine:
            if (const Ref<TimeLineObject> timeLine = TimeLine::Allocate(arg1)) timeLine->Play();
            return;
        case TriggerType::TipText:
            return Toast::ShowMsgById(arg1, 1);
        case TriggerType::TaskComplete:
            // With arg1 "3" and arg2 "7" the task key is "3_7".
            return TaskSystem::Instance().UpdateTask(TaskSubType::ReachArea, {Format("{0}_{1}", arg1, arg2)});
    }
}

}  // namespace Game
