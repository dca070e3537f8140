#pragma once

#include "engine/scene/component.h"
#include "game/namespace.h"

namespace Game::UI {

/// The "matching" line of the PVP waiting screens.
class MatchText final : public Component {
public:
    void ShowSelf() {}  // PENDING(MatchText)
    void HideSelf() {}  // PENDING(MatchText)
};

/// The count-down before a PVP battle; runs `onEnd` once it is over.
class CDText final : public Component {
public:
    void ShowSelf(Action onEnd) {}  // PENDING(CDText)
    void HideSelf() {}              // PENDING(CDText)
};

/// The two roles shown facing each other; runs `onEnd` once the showing is over.
class RoleModeShow final : public Component {
public:
    void StartShow(Action onEnd) {}  // PENDING(RoleModeShow)
    void HideSelf() {}               // PENDING(RoleModeShow)
};

}  // namespace Game::UI
