/*
 * Checks how the storage folders of a desktop user are chosen from the environment and the
 * user-dirs file, and how many bytes are then counted in them. Each test fills a temporary home,
 * sets the environment, asks desktopStorageDirectories for the folders and passes the result to a
 * StorageMeasure. The file sizes differ from place to place, so a wrong total shows which folder
 * was missed or added.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "desktop/DesktopStorage.h"
#include "support/ScopedEnvironment.h"
#include "support/TempDirectory.h"
#include "tabmodel/StorageMeasure.h"

namespace lumora {
namespace {

namespace fs = std::filesystem;

// Names handed to ScopedEnvironment beside the values a test sets. The expectations hold only if
// the names left without a value do not carry the developer's own folders.
const std::vector<std::string> kVariables = {
    "HOME",           "XDG_CONFIG_HOME",  "XDG_DATA_HOME", "XDG_MUSIC_DIR", "XDG_PICTURES_DIR",
    "XDG_VIDEOS_DIR", "XDG_DOCUMENTS_DIR"};

// The parent folders come first because ofstream does not create them. The stream is a temporary,
// so the file is flushed and closed before the function returns and its full size is visible to a
// measurement.
void writeBytes(const fs::path& path, size_t count) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << std::string(count, 'x');
}

// The quantities are read only after join, when the measurement begun by start has ended.
StorageQuantities measured(const StorageDirectories& directories) {
    StorageMeasure measure(directories);
    measure.start();
    measure.join();
    return measure.quantities();
}

// A home with files in every place the measurement may look, each size telling its place.
class DesktopStorageTest : public testing::Test {
protected:
    void SetUp() override {
        writeBytes(home() / "Music/song.ogg", 3000);
        writeBytes(home() / "Musik/lied.ogg", 30000);
        writeBytes(home() / "Pictures/a.jpg", 2000);
        writeBytes(home() / "Bilder/b.jpg", 20000);
        writeBytes(home() / "Videos/c.webm", 700);
        writeBytes(home() / ".local/share/applications/tool.desktop", 50);
        writeBytes(home() / ".local/share/flatpak/app/org.example.Tool/files", 1000);
        writeBytes(home() / ".var/app/org.example.Tool/config", 400);
        writeBytes(home() / "snap/tool/common/data", 250);
        writeBytes(home() / "notes.txt", 99999);  // counted by no directory
    }
    fs::path home() const { return fs::path(temp.path()) / "home"; }
    // Writes below the home's .config, so a test relying on it leaves XDG_CONFIG_HOME without a
    // value. Call it before desktopStorageDirectories.
    void writeUserDirs(const std::string& text) const {
        fs::create_directories(home() / ".config");
        std::ofstream(home() / ".config/user-dirs.dirs") << text;
    }

    test::TempDirectory temp;
};

}  // namespace

TEST_F(DesktopStorageTest, WithoutUserDirsTheHomeFoldersAndTheUsersAppsAreMeasured) {
    test::ScopedEnvironment environment(kVariables, {{"HOME", home().string()}});
    const StorageDirectories directories = desktopStorageDirectories();
    EXPECT_EQ(directories.fileSystemPath, home().string());
    EXPECT_EQ(directories.musicDirectories, std::vector<std::string>{(home() / "Music").string()});
    EXPECT_EQ(
        directories.photoDirectories,
        (std::vector<std::string>{(home() / "Pictures").string(), (home() / "Videos").string()}));
    EXPECT_FALSE(directories.space.has_value());  // the real file system answers

    const StorageQuantities q = measured(directories);
    EXPECT_GT(q.totalBytes, 0u);
    EXPECT_EQ(q.musicBytes, 3000u);
    // Pictures and Videos both count as photos: 2000 + 700.
    EXPECT_EQ(q.photoBytes, 2700u);
    // 50 + 1000 + 400 + 250, in the order named here.
    EXPECT_EQ(q.appsBytes, 1700u);  // entry, Flatpak install, Flatpak data, Snap data
}

TEST_F(DesktopStorageTest, UserDirsNameTheFoldersAndTurnOneOffWithTheHome) {
    // The videos entry is the bare home with a trailing slash, which must still be recognised as
    // the home.
    writeUserDirs(
        "# written by xdg-user-dirs-update\n"
        "XDG_MUSIC_DIR=\"$HOME/Musik\"\n"
        "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n"
        "XDG_VIDEOS_DIR=\"$HOME/\"\n");
    test::ScopedEnvironment environment(kVariables, {{"HOME", home().string()}});
    const StorageDirectories directories = desktopStorageDirectories();
    EXPECT_EQ(directories.musicDirectories, std::vector<std::string>{(home() / "Musik").string()});
    // The videos are turned off: the home is not walked as a photo folder.
    EXPECT_EQ(directories.photoDirectories, std::vector<std::string>{(home() / "Bilder").string()});

    const StorageQuantities q = measured(directories);
    // The named folder replaces the default one: 33000 would mean that Music was counted as well.
    // Likewise 20700 photo bytes would mean that Videos had come back as a default.
    EXPECT_EQ(q.musicBytes, 30000u);
    EXPECT_EQ(q.photoBytes, 20000u);
}

TEST_F(DesktopStorageTest, AFolderNamedTwiceIsMeasuredOnceAndTheDataHomeIsFollowed) {
    const fs::path dataHome = fs::path(temp.path()) / "data";
    writeBytes(dataHome / "flatpak/app/org.example.Other/files", 5000);
    // Both photo variables lead to one folder, spelled once with a literal $HOME and once as a
    // full path with a trailing slash. They must be expanded and normalised before they can be
    // compared; counted twice, the folder would give 4000.
    test::ScopedEnvironment environment(kVariables,
                                        {{"HOME", home().string()},
                                         {"XDG_DATA_HOME", dataHome.string()},
                                         {"XDG_PICTURES_DIR", "$HOME/Pictures"},
                                         {"XDG_VIDEOS_DIR", (home() / "Pictures/").string()}});
    const StorageDirectories directories = desktopStorageDirectories();
    EXPECT_EQ(directories.photoDirectories,
              std::vector<std::string>{(home() / "Pictures").string()});

    const StorageQuantities q = measured(directories);
    EXPECT_EQ(q.photoBytes, 2000u);
    // 5000 + 400 + 250. The 1050 bytes under ~/.local/share drop out because XDG_DATA_HOME points
    // elsewhere.
    EXPECT_EQ(q.appsBytes, 5650u);  // the data home's Flatpak, then ~/.var/app and ~/snap
}

}  // namespace lumora
