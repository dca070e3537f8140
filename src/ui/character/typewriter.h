#pragma once

#include <string>

#include "engine/canvas/text.h"
#include "framework/core/time/time_task.h"
#include "game/namespace.h"

namespace Game::UI {

/// Types a text out, a character at a time.
class Typewriter final : public Component {
public:
    /// A second text goes on from the length that the first has reached.
    void Init(std::string_view key);
    void ShowText();

    Ref<Text> showText;
    /// Seconds for each character.
    float space = 0.1f;

protected:
    void OnDisabled() override { StopTyping(); }

private:
    void StopTyping();

    int currentPos_ = 1;
    std::string showStr_;
    Ptr<TimeTask> timeTask_;
};

}  // namespace Game::UI
