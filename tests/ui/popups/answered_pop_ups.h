#pragma once

#include <string>
#include <utility>

#include "framework/ui/panels/pop_panel.h"
#include "game/data/enums/screen_names.h"
#include "game/support/game_ui.h"

namespace Testing {

/// Pop-ups opened on the game's UI whose answers are written down: a test fixture derives from it after any world
/// that must be made first.
class AnsweredPopUps {
protected:
    /// With callbacks that add their positions to `answers_`.
    Engine::Ref<Torvex::PopPanel> Ask(Game::PopName name, Engine::Args args = {}, int callbackCount = 0) {
        Torvex::PopPanelInfo info = Torvex::PopPanel::Create(name, std::move(args));
        for (int i = 0; i < callbackCount; ++i) {
            info.AddListener(Engine::Unowned([this, i] { answers_ += std::to_string(i); }));
        }
        return ui_.Pop(info);
    }

    GameUi ui_;
    std::string answers_;
};

}  // namespace Testing
