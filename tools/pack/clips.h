#pragma once

#include "pack/package_writer.h"

namespace Pack {

/// Makes a short silent ".mp4" for each name of the "*.clips" lists: rings that spread from the middle of a shaded
/// backdrop, in the colours of the line. What it encodes is kept in `cacheFolder` under the digest of its recipe.
void PackClips(const SourceFiles& lists, const Path& cacheFolder, PackageWriter& package, Problems& problems);

}  // namespace Pack
