#pragma once
// A loopback server speaking the weather feed's and the geo lookup's dialects, started on a
// free port of 127.0.0.1 and stopped with the object. Used by the unit tests and, through
// tests/weather_server.cpp, by the weather scenarios.
//   /forecastrss?w=..&u=..   the feed (the unit letter follows u); the last query is kept
//   /yql?q=...               a place for any text except one containing "Nowhere" (no
//                            place), "Offline" (503) or "Faraway" (no answer until release())
//   /hostile/<name>          broken and hostile replies (see addHostileRoutes)
// setGeoDown(true) makes /yql answer 503.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fstream>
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
            const std::string query = request.get_param_value("q");
            if (geoDown_ || query.find("Offline") != std::string::npos) {
                response.status = 503;
                return;
            }
            if (query.find("Faraway") != std::string::npos) {
                waitForRelease();
                response.status = 503;
                return;
            }
            bool none = query.find("Nowhere") != std::string::npos;
            response.set_content(readTestFile(data_ + (none ? "/place-none.xml" : "/place.xml")),
                                 "text/xml; charset=UTF-8");
        });
        addHostileRoutes();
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
    // Lets /hostile/hang answer (late) so the server can stop.
    void release() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            released_ = true;
        }
        wake_.notify_all();
    }

private:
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
};

}  // namespace lumora::test
