#pragma once

#include "engine/core/signal.h"
#include "game/monsters/skills/skill.h"

namespace Game {

/// Belphegor leaves the arena while an aerolite falls, and lands again at the world's origin, hurting the target
/// when it stands inside the hit sector then.
class BelphegorAerolite final : public Skill {
public:
    BelphegorAerolite(Ref<FrameMonster> monster, Ptr<FrameMonsterSkillSql> skillSql, int weight)
        : Skill(monster, skillSql, weight) {}

    void Dispose() override;

    float completeAniTime() const;

    /// Raised when the aerolite starts to fall and when the boss is back.
    static inline Signal<> onBelphegorAeroliteStart;
    static inline Signal<> onBelphegorAeroliteStop;

    /// Where the boss lands.
    Vector3 pos{0};
    float fallTime = 6.7f;

protected:
    float ReleaseTime() override { return fallTime + completeAniTime(); }
    void OnRelease() override;
    void OnComplete() override;
    void OnBreak() override;

private:
    /// `isHit`: the landing that ends the fall, and not one that a break forces.
    void Land(bool isHit);
    void Stop();

    TimerSlot tt_;
    bool isAway_ = false;
};

/// The arena's effect that shows while an aerolite falls.
class BelphegorAerolite4Scene final : public Component {
public:
    void OnBelphegorAeroliteStart();
    void OnBelphegorAeroliteStop();

    Ref<SceneObject> effect;

private:
    void OnCreated() override;
    void OnStarted() override;
    void OnDestroyed() override;
};

}  // namespace Game
