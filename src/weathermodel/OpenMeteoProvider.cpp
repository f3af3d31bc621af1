/*
 * Fetches forecasts and place lookups over HTTP and checks the replies before they are parsed.
 * forecastUrl() stores the region's names and builds the address; fetchFeed() copies those names
 * for its answer, so forecastUrl() has to run first for the same region. Forecasts pass through
 * the shared cache and reach the caller by way of the main queue. Place lookups bypass the cache
 * and call back directly from the HTTP reply.
 */
#include "weathermodel/OpenMeteoProvider.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "base/Log.h"
#include "weathermodel/ForecastCache.h"
#include "weathermodel/RegionFile.h"

namespace lumora {
namespace {

// Shared by openMeteoForecastUrl, which appends it last, and forecastPlaceKey, which cuts the
// address at it. Anything added after it would be lost from the key.
constexpr const char* kFahrenheitParameter = "&temperature_unit=fahrenheit";

std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Why a JSON reply is not used (the service's own reason with an error status); nothing when
// it may be read.
std::optional<std::string> jsonReplyProblem(const HttpReply& reply) {
    if (!reply.ok()) return reply.error;
    if (reply.status != 200) {
        const std::optional<std::string> reason = serviceErrorReason(reply.body);
        return "status " + std::to_string(reply.status) + (reason ? ": " + *reason : "");
    }
    if (reply.body.empty()) return std::string("empty reply");
    const std::string type = lowered(reply.contentType);
    // A reply that names no type is let through; a named one must contain "json".
    // "application/json; charset=utf-8" passes, "text/html" does not.
    if (!type.empty() && type.find("json") == std::string::npos) return "content type " + type;
    return std::nullopt;
}

std::string coordinates(const char* format, double latitude, double longitude) {
    char text[96];
    // snprintf cuts what does not fit and still ends the text. The longer of the two formats needs
    // 45 characters for -90 and -180 degrees.
    std::snprintf(text, sizeof text, format, latitude, longitude);
    return text;
}

std::string trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::optional<std::string> optionalText(const PlistDict& region, const char* key) {
    const PlistValue* value = region.count(key) ? &region.at(key) : nullptr;
    // Missing, not a string and empty all count as absent, which lets forecastUrl go on to its
    // next choice.
    if (!value || !value->isString() || value->asString().empty()) return std::nullopt;
    return value->asString();
}

}  // namespace

std::string openMeteoForecastUrl(const std::string& endpoint, double latitude, double longitude,
                                 bool unitsF) {
    // Four decimals also decide which positions share a cache entry: latitudes 48.13712 and
    // 48.13708 both become 48.1371.
    return endpoint + coordinates("?latitude=%.4f&longitude=%.4f", latitude, longitude) +
           "&current=temperature_2m,relative_humidity_2m,apparent_temperature,is_day,"
           "weather_code&daily=weather_code,temperature_2m_max,temperature_2m_min,sunrise,"
           "sunset&timezone=auto&forecast_days=2" +
           (unitsF ? kFahrenheitParameter : "");
}

std::string forecastPlaceKey(const std::string& url) {
    // Without the parameter find() gives npos and the whole address is kept. Both units thus share
    // one key, and changing the unit needs no new request.
    return url.substr(0, url.find(kFahrenheitParameter));
}

std::string openMeteoSearchUrl(const std::string& endpoint, const std::string& text) {
    // "Springfield, IL" is searched as "Springfield"; a text without a comma is used whole.
    const std::string name = trimmed(text.substr(0, text.find(',')));
    return endpoint + "?name=" + percentEscape(name) + "&count=1&language=en&format=json";
}

std::string reverseGeocodingUrl(const std::string& endpoint, double latitude, double longitude) {
    return endpoint + coordinates("?format=jsonv2&lat=%.6f&lon=%.6f", latitude, longitude) +
           "&zoom=10&accept-language=en";
}

OpenMeteoProvider::OpenMeteoProvider(const WeatherEndpoints& endpoints,
                                     std::shared_ptr<ForecastCache> cache, MainQueue& queue,
                                     HttpRequest limits)
    : forecastEndpoint_(endpoints.forecastURL),
      geocodingEndpoint_(endpoints.geocodingURL),
      reverseEndpoint_(endpoints.reverseGeocodingURL),
      cache_(std::move(cache)),
      queue_(queue),
      limits_(std::move(limits)),
      client_(std::make_unique<HttpClient>(queue)) {}

// The client goes first, so no reply of this provider arrives; requests it leaves unfinished
// are finished as failed for the tabs that wait on them.
OpenMeteoProvider::~OpenMeteoProvider() {
    client_.reset();
    // Reported as not answered, so a request cut off here does not count towards the ten minutes.
    // Waiters of other providers still get their call.
    for (const std::string& place : requesting_) cache_->finish(place, std::nullopt, false);
}

HttpRequest OpenMeteoProvider::request(const std::string& url) const {
    // Copies the limits for each request and changes the address alone, so limits_ stays a clean
    // template.
    HttpRequest request = limits_;
    request.url = url;
    return request;
}

std::optional<std::string> OpenMeteoProvider::forecastUrl(const PlistDict& region) {
    // The short code keeps room for the city on the place line, as the feed's "CA" did.
    std::optional<std::string> shownRegion = optionalText(region, region::kStateCode);
    if (!shownRegion) shownRegion = optionalText(region, region::kState);
    // Replaced on each call; fetchFeed takes its own copy, so an answer under way keeps the names
    // it was asked with.
    place_ = ForecastPlace{optionalText(region, region::kCity).value_or("??????"),
                           std::move(shownRegion)};
    WeatherEndpoints endpoints;
    endpoints.forecastURL = forecastEndpoint_;
    return forecastUrlFor(endpoints, region);
}

void OpenMeteoProvider::fetchFeed(const std::string& url, const WeatherReport&, FeedDone done) {
    const std::string place = forecastPlaceKey(url);
    // The key is shorter than the address exactly when the Fahrenheit parameter was cut off.
    const bool unitsF = url.size() != place.size();
    std::weak_ptr<Lifetime> lifetime = lifetime_;
    // The cache may answer after this provider is gone (another tab's request): only the
    // queue, which outlives every provider, is reached through it.
    auto deliver = [queue = &queue_, lifetime, unitsF, shownAs = place_,
                    done = std::move(done)](const ForecastCache::Result& forecast) {
        queue->post([lifetime, unitsF, shownAs, done, forecast] {
            // Checked when the queued task runs, not when it is posted, because the provider may
            // be destroyed in between. done must not be called then.
            if (lifetime.expired()) return;
            if (!forecast) {
                done(std::nullopt);
                return;
            }
            // The cached forecast may have been fetched in the other unit by another tab; it is
            // converted here to the one this caller asked for.
            done(reportFromForecast(*forecast, unitsF, shownAs));
        });
    };
    // False means the cache has answered or will answer deliver, so nothing is sent. The place is
    // noted below only when this provider is the sender, as the destructor fails exactly the noted
    // requests.
    if (!cache_->request(place, std::move(deliver))) return;
    requesting_.insert(place);
    const JsonLimits limits{limits_.maxReplyBytes};
    client_->get(request(url), [this, place, unitsF, limits](const HttpReply& reply) {
        requesting_.erase(place);
        ForecastCache::Result forecast;
        if (std::optional<std::string> problem = jsonReplyProblem(reply)) {
            log("Weather service unavailable: %s", problem->c_str());
        } else if (!(forecast = parseForecastReply(reply.body, unitsF, limits))) {
            log("Error parsing Weather JSON");
        }
        // A reply with an HTTP status counts even if it was an error or could not be parsed;
        // status 0 does not. The cache then calls the waiters, this provider's own deliver among
        // them.
        cache_->finish(place, forecast, reply.status != 0);
    });
}

// Shared by both lookups. An empty result from parse means an unreadable reply and is reported as
// Unreachable, like a network failure; a result whose location is not valid is NotFound and is
// still handed over.
void OpenMeteoProvider::lookup(
    const std::string& url, PlaceDone done,
    std::function<std::optional<PlaceLookupResult>(const std::string&)> parse) {
    client_->get(
        request(url), [done = std::move(done), parse = std::move(parse)](const HttpReply& reply) {
            std::optional<PlaceLookupResult> result;
            if (std::optional<std::string> problem = jsonReplyProblem(reply)) {
                log("Place search unavailable: %s", problem->c_str());
            } else if (!(result = parse(reply.body))) {
                log("Error parsing Location JSON");
            }
            if (!result) {
                done(PlaceLookupOutcome::Unreachable, std::nullopt);
                return;
            }
            done(result->isLocationValid ? PlaceLookupOutcome::Found : PlaceLookupOutcome::NotFound,
                 result);
        });
}

void OpenMeteoProvider::searchPlace(const std::string& text, PlaceDone done) {
    const JsonLimits limits{limits_.maxReplyBytes};
    // The limits are captured by value, since parse runs after this method has returned.
    lookup(openMeteoSearchUrl(geocodingEndpoint_, text), std::move(done),
           [limits](const std::string& body) { return parseGeocodingReply(body, limits); });
}

void OpenMeteoProvider::reversePlace(double latitude, double longitude, PlaceDone done) {
    const JsonLimits limits{limits_.maxReplyBytes};
    lookup(reverseGeocodingUrl(reverseEndpoint_, latitude, longitude), std::move(done),
           [latitude, longitude, limits](const std::string& body) {
               // The position asked for goes along, because the parser stores it in the result
               // instead of one from the reply.
               return parseReverseReply(body, latitude, longitude, limits);
           });
}

}  // namespace lumora
