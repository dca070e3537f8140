#pragma once

#include "framework/core/services/mono_singleton.h"

namespace Torvex {

/// The component through which frames and fixed steps reach the framework.
class CoroutineMono final : public MonoSingleton<CoroutineMono> {
public:
    void OnSingletonInit() override { Owner().KeepAcrossScenes(); }

    Signal<> OnUpdate;
    Signal<> OnFixedUpdate;

private:
    void OnFrame() override { OnUpdate.Raise(); }
    void OnFixedStep() override { OnFixedUpdate.Raise(); }
};

/// Per-frame and fixed-step callbacks for code that is no component.
namespace FrameworkMgr {

void AddUpdate(const Action& update);
void RemoveUpdate(const Action& update);
void AddFixedUpdate(const Action& update);
void RemoveFixedUpdate(const Action& update);

}  // namespace FrameworkMgr
}  // namespace Torvex
