#pragma once

#include "engine/render/graphics.h"

/// Ends a frame as the game's loop does: it is drawn when it differs from the one before, and otherwise kept. Says
/// whether it was drawn.
inline bool ShowFrame() {
    if (Engine::Graphics::PrepareFrame() == Engine::FrameChange::None) {
        Engine::Graphics::KeepFrame();
        return false;
    }
    Engine::Graphics::DrawFrame();
    return true;
}
