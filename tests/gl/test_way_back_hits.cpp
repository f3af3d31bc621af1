// Taps on the open node as it is drawn (the big shape above the ring) take the way back, in a
// single and a double row on both screens; the zone beside it still does, and a tap on the
// ring's far side does not.
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "items/IconOrNode.h"
#include "layout/RingPlacement.h"
#include "layout/Turns.h"
#include "platform/GLContext.h"
#include "render/meshes/MeshTables.h"
#include "scene/LumoraViewController.h"
#include "support/CatalogueFixture.h"

namespace lumora {
namespace {

struct ScreenBox {
    // The corners start inside out, so the first point replaces both through min and max. A box
    // that took in no point keeps low above high, which the test's check on the x values catches.
    glm::vec2 low{1e9f}, high{-1e9f};
    glm::vec2 centre() const { return (low + high) / 2.0f; }
};

// Opens a node in a real controller, works out where its shape is drawn, and taps there.
// startAndOpen must run first, since drawnShape and tap both use the controller it makes.
// drawnShape and tap share one landscape system, 480 or 568 points wide and 320 high, so a
// computed point can be tapped unchanged.
class WayBackHitsGL : public testing::CatalogueFixture {
protected:
    void SetUp() override {
        CatalogueFixture::SetUp();
        context_ = HeadlessContext::create();
        ASSERT_NE(context_, nullptr);
        // The numbering matches the identifiers that the catalogue in startAndOpen lists, app0 to
        // app5.
        for (int i = 0; i < 6; ++i) {
            host_.addStoreApp("com.example.app" + std::to_string(i), "app" + std::to_string(i));
        }
    }

    // The test drops its controller after each case, so there may be none left here. One that
    // remains is unloaded and destroyed while the context still exists.
    void TearDown() override {
        if (controller_) controller_->viewDidUnload();
        controller_.reset();
        context_.reset();
        CatalogueFixture::TearDown();
    }

    // "Few" holds two apps (a single row), "Many" six (two rows on the tall screen).
    void startAndOpen(int viewHeight, const std::string& name) {
        // The catalogue has to be on disk before the controller loads its view. The numbers 96 and
        // 43 come back in the test's cases as the mesh identifiers of the two nodes.
        ASSERT_TRUE(CatalogueFile::write(
            {{"-", node(-1, {"Node:Few", "Node:Many"})},
             {"Few", node(96, {"com.example.app0", "com.example.app1"})},
             {"Many", node(43, {"com.example.app0", "com.example.app1", "com.example.app2",
                                "com.example.app3", "com.example.app4", "com.example.app5"})}}));
        SceneEnvironment environment;
        environment.host = &host_;
        environment.viewHeight = viewHeight;
        controller_ = std::make_unique<LumoraViewController>(environment);
        controller_->viewDidLoad();
        const ItemArray& items = controller_->currentItems();
        const int offset = int(controller_->stateDump().find("iconOffset")->asInteger());
        // Opening takes a slot, not an item index, so the slots are searched for the one showing
        // the name. Slot j shows item (j + offset) modulo the item count: with two items and an
        // offset of 1, slot 0 shows item 1 and slot 1 shows item 0.
        for (int j = 0; j < 8; ++j) {
            if (items[size_t(j + offset) % items.size()]->name() != name) continue;
            controller_->startNodeOpening(j);
            break;
        }
        // Runs frames until the node has become the current one, giving up after 240 frames, which
        // is four seconds of scene time.
        for (int frame = 0; frame < 240 && currentNode() != name; ++frame) {
            controller_->update(1.0 / 60);
        }
        ASSERT_EQ(currentNode(), name);
        // One more second of frames after the node has become current, so that the taps do not
        // come in the very frame of the change.
        for (int frame = 0; frame < 60; ++frame) controller_->update(1.0 / 60);
    }

    std::string currentNode() const {
        return controller_->stateDump().find("_currentNode")->asString();
    }

