#pragma once

#include "pack/package_writer.h"

namespace Pack {

/// Makes a short silent ".mp4" for each name of the "*.clips" lists: an effect template of the content filmed offscreen
/// on a stage, or rings that spread from the middle of a shaded backdrop in the colours of the line. What it encodes is
/// kept in `cacheFolder` under the digest of its recipe and of the templates it films.
void PackClips(const SourceFiles& lists, const Path& contentFolder, const Path& cacheFolder, PackageWriter& package,
               Problems& problems);

}  // namespace Pack
