/*
 * Follows the weather tab from region.plist to the address it would fetch. The region is loaded
 * into state shared by the tab class, the tabs are read into a strip, and a reload passes a
 * changed file on to the tabs already there. Which service is asked depends on the provider
 * setting, and the form of the address on the place and unit in the file. Settings, tab strip and
 * class state are all global, so the fixture sets them up before each test and restores them after
 * it.
 */
#include <gtest/gtest.h>

#include "base/FileUtil.h"
#include "base/Paths.h"
#include "base/Settings.h"
#include "support/DataDirectory.h"
#include "tabs/Tab.h"
#include "tabs/TabWeather.h"
#include "weathermodel/RegionFile.h"

using namespace lumora;

namespace {

// The weather tab's region handling without GL: region.plist in a fresh data directory, the
// services' endpoints a closed loopback port (so no request ever leaves the machine).
class TabWeatherRegion : public testing::Test {
protected:
    void SetUp() override {
        // The feed provider is the starting point; tests of other providers change this setting
        // before they load the region.
        Settings::setString(settings::kWeatherProvider, settings::kWeatherProviderFeed);
        Settings::setString(settings::kWeatherFeedURL, "http://127.0.0.1:9/forecastrss");
        Settings::setString(settings::kForecastURL, "http://127.0.0.1:9/v1/forecast");
        Settings::setString(settings::kReverseGeocodingURL, "http://127.0.0.1:9/reverse");
        TabWeather::classState().reset();
    }
    void TearDown() override {
        Tab::removeAllTabs();
        TabWeather::classState().reset();
        for (const char* key : {settings::kWeatherProvider, settings::kWeatherFeedURL,
                                settings::kForecastURL, settings::kReverseGeocodingURL}) {
            // Restores the built-in defaults, not the values found before the test.
            Settings::setString(key, Settings::defaults()[key].asString());
        }
    }
    TabWeather* firstWeatherTab() {
        Tab::readTabInfoFromPList(Paths::dataPath("tabs.plist"));
        // Relies on the strip having at least one tab, with the weather tab in front. The cast
        // gives null for another kind of tab, so callers check the result before using it.
        return dynamic_cast<TabWeather*>(Tab::strip().allTabs().front().get());
    }

