/*
 * Prints the failed check's text to stderr before abort() ends the process.
 */
#include <cstdio>
#include <cstdlib>

#include "FuzzTarget.h"

namespace lumora::fuzz {

void check(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "broken promise: %s\n", what);
    std::abort();
}

}  // namespace lumora::fuzz
