#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/services/singleton.h"
#include "game/data/config/equipment_data.h"
#include "game/data/data_system.h"
#include "game/role/entries/entry_info.h"

namespace Game {

/// Rolls and reads entry strings, the form in which equipment stores its entries: ids joined by "_", as
/// "guaranteed|random" or as the random ones alone.
class EntrySystem final : public Singleton<EntrySystem> {
public:
    Ptr<AsyncProcess> Init(Ptr<AsyncProcess> process) override;

    /// Null when there is none.
    Ptr<EntryData> GetEntryDataById(int id) const;
    Ptr<EntryInfo> CreateEntryById(int id, EntryGroupType type, const RoleChangableProperty& basicProperty4Entry) const;
    /// An id without a row is logged and left out.
    std::vector<Ptr<EntryInfo>> CreateEntrys(std::string_view entryStr,
                                             const RoleChangableProperty& basicProperty4Entry) const;

    /// Rolls the entry string of a new item, in which no effect occurs twice. `T` is WeaponData or ArmorCoreData.
    template <class T>
    std::string CreateEntryInfo(int id) const {
        return RollNewItem(id, *RowOf<T>(id));
    }
    /// Rolls `slot` random entries whose effects are not in `except`, and joins their ids. None, after an error line,
    /// when too few effects are left.
    template <class T>
    std::optional<std::string> CreateRandomEntryInfo(int id, int slot, const std::vector<std::string>& except) const {
        return RollReplacements(id, *RowOf<T>(id), slot, except);
    }

    /// Picks a value of a weighted choice list. `id` only shows in messages.
    static int RandomWeight(int id, std::string_view config);

    /// The entries of the worn items that the battle panel always lists, with repeats.
    std::vector<Ptr<EntryData>> GetEquipedResidentEntryDatas() const;

private:
    template <class T>
    static Ptr<T> RowOf(int id) {
        return DataSystem::GetConfigTable<T>()->Where([id](const T& row) { return row.ID == id; });
    }

    std::string RollNewItem(int id, const IEntryInfoData& config) const;
    std::optional<std::string> RollReplacements(int id, const IEntryInfoData& config, int slot,
                                                const std::vector<std::string>& except) const;
    /// One entry for each quality, with an effect taken out of `pool`, for as long as that lasts.
    std::string DrawEntries(const std::vector<Quality>& qualities, std::vector<std::string>& pool) const;

    Ptr<Table<EntryData>> table_;
};

}  // namespace Game
