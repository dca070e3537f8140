#pragma once

#include "engine/core/routine.h"
#include "game/monsters/frame_monster.h"

namespace Game {

/// The base of every kind of monster. A kind is a class named after its `MonsterModel`.
class GameMonster : public FrameMonster {
public:
    void Init(Ptr<FrameMonsterInfo> info, Arrived callback) final;
    bool ReInit(Ptr<FrameMonsterInfo> info) final;

    void RevertHpByValue(float hp) final { RunData->AddHpByValue(hp); }
    void RevertHpByPercent(float percent) final { RunData->AddHpByPercent(percent); }
    void CutHpByValue(Ref<IDamageMaker> damageMaker, DamageType damageType, const std::string& damageSubType,
                      float hp) final;
    void CutHpByPercent(Ref<IDamageMaker> damageMaker, DamageType damageType, const std::string& damageSubType,
                        float percent, float maxValue) final;

protected:
    Ptr<FrameMonsterCtrl> InitCtrl() override;
    Ptr<FrameMonsterSkill> InitSkill() override;
    Ptr<FrameMonsterRunData> InitRunData() override;

private:
    static Routine Build(Ptr<GameMonster> monster, Arrived callback);
    /// Makes, stores and initialises the module of that place in the order of building; null when it fails.
    Ptr<FrameMonsterSystem> BuildModule(int index);
    void Hurt(Ref<IDamageMaker> damageMaker, DamageType damageType, const std::string& damageSubType, float hp);
};

}  // namespace Game
