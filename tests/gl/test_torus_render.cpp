#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>

#include "platform/GLContext.h"
#include "base/Png.h"
#include "platform/SceneFramebuffer.h"
#include "render/ScenePrograms.h"
#include "render/ShaderLoader.h"
#include "render/Texture.h"
#include "render/Torus.h"

using namespace lumora;

namespace {

// The scene's start-up torus and camera on a tall screen, drawn as the controller draws them:
// the plain torus strip by strip around the face, then the face.
class TorusScene {
public:
    static constexpr int kWidth = 640;  // a 320 x 568 point view at scale 2
    static constexpr int kHeight = 1136;

    TorusScene() : torus_(1.25f, 1.05f, 40, 100) {
        torus_.setFaceNumWidthVertices(20, 10, 24, 95);
        torus_.generateVertices();
        torus_.generateTextureVertices();
        loadShadersWithProgramInfo(programs_.torus, LUMORA_BUILD_RESOURCE_DIR);
        loadShadersWithProgramInfo(programs_.torusTexture, LUMORA_BUILD_RESOURCE_DIR);
        upload(0, torus_.vertices(), torus_.indices(), {0, 1}, 24);
        upload(1, torus_.textureVertices(), torus_.textureIndices(), {13, 14, 15}, 32);
        auto picture = readPng(std::string(LUMORA_BUILD_RESOURCE_DIR) + "/finder-logo.png");
        if (picture) texture_ = createTexture(*picture);
    }
    ~TorusScene() {
        glDeleteTextures(1, &texture_);
        glDeleteVertexArraysOES(2, vertexArrays_);
        glDeleteBuffers(4, buffers_);
        deleteScenePrograms(programs_);
    }

    bool ready() const { return texture_ != 0 && programs_.torus.program() != 0; }

    // Model-view-projection of the torus: perspective x roll x tall-screen shift x position.
    glm::mat4 modelView() const {
        return glm::translate(glm::mat4(1), {0, -0.155f, 0}) *
               glm::translate(glm::mat4(1), {0.85f, 0, -1.3f});
    }
    glm::mat4 projection() const {
        const float aspect = static_cast<float>(kWidth) / kHeight;
        glm::mat4 perspective = glm::perspective(2 * 0.8447394f, aspect, 0.1f, 100.0f);
        glm::mat4 roll(1);
        roll[0] = {1.2675908e-6f, -1, 0, 0};
        roll[1] = {1, 1.2675908e-6f, 0, 0};
        return perspective * roll;
    }

    // Where a face vertex lands in the landscape picture, in pixels.
    glm::vec2 landscapePointOfFaceVertex(int i, int j) const {
        const float* v = &torus_.textureVertices()[(i * 11 + j) * 8];
        glm::vec4 clip = projection() * modelView() * glm::vec4(v[0], v[1], v[2], 1);
        glm::vec2 ndc(clip.x / clip.w, clip.y / clip.w);
        // Portrait view pixel (column, row) from the top-left, then turned into landscape.
        const float column = (ndc.x + 1) * 0.5f * kWidth;
        const float row = (1 - ndc.y) * 0.5f * kHeight;
        return {row, kWidth - 1 - column};
    }

    Image render(float extraAlpha, bool drawFace) {
        SceneFramebuffer framebuffer(kWidth, kHeight);
        framebuffer.bind();
        glClearColor(1, 1, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glEnable(GL_DEPTH_TEST);
        drawPlainTorus();
        if (drawFace) drawTorusFace(extraAlpha);
        return portraitToLandscape(framebuffer.readPortrait());
    }

private:
    void upload(int entry, const std::vector<float>& vertices, const std::vector<uint32_t>& indices,
                std::initializer_list<int> slots, int stride) {
        glGenVertexArraysOES(1, &vertexArrays_[entry]);
        glBindVertexArrayOES(vertexArrays_[entry]);
        glGenBuffers(2, &buffers_[2 * entry]);
        glBindBuffer(GL_ARRAY_BUFFER, buffers_[2 * entry]);
        glBufferData(GL_ARRAY_BUFFER, vertices.size() * sizeof(float), vertices.data(),
                     GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers_[2 * entry + 1]);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, indices.size() * sizeof(uint32_t), indices.data(),
                     GL_STATIC_DRAW);
        const int sizes[] = {3, 3, 2};
        int offset = 0;
        int k = 0;
        for (int slot : slots) {
            glEnableVertexAttribArray(attributes[slot]);
            glVertexAttribPointer(attributes[slot], sizes[k], GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<const void*>(static_cast<intptr_t>(offset)));
            offset += sizes[k++] * 4;
        }
        glBindVertexArrayOES(0);
    }

    void setMatrices(int mvpSlot, int normalSlot) {
        setUniformMatrix4(uniforms[mvpSlot], projection() * modelView());
        setUniformMatrix3(uniforms[normalSlot], normalMatrixFor(modelView()));
    }

