#pragma once
// The pictures the first frame of a warm start shows, to read ahead (base/ImagePrefetch.h)
// while the GL context is made.
#include <vector>

#include "base/ImagePrefetch.h"

namespace lumora {

// The text pictures of the catalogue's folder names (the ring's nodes: every folder's name is
// made at start) and of the clock's date and the place line (compared with the texts a start
// makes), the torus's face, the default icon and the weather provider's logo. The
// glyph sheet is left to the main thread: read ahead, its 2 MiB raised a warm start's largest
// resident set by 6 MiB, which went with glibc's mapping threshold held fixed (freeing a block
// that large early lifts the threshold for the blocks the GL driver allocates next).
std::vector<ImagePrefetch::Request> startupImages();

}  // namespace lumora
