#pragma once
// Golden pictures of GL tests: tests/golden/<name>.png. On a mismatch the actual picture and a
// diff are written beside the test binary; LUMORA_ACCEPT_GOLDENS=1 writes the golden instead.
#include <string>

#include "base/Png.h"

namespace lumora::test {

void expectMatchesGolden(const Image& actual, const std::string& name);

}  // namespace lumora::test
