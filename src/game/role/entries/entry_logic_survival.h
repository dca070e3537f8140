#pragma once

#include "game/role/entries/entry_effect.h"

namespace Torvex {
class SceneEffect;
}

namespace Game {

/// Lets the role survive its health running out: invulnerable, or held at 1 health, for some seconds. Its arguments
/// are "seconds_lock", with lock "1" to hold the health. All survival entries together act once a battle entered.
class EntryLogic_Survival final : public EntryEffect {
public:
    /// It has acted since the battle was entered.
    static inline bool isEffect = false;

    void OnInit() override;
    bool Run(const Args& args) override;
    void OnActiveFunctional(const Args& args) override;
    void Dispose() override;

    float godTime = 0;
    bool isLock = false;

private:
    void EndGod();

    Ptr<TimeTask> godTT_;
    Ref<SceneEffect> effect_;
};

}  // namespace Game
