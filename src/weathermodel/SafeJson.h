#pragma once
// JSON replies from the network, parsed with nlohmann-json and hardened for untrusted input:
// the reply's size and the nesting depth are capped, and no exception leaves these functions
// (a reply that cannot be read is an error, not a crash). Members are read through small
// accessors that answer nothing for a missing member or one of another type.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace lumora {

struct JsonLimits {
    size_t maxBytes = 1u << 20;
    int maxDepth = 32;
};

// The document; nothing when it is too large, too deep or not JSON (`error` says which).
std::optional<nlohmann::json> parseJson(const std::string& text, const JsonLimits& limits = {},
                                        std::string* error = nullptr);

namespace safejson {
// The member `key` of an object; nullptr when `value` is not an object or lacks it.
const nlohmann::json* member(const nlohmann::json& value, const char* key);
// Element `index` of an array; nullptr when `value` is not an array or is too short.
const nlohmann::json* element(const nlohmann::json* value, size_t index);
std::optional<double> number(const nlohmann::json* value);
std::optional<int64_t> integer(const nlohmann::json* value);
// A string member that is not empty.
std::optional<std::string> text(const nlohmann::json* value);
}  // namespace safejson

}  // namespace lumora
