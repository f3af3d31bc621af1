#pragma once
// Texts arrive as UTF-8; the font engine and the "character" counts of the text rules work on
// code points.
#include <string>

namespace lumora::utf8 {

// Malformed bytes (stray continuations, truncated or overlong sequences, surrogates, values
// past U+10FFFF) decode as U+FFFD each, so every byte is accounted for.
std::u32string decode(const std::string& text);
std::string encode(const std::u32string& text);

}  // namespace lumora::utf8
