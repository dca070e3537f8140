#pragma once

#include <map>
#include <vector>

#include "game/data/config/monster_data.h"
#include "game/data/properties/monster_property.h"
#include "game/monsters/modules/frame_monster_system.h"

namespace Game {

class GameMonsterRunData;

struct FrameMonsterInfo;

/// The rows and figures of one monster.
class FrameMonsterRunData : public FrameMonsterSystem {
public:
    /// The key of the danger beyond the listed distances.
    static constexpr float kBeyond = -1;

    using FrameMonsterSystem::FrameMonsterSystem;

    // Both load the rows of the monster's record, and leave `InitComplete` false when those are unusable.
    void Init() override;
    void ReInit() override;

    /// Gives the health that is left.
    virtual float OnHurt(Ptr<DamageInfo> damageInfo) = 0;
    virtual void OnExecuted() = 0;
    virtual void Reset() = 0;
    virtual void AddHpByValue(float value) = 0;
    virtual void AddHpByPercent(float percent) = 0;
    /// Whether the hit just taken makes it stiff. A yes starts the cool-down, so ask once.
    virtual bool IsStiff() = 0;
    virtual bool IsAlive() const = 0;

    /// Null for a kind with run data of its own.
    Ref<GameMonsterRunData> GetGameMonsterRunData();
    void JusetDie() { curHp = 0; }
    /// As a share of the row's health, whatever `maxHp` is.
    void SetBlood(float percent) { curHp = monsterData->maxHp * percent; }
    float HpShare() const { return curHp / maxHp; }

    Ptr<MonsterData> monsterData;
    Ptr<MonsterBaseData> monsterBaseData;
    Ptr<FrameMonsterInfo> EditorInfo;
    MonsterChangableProperty basicProperty;
    /// With its buffs.
    MonsterChangableProperty finallyProperty;
    float maxHp = 0;
    float curHp = 0;
    /// How much the PVP opponent fears it, by the two distances of `dangerList` and by `kBeyond`.
    std::map<float, float> dangerValue;
    std::vector<float> dangerList;

private:
    bool LoadRows(const char* missingRowMessage);
    bool ReadDanger(const std::string& text);
};

}  // namespace Game
