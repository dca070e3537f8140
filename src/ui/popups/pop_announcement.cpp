#include "device/sdk_system.h"
#include "engine/canvas/controls/button.h"
#include "engine/core/reflection.h"
#include "framework/ui/panels/pop_panel.h"
#include "game/startup/gm.h"

namespace Game::UI {

/// Tells the player that the game must be updated before it can be played. Its one button completes the step of the
/// start that waits on it (callback 0), opens the game's page in the store, and quits.
class PopAnnouncement final : public PopPanel {
public:
    void Init(const PopPanelInfo& info) override {
        PopPanel::Init(info);
        announcementBtn->onClick.Add(Bind(this, [this] {
            CallbackAt(0)();
            SDK::SdkSystem::Instance().MyCommonSDK->GotoAPPMarket();
            GM::Instance().QuitGame();
        }));
    }

    Ref<Button> announcementBtn;
};

TORVEX_TYPE(PopAnnouncement, PopPanel, announcementBtn);

}  // namespace Game::UI
