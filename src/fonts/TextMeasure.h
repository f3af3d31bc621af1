#pragma once
// Text widths measured through the process's font face, and the shortening of long names that
// the text image cache stores; no GL work, so the catalogue and its indexer thread may use it.
#include <string>

namespace lumora {

// Width in scene units (size 1000: 1 unit per font pixel): the advances of every character but
// the last, which counts its ink (a trailing blank its advance), less the first bearing.
float measureTextLength(const std::string& text, float size);

// The text as it fits under an icon: unchanged when short enough, otherwise "..." replaces
// characters from the middle until it fits.
std::string ellipsizedTextFor(const std::string& text);

}  // namespace lumora
