/*
 * Advances intCount only when it reports a batch due, so repeated calls at or above the threshold
 * keep testing the same one.
 */
#include "ui/lobby/scroll_batches.h"

namespace Game::UI {

bool ScrollBatches::IsDue(float value) {
    const auto count = static_cast<float>(intCount);
    subValue = (firstValue + firstValue * count) / ((firstValue + count) * 2);
    if (value < 0.8f && intCount == 1) {
        intCount = 2;
        return true;
    }
    if (value >= first - subValue) return false;
    first -= subValue / count;
    ++intCount;
    return true;
}

}  // namespace Game::UI
