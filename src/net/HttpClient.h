#pragma once
// HTTP and HTTPS requests (libcurl) on one worker thread. Completions are posted to the
// main-thread queue, so replies are handled on the main thread and the frame loop never waits.
// Destroying the client aborts the running transfer, drops the queued ones and discards
// completions that are posted but not yet run: no callback runs after the client is gone.
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "base/MainQueue.h"

namespace lumora {

struct HttpRequest {
    std::string url;  // http:// or https:// only
    long connectTimeoutMs = 10'000;
    long totalTimeoutMs = 30'000;  // the whole transfer, connection included
    size_t maxReplyBytes = 4u << 20;
};

struct HttpReply {
    long status = 0;  // the HTTP status; 0 when no reply arrived
    std::string body;
    std::string contentType;  // the Content-Type header as sent; empty when there was none
    std::string error;        // empty when a reply arrived (whatever its status)

    bool ok() const { return error.empty(); }
};

// "Lumora/<version>": every request names the program, as public services ask.
const std::string& userAgent();

class HttpClient {
public:
    using Completion = std::function<void(const HttpReply&)>;

    explicit HttpClient(MainQueue& queue = MainQueue::shared());
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Queues a GET; `completion` runs on the main thread when the queue is drained.
    void get(HttpRequest request, Completion completion);

    // Requests of every client whose completion has not run yet (scripted runs wait for them).
    static int requestsInFlight();

private:
    struct Job {
        HttpRequest request;
        Completion completion;
    };
    // Watched by posted completions, which run only while the client is alive.
    struct Lifetime {};

    void run();
    void complete(Completion completion, HttpReply reply);

    MainQueue& queue_;
    std::shared_ptr<Lifetime> lifetime_ = std::make_shared<Lifetime>();
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    std::atomic<bool> stopping_ = false;
    std::thread worker_;
};

}  // namespace lumora
