#include "app/server_choice.h"
#include "devtools/dev_mode.h"
#include "game/startup/game_entry.h"
#include "game/startup/process_state.h"
#include "support/fresh_data_folder.h"
#include "support/resets.h"
#include "ui/startup/screens_state.h"

namespace Game {
namespace {

void ResetStart() {
    App::StopBuiltInServer();
    GameEntry::isInitOtherSystem0 = false;
    GameEntry::isInitOtherSystem3 = false;
    GameEntry::startsWithLog = false;
    GameEntry::insteadOfStartGame = {};
    Devtools::ResetDevMode();
}

// The framework lets go of the data folder before the next test gets a new one.
const Testing::ResetAfterEachTest resetGame([] {
    UI::ResetScreensState();
    ResetGameState();
    ResetStart();
    Testing::UseFreshDataFolder();
});

}  // namespace
}  // namespace Game
