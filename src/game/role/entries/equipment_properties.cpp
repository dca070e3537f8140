/*
 * Works out what a single entry or an enhancement level adds to the figures of a piece of
 * equipment. Both are property sets that hold only the change, with percentages taken of a
 * separate base that is passed in. An entry's change comes either from its own property or, for
 * DifferentPropertyCompute, from a share of another one.
 */
#include "game/role/entries/equipment_properties.h"

#include <cmath>

#include "engine/base/text.h"
#include "framework/core/log/game_log.h"
#include "framework/core/text/splite_key.h"
#include "framework/core/text/type_cast_ex.h"
#include "game/data/config/entry_data.h"
#include "game/data/properties/property_change.h"

namespace Game {
namespace {

/// For an entry whose arguments are "source@factor": that share of another property of `base`.
float ShareOfOtherProperty(const EntryData& entry, const RoleChangableProperty& base) {
    const std::vector<std::string> parts = Split(entry.args, SpliteKey::splite4);
    const std::string& sourceName = parts.front();
    const std::optional<double> source = base.GetValue(sourceName);
    if (!source) {
        LogUnknownProperty(RoleChangableProperty::kName, sourceName);
        return 0;
    }

    // Arguments without a factor part give a factor of 0.
    const float factor = parts.size() > 1 ? ToFloat(parts[1]) : 0;
    const PropertyChange share{sourceName, entry.propertyChangeType, PropertyChangeValueType::Percent, factor};
    const float amount = share.Amount(*source);
    GameLog::LogFormat("词条属性设置属性：{0}，基础属性：{1}，加成：{2}，最终属性：{3}", sourceName,
                       static_cast<float>(*source), factor, amount);
    return amount;
}

}  // namespace

void EntryProperty::Init(const RoleChangableProperty& basicProperty, const Ptr<EntryData>& data) {
    basicProperty4Entry = basicProperty;
    entryData = data;
    // The base and the row are stored even when nothing is applied yet, because UpdateProperty
    // reads both from the members. It dereferences entryData unchecked, so it may only be called
    // with a row present.
    if (data && data->activeType == EntryActiveType::Now) UpdateProperty();
}

void EntryProperty::UpdateProperty() {
    const EntryData& entry = *entryData;
    if (entry.propertyChangeValueType != PropertyChangeValueType::DifferentPropertyCompute) {
        ApplyPropertyChange(
            {entry.propertyName, entry.propertyChangeType, entry.propertyChangeValueType, ToFloat(entry.args)},
            basicProperty4Entry, *this);
        return;
    }

    const auto* field = Find(entry.propertyName);
    if (!field) {
        LogUnknownProperty(kName, entry.propertyName);
        return;
    }
    const float amount = ShareOfOtherProperty(entry, basicProperty4Entry);
    // Whole-number properties round up, so an amount of 12.3 is stored as 13. The log line below
    // shows the amount before rounding.
    field->Put(*this, field->IsInt() ? std::ceil(amount) : amount);
    GameLog::LogFormat("词条属性设置属性：{0}={1}", entry.propertyName, amount);
}

// Returns the object itself, so that creation and filling can be chained.
EnhanceProperty& EnhanceProperty::InitProperty(const RoleChangableProperty& basicProperty,
                                               std::string_view propertyConfig) {
    // Unlike a skin's list, every entry of an enhancement reports its amount, values included.
    ApplyPropertyChanges(propertyConfig, basicProperty, *this, "装备强化属性", {}, PropertyAmountLog::Every);
    return *this;
}

}  // namespace Game
