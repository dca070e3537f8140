#pragma once

#include "engine/io/json.h"
#include "pack/problems.h"

namespace Pack {

/// Loads every mounted asset as the game would. A template must also bind all its links and use only texts that exist.
void CheckAssets(const Engine::Json& localization, Problems& problems);

}  // namespace Pack
