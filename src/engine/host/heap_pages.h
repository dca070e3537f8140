#pragma once

#include <cstddef>

namespace Engine {

/// Asks that the next `bytes` of the main heap be backed by 2 MB pages, where the system grants them on request
/// (transparent huge pages in "madvise" mode). A start that builds tens of megabytes of small objects then takes a few
/// hundred page faults instead of thousands. Called first thing in `main`. From then on the allocator keeps up to
/// `bytes` free at the heap's end, and maps every block of 4 MB and more on its own.
void PreferLargeHeapPages(std::size_t bytes);

}  // namespace Engine
