/*
 * Turns the feed's XML into a WeatherReport in one streaming pass. parseFeedReply gives parseXml a
 * FeedHandler, which writes into the caller's report as elements arrive. Document order therefore
 * matters: a forecast is placed by comparing its day with the publication day, which has to be
 * known by then. Attribute values stay text until they pass the small readers here, which turn
 * unusable input into -1, the unknown temperature or the default refresh time.
 */
#include "weathermodel/FeedReply.h"

#include <array>
#include <cctype>
#include <limits>

#include "base/Log.h"

namespace lumora {
namespace {

// Seconds, like the result of timeToLiveOf: two minutes.
constexpr float kDefaultTimeToLive = 120.0f;

// The pointer aims into the attribute map, so it must not be kept past the callback. nullptr means
// absent; an attribute that is present but empty gives a pointer to an empty text.
const std::string* find(const SaxHandler::Attributes& attributes, const char* name) {
    auto it = attributes.find(name);
    return it == attributes.end() ? nullptr : &it->second;
}

// Presence decides, not content: an empty attribute overwrites the field with an empty text.
void take(const SaxHandler::Attributes& attributes, const char* name, std::string& field) {
    if (const std::string* value = find(attributes, name)) field = *value;
}

// A code is a whole number and nothing else: "inf30" or "30abc" are no code (-1, the unknown
// symbol), where a leading-number read would show a tornado or partly cloudy.
int toCode(const std::string& text) {
    const std::optional<int64_t> value = readWholeNumber(text);
    // The range is checked before narrowing: "4294967296" fits 64 bits but not an int, and a bare
    // cast could turn it into 0, a code like another.
    if (!value || *value < std::numeric_limits<int>::min() ||
        *value > std::numeric_limits<int>::max()) {
        return -1;
    }
    return static_cast<int>(*value);
}

void takeTemperature(const SaxHandler::Attributes& attributes, const char* name,
                     std::string& field) {
    // An attribute that is present but unreadable replaces the old reading with the unknown mark,
    // so a stale temperature is not shown as current.
    if (const std::string* value = find(attributes, name)) field = shownTemperature(*value);
}

// Minutes as the feed gives them. A ttl under a minute, or none to read, would have the tab
// read the feed again on every frame: it takes the default refresh instead.
float timeToLiveOf(const std::string& text) {
    const int64_t minutes = integerValue(text);
    if (minutes < 1) return kDefaultTimeToLive;
    // "30" becomes 1800 seconds. Even the clamped 64-bit maximum times 60 stays within a float's
    // range.
    return static_cast<float>(minutes) * 60.0f;
}

// Keeps just enough state to collect the text of two elements; the rest is read from attributes at
// the opening tag. It holds the report by reference, so the report must outlive the handler.
class FeedHandler : public SaxHandler {
public:
    explicit FeedHandler(WeatherReport& report) : report_(report) {}

    void startElement(const std::string& name, const Attributes& attributes) override {
        if (name == "ttl") {
            parsingTTL_ = true;
            // Cleared at the opening tag, so a second ttl replaces the first instead of being
            // appended to it.
            ttlText_.clear();
        } else if (name == "pubDate") {
            parsingPubDate_ = true;
            pubDateText_.clear();
        } else {
            readWeatherElement(name, attributes);
        }
    }

    void endElement(const std::string& name) override {
        if (name == "ttl" && parsingTTL_) {
            parsingTTL_ = false;
            report_.timeToLive = timeToLiveOf(ttlText_);
        } else if (name == "pubDate" && parsingPubDate_) {
            parsingPubDate_ = false;
            // "Tue, 05 Mar" gives "Tue", the form the forecasts' day attribute is compared with.
            // An empty pubDate leaves the day already in the report.
            if (!pubDateText_.empty()) report_.publicationDay = pubDateText_.substr(0, 3);
        }
    }

    void characters(const std::string& text) override {
        // Appended, not assigned: a SAX parser may hand over one element's text in several pieces.
        if (parsingTTL_) ttlText_ += text;
        if (parsingPubDate_) pubDateText_ += text;
    }

private:
    void readWeatherElement(const std::string& name, const Attributes& attributes) {
        if (name == "yweather:condition") {
            readCondition(attributes);
        } else if (name == "yweather:units") {
            take(attributes, "temperature", report_.temperatureUnit);
        } else if (name == "yweather:forecast") {
            readForecast(attributes);
        } else if (name == "yweather:location") {
            readLocation(attributes);
        } else if (name == "yweather:astronomy") {
            take(attributes, "sunrise", report_.sunriseTime);
            take(attributes, "sunset", report_.sunsetTime);
        } else if (name == "yweather:atmosphere") {
            take(attributes, "humidity", report_.humidity);
        } else if (name == "yweather:wind") {
            takeTemperature(attributes, "chill", report_.windChill);
        }
    }

