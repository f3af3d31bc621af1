#pragma once
// The scene's pictures. Each function draws one picture; all share one palette and style:
// soft gradients, rounded forms, a dark slate ink, on a light and clean scene.
#include <string>
#include <utility>
#include <vector>

#include "Canvas.h"
#include "Font.h"
#include "base/Png.h"

namespace lumora::pictures {

namespace palette {
inline constexpr Rgba ink{0.20f, 0.24f, 0.31f};
inline constexpr Rgba blue{0.25f, 0.52f, 0.96f};
inline constexpr Rgba violet{0.56f, 0.42f, 0.95f};
inline constexpr Rgba teal{0.18f, 0.74f, 0.84f};
inline constexpr Rgba sunLight{1.0f, 0.80f, 0.26f};
inline constexpr Rgba sunDeep{1.0f, 0.56f, 0.16f};
inline constexpr Rgba cloudTop{0.98f, 0.99f, 1.0f};
inline constexpr Rgba cloudBottom{0.74f, 0.80f, 0.88f};
inline constexpr Rgba water{0.24f, 0.55f, 0.95f};
inline constexpr Rgba ice{0.55f, 0.78f, 0.98f};
inline constexpr Rgba shadow{0.10f, 0.16f, 0.28f, 0.22f};
}  // namespace palette

Image finderLogo(const Font& font);
Image questionMarkIcon(const Font& font);
Image appSliderHomePage(const Font& font, const Image& logo);
Image menuPlate(int width, int height);
// The sun and cloud over the weather provider's name.
Image providerLogo(const Font& font, const std::string& name, float size);
// (name, picture) for every weather condition symbol and "weatherUnknown".
std::vector<std::pair<std::string, Image>> weatherSymbols(const Font& font);

}  // namespace lumora::pictures