    // Where the open node's shape is drawn, in landscape screen points.
    ScreenBox drawnShape(bool singleRow, int identifier) const {
        // Rebuilds the matrix for an expanded node at the three-quarter turn from the shared
        // RingPlacement code, with the controller's own projection, so that the box follows
        // changes to the layout.
        RingDraw draw;
        draw.angle = turns::kThreeQuarterTurnF;
        draw.role = RingRole::ExpandedNode;
        draw.isInSingleRow = singleRow;
        const glm::mat4 model = RingPlacement::nodeShapeMatrix(RingPlacement::modelMatrix(
            draw, IconOrNode::nodeOpenParameters(), controller_->isTallScreen()));
        const glm::mat4 toClip = controller_->worldProjectionMatrix() * model;
        const float width = 320, height = float(controller_->isTallScreen() ? 568 : 480);
        const meshes::MeshTableData& table = meshes::mainMeshTable;
        // A vertex takes six floats, of which the first three are its position. The offset table
        // counts vertices, hence the factor of 6.
        const float* v = table.vertices + size_t(table.vertexOffsetTable[identifier]) * 6;
        ScreenBox box;
        for (int i = 0; i < table.vertexCount[identifier]; ++i, v += 6) {
            const glm::vec4 clip = toClip * glm::vec4(v[0], v[1], v[2], 1);
            // Divides by w and turns the portrait view into landscape: clip y gives the landscape
            // x, and clip x the landscape y, both reversed. On the 480-point screen the middle of
            // the view, (0, 0), becomes (240, 160), and the portrait top edge, y = 1, becomes x =
            // 0.
            const glm::vec2 p((1 - clip.y / clip.w) / 2 * height,
                              (1 - clip.x / clip.w) / 2 * width);
            box.low = glm::min(box.low, p);
            box.high = glm::max(box.high, p);
        }
        return box;
    }

    // Taps the landscape point and answers whether the way back took it.
    bool tap(glm::vec2 landscape) {
        Touch touch;
        touch.identifier = 1;
        // Turns the landscape point back into portrait, the inverse of the mapping in drawnShape:
        // (240, 160) becomes (160, 240), and (40, 250) becomes (70, 40).
        touch.location = {320 - landscape.y, landscape.x};
        touch.previousLocation = touch.location;
        controller_->touchesBegan({touch});
        // Read straight after the touch begins, because the pan below clears the selection.
        const bool taken = controller_->stateDump().find("_bigAndPreviousNodesSelected")->asBool();
        // A small move drops the selection, so the next tap starts afresh.
        PanGestureRecognizer pan;
        pan.update(GestureState::Began, {0, 1}, {0, 0}, touch.location);
        controller_->handlePan(pan);
        pan.update(GestureState::Ended, {0, 0}, {0, 0}, touch.location);
        controller_->handlePan(pan);
        controller_->touchesCancelled({touch});
        return taken;
    }

    std::unique_ptr<HeadlessContext> context_;
    std::unique_ptr<LumoraViewController> controller_;
};

TEST_F(WayBackHitsGL, TheDrawnOpenNodeAndTheZoneBesideItTakeTheWayBack) {
    struct Case {
        int viewHeight;
        const char* node;
        int identifier;
        bool singleRow;
        float zoneCentreX;  // the middle of the zone above the ring, in camera points
    };
    // "Many" fits a single row on the 480-point screen but takes two on the 568-point one, where
    // the middle of its zone moves from 502.5 to 328.5.
    for (const Case& c :
         {Case{480, "Few", 96, true, 414.5f}, Case{480, "Many", 43, true, 414.5f},
          Case{568, "Few", 96, true, 502.5f}, Case{568, "Many", 43, false, 328.5f}}) {
        SCOPED_TRACE(std::to_string(c.viewHeight) + " " + c.node);
        startAndOpen(c.viewHeight, c.node);
        const ScreenBox shape = drawnShape(c.singleRow, c.identifier);
        ASSERT_LT(shape.low.x, shape.high.x);
        const glm::vec2 centre = shape.centre();
        // A second point well inside the box: for x from 100 to 300 it lies at 150, at the
        // centre's height.
        const glm::vec2 leftQuarter{shape.low.x + (shape.high.x - shape.low.x) / 4, centre.y};
        EXPECT_TRUE(tap(centre)) << "centre " << centre.x << ", " << centre.y;
        EXPECT_TRUE(tap(leftQuarter)) << "left quarter " << leftQuarter.x << ", " << leftQuarter.y;
        const glm::vec2 zone = controller_->framing().toScreen({c.zoneCentreX, 75});
        EXPECT_TRUE(tap(zone)) << "zone " << zone.x << ", " << zone.y;
        EXPECT_FALSE(tap({40, 250}));
        // Each case needs its own screen height and catalogue, so the controller is taken down
        // here and startAndOpen builds a new one.
        controller_->viewDidUnload();
        controller_.reset();
    }
}

}  // namespace
}  // namespace lumora
