/*
 * Hands pictures from decoding threads to the caller through one future per path, held in a store
 * under one mutex. start() registers the futures and deals the jobs out to threads; take() and
 * takeAlpha() remove a future and wait for it outside the lock; discard() empties the store and
 * waits for the threads. A file stamp taken before decoding and compared at the take rejects the
 * result of a file that changed.
 */
#include "base/ImagePrefetch.h"

#include <algorithm>
#include <future>
#include <mutex>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <utility>

#include "base/FileUtil.h"
#include "base/ForkSafeTask.h"

namespace lumora {
namespace {

constexpr unsigned kMaxThreads = 2;

struct Decoded {
    FileStamp stamp;  // taken before the read: a change during it shows as a different stamp
    std::optional<Image> image;
    std::optional<AlphaImage> alpha;  // instead of the image, for an alpha-only request
};

// The promise is the writing end of the future stored under the same path. Destroyed unfulfilled,
// it makes the waiting take end in future_error instead of hanging.
struct Job {
    ImagePrefetch::Request request;
    std::promise<Decoded> decoded;
};

struct PrefetchState {
    std::mutex mutex;
    std::unordered_map<std::string, std::future<Decoded>> pictures;
    std::vector<std::future<void>> threads;
};

PrefetchState& state() {
    static PrefetchState prefetch;
    return prefetch;
}

void decodeAll(std::vector<Job> jobs) {
    for (Job& job : jobs) {
        Decoded decoded;
        decoded.stamp = stampOf(job.request.path);
        if (decoded.stamp.exists) decoded.image = job.request.read(job.request.path);
        if (job.request.alphaOnly && decoded.image) {
            decoded.alpha = alphaOf(*decoded.image);
            decoded.image.reset();
        }
        job.decoded.set_value(std::move(decoded));
    }
}

unsigned threadCount(size_t jobs) {
    // hardware_concurrency() may answer 0 when the count is unknown, hence the floor of 1. Eight
    // cores and five jobs give min(2, 7, 5) = 2 threads; no jobs give 0.
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const unsigned spare = cores > 1 ? cores - 1 : 1;
    return static_cast<unsigned>(std::min<size_t>({kMaxThreads, spare, jobs}));
}

// The prefetched result for path, removed from the store; nullopt when there is none or the
// file has changed since.
std::optional<Decoded> takeDecoded(const std::string& path) {
    std::future<Decoded> picture;
    {
        PrefetchState& prefetch = state();
        std::lock_guard lock(prefetch.mutex);
        auto found = prefetch.pictures.find(path);
        if (found == prefetch.pictures.end()) return std::nullopt;
        // Moved out under the lock, so that the wait below holds up no other caller and a second
        // take of the path finds nothing.
        picture = std::move(found->second);
        prefetch.pictures.erase(found);
    }
    Decoded decoded;
    try {
        decoded = picture.get();
    } catch (const std::future_error&) {
        return std::nullopt;
    }
    if (stampOf(path) != decoded.stamp) return std::nullopt;
    return decoded;
}

}  // namespace

void ImagePrefetch::start(const std::vector<Request>& requests) {
    PrefetchState& prefetch = state();
    std::lock_guard lock(prefetch.mutex);
    std::vector<Job> jobs;
    for (const Request& request : requests) {
        if (prefetch.pictures.contains(request.path)) continue;
        std::promise<Decoded> promise;
        // Stored before any thread starts, so a take right after start() finds a future to wait
        // on, and a repeat of the path later in the list is skipped.
        prefetch.pictures.emplace(request.path, promise.get_future());
        jobs.push_back({request, std::move(promise)});
    }
    const unsigned threads = threadCount(jobs.size());
    if (threads == 0) return;
    // Dealt out in turn: the pictures a start takes first are read first.
    std::vector<std::vector<Job>> shares(threads);
    // With two threads, jobs 0, 2 and 4 go to the first and 1, 3 and 5 to the second.
    for (size_t i = 0; i < jobs.size(); ++i) shares[i % threads].push_back(std::move(jobs[i]));
    for (std::vector<Job>& share : shares) {
        try {
            prefetch.threads.push_back(forksafe::async(
                [share = std::move(share)]() mutable { decodeAll(std::move(share)); }));
        } catch (const std::system_error&) {
            // No thread: the share's promises are broken, and take() leaves those files to
            // be read when asked for.
        }
    }
}

std::optional<Image> ImagePrefetch::take(const std::string& path) {
    std::optional<Decoded> decoded = takeDecoded(path);
    // A picture prefetched as alpha alone has no image here, and asking for it has used up the
    // entry all the same.
    return decoded ? std::move(decoded->image) : std::nullopt;
}

std::optional<AlphaImage> ImagePrefetch::takeAlpha(const std::string& path) {
    std::optional<Decoded> decoded = takeDecoded(path);
    return decoded ? std::move(decoded->alpha) : std::nullopt;
}

void ImagePrefetch::discard() {
    std::vector<std::future<void>> threads;
    std::unordered_map<std::string, std::future<Decoded>> pictures;
    {
        PrefetchState& prefetch = state();
        std::lock_guard lock(prefetch.mutex);
        threads.swap(prefetch.threads);
        pictures.swap(prefetch.pictures);
    }
    // wait() and not get(): an exception that ended a share stays in its future instead of being
    // thrown here.
    for (std::future<void>& thread : threads) thread.wait();
}

size_t ImagePrefetch::pending() {
    PrefetchState& prefetch = state();
    std::lock_guard lock(prefetch.mutex);
    return prefetch.pictures.size();
}

}  // namespace lumora
