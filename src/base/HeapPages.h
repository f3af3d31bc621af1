#pragma once
// The main heap's fresh pages. A warm start touches some 22 to 26 MiB of new heap (the scene's
// textures and meshes and the GL driver's copies of them); the first touch of each 4 KiB page
// is a fault of its own, where a transparent huge page takes one fault for 2 MiB.
#include <cstddef>
#include <cstdint>
#include <optional>

namespace lumora::heappages {

struct AddressRange {
    std::uintptr_t begin = 0;
    std::uintptr_t end = 0;

    std::size_t size() const { return end - begin; }
    bool contains(const void* address) const {
        const auto at = reinterpret_cast<std::uintptr_t>(address);
        return at >= begin && at < end;
    }
};

// Grows glibc's brk heap by `bytes` ahead of use and asks the kernel for huge pages over the
// grown part, which a guard block keeps from being trimmed away. Only the part's two ends are
// written now (on small pages), so the rest stays unresident until the heap reaches it.
// Returns the range advised, or nothing where the allocator does not grow the brk heap
// (another allocator, a sanitizer's) or the kernel refuses the advice.
std::optional<AddressRange> growWithHugePages(std::size_t bytes);

}  // namespace lumora::heappages
