#pragma once

#include <string>

#include "engine/scene/component.h"
#include "game/namespace.h"

namespace Engine {
class Button;
class Text;
}  // namespace Engine

namespace Game {

/// Tells the player why the game cannot start, and lets them quit. It needs no other system. The start it stops counts
/// as a failed one for the data on trial.
class StartFailure final : public Component {
public:
    static void ShowById(const std::string& textKey);
    /// In English, since the texts are among the files that may be missing.
    static void ShowBrokenFiles(const std::string& detail);

    Ref<Text> messageText;
    Ref<Button> quitBtn;

private:
    static void Show(const std::string& message);

    void OnCreated() override;
};

}  // namespace Game
