/*
 * Keeps a catalogue of decorations by type, each pairing its config row with the player's own row,
 * which stays null until purchase. Init() has to run before the lookups can find anything, and
 * after the player table is loaded, because the constructor reads ownership from it. Buy() pays,
 * creates the player's row and hands over to Equipment(), which moves the worn flag from one row
 * to another. The prefab-name functions turn an effect, a type and a flag into a template name.
 */
#include "game/progression/role/role_garnisher.h"

#include <algorithm>

#include "engine/base/text.h"
#include "engine/core/format.h"
#include "framework/core/text/splite_key.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/data/table.h"
#include "game/data/data_system.h"
#include "game/progression/player_system.h"
#include "game/services/analytics.h"

namespace Game {
namespace {

OrderedMap<RoleGarnisherType, Ptr<RoleGarnisher>>& Catalogue() {
    static OrderedMap<RoleGarnisherType, Ptr<RoleGarnisher>> garnishers;
    return garnishers;
}

Ptr<Table<PlayerRoleGarnisherData>> PlayerTable() {
    return DataSystem::GetPlayerTable<PlayerRoleGarnisherData>();
}

std::string PrefabName(RoleGarnisherApply apply, RoleGarnisherType type, std::string_view applyFlag) {
    return Format("RoleGarnisher_{0}_{1}_{2}", apply, type, applyFlag);
}

}  // namespace

// The body reads the member roleGarnisherData, because the parameter has already been moved from.
RoleGarnisher::RoleGarnisher(Ptr<RoleGarnisherData> data) : roleGarnisherData(std::move(data)) {
    playerRoleGarnisherData = PlayerTable()->Where(
        [this](const PlayerRoleGarnisherData& row) { return row.roleGarnisherId == roleGarnisherData->ID; });
    for (const std::string& name : Split(roleGarnisherData->apply, SpliteKey::splite1)) {
        applies.push_back(ToEnum<RoleGarnisherApply>(name));
    }
}

void RoleGarnisher::Init() {
    Catalogue().clear();
    for (const auto row : DataSystem::GetConfigTable<RoleGarnisherData>()->Rows()) {
        Catalogue().emplace(row->type, New<RoleGarnisher>(row));
    }
}

const OrderedMap<RoleGarnisherType, Ptr<RoleGarnisher>>& RoleGarnisher::roleGarnisherDic() {
    return Catalogue();
}

Ptr<RoleGarnisherData> RoleGarnisher::GetRoleGarnisherDataById(int id) {
    return DataSystem::GetConfigTable<RoleGarnisherData>()->Where(
        [id](const RoleGarnisherData& row) { return row.ID == id; });
}

Ptr<RoleGarnisher> RoleGarnisher::GetEquipRoleGarnisher() {
    for (const auto& [type, garnisher] : Catalogue()) {
        if (garnisher->IsEquipmented()) return garnisher;
    }
    return nullptr;
}

Ptr<RoleGarnisher> RoleGarnisher::GetEquipRoleGarnisher(const Ptr<PlayerRoleGarnisherData>& data) {
    // The object made for a null row stands outside the catalogue, so a change to it does not
    // reach the catalogue's entry.
    if (!data) return New<RoleGarnisher>(DataSystem::GetConfigTable<RoleGarnisherData>()->First());

    for (const auto& [type, garnisher] : Catalogue()) {
        if (garnisher->roleGarnisherData->ID == data->roleGarnisherId) return garnisher;
    }
    return nullptr;
}

void RoleGarnisher::SetPlayerRoleGarnisherData(RoleGarnisherType type, const Ptr<PlayerRoleGarnisherData>& data) {
    const Ptr<RoleGarnisher>& garnisher = Catalogue().at(type);
    // A row that is already held is kept, so the object that Equipment() edits is not swapped for
    // another.
    if (!garnisher->IsPurchased()) garnisher->playerRoleGarnisherData = data;
}

void RoleGarnisher::Equipment() {
    if (!IsPurchased()) return;

    // Taking off comes first: if the worn row is this decoration's own, it is cleared here and set
    // again below. In the reverse order this search could find the row just set and clear it.
    if (const auto worn = PlayerTable()->Where([](const PlayerRoleGarnisherData& row) { return row.isEquipment; })) {
        worn->isEquipment = false;
        PlayerTable()->Update(worn);
    }
    playerRoleGarnisherData->isEquipment = true;
    PlayerTable()->Update(playerRoleGarnisherData);
}

void RoleGarnisher::Buy(const Callback<void(bool)>& callback) {
    const RoleGarnisherData& data = *roleGarnisherData;
    // The price and the worn decoration reach the save together.
    const TableWriteGroup paidWithTheDecoration;
    // A failed payment leaves before any decoration row is touched.
    if (!PlayerSystem::Instance().TryCostCurrency(CurrencyType::SoulFragment, data.price, nullptr, "skin_decoration")) {
        callback(false);
        return;
    }

    // The row must be in place before Equipment() runs, since that returns at once while
    // IsPurchased() is false.
    if (!IsPurchased()) {
        playerRoleGarnisherData = New<PlayerRoleGarnisherData>();
        playerRoleGarnisherData->roleGarnisherId = data.ID;
        playerRoleGarnisherData->redDotState = RedDotState::Clicked;
        PlayerTable()->Insert(playerRoleGarnisherData);
    }
    Equipment();
    if (!data.sdkName.empty()) Analytics::Report("fire_vfx", {{"vfx_name", data.sdkName}});
    callback(true);
}

std::string RoleGarnisher::GetPrefabName(RoleGarnisherApply apply, std::string_view applyFlag) const {
    // An effect missing from `applies` falls back to the default type: with the flag "Common" its
    // name then ends in "_Default_Common".
    const bool isReplaced = std::ranges::count(applies, apply) > 0;
    return PrefabName(apply, isReplaced ? roleGarnisherData->type : RoleGarnisherType::Default, applyFlag);
}

std::string RoleGarnisher::GetDefaultPrefabName(RoleGarnisherApply apply, std::string_view applyFlag) {
    return PrefabName(apply, RoleGarnisherType::Default, applyFlag);
}

}  // namespace Game
