/*
 * Draws the dock in front of the torus with GL, reads the pictures back and compares them, to
 * check that dock items show, fillers leave no trace and a press adds a blue tint. DockScene owns
 * the camera, programs, torus and face picture, and its render() gives one landscape picture for a
 * list of items and a set of pressed slots. landscapePoint() repeats the matrices render() uses,
 * so a test can look at the pixel where a model point was drawn. A GL context has to outlive the
 * DockScene, and ready() has to hold before the first render.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "base/Png.h"
#include "catalogue/DockStore.h"
#include "items/DockItem.h"
#include "layout/RingSpin.h"
#include "layout/Torus.h"
#include "platform/GLContext.h"
#include "platform/GLStateScope.h"
#include "platform/SceneFramebuffer.h"
#include "render/ScenePrograms.h"
#include "render/ShaderLoader.h"
#include "render/Texture.h"
#include "render/TorusDrawing.h"
#include "scene/LumoraViewController.h"
#include "scene/SceneStartup.h"

using namespace lumora;

namespace {

constexpr int kSlots = 6;
constexpr int kCydiaSlot = 3;  // with the default dock at start-up
using SlotSelection = std::array<bool, kSlots>;
constexpr SlotSelection kNoneSelected{};
constexpr SlotSelection kAllSelected{true, true, true, true, true, true};

// The start-up dock of a tall screen in front of the plain torus, drawn as the controller
// draws its frame: torus, then the six dock slots with depth writes on.
class DockScene {
public:
    static constexpr int kWidth = 640;  // a 320 x 568 point view at scale 2
    static constexpr int kHeight = 1136;

    // The order matters: the torus mesh is generated before it is uploaded, and the programs are
    // loaded and the projection set before the dock's start-up step. programs_ is already filled
    // when this body runs, because its member initialiser goes first.
    DockScene() : controller_(SceneEnvironment{}), torus_(1.25f, 1.05f, 40, 100) {
        torus_.setFaceNumWidthVertices(20, 10, 24, 95);
        torus_.generateVertices();
        torus_.generateTextureVertices();
        loadShadersWithProgramInfo(programs_.torus, LUMORA_BUILD_RESOURCE_DIR);
        loadShadersWithProgramInfo(programs_.torusTexture, LUMORA_BUILD_RESOURCE_DIR);
        loadShadersWithProgramInfo(programs_.dock, LUMORA_BUILD_RESOURCE_DIR);
        auto picture = readPng(std::string(LUMORA_BUILD_RESOURCE_DIR) + "/finder-logo.png");
        if (picture) finderTexture_ = GLTexture(createTexture(*picture));
        torusDrawing_.upload(torus_);
        // The controller hands the dock its camera and screen height.
        controller_.setProjectionMatrices();
        startup_.context().programs = &programs_;
        startup_.load({StartupStep::Programs, StartupStep::Dock});
    }
    ~DockScene() {
        // The start-up context points at programs_, so it is unloaded while they still exist.
        // finderTexture_ gives up its GL name later still, with the members, so the GL context
        // must be there until then.
        startup_.unload();
        deleteScenePrograms(programs_);
    }

    // A constructor has no result to return, so a failed load shows up here, including a face
    // picture that could not be read.
    bool ready() const {
        return programs_.torus.program() != 0 && programs_.dock.program() != 0 && finderTexture_ &&
               DockItem::dockVertexArray() != 0;
    }

    // The controller's first update folds the start-up turn of 0.7 pi below one slot step.
    static void restingDock(size_t itemCount, float& rotation, int& offset) {
        // The two values belong together: render() and landscapePoint() must both take them from
        // here, or the pixel looked up would miss the item drawn.
        rotation = 2.199113f;
        offset = 0;
        wrapDock(rotation, offset, int(itemCount));
    }

    Image render(const std::vector<DockItem>& items, const SlotSelection& selected,
                 float extraHeight) {
        SceneFramebuffer framebuffer(kWidth, kHeight);
        framebuffer.bind();
        glClearColor(1, 1, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        GLState::applyFrameBaseline();
        drawTorus();
        float rotation = 0;
        int offset = 0;
        restingDock(items.size(), rotation, offset);
        // An empty list skips the loop, which also keeps the modulo below from dividing by zero;
        // the picture is then the torus alone.
        for (int j = 0; j < kSlots && !items.empty(); ++j) {
            // The index wraps round the list. With 8 items and an offset of 6, slots 0 to 5 would
            // show items 6, 7, 0, 1, 2 and 3.
            const DockItem& item = items[size_t(j + offset) % items.size()];
            const double angle = j * kDockStep + rotation - turns::kEighthTurn;
            item.displayAtAngle(float(angle), extraHeight, selected[size_t(j)]);
        }
        return portraitToLandscape(framebuffer.readTopDown());
    }

    // Where a point of the model at a slot lands in the landscape picture, in pixels.
    glm::ivec2 landscapePoint(size_t itemCount, int slot, glm::vec3 modelPoint) const {
        float rotation = 0;
        int offset = 0;
        restingDock(itemCount, rotation, offset);
        const double angle = slot * kDockStep + rotation - turns::kEighthTurn;
        // The extra height is 0 here, so the point fits only pictures rendered with extraHeight 0.
        const glm::vec4 clip = controller_.worldProjectionMatrix() *
                               DockItem::modelMatrixAtAngle(float(angle), 0) *
                               glm::vec4(modelPoint, 1);
        const float column = (clip.x / clip.w + 1) * 0.5f * kWidth;
        const float row = (1 - clip.y / clip.w) * 0.5f * kHeight;
        // The row becomes x, and the column, counted from the other side, becomes y, to match the
        // turned picture. The middle of clip space is column 320 and row 568, which gives (568,
        // 319).
        return {int(row), int(kWidth - 1 - column)};
    }

private:
    void drawTorus() const {
        // The torus placement of a tall screen (the controller sets it at start-up).
        torusDrawing_.draw({.plainProgram = &programs_.torus,
                            .faceProgram = &programs_.torusTexture,
                            .projection = controller_.worldProjectionMatrix(),
                            .modelView = glm::translate(glm::mat4(1), {0.85f, -0.155f, -1.3f}),
                            .faceTexture = finderTexture_.get(),
                            .faceExtraAlpha = 0});
    }

    LumoraViewController controller_;
    Torus torus_;
    TorusDrawing torusDrawing_;
    ScenePrograms programs_ = createScenePrograms();
    GLTexture finderTexture_;
    SceneStartup startup_;
};

// Mean of blue minus red over a square around a point.
double blueOverRed(const Image& image, glm::ivec2 centre, int half) {
    double sum = 0;
    int count = 0;
    for (int y = centre.y - half; y <= centre.y + half; ++y) {
        for (int x = centre.x - half; x <= centre.x + half; ++x) {
            const uint8_t* p = image.pixel(x, y);
            // The bytes are promoted to int before the subtraction, so a reddish pixel counts as
            // negative. A half of 3 covers 7 x 7 = 49 pixels, and the caller must keep that square
            // inside the image.
            sum += p[2] - p[0];
            ++count;
        }
    }
    return sum / count;
}

bool inside(const Image& image, glm::ivec2 p, int margin) {
    return p.x >= margin && p.y >= margin && p.x < image.width - margin &&
           p.y < image.height - margin;
}

}  // namespace

TEST(DockItemsRender, DefaultDockStandsInFrontOfTheTorusAndFillersDrawNothing) {
    // Declared before the scene, so it is destroyed after the scene's GL objects.
    auto context = HeadlessContext::create();
    ASSERT_NE(context, nullptr);
    DockScene scene;
    ASSERT_TRUE(scene.ready());

    const std::vector<DockItem> none;
    const std::vector<DockItem> fillers = DockItem::itemsFromEntries(
        DockStore::dockEntriesFromDictionary(PlistDict{}, DockRunContext{}));
    const std::vector<DockItem> dock = DockItem::itemsFromEntries(
        DockStore::dockEntriesFromDictionary(DockStore::defaultDockDictionary(), DockRunContext{}));
    ASSERT_EQ(dock.size(), 8u);

    SlotSelection cydiaSelected{};
    cydiaSelected[kCydiaSlot] = true;
    const Image torusOnly = scene.render(none, kNoneSelected, 0);
    const Image plain = scene.render(dock, kNoneSelected, 0);
    const Image pressed = scene.render(dock, cydiaSelected, 0);
    const Image sunk = scene.render(dock, kNoneSelected, 0.92f);
    const std::filesystem::path out =
        std::filesystem::path(LUMORA_BUILD_RESOURCE_DIR).parent_path() / "gl-test-output";
    std::filesystem::create_directories(out);
    EXPECT_TRUE(writePng((out / "dock.png").string(), plain));
    EXPECT_TRUE(writePng((out / "dock-cydia-pressed.png").string(), pressed));
    EXPECT_TRUE(writePng((out / "dock-node-open.png").string(), sunk));

    // Fillers draw nothing at any slot.
    EXPECT_EQ(scene.render(fillers, kAllSelected, 0).rgba, torusOnly.rgba);
    // Without this, the equality above would also hold for a dock that never draws.
    EXPECT_NE(plain.rgba, torusOnly.rgba);

    // The package manager's box shows at its slot, and pressing tints it blue.
    const glm::ivec2 box = scene.landscapePoint(dock.size(), kCydiaSlot, {0, -0.04f, 0.04f});
    // The margin of 4 keeps the 7 x 7 squares read below inside the picture.
    ASSERT_TRUE(inside(plain, box, 4)) << box.x << ", " << box.y;
    EXPECT_NE(
        std::vector<uint8_t>(plain.pixel(box.x, box.y), plain.pixel(box.x, box.y) + 3),
        std::vector<uint8_t>(torusOnly.pixel(box.x, box.y), torusOnly.pixel(box.x, box.y) + 3));
    EXPECT_GT(blueOverRed(pressed, box, 3), blueOverRed(plain, box, 3) + 40);
}

TEST(DockItemsRender, PackageManagerPiecesAreDrawnAndPressedWithIt) {
    auto context = HeadlessContext::create();
    ASSERT_NE(context, nullptr);
    DockScene scene;
    ASSERT_TRUE(scene.ready());

    const PlistDict onlyCydia = {{"Cydia", true}};
    // Both lists come from the same dictionary, so taking the auxiliary item from bare[0] makes it
    // the one difference between their pictures.
    std::vector<DockItem> withPieces =
        DockItem::itemsFromEntries(DockStore::dockEntriesFromDictionary(onlyCydia, {}));
    std::vector<DockItem> bare =
        DockItem::itemsFromEntries(DockStore::dockEntriesFromDictionary(onlyCydia, {}));
    ASSERT_NE(bare[0].auxiliaryDockItem(), nullptr);
    bare[0].setAuxiliaryDockItem(nullptr);

    const Image bareImage = scene.render(bare, kNoneSelected, 0);
    const Image piecesImage = scene.render(withPieces, kNoneSelected, 0);
    const Image pressedImage = scene.render(withPieces, kAllSelected, 0);
    // Wherever the pieces show, pressing tints them too.
    double restingTint = 0, pressedTint = 0;
    int piecePixels = 0;
    for (int y = 0; y < piecesImage.height; ++y) {
        for (int x = 0; x < piecesImage.width; ++x) {
            const uint8_t* p = piecesImage.pixel(x, y);
            const uint8_t* b = bareImage.pixel(x, y);
            // Equal in both pictures means no piece shows here. The pixels that remain are the
            // pieces' mask, and the pressed picture is read through the same mask.
            if (p[0] == b[0] && p[1] == b[1] && p[2] == b[2]) continue;
            const uint8_t* q = pressedImage.pixel(x, y);
            restingTint += p[2] - p[0];
            pressedTint += q[2] - q[0];
            ++piecePixels;
        }
    }
    // Stops the test before the divisions below if no piece was drawn, and asks for enough pixels
    // to make the means worth comparing.
    ASSERT_GT(piecePixels, 200);
    EXPECT_GT(pressedTint / piecePixels, restingTint / piecePixels + 40);
}
