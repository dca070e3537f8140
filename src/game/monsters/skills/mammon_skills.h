#pragma once

#include "game/monsters/skills/skill_bases.h"

namespace Game {

/// A wide sweep: its cast arms the arena's kill volume and safe zone, and its hit is the ordinary melee hit.
class MammonSweepMeleeSkill final : public MeleeSkill {
public:
    /// Set from the cast of a sweep until its release, break or disposal.
    static inline bool isSweep = false;

    using MeleeSkill::MeleeSkill;

    void Dispose() override;

    /// The release clip's length.
    float stayTime() const;

protected:
    float ReleaseTime() override;
    void OnCast() override;
    void OnRelease() override;
    void OnBreak() override;

private:
    void Disarm(const char* message);

    TimerSlot stayTT;
};

}  // namespace Game
