#pragma once

#include "engine/scene/component.h"
#include "game/namespace.h"

namespace Game {

/// A part of the scene that answers an event.
class ShowOnEventObj : public Component {
public:
    void Reset() {}    // PENDING(ShowOnEventObj)
    void Dispose() {}  // PENDING(ShowOnEventObj)
};

}  // namespace Game
