// The weather feed's and the geo lookup's XML replies: parsing any bytes never crashes, never
// hangs, and a reply that parses leaves texts that the tab can draw.
#include "FuzzTarget.h"
#include "base/Log.h"
#include "weathermodel/ConditionCodes.h"
#include "weathermodel/FeedReply.h"
#include "weathermodel/PlaceLookup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace lumora;
    static const bool quiet = [] {
        setLogSink([](const std::string&) {});
        return true;
    }();
    (void)quiet;
    const std::string body = fuzz::bytesOf(data, size);

    WeatherReport report;
    if (parseFeedReply(body, report)) {
        fuzz::check(conditionLook(report.conditionCode).line1 != nullptr, "a condition line");
        fuzz::check(!report.publicationDay || report.publicationDay->size() <= 3,
                    "the publication day is at most three bytes");
        fuzz::check(!report.region || !report.region->empty(), "an empty region reads as none");
    }
    if (auto place = parsePlaceLookupReply(body, "Location XML Parse Error")) {
        fuzz::check(!place->woeid || place->isLocationValid, "a woeid implies a found place");
    }
    return 0;
}
