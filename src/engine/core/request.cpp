/*
 * Raises the waiting actions on completion, from a list emptied first; later ones run at once.
 */
#include "engine/core/request.h"

namespace Engine {

void Request::WhenDone(const Action& action) {
    if (isDone_) {
        action();
    } else {
        onDone_.Add(action);
    }
}

void Request::Complete() {
    isDone_ = true;
    std::exchange(onDone_, {}).Raise();
}

}  // namespace Engine
