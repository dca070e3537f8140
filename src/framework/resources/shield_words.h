#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "framework/core/services/singleton.h"

namespace Torvex {

/// The words that the player may not enter, read from "ShieldWords.json".
class ShieldSystem : public Singleton<ShieldSystem> {
public:
    Ptr<AsyncProcess> Init(Ptr<AsyncProcess> process) override;

    /// Those of every group, each once, in the file's order.
    std::vector<std::string> words;
};

/// Watches the input field of its object. A text with a banned word in it, in any letter case, is replaced as a whole
/// by one asterisk for each character of the first such word.
class ShieldWord : public Component {
public:
    void OnValueChanged(std::string inputValue);

protected:
    /// Called for each banned word found, before the text is replaced.
    virtual void OnValueChangedSuccess() {}

    void OnStarted() override;

private:
    bool isMasking_ = false;
};

}  // namespace Torvex
