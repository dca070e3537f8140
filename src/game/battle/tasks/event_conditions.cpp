// The conditions that are met when something happens in the level.

#include <algorithm>

#include "engine/base/text.h"
#include "engine/core/clock.h"
#include "engine/core/reflection.h"
#include "framework/core/events/event_kit.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/resources/animation/time_line_object.h"
#include "framework/ui/guide/guide_mgr.h"
#include "game/battle/tasks/task_success_condition.h"
#include "game/data/data_system.h"
#include "game/data/event_id.h"
#include "game/data/player/player_battle_data.h"
#include "game/scene/pickables/prop_object.h"
#include "game/scene/triggers/scene_trigger_item.h"

namespace Game {

/// Listens to one event of the battle's channel.
template <class... Payload>
class EventCondition : public TaskSuccessCondition {
public:
    using TaskSuccessCondition::TaskSuccessCondition;

    // Subscribing here and not in a constructor lets the virtual `EventId` reach the derived
    // class. Nothing is heard before this call, so an override that replaces it must call it too.
    void Init(const NodeInfo& node) override {
        EventCenter::AddListener(EventType::Battle, EventId(), Bind(this, &EventCondition::OnEvent));
    }

    void Dispose() override {
        EventCenter::RemoveListener(EventType::Battle, EventId(), Bind(this, &EventCondition::OnEvent));
    }

protected:
    // Must give the same id in `Init` and `Dispose`, since both use it to name the listener.
    virtual std::string EventId() const = 0;
    virtual void OnEvent(Payload... payload) = 0;
};

/// The prop picked up last was a key.
class GetKeyProp final : public EventCondition<Ref<PropObject>> {
public:
    using EventCondition::EventCondition;

private:
    std::string EventId() const override { return EventID::GetProp; }
    // Assigned, not only raised: a key followed by an ordinary prop leaves the condition unmet
    // again. When combined by And, it must therefore still hold at the moment the other conditions
    // do.
    void OnEvent(Ref<PropObject> prop) override { isDone = prop->isKey; }
};
TORVEX_TYPE(GetKeyProp, TaskSuccessCondition);
TORVEX_CONSTRUCTOR(GetKeyProp, std::string);

// The awaited event is named by the task's own args, so the level's data decides what meets it.
// Sender and text play no part.
class ReceiveSpecialEventID final : public EventCondition<Ref<IEventer>, const std::string&> {
public:
    using EventCondition::EventCondition;

    void Init(const NodeInfo& node) override {
        EventCondition::Init(node);
        GameLog::LogFormat("任务注册了事件id={0}", args);
    }

    void Dispose() override {
        // Lowered so that a condition that has been disposed no longer reads as met.
        isDone = false;
        EventCondition::Dispose();
        GameLog::LogFormat("任务注销了事件id={0}", args);
    }

private:
    std::string EventId() const override { return args; }

    // Once the event has come the condition stays met until disposal, and repeats change nothing.
    void OnEvent(Ref<IEventer> sender, const std::string& text) override {
        isDone = true;
        GameLog::LogFormat("任务收到了事件id={0},time={1}", args, Clock::Time());
    }
};
TORVEX_TYPE(ReceiveSpecialEventID, TaskSuccessCondition);
TORVEX_CONSTRUCTOR(ReceiveSpecialEventID, std::string);

/// The scene item taken last has this id.
class GetSceneTriggerItem final : public EventCondition<Ref<SceneTriggerItem>> {
public:
    using EventCondition::EventCondition;

private:
    std::string EventId() const override { return EventID::GetSceneTriggerItem; }
    // An exact, case-sensitive comparison of text, so the args must be written just as the item's
    // id is.
    void OnEvent(Ref<SceneTriggerItem> item) override { isDone = item->id == args; }
};
TORVEX_TYPE(GetSceneTriggerItem, TaskSuccessCondition);
TORVEX_CONSTRUCTOR(GetSceneTriggerItem, std::string);

/// The timeline that ended last has this name.
class TLPlayComplete final : public EventCondition<Ref<TimeLineObject>> {
public:
    using EventCondition::EventCondition;

private:
    std::string EventId() const override { return EventID::TimeLinePlayComplete; }
    void OnEvent(Ref<TimeLineObject> timeLine) override { isDone = timeLine->Owner().Name() == args; }
};
TORVEX_TYPE(TLPlayComplete, TaskSuccessCondition);
TORVEX_CONSTRUCTOR(TLPlayComplete, std::string);

/// "monster_drop_drop...". Met from the start when that monster has given its first drops in an earlier battle.
class PickMonsterDrop final : public EventCondition<int> {
public:
    using EventCondition::EventCondition;

