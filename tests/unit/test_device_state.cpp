/*
 * Checks how a device state passes through its plist form and how a host keeps the notifications
 * posted to it. The plist tests write a state with toPlist, read it back with fromPlist and
 * compare, so both directions must agree on key names and value types. The host tests post names
 * to a FakeHost and read them back from its device state, where the list survives a new state and
 * stays bounded.
 */
#include <gtest/gtest.h>

#include "host/DeviceStateFile.h"
#include "support/FakeHost.h"
#include "support/RecordingObserver.h"

namespace lumora {
namespace {

// Starts from the plist of a default state and overlays the given keys, so a case differs from a
// valid file only in what it names. A key that is already there is replaced.
PlistValue withKeys(const PlistDict& keys) {
    PlistValue plist = DeviceStateFile::toPlist(DeviceState{});
    for (const auto& [key, value] : keys) plist.dict()[key] = value;
    return plist;
}

}  // namespace

TEST(DeviceStateFile, DeclaredAddressAndSpaceRoundTripAndAreOtherwiseAbsent) {
    const DeviceState plain = DeviceStateFile::fromPlist(DeviceStateFile::toPlist(DeviceState{}));
    EXPECT_TRUE(plain.ipAddress.empty());
    EXPECT_FALSE(plain.fileSystemSpace.has_value());
    // An undeclared value must leave its key out altogether. An empty string or a zero in the
    // plist would also read back, but as something that was declared.
    EXPECT_EQ(DeviceStateFile::toPlist(DeviceState{}).find("IPAddress"), nullptr);
    EXPECT_EQ(DeviceStateFile::toPlist(DeviceState{}).find("FileSystemSize"), nullptr);

    DeviceState declared;
    declared.ipAddress = "192.0.2.10";
    // The casts come before the shifts because 64 << 30 is 68719476736, which does not fit in 32
    // bits. The case thus also shows that sizes above 4 GiB survive the trip.
    declared.fileSystemSpace = FileSystemSpace{uint64_t(64) << 30, uint64_t(5) << 30};
    const DeviceState reread = DeviceStateFile::fromPlist(DeviceStateFile::toPlist(declared));
    EXPECT_EQ(reread.ipAddress, "192.0.2.10");
    EXPECT_EQ(reread.fileSystemSpace, declared.fileSystemSpace);
}

TEST(DeviceStateFile, SpaceNeedsBothSizesWholeAndTheFreeWithinTheSize) {
    struct Case {
        PlistDict keys;
        std::optional<FileSystemSpace> expected;
    };
    // Free space equal to the size (1000 of 1000) is accepted and one byte more (1001) is not. One
    // bad or absent key discards the pair, so a lone size, a negative, a fraction or a numeric
    // string gives nullopt rather than a half-filled value.
    const Case cases[] = {
        {{{"FileSystemSize", int64_t{1000}}, {"FileSystemFreeSize", int64_t{400}}},
         FileSystemSpace{1000, 400}},
        {{{"FileSystemSize", int64_t{1000}}, {"FileSystemFreeSize", int64_t{1000}}},
         FileSystemSpace{1000, 1000}},
        {{{"FileSystemSize", int64_t{1000}}}, std::nullopt},
        {{{"FileSystemFreeSize", int64_t{400}}}, std::nullopt},
        {{{"FileSystemSize", int64_t{1000}}, {"FileSystemFreeSize", int64_t{1001}}}, std::nullopt},
        {{{"FileSystemSize", int64_t{-1}}, {"FileSystemFreeSize", int64_t{0}}}, std::nullopt},
        {{{"FileSystemSize", 1000.5}, {"FileSystemFreeSize", int64_t{4}}}, std::nullopt},
        {{{"FileSystemSize", std::string("1000")}, {"FileSystemFreeSize", int64_t{4}}},
         std::nullopt},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(DeviceStateFile::fromPlist(withKeys(cases[i].keys)).fileSystemSpace,
                  cases[i].expected)
            << "case " << i;
    }
}

TEST(HostNotifications, PostedNamesAreRecordedInOrderAndSurviveStateChanges) {
    FakeHost host;
    RecordingObserver observer;
    host.addObserver(&observer);
    host.postNotification("com.apple.springboard-screenPrefsChanged");
    host.postNotification("com.apple.locationd/Prefs");
    // A state written whole (as a fresh reading is) keeps the record.
    DeviceState state;
    // This state is built from scratch and its own list of posted names is empty, so the host has
    // to carry the old list over when it takes the state.
    state.brightness = 0.2f;
    host.setDeviceState(state);
    const std::vector<std::string> expected = {"com.apple.springboard-screenPrefsChanged",
                                               "com.apple.locationd/Prefs"};
    EXPECT_EQ(host.deviceState().postedNotifications, expected);
    EXPECT_FLOAT_EQ(host.deviceState().brightness, 0.2f);
    // The observer was added before the two posts, yet it holds a single event: the posts announce
    // nothing here, and only setDeviceState does.
    EXPECT_EQ(observer.events, std::vector<std::string>{"device"});

    const PlistValue described = DeviceStateFile::describe(host.deviceState());
    ASSERT_NE(described.find("PostedNotifications"), nullptr);
    ASSERT_EQ(described.find("PostedNotifications")->array().size(), 2u);
    EXPECT_EQ(described.find("PostedNotifications")->array()[1].asString(),
              "com.apple.locationd/Prefs");
    // Never written to device.plist.
    EXPECT_EQ(DeviceStateFile::toPlist(host.deviceState()).find("PostedNotifications"), nullptr);
}

TEST(HostNotifications, OnlyTheLatestAreKept) {
    FakeHost host;
    const size_t kept = DeviceState::kPostedNotificationsKept;
    // Posts n0 up to n(kept + 2), three more than fit, so n0, n1 and n2 are dropped and n3 becomes
    // the oldest name left.
    for (size_t i = 0; i < kept + 3; ++i) host.postNotification("n" + std::to_string(i));
    const std::vector<std::string>& posted = host.deviceState().postedNotifications;
    ASSERT_EQ(posted.size(), kept);
    EXPECT_EQ(posted.front(), "n3");
    EXPECT_EQ(posted.back(), "n" + std::to_string(kept + 2));
}

}  // namespace lumora
