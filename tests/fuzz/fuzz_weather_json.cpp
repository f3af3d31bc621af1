// The keyless weather service's JSON replies (forecast, place search, reverse lookup, error):
// reading any bytes never crashes or throws, and what is read can be shown.
#include "FuzzTarget.h"
#include "base/Log.h"
#include "weathermodel/ConditionCodes.h"
#include "weathermodel/OpenMeteoReply.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace lumora;
    // The static initialiser runs once per process, so the silent sink is installed at the first
    // input and stays for the rest.
    static const bool quiet = [] {
        setLogSink([](const std::string&) {});
        return true;
    }();
    (void)quiet;
    const std::string body = fuzz::bytesOf(data, size);

    // The same bytes go to all four readers, since nothing in an input says which reply it
    // imitates.
    if (auto forecast = parseForecastReply(body, true)) {
        // One parsed forecast must give a valid report in both temperature units.
        for (bool unitsF : {true, false}) {
            const WeatherReport report = reportFromForecast(*forecast, unitsF, {});
            fuzz::check(report.hasValidData, "a forecast is valid data");
            fuzz::check(conditionLook(report.conditionCode).line1 != nullptr, "a condition line");
            // Eight bytes hold a text as long as "12:34 pm".
            fuzz::check(report.sunriseTime.size() <= 8, "a clock time is short");
        }
    }
    if (auto place = parseGeocodingReply(body)) {
        // Reads as "valid implies a position"; a reply that found no place may lack one.
        fuzz::check(!place->isLocationValid || (place->latitude && place->longitude),
                    "a found place has a position");
    }
    if (auto place = parseReverseReply(body, 1.0, 2.0)) {
        fuzz::check(!place->isLocationValid || place->woeid.has_value(),
                    "a named place has an identifier");
    }
    if (auto reason = serviceErrorReason(body)) {
        fuzz::check(reason->size() <= 200, "a reason fits one log line");
        fuzz::check(reason->find('\n') == std::string::npos, "a reason is one line");
    }
    return 0;
}
