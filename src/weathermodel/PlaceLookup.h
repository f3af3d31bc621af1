#pragma once
// The geo lookup service: its query addresses (forward: a typed place; reverse: a position) and
// its XML reply ("woeid", "city", "state", "country" elements).
#include <cstdint>
#include <optional>
#include <string>

#include "weathermodel/SafeXml.h"

namespace lumora {

struct PlaceLookupResult {
    // Characters inside "woeid" were seen (the place was found).
    bool isLocationValid = false;
    std::optional<std::string> city;
    std::optional<std::string> state;
    // The state's short code ("CA") where the service or the ISO 3166-2 table gives one.
    std::optional<std::string> stateCode;
    std::optional<std::string> country;
    std::optional<int64_t> woeid;
    // Where the place lies (the keyless service's forecast is asked by position).
    std::optional<double> latitude;
    std::optional<double> longitude;
};

// How a lookup ended: the three outcomes the region menu tells apart.
enum class PlaceLookupOutcome { Found, NotFound, Unreachable };

// Percent-escapes every byte outside the unreserved set of RFC 3986 (UTF-8 as bytes).
std::string percentEscape(const std::string& text);

// Escapes backslashes and then double quotes, so the text stays one quoted string literal.
std::string quoteForQuery(const std::string& text);

// `endpoint` + "?q=" + the escaped query
// select * from geo.placefinder(1) where text="<text>".
std::string forwardLookupUrl(const std::string& endpoint, const std::string& text);
// select * from geo.placefinder where text="<lat>, <lon>" and gflags="R" (reverse lookup).
std::string reverseLookupUrl(const std::string& endpoint, double latitude, double longitude);

// Parses a reply. Answers nothing when the reply cannot be parsed (logging `parseErrorLine`).
std::optional<PlaceLookupResult> parsePlaceLookupReply(const std::string& body,
                                                       const char* parseErrorLine,
                                                       const SaxLimits& limits = {});

}  // namespace lumora
