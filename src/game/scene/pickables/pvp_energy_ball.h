#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/base/ordered_map.h"
#include "engine/scene/component.h"
#include "engine/scene/layers.h"
#include "framework/core/time/timer_slot.h"
#include "game/namespace.h"

namespace Game {

/// A short-lived red or blue pick-up of a PVP race. Each side keeps the colours it collects; a full set is spent at
/// once, and its number of red balls decides between a refill with invincibility, a refill, and an area blast against
/// the nearby monsters and the other side.
class PVPEnergyBall final : public Component {
public:
    static constexpr int kRed = 1;
    static constexpr int kBlue = 2;
    static constexpr char kPlayerSide[] = "Player";
    static constexpr char kAISide[] = "AIPlayer";

    /// A ball put into play, reused from the pool before a new one is made; none while `maxCount` are in play. The
    /// caller places it.
    static Ref<PVPEnergyBall> GetPVPEnergyBall();
    /// Forgets the race's bookkeeping; the balls themselves go with the battle's scene.
    static void Dispose();

    /// Takes it out of play, into the pool.
    void Recycle();
    void StopTimeTask();

    void OnTriggerEnter(Collider& other) override;

    int color = kRed;
    int allCount = 3;
    /// Seconds in play before it vanishes.
    float duration = 10;
    float aoeRadius = 10;
    Ref<SceneObject> red;
    Ref<SceneObject> blue;
    /// Its lifetime in play.
    TimerSlot timeTask;

    static inline std::vector<Ref<PVPEnergyBall>> balls;
    static inline std::deque<Ref<PVPEnergyBall>> pool;
    /// The colours collected so far under "Player" and "AIPlayer".
    static inline OrderedMap<std::string, std::vector<int>> dic;
    static inline int curCount = 0;
    static inline int maxCount = 3;
    /// Seconds between two balls of the race's schedule.
    static inline int interval = 5;

private:
    void TakeIntoPlay();
    void Collect(const std::string& side);
};

/// A PVP trigger that hides for `interval` seconds when something on one of its layers runs into it.
class PVPScoreBuffTriggerItem final : public Component {
public:
    void OnTriggerEnter(Collider& other) override;

    LayerMask layerMask;
    float interval = 0;
    TimerSlot task;
};

}  // namespace Game
