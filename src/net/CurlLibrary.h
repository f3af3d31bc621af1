#pragma once
// libcurl, opened by the first transfer (see base/SharedLibrary.h for why), with its global
// state set up once there; a run that fetches nothing never maps it or its TLS libraries.
#include <curl/curl.h>

#include <string>

namespace lumora {

struct CurlLibrary {
    decltype(&::curl_easy_init) easyInit = nullptr;
    decltype(&::curl_easy_cleanup) easyCleanup = nullptr;
    decltype(&::curl_easy_setopt) easySetopt = nullptr;
    decltype(&::curl_easy_perform) easyPerform = nullptr;
    decltype(&::curl_easy_getinfo) easyGetinfo = nullptr;
    decltype(&::curl_easy_strerror) easyStrerror = nullptr;

    // The process's table, opened and initialised on first use (from any thread) and kept;
    // nullptr when libcurl cannot be opened, with the reason in `error`.
    static const CurlLibrary* shared(std::string& error);
};

}  // namespace lumora
