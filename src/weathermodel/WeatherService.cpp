/*
 * Fetches the feed or the geo lookup over HTTP, checks the reply and hands its body to the
 * matching parser. Both calls build their request from limits_, and the same byte cap goes to the
 * parser beside a depth cap. Each handler calls its completion exactly once, with a failure value
 * when the reply is unusable.
 */
#include "weathermodel/WeatherService.h"

#include <algorithm>
#include <cctype>

#include "base/Log.h"
#include "weathermodel/FeedReply.h"

namespace lumora {
namespace {

constexpr size_t kMaxReplyBytes = 1u << 20;
constexpr int kMaxDepth = 64;

bool isXmlContentType(std::string type) {
    // The unsigned char parameter matters: tolower is undefined for negative char values.
    std::transform(type.begin(), type.end(), type.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // A missing type is accepted, and so is any type that contains "xml", such as
    // "application/rss+xml".
    return type.empty() || type.find("xml") != std::string::npos;
}

}  // namespace

std::optional<std::string> replyProblem(const HttpReply& reply) {
    // The first failing test names the problem, so a 404 with an HTML body reads "status 404".
    if (!reply.ok()) return reply.error;
    if (reply.status != 200) return "status " + std::to_string(reply.status);
    if (reply.body.empty()) return std::string("empty reply");
    if (!isXmlContentType(reply.contentType)) return "content type " + reply.contentType;
    return std::nullopt;
}

HttpRequest weatherRequest(const std::string& url) {
    HttpRequest request;
    request.url = url;
    request.connectTimeoutMs = 10'000;
    request.totalTimeoutMs = 20'000;
    request.maxReplyBytes = kMaxReplyBytes;
    return request;
}

HttpRequest WeatherService::request(const std::string& url) const {
    HttpRequest request = limits_;
    request.url = url;
    return request;
}

void WeatherService::fetchFeed(const std::string& url, const WeatherReport& current,
                               FeedDone done) {
    const SaxLimits limits{limits_.maxReplyBytes, kMaxDepth};
    // `current` is captured by value because the reply arrives after this call has returned.
    client_.get(request(url), [current, limits, done = std::move(done)](const HttpReply& reply) {
        if (std::optional<std::string> problem = replyProblem(reply)) {
            log("Weather feed unavailable: %s", problem->c_str());
            done(std::nullopt);
            return;
        }
        WeatherReport report = current;
        if (!parseFeedReply(reply.body, report, limits)) {
            log("Error parsing Weather XML");
            done(std::nullopt);
            return;
        }
        done(std::move(report));
    });
}

void WeatherService::lookupPlace(const std::string& url, PlaceDone done) {
    const SaxLimits limits{limits_.maxReplyBytes, kMaxDepth};
    client_.get(request(url), [limits, done = std::move(done)](const HttpReply& reply) {
        // Stays empty after both a bad reply and a failed parse, so the two share the Unreachable
        // path below.
        std::optional<PlaceLookupResult> result;
        if (std::optional<std::string> problem = replyProblem(reply)) {
            log("Geo lookup unavailable: %s", problem->c_str());
        } else {
            result = parsePlaceLookupReply(reply.body, "Location XML Parse Error", limits);
        }
        if (!result) {
            log("Error parsing Location XML");
            done(PlaceLookupOutcome::Unreachable, std::nullopt);
            return;
        }
        done(result->isLocationValid ? PlaceLookupOutcome::Found : PlaceLookupOutcome::NotFound,
             result);
    });
}

}  // namespace lumora
