#pragma once
// The procedural torus behind the ring: vertices (position, normal) joined ring by ring into
// triangle strips, and a textured patch of the same surface, the "face". The tube's axis
// circle lies in the x-z plane around the y axis; normals point into the tube.
#include <cstdint>
#include <vector>

namespace lumora {

class Torus {
public:
    static constexpr int kFloatsPerVertex = 6;         // position, normal
    static constexpr int kFloatsPerTextureVertex = 8;  // position, normal, u, v

    Torus() : Torus(1, 1, 10, 10) {}
    Torus(float majorRad, float minorRad, int majorRes, int minorRes);

    // W rings and H tube quads starting at the given ring and tube position; the offsets are
    // stored modulo the resolutions (they must not be negative).
    void setFaceNumWidthVertices(int numWidthVertices, int numHeightVertices, int widthOffset,
                                 int heightOffset);
    void generateVertices();
    // Copies from the torus vertices: generateVertices() must have run.
    void generateTextureVertices();

    float majorRad() const { return majorRad_; }
    void setMajorRad(float value) { majorRad_ = value; }
    float minorRad() const { return minorRad_; }
    void setMinorRad(float value) { minorRad_ = value; }
    int majorRes() const { return majorRes_; }
    void setMajorRes(int value) { majorRes_ = value; }
    int minorRes() const { return minorRes_; }
    void setMinorRes(int value) { minorRes_ = value; }
    float verticalStretchFactor() const { return verticalStretchFactor_; }
    void setVerticalStretchFactor(float value) { verticalStretchFactor_ = value; }

    const std::vector<float>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }
    int numVertices() const { return static_cast<int>(vertices_.size()) / kFloatsPerVertex; }
    int numIndices() const { return static_cast<int>(indices_.size()); }
    int numVerticesPerTriangleStrip() const { return numVerticesPerTriangleStrip_; }

    int textureWidthInVertices() const { return textureWidthInVertices_; }
    void setTextureWidthInVertices(int value) { textureWidthInVertices_ = value; }
    int textureHeightInVertices() const { return textureHeightInVertices_; }
    void setTextureHeightInVertices(int value) { textureHeightInVertices_ = value; }
    int textureWidthOffset() const { return textureWidthOffset_; }
    void setTextureWidthOffset(int value) { textureWidthOffset_ = value; }
    int textureHeightOffset() const { return textureHeightOffset_; }
    void setTextureHeightOffset(int value) { textureHeightOffset_ = value; }

    const std::vector<float>& textureVertices() const { return textureVertices_; }
    const std::vector<uint32_t>& textureIndices() const { return textureIndices_; }
    int numTextureVertices() const {
        return static_cast<int>(textureVertices_.size()) / kFloatsPerTextureVertex;
    }
    int numTextureIndices() const { return static_cast<int>(textureIndices_.size()); }
    int numTextureVerticesPerTriangleStrip() const { return numTextureVerticesPerTriangleStrip_; }

private:
    void generateTorusIndices();
    void generateFaceIndices();

    float majorRad_;
    float minorRad_;
    int majorRes_;
    int minorRes_;
    float verticalStretchFactor_ = 1;

    std::vector<float> vertices_;
    std::vector<uint32_t> indices_;
    int numVerticesPerTriangleStrip_ = 0;

    int textureWidthInVertices_ = 0;
    int textureHeightInVertices_ = 0;
    int textureWidthOffset_ = 0;
    int textureHeightOffset_ = 0;
    std::vector<float> textureVertices_;
    std::vector<uint32_t> textureIndices_;
    int numTextureVerticesPerTriangleStrip_ = 0;
};

}  // namespace lumora
