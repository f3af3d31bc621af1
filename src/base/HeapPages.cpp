#include "base/HeapPages.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <vector>

namespace lumora::heappages {

namespace {

// Blocks stay below glibc's smallest mmap threshold (128 KiB), so they come from the heap.
constexpr std::size_t kBlockBytes = 64 << 10;
// More than glibc leaves free at a trimmed heap's top: past it the allocator is not growing
// the brk heap at all.
constexpr std::size_t kProbeLimit = 8 << 20;
// glibc's own top pad, what its heaps keep spare when they trim.
constexpr int kDefaultTopPad = 128 << 10;

std::uintptr_t brkEnd() {
    return reinterpret_cast<std::uintptr_t>(sbrk(0));
}

std::uintptr_t pageSize() {
    return static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
}

// Takes blocks until one makes glibc grow the heap by the block and the top pad, then gives
// them back; the heap's top keeps the pad.
bool growHeap() {
    const std::uintptr_t endBefore = brkEnd();
    std::vector<void*> probes;
    probes.reserve(kProbeLimit / kBlockBytes);
    while (brkEnd() == endBefore && probes.size() < probes.capacity()) {
        void* block = std::malloc(kBlockBytes);
        if (!block) break;
        probes.push_back(block);
    }
    const bool grew = brkEnd() != endBefore;
    for (void* block : probes) std::free(block);
    return grew;
}

// The heap's free top from its first whole page: keepcost is the size of the main arena's top
// chunk, which ends at the brk end.
AddressRange freeTop() {
    const std::uintptr_t end = brkEnd();
    const std::size_t topBytes = mallinfo2().keepcost;
    if (topBytes > end) return {};
    const std::uintptr_t page = pageSize();
    return {(end - topBytes + page - 1) & ~(page - 1), end};
}

// Fills the free top with blocks and keeps the last: below it the rest becomes one free chunk
// that later blocks are cut from and that a trim of the heap's top never gives back. The
// blocks' headers fault in the range's huge pages now, which the start would do soon after.
void keepBelowAGuard(const AddressRange& top) {
    const std::size_t blocks = top.size() / kBlockBytes;  // one spare for the blocks' headers
    std::vector<void*> fill;
    fill.reserve(blocks);
    while (fill.size() + 1 < blocks) {
        void* block = std::malloc(kBlockBytes);
        if (!block) break;
        fill.push_back(block);
    }
    if (fill.empty()) return;
    fill.pop_back();  // the guard: held for the life of the process
    for (void* block : fill) std::free(block);
}

std::optional<AddressRange> advise(std::size_t bytes) {
    if (!growHeap()) return std::nullopt;
    const AddressRange range = freeTop();
    if (range.end <= range.begin || range.size() + pageSize() < bytes) return std::nullopt;
    // Advised before it is filled: a small page faulted in first would keep its 2 MiB on small
    // pages.
    if (madvise(reinterpret_cast<void*>(range.begin), range.size(), MADV_HUGEPAGE) != 0) {
        return std::nullopt;
    }
    keepBelowAGuard(range);
    return range;
}

}  // namespace

// The pad is glibc's again afterwards: a larger one would also keep the threads' arenas from
// handing back what they free.
std::optional<AddressRange> growWithHugePages(std::size_t bytes) {
    if (bytes == 0 || bytes > std::size_t(INT_MAX)) return std::nullopt;
    if (mallopt(M_TOP_PAD, int(bytes)) != 1) return std::nullopt;
    std::optional<AddressRange> range = advise(bytes);
    mallopt(M_TOP_PAD, kDefaultTopPad);
    return range;
}

}  // namespace lumora::heappages
