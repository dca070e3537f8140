#pragma once

#include "game/namespace.h"

namespace Game {

/// What the game tells the lobby's 3D stage of the role, which lies with the screens above it.
class ShowcaseService {
public:
    /// The player used a property DNA: the shown role plays its effect and sound.
    virtual void OnPlayerUseDNA() = 0;

protected:
    ~ShowcaseService() = default;
};

/// The game's way to the stage. Until the screens set their service, and in a program without screens, nothing is
/// shown.
namespace Showcase {

void OnPlayerUseDNA();

/// Puts `service` in place, or none for null, and returns the one it replaces.
ShowcaseService* SetService(ShowcaseService* service);

}  // namespace Showcase

}  // namespace Game
