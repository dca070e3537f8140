#pragma once

#include <functional>
#include <span>
#include <string>

#include "engine/core/callback.h"
#include "game/namespace.h"

namespace Game {
struct SkinData;
}

namespace Game::UI::SkinStage {

/// How the two skin pages differ when they show a skin.
struct Options {
    /// A melee-weapon skin hides the current melee model before the new one loads.
    bool hidesMeleeFirst = true;
    /// A battle-end animation shows the role before it plays.
    bool showsRoleForAnimation = false;
};

/// Shows a skin of any kind on the menu stage, with the rest of the player's worn look around it.
void Show(const Ptr<SkinData>& data, Options options);

/// Runs `show` at once when every download is present or the skin has no asset to fetch, and else `check` with the
/// key of its asset. The stage's role is hidden first.
void Preview(const SkinData& data, const Action& show, const std::function<void(const std::string&)>& check);

/// A battle-end animation that speaks when it plays, and its voice.
struct AnimationVoice {
    int animationId;
    const char* sound;
};

/// Every battle-end animation that speaks.
std::span<const AnimationVoice> AnimationVoices();
/// The voice of that battle-end animation; empty for one that has none.
std::string VoiceOfAnimation(int animationId);

}  // namespace Game::UI::SkinStage
