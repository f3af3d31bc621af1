/*
 * Composes one picture from the objects of ten mesh tables, in pages of 12 by 12 cells side by
 * side, with the shape sheets in a row beneath. renderGallery lists the objects, draws each page
 * at double size through one shared PreviewRenderer, reads the canvas back, halves it and blends
 * it onto a dark background. A page's labels follow its blend, at final resolution, so they are
 * neither covered nor blurred. A GL context must be current throughout.
 */
#include "Gallery.h"

#include <algorithm>

#include "LabelFont.h"
#include "NodeShapes.h"

namespace meshgen {

namespace {

using lumora::meshes::MeshTableData;

// Sizes are in final pixels, before oversampling. Twelve cells of 85 take 1020 of the page's 1024,
// and kLabel is the height kept free in each cell for its text.
constexpr int kPage = 1024, kColumns = 12, kCell = 85, kOversample = 2, kLabel = 13;

struct Entry {
    const MeshTableData* table;
    int object;
};

std::vector<Entry> everyObject() {
    using namespace lumora::meshes;
    std::vector<Entry> entries;
    // PreviewRenderer has ten slots for uploaded tables, and this list fills them all.
    for (const MeshTableData* t :
         {&mainMeshTable, &appsMenuMeshTable, &dockMeshTable, &dockMenuMeshTable, &iconMeshTable,
          &infoBarMeshTable, &tabMeshTable, &tabCalendarMeshTable, &tabSettingsMeshTable,
          &timeDisplayMeshTable})
        for (int i = 0; i < t->objectCount; ++i) entries.push_back({t, i});
    return entries;
}

void fill(lumora::Image& image, uint8_t r, uint8_t g, uint8_t b) {
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            uint8_t* p = image.pixel(x, y);
            p[0] = r, p[1] = g, p[2] = b, p[3] = 255;
        }
}

// Copies `source` over `target` at (x, y), blending by the source's alpha, scaled down by an
// integer step (nearest of a box) so the sheets fit under the object pages.
void paste(lumora::Image& target, const lumora::Image& source, int x, int y, int width) {
    // The width alone sets the scale, so the source is treated as square. A 1024 pixel page pasted
    // at width 1024 has step 1 and is sampled pixel for pixel.
    float step = static_cast<float>(source.width) / width;
    for (int ty = 0; ty < width; ++ty)
        for (int tx = 0; tx < width; ++tx) {
            int sx = std::min(source.width - 1, static_cast<int>(tx * step));
            int sy = std::min(source.height - 1, static_cast<int>(ty * step));
            const uint8_t* s = source.pixel(sx, sy);
            // Clips at the right and bottom edges only, so x and y must not be negative. The
            // target's alpha is left as fill set it.
            if (x + tx >= target.width || y + ty >= target.height) continue;
            uint8_t* d = target.pixel(x + tx, y + ty);
            float a = s[3] / 255.0f;
            for (int c = 0; c < 3; ++c) d[c] = static_cast<uint8_t>(d[c] * (1 - a) + s[c] * a);
        }
}

}  // namespace

lumora::Image renderGallery(const std::vector<lumora::Image>& sheets,
                            const std::string& labelFont) {
    std::vector<Entry> entries = everyObject();
    const int perPage = kColumns * kColumns;
    // Rounds up: 226 objects would need (226 + 143) / 144 = 2 pages, giving sheetWidth 682 and a
    // gallery of 2048 by 1716.
    const int pages = static_cast<int>((entries.size() + perPage - 1) / perPage);
    const int sheetWidth = pages * kPage / 3;
    lumora::Image gallery(pages * kPage, kPage + sheetWidth + 10);
    fill(gallery, 38, 38, 46);
    LabelFont font(labelFont, 11);
    PreviewRenderer renderer(kPage * kOversample);
    for (int page = 0; page < pages; ++page) {
        renderer.clear();
        const int cell = kCell * kOversample, label = kLabel * kOversample;
        for (int k = 0; k < perPage && page * perPage + k < static_cast<int>(entries.size()); ++k) {
            const Entry& e = entries[page * perPage + k];
            // In canvas pixels a cell is 170 and the label strip 26, so an object gets a square of
            // 144; the second cell's square starts at x = 170 + 13 = 183.
            int x = (k % kColumns) * cell + label / 2, y = (k / kColumns) * cell + 2;
            Rgb color = e.table->floatsPerVertex == 6 ? kNodeColor : Rgb{0.85f, 0.9f, 1.0f};
            renderer.draw({{e.table, e.object, e.object >= kNodeShapes}}, x, y, cell - label,
                          color);
        }
        paste(gallery, downsample(renderer.read(), kOversample), page * kPage, 0, kPage);
        for (int k = 0; k < perPage && page * perPage + k < static_cast<int>(entries.size()); ++k) {
            const Entry& e = entries[page * perPage + k];
            std::string text = std::string(e.table->name) + " " + std::to_string(e.object);
            font.draw(gallery, page * kPage + (k % kColumns) * kCell + 3,
                      (k / kColumns + 1) * kCell - 3, text, 220);
        }
    }
    for (size_t s = 0; s < sheets.size(); ++s) {
        int x = static_cast<int>(s) * sheetWidth, y = kPage + 10;
        paste(gallery, sheets[s], x, y, sheetWidth - 6);
        font.draw(gallery, x + 4, y + 14, "sheet " + std::to_string(s), 255);
    }
    return gallery;
}

}  // namespace meshgen
