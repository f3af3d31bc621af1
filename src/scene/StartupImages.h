#pragma once
// The pictures the first frame of a warm start shows, to read ahead (base/ImagePrefetch.h)
// while the GL context is made.
#include <vector>

#include "base/ImagePrefetch.h"

namespace lumora {

// The glyph sheet, the text pictures of the catalogue's folder names (the ring's nodes: every
// folder's name is made at start), the torus's face, the default icon and the weather
// provider's logo.
std::vector<ImagePrefetch::Request> startupImages();

}  // namespace lumora
