#include "devtools/start_up_chain.h"

namespace Game::Devtools {

Routine StartUpChain(std::vector<StartStep> steps) {
    const Ptr<AsyncProcess> process = New<AsyncProcess>();
    for (const StartStep step : steps) {
        co_await step(process);
    }
}

}  // namespace Game::Devtools
