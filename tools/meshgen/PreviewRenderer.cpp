/*
 * Renders mesh objects with simple lighting into square cells of one offscreen canvas. draw takes
 * the joint bounds of its items, uploads each table when first met, and sets a transform that
 * centres, turns and scales the items to the cell; drawMesh does the same for a generator mesh
 * through a temporary one-object table. Callers clear the canvas, draw their cells, then read it
 * back, and downsample shrinks the result. Uniforms go to the program in use, so setUniforms must
 * come after glUseProgram.
 */
#include "PreviewRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/ProgramBuild.h"

namespace meshgen {

namespace {

using lumora::meshes::MeshTableData;

// The transform only turns, scales uniformly and moves, so it also serves for normals: w = 0 drops
// the move and normalize undoes the scale. Clip z is negated because +z faces the viewer while
// nearer must mean smaller depth, and halved so that a turned z within +-2 stays in the clip
// volume.
const char* kVertexShader = R"(
attribute vec3 position;
attribute vec3 normal;
attribute vec3 color;
uniform mat4 transform;
uniform vec3 baseColor;
uniform float vertexColors;
uniform float lighten;
varying vec3 vColor;
varying vec3 vNormal;
void main() {
    vNormal = normalize((transform * vec4(normal, 0.0)).xyz);
    vec3 c = mix(baseColor, color, vertexColors);
    vColor = mix(c, vec3(1.0), lighten * 0.55);
    vec4 p = transform * vec4(position, 1.0);
    gl_Position = vec4(p.x, p.y, -p.z * 0.5, 1.0);
}
)";

// The light is fixed relative to the viewer, from the upper left in front, since normals arrive
// already turned. Alpha is 1 wherever something is drawn, which sets objects apart from the
// cleared canvas.
const char* kFragmentShader = R"(
precision mediump float;
varying vec3 vColor;
varying vec3 vNormal;
void main() {
    vec3 n = normalize(vNormal);
    vec3 light = normalize(vec3(-0.45, 0.6, 0.75));
    float diffuse = max(dot(n, light), 0.0);
    float shine = pow(max(dot(reflect(-light, n), vec3(0.0, 0.0, 1.0)), 0.0), 20.0);
    gl_FragColor = vec4(vColor * (0.32 + 0.75 * diffuse) + vec3(0.3 * shine), 1.0);
}
)";

// These indices must agree with the attribute lists given to the uploads and with the constant
// attribute 2 set before drawing.
constexpr lumora::AttributeBinding kBindings[] = {{0, "position"}, {1, "normal"}, {2, "color"}};

// Bounds of an object's positions (the first three floats of each record).
void objectBounds(const MeshTableData& t, int object, Vec3& low, Vec3& high) {
    // The offset table counts vertex records, hence the multiplication to reach floats. low and
    // high are widened, not reset, so several objects can be gathered into one box.
    const float* v =
        t.vertices + static_cast<size_t>(t.vertexOffsetTable[object]) * t.floatsPerVertex;
    for (int i = 0; i < t.vertexCount[object]; ++i, v += t.floatsPerVertex) {
        low = {std::min(low.x, v[0]), std::min(low.y, v[1]), std::min(low.z, v[2])};
        high = {std::max(high.x, v[0]), std::max(high.y, v[1]), std::max(high.z, v[2])};
    }
}

// A gentle turn so that the solids show their depth, as on the ring.
constexpr float kTurnY = -0.38f, kTurnX = 0.22f;

}  // namespace

PreviewRenderer::PreviewRenderer(int canvasPixels)
    : canvas_(canvasPixels), framebuffer_(canvasPixels, canvasPixels) {
    lumora::ProgramBuildResult failure;
    // A failed build leaves program_ empty, which ok() reports; the constructor itself only prints
    // the log.
    program_ = lumora::createProgram(kVertexShader, kFragmentShader, kBindings, &failure);
    if (!program_) std::fprintf(stderr, "lumora-assets: shader: %s\n", failure.infoLog.c_str());
}

PreviewRenderer::~PreviewRenderer() = default;

