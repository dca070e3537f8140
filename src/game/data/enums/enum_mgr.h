#pragma once

#include "framework/core/log/game_log.h"
#include "game/namespace.h"

namespace Game::EnumMgr {

/// The start sequence's step for enumerations. They learn their names on first use, so it only reports itself.
inline void InitEnum() {
    GameLog::Log("初始化游戏枚举数据");
}

}  // namespace Game::EnumMgr
