/*
 * Starts a real view controller on a catalogue written to disk and reads the result back through
 * its state dump. A test adds its apps to the fake host, calls start() with the catalogue,
 * triggers an event and then compares the names of the current items.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/GLContext.h"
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

    std::unique_ptr<HeadlessContext> context_;
    std::unique_ptr<LumoraViewController> controller_;
};

TEST_F(ControllerCatalogueGL, ADownloadThatListsUnsortedAtTheRootShowsItThere) {
    host_.addStoreApp("com.example.chess", "Chess", 6014, "Games");
    // The root "-" lists only Games; Unsorted exists but nothing points to it, so the first
    // comparison must not show it.
    start({{"-", node(-1, {"Node:Games"})},
           {"Games", node(96, {"com.example.chess"})},
           {"Unsorted", node(201, {})}});
    ASSERT_EQ(currentItemNames(), (std::vector<std::string>{"Games", "", "", ""}));

    host_.addStoreApp("com.example.new", "New");
    controller_->processFinishedDownloadingIcon("com.example.new");
    controller_->update(1.0 / 60);
    EXPECT_EQ(currentItemNames(), (std::vector<std::string>{"Games", "Unsorted", "", ""}));
}

}  // namespace
}  // namespace lumora
