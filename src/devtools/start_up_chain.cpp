/*
 * Runs start-up steps in order, awaiting the process that each returns; the shorter overload makes
 * a fresh one.
 */
#include "devtools/start_up_chain.h"

namespace Game::Devtools {

Routine StartUpChain(std::vector<StartStep> steps) {
    return StartUpChain(New<AsyncProcess>(), std::move(steps));
}

Routine StartUpChain(Ptr<AsyncProcess> process, std::vector<StartStep> steps) {
    for (const StartStep step : steps) {
        co_await step(process);
    }
}

}  // namespace Game::Devtools
