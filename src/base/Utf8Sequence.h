#pragma once
// Checks UTF-8 byte by byte for the writers of text formats (XML property lists, JSON), which
// must not pass on bytes a reader would reject.
#include <cstddef>
#include <string>

namespace lumora {

// The bytes of the well-formed UTF-8 sequence of one character starting at `at`; 0 when the
// bytes there are not one (a stray continuation byte, a cut-off sequence, an overlong form, a
// surrogate or a code point above U+10FFFF).
size_t utf8SequenceLength(const std::string& text, size_t at);

// U+FFFD REPLACEMENT CHARACTER, written in place of each byte that starts no sequence.
inline constexpr const char* kUtf8Replacement = "\xEF\xBF\xBD";

}  // namespace lumora