    void readCondition(const Attributes& attributes) {
        takeTemperature(attributes, "temp", report_.temperature);
        if (const std::string* code = find(attributes, "code")) {
            report_.conditionCode = toCode(*code);
            // The code attribute's presence makes the report valid, even when its text is
            // unreadable and the code became -1.
            report_.hasValidData = true;
        }
    }

    void readForecast(const Attributes& attributes) {
        const std::string* day = find(attributes, "day");
        // Without a publication day there is no telling which forecast is today's, so none is
        // used.
        if (!day || !report_.publicationDay) return;
        if (*day == *report_.publicationDay) {
            takeTemperature(attributes, "high", report_.todayHiTemperature);
            takeTemperature(attributes, "low", report_.todayLoTemperature);
        }
        // tomorrow() gives nothing for an unknown day name, and an empty optional equals no
        // string, so the branch is then skipped.
        if (*day == tomorrow(*report_.publicationDay)) {
            takeTemperature(attributes, "high", report_.tomorrowHiTemperature);
            takeTemperature(attributes, "low", report_.tomorrowLoTemperature);
            const std::string* code = find(attributes, "code");
            // Unlike the temperatures, a missing code does not keep the old value: it resets the
            // symbol to unknown.
            report_.tomorrowConditionCode = code ? toCode(*code) : -1;
        }
    }

    // The region is cleared first; an empty region means none.
    void readLocation(const Attributes& attributes) {
        report_.region.reset();
        take(attributes, "city", report_.city);
        if (const std::string* region = find(attributes, "region")) {
            if (!region->empty()) report_.region = *region;
        }
    }

    WeatherReport& report_;
    bool parsingTTL_ = false;
    bool parsingPubDate_ = false;
    std::string ttlText_;
    std::string pubDateText_;
};

}  // namespace

std::optional<std::string> tomorrow(const std::string& day) {
    static constexpr std::array<const char*, 7> kDays{"Mon", "Tue", "Wed", "Thu",
                                                      "Fri", "Sat", "Sun"};
    for (size_t i = 0; i < kDays.size(); ++i) {
        // The remainder wraps the week: "Sun" is index 6, and (6 + 1) % 7 is 0, "Mon".
        if (day == kDays[i]) return kDays[(i + 1) % kDays.size()];
    }
    return std::nullopt;
}

int64_t integerValue(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    int64_t value = 0;
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        int digit = text[i] - '0';
        // Tests for overflow before multiplying, as signed overflow is undefined. With value
        // 922337203685477580, digit 7 still passes and gives the maximum; digit 8 lowers the bound
        // to ...579, so the result is clamped.
        if (value > (kMax - digit) / 10)
            return negative ? std::numeric_limits<int64_t>::min() : kMax;
        value = value * 10 + digit;
    }
    return negative ? -value : value;
}

std::optional<int64_t> readWholeNumber(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return std::nullopt;
    const size_t last = text.find_last_not_of(" \t");
    size_t i = first;
    if (text[i] == '-' || text[i] == '+') ++i;
    // The first test catches a lone sign: for "-", i is 1 and last is 0. The second admits at most
    // 20 characters, a sign and 19 digits; a number in that length that is still too large is
    // clamped by integerValue.
    if (i > last || last - first > 19) return std::nullopt;
    for (size_t j = i; j <= last; ++j) {
        if (!std::isdigit(static_cast<unsigned char>(text[j]))) return std::nullopt;
    }
    return integerValue(text.substr(first, last - first + 1));
}

std::string shownTemperature(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return kUnknownTemperature;
    const std::string trimmed = text.substr(first, text.find_last_not_of(" \t") - first + 1);
    // A sign, at most three digits, and at most two decimals: no exponent, no "nan" or "inf".
    size_t i = trimmed[0] == '-' || trimmed[0] == '+' ? 1 : 0;
    const size_t digitsStart = i;
    while (i < trimmed.size() && std::isdigit(static_cast<unsigned char>(trimmed[i]))) ++i;
    const size_t digits = i - digitsStart;
    size_t decimals = 0;
    if (i < trimmed.size() && trimmed[i] == '.') {
        for (++i; i < trimmed.size() && std::isdigit(static_cast<unsigned char>(trimmed[i])); ++i) {
            ++decimals;
        }
    }
    // Leftover characters mean another format: "1e3" stops at the 'e'. "52." passes with no
    // decimals, while ".5" fails for want of a digit before the point.
    if (i != trimmed.size() || digits == 0 || digits > 3 || decimals > 2) {
        return kUnknownTemperature;
    }
    // The checks above keep std::stod from throwing, as it sees at least one digit and at most
    // three before the point. The text itself is returned, so "52.50" keeps its zero.
    return plausibleTemperature(std::stod(trimmed)) ? trimmed : kUnknownTemperature;
}

bool parseFeedReply(const std::string& body, WeatherReport& report, const SaxLimits& limits) {
    FeedHandler handler(report);
    std::string error;
    if (parseXml(body, handler, limits, &error)) return true;
    log("Weather XML Parse Error");
    return false;
}

}  // namespace lumora
