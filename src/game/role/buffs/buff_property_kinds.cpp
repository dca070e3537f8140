#include <cmath>

#include "engine/base/text.h"
#include "engine/core/reflection.h"
#include "framework/core/log/game_log.h"
#include "framework/core/text/splite_key.h"
#include "framework/core/text/type_cast_ex.h"
#include "game/data/config/entry_data.h"
#include "game/modes/battle_mode_base.h"
#include "game/modes/battle_mode_system.h"
#include "game/role/buffs/buff.h"

// The buffs that change one named figure of their carrier while they are listed, and the share that any other buff
// whose row names a figure adds to it.

namespace Game {
namespace {

/// The change to a figure of `base`: the value itself, or that share of the carrier's own figure. An int figure takes
/// the change truncated toward zero.
template <class Base>
bool WriteChange(const Base& baseProperty, const std::string& name, PropertyChangeType changeType,
                 PropertyChangeValueType valueType, float change, BuffProperty& into) {
    const std::optional<double> base = baseProperty.GetValue(name);
    const auto* field = BuffProperty::Find(name);
    if (!base || !field) return false;

    const float sign = changeType == PropertyChangeType::Cut ? -1.0f : 1.0f;
    const bool isInt = field->IsInt();
    float value = 0;
    if (valueType == PropertyChangeValueType::Value) {
        value = change * sign;
    } else {
        value = static_cast<float>(*base) * change * sign;
    }
    into.SetValue(name, isInt ? std::trunc(value) : value);
    return true;
}

template <class Base>
BuffProperty DefaultContribution(const BuffData& row, const Base& baseProperty) {
    BuffProperty contribution;
    if (row.propertyName.empty()) return contribution;
    if (!baseProperty.GetValue(row.propertyName)) {
        GameLog::LogErrorFormat("没有找到属性名：{0}", row.propertyName);
        return contribution;
    }
    if (WriteChange(baseProperty, row.propertyName, row.propertyChangeType, row.propertyChangeValueType,
                    ToFloat(row.args), contribution) &&
        row.propertyChangeValueType != PropertyChangeValueType::Value) {
        GameLog::LogFormat("角色皮肤属性：{0} = {1}", row.propertyName,
                           std::abs(contribution.GetValue(row.propertyName).value_or(0)));
    }
    return contribution;
}

}  // namespace

BuffProperty Buff::UpdateProperty(const RoleChangableProperty& baseProperty) {
    return DefaultContribution(*data, baseProperty);
}

BuffProperty Buff::UpdateProperty(const MonsterChangableProperty& baseProperty) {
    return DefaultContribution(*data, baseProperty);
}

/// Adds to the property named in its row: a value, or a share of the carrier's own figure.
class Buff_PropertyChange : public Buff {
public:
    explicit Buff_PropertyChange(Ptr<BuffData> row)
        : Buff(row),
          propertyName(row->propertyName),
          propertyChangeValueType(row->propertyChangeValueType),
          propertyChangeType(row->propertyChangeType),
          addValue(ToFloat(row->args)) {}

    BuffProperty UpdateProperty(const RoleChangableProperty& baseProperty) override { return Update(baseProperty); }
    BuffProperty UpdateProperty(const MonsterChangableProperty& baseProperty) override { return Update(baseProperty); }

    std::string propertyName;
    PropertyChangeValueType propertyChangeValueType;
    PropertyChangeType propertyChangeType;
    float addValue;
    /// The last contribution, which a figure that the carrier lacks leaves as it was.
    BuffProperty buffProperty;

protected:
    /// False when there is no number to add.
    virtual bool ReadAddValue() { return true; }

private:
    template <class Base>
    BuffProperty Update(const Base& baseProperty) {
        if (!ReadAddValue()) return buffProperty;
        WriteChange(baseProperty, propertyName, propertyChangeType, propertyChangeValueType, addValue, buffProperty);
        return buffProperty;
    }
};
TORVEX_TYPE(Buff_PropertyChange, Buff);
TORVEX_CONSTRUCTOR(Buff_PropertyChange, Ptr<BuffData>);

/// The same, with one number for each difficulty, "easy_normal_hard", chosen by the battle's difficulty.
class Buff_PropertyChangeFllowHardMode final : public Buff_PropertyChange {
public:
    explicit Buff_PropertyChangeFllowHardMode(Ptr<BuffData> row) : Buff_PropertyChange(row) { addValue = 0; }

protected:
    bool ReadAddValue() override {
        const Ptr<BattleModeBase>& mode = BattleModeSystem::Instance().curBattleMode;
        const int index = mode ? ToInt(mode->hardMode) : 0;
        const std::vector<std::string> values = Split(data->args, SpliteKey::splite1);
        if (index >= std::ssize(values)) {
            GameLog::LogErrorFormat("buff{0}的参数{1}缺少难度{2}的数值", data->ID, data->args, index);
            buffProperty = {};
            return false;
        }
        addValue = ToFloat(values[index]);
        return true;
    }
};
TORVEX_TYPE(Buff_PropertyChangeFllowHardMode, Buff_PropertyChange);
TORVEX_CONSTRUCTOR(Buff_PropertyChangeFllowHardMode, Ptr<BuffData>);

}  // namespace Game
