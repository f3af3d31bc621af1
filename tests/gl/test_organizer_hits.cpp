// Taps on what the organizer draws: the picture of each entry of the list and of each cell of
// the shape picker is found as GL receives it (the matrix and the sheet cell of every draw of
// the picture quad), and a tap on it opens the entry or picks the cell exactly when it is the
// selected one and the tap lies inside its drawn square, at several scroll positions on both
// screens. The list also draws and stores the names it shows that have no picture yet.
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/gtc/type_ptr.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fonts/TextImageCache.h"
#include "menus/AppsMenu.h"
#include "platform/GLContext.h"
#include "platform/SceneFramebuffer.h"
#include "platform/ViewTurn.h"
#include "render/ShapeSheetCell.h"
#include "scene/LumoraViewController.h"
#include "support/CatalogueFixture.h"

namespace lumora {
namespace {

// One draw of the picture quad: its sheet, the cell's texture offset and the matrix that
// placed it, as the program held them when the quad was bound.
struct DrawnPicture {
    GLuint sheet;
    glm::vec2 cellOffset;
    glm::mat4 modelViewProjection;
};

struct Recording {
    PFNGLBINDVERTEXARRAYOESPROC bind = nullptr;
    GLuint quad = 0;
    std::vector<DrawnPicture> draws;
};
Recording recording;

void GL_APIENTRY recordingBind(GLuint vertexArray) {
    recording.bind(vertexArray);
    if (vertexArray == 0 || vertexArray != recording.quad) return;
    GLint program = 0, sheet = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &sheet);
    DrawnPicture draw{GLuint(sheet), {}, {}};
    glGetUniformfv(GLuint(program), glGetUniformLocation(GLuint(program), "texOffset"),
                   &draw.cellOffset[0]);
    glGetUniformfv(GLuint(program),
                   glGetUniformLocation(GLuint(program), "modelViewProjectionMatrix"),
                   &draw.modelViewProjection[0][0]);
    recording.draws.push_back(draw);
}

// The organizer's root: six nodes, each with a shape of its own (none the root's picture).
const std::vector<std::pair<std::string, int>> kNodes = {
    {"Alpha", 10}, {"Beta", 23}, {"Gamma", 37}, {"Delta", 45}, {"Epsilon", 58}, {"Zeta", 71}};

class OrganizerHitsGL : public testing::CatalogueFixture {
protected:
    void SetUp() override {
        CatalogueFixture::SetUp();
        context_ = HeadlessContext::create();
        ASSERT_NE(context_, nullptr);
        std::vector<std::string> rootEntries;
        for (const auto& [name, shape] : kNodes) {
            rootEntries.push_back("Node:" + name);
            catalogue_[name] = node(shape, {});
        }
        catalogue_["-"] = node(-1, rootEntries);
        ASSERT_TRUE(CatalogueFile::write(catalogue_));
    }

    void TearDown() override {
        if (controller_) controller_->viewDidUnload();
        controller_.reset();
        context_.reset();
        CatalogueFixture::TearDown();
    }

    void start(int viewHeight) {
        if (controller_) controller_->viewDidUnload();
        SceneEnvironment environment;
        environment.host = &host_;
        environment.viewHeight = viewHeight;
        controller_ = std::make_unique<LumoraViewController>(environment);
        controller_->viewDidLoad();
        viewHeight_ = viewHeight;
    }

    std::unique_ptr<AppsMenu> organizer() { return std::make_unique<AppsMenu>(catalogue_, host_); }

    // A drag from the list's middle by (dx, dy) landscape points, let go without a fling.
    static void drag(AppsMenu& menu, float dx, float dy) {
        menu.startedTouchingAtLocation(300, 210);
        menu.pannedWithOffsetX(dx, dy);
        menu.endedPanWithVelX(0, 0);
        menu.endedTouch();
    }

    // The list scrolled to `offset`.
    std::unique_ptr<AppsMenu> listAt(float offset) {
        std::unique_ptr<AppsMenu> menu = organizer();
        drag(*menu, -100 * offset, 0);
        return menu;
    }

