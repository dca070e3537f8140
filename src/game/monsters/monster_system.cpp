/*
 * Holds the config tables for monsters, their skills and battle supplies, and looks up rows by id.
 * Init has to run before the getters, because they dereference the table pointers it fills.
 */
#include "game/monsters/monster_system.h"

#include "game/data/config/battle_data.h"
#include "game/data/data_system.h"

namespace Game {
namespace {

// Works for any row type that has an ID, so the three getters share one lookup.
template <class Row>
Ptr<Row> RowById(const Table<Row>& table, int id) {
    return table.Where([&](const Row& row) { return row.ID == id; });
}

}  // namespace

Ptr<AsyncProcess> MonsterSystem::Init(Ptr<AsyncProcess> process) {
    monsterDataTable = DataSystem::GetConfigTable<MonsterData>();
    monsterBaseDataTable = DataSystem::GetConfigTable<MonsterBaseData>();
    monsterSkillDataTable = DataSystem::GetConfigTable<MonsterSkillData>();
    battleSupplyTable = DataSystem::GetConfigTable<BattleSupplyData>();
    // Nothing is left to wait for once the tables are fetched, so the process is complete before
    // it is returned.
    process->SetCompelete(true);
    return process;
}

Ptr<MonsterData> MonsterSystem::GetMonsterData(int id) const {
    return RowById(*monsterDataTable, id);
}

Ptr<MonsterBaseData> MonsterSystem::GetMonsterBaseData(int id) const {
    return RowById(*monsterBaseDataTable, id);
}

MonsterChangableProperty MonsterSystem::MonsterProperty(const MonsterData& row) {
    MonsterChangableProperty property = MonsterChangableProperty::Copy(row);
    // The row is const and keeps its own figures; callers get a reduction of 0 whatever it holds.
    property.damageReduction = 0;
    return property;
}

Ptr<MonsterSkillData> MonsterSystem::GetMonsterSkillData(int id) const {
    return RowById(*monsterSkillDataTable, id);
}

}  // namespace Game
