#pragma once
// A loopback server speaking the weather feed's and the geo lookup's dialects, started on a
// free port of 127.0.0.1 and stopped with the object. Used by the unit tests and, through
// tests/weather_server.cpp, by the weather scenarios.
//   /forecastrss?w=..&u=..   the feed (the unit letter follows u); the last query is kept
//   /yql?q=...               a place for any text except one containing "Nowhere" (no
//                            place), "Offline" (503) or "Faraway" (no answer until release())
//   /v1/forecast?latitude=..  the keyless service's forecast (Fahrenheit when
//                            temperature_unit=fahrenheit, else Celsius); HTTP 400 with the
//                            service's {"error": true, "reason": ...} for a bad latitude
//   /v1/search?name=...      its place search, with the same special names as /yql ("Nowhere"
//                            answers an empty results list)
//   /reverse?lat=..&lon=..   the reverse lookup of a position (Nominatim's JSON)
//   /hostile/<name>          broken and hostile replies (see addHostileRoutes)
//   /canned/<name>           a reply the test sets with serveCanned (404 until then)
// setGeoDown(true) makes /yql, /v1/search and /reverse answer 503.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace lumora::test {

inline std::string readTestFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class WeatherServer {
public:
    explicit WeatherServer(std::string dataDirectory, int port = 0)
        : data_(std::move(dataDirectory)) {
        server_.Get("/forecastrss",
                    [this](const httplib::Request& request, httplib::Response& response) {
                        remember(request.target);
                        std::string feed = readTestFile(data_ + "/feed.xml");
                        if (request.get_param_value("u") == "c") feed = celsius(feed);
                        response.set_content(feed, "application/rss+xml; charset=UTF-8");
                    });
        server_.Get("/yql", [this](const httplib::Request& request, httplib::Response& response) {
            remember(request.target);
            answerPlace(request.get_param_value("q"), response,
                        {"/place.xml", "/place-none.xml", "text/xml; charset=UTF-8"});
        });
        addKeylessRoutes();
        addHostileRoutes();
        addCannedRoute();
        port_ = port > 0 && server_.bind_to_port("127.0.0.1", port)
                    ? port
                    : server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (port_ > 0 && !server_.is_running()) std::this_thread::yield();
    }
    ~WeatherServer() {
        release();
        server_.stop();
        thread_.join();
    }
    WeatherServer(const WeatherServer&) = delete;
    WeatherServer& operator=(const WeatherServer&) = delete;

    int port() const { return port_; }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    void setGeoDown(bool down) { geoDown_ = down; }
    std::vector<std::string> requests() {
        std::lock_guard<std::mutex> lock(mutex_);
        return requests_;
    }
    // How many requests asked for a path beginning with `prefix`.
    size_t requestCount(const std::string& prefix) {
        std::lock_guard<std::mutex> lock(mutex_);
        size_t count = 0;
        for (const std::string& target : requests_) count += target.rfind(prefix, 0) == 0;
        return count;
    }
    // /canned/<name> answers `body` from now on (whatever the query).
    void serveCanned(const std::string& name, std::string body,
                     std::string type = "text/xml; charset=UTF-8", int status = 200) {
        std::lock_guard<std::mutex> lock(mutex_);
        canned_[name] = Canned{std::move(body), std::move(type), status};
    }
    // The User-Agent of every /reverse request.
    std::vector<std::string> userAgents() {
        std::lock_guard<std::mutex> lock(mutex_);
        return userAgents_;
    }
    // Lets /hostile/hang answer (late) so the server can stop.
    void release() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            released_ = true;
        }
        wake_.notify_all();
    }