void PreviewRenderer::clear() {
    framebuffer_.bind();
    // glClear respects the scissor box, so a test left enabled would keep part of the old picture.
    glDisable(GL_SCISSOR_TEST);
    // Zero alpha marks the pixels no object covers, so a background can show through when the
    // picture is blended.
    glClearColor(0, 0, 0, 0);
    glClearDepthf(1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

const lumora::GLMesh& PreviewRenderer::meshFor(const MeshTableData& table) {
    // Finds the table's slot or the first free one. Tables are recognised by address, so they must
    // outlive the renderer's use of them, and one renderer can serve at most ten.
    int slot = 0;
    while (slot < 10 && uploaded_[slot] && uploaded_[slot] != &table) ++slot;
    if (uploaded_[slot] != &table) {
        // An 11-float record is position, normal, texture coordinates and colour, so the colour
        // starts after 8 floats, at byte 32. Other tables get no colour attribute.
        GLint colorOffset = table.floatsPerVertex == 11 ? 32 : -1;
        if (colorOffset >= 0)
            meshes_[slot] =
                lumora::MeshTable::uploadWholeTable(table, {{0, 3, 0}, {1, 3, 12}, {2, 3, 32}});
        else
            meshes_[slot] = lumora::MeshTable::uploadWholeTable(table, {{0, 3, 0}, {1, 3, 12}});
        uploaded_[slot] = &table;
    }
    return meshes_[slot];
}

void PreviewRenderer::setUniforms(Vec3 low, Vec3 high, int x, int y, int size, Rgb color,
                                  bool lighten, bool vertexColors) {
    // Model: centre, turn, fit into the unit square; then map the square to the viewport.
    Vec3 centre = (low + high) * 0.5f;
    float cy = std::cos(kTurnY), sy = std::sin(kTurnY), cx = std::cos(kTurnX),
          sx = std::sin(kTurnX);
    // Turned extent of the bounding box, so that nothing leaves the cell.
    float extent = 0;
    // Bits 0, 1 and 2 of corner choose high x, y and z: corner 5 is high x, low y, high z. The
    // turn here must stay the same as the matrix below, or the fit will be wrong.
    for (int corner = 0; corner < 8; ++corner) {
        Vec3 p{(corner & 1 ? high.x : low.x) - centre.x, (corner & 2 ? high.y : low.y) - centre.y,
               (corner & 4 ? high.z : low.z) - centre.z};
        float x1 = cy * p.x + sy * p.z, z1 = -sy * p.x + cy * p.z;
        float y2 = cx * p.y - sx * z1;
        extent = std::max({extent, std::abs(x1), std::abs(y2)});
    }
    // The farthest corner lands at 0.9 of the half viewport, leaving a small margin: an extent of
    // 0.15 gives a scale of 6. A single point has extent 0 and keeps scale 1.
    float s = extent > 0 ? 0.9f / extent : 1;
    // Column-major: rotation Rx * Ry, scaled, translated by -centre.
    float r[9] = {cy, sx * sy, -cx * sy, 0, cx, sx, sy, -sx * cy, cx * cy};
    float m[16] = {r[0] * s, r[1] * s, r[2] * s, 0, r[3] * s, r[4] * s, r[5] * s, 0,
                   r[6] * s, r[7] * s, r[8] * s, 0, 0,        0,        0,        1};
    // The move is applied after turning and scaling, so the centre must go through the same 3 x 3
    // part before it is negated.
    for (int row = 0; row < 3; ++row)
        m[12 + row] = -(m[row] * centre.x + m[4 + row] * centre.y + m[8 + row] * centre.z);
    // GL counts y from the bottom: on a 2048 canvas, y = 2 with size 144 becomes 1902.
    glViewport(x, canvas_ - y - size, size, size);
    glUniformMatrix4fv(glGetUniformLocation(program_.get(), "transform"), 1, GL_FALSE, m);
    glUniform3f(glGetUniformLocation(program_.get(), "baseColor"), color.r, color.g, color.b);
    glUniform1f(glGetUniformLocation(program_.get(), "vertexColors"), vertexColors ? 1.0f : 0.0f);
    glUniform1f(glGetUniformLocation(program_.get(), "lighten"), lighten ? 1.0f : 0.0f);
}

void PreviewRenderer::draw(std::initializer_list<Item> items, int x, int y, int size, Rgb color) {
    framebuffer_.bind();
    glEnable(GL_DEPTH_TEST);
    glUseProgram(program_.get());
    float big = 1e30f;
    Vec3 low{big, big, big}, high{-big, -big, -big};
    // The box covers all items before any is drawn, so they share one transform and a second piece
    // keeps its place on its shape.
    for (const Item& item : items) objectBounds(*item.table, item.object, low, high);
    for (const Item& item : items) {
        const MeshTableData& table = *item.table;
        const lumora::GLMesh& mesh = meshFor(table);
        bool vertexColors = table.floatsPerVertex == 11;
        setUniforms(low, high, x, y, size, color, item.lighten, vertexColors);
        if (!vertexColors) glVertexAttrib3f(2, 1, 1, 1);
        lumora::MeshTable::drawObject(table, mesh, item.object);
    }
}

void PreviewRenderer::drawMesh(const Mesh& mesh, int x, int y, int size, Rgb color) {
    // The two zeros stand where texture coordinates go, keeping the 11-float layout of the
    // coloured tables.
    std::vector<float> records;
    for (const auto& v : mesh.vertices)
        records.insert(records.end(),
                       {v.position.x, v.position.y, v.position.z, v.normal.x, v.normal.y,
                        v.normal.z, 0, 0, v.color.r, v.color.g, v.color.b});
    int32_t faces = mesh.faceCount(), count = static_cast<int32_t>(mesh.vertices.size()), zero = 0;
    // With a single object, the address of one integer serves as each per-object array. The table
    // points at locals and is valid only during this call.
    MeshTableData table{"preview",
                        1,
                        11,
                        &faces,
                        &count,
                        &zero,
                        &zero,
                        records.data(),
                        mesh.indices.data(),
                        count,
                        static_cast<int>(mesh.indices.size())};
    framebuffer_.bind();
    glEnable(GL_DEPTH_TEST);
    glUseProgram(program_.get());
    Vec3 low, high;
    mesh.bounds(low, high);
    // Uploaded apart from meshFor's cache, which knows tables by address and would confuse this
    // local one with a later one, and deleted after drawing. Only position and normal are
    // attached, so the mesh appears in `color`.
    lumora::GLMesh gl = lumora::MeshTable::uploadObject(table, 0, {{0, 3, 0}, {1, 3, 12}});
    setUniforms(low, high, x, y, size, color, false, false);
    glVertexAttrib3f(2, 1, 1, 1);
    lumora::MeshTable::drawObject(table, gl, 0);
    lumora::MeshTable::deleteMesh(gl);
}

lumora::Image downsample(const lumora::Image& image, int f) {
    // Works for any positive factor; leftover columns and rows that do not fill a whole block are
    // dropped.
    lumora::Image out(image.width / f, image.height / f);
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            float sum[4] = {0, 0, 0, 0};
            for (int dy = 0; dy < f; ++dy)
                for (int dx = 0; dx < f; ++dx) {
                    const uint8_t* p = image.pixel(x * f + dx, y * f + dy);
                    // Weighting by alpha keeps edges from darkening: one opaque pixel of red 200
                    // among three clear ones gives red 200 with alpha 64, where a plain average
                    // would give red 50.
                    for (int c = 0; c < 3; ++c) sum[c] += p[c] * p[3];
                    sum[3] += p[3];
                }
            uint8_t* q = out.pixel(x, y);
            for (int c = 0; c < 3; ++c)
                q[c] = sum[3] > 0 ? static_cast<uint8_t>(sum[c] / sum[3] + 0.5f) : 0;
            q[3] = static_cast<uint8_t>(sum[3] / (f * f) + 0.5f);
        }
    }
    return out;
}

}  // namespace meshgen
