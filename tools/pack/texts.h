#pragma once

#include "engine/io/json.h"
#include "pack/problems.h"
#include "pack/sources.h"

namespace Pack {

/// The content of "Localization.json", from the files below "texts/". Each key has every language.
Json BuildLocalization(const SourceFiles& files, Problems& problems);

}  // namespace Pack
