// In the 6 generation a download that goes away takes the ring items that still show it at
// once, with a warning, rather than when the scene next rebuilds its rings.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "items/IconOrNode.h"
#include "platform/GLContext.h"
#include "scene/LumoraViewController.h"
#include "support/CatalogueFixture.h"

namespace lumora {
namespace {

class DownloadGuard6 : public testing::CatalogueFixture {};

TEST_F(DownloadGuard6, ARemovedDownloadLeavesTheRingAtOnce) {
    const std::unique_ptr<HeadlessContext> context = HeadlessContext::create();
    ASSERT_NE(context, nullptr);
    host_.addStoreApp("com.example.chess", "Chess");
    host_.addStoreApp("com.example.maps", "Maps");
    ASSERT_TRUE(
        CatalogueFile::write({{"-", node(-1, {"Node:Games", "Node:Unsorted"})},
                              {"Games", node(96, {"com.example.chess", "com.example.maps"})},
                              {"Unsorted", node(201, {})}}));
    SceneEnvironment environment;
    environment.host = &host_;
    LumoraViewController controller(environment);
    controller.viewDidLoad();
    // An update of an installed app: its icon in the node opened next shows the download.
    controller.downloadStarted("com.example.chess");
    const ItemArray& root = controller.currentItems();
    const int offset = int(controller.stateDump().find("iconOffset")->asInteger());
    for (int j = 0; j < 8; ++j) {
        if (root[size_t(j + offset) % root.size()]->name() != "Games") continue;
        controller.startNodeOpening(j);
        break;
    }
    for (int frame = 0; frame < 240; ++frame) controller.update(1.0 / 60);
    ASSERT_EQ(controller.stateDump().find("_currentNode")->asString(), "Games");
    const auto showsDownload = [&controller] {
        const ItemArray& items = controller.currentItems();
        return std::any_of(items.begin(), items.end(), [](const auto& item) {
            return item->isDownloadOf("com.example.chess");
        });
    };
    ASSERT_TRUE(showsDownload());
    controller.downloadRemoved("com.example.chess");
    EXPECT_FALSE(showsDownload());
    EXPECT_TRUE(
        logged("Lumora: Warning: Unexpectedly removing downloading icon from current icons "
               "and nodes"));
    controller.viewDidUnload();
}

}  // namespace
}  // namespace lumora
