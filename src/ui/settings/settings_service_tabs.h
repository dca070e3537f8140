#pragma once

// The settings window's tabs that reach beyond the device: the account, the redeem codes, the community and the
// privacy policy, and the editor of the battle controls' layout.

#include "engine/scene/component.h"
#include "game/namespace.h"

namespace Engine {
class RawImage;
}

namespace Game::UI {

class PopSetting;

/// The account tab: the player's avatar and the sign-in choices.
class PopSetting_ID final : public Component {
public:
    void Init(Ref<PopSetting>) {}  // PENDING(PopSetting_ID)

    /// Where the showcase draws the avatar.
    Ref<RawImage> rawImage;  // PENDING(PopSetting_ID)
};

/// The redeem-code tab.
class PopSetting_Conversion final : public Component {
public:
    void Init() {}  // PENDING(PopSetting_Conversion)
};

/// The community tab.
class PopSetting_Discord final : public Component {
public:
    void Init() {}  // PENDING(PopSetting_Discord)
};

/// The privacy policy tab.
class PopSetting_Policy final : public Component {
public:
    void Init() {}  // PENDING(PopSetting_Policy)
};

/// The editor of the battle controls' layout, shown over the whole window.
class PopSetting_BattleDIY final : public Component {
public:
    void Init() {}  // PENDING(PopSetting_BattleDIY)
};

}  // namespace Game::UI
