#pragma once

#include <string>
#include <vector>

#include "engine/scene/scene_object.h"
#include "game/scene/scene_events.h"

namespace Game {

/// A part of the scene that answers level events by appearing, vanishing, playing an effect or a sound, or showing a
/// tip: how decorations, warnings and story props come and go when a machine fires its events.
class ShowOnEventObj final : public Component, public IEventReceiver<ResponseID> {
public:
    /// At the start of every battle: shown or hidden by `defaultOn`, and listening afresh.
    void Reset();
    /// Stops listening.
    void Dispose();
    void AllocateSceneEffect(const std::string& eventArgs);
    void PlayAudio(const std::string& eventArgs);

    std::string eventKey() const override { return Owner().Name(); }
    void InitEventReceiver() override;
    void ResponseEvent(Ref<IEventer> sender, ResponseID responseID, const std::string& eventType,
                       const std::string& eventID, const std::string& eventArgs) override;

    bool defaultOn = false;
    std::vector<EventReciverItem<ResponseID>> eventReceiverItems;

private:
    void OnCreated() override;
    void OnDestroyed() override { Dispose(); }
};

}  // namespace Game