    void drawStrip(int count, int firstIndex) {
        glDrawElements(GL_TRIANGLE_STRIP, count, GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<intptr_t>(firstIndex) * 4));
    }

    void drawPlainTorus() {
        glUseProgram(programs_.torus.program());
        glBindVertexArrayOES(vertexArrays_[0]);
        setMatrices(0, 1);
        const int M = torus_.majorRes(), m = torus_.minorRes();
        const int S = torus_.numVerticesPerTriangleStrip();
        const int W = torus_.textureWidthInVertices(), H = torus_.textureHeightInVertices();
        const int wo = torus_.textureWidthOffset(), ho = torus_.textureHeightOffset();
        for (int i = 0; i < M - W; ++i) drawStrip(S, ((i + wo + W) % M) * S);
        for (int i = 0; i < W; ++i) {
            const int r = ((wo + i) % M) * S;
            if (ho + H < m) {
                drawStrip(2 + 2 * ho, r);
                drawStrip(2 + 2 * (m - ho - H), r + 2 * (ho + H));
            } else {
                drawStrip(2 + 2 * (m - H), r + 2 * ((ho + H) % m));
            }
        }
    }

    void drawTorusFace(float extraAlpha) {
        glUseProgram(programs_.torusTexture.program());
        glBindVertexArrayOES(vertexArrays_[1]);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture_);
        glUniform1i(uniforms[25], 0);
        setMatrices(23, 24);
        glUniform1f(uniforms[26], extraAlpha);
        const int strip = torus_.numTextureVerticesPerTriangleStrip();
        for (int i = 0; i < torus_.textureWidthInVertices(); ++i) drawStrip(strip, i * strip);
        glBindVertexArrayOES(0);
    }

    Torus torus_;
    ScenePrograms programs_ = createScenePrograms();
    GLuint vertexArrays_[2] = {};
    GLuint buffers_[4] = {};
    GLuint texture_ = 0;
};

double luminance(const uint8_t* p) {
    return 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
}

// Summed colour difference of two renders inside a box.
double difference(const Image& a, const Image& b, glm::ivec2 from, glm::ivec2 to) {
    double sum = 0;
    for (int y = from.y; y < to.y; ++y) {
        for (int x = from.x; x < to.x; ++x) {
            for (int c = 0; c < 3; ++c) sum += std::abs(a.pixel(x, y)[c] - b.pixel(x, y)[c]);
        }
    }
    return sum;
}

}  // namespace

TEST(TorusRender, SoftlyLitRingWithTheFacePictureUprightAndStrengthenedByExtraAlpha) {
    auto context = HeadlessContext::create();
    ASSERT_NE(context, nullptr);
    TorusScene scene;
    ASSERT_TRUE(scene.ready());

    const Image plain = scene.render(0, false);
    const Image face = scene.render(0, true);
    const Image strongFace = scene.render(0.4f, true);
    const std::filesystem::path out =
        std::filesystem::path(LUMORA_BUILD_RESOURCE_DIR).parent_path() / "gl-test-output";
    std::filesystem::create_directories(out);
    EXPECT_TRUE(writePng((out / "torus.png").string(), face));
    EXPECT_TRUE(writePng((out / "torus-extra-alpha.png").string(), strongFace));

    // The camera stands inside the tube: the torus covers the whole picture, lit softly (no
    // pixel left at the white clear colour, a gentle spread of brightness, nothing dark).
    double darkest = 255, brightest = 0;
    for (int y = 0; y < plain.height; ++y) {
        for (int x = 0; x < plain.width; ++x) {
            const uint8_t* p = plain.pixel(x, y);
            ASSERT_FALSE(p[0] == 255 && p[1] == 255 && p[2] == 255) << x << ", " << y;
            darkest = std::min(darkest, luminance(p));
            brightest = std::max(brightest, luminance(p));
        }
    }
    EXPECT_GT(darkest, 170.0);
    EXPECT_GT(brightest - darkest, 12.0);

    // The picture reads upright: its left column (u = 0, face column W) lies left of its right
    // column, its top row (v = 0, face row H) above its bottom row.
    const glm::vec2 left = scene.landscapePointOfFaceVertex(20, 5);
    const glm::vec2 right = scene.landscapePointOfFaceVertex(0, 5);
    const glm::vec2 top = scene.landscapePointOfFaceVertex(10, 10);
    const glm::vec2 bottom = scene.landscapePointOfFaceVertex(10, 0);
    EXPECT_LT(left.x, right.x);
    EXPECT_LT(top.y, bottom.y);

    // The face shows, and "extraAlpha" strengthens it.
    const glm::ivec2 from(std::min(left.x, right.x), top.y);
    const glm::ivec2 to(std::max(left.x, right.x), bottom.y);
    ASSERT_LT(from.x, to.x);
    ASSERT_LT(from.y, to.y);
    const double shown = difference(face, plain, from, to);
    EXPECT_GT(shown, 0.0);
    EXPECT_GT(difference(strongFace, plain, from, to), 1.3 * shown);
}
