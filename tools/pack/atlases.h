#pragma once

#include "pack/package_writer.h"

namespace Pack {

/// Makes an atlas of each "*.sprites". It takes those lists, and the pictures that they name, out of `sources`.
void PackAtlases(SourceFiles& sources, PackageWriter& package, Problems& problems);

}  // namespace Pack
