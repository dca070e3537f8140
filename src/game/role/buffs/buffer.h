#pragma once

#include <string>

#include "engine/core/value.h"
#include "game/data/enums/damage_enums.h"
#include "game/namespace.h"

namespace Game {

class BuffCtrl;
class IDamageMaker;
struct EntryData;

/// What buffs may do to whoever carries them. A percent is a fraction of the carrier's maximum health.
class IBuffer {
public:
    virtual int camp() const = 0;

    virtual void AddBuff(int id, const Args& args = {}) = 0;
    virtual void AddBuff(Ptr<EntryData> data, const Args& args = {}) = 0;
    virtual void RemoveBuff(int id) = 0;
    virtual void ReduceDuration(int buffId, float time) = 0;

    virtual void RevertHpByValue(float hp) = 0;
    virtual void RevertHpByPercent(float percent) = 0;
    virtual void CutHpByValue(Ref<IDamageMaker> damageMaker, DamageType damageType, const std::string& damageSubType,
                              float hp) = 0;
    virtual void CutHpByPercent(Ref<IDamageMaker> damageMaker, DamageType damageType, const std::string& damageSubType,
                                float percent, float maxValue) = 0;

    virtual void Imprison(float duration, Ref<IDamageMaker> damageMaker) = 0;
    virtual void UnImprison() = 0;
    virtual void Dizziness(float duration, Ref<IDamageMaker> damageMaker) = 0;
    virtual void UnDizziness() = 0;

    /// Never empty.
    Ptr<BuffCtrl> buffCtrl;

protected:
    ~IBuffer() = default;
};

/// The base of everything in a battle that carries buffs.
class Buffer : public Object, public IBuffer {
public:
    Buffer();

    int camp() const override { return -1; }

    void AddBuff(int id, const Args& args = {}) override;
    void AddBuff(Ptr<EntryData> data, const Args& args = {}) final;
    void RemoveBuff(int id) override;
    void ReduceDuration(int buffId, float time) final;

    // These four throw std::logic_error unless the carrier has health.
    void RevertHpByValue(float hp) override;
    void RevertHpByPercent(float percent) override;
    void CutHpByValue(Ref<IDamageMaker> damageMaker, DamageType damageType, const std::string& damageSubType,
                      float hp) override;
    void CutHpByPercent(Ref<IDamageMaker> damageMaker, DamageType damageType, const std::string& damageSubType,
                        float percent, float maxValue) override;

    void Imprison(float duration, Ref<IDamageMaker> damageMaker) override {}
    void UnImprison() override {}
    void Dizziness(float duration, Ref<IDamageMaker> damageMaker) override {}
    void UnDizziness() override {}

    /// The last entry that gave it a buff.
    Ptr<EntryData> entryData;
};

}  // namespace Game
