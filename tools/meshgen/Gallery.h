#pragma once
// A picture of every object of every mesh table, lit and labelled with its table and number,
// followed by the three shape-picture sheets: for looking at the assets.
#include <string>
#include <vector>

#include "PreviewRenderer.h"

namespace meshgen {

lumora::Image renderGallery(const std::vector<lumora::Image>& sheets, const std::string& labelFont);

}  // namespace meshgen