    test::ScopedDataDirectory data_;
    test::LogCapture log_;
};

TEST_F(TabWeatherRegion, AMissingFileIsWrittenWithTheDefaultsAndNoPositionKeepsThem) {
    TabWeather::loadRegionInfoFromPlist();
    // The defaults must be both in the file and in memory, so the next start finds the same
    // region.
    EXPECT_EQ(readRegionFile(Paths::dataPath("region.plist")), defaultRegion());
    EXPECT_EQ(TabWeather::regionInfoPlistDictionary(), defaultRegion());
    EXPECT_FALSE(TabWeather::weatherUrl().has_value());
    ASSERT_FALSE(log_.lines.empty());
    EXPECT_EQ(log_.lines.back(), "Lumora: Error determining current location");
}

TEST_F(TabWeatherRegion, ANegativeAccuracyLooksNothingUp) {
    // The accuracy of -1 marks the position as unusable, although 10 and 20 would be valid
    // coordinates. The first-run object exists but starts no lookup, and the file keeps the
    // defaults.
    TabWeather::setPositionSource([] { return GeoPosition{10, 20, -1}; });
    TabWeather::loadRegionInfoFromPlist();
    ASSERT_NE(TabWeather::classState().firstRun, nullptr);
    EXPECT_FALSE(TabWeather::classState().firstRun->running());
    EXPECT_EQ(readRegionFile(Paths::dataPath("region.plist")), defaultRegion());
}

TEST_F(TabWeatherRegion, ReloadingReadsTheFileAgainAndAsksForTheChosenUnit) {
    TabWeather::loadRegionInfoFromPlist();
    Tab::readTabInfoFromPList(Paths::dataPath("tabs.plist"));
    auto* weather = dynamic_cast<TabWeather*>(Tab::strip().allTabs().front().get());
    ASSERT_NE(weather, nullptr);
    // The default region has no valid place, so there is nothing to build an address from.
    EXPECT_FALSE(weather->feed().weatherUrl().has_value());

    PlistDict region = defaultRegion();
    region["isLocationValid"] = true;
    region["WOEID"] = int64_t{862592};
    region["unitsF"] = false;
    ASSERT_TRUE(writeRegionFile(Paths::dataPath("region.plist"), region));
    // Changing the file has no effect on a tab by itself; this call makes the existing tab read it
    // again and start fetching.
    Tab::reloadRegionPlistForWeatherTabs();
    // The number of the place becomes w, and unitsF = false becomes u=c.
    EXPECT_EQ(weather->feed().weatherUrl(), "http://127.0.0.1:9/forecastrss?w=862592&u=c");
    EXPECT_TRUE(weather->feed().fetching());
    // The request has only just been started, so no data can be there yet.
    EXPECT_FALSE(weather->feed().hasValidData());
}

// The default provider asks the keyless service for the place's position in the chosen unit;
// a region.plist the feed provider wrote (no position) gives no address.
TEST_F(TabWeatherRegion, TheKeylessProviderAsksByPosition) {
    Settings::setString(settings::kWeatherProvider, settings::kWeatherProviderOpenMeteo);
    PlistDict region = defaultRegion();
    region["isLocationValid"] = true;
    region["WOEID"] = int64_t{3143244};
    region["city"] = "Oslo";
    ASSERT_TRUE(writeRegionFile(Paths::dataPath("region.plist"), region));
    TabWeather::loadRegionInfoFromPlist();
    TabWeather* weather = firstWeatherTab();
    ASSERT_NE(weather, nullptr);
    // The place is valid and has a number, but this provider needs latitude and longitude, so
    // there is still no address.
    EXPECT_FALSE(weather->feed().weatherUrl().has_value());

    region["latitude"] = 59.91273;
    region["longitude"] = 10.74609;
    ASSERT_TRUE(writeRegionFile(Paths::dataPath("region.plist"), region));
    Tab::reloadRegionPlistForWeatherTabs();
    const std::optional<std::string> url = weather->feed().weatherUrl();
    ASSERT_TRUE(url.has_value());
    // Searching backwards from position 0 can match only at the start, so this tests a prefix.
    // Coordinates are rounded to four decimals: 59.91273 becomes 59.9127 and 10.74609 becomes
    // 10.7461.
    EXPECT_EQ(url->rfind("http://127.0.0.1:9/v1/forecast?latitude=59.9127&longitude=10.7461", 0),
              0u)
        << *url;
    // The unit was left at the default region's choice, which is Fahrenheit.
    EXPECT_NE(url->find("temperature_unit=fahrenheit"), std::string::npos) << *url;
    EXPECT_EQ(TabWeather::weatherUrl(), url);
    EXPECT_TRUE(weather->feed().fetching());
}

TEST_F(TabWeatherRegion, AnUnknownProviderIsLoggedAndTheKeylessOneServes) {
    Settings::setString(settings::kWeatherProvider, "yahoo");
    const WeatherEndpoints endpoints = WeatherEndpoints::fromSettings();
    EXPECT_EQ(endpoints.kind, WeatherProviderKind::OpenMeteo);
    ASSERT_FALSE(log_.lines.empty());
    EXPECT_EQ(log_.lines.back(), "Lumora: Unknown weatherProvider \"yahoo\"; using open-meteo");
    // The bad value affects only the choice made when the settings are read; the default itself
    // stays as it was.
    EXPECT_EQ(Settings::defaults()[settings::kWeatherProvider].asString(), "open-meteo");
}

TEST_F(TabWeatherRegion, RegainedWifiMakesATabWithoutDataDueAtOnce) {
    TabWeather::loadRegionInfoFromPlist();
    Tab::readTabInfoFromPList(Paths::dataPath("tabs.plist"));
    auto* weather = dynamic_cast<TabWeather*>(Tab::strip().allTabs().front().get());
    ASSERT_NE(weather, nullptr);
    EXPECT_EQ(weather->feed().timeToLive(), 120.0f);
    Tab::regainWifiUpdate();
    // The tab has never received data, so the remaining wait drops from 120 to 0 and an update is
    // due without waiting for the rest.
    EXPECT_EQ(weather->feed().timeToLive(), 0.0f);
}

}  // namespace
