/*
 * Draws battle themes in two ways. Conquer draws walk `funDats_`, a pool of deep-copied rows, move
 * the drawn row to `randomedDatas_` and refill the pool once it is empty. The daily pair works on
 * row ids kept in the player's record, leaves the pool alone and looks its rows up in `datas_`.
 * `Init` has to run first, since both ways depend on the rows it loads. `MustGet` bypasses the
 * pool but does not affect the daily pair.
 */
#include "game/battle/themes/battle_fun_system.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/core/deep_copy.h"
#include "engine/core/format.h"
#include "framework/core/collections/random_choice.h"
#include "framework/core/log/game_log.h"
#include "game/battle/themes/battle_fun.h"
#include "game/data/data_system.h"
#include "game/progression/player_system.h"
#include "game/startup/wz_type_util.h"

namespace Game {
namespace {

// Copies the rows themselves and not just the pointers, so the pool shares no row object with
// `datas_`.
std::vector<Ptr<BattleFunData>> CopyOf(const std::vector<Ptr<BattleFunData>>& rows) {
    std::vector<Ptr<BattleFunData>> copy;
    copy.reserve(rows.size());
    for (const Ptr<BattleFunData>& row : rows) {
        copy.push_back(DeepCopy(row));
    }
    return copy;
}

}  // namespace

Ptr<AsyncProcess> BattleFunSystem::Init(Ptr<AsyncProcess> process) {
    process->SetCompelete(false);
    datas_ = DataSystem::GetConfigTable<BattleFunData>()->All();
    funDats_ = CopyOf(datas_);
    randomedDatas_.clear();
    process->SetCompelete(true);
    return process;
}

Ptr<BattleFun> BattleFunSystem::Create(const Ptr<BattleFunData>& row) {
    // The enum's name doubles as the name of the class to create, so both must be spelled alike.
    const Ptr<BattleFun> fun = WzTypeUtil::CreateInstance<BattleFun>(EnumName(row->type));
    if (fun) fun->Init(row);
    return fun;
}

Ptr<BattleFun> BattleFunSystem::CreateForced() const {
    const auto row = std::ranges::find(datas_, mustGetType, &BattleFunData::type);
    if (row == datas_.end()) {
        Log::Error(Format("No battle theme is of the kind {0}", EnumName(mustGetType)));
        return nullptr;
    }
    return Create(*row);
}

Ptr<BattleFun> BattleFunSystem::RandomBattleFun() {
    if (isMustGet) return CreateForced();

    // A row is tried only when those before it fail: with two rows of even chance, the first comes
    // up 1/2 of the time, the second 1/4, and none 1/4.
    const auto chosen = std::ranges::find_if(
        funDats_, [](const Ptr<BattleFunData>& row) { return FloatEx::RandomSuccess(row->percent); });
    if (chosen == funDats_.end()) return nullptr;

    // A row whose kind cannot be made stays in the pool.
    const Ptr<BattleFunData> row = *chosen;  // NOLINT(performance-unnecessary-copy-initialization): erased below
    Ptr<BattleFun> fun = Create(row);
    if (!fun) return nullptr;

    funDats_.erase(chosen);
    randomedDatas_.push_back(row);
    if (funDats_.empty()) {
        funDats_ = CopyOf(datas_);
        randomedDatas_.clear();
    }
    return fun;
}

Ptr<BattleFun> BattleFunSystem::TryRandomBattleFun() {
    return isMustGet ? CreateForced() : RandomBattleFun();
}

void BattleFunSystem::MustGet(BattleFunType type) {
    isMustGet = true;
    mustGetType = type;
}

Ptr<BattleFunData> BattleFunSystem::FindRow(int id) const {
    const auto row = std::ranges::find(datas_, id, &BattleFunData::ID);
    return row == datas_.end() ? nullptr : *row;
}

int BattleFunSystem::DrawIdExcept(int excluded) const {
    std::vector<int> ids;
    for (const Ptr<BattleFunData>& row : datas_) {
        if (row->ID != excluded) ids.push_back(row->ID);
    }
    return ids.empty() ? 0 : ids[WeightUtil::RandomIndex(ids.size())];
}

void BattleFunSystem::CreateTodayBattleFun() {
    PlayerSystem& player = PlayerSystem::Instance();
    const Ptr<PlayerData> record = player.playerData();
    // A row that the configuration no longer has counts as no draw.
    if (record->todayId == 0 || !FindRow(record->todayId)) {
        record->todayId = DrawIdExcept(0);
        // With a single row in the table nothing is left for tomorrow and the id becomes 0; once
        // the day changes, that 0 arrives in `todayId` and makes this method draw afresh.
        record->tomorrowId = DrawIdExcept(record->todayId);
        player.UpdateSql();
    }
    const Ptr<BattleFunData> today = FindRow(record->todayId);
    if (!today) return;

    todayBattleFun_ = Create(today);
    GameLog::LogFormat("今日战斗主题为：{0}", record->todayId);
}

void BattleFunSystem::RandomTomorrowBattleFun() {
    PlayerSystem& player = PlayerSystem::Instance();
    const Ptr<PlayerData> record = player.playerData();
    // Has to precede the draw, which excludes the new today so that one theme does not come two
    // days running.
    record->todayId = record->tomorrowId;
    record->tomorrowId = DrawIdExcept(record->todayId);
    tomorrowBttleFunData_ = FindRow(record->tomorrowId);
    player.UpdateSql();
}

}  // namespace Game
