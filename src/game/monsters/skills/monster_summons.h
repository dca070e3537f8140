#pragma once

#include <functional>
#include <vector>

#include "engine/base/math.h"
#include "engine/core/object.h"
#include "game/data/enums/monster_enums.h"
#include "game/namespace.h"

namespace Engine {
class SceneObject;
}

namespace Game {

class FrameMonster;
struct FrameMonsterInfo;

/// The monsters that one use of a summoning skill calls up. Each is asked for at its mark and waits there, hidden and
/// `Born`, until `Wake` starts it facing its caster's target; one that arrives after `Wake` starts as it arrives. One
/// that arrives after `Clear`, or after the battle has killed its summoned monsters, goes back to the cache unseen.
class MonsterSummons final : public Object {
public:
    /// Told of each monster, and of its mark, as it wakes.
    using Woken = std::function<void(FrameMonster& monster, Vector3 mark)>;

    /// `listOnArrival`: a monster joins the battle's summoned monsters as it arrives, and otherwise as it wakes.
    MonsterSummons(Ref<FrameMonster> caster, bool listOnArrival);

    /// Asks for a monster of that row and model, standing at `mark`.
    void Summon(int dataId, MonsterModel model, Vector3 mark);
    /// Wakes every monster that has arrived, in the order of their arrival, and from now on each one as it arrives.
    void Wake(Woken woken = nullptr);
    /// Sends back to the cache the monsters that have not woken, turns away those still to come, and forgets the use.
    /// The woken ones stay in the battle.
    void Clear();

    /// Shows it and sets it going, no longer `Born`, its skills cooling as after a birth, turning toward `target`.
    static void StartSummoned(FrameMonster& monster, Ref<Engine::SceneObject> target);

    /// The marks of this use, in the order of the requests.
    const std::vector<Vector3>& marks() const { return marks_; }
    /// The monsters of this use that have arrived, in the order of their arrival.
    std::vector<Ptr<FrameMonster>> monsters() const;
    /// Asked for in this use and not arrived yet.
    int pending() const { return pending_; }

private:
    struct Summoned {
        Ptr<FrameMonster> monster;
        Vector3 mark{0};
        int round = 0;
        bool isWoken = false;
    };

    void OnArrived(Ptr<FrameMonster> monster, Ptr<FrameMonsterInfo> info, Vector3 mark, int round);
    void WakeOne(Summoned& summoned);

    Ref<FrameMonster> caster_;
    bool listOnArrival_ = false;
    std::vector<Vector3> marks_;
    std::vector<Summoned> summoned_;
    Woken woken_;
    bool isAwake_ = false;
    int pending_ = 0;
    /// Bumped by each `Clear`, so that a monster asked for before it knows that it is not wanted.
    int generation_ = 0;
};

}  // namespace Game
