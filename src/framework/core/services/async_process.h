#pragma once

#include "engine/core/routine.h"
#include "framework/namespace.h"

namespace Torvex {

/// The token that the start sequence hands from one service's `Init` to the next:
/// `co_await ItemSystem::Instance().Init(process);`. A service re-arms it first and completes it when it is ready.
class AsyncProcess final : public Request {
public:
    /// True completes the process and false re-arms it.
    void SetCompelete(bool value) { value ? Complete() : Rearm(); }
    void Reset() { Rearm(); }
};

}  // namespace Torvex
