#pragma once

#include <functional>
#include <vector>

#include "engine/core/routine.h"
#include "framework/core/services/async_process.h"
#include "game/namespace.h"

namespace Game::Devtools {

/// One system of a test scene's start-up chain: its `Init`.
using StartStep = std::function<Ptr<AsyncProcess>(Ptr<AsyncProcess>)>;

template <class System>
StartStep InitOf() {
    return [](Ptr<AsyncProcess> process) { return System::Instance().Init(std::move(process)); };
}

/// Hands `process` to each step in turn, and waits after each until it reports done.
Routine StartChain(Ptr<AsyncProcess> process, std::vector<StartStep> steps);

}  // namespace Game::Devtools
