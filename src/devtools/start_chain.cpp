/*
 * Runs start-up steps one after another on one shared process, polling `IsDone` between them.
 */
#include "devtools/start_chain.h"

namespace Game::Devtools {

Routine StartChain(Ptr<AsyncProcess> process, std::vector<StartStep> steps) {
    for (const StartStep& step : steps) {
        step(process);
        co_await WaitUntil([process] { return process->IsDone(); });
    }
}

}  // namespace Game::Devtools
