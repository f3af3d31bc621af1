/*
 * Runs GET requests one at a time on a worker thread and hands each reply back through the main
 * queue. `get` appends a job and wakes `run`, which takes it under the mutex, performs the
 * transfer unlocked and posts the result through `complete`. The stop flag ties shutdown together:
 * it ends the worker's wait, makes libcurl abort a running transfer and keeps a finished one from
 * being posted. A process-wide counter follows each request from `get` until its completion is run
 * or dropped.
 */
#include "net/HttpClient.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "net/CurlLibrary.h"

namespace lumora {
namespace {

// Shared by all clients. Each request adds one in `get` and takes one off in a single place: the
// posted task, the destructor for jobs still queued, or `run` when it stops after a transfer.
std::atomic<int> inFlight = 0;

bool isHttpUrl(const std::string& url) {
    std::string scheme = url.substr(0, url.find("://"));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // The separator is checked as well because a missing one makes substr return the whole text,
    // and a bare "http" would otherwise pass.
    return url.find("://") != std::string::npos && (scheme == "http" || scheme == "https");
}

struct Transfer {
    HttpReply reply;
    size_t maxBytes = 0;
    bool tooLarge = false;
    const std::atomic<bool>* stop = nullptr;
};

// The limit is tested before appending, so the body never exceeds it; a body of exactly maxBytes
// is accepted. This also catches replies that declare no length, which the file size option cannot
// judge in advance.
size_t receive(char* data, size_t size, size_t count, void* context) {
    auto* transfer = static_cast<Transfer*>(context);
    const size_t bytes = size * count;
    if (transfer->reply.body.size() + bytes > transfer->maxBytes) {
        transfer->tooLarge = true;
        return 0;  // anything short of `bytes` makes libcurl abort the transfer
    }
    transfer->reply.body.append(data, bytes);
    return bytes;
}

int progress(void* context, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    // A nonzero answer makes libcurl abort the transfer.
    return static_cast<Transfer*>(context)->stop->load() ? 1 : 0;
}

std::string failureText(const CurlLibrary& curl, CURLcode code, const Transfer& transfer,
                        const char* detail) {
    // Tested first because a stop in `receive` reaches here as a general write error, which would
    // hide the real reason.
    if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        return "reply larger than " + std::to_string(transfer.maxBytes) + " bytes";
    }
    return detail[0] != '\0' ? detail : curl.easyStrerror(code);
}

// The handle keeps the addresses of `transfer` and `errorBuffer`, so both must stay in place while
// the transfer runs.
void configure(const CurlLibrary& curl, CURL* handle, const HttpRequest& request,
               Transfer& transfer, char* errorBuffer) {
    curl.easySetopt(handle, CURLOPT_URL, request.url.c_str());
    curl.easySetopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    // The check in `get` sees only the first URL; this holds redirects to the same schemes.
    curl.easySetopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl.easySetopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
    curl.easySetopt(handle, CURLOPT_MAXREDIRS, 5L);
    curl.easySetopt(handle, CURLOPT_NOSIGNAL, 1L);  // timeouts without SIGALRM: worker thread
    curl.easySetopt(handle, CURLOPT_CONNECTTIMEOUT_MS, request.connectTimeoutMs);
    curl.easySetopt(handle, CURLOPT_TIMEOUT_MS, request.totalTimeoutMs);
    curl.easySetopt(handle, CURLOPT_MAXFILESIZE_LARGE,
                    static_cast<curl_off_t>(request.maxReplyBytes));
    curl.easySetopt(handle, CURLOPT_WRITEFUNCTION, receive);
    curl.easySetopt(handle, CURLOPT_WRITEDATA, &transfer);
    curl.easySetopt(handle, CURLOPT_XFERINFOFUNCTION, progress);
    curl.easySetopt(handle, CURLOPT_XFERINFODATA, &transfer);
    // libcurl calls the progress function only when this is 0; without it the stop flag would go
    // unnoticed.
    curl.easySetopt(handle, CURLOPT_NOPROGRESS, 0L);
    curl.easySetopt(handle, CURLOPT_ERRORBUFFER, errorBuffer);
    curl.easySetopt(handle, CURLOPT_USERAGENT, userAgent().c_str());
}

HttpReply perform(const HttpRequest& request, const std::atomic<bool>& stop) {
    Transfer transfer;
    transfer.maxBytes = request.maxReplyBytes;
    transfer.stop = &stop;
    const CurlLibrary* curl = CurlLibrary::shared(transfer.reply.error);
    if (!curl) return transfer.reply;
    std::unique_ptr<CURL, void (*)(CURL*)> handle(curl->easyInit(), curl->easyCleanup);
    if (!handle) {
        transfer.reply.error = "cannot create a transfer";
        return transfer.reply;
    }
    char errorBuffer[CURL_ERROR_SIZE] = {};
    configure(*curl, handle.get(), request, transfer, errorBuffer);
    CURLcode code = curl->easyPerform(handle.get());
    if (code != CURLE_OK) {
        transfer.reply.error = failureText(*curl, code, transfer, errorBuffer);
        // A partial body must not be delivered along with an error.
        transfer.reply.body.clear();
        return transfer.reply;
    }
    // A status such as 404 also arrives here: the transfer succeeded, so `error` stays empty and
    // ok() is true.
    curl->easyGetinfo(handle.get(), CURLINFO_RESPONSE_CODE, &transfer.reply.status);
    const char* contentType = nullptr;
    curl->easyGetinfo(handle.get(), CURLINFO_CONTENT_TYPE, &contentType);
    // The text belongs to the handle, so it is copied before the handle is cleaned up; the pointer
    // is null when there was no header.
    if (contentType) transfer.reply.contentType = contentType;
    return transfer.reply;
}

}  // namespace

