/*
 * Writes the place queries as web addresses and turns the XML answer into a PlaceLookupResult.
 * Both address functions build the query text first and then escape it whole in lookupUrl, so a
 * typed text is quoted before it is percent-escaped. On the way back parseXml drives LookupHandler
 * event by event, and its result is handed out only when the entire document parsed.
 */
#include "weathermodel/PlaceLookup.h"

#include <array>
#include <cctype>
#include <cstdio>

#include "base/Log.h"
#include "weathermodel/FeedReply.h"

namespace lumora {
namespace {

// The order must match kElements, and the first three must match the targets array in endElement.
// FieldCount sizes the arrays.
enum Field { City, State, Country, Woeid, FieldCount };
constexpr std::array<const char*, FieldCount> kElements{"city", "state", "country", "woeid"};

int fieldOf(const std::string& name) {
    for (int i = 0; i < FieldCount; ++i) {
        if (name == kElements[static_cast<size_t>(i)]) return i;
    }
    return -1;
}

// Gathers each known element's text between its start and end tags. When an element repeats, the
// last non-empty city, state or country wins.
class LookupHandler : public SaxHandler {
public:
    void startElement(const std::string& name, const Attributes&) override {
        int field = fieldOf(name);
        if (field < 0) return;
        parsing_[static_cast<size_t>(field)] = true;
        text_[static_cast<size_t>(field)].clear();
    }

    void endElement(const std::string& name) override {
        int field = fieldOf(name);
        if (field < 0) return;
        auto index = static_cast<size_t>(field);
        parsing_[index] = false;
        std::string text = std::move(text_[index]);
        text_[index].clear();
        if (text.empty()) return;
        if (field == Woeid) {
            result.woeid = integerValue(text);
        } else {
            std::optional<std::string>* targets[] = {&result.city, &result.state, &result.country};
            *targets[index] = std::move(text);
        }
    }

    void characters(const std::string& text) override {
        for (size_t i = 0; i < parsing_.size(); ++i) {
            if (!parsing_[i]) continue;
            // Appends, because expat may deliver one element's text in several pieces.
            text_[i] += text;
            // This depends on characters arriving, not on the number integerValue later makes of
            // them.
            if (i == Woeid) result.isLocationValid = true;
        }
    }

    PlaceLookupResult result;

private:
    std::array<bool, FieldCount> parsing_{};
    std::array<std::string, FieldCount> text_;
};

std::string lookupUrl(const std::string& endpoint, const std::string& query) {
    return endpoint + "?q=" + percentEscape(query);
}

}  // namespace

std::string percentEscape(const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string escaped;
    // Unsigned bytes keep isalnum defined and c >> 4 within 0 to 15 for non-ASCII text: "é" is the
    // bytes C3 A9 and becomes "%C3%A9".
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            escaped += static_cast<char>(c);
        } else {
            escaped += '%';
            escaped += kHex[c >> 4];
            escaped += kHex[c & 0xF];
        }
    }
    return escaped;
}

std::string quoteForQuery(const std::string& text) {
    std::string quoted;
    for (char c : text) {
        if (c == '\\' || c == '"') quoted += '\\';
        quoted += c;
    }
    return quoted;
}

std::string forwardLookupUrl(const std::string& endpoint, const std::string& text) {
    return lookupUrl(endpoint,
                     "select * from geo.placefinder(1) where text=\"" + quoteForQuery(text) + "\"");
}

std::string reverseLookupUrl(const std::string& endpoint, double latitude, double longitude) {
    char position[64];
    // The longest position in range, "-90.000000, -180.000000", takes 23 characters, well within
    // the buffer.
    std::snprintf(position, sizeof position, "%.6f, %.6f", latitude, longitude);
    return lookupUrl(endpoint, "select * from geo.placefinder where text=\"" +
                                   std::string(position) + "\" and gflags=\"R\"");
}

std::optional<PlaceLookupResult> parsePlaceLookupReply(const std::string& body,
                                                       const char* parseErrorLine,
                                                       const SaxLimits& limits) {
    LookupHandler handler;
    if (!parseXml(body, handler, limits)) {
        logLine(parseErrorLine);
        return std::nullopt;
    }
    return handler.result;
}

}  // namespace lumora
