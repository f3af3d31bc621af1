/*
 * Drives the state behind the region menu: a typed name goes to a lookup callback, its answer
 * fills in the place or the messages, and OK writes the region to a plist that the weather feed's
 * address is built from. The fixture tests use the real WeatherService with a loopback server, and
 * answers arrive when the test drains the queue. The plain tests pass a callback that counts calls
 * or answers at once, or an empty one where nothing is looked up.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "base/FileUtil.h"
#include "base/MainQueue.h"
#include "support/DataDirectory.h"
#include "support/WeatherServer.h"
#include "weathermodel/RegionChoice.h"
#include "weathermodel/RegionFile.h"
#include "weathermodel/WeatherService.h"

namespace lumora {
namespace {

const std::string kWeatherData = std::string(LUMORA_TEST_DATA_DIR) + "/weather";

// The menu's lookups against the loopback server, answered on a private main queue.
class RegionChoiceTest : public testing::Test {
protected:
    // The callback holds the fixture's this pointer, so the returned choice must not outlive the
    // test that made it.
    RegionChoice makeChoice(PlistDict region) {
        return RegionChoice(
            std::move(region), [this](const std::string& text, RegionChoice::LookupDone done) {
                service_.lookupPlace(forwardLookupUrl(server_.url("/yql"), text), std::move(done));
            });
    }
    // Call this right after returnPressed, before anything else drains the queue: the answer is
    // handed over inside drain, so until then the choice is still searching. The loop ends when
    // the answer clears that state.
    void finishLookup(RegionChoice& choice) {
        EXPECT_TRUE(choice.searching()) << "the menu shows that it is searching";
        while (choice.searching()) {
            queue_.drain(0);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    test::LogCapture log_;
    test::WeatherServer server_{kWeatherData};
    // The queue is declared before the service, which takes a reference to it. Destruction runs in
    // reverse, so the service goes before the queue and the server.
    MainQueue queue_;
    WeatherService service_{queue_};
};

TEST_F(RegionChoiceTest, TheLookupsThreeOutcomes) {
    struct Case {
        const char* typed;
        bool geoDown;
        const char* found;
        const char* woeid;
        const char* highMessage;  // nullptr: none
        const char* lowMessage;
    };
    for (Case c :
         {Case{"Sunnyvale", false, "Sunnyvale, California, United States", "2502265", nullptr,
               nullptr},
          Case{"Nowhere", false, "Unknown", "???", "Unable to find \"Nowhere\"!!", nullptr},
          Case{"Sunnyvale", true, "Unknown", "???", "Unable to find \"Sunnyvale\"!!",
               "Can't access Yahoo! geo database!!"}}) {
        // Set on every pass, since the server is shared by the cases and would otherwise keep the
        // last one's state.
        server_.setGeoDown(c.geoDown);
        RegionChoice choice = makeChoice(defaultRegion());
        choice.returnPressed(c.typed);
        finishLookup(choice);
        EXPECT_EQ(choice.foundLocation().text, c.found) << c.typed;
        EXPECT_EQ(choice.woeid().text, c.woeid) << c.typed;
        EXPECT_EQ(choice.userInput(), c.typed);
        EXPECT_EQ(choice.highMessage().has_value(), c.highMessage != nullptr) << c.typed;
        // The check above has already reported a mismatch; this guard keeps a missing message from
        // being dereferenced.
        if (c.highMessage && choice.highMessage()) {
            EXPECT_EQ(choice.highMessage()->text, c.highMessage);
        }
        EXPECT_EQ(choice.message().has_value(), c.lowMessage != nullptr) << c.typed;
        if (c.lowMessage && choice.message()) {
            EXPECT_EQ(choice.message()->text, c.lowMessage);
        }
    }
}

TEST_F(RegionChoiceTest, CelsiusThenOkWritesTheFileAndTheFeedAsksForC) {
    test::TempDirectory directory;
    RegionChoice choice = makeChoice(defaultRegion());
    choice.returnPressed("Sunnyvale");
    finishLookup(choice);
    choice.setUnitsF(false);
    ASSERT_TRUE(choice.save(directory.file("region.plist")));
    auto saved = readRegionFile(directory.file("region.plist"));
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->at("unitsF"), PlistValue(false));
    // The file holds the identifier as an integer, though the menu shows it as text.
    EXPECT_EQ(saved->at("WOEID"), PlistValue(int64_t{2502265}));
    EXPECT_EQ(saved->at("userInput"), PlistValue("Sunnyvale"));

    std::optional<WeatherReport> report;
    bool done = false;
    // The callback writes to locals by reference, so the loop below has to see done before the
    // test goes on.
    service_.fetchFeed(*weatherFeedUrl(server_.url("/forecastrss"), *saved), {},
                       [&](std::optional<WeatherReport> r) {
                           report = std::move(r);
                           done = true;
                       });
    while (!done) {
        queue_.drain(0);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The lookup used the same server earlier, so the feed request is the last one. Its w comes
    // from the saved WOEID and its u=c from unitsF being false.
    EXPECT_EQ(server_.requests().back(), "/forecastrss?w=2502265&u=c");
    ASSERT_TRUE(report.has_value());
    EXPECT_EQ(report->temperatureUnit, "C");
}

TEST_F(RegionChoiceTest, AFailedLookupThenOkSavesOnlyTheFirstThreeKeys) {
    test::TempDirectory directory;
    // Starts from a valid place, to show that a failed lookup clears the flag and that the old
    // city is not written. The unitsF in the expected file is the default, untouched here.
    PlistDict known = defaultRegion();
    known["isLocationValid"] = true;
    known["city"] = "Oslo";
    RegionChoice choice = makeChoice(known);
    choice.returnPressed("Nowhere");
    finishLookup(choice);
    ASSERT_TRUE(choice.save(directory.file("region.plist")));
    EXPECT_EQ(readRegionFile(directory.file("region.plist")),
              (PlistDict{{"isLocationValid", false}, {"userInput", "Nowhere"}, {"unitsF", true}}));
}

// OK on a disk that takes no file: the menu stays open once to say the choice was not saved,
// the weather reads the choice for the rest of the run, and the first read or write of
// region.plist that succeeds saves it.
TEST_F(RegionChoiceTest, AChoiceThatCannotBeSavedIsKeptForTheRunAndSavedLater) {
    test::TempDirectory directory;
    const std::string path = directory.file("later/region.plist");  // no folder: writes fail
    RegionChoice choice = makeChoice(defaultRegion());
    choice.returnPressed("Sunnyvale");
    finishLookup(choice);
    choice.setUnitsF(false);
    // The same write fails both times, but only the first OK holds the menu open; the second
    // closes it with the choice still unsaved.
    EXPECT_EQ(choice.confirm(path), RegionChoice::Confirmed::StayOpen);
    ASSERT_TRUE(choice.highMessage().has_value());
    EXPECT_EQ(choice.highMessage()->text, RegionChoice::kNotSavedMessage);
    EXPECT_EQ(choice.confirm(path), RegionChoice::Confirmed::Close);
    EXPECT_TRUE(regionFileUnsaved(path));
    EXPECT_EQ(readRegionFile(path), choice.region());

    ASSERT_TRUE(createDirectories(directory.file("later")));
    // With the folder in place, this read is what writes the pending choice, so the unsaved check
    // must come after it.
    EXPECT_EQ(readRegionFile(path), choice.region());
    EXPECT_FALSE(regionFileUnsaved(path));
    // Reads the file directly, past any choice held in memory, which proves that the region
    // reached the disk.
    std::optional<PlistValue> saved = readPlistFile(path);
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->dict(), choice.region());
    EXPECT_EQ(saved->dict().at("unitsF"), PlistValue(false));
}

TEST(RegionChoice, AnEmptyNameAsksForOneAndMessagesFadeOutAfterFourSeconds) {
    int lookups = 0;
    // This callback only counts and never answers, so a lookup started by mistake would also leave
    // the choice searching.
    RegionChoice choice(defaultRegion(),
                        [&](const std::string&, RegionChoice::LookupDone) { ++lookups; });
    choice.returnPressed("");
    EXPECT_EQ(lookups, 0);
    EXPECT_FALSE(choice.searching());
    ASSERT_TRUE(choice.highMessage().has_value());
    EXPECT_EQ(choice.highMessage()->text, "You must name a location!");
    // The message is still opaque after 2 s and at half strength after 3 s. Steps of 2, 1 and 1
    // add up to exactly 4 in floating point, so the third update lands on the limit itself, where
    // the message still exists; the extra 0.01 s removes it.
    choice.update(2.0f);
    EXPECT_FLOAT_EQ(choice.highMessage()->alpha(), 1.0f);
    choice.update(1.0f);
    EXPECT_FLOAT_EQ(choice.highMessage()->alpha(), 0.5f);
    choice.update(1.0f);
    EXPECT_TRUE(choice.highMessage().has_value()) << "dropped only after 4 s";
    choice.update(0.01f);
    EXPECT_FALSE(choice.highMessage().has_value());
}

TEST(RegionChoice, AnUnreachableServiceIsNamedByTheProvidersMessage) {
    RegionChoice choice(
        defaultRegion(),
        [](const std::string&, RegionChoice::LookupDone done) {
            // Answers before returnPressed has returned, so the choice must already be ready for
            // the result when it calls the lookup.
            done(PlaceLookupOutcome::Unreachable, std::nullopt);
        },
        "Can't access the place search!!");
    choice.returnPressed("Oslo");
    EXPECT_FALSE(choice.searching());
    ASSERT_TRUE(choice.message().has_value());
    EXPECT_EQ(choice.message()->text, "Can't access the place search!!");
}

TEST(RegionChoice, AFoundPlaceKeepsItsPosition) {
    RegionChoice choice(defaultRegion(), [](const std::string&, RegionChoice::LookupDone done) {
        PlaceLookupResult found;
        found.isLocationValid = true;
        found.city = "Oslo";
        found.woeid = 3143244;
        found.latitude = 59.91273;
        found.longitude = 10.74609;
        done(PlaceLookupOutcome::Found, found);
    });
    choice.returnPressed("Oslo");
    // The position is compared exactly, so rounding it or storing it as text would fail here.
    EXPECT_EQ(choice.region().at("latitude"), PlistValue(59.91273));
    EXPECT_EQ(choice.region().at("longitude"), PlistValue(10.74609));
    EXPECT_EQ(choice.woeid().text, "3143244");
}

TEST(RegionChoice, ThePlaceNameRules) {
    struct Case {
        PlistDict entries;
        const char* text;
        bool known;
    };
    // The state shows only beside a country: city and state give just "A", and a state alone
    // counts as unknown, while a country alone is enough.
    for (const Case& c :
         {Case{{{"city", "A"}, {"state", "B"}, {"country", "C"}}, "A, B, C", true},
          Case{{{"city", "A"}, {"country", "C"}}, "A, C", true},
          Case{{{"city", "A"}, {"state", "B"}}, "A", true},
          Case{{{"state", "B"}, {"country", "C"}}, "B, C", true},
          Case{{{"country", "C"}}, "C", true}, Case{{{"state", "B"}}, "Unknown", false}}) {
        PlistDict region = c.entries;
        region["isLocationValid"] = true;
        RegionChoice choice(region, {});
        EXPECT_EQ(choice.foundLocation().text, c.text);
        EXPECT_EQ(choice.foundLocation().known, c.known);
    }
    // The city is present, but a false isLocationValid outranks it, so the place still reads as
    // unknown.
    RegionChoice invalid({{"isLocationValid", false}, {"city", "A"}}, {});
    EXPECT_EQ(invalid.foundLocation().text, "Unknown");
    EXPECT_EQ(invalid.woeid().text, "???");
    EXPECT_FALSE(invalid.woeid().known);
}

}  // namespace
}  // namespace lumora
