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
// A block's header and alignment, as glibc lays blocks out on 64-bit machines.
constexpr std::uintptr_t kChunkOverhead = 16;

std::uintptr_t brkEnd() {
    return reinterpret_cast<std::uintptr_t>(sbrk(0));
}

std::uintptr_t pageUp(std::uintptr_t address) {
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    return (address + page - 1) & ~(page - 1);
}

std::uintptr_t addressOf(const void* block) {
    return reinterpret_cast<std::uintptr_t>(block);
}

// Blocks taken until one made glibc grow the heap by the top pad: the last lies at the old
// top's start with the grown top after it. Where the heap did not grow, none are kept.
std::vector<void*> probeUntilTheHeapGrows() {
    const std::uintptr_t endBefore = brkEnd();
    std::vector<void*> probes;
    probes.reserve(kProbeLimit / kBlockBytes);
    while (brkEnd() == endBefore && probes.size() < probes.capacity()) {
        void* block = std::malloc(kBlockBytes);
        if (!block) break;
        probes.push_back(block);
    }
    if (brkEnd() == endBefore) {
        for (void* block : probes) std::free(block);
        probes.clear();
    }
    return probes;
}

// Where the run of probes that ends with the last one begins: freed, they become one block.
std::uintptr_t startOfTheLastRun(const std::vector<void*>& probes) {
    std::size_t first = probes.size() - 1;
    while (first > 0 && addressOf(probes[first - 1]) + kBlockBytes + kChunkOverhead ==
                            addressOf(probes[first])) {
        --first;
    }
    return addressOf(probes[first]);
}

// Grows the last probe in place over the free top and takes a guard block after it, held for
// the life of the process; then frees the grown block and the other probes, which become one
// free block that later blocks are cut from and that a trim of the heap's top never gives back.
// Only the pages at the two ends are written. The guard is taken while the probes are held, so
// that it comes from the top.
bool keepBelowAGuard(std::vector<void*>& probes, std::uintptr_t end) {
    void* last = probes.back();
    const std::uintptr_t from = addressOf(last);
    const std::uintptr_t spare = 2 * kBlockBytes + 4 * kChunkOverhead;
    void* grown = end > from + spare ? std::realloc(last, end - from - spare) : nullptr;
    void* guard = grown == last ? std::malloc(kBlockBytes) : nullptr;
    probes.back() = grown ? grown : last;
    for (void* block : probes) std::free(block);
    if (guard && (addressOf(guard) < from || addressOf(guard) >= end)) {
        std::free(guard);
        return false;
    }
    return guard != nullptr;
}

std::optional<AddressRange> growAndAdvise(std::size_t bytes) {
    std::vector<void*> probes = probeUntilTheHeapGrows();
    if (probes.empty()) return std::nullopt;
    const AddressRange range{pageUp(startOfTheLastRun(probes)), brkEnd()};
    if (!keepBelowAGuard(probes, range.end) || range.size() + kBlockBytes < bytes) {
        return std::nullopt;
    }
    if (madvise(reinterpret_cast<void*>(range.begin), range.size(), MADV_HUGEPAGE) != 0) {
        return std::nullopt;
    }
    return range;
}

}  // namespace

// The pad is glibc's again afterwards: a larger one would also keep the threads' arenas from
// handing back what they free.
std::optional<AddressRange> growWithHugePages(std::size_t bytes) {
    if (bytes == 0 || bytes > std::size_t(INT_MAX)) return std::nullopt;
    if (mallopt(M_TOP_PAD, int(bytes)) != 1) return std::nullopt;
    std::optional<AddressRange> range = growAndAdvise(bytes);
    mallopt(M_TOP_PAD, kDefaultTopPad);
    return range;
}

}  // namespace lumora::heappages
