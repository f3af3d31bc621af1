#pragma once
// Each fuzz_*.cpp defines this libFuzzer entry point. Built with LUMORA_FUZZ (clang), it is a
// libFuzzer executable; in every build it is also linked with replay_main.cpp, which feeds it
// the saved inputs of its corpus folder as a normal test.
#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace lumora::fuzz {

inline std::string bytesOf(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// Any answer that breaks a promise of the code under test ends the run as a crash.
void check(bool condition, const char* what);

}  // namespace lumora::fuzz
