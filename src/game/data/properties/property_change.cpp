/*
 * Turns configuration texts into property changes and logs how they are applied. A list is split
 * into entries and each entry into its parts, and the header's templates then put each change's
 * Amount into a layer. A malformed entry costs only itself, as the rest of the list is still read.
 */
#include "game/data/properties/property_change.h"

#include <cmath>

#include "engine/base/text.h"
#include "framework/core/log/game_log.h"
#include "framework/core/text/splite_key.h"
#include "framework/core/text/type_cast_ex.h"

namespace Game {

float PropertyChange::Amount(double base) const {
    // Every type but Value counts as a share: a Cut of 0.2 with a base of 50 gives -10.
    const float size = valueType == PropertyChangeValueType::Value ? value : value * static_cast<float>(base);
    return type == PropertyChangeType::Cut ? -size : size;
}

std::vector<PropertyChange> ParsePropertyChanges(std::string_view list) {
    std::vector<PropertyChange> changes;
    if (list.empty()) return changes;

    for (const std::string& entry : Split(list, SpliteKey::splite4)) {
        const std::vector<std::string> parts = Split(entry, SpliteKey::splite2);
        if (parts.size() < 4) {
            GameLog::LogErrorFormat("The property change \"{0}\" of \"{1}\" does not have four parts", entry, list);
            continue;
        }
        // Parts after the fourth are ignored.
        changes.push_back({parts[0], ToEnum<PropertyChangeType>(parts[1]), ToEnum<PropertyChangeValueType>(parts[2]),
                           ToFloat(parts[3])});
    }
    return changes;
}

void LogUnknownProperty(std::string_view setName, std::string_view name) {
    GameLog::LogErrorFormat("基础数据：{0},没有找到属性名：{1},检查数据库配置！！！", setName, name);
}

void LogPropertyName(std::string_view prefix, std::string_view name) {
    GameLog::Log(std::string(prefix) + std::string(name));
}

void LogPropertyAmount(std::string_view source, std::string_view name, double amount) {
    // The sign is dropped, so a Cut and an Add of equal size log the same amount.
    GameLog::LogFormat("{0}：{1} = {2}", source, name, static_cast<float>(std::abs(amount)));
}

}  // namespace Game
