/*
 * Parses a JSON text under size and depth caps and gives typed access to its values. parseJson
 * checks the size before parsing and watches the depth during it, turning each failure into an
 * empty answer with a reason. The accessors take and return pointers that may be null, so a path
 * through nested values can be followed without a check at each step.
 */
#include "weathermodel/SafeJson.h"

#include <cmath>
#include <limits>

namespace lumora {

std::optional<nlohmann::json> parseJson(const std::string& text, const JsonLimits& limits,
                                        std::string* error) {
    auto fail = [error](const char* why) -> std::optional<nlohmann::json> {
        if (error) *error = why;
        return std::nullopt;
    };
    if (text.size() > limits.maxBytes) return fail("reply too large");
    bool tooDeep = false;
    // Values deeper than the cap are dropped as they are read, so a deep reply costs nothing.
    const nlohmann::json::parser_callback_t depthGuard =
        [&tooDeep, &limits](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
            // The root has depth 0. With maxDepth 1, [1] passes because its number lies at depth
            // 1, while [[1]] sets tooDeep at depth 2.
            if (depth <= limits.maxDepth) return true;
            tooDeep = true;
            return false;
        };
    try {
        nlohmann::json document =
            nlohmann::json::parse(text, depthGuard, /*allow_exceptions=*/false);
        // Tested first, because dropping the deep values can leave a document that looks complete;
        // the flag is what reveals the loss.
        if (tooDeep) return fail("nested too deeply");
        if (document.is_discarded()) return fail("not JSON");
        return document;
    } catch (const std::exception&) {
        return fail("not JSON");
    }
}

namespace safejson {

const nlohmann::json* member(const nlohmann::json& value, const char* key) {
    if (!value.is_object()) return nullptr;
    auto found = value.find(key);
    // Points into the document, which must outlive the pointer and stay unchanged.
    return found == value.end() ? nullptr : &*found;
}

const nlohmann::json* element(const nlohmann::json* value, size_t index) {
    if (!value || !value->is_array() || index >= value->size()) return nullptr;
    return &(*value)[index];
}

std::optional<double> number(const nlohmann::json* value) {
    if (!value || !value->is_number()) return std::nullopt;
    const double n = value->get<double>();
    if (!std::isfinite(n)) return std::nullopt;
    return n;
}

std::optional<int64_t> integer(const nlohmann::json* value) {
    if (!value || !value->is_number_integer()) return std::nullopt;
    // A larger value, such as 9223372036854775808, would turn negative in int64_t. Fractions and
    // numbers written like 1.0 were already turned away above.
    if (value->is_number_unsigned() &&
        value->get<uint64_t>() > uint64_t(std::numeric_limits<int64_t>::max())) {
        return std::nullopt;
    }
    return value->get<int64_t>();
}

std::optional<std::string> text(const nlohmann::json* value) {
    if (!value || !value->is_string()) return std::nullopt;
    std::string s = value->get<std::string>();
    if (s.empty()) return std::nullopt;
    return s;
}

}  // namespace safejson
}  // namespace lumora
