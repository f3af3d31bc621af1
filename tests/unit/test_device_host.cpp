/*
 * Exercises DeviceHost against a directory tree that stands for a phone's file system: listing and
 * reading applications, launching, installing, downloading and removing them, and keeping the
 * device state. The fixture gives each test a fresh image, a host over it and an observer that
 * records notifications as strings, so the order of events can be compared exactly. Where a change
 * must survive a restart, or files are altered behind the host's back, a test constructs another
 * DeviceHost over the same root and asks that one. Paths come in two kinds, device paths as the
 * phone sees them and real paths below root(), with imagePath leading from the first to the
 * second.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "base/Paths.h"
#include "host/CalendarIcon.h"
#include "host/DeviceHost.h"
#include "host/StoreAppWriter.h"
#include "support/RecordingObserver.h"
#include "support/TempDirectory.h"

namespace fs = std::filesystem;
using namespace lumora;

namespace {

// Only the source of the copy made in SetUp; the tests change files below root() instead.
const std::string kDemoImage = std::string(LUMORA_BUILD_RESOURCE_DIR) + "/devices/demo";

// Every test works on its own copy of the demo image.
class DeviceHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::copy(kDemoImage, root(), fs::copy_options::recursive);
        // The host is built after the copy, so it finds a complete image. The observer joins
        // afterwards, and its list therefore starts with what the test itself causes.
        host = std::make_unique<DeviceHost>(root());
        host->addObserver(&observer);
    }
    std::string root() const { return temp.path() + "/image"; }
    // Gives the real directory of a bundle, for tests that touch its files directly. The id must
    // belong to a listed application because the lookup result is dereferenced; a path that
    // imagePath refuses gives an empty string.
    std::string bundleDirectory(const std::string& id) const {
        auto path = host->imagePath(host->applicationWithDisplayIdentifier(id)->path);
        return path ? *path : "";
    }

    // Declared before the host, so it is destroyed after it and the image directory outlives its
    // user.
    test::TempDirectory temp;
    std::unique_ptr<DeviceHost> host;
    RecordingObserver observer;
};

// Expects a device path with the /private prefix, as HostApp::path carries it, not a real path
// below root().
bool isStoreAppPath(const std::string& path) {
    return path.starts_with("/private/var/mobile/Applications/");
}

}  // namespace

TEST_F(DeviceHostTest, ListsBundlesWithDevicePathsInDirectoryOrder) {
    auto apps = host->allApplications();
    ASSERT_GE(apps.size(), 30u);
    EXPECT_EQ(host->applicationWithDisplayIdentifier("com.apple.mobilesafari")->path,
              "/Applications/Browser.app");
    auto chess = host->applicationWithDisplayIdentifier("com.example.chess");
    ASSERT_TRUE(chess);
    EXPECT_TRUE(isStoreAppPath(chess->path)) << chess->path;
    EXPECT_TRUE(chess->path.ends_with("/Chess.app"));
    EXPECT_EQ(chess->displayName, "Chess");
    EXPECT_FALSE(host->applicationWithDisplayIdentifier("com.example.missing"));

    // Applications/ first, each part sorted by directory path.
    auto firstStore = std::find_if(apps.begin(), apps.end(),
                                   [](const HostApp& a) { return isStoreAppPath(a.path); });
    EXPECT_TRUE(std::none_of(firstStore, apps.end(),
                             [](const HostApp& a) { return !isStoreAppPath(a.path); }));
    EXPECT_TRUE(
        std::is_sorted(apps.begin(), firstStore, [](auto& a, auto& b) { return a.path < b.path; }));
    EXPECT_TRUE(
        std::is_sorted(firstStore, apps.end(), [](auto& a, auto& b) { return a.path < b.path; }));
}

TEST_F(DeviceHostTest, ReadsInfoAndStoreMetadataThroughDevicePaths) {
    auto chess = *host->applicationWithDisplayIdentifier("com.example.chess");
    // The store metadata lies beside the bundle in its container, hence the step up from the
    // bundle path.
    auto metadata = host->readDevicePlist(chess.path + "/../iTunesMetadata.plist");
    ASSERT_TRUE(metadata);
    EXPECT_EQ(metadata->find("genreId")->asInteger(), 6014);
    EXPECT_EQ(metadata->find("genre")->asString(), "Games");

    auto flashlight = *host->applicationWithDisplayIdentifier("com.example.flashlight");
    // An application without store metadata is still listed; reading the absent file just gives no
    // result.
    EXPECT_FALSE(host->readDevicePlist(flashlight.path + "/../iTunesMetadata.plist"));

    auto setup = *host->applicationWithDisplayIdentifier("com.apple.purplebuddy");
    auto info = host->readDevicePlist(setup.path + "/Info.plist");
    ASSERT_TRUE(info && info->find("SBAppTags"));
    EXPECT_EQ(info->find("SBAppTags")->array().at(0).asString(), "hidden");
    // "/var" and "/private/var" are one directory, as on the phone.
    std::string shortPath = chess.path.substr(std::string("/private").size());
    EXPECT_EQ(host->readDevicePlist(shortPath + "/Info.plist"),
              host->readDevicePlist(chess.path + "/Info.plist"));
}

TEST_F(DeviceHostTest, RefusesDevicePathsLeavingTheImage) {
    // This path has no ".." in it and leaves the image only through the link, so checking the text
    // of a path is not enough to refuse it.
    fs::create_directory_symlink("/etc", root() + "/Applications/Escape.app");
    // The first three climb above the root: the second, for example, goes down one level and up
    // two. Next come a relative path and an empty one, which are refused because device paths
    // start with a slash.
    for (const char* path :
         {"/../etc/passwd", "/Applications/../../outside.plist", "/private/../../x.plist",
          "Applications/Chess.app/Info.plist", "", "/Applications/Escape.app/passwd"})
        EXPECT_FALSE(host->imagePath(path)) << path;
    // Dots that stay within the image are allowed, and the result is the tidied real path without
    // them.
    EXPECT_EQ(host->imagePath("/Applications/Chess.app/../Browser.app/./Info.plist"),
              (fs::path(root()) / "Applications/Browser.app/Info.plist").string());
}

TEST_F(DeviceHostTest, BundlesAndIconsLinkedFromOutsideAreNotRead) {
    test::TempDirectory outside;
    fs::copy(bundleDirectory("com.example.chess"), outside.file("Stolen.app"));
    std::string chessIcon = bundleDirectory("com.apple.mobilecal") + "/CalendarIcon.png";
    // The real icon has to go first, as create_symlink fails when the name is already taken.
    fs::remove(chessIcon);
    fs::create_symlink(outside.file("Stolen.app/ChessIcon.png"), chessIcon);
    fs::create_directory_symlink(outside.file("Stolen.app"), root() + "/Applications/Stolen.app");
    // Built only now, so that this host meets the links from its first look at the image.
    DeviceHost rescanned(root());
    EXPECT_FALSE(rescanned.iconImage("com.apple.mobilecal"));
    // Chess itself is still listed once, from its own bundle; the linked copy is skipped.
    size_t chess = 0;
    for (const HostApp& app : rescanned.allApplications()) {
        if (app.bundleIdentifier == "com.example.chess") ++chess;
        EXPECT_EQ(app.path.find("Stolen"), std::string::npos);
    }
    // Two would mean the linked copy was accepted, zero that it had pushed out the real bundle
    // with the same identifier.
    EXPECT_EQ(chess, 1u);
}

TEST_F(DeviceHostTest, IconsComeFromTheBundlesAndTheCalendarShowsTheDay) {
    for (const auto& app : host->allApplications()) {
        auto icon = host->iconImage(app.bundleIdentifier);
        // Stops at the first application without an icon, since the next line dereferences it.
        ASSERT_TRUE(icon) << app.bundleIdentifier;
        EXPECT_EQ(icon->width, 120);
    }
    // Chess names its icon without the extension.
    auto chessFile = readPng(bundleDirectory("com.example.chess") + "/ChessIcon.png");
    ASSERT_TRUE(chessFile);
    EXPECT_EQ(host->iconImage("com.example.chess")->rgba, chessFile->rgba);

    auto calendarFile = readPng(bundleDirectory("com.apple.mobilecal") + "/CalendarIcon.png");
    // The calendar icon is painted with the day, so its pixels must differ from the plain file in
    // the bundle.
    EXPECT_NE(host->iconImage("com.apple.mobilecal")->rgba, calendarFile->rgba);
    std::string font = Paths::resourcePath("FreeSansBold.ttf");
    // Zeroed dates with only the day set make the result independent of today's date. Days 1 and
    // 28 must give different pictures from the same size and font.
    std::tm first{}, last{};
    first.tm_mday = 1;
    last.tm_mday = 28;
    auto day1 = CalendarIcon::paint(120, first, font), day28 = CalendarIcon::paint(120, last, font);
    ASSERT_TRUE(day1 && day28);
    EXPECT_NE(day1->rgba, day28->rgba);
}

TEST_F(DeviceHostTest, LaunchesKeepTheSwitcherMostRecentFirst) {
    EXPECT_FALSE(host->launchApplication("com.example.missing"));
    EXPECT_TRUE(host->launchApplication("com.example.chess"));
    EXPECT_TRUE(host->launchApplication("com.apple.mobilemail"));
    EXPECT_TRUE(host->launchApplication("com.example.chess"));
    EXPECT_EQ(host->frontApplication(), "com.example.chess");
    // Three successful launches leave two entries: launching chess again moves it to the front
    // instead of adding it twice.
    EXPECT_EQ(host->switcherIdentifiers(),
              (std::vector<std::string>{"com.example.chess", "com.apple.mobilemail"}));

    host->returnToHomeScreen();
    EXPECT_EQ(host->frontApplication(), "");
    host->quitApplication("com.apple.mobilemail");
    EXPECT_EQ(host->switcherIdentifiers(), std::vector<std::string>{"com.example.chess"});
    // "added" comes only with an application's first launch, and the one in front is minimized
    // before the next is launched. Mail is already in the background when it is quit, so no second
    // "minimized" precedes its "quit". The failed launch at the start leaves no event.
    EXPECT_EQ(observer.events, (std::vector<std::string>{
                                   "added:com.example.chess", "launched:com.example.chess",
                                   "minimized:com.example.chess", "added:com.apple.mobilemail",
                                   "launched:com.apple.mobilemail",
                                   "minimized:com.apple.mobilemail", "launched:com.example.chess",
                                   "minimized:com.example.chess", "quit:com.apple.mobilemail"}));
}

TEST_F(DeviceHostTest, UninstallWaitsForTheAnswer) {
    // Taken while the application is still listed, because bundleDirectory cannot look it up after
    // the removal. The parent is the container, which has to disappear together with the bundle.
    std::string container = fs::path(bundleDirectory("com.example.sudoku")).parent_path();
    host->launchApplication("com.example.sudoku");
    std::vector<bool> answers;
    auto remember = [&](bool removed) { answers.push_back(removed); };

    host->requestUninstall("com.example.sudoku", remember);
    EXPECT_TRUE(host->hasPendingUninstall());
    EXPECT_TRUE(answers.empty());
    // A refusal ends the request and reaches the callback as false, but leaves the application and
    // its files in place.
    host->answerPendingUninstall(false);
    EXPECT_TRUE(host->applicationWithDisplayIdentifier("com.example.sudoku"));
    EXPECT_TRUE(fs::exists(container));

    host->requestUninstall("com.example.sudoku", remember);
    host->answerPendingUninstall(true);
    EXPECT_FALSE(host->hasPendingUninstall());
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));
    EXPECT_FALSE(host->applicationWithDisplayIdentifier("com.example.sudoku"));
    EXPECT_FALSE(fs::exists(container));
    EXPECT_TRUE(host->switcherIdentifiers().empty());
    EXPECT_EQ(observer.events.back(), "removed:com.example.sudoku");
    // A new host reads the image again, which shows that the removal reached the disk and not just
    // the first host's list.
    EXPECT_FALSE(DeviceHost(root()).applicationWithDisplayIdentifier("com.example.sudoku"));

    // With nothing to remove, the callback gets false at once and no question stays open. The last
    // answer before this was true, so a false at the end must be a new one.
    host->requestUninstall("com.example.missing", remember);
    EXPECT_FALSE(host->hasPendingUninstall());
    EXPECT_EQ(answers.back(), false);
}

TEST_F(DeviceHostTest, DownloadInstallsTheAppWhenItFinishes) {
    host->setDownloadProgress("com.example.newgame", 0.5f);
    // An assertion that ends the test, because the next line reads the first element.
    ASSERT_EQ(host->downloads().size(), 1u);
    EXPECT_FLOAT_EQ(host->downloads()[0].progress, 0.5f);
    EXPECT_FALSE(host->applicationWithDisplayIdentifier("com.example.newgame"));

    // Reaching 1.0 is what installs the application; at 0.5 it was a download and not yet listed.
    host->setDownloadProgress("com.example.newgame", 1.0f);
    EXPECT_TRUE(host->downloads().empty());
    auto app = host->applicationWithDisplayIdentifier("com.example.newgame");
    ASSERT_TRUE(app);
    EXPECT_TRUE(isStoreAppPath(app->path));
    EXPECT_TRUE(host->iconImage("com.example.newgame"));
    // Progress is recorded in percent, so 0.5 reads as 50. The install closes with "finished" and
    // sends no "installed", which belongs to installApp.
    EXPECT_EQ(observer.events, (std::vector<std::string>{"download:com.example.newgame@50",
                                                         "download:com.example.newgame@100",
                                                         "finished:com.example.newgame"}));
    EXPECT_TRUE(DeviceHost(root()).applicationWithDisplayIdentifier("com.example.newgame"));
}

TEST_F(DeviceHostTest, RemovingAnAppEndsItsDownloadUnfinished) {
    // Sudoku is already installed here, so a download can run for an application that is also
    // listed.
    host->setDownloadProgress("com.example.sudoku", 0.5f);
    host->requestUninstall("com.example.sudoku", [](bool) {});
    host->answerPendingUninstall(true);
    EXPECT_TRUE(host->downloads().empty());
    // The download is closed before the application is reported removed, so an observer never
    // hears of a removal while that download still counts as running.
    EXPECT_EQ(observer.events, (std::vector<std::string>{"download:com.example.sudoku@50",
                                                         "unfinished:com.example.sudoku",
                                                         "removed:com.example.sudoku"}));
}

TEST_F(DeviceHostTest, InstallsStoreAppsAndReplacesIcons) {
    // The slash in the name cannot be part of a file name, yet it must come back unchanged as the
    // display name.
    StoreAppSpec spec{"com.example.atlas", "Atlas / World", 6006, "Reference", std::nullopt};
    ASSERT_TRUE(host->installApp(spec));
    // An identifier that is already installed is refused, and the event list at the end shows a
    // single "installed".
    EXPECT_FALSE(host->installApp(spec));
    auto atlas = *host->applicationWithDisplayIdentifier("com.example.atlas");
    EXPECT_EQ(atlas.displayName, "Atlas / World");
    EXPECT_EQ(host->readDevicePlist(atlas.path + "/../iTunesMetadata.plist")
                  ->find("genreId")
                  ->asInteger(),
              6006);

    Image red(4, 4);
    // Steps through the pixels four bytes at a time and sets the first and last byte, red and
    // alpha, giving opaque red.
    for (size_t i = 0; i < red.rgba.size(); i += 4) red.rgba[i] = red.rgba[i + 3] = 255;
    EXPECT_TRUE(host->setIconImage("com.example.atlas", red));
    // The small picture comes back byte for byte, neither scaled nor repainted.
    EXPECT_EQ(host->iconImage("com.example.atlas")->rgba, red.rgba);
    EXPECT_FALSE(host->setIconImage("com.example.missing", red));
    EXPECT_EQ(observer.events,
              (std::vector<std::string>{"installed:com.example.atlas", "icon:com.example.atlas"}));
}

// A start removes the staging folders installs killed part-way left, and nothing that only
// looks alike: a visible folder, another hidden name, a link to a staging folder elsewhere.
TEST_F(DeviceHostTest, AStartRemovesStagingFoldersOfKilledInstalls) {
    // The real folder below root(), written without the /private that listed device paths carry.
    const std::string applications = root() + "/var/mobile/Applications/";
    // A staging folder is named with a dot, the container name and ".installing". All three parts
    // matter, as the folders kept below show.
    const std::string staging =
        "." + StoreAppWriter::containerName("com.example.atlas") + ".installing";
    fs::create_directories(applications + staging + "/Atlas.app");
    test::TempDirectory outside;
    const std::string elsewhere =
        outside.file("." + StoreAppWriter::containerName("x") + ".installing");
    fs::create_directories(elsewhere);
    // The link's own name fits the staging pattern completely, so only its being a link protects
    // the folder it points to.
    fs::create_directory_symlink(
        elsewhere, applications + "." + StoreAppWriter::containerName("y") + ".installing");
    // The first has the dot and the ending but no container name between them; the second has only
    // the dot.
    for (const char* kept : {".notes.installing", ".backup"})
        fs::create_directories(applications + kept);
    // The clean-up happens while the host is constructed; no other call is needed before the
    // checks.
    DeviceHost restarted(root());
    EXPECT_FALSE(fs::exists(applications + staging));
    EXPECT_TRUE(fs::exists(elsewhere));
    EXPECT_TRUE(fs::exists(applications + ".notes.installing"));
    EXPECT_TRUE(fs::exists(applications + ".backup"));
}

TEST_F(DeviceHostTest, AnInstallCutShortCanBeRedone) {
    const std::string applications = root() + "/var/mobile/Applications/";
    const std::string name = StoreAppWriter::containerName("com.example.atlas");
    // An older install stopped after making its folder; a newer one while writing its copy.
    fs::create_directories(applications + name + "/Atlas.app");
    fs::create_directories(applications + "." + name + ".installing/Atlas.app");
    std::ofstream(applications + "." + name + ".installing/Atlas.app/Info.plist") << "<plist>";
    DeviceHost reopened(root());
    EXPECT_FALSE(reopened.applicationWithDisplayIdentifier("com.example.atlas"));

    StoreAppSpec spec{"com.example.atlas", "Atlas", 6006, "Reference", std::nullopt};
    // Succeeds although both the container and its staging folder already exist, since neither
    // counts as an installed application.
    ASSERT_TRUE(reopened.installApp(spec));
    auto atlas = reopened.applicationWithDisplayIdentifier("com.example.atlas");
    ASSERT_TRUE(atlas);
    EXPECT_EQ(reopened.readDevicePlist(atlas->path + "/../iTunesMetadata.plist")
                  ->find("genre")
                  ->asString(),
              "Reference");
    EXPECT_FALSE(fs::exists(applications + "." + name + ".installing"));
}

// device.plist linked out of the image: the other file is neither taken for the device's state
// nor rewritten when the state changes.
TEST_F(DeviceHostTest, ADeviceStateFileLinkedOutIsNeitherReadNorWritten) {
    test::TempDirectory outside;
    fs::copy(root() + "/device.plist", outside.file("device.plist"));
    fs::remove(root() + "/device.plist");
    fs::create_symlink(outside.file("device.plist"), root() + "/device.plist");
    // The content is kept before the host exists, so a write during construction would be noticed
    // as well as one from setDeviceState.
    std::ifstream original(outside.file("device.plist"));
    const std::string before(std::istreambuf_iterator<char>(original), {});
    DeviceHost linked(root());
    DeviceState state = linked.deviceState();
    // "Home Network" is the name stored in the demo image's file, so seeing it here would prove
    // that the link had been followed.
    EXPECT_NE(state.wifiNetworkName, "Home Network");
    // A changed value gives setDeviceState something to save; saving through the link would alter
    // the outside file.
    state.batteryPercentage = 3;
    linked.setDeviceState(state);
    std::ifstream after(outside.file("device.plist"));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(after), {}), before);
}

TEST_F(DeviceHostTest, DeviceStateIsReadAndPersisted) {
    DeviceState state = host->deviceState();
    EXPECT_EQ(state.batteryPercentage, 76);
    EXPECT_EQ(state.wifiNetworkName, "Home Network");

    state.batteryPercentage = 12;
    state.batteryState = BatteryState::Charging;
    state.airplaneMode = true;
    state.brightness = 0.25f;
    host->setDeviceState(state);
    // Four fields change in one call, and the observer is told once.
    EXPECT_EQ(observer.events, std::vector<std::string>{"device"});

    // Read by a new host, so the values must come from the saved file. The network name was not
    // touched and has to survive the rewrite along with the changed fields.
    DeviceState reread = DeviceHost(root()).deviceState();
    EXPECT_EQ(reread.batteryPercentage, 12);
    EXPECT_EQ(reread.batteryState, BatteryState::Charging);
    EXPECT_TRUE(reread.airplaneMode);
    EXPECT_FLOAT_EQ(reread.brightness, 0.25f);
    EXPECT_EQ(reread.wifiNetworkName, "Home Network");
}
