/*
 * Puts up a screen with the reason why the game cannot start and a button that quits. Both public
 * entries only prepare the text and meet in `Show`, which records the failure and creates the
 * screen from its template.
 */
#include "game/startup/start_failure.h"

#include "engine/assets/assets.h"
#include "engine/assets/template.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/text.h"
#include "engine/core/loop.h"
#include "engine/core/reflection.h"
#include "framework/core/text/localized_text.h"
#include "game/startup/game_version_system.h"

namespace Game {

TORVEX_TYPE(StartFailure, Component, messageText, quitBtn);

void StartFailure::ShowById(const std::string& textKey) {
    Show(ToLocalizationText(textKey));
}

void StartFailure::ShowBrokenFiles(const std::string& detail) {
    Show("The game's files cannot be set up. Check that the disk has room, or install the game again.\n\n" + detail);
}

void StartFailure::Show(const std::string& message) {
    // Recorded before the template is loaded, so the start counts as failed even if the screen
    // cannot be made.
    GameVersionSystem::Instance().MarkFailedStart();
    Assets::Load<Template>("StartFailure")->Instantiate()->GetComponent<StartFailure>()->messageText->SetText(message);
}

void StartFailure::OnCreated() {
    quitBtn->onClick.Add(Loop::RequestQuit);
}

}  // namespace Game
