#pragma once

#include <string>
#include <vector>

#include "game/screens/toast.h"

namespace Testing {

/// Takes the screens' place for the game's toasts while it lives, and keeps what they would have shown: the key, or
/// the text as given. A toast whose condition is false is not kept, as it is not shown.
class RecordingToast final : public Game::ToastService {
public:
    struct Shown {
        std::string text;
        bool isKey;
        float duration;
        Torvex::NotifySubType subType;
    };

    RecordingToast() : previous_(Game::Toast::SetService(this)) {}
    ~RecordingToast() { Game::Toast::SetService(previous_); }
    RecordingToast(const RecordingToast&) = delete;
    RecordingToast& operator=(const RecordingToast&) = delete;

    void ShowMsg(const std::string& msg, float duration, Torvex::NotifyType /*notifyType*/,
                 Torvex::NotifySubType subType, const Engine::Predicate& condition) override {
        if (!condition || condition()) shown.push_back({msg, false, duration, subType});
    }
    void ShowMsgById(std::string_view id, float duration, Torvex::NotifyType /*notifyType*/,
                     Torvex::NotifySubType subType, const Engine::Predicate& condition) override {
        if (!condition || condition()) shown.push_back({std::string(id), true, duration, subType});
    }

    /// The keys and texts in the order shown.
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        texts.reserve(shown.size());
        for (const Shown& toast : shown)
            texts.push_back(toast.text);
        return texts;
    }

    std::vector<Shown> shown;

private:
    Game::ToastService* previous_;
};

}  // namespace Testing
