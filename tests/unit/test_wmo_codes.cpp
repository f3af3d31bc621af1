/*
 * Checks the two-step path from a WMO weather number to what is displayed: conditionCodeForWmo
 * turns the number and a day flag into a condition code, and conditionLook turns that code into a
 * texture name and words. One list of documented codes drives the first three tests, so a code
 * added to the table must be added to that list as well. The remaining tests pin the texture names
 * of each group of codes and the result for numbers that are in no row.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "weathermodel/ConditionCodes.h"
#include "weathermodel/WmoCodes.h"

namespace lumora {
namespace {

// Every weather code of Open-Meteo's documentation (WMO interpretation codes).
const std::vector<int> kDocumentedCodes{0,  1,  2,  3,  45, 48, 51, 53, 55, 56, 57, 61, 63, 65,
                                        66, 67, 71, 73, 75, 77, 80, 81, 82, 85, 86, 95, 96, 99};

// A null text counts as not containing the part, because building a std::string from a null
// pointer is undefined behaviour.
bool contains(const char* text, const char* part) {
    return text && std::string(text).find(part) != std::string::npos;
}

TEST(WmoCodes, TheTableHoldsExactlyTheDocumentedCodes) {
    std::vector<int> table;
    for (const WmoCondition& c : wmoConditions()) table.push_back(c.wmo);
    // Vector equality also compares length and order, so a missing, extra, repeated or moved row
    // fails here.
    EXPECT_EQ(table, kDocumentedCodes);
}

TEST(WmoCodes, EveryDocumentedCodeShowsASymbolAndWordsByDayAndByNight) {
    for (int wmo : kDocumentedCodes) {
        for (bool isDay : {true, false}) {
            const int code = conditionCodeForWmo(wmo, isDay);
            const ConditionLook look = conditionLook(code);
            EXPECT_STRNE(look.texture, "weatherUnknown") << wmo << (isDay ? " day" : " night");
            EXPECT_STRNE(look.line1, "??????") << wmo;
            EXPECT_STRNE(look.line1, "Unknown") << wmo;
        }
    }
}

// The sky codes show the sun by day and the moon by night; weather hides both.
TEST(WmoCodes, DayAndNightDifferOnlyWhereTheSkyShows) {
    for (int wmo : kDocumentedCodes) {
        const ConditionLook day = conditionLook(conditionCodeForWmo(wmo, true));
        const ConditionLook night = conditionLook(conditionCodeForWmo(wmo, false));
        // Codes 0, 1 and 2 take this branch. Code 3 already belongs to the other one and must look
        // the same by day and by night.
        if (wmo <= 2) {
            EXPECT_TRUE(contains(day.texture, "Sun")) << wmo << " " << day.texture;
            EXPECT_TRUE(contains(night.texture, "Moon")) << wmo << " " << night.texture;
        } else {
            EXPECT_STREQ(day.texture, night.texture) << wmo;
            // Testing the day texture is enough, since the line above has compared it with the
            // night texture.
            EXPECT_FALSE(contains(day.texture, "Sun") || contains(day.texture, "Moon")) << wmo;
        }
    }
}

TEST(WmoCodes, KindsOfWeatherKeepTheirSymbols) {
    // Codes 0 to 3 are in no group below; the day and night test covers them.
    struct Kind {
        std::vector<int> codes;
        std::vector<const char*> textures;  // one of these
    };
    for (const Kind& kind : {Kind{{45, 48}, {"weatherFog"}}, Kind{{51, 53, 55}, {"weatherDrizzle"}},
                             Kind{{56, 57, 66, 67}, {"weatherFreezingDrizzle"}},
                             Kind{{61, 63, 65, 80, 81, 82}, {"weatherShowers"}},
                             Kind{{71, 73, 75, 77, 85, 86}, {"weatherSnow", "weatherFlurries"}},
                             Kind{{95, 96, 99}, {"weatherLightning", "weatherHail"}}}) {
        for (int wmo : kind.codes) {
            // The std::string makes the comparison below one of characters; two const char
            // pointers would compare addresses.
            const std::string texture = conditionLook(conditionCodeForWmo(wmo, true)).texture;
            bool found = false;
            for (const char* t : kind.textures) found = found || texture == t;
            EXPECT_TRUE(found) << wmo << " shows " << texture;
        }
    }
}

TEST(WmoCodes, ACodeOutsideTheTableIsUnknown) {
    // -1 and 100 lie just beyond the ends of the table, 4 and 50 fall into its gaps, and 3200 is
    // the very code that stands for unknown.
    for (int wmo : {-1, 4, 50, 100, 3200}) {
        EXPECT_EQ(conditionCodeForWmo(wmo, true), 3200) << wmo;
        EXPECT_STREQ(conditionLook(conditionCodeForWmo(wmo, false)).line1, "Unknown") << wmo;
    }
}

}  // namespace
}  // namespace lumora
