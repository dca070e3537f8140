#pragma once

#include "engine/core/routine.h"
#include "engine/scene/component.h"
#include "game/namespace.h"

namespace Engine {
struct NavPath;
}

namespace Game::Devtools {

class DestinationSetter;

/// Walks `Move`'s agent to `target`: the right mouse button starts the seek anew, A pauses it, B resumes it and C ends
/// it. An arrival logs "移动结束".
class AStartTest final : public Component {
public:
    Ref<DestinationSetter> Move;
    Ref<SceneObject> target;

    /// For a path search's end; nothing attaches it.
    void OnPathComplete(const NavPath& path);

private:
    void OnFrame() override;
    void OnMoveEnd();
};

/// Brings up the scheduler, the configuration files and the databases, and advances the awaitables. A to D are read
/// and do nothing.
class AStart3DSpaceTest final : public Component {
public:
    Ref<SceneObject> target;

private:
    void OnStarted() override;
    void OnFrame() override;
    Routine StartUp();
};

}  // namespace Game::Devtools
