#include "engine/core/reflection.h"
#include "framework/core/text/type_cast_ex.h"
#include "game/data/config/entry_data.h"
#include "game/role/buffs/buff.h"

// The buffs that change one named figure of their carrier while they are listed.

namespace Game {
namespace {

/// Adds to the property named in its row: a value, or a share of the carrier's own figure.
class Buff_PropertyChange final : public Buff {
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

private:
    template <class Base>
    BuffProperty Update(const Base& baseProperty) {
        const std::optional<double> base = baseProperty.GetValue(propertyName);
        if (!base) return buffProperty;

        const float sign = propertyChangeType == PropertyChangeType::Cut ? -1.0f : 1.0f;
        const float change = propertyChangeValueType == PropertyChangeValueType::Value
                                 ? addValue * sign
                                 : static_cast<float>(*base) * addValue * sign;
        buffProperty.SetValue(propertyName, change);
        return buffProperty;
    }
};
TORVEX_TYPE(Buff_PropertyChange, Buff);
TORVEX_CONSTRUCTOR(Buff_PropertyChange, Ptr<BuffData>);

}  // namespace
}  // namespace Game
