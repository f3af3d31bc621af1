/*
 * Runs the region menu from opening to saving: tapping unit boxes, typing a place, looking it up
 * and writing region.plist. The providers point at a closed local port, so each lookup that is
 * waited for fails in a known way without a network. A lookup's answer comes back through the
 * fixture's queue, which the tests drain by hand, and fades, shift and messages advance only when
 * a test passes in frame time. Tests on the tall screen must set the height to 568 before they
 * tap.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "base/MainQueue.h"
#include "menus/RegionMenu.h"
#include "net/HttpClient.h"
#include "support/DataDirectory.h"
#include "support/TempDirectory.h"
#include "text/TextInput.h"
#include "weathermodel/FeedProvider.h"
#include "weathermodel/ForecastCache.h"
#include "weathermodel/OpenMeteoProvider.h"
#include "weathermodel/RegionFile.h"

namespace lumora {
namespace {

// Nothing listens on the discard port, so every lookup ends as "unreachable".
const char* kClosedGeoEndpoint = "http://127.0.0.1:9/yql";
const char* kClosedFeedEndpoint = "http://127.0.0.1:9/forecastrss";

// Serves both as the region a menu opens with and as the base for the expected file contents, so
// its keys have to match what the menu writes.
PlistDict knownPlace() {
    return {{"isLocationValid", true},  {"userInput", "Sunnyvale"}, {"unitsF", true},
            {"city", "Sunnyvale"},      {"state", "California"},    {"country", "United States"},
            {"WOEID", int64_t(2502265)}};
}

// The touch areas of both screens, in landscape screen points.
struct ScreenPoints {
    int height;
    float changeX, okX, fBoxX, cBoxX;
};
// Only x differs between the screens: the unit boxes are tapped at y 240 and the buttons at y 300
// on both. Most tests use the second row and so need the height 568.
constexpr ScreenPoints kScreens[] = {{480, 137, 343, 58, 384}, {568, 181, 387, 69, 460}};

class RegionMenuTest : public ::testing::Test {
protected:
    void TearDown() override { Menu::setScreenHeight(savedHeight_); }

    // The menu starts as fully faded in, because "OK" does not react before that. It saves into
    // the fixture's temporary directory.
    std::unique_ptr<RegionMenu> makeMenu(const PlistDict& region) {
        auto menu = std::make_unique<RegionMenu>(
            region, std::make_unique<FeedProvider>(kClosedFeedEndpoint, kClosedGeoEndpoint, queue_),
            directory_.file("region.plist"));
        menu->setFinishedFadingIn(true);
        return menu;
    }
    // True means that the menu is finished, which these tests see only after an accepted "OK";
    // every other tap answers false.
    static bool tap(RegionMenu& menu, float x, float y) {
        menu.beganTapAtLocation(x, y);
        return menu.endedTap();
    }
    // Frames until the cross-fade ends.
    static void finishCrossFade(RegionMenu& menu) {
        // At most 70 frames, a little over a second, so a fade that never ends fails the check
        // below instead of looping forever.
        for (int frame = 0; frame < 70 && menu.crossFading(); ++frame) {
            menu.updateSinceLastUpdate(1 / 60.0f);
        }
        ASSERT_FALSE(menu.crossFading());
    }
    // The answer waits in the queue until somebody drains it, so this thread has to do so between
    // its short sleeps.
    void waitForLookup(RegionMenu& menu) {
        while (menu.choice().searching()) {
            queue_.drain(0);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // "Change", then a typed text and return.
    void typePlace(RegionMenu& menu, const std::string& text) {
        // Uses the tall screen's point, so the caller sets the height to 568 first. The text input
        // exists only once "Change" was accepted.
        ASSERT_FALSE(tap(menu, kScreens[1].changeX, 300));
        ASSERT_NE(menu.textInput(), nullptr);
        finishCrossFade(menu);
        menu.textInput()->setText(text);
        menu.returnPressed();
    }

    // Looks for the text anywhere in a line, so the rest of the message does not matter.
    bool logged(const std::string& text) const {
        for (const std::string& line : log_.lines) {
            if (line.find(text) != std::string::npos) return true;
        }
        return false;
    }

    int savedHeight_ = Menu::screenHeight();
    test::LogCapture log_;
    test::TempDirectory directory_;
    // Handed to the providers. The menus that own them are locals of the tests and go before the
    // fixture's members do.
    MainQueue queue_;
};

TEST_F(RegionMenuTest, OpensWithTheCurrentPlaceOrUnknownInDarkRed) {
    const struct {
        PlistDict region;
        const char* found;
        const char* woeid;
        float woeidRed;
    } cases[] = {{knownPlace(), "Sunnyvale, California, United States", "2502265", 0},
                 {defaultRegion(), "Unknown", "???", 0.7f}};
    for (const auto& c : cases) {
        auto menu = makeMenu(c.region);
        EXPECT_EQ(menu->mode(), 0);
        EXPECT_EQ(menu->foundLocationText().text, c.found);
        const MenuText woeid = menu->text(RegionMenu::kWOEIDCaption);
        EXPECT_EQ(woeid.text, c.woeid);
        EXPECT_FLOAT_EQ(woeid.color.r, c.woeidRed);
        EXPECT_EQ(menu->drawnBoxes().size(), 5u) << "the entry field only while typing";
        EXPECT_EQ(menu->drawnTexts().size(), 7u);
    }
}

TEST_F(RegionMenuTest, TouchAreasOnBothScreens) {
    for (const ScreenPoints& screen : kScreens) {
        Menu::setScreenHeight(screen.height);
        auto menu = makeMenu(knownPlace());
        // The known place starts in Fahrenheit, so the Celsius box has to be tapped first;
        // otherwise a missed tap on the other box would go unnoticed.
        EXPECT_FALSE(tap(*menu, screen.cBoxX, 240)) << screen.height;
        EXPECT_FALSE(menu->choice().unitsF()) << screen.height;
        EXPECT_FALSE(tap(*menu, screen.fBoxX, 240)) << screen.height;
        EXPECT_TRUE(menu->choice().unitsF()) << screen.height;
        // Beside the buttons nothing happens.
        EXPECT_FALSE(tap(*menu, screen.height / 2.0f, 300)) << screen.height;
        // Half the height, 240 or 284, lies between "Change" at 137 or 181 and "OK" at 343 or 387,
        // so the unchanged mode shows that the tap missed both.
        EXPECT_EQ(menu->mode(), 0);
        EXPECT_FALSE(tap(*menu, screen.changeX, 300)) << screen.height;
        EXPECT_EQ(menu->mode(), 1) << screen.height;
        EXPECT_NE(menu->textInput(), nullptr);
        EXPECT_EQ(menu->drawnBoxes().size(), 5u);
    }
}

TEST_F(RegionMenuTest, OKWaitsForTheFadeInThenWritesTheChoice) {
    Menu::setScreenHeight(568);
    auto menu = makeMenu(knownPlace());
    menu->setFinishedFadingIn(false);
    EXPECT_FALSE(tap(*menu, kScreens[1].okX, 300)) << "still fading in";
    // A refused "OK" must not have written anything either.
    EXPECT_FALSE(readRegionFile(directory_.file("region.plist")));
    menu->setFinishedFadingIn(true);
    EXPECT_FALSE(tap(*menu, kScreens[1].cBoxX, 240));
    EXPECT_TRUE(tap(*menu, kScreens[1].okX, 300));
    // The file is compared whole: the unit changes and every other key has to come through
    // untouched.
    PlistDict expected = knownPlace();
    expected["unitsF"] = false;
    EXPECT_EQ(readRegionFile(directory_.file("region.plist")), expected);
}

TEST_F(RegionMenuTest, TypingStartsEmptyWithShiftWhenNoPlaceIsKnown) {
    Menu::setScreenHeight(568);
    auto menu = makeMenu(defaultRegion());
    ASSERT_FALSE(tap(*menu, kScreens[1].changeX, 300));
    ASSERT_NE(menu->textInput(), nullptr);
    EXPECT_EQ(menu->textInput()->text(), "");
    EXPECT_EQ(menu->fadeIn(), RegionMenu::kTypingGroup);
    // Shift is handed to the input by the frame update, not by the tap on "Change", so one frame
    // has to pass before it can be seen.
    menu->updateSinceLastUpdate(1 / 60.0f);
    EXPECT_TRUE(menu->textInput()->shift());
    // While typing, taps on the menu do nothing.
    EXPECT_FALSE(tap(*menu, kScreens[1].cBoxX, 240));
    EXPECT_TRUE(menu->choice().unitsF());
}

// The keyboard asks for shift from inside the input while the frame update hands it over: both
// paths take the input's and the menu's locks, which must nest one way only (ThreadSanitizer
// reported the two orders as an inversion when the update held the menu's lock throughout).
TEST_F(RegionMenuTest, ShiftFollowsWhatIsTypedAndErased) {
    Menu::setScreenHeight(568);
    auto menu = makeMenu(defaultRegion());
    ASSERT_FALSE(tap(*menu, kScreens[1].changeX, 300));
    TextInput* input = menu->textInput();
    ASSERT_NE(input, nullptr);
    menu->updateSinceLastUpdate(1 / 60.0f);
    // Shift is on at this point, so the small letter arrives as "P".
    input->typeText("p");
    menu->updateSinceLastUpdate(1 / 60.0f);
    EXPECT_EQ(input->text(), "P");
    EXPECT_FALSE(input->shift()) << "a capital was typed: the next letter is small";
    input->deleteBackward();
    menu->updateSinceLastUpdate(1 / 60.0f);
    EXPECT_EQ(input->text(), "");
    EXPECT_TRUE(input->shift()) << "an empty entry starts with a capital";
}

TEST_F(RegionMenuTest, ReturnWithAnEmptyEntryAsksForAName) {
    Menu::setScreenHeight(568);
    auto menu = makeMenu(defaultRegion());
    // The entry is empty, so no lookup starts and the menu stays in typing mode.
    typePlace(*menu, "");
    EXPECT_EQ(menu->mode(), 1);
    EXPECT_NE(menu->textInput(), nullptr) << "the keyboard stays";
    ASSERT_TRUE(menu->choice().highMessage());
    EXPECT_EQ(menu->choice().highMessage()->text, "You must name a location!");
    EXPECT_FALSE(menu->choice().searching());
}

// The lookup runs on the worker: the menu goes on taking frames and the unit boxes while it
// searches, but "Change" and "OK" wait for the answer.
TEST_F(RegionMenuTest, SearchingKeepsTheMenuResponsive) {
    Menu::setScreenHeight(568);
    auto menu = makeMenu(knownPlace());
    typePlace(*menu, "Cupertino");
    EXPECT_EQ(menu->mode(), 0);
    EXPECT_EQ(menu->textInput(), nullptr);
    ASSERT_TRUE(menu->choice().searching());
    EXPECT_EQ(menu->foundLocationText().text, "Searching...");
    EXPECT_EQ(menu->userInputText(), "Cupertino");
    EXPECT_EQ(menu->text(RegionMenu::kWOEIDCaption).text, "...");
    finishCrossFade(*menu);
    // Both refusals depend on a lookup that is still running, so they are checked only while that
    // is so.
    if (menu->choice().searching()) {
        EXPECT_FALSE(tap(*menu, kScreens[1].okX, 300));
        EXPECT_FALSE(tap(*menu, kScreens[1].changeX, 300));
        EXPECT_EQ(menu->mode(), 0);
    }
    // Changes the unit in the middle of the search; the check after the answer shows that a failed
    // lookup does not put the old unit back.
    EXPECT_FALSE(tap(*menu, kScreens[1].cBoxX, 240));
    waitForLookup(*menu);
    menu->updateSinceLastUpdate(1 / 60.0f);
    EXPECT_EQ(menu->foundLocationText().text, "Unknown");
    EXPECT_EQ(menu->text(RegionMenu::kWOEIDCaption).text, "???");
    ASSERT_TRUE(menu->choice().message());
    EXPECT_EQ(menu->choice().message()->text, "Can't access Yahoo! geo database!!");
    EXPECT_FALSE(menu->choice().unitsF()) << "the unit ticked while searching stays";
    EXPECT_TRUE(logged("Error parsing Location XML"));
    // "OK" works again once the search is over, even though no place was found.
    EXPECT_TRUE(tap(*menu, kScreens[1].okX, 300));
    const auto written = readRegionFile(directory_.file("region.plist"));
    ASSERT_TRUE(written);
    // Only three keys are left. The city, state, country and WOEID of the earlier place are gone,
    // so the file cannot pair the new text with the old place.
    EXPECT_EQ(
        *written,
        (PlistDict{{"isLocationValid", false}, {"userInput", "Cupertino"}, {"unitsF", false}}));
}

// The service goes with the menu: an answer that arrives later is not handled (it would log
// the unreachable service) and touches nothing of the closed menu.
TEST_F(RegionMenuTest, ClosingWhileALookupRunsDropsItsAnswer) {
    Menu::setScreenHeight(568);
    auto menu = makeMenu(knownPlace());
    typePlace(*menu, "Cupertino");
    ASSERT_TRUE(menu->choice().searching());
    menu.reset();
    // Waits for the request itself, because the menu that could say whether it is searching no
    // longer exists.
    while (HttpClient::requestsInFlight() > 0) {
        queue_.drain(0);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The last request may end after the loop's final drain, so whatever it queued still has to
    // run before the log is checked.
    queue_.drain(0);
    // SearchingKeepsTheMenuResponsive gets this very line from the same endpoint, so its absence
    // shows that the answer was dropped.
    EXPECT_FALSE(logged("Error parsing Location XML"));
}

// The keyless provider names its own service when it cannot be reached.
TEST_F(RegionMenuTest, TheKeylessProvidersUnreachableMessage) {
    Menu::setScreenHeight(568);
    WeatherEndpoints closed;
    closed.geocodingURL = "http://127.0.0.1:9/v1/search";
    // Built by hand because makeMenu always supplies the other provider.
    auto menu = std::make_unique<RegionMenu>(
        knownPlace(),
        std::make_unique<OpenMeteoProvider>(closed, std::make_shared<ForecastCache>(), queue_),
        directory_.file("region.plist"));
    menu->setFinishedFadingIn(true);
    typePlace(*menu, "Cupertino");
    waitForLookup(*menu);
    ASSERT_TRUE(menu->choice().message());
    EXPECT_EQ(menu->choice().message()->text, "Can't access the Open-Meteo place search!!");
    EXPECT_EQ(menu->foundLocationText().text, "Unknown");
    EXPECT_TRUE(logged("Place search unavailable"));
}

// The window draws the menu again only while it announces a change: a cross-fade and a message
// every frame, the cursor's next blink while a place is typed, nothing at rest.
TEST_F(RegionMenuTest, AnnouncesFadesMessagesAndTheCursorsBlink) {
    constexpr float kFrame = 1.0f / 60;
    Menu::setScreenHeight(568);
    auto menu = makeMenu(knownPlace());
    EXPECT_EQ(menu->motionDemand().changeIn, SceneDemand::kNever);
    ASSERT_FALSE(tap(*menu, kScreens[1].changeX, 300));
    EXPECT_TRUE(menu->motionDemand().animates()) << "the entry fades in";
    finishCrossFade(*menu);
    // With the fade over, only the cursor is left to change. The time must exceed 0.1 so that the
    // step below stays short of the blink, which would start a new countdown: 0.4 has to become
    // 0.3, for example.
    const double blink = menu->motionDemand().changeIn;
    EXPECT_GT(blink, 0.1);
    EXPECT_LE(blink, RegionMenu::kCursorBlinkSeconds);
    menu->updateSinceLastUpdate(0.1f);
    EXPECT_NEAR(menu->motionDemand().changeIn, blink - 0.1, 1e-4);

    // A known place may have filled the entry, and only an empty one makes return ask for a name.
    menu->textInput()->setText("");
    menu->returnPressed();  // asks for a name
    EXPECT_TRUE(menu->motionDemand().animates());
    // Four seconds of frames and one more, so that rounding in the summed frame times cannot leave
    // the message standing.
    for (int frame = 0; frame < 4 * 60 + 1; ++frame) menu->updateSinceLastUpdate(kFrame);
    EXPECT_FALSE(menu->choice().highMessage());
    // Not compared with kNever: typing goes on after the empty entry, so the cursor's next blink
    // is still to come.
    EXPECT_FALSE(menu->motionDemand().animates());
}

}  // namespace
}  // namespace lumora
