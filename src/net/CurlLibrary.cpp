/*
 * Loads libcurl at run time, fills a table of its functions and runs its global setup, then hands
 * the same table, or the same failure text, to each caller.
 */
#include "net/CurlLibrary.h"

#include "base/SharedLibrary.h"

namespace lumora {
namespace {

struct Opened {
    const CurlLibrary* library = nullptr;
    std::string error;
};

Opened openCurl() {
    // Never closed: a transfer may still be ending on the worker thread at exit.
    static SharedLibrary* file = new SharedLibrary("libcurl.so.4");
    static CurlLibrary table;
    decltype(&::curl_global_init) globalInit = nullptr;
    // The chain stops at the first failure, so the error text is read right after the step that
    // failed.
    const bool complete = file->open() && file->bind(globalInit, "curl_global_init") &&
                          file->bind(table.easyInit, "curl_easy_init") &&
                          file->bind(table.easyCleanup, "curl_easy_cleanup") &&
                          file->bind(table.easySetopt, "curl_easy_setopt") &&
                          file->bind(table.easyPerform, "curl_easy_perform") &&
                          file->bind(table.easyGetinfo, "curl_easy_getinfo") &&
                          file->bind(table.easyStrerror, "curl_easy_strerror");
    if (!complete) return {nullptr, "libcurl is missing: " + file->error()};
    // Global setup must succeed before the table is handed out for easy calls.
    if (globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) return {nullptr, "libcurl cannot start"};
    return {&table, {}};
}

}  // namespace

const CurlLibrary* CurlLibrary::shared(std::string& error) {
    static const Opened opened = openCurl();  // thread-safe, once
    // Failure is remembered too: later calls repeat its text without retrying, while success
    // empties the caller's string.
    error = opened.error;
    return opened.library;
}

}  // namespace lumora
