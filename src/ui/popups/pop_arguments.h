#pragma once

#include "engine/core/value.h"
#include "game/namespace.h"

namespace Game::UI {

/// The open argument at that position, or null when the opener gave fewer.
inline Value ArgumentAt(const Args& args, size_t index) {
    return index < args.size() ? args[index] : Value();
}

}  // namespace Game::UI