    // The picker of a new node's shape, scrolled to (column, row).
    std::unique_ptr<AppsMenu> pickerAt(glm::vec2 offset) {
        std::unique_ptr<AppsMenu> menu = organizer();
        menu->startedTouchingAtLocation(viewHeight_ == 568 ? 350.0f : 300.0f, 305);  // "New"
        menu->endedTouch();
        menu->updateSinceLastUpdate(1.0f);  // the cross-fade to the picker
        drag(*menu, -100 * offset.x, -100 * offset.y);
        return menu;
    }

    // Every picture quad the menu draws.
    std::vector<DrawnPicture> drawnPictures(AppsMenu& menu) const {
        SceneFramebuffer framebuffer(320, viewHeight_);
        EXPECT_TRUE(framebuffer.complete());
        framebuffer.bind();
        recording = Recording{
            gl::bindVertexArrayOES, AppsMenu::classState().nodeQuad.vertexArray.get(), {}};
        gl::bindVertexArrayOES = recordingBind;
        menu.display();
        gl::bindVertexArrayOES = recording.bind;
        glFinish();
        return std::move(recording.draws);
    }

    // Whether the draw shows that shape's cell.
    static bool shows(const DrawnPicture& draw, int shape) {
        const ShapeSheetCell cell = shapeSheetCell(shape);
        return draw.sheet == AppsMenu::shapeSheet(cell.sheet) &&
               draw.cellOffset == glm::vec2(cell.offsetU(), cell.offsetV());
    }

    // The landscape point where a point of the quad (x, y from -0.5 to 0.5) is drawn.
    glm::vec2 drawnPoint(const DrawnPicture& draw, glm::vec2 quadPoint) const {
        const glm::mat4 unturned =
            glm::inverse(glm::make_mat4(ViewTurn::clipTurn().data())) * draw.modelViewProjection;
        const glm::vec4 clip = unturned * glm::vec4(quadPoint, 0, 1);
        return {(1 - clip.y / clip.w) / 2 * float(viewHeight_), (1 - clip.x / clip.w) / 2 * 320};
    }

    // The centre, and points 90% of the way to each corner (inside) and 110% (outside).
    std::vector<std::pair<glm::vec2, bool>> probes(const DrawnPicture& draw) const {
        std::vector<std::pair<glm::vec2, bool>> points = {{drawnPoint(draw, {0, 0}), true}};
        for (glm::vec2 corner : {glm::vec2(-0.5f, -0.5f), glm::vec2(0.5f, -0.5f),
                                 glm::vec2(0.5f, 0.5f), glm::vec2(-0.5f, 0.5f)}) {
            points.push_back({drawnPoint(draw, 0.9f * corner), true});
            points.push_back({drawnPoint(draw, 1.1f * corner), false});
        }
        return points;
    }

    static void tap(AppsMenu& menu, glm::vec2 point) {
        menu.startedTouchingAtLocation(point.x, point.y);
        menu.endedTouch();
    }

