#pragma once

#include "engine/core/enumeration.h"
#include "game/namespace.h"

namespace Game {

/// A member's name is the scene's template: the lobby, then the places of each chapter.
TORVEX_ENUM(SceneName, Scene_Main = 0, Scenes1_00 = 1, Scenes1_01 = 2, Scenes1_02 = 3, Scenes1_03 = 4, Scenes1_04 = 5,
            Scenes1_05 = 6, Scenes1_06 = 7, Scenes1_07 = 8, Scenes1_08 = 9, Scenes1_09 = 10, Scenes2_01 = 11,
            Scenes2_02 = 12, Scenes2_03 = 13, Scenes2_04 = 14, Scenes2_05 = 15, Scenes2_06 = 16, Scenes2_07 = 17,
            Scenes2_08 = 18, Scenes2_09 = 19, Scenes2_10 = 20, Scenes3_01 = 21, Scenes3_02 = 22, Scenes3_03 = 23,
            Scenes3_04 = 24, Scenes3_05 = 25, Scenes3_06 = 26, Scenes3_07 = 27, Scenes3_08 = 28, Scenes3_09 = 29,
            Scenes3_10 = 30, Scenes3_11 = 31, Scenes4_01 = 32, Scenes4_02 = 33, Scenes4_03 = 34, Scenes4_04 = 35,
            Scenes4_05 = 36, Scenes4_06 = 37, Scenes4_07 = 38, Scenes4_08 = 39, Scenes4_09 = 40, Scenes4_10 = 41,
            Scenes4_11 = 42);

}  // namespace Game
