/*
 * Loads a monster's two configuration rows and turns the danger text of the base row into a lookup
 * table. Init and ReInit share LoadRows and differ in the message for a missing row; Init also
 * marks the module complete on success. Only a missing row makes loading fail, as ReadDanger
 * tolerates malformed text.
 */
#include "game/monsters/modules/frame_monster_run_data.h"

#include "engine/base/text.h"
#include "framework/core/text/type_cast_ex.h"
#include "game/battle/level/monster_info.h"
#include "game/monsters/frame_monster.h"
#include "game/monsters/modules/game_monster_modules.h"
#include "game/monsters/monster_system.h"

namespace Game {

Ref<GameMonsterRunData> FrameMonsterRunData::GetGameMonsterRunData() {
    return dynamic_cast<GameMonsterRunData*>(this);
}

void FrameMonsterRunData::Init() {
    if (LoadRows("怪物数据配置有误！请确认数据库是否有id={0}的怪物数据")) SetComplete();
}

void FrameMonsterRunData::ReInit() {
    LoadRows("找不到id={0}的怪物");
}

/// Every life reads its own rows, since a reused body may serve another variant of its model.
bool FrameMonsterRunData::LoadRows(const char* missingRowMessage) {
    EditorInfo = Monster->MonsterInfo;
    const MonsterSystem& system = MonsterSystem::Instance();
    monsterData = system.GetMonsterData(EditorInfo->dataId);
    if (!monsterData) {
        Log::Error(Format(missingRowMessage, EditorInfo->dataId));
        return false;
    }
    monsterBaseData = system.GetMonsterBaseData(monsterData->baseData);
    if (!monsterBaseData) {
        Log::Error(Format("怪物{0}的基础数据{1}不存在", EditorInfo->dataId, monsterData->baseData));
        return false;
    }
    return ReadDanger(monsterBaseData->dangerValue);
}

/// "distance_value@distance_value@value"; a malformed text is reported and leaves the table empty.
bool FrameMonsterRunData::ReadDanger(const std::string& text) {
    // Cleared first, so a reused monster keeps no distances from its former life.
    dangerValue.clear();
    dangerList.clear();
    if (text.empty()) return true;

    const std::vector<std::string> parts = Split(text, '@');
    if (parts.size() < 3) {
        Log::Error(Format("怪物{0}的危险值格式有误：{1}", monsterBaseData->ID, text));
        return true;
    }
    for (size_t index = 0; index < 2; ++index) {
        const std::vector<std::string> pair = Split(parts[index], '_');
        if (pair.size() < 2) {
            Log::Error(Format("怪物{0}的危险值格式有误：{1}", monsterBaseData->ID, text));
            // The first pair may already be stored when the second proves malformed, so both
            // containers are emptied again.
            dangerValue.clear();
            dangerList.clear();
            return true;
        }
        const float distance = TypeCastEx::ToFloat(Value(pair[0]));
        dangerValue[distance] = TypeCastEx::ToFloat(Value(pair[1]));
        dangerList.push_back(distance);
    }
    // "5_10@12_4@1" gives 10 for distance 5, 4 for distance 12 and 1 under kBeyond; dangerList
    // holds just 5 and 12.
    dangerValue[kBeyond] = TypeCastEx::ToFloat(Value(parts[2]));
    return true;
}

}  // namespace Game
