/*
 * Checks dock items from placement to launch: where an item stands on the ring, which items carry
 * an identifier, how entries become items with chained pieces, and what launching does. The host
 * and the screen height are static state of DockItem, so tests set them before use and the fixture
 * puts them back. Launches go to a fake host, whose front application, notices and recorded
 * addresses show the result.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "items/DockItem.h"
#include "layout/Turns.h"
#include "support/FakeHost.h"
#include "support/RecordingObserver.h"

using namespace lumora;

namespace {

// Resets the shared state each test touches.
class DockItemTest : public ::testing::Test {
protected:
    // By now a host local to the test body has been destroyed, so the static pointer to it must
    // not stay for the next test.
    void TearDown() override {
        DockItem::setHost(nullptr);
        DockItem::setTallScreen(true);
    }
};

}  // namespace

TEST_F(DockItemTest, StandsOnTheDockRingFacingOutwards) {
    const float halfPi = turns::kQuarterTurnF;
    const struct {
        float angle, extraHeight;
        bool tallScreen;
        glm::vec3 position;
    } cases[] = {
        {0, 0, false, {1.30f, 0.35f, -1.3f}},
        {0, 0.2f, false, {1.30f, 0.55f, -1.3f}},
        {0, 0, true, {1.30f, 0.195f, -1.3f}},
        {-halfPi, 0.92f, false, {0.85f, 1.27f, -0.85f}},  // the slot nearest the camera
        {2 * halfPi, 0, false, {0.40f, 0.35f, -1.3f}},
    };
    for (const auto& c : cases) {
        DockItem::setTallScreen(c.tallScreen);
        const glm::mat4 model = DockItem::modelMatrixAtAngle(c.angle, c.extraHeight);
        const glm::vec4 origin = model * glm::vec4(0, 0, 0, 1);
        // With w = 0 the translation drops out, leaving just the direction the front faces.
        const glm::vec4 front = model * glm::vec4(0, 0, 1, 0);
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(origin[k], c.position[k], 1e-5) << c.angle;
        // The model's front (+z) points away from the ring's centre; the ring stays level.
        EXPECT_NEAR(front.x, std::cos(c.angle), 1e-5) << c.angle;
        EXPECT_NEAR(front.y, 0, 1e-6) << c.angle;
        // The sine is negated because z grows towards the camera: at minus a quarter turn the
        // front is (0, 0, 1).
        EXPECT_NEAR(front.z, -std::sin(c.angle), 1e-5) << c.angle;
    }
}

TEST_F(DockItemTest, FillersCarryNoIdentifierAndPlainItemsKeepTheirs) {
    EXPECT_EQ(DockItem().dockItemNumber(), 0);
    EXPECT_FALSE(DockItem().runIdentifier().has_value());
    // The number -1 makes a filler, which drops the identifier even though one is passed in.
    const DockItem filler = DockItem::initWithDockItemNumber(-1, "com.apple.mobilemail");
    EXPECT_TRUE(filler.isFiller());
    EXPECT_FALSE(filler.runIdentifier().has_value());
    EXPECT_EQ(DockItem::initWithDockItemNumber(3, "com.apple.mobilemail").runIdentifier(),
              "com.apple.mobilemail");
}

TEST_F(DockItemTest, LaunchOpensOnlyInstalledApps) {
    FakeHost host;
    host.addBuiltInApp("com.apple.mobilemail", "Mail");
    DockItem::setHost(&host);
    const struct {
        const char* name;
        DockItem item;
        const char* front;
    } cases[] = {
        {"filler", DockItem::filler(), ""},
        {"piece", DockItem::initWithDockItemNumber(2, "---"), ""},
        {"not installed", DockItem::initWithDockItemNumber(9, "com.atebits.Tweetie2"), ""},
        {"installed", DockItem::initWithDockItemNumber(3, "com.apple.mobilemail"),
         "com.apple.mobilemail"},
    };
    for (const auto& c : cases) {
        // Clears the front application, so that each result comes from this case's launch and not
        // from an earlier one.
        host.returnToHomeScreen();
        c.item.launch();
        EXPECT_EQ(host.frontApplication(), c.front) << c.name;
    }
}

// The pieces {2, 1} hang from their item as a linked chain in the order listed: the item leads to
// piece 2, that to piece 1, and that to nothing. An entry without pieces gets no chain, and a
// default entry becomes a filler.
TEST(DockItemFromEntry, PackageManagerChainsItsPiecesAndFillersDropTheIdentifier) {
    const std::vector<DockItem> items =
        DockItem::itemsFromEntries({{0, "org.example.packages", {2, 1}, {}, {}},
                                    {7, "com.apple.mobilesafari", {}, {}, {}},
                                    DockEntry{}});
    ASSERT_EQ(items.size(), 3u);
    const DockItem& packageManager = items[0];
    EXPECT_EQ(packageManager.runIdentifier(), "org.example.packages");
    const DockItem* first = packageManager.auxiliaryDockItem();
    ASSERT_NE(first, nullptr);
    const DockItem* second = first->auxiliaryDockItem();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->dockItemNumber(), 2);
    EXPECT_EQ(second->dockItemNumber(), 1);
    EXPECT_EQ(first->runIdentifier(), "---");
    EXPECT_EQ(second->runIdentifier(), "---");
    EXPECT_EQ(second->auxiliaryDockItem(), nullptr);
    EXPECT_EQ(items[1].auxiliaryDockItem(), nullptr);
    EXPECT_TRUE(items[2].isFiller());
    EXPECT_FALSE(items[2].runIdentifier().has_value());
}

// A shortcut the host has no program for tells the user so and opens nothing; one with an
// address opens it in its app.
TEST_F(DockItemTest, ADimmedShortcutSaysWhyAndAnAddressGoesToItsApp) {
    // Records the identifier and address of each request in place of opening anything, and answers
    // true as if the app had started.
    struct AddressHost : FakeHost {
        bool launchApplicationWithAddress(const std::string& id,
                                          const std::string& address) override {
            opened.push_back(id + " " + address);
            return true;
        }
        std::vector<std::string> opened;
    } host;
    host.addBuiltInApp("org.example.Browser.desktop", "Browser");
    RecordingObserver observer;
    host.addObserver(&observer);
    DockItem::setHost(&host);

    const DockItem missing = DockItem::fromEntry({6, "", {}, "", "This computer has no terminal"});
    EXPECT_TRUE(missing.dimmed());
    missing.launch();
    // The entry's last text reaches the observer as a single notice, with no other event beside
    // it.
    EXPECT_EQ(observer.events, std::vector<std::string>{"notice:This computer has no terminal"});
    EXPECT_EQ(host.frontApplication(), "");

    const DockItem social =
        DockItem::fromEntry({9, "org.example.Browser.desktop", {}, "https://twitter.com/", ""});
    EXPECT_FALSE(social.dimmed());
    social.launch();
    EXPECT_EQ(host.opened,
              std::vector<std::string>{"org.example.Browser.desktop https://twitter.com/"});
    // The observer is declared after the host and so is destroyed first; removing it keeps the
    // host from holding a pointer to a dead object.
    host.removeObserver(&observer);
}
