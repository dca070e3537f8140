#pragma once

#include "engine/scene/component.h"

namespace Engine {

/// Keeps, for each per-frame hook, the list of the live components that have it, and runs those lists.
class ComponentHooks {
public:
    static void SignOn(Component& component);
    static void SignOff(Component& component);
    /// For good: the component does not override this hook.
    static void Decline(Component& component, int hook);

    static void RunFrame();
    static void RunLateFrame();
    static void RunFixedStep();

    static void RaiseFocus(bool hasFocus);
    static void RaisePause(bool isPaused);
    static void RaiseQuit();

private:
    template <Component::Hook kHook, void (Component::*kMethod)()>
    static void Run();
    static void StartNewcomers();
    static void Enlist(Component& component);
    static void Delist(Component& component, int hook);
    static void CloseGaps(int hook);
};

}  // namespace Engine
