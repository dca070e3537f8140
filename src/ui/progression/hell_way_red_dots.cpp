// The badges of a hell-way level row. They find their row on the badge's object or above it, and read its chapter and
// level at every redraw; a badge without a row stays dark.

#include "engine/core/reflection.h"
#include "engine/scene/scene_object.h"
#include "framework/data/table.h"
#include "game/data/data_system.h"
#include "game/data/player/player_level_data.h"
#include "game/engagement/red_dots/wz_red_dot_obj.h"
#include "ui/progression/hell_way_reward_prefab.h"

namespace Game {
namespace {

class HellWayRowBadge : public WzRedDotObj {
public:
    bool IsRed() override {
        if (!row_ && redDotItem) row_ = redDotItem->Owner().GetComponentInParent<UI::HellWayRewardPrefab>();
        if (!row_) return false;
        const int chapter = row_->chapter;
        const int level = row_->index + 1;
        return static_cast<bool>(DataSystem::GetPlayerTable<PlayerHellWayData>()->Where(
            [this, chapter, level](const PlayerHellWayData& data) {
                return data.chapter == chapter && data.level == level && IsClaimable(data);
            }));
    }

protected:
    virtual bool IsClaimable(const PlayerHellWayData& data) const = 0;

private:
    Ref<UI::HellWayRewardPrefab> row_;
};

}  // namespace

/// The free reward of the row's level.
class RedDotHellWay1 final : public HellWayRowBadge {
    bool IsClaimable(const PlayerHellWayData& data) const override { return !data.isGetReward1; }
};

/// The advanced reward of the row's level, once its track is unlocked.
class RedDotHellWay2 final : public HellWayRowBadge {
    bool IsClaimable(const PlayerHellWayData& data) const override { return data.isUnlock && !data.isGetReward2; }
};

TORVEX_TYPE(RedDotHellWay1, WzRedDotObj);
TORVEX_TYPE(RedDotHellWay2, WzRedDotObj);

}  // namespace Game
