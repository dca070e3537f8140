#pragma once

#include "game/monsters/modules/frame_monster_system.h"
#include "game/scene/scene_events.h"

namespace Game {

/// Wires the event receivers and senders of a monster's level record to the monster: what it receives goes to its
/// control module, and what it reports goes out through the senders.
class FrameMonsterEvent : public FrameMonsterSystem,
                          public IEventReceiver<ResponseID>,
                          public IEventSender<ConditionID> {
public:
    using FrameMonsterSystem::FrameMonsterSystem;

    std::string eventKey() const override;

    /// Builds the receivers and senders of the current record.
    void Init() override;
    /// Drops the receivers of the last life before building those of the new record.
    void ReInit() override;

    void InitEventReceiver() override;
    void InitEventSender() override;
    void ResponseEvent(Ref<IEventer> sender, ResponseID responseID, const std::string& eventType,
                       const std::string& eventID, const std::string& eventArgs) override;
    bool TryPredicate(ConditionID, const std::string&, const std::string&) override { return true; }

private:
    void DisposeWiring();
};

/// What a monster carries. The module holds nothing of its own.
class FrameMonsterEquipment : public FrameMonsterSystem {
public:
    using FrameMonsterSystem::FrameMonsterSystem;

    void Init() override;

protected:
    void SetComplete();
};

}  // namespace Game
