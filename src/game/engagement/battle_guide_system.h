#pragma once

#include <string>
#include <vector>

#include "engine/core/signal.h"
#include "framework/core/services/singleton.h"
#include "framework/data/table.h"
#include "framework/ui/guide/guide_step.h"
#include "game/data/config/battle_data.h"
#include "game/data/player/player_battle_data.h"
#include "game/namespace.h"

namespace Game {

class ItemShow;

/// Records the finished stages of the tutorials that run in battle, and tells how far the player is through a stage.
class BattleGuideSystem final : public Singleton<BattleGuideSystem> {
public:
    Ptr<AsyncProcess> Init(Ptr<AsyncProcess> process) override;

    /// Records the stages whose guide is done already.
    void CheckBattleGuide();
    Ptr<BattleGuideData> GetBattleGuideDataByGuide(int guide) const;
    /// The first row that lists this step among its steps.
    Ptr<BattleGuideData> GetBattleGuideDataByStep(const std::string& step) const;
    Ptr<PlayerBattleGuideData> GetPlayerBattleGuideData(int guide) const;

    void OnGuidStop(int guide);
    void OnGuidSetpStop(const std::string& step, GuideStepType type);

    Ptr<Table<BattleGuideData>> battleGuideDataTable;
    Ptr<Table<PlayerBattleGuideData>> playerBattleGuideDataTable;
    std::vector<Ptr<BattleGuideData>> battleGuideDataList;
    std::vector<Ptr<PlayerBattleGuideData>> playerBattleGuideDataList;

    /// The row's ID, the position of the step that ended, and the stage's number of steps.
    Signal<int, int, int> onBattleGuideTip;
    /// A stage's reward was paid; nothing pays it yet.
    Signal<int, const std::vector<Ptr<ItemShow>>&> onBattleGuideRewardShow;
};

}  // namespace Game
