#pragma once

#include "pack/package_writer.h"

namespace Pack {

/// Makes an Ogg file for each name of the "*.sounds" lists, and the two tables of the audio system. What it
/// synthesises is kept in `cacheFolder` under the digest of its recipe.
void PackSounds(const SourceFiles& lists, const Path& cacheFolder, PackageWriter& package, Problems& problems);

}  // namespace Pack
