#pragma once
// How an app still downloading shows its picture; the look differs between the two platform
// generations, so DownloadingLook.cpp is compiled once per generation.
#include "base/Png.h"

namespace lumora {

// The picture as a downloading icon shows it (darkened to half, or unchanged on iOS 6).
Image downloadingLook(Image image);

}  // namespace lumora
