/*
 * Reveals a localized text step by step: Init starts a repeating timer, and each ShowText call
 * lengthens the visible part until the text is complete.
 */
#include "ui/character/typewriter.h"

#include "engine/base/text.h"
#include "engine/core/reflection.h"
#include "framework/core/text/localized_text.h"

namespace Game::UI {

TORVEX_TYPE(Typewriter, Component, showText, space);

void Typewriter::Init(std::string_view key) {
    showStr_ = ToLocalizationText(key);
    showText->SetText("");
    StopTyping();
    timeTask_ =
        TimeTask::Allocate(space, Utf8Length(showStr_))->AddEndListener(Bind(this, &Typewriter::ShowText)).Start();
}

void Typewriter::ShowText() {
    showText->SetText(Utf8Substring(showStr_, 0, ++currentPos_));
    if (currentPos_ >= Utf8Length(showStr_)) StopTyping();
}

void Typewriter::StopTyping() {
    // Clearing the member first makes a repeated stop harmless, and the local pointer holds the
    // task until Stop returns.
    if (const Ptr<TimeTask> timer = std::exchange(timeTask_, nullptr)) timer->Stop();
}

}  // namespace Game::UI