    PlistDict catalogue_;
    std::unique_ptr<HeadlessContext> context_;
    std::unique_ptr<LumoraViewController> controller_;
    int viewHeight_ = 480;
};

// The centre of every drawn entry; for the selected one also points near its corners, inside
// and just outside. Only the selected entry opens, and only from inside its picture.
TEST_F(OrganizerHitsGL, ATapOnTheSelectedEntryAsDrawnOpensItAndOnAnyOtherNot) {
    const struct {
        float offset;
        int selected;
    } cases[] = {{0, 0}, {1, 1}, {2.3f, 2}, {3.6f, 4}, {4.45f, 4}, {5, 5}};
    for (int viewHeight : {480, 568}) {
        start(viewHeight);
        for (const auto& c : cases) {
            std::unique_ptr<AppsMenu> shown = listAt(c.offset);
            ASSERT_EQ(shown->organizer().selectedIndex(), c.selected);
            const std::vector<DrawnPicture> draws = drawnPictures(*shown);
            int drawnEntries = 0;
            for (int entry = 0; entry < int(kNodes.size()); ++entry) {
                for (const DrawnPicture& draw : draws) {
                    if (!shows(draw, kNodes[size_t(entry)].second)) continue;
                    ++drawnEntries;
                    const bool isSelected = entry == c.selected;
                    for (const auto& [point, inside] : probes(draw)) {
                        SCOPED_TRACE(::testing::Message()
                                     << "screen " << viewHeight << ", offset " << c.offset
                                     << ", entry " << entry << " tapped at " << point.x << ", "
                                     << point.y);
                        std::unique_ptr<AppsMenu> menu = listAt(c.offset);
                        tap(*menu, point);
                        EXPECT_EQ(menu->organizer().currentNode(),
                                  isSelected && inside ? kNodes[size_t(entry)].first : "-");
                        if (!isSelected) break;  // a neighbour's corners may lie on the selected
                    }
                }
            }
            EXPECT_GE(drawnEntries, 3) << "offset " << c.offset;
        }
    }
}

// The same for the picker's cells: the selected cell's picture picks its shape and names it
// next; no other cell's centre picks anything.
TEST_F(OrganizerHitsGL, ATapOnTheSelectedCellAsDrawnPicksItAndOnAnyOtherNot) {
    const struct {
        glm::vec2 offset;
        int selected;  // column + 10 x row
    } cases[] = {{{0, 0}, 0}, {{2.4f, 1.3f}, 12}, {{6.7f, 11.4f}, 117}, {{9, 19}, 199}};
    for (int viewHeight : {480, 568}) {
        start(viewHeight);
        for (const auto& c : cases) {
            std::unique_ptr<AppsMenu> shown = pickerAt(c.offset);
            ASSERT_EQ(shown->organizer().mode(), AppsOrganizer::kPickNewShape);
            const std::vector<DrawnPicture> draws = drawnPictures(*shown);
            int drawnCells = 0, selectedCells = 0;
            for (int shape = 0; shape < 200; ++shape) {
                for (const DrawnPicture& draw : draws) {
                    if (!shows(draw, shape)) continue;
                    ++drawnCells;
                    const bool isSelected = shape == c.selected;
                    selectedCells += isSelected ? 1 : 0;
                    for (const auto& [point, inside] : probes(draw)) {
                        SCOPED_TRACE(::testing::Message()
                                     << "screen " << viewHeight << ", offset " << c.offset.x << ", "
                                     << c.offset.y << ", cell " << shape << " tapped at " << point.x
                                     << ", " << point.y);
                        std::unique_ptr<AppsMenu> menu = pickerAt(c.offset);
                        tap(*menu, point);
                        const bool picked = menu->organizer().mode() == AppsOrganizer::kNameNewNode;
                        EXPECT_EQ(picked, isSelected && inside);
                        if (picked) {
                            EXPECT_EQ(menu->organizer().pickedShape(), shape);
                        }
                        if (!isSelected) break;
                    }
                }
            }
            EXPECT_EQ(selectedCells, 1) << "the selected cell is drawn once";
            EXPECT_GE(drawnCells, 4);
        }
    }
}

// The fixture's catalogue stores no name pictures and the ring has drawn none: the names the
// organizer's list shows are drawn and stored as it shows them, not left as "??????".
TEST_F(OrganizerHitsGL, NamesTheListShowsWithoutAStoredPictureAreDrawnAndStored) {
    start(568);
    ASSERT_TRUE(textKeys("Nodes").empty());
    std::unique_ptr<AppsMenu> menu = organizer();
    drawnPictures(*menu);
    const std::vector<std::string> stored = textKeys("Nodes");
    EXPECT_FALSE(stored.empty());
    for (const std::string& name : stored) {
        EXPECT_TRUE(std::ranges::any_of(kNodes, [&](const auto& node) {
            return node.first == name;
        })) << name;
        EXPECT_TRUE(TextImageCache::loadImage(TextImageCache::Nodes, name)) << name;
    }
}

}  // namespace
}  // namespace lumora
