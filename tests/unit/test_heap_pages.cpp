#include <gtest/gtest.h>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/HeapPages.h"

namespace lumora::heappages {
namespace {

// The VmFlags of the mapping that holds `address`, from /proc/self/smaps.
std::string mappingFlagsAt(std::uintptr_t address, AddressRange& mapping) {
    std::ifstream smaps("/proc/self/smaps");
    std::string line;
    bool inside = false;
    while (std::getline(smaps, line)) {
        std::uintptr_t begin = 0, end = 0;
        char dash = 0;
        std::istringstream header(line);
        if (header >> std::hex >> begin >> dash >> end && dash == '-') {
            inside = address >= begin && address < end;
            if (inside) mapping = {begin, end};
        } else if (inside && line.rfind("VmFlags:", 0) == 0) {
            return line;
        }
    }
    return {};
}

bool sanitizerOwnsTheHeap() {
#if defined(__SANITIZE_ADDRESS__)
    return true;
#else
    return false;
#endif
}

// How many of the range's pages are resident.
std::size_t residentPages(const AddressRange& range) {
    const std::size_t page = std::size_t(sysconf(_SC_PAGESIZE));
    std::vector<unsigned char> resident(range.size() / page);
    if (mincore(reinterpret_cast<void*>(range.begin), resident.size() * page, resident.data())) {
        return 0;
    }
    std::size_t count = 0;
    for (unsigned char flags : resident) count += flags & 1;
    return count;
}

// What is wrong with a heap grown by `bytes`, or nothing: the range is one mapping advised for
// huge pages and not faulted in before use, the heap's next large block is cut from it, and
// freeing that block does not trim the range away.
std::string faultOfTheGrownHeap(std::size_t bytes) {
    const std::optional<AddressRange> range = growWithHugePages(bytes);
    if (!range) return "nothing advised";
    if (range->size() < bytes - (64 << 10)) return "grown too little";
    AddressRange mapping;
    if (mappingFlagsAt(range->begin, mapping).find(" hg") == std::string::npos) {
        return "not advised for huge pages";
    }
    if (mapping.begin != range->begin || mapping.end < range->end) return "not one mapping";
    const std::size_t pages = range->size() / std::size_t(sysconf(_SC_PAGESIZE));
    if (residentPages(*range) > pages / 8) return "faulted in before use";

    mallopt(M_MMAP_THRESHOLD, 4 << 20);  // as the shell sets it: such a block is the heap's
    void* block = std::malloc(3 << 20);
    const bool cutFromTheRange = range->contains(block);
    std::free(block);
    if (!cutFromTheRange) return "the next block lies elsewhere";
    if (reinterpret_cast<std::uintptr_t>(sbrk(0)) < range->end) return "trimmed away";
    return {};
}

// In a process of its own, whose heap no earlier test has left free blocks in.
TEST(HeapPages, TheGrownHeapIsAdvisedUsedAndKept) {
    if (sanitizerOwnsTheHeap()) GTEST_SKIP() << "the sanitizer's allocator has no brk heap";
    if (!std::filesystem::exists("/sys/kernel/mm/transparent_hugepage")) {
        GTEST_SKIP() << "this kernel has no transparent huge pages";
    }
    const std::string style = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const std::string fault = faultOfTheGrownHeap(8 << 20);
            std::fputs(fault.c_str(), stderr);
            std::exit(fault.empty() ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
    GTEST_FLAG_SET(death_test_style, style);
}

}  // namespace
}  // namespace lumora::heappages
