#pragma once

#include <string>
#include <vector>

#include "engine/base/ordered_map.h"
#include "engine/core/routine.h"
#include "game/monsters/modules/frame_monster_system.h"
#include "game/scene/pickables/pickable_object.h"

namespace Game {

struct PlayerMonsterDropData;

/// Rolls a monster's drop packages when it is set up, and scatters what they gave when it dies: the drops leap out to
/// points round the body. It keeps the player's record of first drops and of packages that drop once.
class GameMonsterDrop final : public FrameMonsterDrop {
public:
    /// What monster deaths have spread in the running battle; items leave it when they are picked up.
    static inline std::vector<Ref<IPickableObject>> dropAll;

    static constexpr float kCircleRadius = 2;
    static constexpr float kArcRadius = 6;
    static constexpr float kArcStart = 150;
    static constexpr float kArcSweep = 240;
    static constexpr float kArcShare = 90;
    static constexpr float kFlightTime = 0.6f;

    using FrameMonsterDrop::FrameMonsterDrop;

    void Init() override;
    void ReInit() override { Init(); }
    void Drop() override;

    bool IsDropItem() const { return dropItem; }
    bool IsDropSupply() const { return dropSupply; }
    /// Where `count` drops land round `center`: on a circle, or on an arc for the bosses that spread theirs.
    static std::vector<Vector3> LandingPoints(Vector3 center, int count, bool isArc);

    std::vector<std::string> drops;
    OrderedMap<DropType, OrderedMap<int, int>> dic;
    bool dropItem = false;
    bool dropSupply = false;

private:
    void Roll();
    void Spawn(DropType type, int itemId, int count, Vector3 start, Vector3 landing);
    void PlayItemEffects(int itemId, Vector3 start);
    Routine UpdateRecord(Ptr<PlayerMonsterDropData> record, bool needsInsert, std::vector<int> droppedIds);
    void WriteFirstDrop() const;
    Ptr<PlayerMonsterDropData> FindRecord() const;
};

}  // namespace Game
