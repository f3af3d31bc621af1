#pragma once
// The weather's network side: the feed and the geo lookup fetched through the HttpClient on its
// worker thread; the replies are checked and parsed on the main thread, where the completions
// run. Destroying the service aborts its transfers and drops their completions.
#include <functional>
#include <optional>
#include <string>

#include "net/HttpClient.h"
#include "weathermodel/PlaceLookup.h"
#include "weathermodel/WeatherReport.h"

namespace lumora {

// Why a reply is not used: a transport failure, a status other than 200, an empty body or a
// content type that is not XML. Nothing when the reply may be parsed.
std::optional<std::string> replyProblem(const HttpReply& reply);

// Caps on what the weather services may send.
HttpRequest weatherRequest(const std::string& url);

// Fetches the feed for the weather tab (an interface so that the tab's cycle can be tested
// without a network).
class FeedFetcher {
public:
    // nullopt: no usable reply (the tab clears its data).
    using FeedDone = std::function<void(std::optional<WeatherReport>)>;
    virtual ~FeedFetcher() = default;
    // Parses the reply over a copy of `current` (absent attributes keep their values).
    virtual void fetchFeed(const std::string& url, const WeatherReport& current, FeedDone done) = 0;
};

class WeatherService : public FeedFetcher {
public:
    using PlaceDone =
        std::function<void(PlaceLookupOutcome, const std::optional<PlaceLookupResult>&)>;

    // `limits` gives the timeouts and the size cap of every request (its url is ignored).
    explicit WeatherService(MainQueue& queue = MainQueue::shared(),
                            HttpRequest limits = weatherRequest(""))
        : limits_(std::move(limits)), client_(queue) {}

    void fetchFeed(const std::string& url, const WeatherReport& current, FeedDone done) override;
    // The geo lookup: Found (a woeid came back), NotFound (a reply without one) or Unreachable
    // (no usable reply, or one that cannot be parsed; "Error parsing Location XML" is logged).
    void lookupPlace(const std::string& url, PlaceDone done);

private:
    HttpRequest request(const std::string& url) const;

    HttpRequest limits_;
    HttpClient client_;
};

}  // namespace lumora
