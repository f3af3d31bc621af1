/*
 * Gives a property-list value its typed reads, container access and file round trip. A typed read
 * asks the variant for the wanted type, then for types that convert, and ends in the caller's
 * fallback, so a wrongly typed entry throws nothing. Reading a file goes through readFile and
 * parsePlist, writing through serializePlistXml and writeFileAtomically; both directions log a
 * failure and hand it back as a result.
 */
#include "base/PropertyList.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>

#include "base/FileUtil.h"
#include "base/Log.h"

namespace lumora {
namespace {

// Seconds from the Unix epoch to 2001-01-01 00:00:00 UTC.
constexpr double kUnixTimeOf2001 = 978307200.0;

// Clamps instead of converting out of range, which would be undefined.
int64_t integerFromReal(double value, int64_t fallback) {
    // NaN passes neither range test below, so it has to be caught before the cast.
    if (std::isnan(value)) return fallback;
    // The literal rounds to 2^63 as a double, one more than int64_t can hold, hence >= rather than
    // >; 1e19 gives the maximum.
    if (value >= 9223372036854775807.0) return std::numeric_limits<int64_t>::max();
    if (value <= -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(value);
}

}  // namespace

// Unix time 978307260 becomes 60, and unixTime() turns 60 back.
PlistDate PlistDate::fromUnixTime(double unixSeconds) {
    return PlistDate{unixSeconds - kUnixTimeOf2001};
}

double PlistDate::unixTime() const {
    return secondsSince2001 + kUnixTimeOf2001;
}

bool PlistValue::asBool(bool fallback) const {
    if (const bool* value = std::get_if<bool>(&storage_)) return *value;
    if (const int64_t* value = std::get_if<int64_t>(&storage_)) return *value != 0;
    // A real of 0.5 is true here, though asInteger() cuts it to 0.
    if (const double* value = std::get_if<double>(&storage_)) return *value != 0;
    return fallback;
}

int64_t PlistValue::asInteger(int64_t fallback) const {
    if (const int64_t* value = std::get_if<int64_t>(&storage_)) return *value;
    if (const double* value = std::get_if<double>(&storage_)) {
        return integerFromReal(*value, fallback);
    }
    if (const bool* value = std::get_if<bool>(&storage_)) return *value ? 1 : 0;
    return fallback;
}

double PlistValue::asReal(double fallback) const {
    if (const double* value = std::get_if<double>(&storage_)) return *value;
    if (const int64_t* value = std::get_if<int64_t>(&storage_)) {
        return static_cast<double>(*value);
    }
    if (const bool* value = std::get_if<bool>(&storage_)) return *value ? 1.0 : 0.0;
    return fallback;
}

std::string PlistValue::asString(const std::string& fallback) const {
    if (const std::string* value = std::get_if<std::string>(&storage_)) return *value;
    return fallback;
}

const PlistArray& PlistValue::array() const {
    // Static, so that the reference returned for a value of another type outlives the call.
    static const PlistArray empty;
    const PlistArray* value = std::get_if<PlistArray>(&storage_);
    return value ? *value : empty;
}

const PlistDict& PlistValue::dict() const {
    static const PlistDict empty;
    const PlistDict* value = std::get_if<PlistDict>(&storage_);
    return value ? *value : empty;
}

PlistArray& PlistValue::array() {
    // Whatever the value held before is dropped, so test isArray() first where that matters.
    if (!isArray()) storage_ = PlistArray{};
    return std::get<PlistArray>(storage_);
}

PlistDict& PlistValue::dict() {
    if (!isDict()) storage_ = PlistDict{};
    return std::get<PlistDict>(storage_);
}

const PlistValue* PlistValue::find(const std::string& key) const {
    const PlistDict* value = std::get_if<PlistDict>(&storage_);
    if (!value) return nullptr;
    auto found = value->find(key);
    // The pointer leads into this value's own map and dangles once that entry is erased or the
    // value is reassigned.
    return found == value->end() ? nullptr : &found->second;
}

std::optional<PlistValue> readPlistFile(const std::string& path) {
    if (!fileExists(path)) return std::nullopt;
    std::optional<std::string> bytes = readFile(path, kMaxPlistFileBytes);
    if (!bytes) {
        log("Could not read property list %s: %s", path.c_str(), std::strerror(errno));
        return std::nullopt;
    }
    std::optional<PlistValue> value = parsePlist(*bytes);
    if (!value) log("Could not parse property list %s", path.c_str());
    return value;
}

bool writePlistFile(const std::string& path, const PlistValue& value) {
    if (writeFileAtomically(path, serializePlistXml(value))) return true;
    log("Could not write property list %s: %s", path.c_str(), std::strerror(errno));
    return false;
}

}  // namespace lumora
