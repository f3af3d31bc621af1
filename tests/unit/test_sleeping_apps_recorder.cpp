/*
 * Launches, minimises and quits apps on a fake host and reads the property list that the recorder
 * writes in answer. The recorder is registered as an observer of the host, and takes its time from
 * a clock the tests set, so the expected dates and times are exact. A test sets the time first,
 * then triggers the event, then looks fields up in the file.
 */
#include <gtest/gtest.h>

#include "base/FileUtil.h"
#include "hooks/SleepingAppsRecorder.h"
#include "support/FakeHost.h"
#include "support/TempDirectory.h"

using namespace lumora;

namespace {

std::tm at(int day, int month, int year, int hour, int minute, int second) {
    std::tm time{};
    time.tm_mday = day;
    // std::tm counts months from 0 and years from 1900, so 14 December 2026 is stored as month 11
    // and year 126.
    time.tm_mon = month - 1;
    time.tm_year = year - 1900;
    time.tm_hour = hour;
    time.tm_min = minute;
    time.tm_sec = second;
    return time;
}

class SleepingAppsRecorderTest : public ::testing::Test {
protected:
    void SetUp() override {
        host.addStoreApp("com.example.chess", "Chess", 6014, "Games");
        host.addBuiltInApp("com.apple.mobilemail", "Mail");
        host.addBuiltInApp("com.apple.springboard", "SpringBoard");
        host.addObserver(&recorder);
    }
    // A file that is absent or does not parse gives a default value, so a lookup can run before
    // anything was recorded.
    PlistValue file() const { return readPlistFile(path).value_or(PlistValue()); }
    std::string field(const std::string& id, const std::string& key) const {
        // The copy must live to the end of the function, since entry and value point into it. The
        // text is returned by value for the same reason.
        PlistValue apps = file();
        const PlistValue* entry = apps.find(id);
        const PlistValue* value = entry ? entry->find(key) : nullptr;
        return value ? value->asString() : "<none>";
    }

    test::TempDirectory temp;
    // Members are built in the order they are declared, so path must stay above recorder, whose
    // initialiser reads it.
    std::string path = temp.path() + "/sleepingApps.plist";
    std::tm now = at(14, 12, 2026, 9, 5, 7);
    FakeHost host;
    // The clock captures the fixture and not the time, so a test that assigns now changes what the
    // recorder sees at its next event.
    SleepingAppsRecorder recorder{path, [this] { return now; }};
};

}  // namespace

TEST(SleepingAppsRecorderFormat, EnglishDatesAndZeroPaddedTimes) {
    EXPECT_EQ(SleepingAppsRecorder::formatDate(at(14, 12, 2026, 0, 0, 0)), "14 Dec 2026");
    EXPECT_EQ(SleepingAppsRecorder::formatDate(at(5, 1, 2027, 0, 0, 0)), "05 Jan 2027");
    EXPECT_EQ(SleepingAppsRecorder::formatTime(at(1, 1, 2026, 9, 5, 7)), "09:05:07");
    EXPECT_EQ(SleepingAppsRecorder::formatTime(at(1, 1, 2026, 23, 59, 0)), "23:59:00");
}

TEST_F(SleepingAppsRecorderTest, KeepsFirstStartAndLatestMinimise) {
    host.launchApplication("com.example.chess");
    now = at(14, 12, 2026, 10, 0, 0);
    host.returnToHomeScreen();
    now = at(15, 12, 2026, 8, 30, 0);
    // This second launch, a day later, must change neither the first start nor the minimise time
    // already on file.
    host.launchApplication("com.example.chess");
    EXPECT_EQ(field("com.example.chess", "startedRunningDate"), "14 Dec 2026");
    EXPECT_EQ(field("com.example.chess", "startedRunningTime"), "09:05:07");
    EXPECT_EQ(field("com.example.chess", "lastMinimizedDate"), "14 Dec 2026");
    EXPECT_EQ(field("com.example.chess", "lastMinimizedTime"), "10:00:00");

    // The clock still shows 15 December, 08:30, so this minimise replaces the earlier one while
    // the start stays.
    host.returnToHomeScreen();
    EXPECT_EQ(field("com.example.chess", "lastMinimizedDate"), "15 Dec 2026");
    EXPECT_EQ(field("com.example.chess", "lastMinimizedTime"), "08:30:00");
    EXPECT_EQ(field("com.example.chess", "startedRunningTime"), "09:05:07");
}

TEST_F(SleepingAppsRecorderTest, QuitRemovesOnlyThatEntry) {
    host.launchApplication("com.example.chess");
    host.launchApplication("com.apple.mobilemail");
    host.quitApplication("com.example.chess");
    EXPECT_FALSE(file().find("com.example.chess"));
    EXPECT_EQ(field("com.apple.mobilemail", "startedRunningTime"), "09:05:07");
}

TEST_F(SleepingAppsRecorderTest, MissingOrBrokenFileCountsAsEmpty) {
    // Three states of the file: absent in the first pass, where nothing is written; text that is
    // no property list; and a valid list whose root is an array instead of a dictionary.
    for (const char* contents : {"", "not a property list", "<plist><array/></plist>"}) {
        if (*contents) {
            ASSERT_TRUE(writeFileAtomically(path, contents));
        }
        host.launchApplication("com.apple.mobilemail");
        // One entry means the launch was recorded on top of nothing, with no leftover from the
        // broken contents.
        EXPECT_EQ(file().dict().size(), 1u) << contents;
        EXPECT_EQ(field("com.apple.mobilemail", "startedRunningDate"), "14 Dec 2026");
        // Quitting ends the app, so the next pass starts with a new launch.
        host.quitApplication("com.apple.mobilemail");
    }
}

TEST_F(SleepingAppsRecorderTest, SpringBoardIsNeverRecorded) {
    host.launchApplication("com.apple.springboard");
    // The minimise is sent straight to the recorder, so the check does not depend on the host
    // passing it on.
    recorder.appMinimized("com.apple.springboard");
    EXPECT_TRUE(file().dict().empty());
}
