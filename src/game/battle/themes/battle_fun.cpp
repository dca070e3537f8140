/*
 * Stores the row before registering, so callbacks find `data` set, and hands over a bare `this`
 * that `Dispose` withdraws.
 */
#include "game/battle/themes/battle_fun.h"

#include "engine/core/reflection.h"
#include "game/battle/battle_listener_mgr.h"

namespace Game {

TORVEX_TYPE(BattleFun, Object, data);

void BattleFun::Init(Ptr<BattleFunData> row) {
    data = std::move(row);
    BattleListenerMgr::Instance().RegisteListener(this);
}

void BattleFun::Dispose() {
    BattleListenerMgr::Instance().UnRegisteListener(this);
}

}  // namespace Game
