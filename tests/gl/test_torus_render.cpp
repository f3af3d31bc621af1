#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>

#include "base/Png.h"
#include "layout/Torus.h"
#include "platform/GLContext.h"
#include "platform/GLStateScope.h"
#include "platform/SceneFramebuffer.h"
#include "render/ScenePrograms.h"
#include "render/ShaderLoader.h"
#include "render/Texture.h"
#include "render/TorusDrawing.h"

using namespace lumora;

namespace {

// The scene's start-up torus and camera on a tall screen, drawn by the scene's TorusDrawing:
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
        drawing_.upload(torus_);
        auto picture = readPng(std::string(LUMORA_BUILD_RESOURCE_DIR) + "/finder-logo.png");
        if (picture) texture_ = GLTexture(createTexture(*picture));
    }
    ~TorusScene() { deleteScenePrograms(programs_); }

    bool ready() const { return texture_ && programs_.torus.program() != 0; }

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
        glClearColor(1, 0, 1, 1);  // a colour the torus never shows
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        GLState::applyFrameBaseline();
        const TorusDrawInputs inputs{&programs_.torus, &programs_.torusTexture, projection(),
                                     modelView(),      texture_.get(),          extraAlpha};
        if (drawFace) {
            drawing_.draw(inputs);
        } else {
            drawing_.drawPlainTorus(inputs);
        }
        return portraitToLandscape(framebuffer.readTopDown());
    }

private:
    Torus torus_;
    ScenePrograms programs_ = createScenePrograms();
    TorusDrawing drawing_;
    GLTexture texture_;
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

    // The camera stands inside the tube: the torus as the scene draws it (front faces culled)
    // covers the whole picture, so the scene need not clear the colour under it.
    for (int y = 0; y < face.height; ++y) {
        for (int x = 0; x < face.width; ++x) {
            const uint8_t* p = face.pixel(x, y);
            ASSERT_FALSE(p[0] == 255 && p[1] == 0 && p[2] == 255) << x << ", " << y;
        }
    }
    // Lit softly: a gentle spread of brightness, nothing dark.
    double darkest = 255, brightest = 0;
    for (int y = 0; y < plain.height; ++y) {
        for (int x = 0; x < plain.width; ++x) {
            const uint8_t* p = plain.pixel(x, y);
            ASSERT_FALSE(p[0] == 255 && p[1] == 0 && p[2] == 255) << x << ", " << y;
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
