#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/ordered_map.h"
#include "engine/core/callback.h"
#include "game/data/config/skin_data.h"
#include "game/data/player/player_skin_data.h"

namespace Game {

/// A decoration, which replaces the effects and sounds of the role's weapons. The player wears one at a time.
class RoleGarnisher final : public Object {
public:
    /// The flag of an effect that all weapons share.
    static constexpr char RoleGarnisherCommonFlag[] = "Common";

    explicit RoleGarnisher(Ptr<RoleGarnisherData> data);

    /// Builds the catalogue from the tables.
    static void Init();
    /// In table order.
    static const OrderedMap<RoleGarnisherType, Ptr<RoleGarnisher>>& roleGarnisherDic();
    static Ptr<RoleGarnisherData> GetRoleGarnisherDataById(int id);
    /// The one that the player wears.
    static Ptr<RoleGarnisher> GetEquipRoleGarnisher();
    /// The one of another player's row; for no row, the first of the table.
    static Ptr<RoleGarnisher> GetEquipRoleGarnisher(const Ptr<PlayerRoleGarnisherData>& data);
    /// Tells a decoration about the row that a reward has inserted for it.
    static void SetPlayerRoleGarnisherData(RoleGarnisherType type, const Ptr<PlayerRoleGarnisherData>& data);

    bool IsPurchased() const { return static_cast<bool>(playerRoleGarnisherData); }
    bool IsEquipmented() const { return IsPurchased() && playerRoleGarnisherData->isEquipment; }
    /// Wears it. It must be purchased.
    void Equipment();
    /// Pays its price in soul, and wears it.
    void Buy(const Callback<void(bool)>& callback = nullptr);

    /// The name of the effect's template: this decoration's own if it replaces that effect, and else the default.
    std::string GetPrefabName(RoleGarnisherApply apply, std::string_view applyFlag) const;
    static std::string GetDefaultPrefabName(RoleGarnisherApply apply, std::string_view applyFlag);

    Ptr<RoleGarnisherData> roleGarnisherData;
    /// Null until it is purchased.
    Ptr<PlayerRoleGarnisherData> playerRoleGarnisherData;
    /// The effects that it replaces.
    std::vector<RoleGarnisherApply> applies;
};

}  // namespace Game
