#pragma once

#include "game/namespace.h"

namespace Game {

/// What the game asks of the lobby's top menu, which lies with the screens above it.
class TopMenuService {
public:
    /// Hides the panel that the top menu has on top of it, when it has one.
    virtual void CloseTopPanel() = 0;

protected:
    ~TopMenuService() = default;
};

/// The game's way to the top menu. Until the screens set their service, and in a program without screens, nothing is
/// closed.
namespace TopMenu {

void CloseTopPanel();

/// Puts `service` in place, or none for null, and returns the one it replaces.
TopMenuService* SetService(TopMenuService* service);

}  // namespace TopMenu

}  // namespace Game
