/*
 * Shows the matching line and the mode display first; when that display reports completion, the
 * line gives way to a count-down whose callback hides the panel. The cancel button and a lost
 * connection leave by the same Back with Hide. The network listener is added on opening and
 * removed as hiding starts, with isListening_ keeping the two in balance.
 */
#include "ui/levels/battle_match_panel.h"

#include "engine/canvas/controls/button.h"
#include "engine/core/reflection.h"
#include "game/services/net_system.h"
#include "ui/pvp/pvp_match_widgets.h"

namespace Game::UI {

TORVEX_SCREEN(BattleMatch, cdText, matchText, modeShow, CancelBtn);

void BattleMatchPanelView::OnInit(const PanelInfo& info) {
    PanelView::OnInit(info);
    Widgets().CancelBtn->onClick.Add(Bind(this, [this] { Back(UICloseMode::Hide); }));
}

void BattleMatchPanelView::OnOpen(const Args& args) {
    PanelView::OnOpen(args);
    Widgets().matchText->ShowSelf();
    Widgets().modeShow->StartShow(Bind(this, &BattleMatchPanelView::OnModeComplete));
    // One listener while the panel is shown: a hidden panel has nothing to close.
    if (!isListening_) {
        NetSystem::Instance().AddOnNetChangedListener(Bind(this, &BattleMatchPanelView::OnNetChanged));
        isListening_ = true;
    }
}

void BattleMatchPanelView::OnModeComplete() {
    Widgets().matchText->HideSelf();
    Widgets().cdText->ShowSelf(Bind(this, [this] { Back(UICloseMode::Hide); }));
}

void BattleMatchPanelView::OnHideStart(TransitionType transitionType, UICloseMode mode) {
    PanelView::OnHideStart(transitionType, mode);
    if (isListening_) {
        // The binding has to name the same object and method as the one added in OnOpen.
        NetSystem::Instance().RemoveOnNetChangedListener(Bind(this, &BattleMatchPanelView::OnNetChanged));
        isListening_ = false;
    }
    HideAll();
}

void BattleMatchPanelView::OnNetChanged(bool isNet) {
    // A regained connection changes nothing here; a lost one ends the wait.
    if (isNet) return;
    HideAll();
    Back(UICloseMode::Hide);
}

void BattleMatchPanelView::HideAll() {
    Widgets().matchText->HideSelf();
    Widgets().cdText->HideSelf();
    Widgets().modeShow->HideSelf();
}

}  // namespace Game::UI
