#pragma once
// How much a piece of work raises the process's peak resident memory, measured in a child
// process so that earlier tests' peaks do not hide it.
#include <cstddef>
#include <functional>
#include <optional>

namespace lumora::test {

// Kibibytes by which `work` raised the peak resident set of a forked child; absent when the
// child could not be run or did not finish normally.
std::optional<size_t> peakGrowthKiB(const std::function<void()>& work);

}  // namespace lumora::test
