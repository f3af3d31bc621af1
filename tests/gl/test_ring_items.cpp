/*
 * Draws the items of a ring (icons, nodes, blanks and downloads) offscreen in a headless GL
 * context and checks their state, their log lines and the pixels they leave. SetUp registers apps
 * with a fake host and lets the controller load, which prepares the static state that IconOrNode
 * and TextLabel share. The tests then make items with the init functions and call them directly,
 * without touch input. drawRootRing turns a list of items into a landscape image, and
 * windowPixelOf finds where a point of an item lands in it, so that the last test can examine
 * chosen pixels.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "base/FileUtil.h"
#include "base/Paths.h"
#include "fonts/TextImageCache.h"
#include "host/IconBackground.h"
#include "host/IconText.h"
#include "items/IconOrNode.h"
#include "layout/RingPlacement.h"
#include "layout/Turns.h"
#include "platform/GLContext.h"
#include "platform/GLStateScope.h"
#include "platform/SceneFramebuffer.h"
#include "scene/LumoraViewController.h"
#include "support/FakeHost.h"
#include "support/TextFixture.h"
#include "text/TextLabel.h"

namespace lumora {
namespace {

constexpr float kSlotStep = turns::kEighthTurnF;  // an 8-slot ring

// Each byte of `initial` becomes one character, so it must be plain ASCII: "31" gives two digits,
// but a letter stored as two UTF-8 bytes would give two wrong characters.
Image iconPicture(const std::string& initial, IconColour top, IconColour bottom) {
    Image image = IconBackground::paint(114, top, bottom);
    IconText::draw(image, Paths::resourcePath("FreeSansBold.ttf"),
                   std::u32string(initial.begin(), initial.end()), 64, 57, 57, {255, 255, 255});
    return image;
}

// A tall-screen scene with the controller's camera and programs, the torus behind, a host with
// a few apps and the item classes set up as the controller sets them up.
class RingItemsGL : public testing::TextFixture {
protected:
    // The order matters: the GL context must exist before the controller loads, and the apps are
    // registered and their names stored before any item asks for them. A failed ASSERT leaves this
    // method at once, but TearDown still runs.
    void SetUp() override {
        TextFixture::SetUp();
        context_ = HeadlessContext::create();
        ASSERT_NE(context_, nullptr);
        addApp("com.example.mail", "Mail", "M", {90, 180, 255}, {20, 90, 230});
        addApp("com.apple.mobilecal", "Calendar", "31", {255, 255, 255}, {225, 225, 225});
        addApp("com.example.notes", "Notes", "N", {255, 220, 90}, {240, 170, 30});
        // Registered straight with the host instead of through addApp, so no name picture is
        // stored for it. The download test stores one itself before it converts the item.
        host_.addApp({"com.example.update", "Update", "/Applications/Update.app"}, std::nullopt,
                     std::nullopt, iconPicture("U", {120, 220, 120}, {30, 150, 60}));
        host_.setDownloadProgress("com.example.update", 0.42f);

        SceneEnvironment environment;
        environment.host = &host_;
        controller_ = std::make_unique<LumoraViewController>(environment);
        controller_->viewDidLoad();
        ASSERT_NE(controller_->programs(), nullptr);
        // The controller's start-up set up the text and item classes (programs, host, camera,
        // glyph sheet, icon meshes and the default icon).
        ASSERT_EQ(IconOrNode::host(), &host_);
        ASSERT_NE(TextLabel::glyphSheetTexture(), 0u);
        IconOrNode::initStaticsForOpeningNode(false, true, false);
        IconOrNode::setRedForPurple(0.2f);
        ASSERT_NE(IconOrNode::defaultIconTexture(), 0u);
    }

    // The list of downloads is static and would carry its entries into the next test. The
    // controller must go before the context, because its GL objects can only be deleted while the
    // context lives; it is null here if SetUp stopped early.
    void TearDown() override {
        IconOrNode::arrayOfSBDownloadingIcons().clear();
        if (controller_) controller_->viewDidUnload();
        controller_.reset();
        context_.reset();
        TextFixture::TearDown();
    }

    // The name picture is stored under the app's identifier, not its name, because initIconWithId
    // has only the identifier to look it up by.
    void addApp(const std::string& id, const std::string& name, const std::string& initial,
                IconColour top, IconColour bottom) {
        host_.addApp({id, name, "/Applications/" + name + ".app"}, std::nullopt, std::nullopt,
                     iconPicture(initial, top, bottom));
        TextLabel::storeText(name, TextImageCache::Apps, id, true);
    }

    // A node has no identifier, so its name serves as the key of its picture too. Storing it first
    // means the label finds a picture and need not draw and log a missing one.
    std::shared_ptr<IconOrNode> node(const std::string& name, int shape) {
        TextLabel::storeText(name, TextImageCache::Nodes, name, false);
        return IconOrNode::initNodeWithName(name, shape);
    }

    // The scene as the controller draws it: torus, then the ring without depth writes.
    Image drawRootRing(const std::vector<std::shared_ptr<IconOrNode>>& items, int selectedSlot,
                       float rotation) {
        SceneFramebuffer framebuffer(640, 1136);
        // EXPECT rather than ASSERT, because a fatal assertion can only be used in a function that
        // returns void.
        EXPECT_TRUE(framebuffer.complete());
        framebuffer.bind();
        controller_->drawInRect();
        // With depth writes off, the order of the list decides what covers what among the items: a
        // nearer item drawn early leaves no depth that would hide a later one.
        const GLStateScope ringsBlend({.depthMask = false});
        for (size_t j = 0; j < items.size(); ++j) {
            // Slot 1, not slot 0, stands at `rotation` itself. With rotation 0.314159, slot 0 is
            // at -0.471, slot 1 at 0.314 and slot 6 at 4.241 radians. RootRingOfMixedItems repeats
            // this formula and the even/odd rule below in modelOf, so the two must change
            // together.
            const float angle = kSlotStep * float(j) + rotation - kSlotStep;
            items[j]->displayWithTextLabelAtAngle({.angle = angle,
                                                   .isAboveOrBelow = (j + 1) % 2 == 1,
                                                   .isSelected = int(j) == selectedSlot,
                                                   .isInSingleRow = false,
                                                   .atRootNode = true});
        }
        glFinish();
        return portraitToLandscape(framebuffer.readTopDown());
    }

    FakeHost host_;
    std::unique_ptr<HeadlessContext> context_;
    std::unique_ptr<LumoraViewController> controller_;
};

TEST_F(RingItemsGL, ItemsTakeTheirNamesPicturesAndShapes) {
    auto mail = IconOrNode::initIconWithId("com.example.mail");
    EXPECT_EQ(mail->type(), IconOrNode::Icon);
    EXPECT_EQ(mail->name(), "Mail");
    EXPECT_NE(mail->iconTexture(), 0u);
    EXPECT_NE(mail->iconTexture(), IconOrNode::defaultIconTexture());

    auto gone = IconOrNode::initIconWithId("com.example.deleted");
    EXPECT_EQ(gone->name(), "??????");
    EXPECT_EQ(gone->iconTexture(), IconOrNode::defaultIconTexture());
    gone->launch();
    mail->launch();
    EXPECT_EQ(host_.frontApplication(), "com.example.mail");

    // Shape 43 is made of two meshes and shape 44 of one. A shape without a second piece reports
    // -1 as its identifier and 0 as its vertex array, so both can be tested before drawing.
    auto twoPieces = node("Games", 43);
    auto onePiece = node("Tools", 44);
    EXPECT_EQ(twoPieces->otherPieceIdentifier(), 202);
    EXPECT_NE(twoPieces->otherPieceVertexArray(), 0u);
    EXPECT_NE(onePiece->vertexArray(), 0u);
    EXPECT_EQ(onePiece->otherPieceIdentifier(), -1);
    EXPECT_EQ(onePiece->otherPieceVertexArray(), 0u);

    // 202 is the second piece of shape 43, as checked above, yet it is not accepted as a node's
    // own shape: the item is still created, but with no vertex array, and the number is logged.
    auto outOfRange = node("Broken", 202);
    EXPECT_EQ(outOfRange->vertexArray(), 0u);
    EXPECT_TRUE(logged("Lumora: Node shape 202 out of range"));

    auto blank = IconOrNode::initBlank();
    EXPECT_EQ(blank->type(), IconOrNode::Blank);
    EXPECT_EQ(blank->textLabel(), nullptr);
    blank->launch();
    twoPieces->launch();
    // Mail was launched earlier, so finding it still in front shows that launching a blank or a
    // node starts nothing.
    EXPECT_EQ(host_.frontApplication(), "com.example.mail");
}

TEST_F(RingItemsGL, AMissingOrDamagedNamePictureIsDrawnAgain) {
    // Three ways to lose a picture: for Mail the index entry stays but its file no longer decodes,
    // for Notes the stored app picture is removed, and for Games a stored node picture is removed.
    PlistValue index = TextImageCache::readIndex();
    std::string mailFile = index.find("Apps")->find("com.example.mail")->asString();
    ASSERT_TRUE(writeFileAtomically(TextImageCache::imagePath(mailFile), "not a picture"));
    TextImageCache::remove(TextImageCache::Apps, "com.example.notes");
    TextLabel::storeText("Games", TextImageCache::Nodes, "Games", false);
    TextImageCache::remove(TextImageCache::Nodes, "Games");

    // The list is built in full before the loop starts, so all three items have already repaired
    // their pictures when the first check runs.
    for (const auto& item : {IconOrNode::initIconWithId("com.example.mail"),
                             IconOrNode::initIconWithId("com.example.notes"),
                             IconOrNode::initNodeWithName("Games", 43)}) {
        EXPECT_FALSE(item->textLabel()->showsPlaceholder()) << item->name();
        EXPECT_TRUE(logged("Lumora: The picture of the name " + item->name() +
                           " is missing or damaged; it is drawn again"));
    }
    // The repair reaches the cache as well as the label: the file overwritten above can be loaded
    // again.
    EXPECT_TRUE(TextImageCache::loadImage(TextImageCache::Apps, "com.example.mail"));
    // An app the host does not know has no name to draw: it keeps the placeholder.
    EXPECT_TRUE(IconOrNode::initIconWithId("com.example.deleted")->textLabel()->showsPlaceholder());
}

TEST_F(RingItemsGL, UpdatingAPictureKeepsTheSharedDefault) {
    // The host knows neither app yet, so both items hold the same default texture. Replacing one
    // item's picture must therefore not delete the old texture blindly, or every other item using
    // the default would lose its picture.
    auto late = IconOrNode::initIconWithId("com.example.late");
    auto other = IconOrNode::initIconWithId("com.example.other");
    ASSERT_EQ(late->iconTexture(), IconOrNode::defaultIconTexture());
    host_.addApp({"com.example.late", "Late", "/Applications/Late.app"}, std::nullopt, std::nullopt,
                 iconPicture("L", {200, 80, 80}, {150, 20, 20}));
    late->updateIconImage();
    EXPECT_NE(late->iconTexture(), IconOrNode::defaultIconTexture());
    EXPECT_TRUE(glIsTexture(IconOrNode::defaultIconTexture()));
    EXPECT_EQ(other->iconTexture(), IconOrNode::defaultIconTexture());

    // Now the item owns its texture, so the second update has to delete it or it would leak. The
    // name is kept here because iconTexture() changes with the update. The last check also needs
    // the new picture to have a different name, since a reused one would count as a texture again.
    const GLuint own = late->iconTexture();
    host_.setIconImage("com.example.late", iconPicture("L", {80, 80, 200}, {20, 20, 150}));
    late->updateIconImage();
    EXPECT_NE(late->iconTexture(), IconOrNode::defaultIconTexture());
    EXPECT_FALSE(glIsTexture(own));  // the replaced picture is deleted
}

TEST_F(RingItemsGL, DownloadShowsProgressAndConverts) {
    IconOrNode::arrayOfSBDownloadingIcons().push_back("com.example.update");
    auto download = IconOrNode::initDownloadingIconWithSBDownloadingIcon("com.example.update");
    EXPECT_TRUE(download->isDownloadingIcon());
    // The host already reports 0.42 from SetUp, but a new item starts at 0%; the name follows the
    // host's progress only once the item is drawn.
    EXPECT_EQ(download->name(), "0%");
    EXPECT_EQ(download->iconIdentifier(), "");
    download->launch();
    EXPECT_EQ(host_.frontApplication(), "");

    // The percentage is cut, not rounded: 0.999 is 99.9 percent and shows as 99%, so 100% cannot
    // appear before the download is complete.
    host_.setDownloadProgress("com.example.update", 0.999f);
    download->displayWithTextLabelAtAngle({.angle = 0, .isAboveOrBelow = true});
    EXPECT_EQ(download->name(), "99%");
    EXPECT_EQ(download->textLabel()->text(), "99%");

    TextLabel::storeText("Update", TextImageCache::Apps, "com.example.update", true);
    download->convertToNondownloadingIcon();
    EXPECT_FALSE(download->isDownloadingIcon());
    EXPECT_EQ(download->iconIdentifier(), "com.example.update");
    EXPECT_EQ(download->associatedSBDownloadingIcon(), "");
    EXPECT_EQ(download->name(), "Update");

    // The first call made it an ordinary icon, so a second one finds nothing to convert and only
    // logs an error.
    download->convertToNondownloadingIcon();
    EXPECT_TRUE(logged("Lumora: Error: Attempting to convert non-icon to nondownloading icon"));
}

TEST_F(RingItemsGL, BlankItemsDrawNothing) {
    const Image empty = drawRootRing({}, -1, 0);
    // One blank item fills all eight slots, as the vector copies the pointer. The images are
    // compared byte for byte, which works because the rotation turns only the items and not the
    // torus behind them.
    const Image blanks = drawRootRing(std::vector(8, IconOrNode::initBlank()), -1, 0.314159f);
    EXPECT_EQ(blanks.rgba, empty.rgba);
}

// The window pixel (landscape, rows from the top) that shows a point of an item's model.
glm::ivec2 windowPixelOf(const glm::mat4& projection, const glm::mat4& model, glm::vec3 local) {
    const glm::vec4 clip = projection * model * glm::vec4(local, 1);
    const float portraitX = (clip.x / clip.w + 1) / 2 * 640;
    const float portraitY = (1 - clip.y / clip.w) / 2 * 1136;
    return {int(portraitY), 639 - int(portraitX)};
}

// Pixels within `radius` of a window pixel that pass a colour test.
template <typename Test>
int pixelsNear(const Image& image, glm::ivec2 centre, int radius, Test test) {
    // The area is a square of side 2 * radius + 1, so radius 12 looks at up to 625 pixels and
    // radius 30 at up to 3721. Pixels outside the image are skipped, which lowers the count but
    // keeps a point near the edge from reading out of bounds.
    int count = 0;
    for (int y = centre.y - radius; y <= centre.y + radius; ++y) {
        for (int x = centre.x - radius; x <= centre.x + radius; ++x) {
            if (x < 0 || y < 0 || x >= image.width || y >= image.height) continue;
            const uint8_t* p = image.pixel(x, y);
            count += test(int(p[0]), int(p[1]), int(p[2])) ? 1 : 0;
        }
    }
    return count;
}

TEST_F(RingItemsGL, RootRingOfMixedItems) {
    // The download's identifier is entered in the list before its item is made; TearDown empties
    // the list again.
    IconOrNode::arrayOfSBDownloadingIcons().push_back("com.example.update");
    // The ring as the first frame shows it: turned 0.4 of a slot, slot 6 at the front.
    const float rotation = 0.314159f;
    const std::vector<std::shared_ptr<IconOrNode>> items{
        IconOrNode::initIconWithId("com.apple.mobilecal"),
        node("Games", 43),
        IconOrNode::initIconWithId("com.example.deleted"),
        IconOrNode::initBlank(),
        IconOrNode::initDownloadingIconWithSBDownloadingIcon("com.example.update"),
        node("Music", 99),
        IconOrNode::initIconWithId("com.example.mail"),
        node("Utilities", 10),
    };
    const Image shot = drawRootRing(items, 1, rotation);
    const std::filesystem::path out =
        std::filesystem::path(LUMORA_BUILD_RESOURCE_DIR).parent_path() / "gl-test-output";
    std::filesystem::create_directories(out);
    ASSERT_TRUE(writePng((out / "ring-root.png").string(), shot));

    const glm::mat4 projection = controller_->worldProjectionMatrix();
    // Rebuilds the placement drawRootRing used for a slot, so that the checks look where the item
    // was really drawn.
    auto modelOf = [&](int slot) {
        RingDraw draw;
        draw.angle = kSlotStep * float(slot) + rotation - kSlotStep;
        draw.isAboveOrBelow = slot % 2 == 0;
        draw.isInSingleRow = false;
        draw.atRootNode = true;
        return RingPlacement::modelMatrix(draw, NodeOpenParameters{}, true);
    };
    // The tests compare channels with each other, so shading may vary. Blue and purple overlap:
    // (100, 20, 200) passes both, which is why the unselected node is also checked for having no
    // purple at all.
    auto blue = [](int r, int g, int b) { return b > r + 60 && b > g + 60; };
    auto purple = [](int r, int g, int b) { return r > g + 30 && b > g + 30; };
    auto dark = [](int r, int g, int b) { return r + g + b < 330; };

    // Mail at the front: its picture (blue, a white letter), centred 0.15 above the item's
    // origin, faces the camera.
    const glm::ivec2 mailFace = windowPixelOf(projection, modelOf(6), {0.05f, 0.10f, 0.012f});
    EXPECT_TRUE(blue(shot.pixel(mailFace.x, mailFace.y)[0], shot.pixel(mailFace.x, mailFace.y)[1],
                     shot.pixel(mailFace.x, mailFace.y)[2]));
    // Its name lies on the picture's upper part.
    const glm::ivec2 mailLabel = windowPixelOf(projection, modelOf(6), {0, 0.17f, 0.02f});
    EXPECT_GT(pixelsNear(shot, mailLabel, 12, dark), 20);
    // The selected node is purple, the others blue; a shape's centre stands 0.15 above the
    // item's origin.
    const glm::ivec2 games = windowPixelOf(projection, modelOf(1), {0, 0.15f, 0});
    EXPECT_GT(pixelsNear(shot, games, 30, purple), 100);
    const glm::ivec2 music = windowPixelOf(projection, modelOf(5), {0, 0.15f, 0});
    EXPECT_GT(pixelsNear(shot, music, 30, blue), 100);
    EXPECT_EQ(pixelsNear(shot, music, 30, purple), 0);
}

}  // namespace
}  // namespace lumora
