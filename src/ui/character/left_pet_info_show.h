#pragma once

#include <string>

#include "engine/scene/component.h"
#include "game/namespace.h"

namespace Game {

/// The pet screen's pane about the chosen pet, with the pet's speech bubble.
class LeftPetInfoShow final : public Component {
public:
    /// The pane while the pet screen is open.
    static inline Ref<LeftPetInfoShow> infoShow;  // PENDING(LeftPetInfoShow)

    /// Lets the bubble show one more line.
    bool isShow = false;  // PENDING(LeftPetInfoShow)

    /// Shows a line once for each setting of `isShow`.
    void SetPetTalk(const std::string& talk) {}  // PENDING(LeftPetInfoShow)
    /// A random line of the shown pet's talk for that idle; empty when it has none.
    std::string GetTalkContent(int idle) const { return ""; }  // PENDING(LeftPetInfoShow)
};

}  // namespace Game
