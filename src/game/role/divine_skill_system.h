#pragma once

#include <vector>

#include "framework/core/services/singleton.h"
#include "game/namespace.h"

namespace Game {

/// The divine-skill tree.
class DivineSkillSystem final : public Singleton<DivineSkillSystem> {
public:
    /// The EntryData ids that the learnt nodes grant.
    std::vector<int> entryList;                       // PENDING(DivineSkillSystem)
    void TryUnlockNewDivineSkillTree(int levelId) {}  // PENDING(DivineSkillSystem)
    /// Demon gold already paid for a changed tree, which the lobby has yet to tell of.
    int playerCompensation = 0;  // PENDING(DivineSkillSystem)
};

}  // namespace Game
