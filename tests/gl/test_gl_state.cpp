/*
 * Checks that scopes change only the GL state they name and put it back, and that the drawing
 * calls listed here leave the frame's baseline state behind. expectState() is the common measure:
 * it holds GL's own answer and the copy kept by GLState against the same expected values, so a
 * change made past the copy shows up. The first fixture tries scopes alone on a bare context,
 * while the second sets up a whole scene and runs a table of drawing calls in it. That scene must
 * be gone before its context is.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "base/Paths.h"
#include "catalogue/DockStore.h"
#include "items/DockItem.h"
#include "items/IconOrNode.h"
#include "menus/AppsMenu.h"
#include "menus/RegionMenu.h"
#include "menus/SettingsMenu.h"
#include "menus/SleepingAppsOverlay.h"
#include "overlays/InfoBar.h"
#include "overlays/StatusBarCover.h"
#include "overlays/TimeDisplay.h"
#include "platform/GLContext.h"
#include "platform/GLStateScope.h"
#include "platform/SceneFramebuffer.h"
#include "render/TorusDrawing.h"
#include "scene/LumoraViewController.h"
#include "support/FakeHost.h"
#include "support/TextFixture.h"
#include "tabs/Tab.h"
#include "tabs/TabWeather.h"
#include "text/TextLabel.h"

namespace lumora {

// GoogleTest finds this by argument-dependent lookup for its failure messages, which is why it
// stands in lumora and not in the unnamed namespace below. The std::dec at the end puts the stream
// back to decimal, or later numbers in the same message would come out in hex.
void PrintTo(const GLDrawState& s, std::ostream* out) {
    *out << std::hex << "{blend " << s.blend << " (0x" << s.blendFunction.source << ", 0x"
         << s.blendFunction.destination << "), depth test " << s.depthTest << ", depth writes "
         << s.depthMask << ", culling " << s.cullFace << " (0x" << s.cullFaceMode
         << "), scissor test " << s.scissorTest << "}" << std::dec;
}

namespace {

// GL's own answer, and the state copy's, both the expected state. The alpha half of the blend
// function is read too: a glBlendFuncSeparate would change only it.
void expectState(const GLDrawState& expected) {
    EXPECT_EQ(GLState::queried(), expected);
    EXPECT_EQ(GLState::current(), expected);
    GLint sourceAlpha = 0;
    GLint destinationAlpha = 0;
    glGetIntegerv(GL_BLEND_SRC_ALPHA, &sourceAlpha);
    glGetIntegerv(GL_BLEND_DST_ALPHA, &destinationAlpha);
    EXPECT_EQ(GLenum(sourceAlpha), expected.blendFunction.source);
    EXPECT_EQ(GLenum(destinationAlpha), expected.blendFunction.destination);
}

class GLStateScopeGL : public ::testing::Test {
protected:
    void SetUp() override {
        context_ = HeadlessContext::create();
        ASSERT_NE(context_, nullptr);
        // A new context starts with GL's defaults, such as blending and depth test off, so the
        // baseline has to be set before a test compares with it.
        GLState::applyFrameBaseline();
    }
    static GLDrawState baseline() { return GLState::frameBaseline(); }

    std::unique_ptr<HeadlessContext> context_;
};

// One row of the scope test: a change and, written out separately, its effect on the baseline, so
// that the expectation does not come from the code under test.
struct ScopeCase {
    const char* name;
    GLStateChange change;
    void (*expectedInside)(GLDrawState& state);  // what the change makes of the baseline
};

// Fields a row does not name must keep their baseline value. The onlyWhen(false, true) row
// mentions the scissor test but expects no change, and the last row sets values the baseline
// already has.
const ScopeCase kScopeCases[] = {
    {"depth test off", {.depthTest = false}, [](GLDrawState& s) { s.depthTest = false; }},
    {"depth writes off", {.depthMask = false}, [](GLDrawState& s) { s.depthMask = false; }},
    {"opaque, front faces culled",
     {.blend = false, .cullFace = true, .cullFaceMode = GL_FRONT},
     [](GLDrawState& s) {
         s.blend = false;
         s.cullFace = true;
         s.cullFaceMode = GL_FRONT;
     }},
    {"added light",
     {.blendFunction = BlendFunction{GL_ONE, GL_ONE}},
     [](GLDrawState& s) {
         s.blendFunction = {GL_ONE, GL_ONE};
     }},
    {"clipped", {.scissorTest = true}, [](GLDrawState& s) { s.scissorTest = true; }},
    {"clipped only when asked", {.scissorTest = onlyWhen(false, true)}, [](GLDrawState&) {}},
    {"the baseline's own values", {.blend = true, .depthTest = true}, [](GLDrawState&) {}},
};

TEST_F(GLStateScopeGL, ScopeSetsWhatItNamesAndPutsBackTheBaseline) {
    for (const ScopeCase& c : kScopeCases) {
        SCOPED_TRACE(c.name);
        GLDrawState inside = baseline();
        c.expectedInside(inside);
        {
            const GLStateScope scope(c.change);
            expectState(inside);
        }
        expectState(baseline());
    }
}

TEST_F(GLStateScopeGL, NestedScopesEachPutBackWhatTheyFound) {
    GLDrawState outer = baseline();
    outer.depthTest = false;
    {
        const GLStateScope depthOff({.depthTest = false});
        {
            // The depth test goes from on to off to on: when this scope ends it must return to
            // off, the value it found, and not to the baseline's on.
            const GLStateScope opaqueDepth({.blend = false, .depthTest = true});
            GLDrawState inner = outer;
            inner.blend = false;
            inner.depthTest = true;
            expectState(inner);
        }
        expectState(outer);
    }
    expectState(baseline());
}

TEST_F(GLStateScopeGL, ScopeMovedFromPutsNothingBack) {
    // std::optional lets the test end each scope at a chosen moment. After the move, first still
    // holds a scope, but one with nothing left to restore.
    std::optional<GLStateScope> first(std::in_place, GLStateChange{.blend = false});
    std::optional<GLStateScope> second(std::in_place, std::move(*first));
    second.reset();  // the move took the restore along: blending is on again
    expectState(baseline());
    const GLStateScope later({.blend = false});
    first.reset();  // would turn blending on under `later`
    EXPECT_FALSE(GLState::queried().blend);
}

// The baseline overrides whatever was set past the state copy; the scissor test is the
// platform's (on while only a region of the view is drawn again) and stays.
TEST_F(GLStateScopeGL, BaselineOverridesDirectChangesAndKeepsTheScissorTest) {
    for (const bool clipped : {false, true}) {
        SCOPED_TRACE(clipped ? "a region's frame" : "a whole frame");
        // These calls go straight to GL, so the state copy still holds the baseline.
        // applyFrameBaseline() must therefore set the values even where the copy says they are in
        // place, or these changes would stay.
        glDisable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ZERO);
        glDisable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_FRONT);
        if (clipped) glEnable(GL_SCISSOR_TEST);
        GLState::applyFrameBaseline();
        expectState(GLState::frameBaseline(clipped));
        // The baseline leaves the scissor test alone, so it has to be turned off here by hand.
        glDisable(GL_SCISSOR_TEST);
    }
}

// A tall-screen scene set up by the controller's own start-up, with a host of a few apps, into
// a portrait framebuffer.
struct EveryClassScene {
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 1136;

    // The host gets its apps before the controller loads, and the torus is uploaded only after
    // viewDidLoad(), from the controller's own mesh. The framebuffer is left bound, so that the
    // cases draw into it.
    EveryClassScene() {
        host.addBuiltInApp("com.example.mail", "Mail");
        host.addBuiltInApp("com.example.notes", "Notes");
        SceneEnvironment environment;
        environment.host = &host;
        controller = std::make_unique<LumoraViewController>(environment);
        controller->viewDidLoad();
        torus.upload(*controller->torus());
        framebuffer.bind();
    }
    ~EveryClassScene() {
        // GL objects are given back here, so the context must still exist; DrawingClassesGL ends
        // the scene before the context for that reason.
        torus.release();
        controller->viewDidUnload();
    }
    bool ready() const { return controller->programs() && framebuffer.complete(); }

    // Pixels that are no longer the clear colour.
    int drawnPixels() const {
        const Image shot = framebuffer.readTopDown();
        int drawn = 0;
        // Four bytes a pixel, with alpha not looked at. The test clears to (1, 0, 1), read back as
        // 255, 0, 255, so the clear colour and this comparison must be changed together.
        for (size_t i = 0; i < shot.rgba.size(); i += 4) {
            if (shot.rgba[i] != 255 || shot.rgba[i + 1] != 0 || shot.rgba[i + 2] != 255) ++drawn;
        }
        return drawn;
    }

    // Declared before the controller, which is given its address, so it is destroyed after the
    // controller.
    FakeHost host;
    std::unique_ptr<LumoraViewController> controller;
    TorusDrawing torus;
    SceneFramebuffer framebuffer{kWidth, kHeight};
};

class DrawingClassesGL : public testing::TextFixture {
protected:
    void SetUp() override {
        TextFixture::SetUp();
        context_ = HeadlessContext::create();
        ASSERT_NE(context_, nullptr);
        scene_ = std::make_unique<EveryClassScene>();
        ASSERT_TRUE(scene_->ready());
    }
    void TearDown() override {
        // This also runs when SetUp() stopped at a failed assertion; resetting an empty pointer
        // does nothing.
        scene_.reset();
        context_.reset();
        TextFixture::TearDown();
    }

    std::unique_ptr<HeadlessContext> context_;
    std::unique_ptr<EveryClassScene> scene_;
};

struct DrawingCase {
    const char* name;
    void (*draw)(EveryClassScene& scene);
};

// A tab of a kind at rest or while it grows (clipped to its window): slab, arrow and contents.
void drawTab(TabKind kind, bool growing) {
    std::unique_ptr<StripTab> made = Tab::makeTab(kind, 0, 0, 0);
    // The cast is not checked at run time, so drawTab() may be given only kinds for which
    // makeTab() makes a Tab.
    auto& tab = static_cast<Tab&>(*made);
    // The motion fields are set by hand, so the growing state is drawn without running any
    // animation.
    tab.motion().expanding = growing;
    tab.motion().extraHorzExpansion = growing ? 7.0f : 0.0f;
    tab.displayWithRescaledTransparency(1);
    tab.displayArrow(1);
    tab.displayTabContents(1);
}

// Each row stands on its own: it builds what it draws, or takes it from the scene or a shared
// instance. The lambdas capture nothing, as conversion to a plain function pointer requires.
const DrawingCase kDrawingCases[] = {
    {"torus",
     [](EveryClassScene& s) {
         const ScenePrograms& programs = *s.controller->programs();
         s.torus.draw({.plainProgram = &programs.torus,
                       .faceProgram = &programs.torusTexture,
                       .projection = s.controller->worldProjectionMatrix(),
                       .modelView = s.controller->torusModelViewMatrix(),
                       .faceTexture = 0,
                       .faceExtraAlpha = 0});
     }},
    {"ring item",
     [](EveryClassScene&) {
         IconOrNode::initIconWithId("com.example.mail")
             ->displayWithTextLabelAtAngle({.angle = 0,
                                            .isAboveOrBelow = true,
                                            .isSelected = true,
                                            .isInSingleRow = false,
                                            .atRootNode = true});
     }},
    {"dock item",
     [](EveryClassScene&) {
         const std::vector<DockItem> dock =
             DockItem::itemsFromEntries(DockStore::dockEntriesFromDictionary(
                 DockStore::defaultDockDictionary(), DockRunContext{}));
         // Gives each item its own angle, 0.7 further than the last, and presses the second, so
         // pressed and resting items are both drawn.
         for (size_t j = 0; j < dock.size(); ++j)
             dock[j].displayAtAngle(0.7f * float(j), 0, j == 1);
     }},
    {"settings menu, shown whole",
     [](EveryClassScene&) {
         SettingsMenu menu;
         menu.setBackgroundTransparency(1);
         menu.display();
     }},
    {"settings menu, fading",
     [](EveryClassScene&) {
         SettingsMenu menu;
         // A value between 0 and 1, so the fading menu is tried as well as the full one above.
         menu.setBackgroundTransparency(0.5f);
         menu.display();
     }},
    {"organizer",
     [](EveryClassScene& s) {
         AppsMenu menu(PlistDict{}, s.host);
         menu.setBackgroundTransparency(1);
         menu.display();
     }},
    {"region menu",
     [](EveryClassScene&) {
         RegionMenu menu(TabWeather::regionInfoPlistDictionary(), TabWeather::makeProvider(),
                         Paths::dataPath("region.plist"));
         menu.setBackgroundTransparency(1);
         menu.display();
     }},
    {"running apps",
     [](EveryClassScene&) {
         SleepingAppsOverlay overlay(Paths::dataPath("sleepingApps.plist"));
         overlay.setBackgroundTransparency(1);
         overlay.display();
     }},
    {"weather tab", [](EveryClassScene&) { drawTab(TabKind::Weather, false); }},
    {"weather tab, growing", [](EveryClassScene&) { drawTab(TabKind::Weather, true); }},
    {"calendar tab", [](EveryClassScene&) { drawTab(TabKind::Calendar, false); }},
    {"calendar tab, growing", [](EveryClassScene&) { drawTab(TabKind::Calendar, true); }},
    {"placeholder tab", [](EveryClassScene&) { drawTab(TabKind::Facebook, false); }},
    {"settings tab", [](EveryClassScene&) { drawTab(TabKind::Settings, false); }},
    {"settings tab, growing", [](EveryClassScene&) { drawTab(TabKind::Settings, true); }},
    {"tab strip", [](EveryClassScene&) { Tab::displayAllTabs(); }},
    {"info bar", [](EveryClassScene&) { InfoBar::sharedInfoBar().display(); }},
    {"clock",
     [](EveryClassScene&) {
         TimeDisplay clock(true);
         clock.display();
     }},
    {"status bar cover",
     [](EveryClassScene&) {
         StatusBarCover& cover = StatusBarCover::sharedStatusBarCover();
         // The cover is shared, so it is opened only for this drawing and closed again, and the
         // rows after it find it contracted.
         cover.expandInstantly();
         cover.display();
         cover.contractInstantly();
     }},
    {"text label",
     [](EveryClassScene& s) {
         const glm::mat4& camera = s.controller->projectionMatrix();
         TextLabel::displayFlatText("Label", 0, 0, 4, glm::vec4(0, 0, 0, 1), 1, camera);
     }},
    {"the controller's frame", [](EveryClassScene& s) { s.controller->drawInRect(); }},
};

TEST_F(DrawingClassesGL, EachLeavesTheFrameBaselineAsItFoundIt) {
    for (const DrawingCase& c : kDrawingCases) {
        SCOPED_TRACE(c.name);
        glDisable(GL_SCISSOR_TEST);  // a whole frame, whatever the row before left
        GLState::applyFrameBaseline();
        glClearColor(1, 0, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        c.draw(*scene_);
        // A row that draws nothing could leave the state untouched and pass the check below
        // without testing anything.
        EXPECT_GT(scene_->drawnPixels(), 0) << "drew nothing";
        expectState(GLState::frameBaseline());
    }
}

// While the platform draws only a region again, the tabs' own clips end with its scissor test on.
TEST_F(DrawingClassesGL, GrowingTabsLeaveTheScissorTestOfARegionsFrameOn) {
    // Switched on before the baseline, which keeps it. A growing tab clips with the same test, so
    // at its end it must put back the value it found, on, rather than simply switch the test off.
    glEnable(GL_SCISSOR_TEST);
    GLState::applyFrameBaseline();
    for (const TabKind kind : {TabKind::Weather, TabKind::Calendar, TabKind::Settings}) {
        drawTab(kind, true);
        expectState(GLState::frameBaseline(true));
    }
    glDisable(GL_SCISSOR_TEST);
}

}  // namespace
}  // namespace lumora
