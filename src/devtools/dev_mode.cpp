#include "devtools/dev_mode.h"

#include "devtools/pop_gm.h"
#include "engine/input/input.h"
#include "framework/core/services/framework_mgr.h"
#include "framework/ui/panels/ui_manager.h"
#include "framework/ui/panels/ui_mgr.h"

namespace Game::Devtools {
namespace {

constexpr char kCheatPanel[] = "PopGM";

bool isDevMode = false;

void ToggleCheatPanel() {
    if (!Input::WasKeyPressed("F12")) return;
    // Before the screens are up there is nowhere to show it.
    if (!UIManager::Instance().mPopUITrans) return;

    for (const Ref<PopPanel>& pop : PopPanel::pops()) {
        if (const Ref<PopGM> panel = pop.As<PopGM>()) {
            panel->Close();
            return;
        }
    }
    UIMgr::Pop(PopPanel::Create(kCheatPanel), PopType::Now);
}

}  // namespace

void EnableDevMode() {
    if (isDevMode) return;
    isDevMode = true;
    FrameworkMgr::AddUpdate(ToggleCheatPanel);
}

bool IsDevMode() {
    return isDevMode;
}

}  // namespace Game::Devtools
