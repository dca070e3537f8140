/*
 * Keeps two switches for the whole program, developer mode and the own data folder, and hangs the
 * cheat panel's key on the framework's update while the first is on. Test scenes ask the second
 * before they delete data.
 */
#include "devtools/dev_mode.h"

#include "devtools/pop_gm.h"
#include "engine/base/log.h"
#include "engine/input/input.h"
#include "framework/core/services/framework_mgr.h"
#include "framework/ui/panels/ui_manager.h"
#include "framework/ui/panels/ui_mgr.h"

namespace Game::Devtools {
namespace {

constexpr char kCheatPanel[] = "PopGM";

bool isDevMode = false;
bool isOwnDataFolder = false;

void ToggleCheatPanel() {
    if (!Input::WasKeyPressed("F12")) return;
    // Before the screens are up there is nowhere to show it.
    if (!UIManager::Instance().mPopUITrans) return;

    // The open panels are searched instead of remembering one, so a panel closed by other means
    // causes no confusion. The return ends the walk at once, as closing may change the list.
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
    // A second registration would handle one key press twice.
    if (isDevMode) return;
    isDevMode = true;
    FrameworkMgr::AddUpdate(ToggleCheatPanel);
}

bool IsDevMode() {
    return isDevMode;
}

void ResetDevMode() {
    if (isDevMode) FrameworkMgr::RemoveUpdate(ToggleCheatPanel);
    isDevMode = false;
    isOwnDataFolder = false;
}

void SetOwnDataFolder(bool isOwn) {
    isOwnDataFolder = isOwn;
}

bool MayWipeData(std::string_view scene, std::string_view wiped) {
    if (isOwnDataFolder) return true;
    Log::Warning(std::string(scene) + " deletes " + std::string(wiped) +
                 ", so it runs only on a data folder of its own: start it with --data-dir DIR.");
    return false;
}

}  // namespace Game::Devtools
