/*
 * Builds an entry from its id: the configuration row is looked up, a miss is logged, and the
 * property values are initialised even then.
 */
#include "game/role/entries/entry_info.h"

#include "framework/core/log/game_log.h"
#include "game/role/entries/entry_system.h"

namespace Game {

EntryInfo::EntryInfo(int id, EntryGroupType entryType, const RoleChangableProperty& basicProperty4Entry)
    : entryType(entryType),
      entryData(EntrySystem::Instance().GetEntryDataById(id)),
      basicProperty4Entry(basicProperty4Entry) {
    if (!entryData) GameLog::LogErrorFormat("找不到id={0}的词条", id);
    entryProperty.Init(basicProperty4Entry, entryData);
}

}  // namespace Game