const std::string& userAgent() {
    static const std::string agent = std::string("Lumora/") + LUMORA_VERSION;
    return agent;
}

HttpClient::HttpClient(MainQueue& queue) : queue_(queue) {
    // Started in the body, once the members that `run` uses have been constructed.
    worker_ = std::thread([this] { run(); });
}

int HttpClient::requestsInFlight() {
    return inFlight.load();
}

HttpClient::~HttpClient() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        // Queued jobs will never post a completion, so they are counted off here: three waiting
        // jobs take off three. A running one is counted off by the worker.
        inFlight -= static_cast<int>(jobs_.size());
        jobs_.clear();
    }
    wake_.notify_all();
    worker_.join();
}

void HttpClient::get(HttpRequest request, Completion completion) {
    // Counted before anything is queued, so the matching decrement cannot come first.
    ++inFlight;
    if (!isHttpUrl(request.url)) {
        HttpReply reply;
        reply.error = "unsupported URL (only http and https): " + request.url;
        // A refused URL is answered through the queue as well, never from inside this call.
        complete(std::move(completion), std::move(reply));
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        jobs_.push_back({std::move(request), std::move(completion)});
    }
    wake_.notify_one();
}

void HttpClient::run() {
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            // Stopping wins over jobs still waiting.
            if (stopping_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        // The mutex is not held here, so `get` can queue more during a transfer.
        HttpReply reply = perform(job.request, stopping_);
        // The destructor sets stopping_ under the mutex before joining, so nothing is posted
        // once it has begun.
        std::lock_guard<std::mutex> lock(mutex_);
        if (stopping_) {
            --inFlight;
            return;
        }
        // Posted with the mutex still held, so the destructor cannot set the flag between the
        // check and the post.
        complete(std::move(job.completion), std::move(reply));
    }
}

void HttpClient::complete(Completion completion, HttpReply reply) {
    std::weak_ptr<Lifetime> lifetime = lifetime_;
    // The task captures the weak pointer and not `this`, so it can run after the client is gone;
    // it then only lowers the counter.
    queue_.post([lifetime, completion = std::move(completion), reply = std::move(reply)] {
        --inFlight;
        if (!lifetime.expired() && completion) completion(reply);
    });
}

}  // namespace lumora