private:
    struct Canned {
        std::string body;
        std::string type;
        int status = 200;
    };

    void addCannedRoute() {
        server_.Get(R"(/canned/([^?]+))",
                    [this](const httplib::Request& request, httplib::Response& response) {
                        remember(request.target);
                        std::lock_guard<std::mutex> lock(mutex_);
                        auto found = canned_.find(request.matches[1].str());
                        if (found == canned_.end()) {
                            response.status = 404;
                            return;
                        }
                        response.status = found->second.status;
                        response.set_content(found->second.body, found->second.type);
                    });
    }

    struct PlaceFiles {
        const char* found;
        const char* none;
        const char* type;
    };

    // A place for any text, but none for "Nowhere", 503 for "Offline" (or while the geo
    // service is down) and no answer for "Faraway" until release().
    void answerPlace(const std::string& text, httplib::Response& response, PlaceFiles files) {
        if (geoDown_ || text.find("Offline") != std::string::npos) {
            response.status = 503;
            return;
        }
        if (text.find("Faraway") != std::string::npos) {
            waitForRelease();
            response.status = 503;
            return;
        }
        const bool none = text.find("Nowhere") != std::string::npos;
        response.set_content(readTestFile(data_ + (none ? files.none : files.found)), files.type);
    }

    static constexpr const char* kJson = "application/json; charset=utf-8";

    void addKeylessRoutes() {
        server_.Get("/v1/forecast", [this](const httplib::Request& request,
                                           httplib::Response& response) {
            remember(request.target);
            const std::string latitude = request.get_param_value("latitude");
            char* end = nullptr;
            const double value = std::strtod(latitude.c_str(), &end);
            if (latitude.empty() || *end != '\0' || value < -90 || value > 90) {
                response.status = 400;
                response.set_content(
                    "{\"error\":true,\"reason\":\"Latitude must be in range of -90 to 90\u00b0. "
                    "Given: " +
                        latitude + ".\"}",
                    kJson);
                return;
            }
            const bool fahrenheit = request.get_param_value("temperature_unit") == "fahrenheit";
            response.set_content(
                readTestFile(data_ + (fahrenheit ? "/forecast-f.json" : "/forecast-c.json")),
                kJson);
        });
        server_.Get("/v1/search",
                    [this](const httplib::Request& request, httplib::Response& response) {
                        remember(request.target);
                        answerPlace(request.get_param_value("name"), response,
                                    {"/search.json", "/search-none.json", kJson});
                    });
        server_.Get("/reverse",
                    [this](const httplib::Request& request, httplib::Response& response) {
                        remember(request.target);
                        {
                            std::lock_guard<std::mutex> lock(mutex_);
                            userAgents_.push_back(request.get_header_value("User-Agent"));
                        }
                        answerPlace("", response, {"/reverse.json", "/reverse.json", kJson});
                    });
    }

    // The feed as a service answering in Celsius would send it.
    static std::string celsius(std::string feed) {
        for (auto [from, to] : {std::pair{"temperature=\"F\"", "temperature=\"C\""},
                                std::pair{"temp=\"52\"", "temp=\"11\""}}) {
            auto at = feed.find(from);
            if (at != std::string::npos) feed.replace(at, std::string(from).size(), to);
        }
        return feed;
    }

    void remember(const std::string& target) {
        std::lock_guard<std::mutex> lock(mutex_);
        requests_.push_back(target);
    }

    void serve(const std::string& name, std::string body, const char* type, int status = 200) {
        server_.Get("/hostile/" + name,
                    [body, type, status](const httplib::Request&, httplib::Response& response) {
                        response.status = status;
                        response.set_content(body, type);
                    });
    }

    void addHostileRoutes() {
        const std::string feed = readTestFile(data_ + "/feed.xml");
        serve("good", feed, "text/xml");
        serve("laughs", billionLaughs(), "text/xml");
        serve("local-file",
              "<?xml version=\"1.0\"?>\n<!DOCTYPE rss [<!ENTITY secret SYSTEM \"file://" + data_ +
                  "/secret.txt\">]>\n<rss><channel><ttl>&secret;</ttl><item>"
                  "<yweather:condition code=\"32\" temp=\"&secret;\"/></item></channel></rss>",
              "text/xml");
        serve("wrong-type", feed, "text/html");
        serve("error-500", feed, "text/xml", 500);
        serve("truncated", feed.substr(0, feed.size() / 2), "text/xml");
        serve("malformed", "<rss><channel><ttl>5</channel></rss>", "text/xml");
        serve("nested", nested(200), "text/xml");
        serve("empty", "", "text/xml");
        // The keyless service's JSON, broken in the ways a reply can be.
        serve("json-truncated", readTestFile(data_ + "/forecast-f.json").substr(0, 300), kJson);
        serve("json-malformed", "{\"current\": {\"temperature_2m\": 5,}}", kJson);
        serve("json-nested", std::string(5000, '[') + std::string(5000, ']'), kJson);
        serve("json-not-a-forecast", "{\"generationtime_ms\": 0.1}", kJson);
        serve("json-wrong-types",
              "{\"current\": {\"temperature_2m\": \"warm\", \"weather_code\": [2]}}", kJson);
        serve("json-as-html", readTestFile(data_ + "/forecast-f.json"), "text/html");
        serve("json-error-400",
              "{\"error\": true, \"reason\": \"Cannot initialize WeatherVariable from invalid "
              "String value tempeture_2m for key hourly\"}",
              kJson, 400);
        server_.Get("/hostile/huge", [](const httplib::Request&, httplib::Response& response) {
            response.set_chunked_content_provider(
                "text/xml", [](size_t offset, httplib::DataSink& sink) {
                    static const std::string chunk = "<a>" + std::string(64 * 1024, 'x') + "</a>";
                    if (offset >= (50u << 20)) {
                        sink.done();
                        return true;
                    }
                    return sink.write(chunk.data(), chunk.size());
                });
        });
        server_.Get("/hostile/loop", [](const httplib::Request&, httplib::Response& response) {
            response.set_redirect("/hostile/loop");
        });
        server_.Get("/hostile/hang", [this](const httplib::Request&, httplib::Response& response) {
            waitForRelease();
            response.set_content("<rss/>", "text/xml");
        });
    }

    // A server that never answers, as far as a client can tell (bounded, so the server can
    // always stop).
    void waitForRelease() {
        std::unique_lock<std::mutex> lock(mutex_);
        wake_.wait_for(lock, std::chrono::seconds(30), [this] { return released_; });
    }

    static std::string billionLaughs() {
        std::string doc = "<?xml version=\"1.0\"?>\n<!DOCTYPE lolz [\n<!ENTITY lol0 \"lol\">\n";
        for (int i = 1; i <= 9; ++i) {
            doc += "<!ENTITY lol" + std::to_string(i) + " \"";
            for (int j = 0; j < 10; ++j) doc += "&lol" + std::to_string(i - 1) + ";";
            doc += "\">\n";
        }
        return doc + "]>\n<rss><channel><ttl>&lol9;</ttl></channel></rss>\n";
    }

    static std::string nested(int depth) {
        std::string doc;
        for (int i = 0; i < depth; ++i) doc += "<a>";
        for (int i = 0; i < depth; ++i) doc += "</a>";
        return doc;
    }

    std::string data_;
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool released_ = false;
    std::atomic<bool> geoDown_ = false;
    std::vector<std::string> requests_;
    std::vector<std::string> userAgents_;
    std::map<std::string, Canned> canned_;
};

}  // namespace lumora::test
