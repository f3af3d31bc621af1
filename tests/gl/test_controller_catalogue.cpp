#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "fonts/TextImageCache.h"
#include "items/IconOrNode.h"
#include "platform/GLContext.h"
#include "platform/SceneFramebuffer.h"
#include "scene/LumoraViewController.h"
#include "support/CatalogueFixture.h"

namespace lumora {
namespace {

// A controller on a stored catalogue and a fake host, as the scene starts it.
class ControllerCatalogueGL : public testing::CatalogueFixture {
protected:
    void SetUp() override {
        CatalogueFixture::SetUp();
        context_ = HeadlessContext::create();
        ASSERT_NE(context_, nullptr);
    }

    // The controller goes before the GL context so that its unloading still has a context to work
    // in. The null check covers a test that ended before start() made a controller.
    void TearDown() override {
        if (controller_) controller_->viewDidUnload();
        controller_.reset();
        context_.reset();
        CatalogueFixture::TearDown();
    }

    void start(const PlistDict& catalogue) {
        // The catalogue has to be in its file before viewDidLoad runs on the new controller.
        ASSERT_TRUE(CatalogueFile::write(catalogue));
        SceneEnvironment environment;
        environment.host = &host_;
        controller_ = std::make_unique<LumoraViewController>(environment);
        controller_->viewDidLoad();
    }

    std::vector<std::string> currentItemNames() const {
        std::vector<std::string> names;
        // Held in a local because the loop walks an array inside it.
        const PlistValue dump = controller_->stateDump();
        for (const PlistValue& item : dump.find("_arrayOfCurrentNodesAndIcons")->array()) {
            names.push_back(item.find("name")->asString());
        }
        return names;
    }

    // One frame of the scene, as the frame loop runs it.
    void drawFrame() {
        controller_->update(1.0 / 60);
        SceneFramebuffer framebuffer(640, 1136);
        ASSERT_TRUE(framebuffer.complete());
        framebuffer.bind();
        controller_->drawInRect();
        glFinish();
    }

    // The cache keys of the current items whose pictures have been made, sorted.
    std::vector<std::string> preparedKeys() const {
        std::vector<std::string> keys;
        for (const auto& item : controller_->currentItems()) {
            if (!item->picturesPrepared()) continue;
            keys.push_back(item->type() == IconOrNode::Node ? item->name()
                                                            : item->iconIdentifier());
        }
        std::sort(keys.begin(), keys.end());
        return keys;
    }

    std::unique_ptr<HeadlessContext> context_;
    std::unique_ptr<LumoraViewController> controller_;
};

std::string numbered(const char* pattern, int n) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, n);
    return text;
}

// A root of many entries whose name pictures are not stored yet (a catalogue written by hand
// or by another tool), of nodes or of apps: the first frame draws, stores and keeps the
// pictures of the items on the ring only, and decodes only their icons.
class ManyEntryRootGL : public ControllerCatalogueGL, public ::testing::WithParamInterface<bool> {};

TEST_P(ManyEntryRootGL, TheFirstFrameMakesOnlyThePicturesTheRingShows) {
    constexpr int kEntries = 300;
    constexpr size_t kRootSlots = 8;
    const bool nodes = GetParam();
    PlistDict catalogue;
    std::vector<std::string> root;
    for (int n = 0; n < kEntries; ++n) {
        if (nodes) {
            const std::string name = numbered("Folder %03d", n);
            root.push_back("Node:" + name);
            catalogue[name] = node(96, {});
        } else {
            const std::string identifier = numbered("com.example.app%03d", n);
            host_.addStoreApp(identifier, numbered("App %03d", n));
            root.push_back(identifier);
        }
    }
    catalogue["-"] = node(-1, root);
    catalogue["Unsorted"] = node(201, {});
    start(catalogue);
    const size_t readsBeforeTheFrame = host_.iconImageReads();
    drawFrame();
    ASSERT_EQ(controller_->currentItems().size(), size_t(kEntries));

    // The ring's eight slots show the items from its offset on.
    const ItemArray& items = controller_->currentItems();
    const auto offset = size_t(controller_->stateDump().find("iconOffset")->asInteger());
    std::vector<std::string> onTheRing;
    for (size_t j = 0; j < kRootSlots; ++j) {
        const IconOrNode& item = *items[(j + offset) % items.size()];
        onTheRing.push_back(nodes ? item.name() : item.iconIdentifier());
    }
    std::sort(onTheRing.begin(), onTheRing.end());
    const std::vector<std::string> prepared = preparedKeys();
    EXPECT_EQ(prepared, onTheRing);
    std::vector<std::string> stored = textKeys(nodes ? "Nodes" : "Apps");
    std::erase(stored, "Unsorted");
    EXPECT_EQ(stored, prepared);
    EXPECT_LE(host_.iconImageReads(), readsBeforeTheFrame + prepared.size());
}

INSTANTIATE_TEST_SUITE_P(NodesOrApps, ManyEntryRootGL, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Nodes" : "Apps"; });

}  // namespace
}  // namespace lumora
