#include "engine/canvas/controls/button.h"
#include "engine/core/reflection.h"
#include "framework/ui/panels/pop_panel.h"
#include "game/battle/battle_flow.h"

namespace Game::UI {

/// Explains the tower's growth points. The battle is paused while it is open.
class PopSpDesc final : public PopPanel {
public:
    void Init(const PopPanelInfo& info) override {
        PopPanel::Init(info);
        closeBtn->onClick.Add(Closer());
    }

    Ref<Button> closeBtn;

private:
    void OnOpen(const Args&) override { BattleFlow::Instance().Pause(); }
    void OnClose() override { BattleFlow::Instance().UnPause(); }
};

TORVEX_TYPE(PopSpDesc, PopPanel, closeBtn);

}  // namespace Game::UI
