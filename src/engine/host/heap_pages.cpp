#include "engine/host/heap_pages.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdlib>

namespace Engine {
namespace {

constexpr std::size_t kLargePage = std::size_t{2} << 20;
/// Below the size from which the allocator maps a block of its own, so that it comes from the heap.
constexpr std::size_t kBlock = std::size_t{32} << 10;
/// What the allocator adds beyond a request by default.
constexpr std::size_t kUsualStep = std::size_t{128} << 10;
/// The size from which a block gets a mapping of its own. Once the heap's settings are set by hand, the allocator no
/// longer raises its own threshold as blocks come and go, and would map and unmap each block of 128 KB or more: a
/// buffer of that size made each frame would cost the system calls and page faults every time.
constexpr std::size_t kOwnMappingFrom = std::size_t{4} << 20;

char* HeapEnd() {
    return static_cast<char*>(sbrk(0));
}

}  // namespace

void PreferLargeHeapPages(std::size_t bytes) {
    // The heap grows once by `bytes` beyond a request, and blocks are taken until it has, so that the stretch it has
    // just added is known.
    if (mallopt(M_TOP_PAD, static_cast<int>(bytes)) == 0) return;
    char* const start = HeapEnd();
    std::array<void*, 64> blocks{};
    std::size_t taken = 0;
    while (taken < blocks.size() && HeapEnd() == start) {
        blocks.at(taken++) = std::malloc(kBlock);
    }
    for (std::size_t i = 0; i < taken; ++i) {
        std::free(blocks.at(i));
    }
    char* const end = HeapEnd();
    // Later steps are the usual ones. The free end of the heap is handed back only beyond the stretch, which the start
    // grows into, as the allocator does by itself once it has seen large blocks come and go.
    mallopt(M_TOP_PAD, static_cast<int>(kUsualStep));
    mallopt(M_TRIM_THRESHOLD, static_cast<int>(bytes));
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(kOwnMappingFrom));

    const std::size_t misalignment = reinterpret_cast<std::uintptr_t>(start) % kLargePage;
    char* const first = misalignment == 0 ? start : start + (kLargePage - misalignment);
    // A system that does not grant them refuses, and the heap keeps ordinary pages.
    if (end > first) madvise(first, end - first, MADV_HUGEPAGE);
}

}  // namespace Engine
