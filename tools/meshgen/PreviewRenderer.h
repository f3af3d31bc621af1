#pragma once
// Draws mesh table objects lit, fitted into a square viewport of an offscreen framebuffer,
// for the shape-picture sheets and the gallery. Needs a current GL context.
#include <memory>

#include "Mesh.h"
#include "base/Png.h"
#include "platform/GL.h"
#include "platform/GLObjects.h"
#include "platform/SceneFramebuffer.h"
#include "render/MeshTable.h"

namespace meshgen {

// The colour of a resting node on the ring.
inline constexpr Rgb kNodeColor{0.2f, 0.2f, 1.0f};

class PreviewRenderer {
public:
    explicit PreviewRenderer(int canvasPixels);
    ~PreviewRenderer();
    PreviewRenderer(const PreviewRenderer&) = delete;
    PreviewRenderer& operator=(const PreviewRenderer&) = delete;
    bool ok() const { return program_ && framebuffer_.complete(); }

    void clear();
    struct Item {
        const lumora::meshes::MeshTableData* table;
        int object;
        bool lighten;
    };
    // Draws the items together, fitted to the square (x, y, size) of the canvas (y from the
    // top). Tables without colours are drawn in `color`.
    void draw(std::initializer_list<Item> items, int x, int y, int size, Rgb color);
    // Draws a generator mesh (not from a table) the same way.
    void drawMesh(const Mesh& mesh, int x, int y, int size, Rgb color);
    lumora::Image read() const { return framebuffer_.readTopDown(); }

private:
    const lumora::GLMesh& meshFor(const lumora::meshes::MeshTableData& table);
    void setUniforms(Vec3 low, Vec3 high, int x, int y, int size, Rgb color, bool lighten,
                     bool vertexColors);
    int canvas_;
    lumora::SceneFramebuffer framebuffer_;
    lumora::GLProgram program_;
    lumora::GLMesh meshes_[10];
    const lumora::meshes::MeshTableData* uploaded_[10] = {};
};

// Halves an image with a 2 x 2 box filter, weighting colours by alpha.
lumora::Image downsample(const lumora::Image& image, int factor);

}  // namespace meshgen
