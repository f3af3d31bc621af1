// Taps on what the front ring slots draw: the centre of each drawn body (node shape or icon
// picture) and of its name label, found with the matrices the drawing uses, select that slot;
// and every point of the slots' touch squares still selects what the squares alone select.
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <optional>
#include <string>

#include "items/IconOrNode.h"
#include "items/IconOrNodeStatics.h"
#include "layout/HitTest.h"
#include "layout/RingPlacement.h"
#include "layout/Turns.h"
#include "platform/GLContext.h"
#include "render/meshes/MeshTables.h"
#include "scene/LumoraViewController.h"
#include "support/CatalogueFixture.h"
#include "text/TextLabel.h"

namespace lumora {
namespace {

// The centre of a mesh object's bounds.
glm::vec3 objectCentre(const meshes::MeshTableData& table, int object, int floatsPerVertex) {
    glm::vec3 low(1e9f), high(-1e9f);
    const float* v = table.vertices + size_t(table.vertexOffsetTable[object]) * floatsPerVertex;
    for (int i = 0; i < table.vertexCount[object]; ++i, v += floatsPerVertex) {
        const glm::vec3 p(v[0], v[1], v[2]);
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    return (low + high) / 2.0f;
}

class FrontSlotHitsGL : public testing::CatalogueFixture {
protected:
    void SetUp() override {
        CatalogueFixture::SetUp();
        context_ = HeadlessContext::create();
        ASSERT_NE(context_, nullptr);
        for (const char* app : {"chess", "piano", "maps"}) {
            host_.addStoreApp(std::string("com.example.") + app, app);
        }
    }

    void TearDown() override {
        if (controller_) controller_->viewDidUnload();
        controller_.reset();
        context_.reset();
        CatalogueFixture::TearDown();
    }

    // The root holds nodes and apps in turn, so the front slots show both kinds.
    void start(int viewHeight) {
        ASSERT_TRUE(CatalogueFile::write(
            {{"-", node(-1, {"Node:Games", "com.example.chess", "Node:Music", "com.example.piano",
                             "Node:Travel", "com.example.maps"})},
             {"Games", node(96, {})},
             {"Music", node(43, {})},
             {"Travel", node(120, {})}}));
        SceneEnvironment environment;
        environment.host = &host_;
        environment.viewHeight = viewHeight;
        controller_ = std::make_unique<LumoraViewController>(environment);
        controller_->viewDidLoad();
        const PlistValue dump = controller_->stateDump();
        rotation_ = dump.find("_iconOrbitRotation")->asReal();
        offset_ = int(dump.find("iconOffset")->asInteger());
        rowBit_ = int(dump.find("_iconsAboveBelowRotationBit")->asInteger());
    }

    double slotAngle(int j) const {
        return j * turns::kEighthTurn + rotation_ - turns::kEighthTurn;
    }
    bool isUpper(int j) const { return (j + rowBit_) % 2 == 1; }

    // How front slot j of the resting root ring is drawn.
    RingDraw slotDraw(int j) const {
        RingDraw draw;
        draw.angle = float(slotAngle(j));
        draw.isAboveOrBelow = isUpper(j);
        draw.isInSingleRow = false;
        draw.atRootNode = true;
        return draw;
    }

    const IconOrNode& slotItem(int j) const {
        const ItemArray& items = controller_->currentItems();
        return *items[size_t(j + offset_) % items.size()];
    }

    // The landscape screen point where a point of the item's frame is drawn.
    glm::vec2 screenPoint(const glm::mat4& model, glm::vec3 local) const {
        const glm::vec4 clip = controller_->worldProjectionMatrix() * model * glm::vec4(local, 1);
        const float width = 320, height = float(controller_->isTallScreen() ? 568 : 480);
        return {(1 - clip.y / clip.w) / 2 * height, (1 - clip.x / clip.w) / 2 * width};
    }

    // Taps the landscape point and answers the selected slot, if any.
    std::optional<int> tap(glm::vec2 landscape) {
        Touch touch;
        touch.identifier = 1;
        touch.location = {320 - landscape.y, landscape.x};
        touch.previousLocation = touch.location;
        controller_->touchesBegan({touch});
        const PlistValue dump = controller_->stateDump();
        std::optional<int> selected;
        const PlistArray& flags = dump.find("_iconSelected")->array();
        for (size_t j = 0; j < flags.size(); ++j) {
            if (flags[j].asBool()) selected = int(j);
        }
        controller_->touchesCancelled({touch});
        return selected;
    }

    glm::vec2 bodyCentre(int j) const {
        const IconOrNode& item = slotItem(j);
        const NodeOpenParameters& rest = IconOrNode::classState().nodeOpen;
        const glm::mat4 model =
            RingPlacement::modelMatrix(slotDraw(j), rest, controller_->isTallScreen());
        if (item.type() == IconOrNode::Node) {
            return screenPoint(RingPlacement::nodeShapeMatrix(model),
                               objectCentre(meshes::mainMeshTable, item.nodeIdentifier(), 6));
        }
        return screenPoint(model, objectCentre(meshes::iconMeshTable, 0, 11));
    }

    glm::vec2 labelCentre(int j) const {
        const IconOrNode& item = slotItem(j);
        const NodeOpenParameters& rest = IconOrNode::classState().nodeOpen;
        const glm::mat4 model =
            RingPlacement::modelMatrix(slotDraw(j), rest, controller_->isTallScreen());
        const glm::mat4 label =
            RingPlacement::labelModelMatrix(model, item.type() == IconOrNode::Node);
        // The label's quad spans its height from 1/6 below the baseline to 5/6 above it.
        return screenPoint(label, {0, item.textLabel()->height() / 3, 0});
    }

    // The slot that the touch squares alone select, in their order, for a world point.
    std::optional<int> squareSelection(glm::vec2 world) const {
        glm::mat4 model = glm::translate(
            glm::mat4(1), glm::vec3(RingPlacement::kCentreX, 0, RingPlacement::kCentreZ));
        if (controller_->isTallScreen()) {
            model = glm::translate(glm::mat4(1), glm::vec3(0, -0.155f, 0)) * model;
        }
        const float height = float(controller_->isTallScreen() ? 568 : 480);
        for (int j : {7, 6, 5}) {
            const TouchQuad square =
                ringTouchSquare(slotAngle(j), ringRowFor(true, true, isUpper(j)));
            if (quadContainsScenePoint(square, model, controller_->projectionMatrix(), 320, height,
                                       world.x, world.y)) {
                return j;
            }
        }
        return std::nullopt;
    }

    std::unique_ptr<HeadlessContext> context_;
    std::unique_ptr<LumoraViewController> controller_;
    double rotation_ = 0;
    int offset_ = 0;
    int rowBit_ = 0;
};

TEST_F(FrontSlotHitsGL, TheCentresOfEveryDrawnFrontBodyAndLabelSelectTheirSlot) {
    for (int viewHeight : {480, 568}) {
        start(viewHeight);
        ASSERT_EQ(controller_->currentItems().size(), 6u);
        for (int j : {7, 6, 5}) {
            SCOPED_TRACE("screen " + std::to_string(viewHeight) + ", slot " + std::to_string(j));
            ASSERT_NE(slotItem(j).textLabel(), nullptr);
            const glm::vec2 body = bodyCentre(j);
            EXPECT_EQ(tap(body), j) << "body at " << body.x << ", " << body.y;
            const glm::vec2 label = labelCentre(j);
            EXPECT_EQ(tap(label), j) << "label at " << label.x << ", " << label.y;
            // What a front slot draws lies on the screen.
            for (glm::vec2 p : {body, label}) {
                EXPECT_TRUE(p.x > 0 && p.x < viewHeight && p.y > 0 && p.y < 320);
            }
        }
        controller_->viewDidUnload();
        controller_.reset();
    }
}

TEST_F(FrontSlotHitsGL, EveryPointOfTheTouchSquaresSelectsWhatTheSquaresSelect) {
    start(480);
    const SceneFraming framing = controller_->framing();
    int squareHits = 0;
    for (float x = 200; x <= 480; x += 4) {
        for (float y = 0; y <= 320; y += 4) {
            const std::optional<int> expected = squareSelection({x, y});
            if (!expected) continue;
            ++squareHits;
            EXPECT_EQ(tap(framing.toScreen({x, y})), expected) << x << ", " << y;
        }
    }
    EXPECT_GT(squareHits, 100);
}

}  // namespace
}  // namespace lumora
