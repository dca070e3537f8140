#pragma once

#include <functional>

#include "device/namespace.h"
#include "framework/core/threads/main_thread.h"

namespace SDK {

/// Brings the device's and the game server's answers to the main thread.
class ThreadHelper final : public MonoSingleton<ThreadHelper> {
public:
    /// From any thread. The actions run in the next frame, in the order posted.
    void CallInMain(std::function<void()> action) {
        if (action) WaitForMain_.Add(std::move(action));
    }

    void OnSingletonInit() override { Owner().KeepAcrossScenes(); }

private:
    void OnFrame() override { WaitForMain_.RunDue(); }

    ActionQueue WaitForMain_;
};

}  // namespace SDK
