#pragma once

#include <vector>

#include "engine/core/routine.h"
#include "framework/core/services/async_process.h"
#include "game/namespace.h"

namespace Game::Devtools {

/// One system's start: `InitOf<APPStarter>`.
using StartStep = Ptr<AsyncProcess> (*)(Ptr<AsyncProcess> process);

template <class System>
Ptr<AsyncProcess> InitOf(Ptr<AsyncProcess> process) {
    return System::Instance().Init(process);
}

/// The part of the start sequence that a test scene needs: hands one process to each system's start in turn, and waits
/// after each until the process is done.
Routine StartUpChain(std::vector<StartStep> steps);
/// The same with a process of the caller's, which some scenes hand on to further systems after the chain.
Routine StartUpChain(Ptr<AsyncProcess> process, std::vector<StartStep> steps);

}  // namespace Game::Devtools