    // With args "12_301_302", 12 is the monster and 301 and 302 are the drops to pick up. The base
    // has subscribed by the time the early return is reached, but `drops_` is then empty, so a
    // later pickup matches nothing and the condition stays met.
    void Init(const NodeInfo& node) override {
        EventCondition::Init(node);
        const std::vector<int> ids = TypeCastEx::ToIntList(Split(args, '_'));
        isDone = HasDropped(ids.at(0));
        if (isDone) return;

        drops_.assign(ids.begin() + 1, ids.end());
        for (const int drop : drops_) {
            GameLog::LogFormat("PickMonsterDrop任务配置：拾取怪物掉落：{0}", drop);
        }
    }

private:
    // A monster with no record counts as not having dropped yet.
    static bool HasDropped(int monsterId) {
        const auto record = DataSystem::GetPlayerTable<PlayerMonsterDropData>()->Where(
            [&](const PlayerMonsterDropData& row) { return row.monsterId == monsterId; });
        return record && record->isDrop1;
    }

    std::string EventId() const override { return EventID::PickUpMonsterDrop; }

    // Each pickup strikes out one entry: from 301 and 302, picking up 301 leaves 302, and picking
    // up 302 completes the task. An id listed twice must be picked up twice. A drop that is not
    // listed, or was struck out before, leaves the state as it was, so at least one drop must be
    // configured for a pickup to meet the task.
    void OnEvent(int id) override {
        const auto drop = std::ranges::find(drops_, id);
        if (drop == drops_.end()) {
            GameLog::LogFormat("PickMonsterDrop任务：配置错误，配置的id中没有找到id={0}的怪物掉落", id);
            return;
        }

        GameLog::LogFormat("PickMonsterDrop任务：拾取了怪物掉落：{0},list count -1 = {1}", id, std::ssize(drops_));
        drops_.erase(drop);
        isDone = drops_.empty();
        if (isDone) GameLog::Log("PickMonsterDrop任务完成");
    }

    std::vector<int> drops_;
};
TORVEX_TYPE(PickMonsterDrop, TaskSuccessCondition);
TORVEX_CONSTRUCTOR(PickMonsterDrop, std::string);

/// "guide_step": that step of the tutorial has ended, or the whole guide had before.
class ThisGuideDone final : public TaskSuccessCondition {
public:
    using TaskSuccessCondition::TaskSuccessCondition;

    // With args "5_open", 5 is the guide and "open" the step. If the guide is already done the
    // step is not read and no listener is added. Otherwise the step must be present, since `at(1)`
    // throws when there is no second part.
    void Init(const NodeInfo& node) override {
        const std::vector<std::string> parts = Split(args, '_');
        isDone = GuideMgr::IsGuideDone(ToInt(parts.at(0)));
        if (isDone) return;

        stepName_ = parts.at(1);
        GuideMgr::onGuidSetpStop.Add(Bind(this, &ThisGuideDone::OnStepStop));
    }

    // Also runs after an `Init` that found the guide done and added nothing, so the listener named
    // here need not be registered.
    void Dispose() override { GuideMgr::onGuidSetpStop.Remove(Bind(this, &ThisGuideDone::OnStepStop)); }

private:
    // Matches by name alone, whatever the kind of step. The end of another step does not lower the
    // flag.
    void OnStepStop(const std::string& name, GuideStepType kind) {
        if (name == stepName_) isDone = true;
    }

    std::string stepName_;
};
TORVEX_TYPE(ThisGuideDone, TaskSuccessCondition);
TORVEX_CONSTRUCTOR(ThisGuideDone, std::string);

}  // namespace Game
