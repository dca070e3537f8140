#pragma once

#include "framework/ui/panels/panel_view.h"
#include "game/namespace.h"

namespace Engine {
class Button;
}  // namespace Engine

namespace Game::UI {

class CDText;
class MatchText;
class RoleModeShow;

TORVEX_PLAIN_PANEL(BattleMatch);

struct BattleMatchPanelViewComponent final : PanelViewComponent {
    Ref<CDText> cdText;
    Ref<MatchText> matchText;
    Ref<RoleModeShow> modeShow;
    Ref<Button> CancelBtn;
};

/// The wait for an opponent: the matching line and the two roles, then a count-down, and it closes itself.
class BattleMatchPanelView final : public PanelViewOf<BattleMatchPanelViewComponent> {
public:
    void OnInit(const PanelInfo& info) override;
    void OnOpen(const Args& args) override;
    void OnHideStart(TransitionType transitionType, UICloseMode mode) override;
    void OnModeComplete();

private:
    void OnNetChanged(bool isNet);
    void HideAll();

    bool isListening_ = false;
};

}  // namespace Game::UI
