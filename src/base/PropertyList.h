#pragma once
// Apple XML property lists as a plain value tree, read and written through libplist.
// A list that is missing or cannot be parsed reads as absent (std::nullopt), and is logged
// when it exists but is bad; writing is whole and atomic (temporary file, then rename).
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace lumora {

// A date as seconds since the property-list reference date, 2001-01-01 00:00:00 UTC.
struct PlistDate {
    double secondsSince2001 = 0;
    bool operator==(const PlistDate&) const = default;
    static PlistDate fromUnixTime(double unixSeconds);
    double unixTime() const;
};

using PlistData = std::vector<uint8_t>;

class PlistValue;
using PlistArray = std::vector<PlistValue>;
using PlistDict = std::map<std::string, PlistValue>;

class PlistValue {
public:
    using Storage = std::variant<std::monostate, bool, int64_t, double, std::string, PlistDate,
                                 PlistData, PlistArray, PlistDict>;

    PlistValue() = default;
    PlistValue(bool v) : storage_(v) {}
    PlistValue(int v) : storage_(static_cast<int64_t>(v)) {}
    PlistValue(int64_t v) : storage_(v) {}
    PlistValue(double v) : storage_(v) {}
    PlistValue(const char* v) : storage_(std::string(v)) {}
    PlistValue(std::string v) : storage_(std::move(v)) {}
    PlistValue(PlistDate v) : storage_(v) {}
    PlistValue(PlistData v) : storage_(std::move(v)) {}
    PlistValue(PlistArray v) : storage_(std::move(v)) {}
    PlistValue(PlistDict v) : storage_(std::move(v)) {}

    bool isNull() const { return std::holds_alternative<std::monostate>(storage_); }
    bool isBool() const { return std::holds_alternative<bool>(storage_); }
    bool isInteger() const { return std::holds_alternative<int64_t>(storage_); }
    bool isReal() const { return std::holds_alternative<double>(storage_); }
    bool isNumber() const { return isInteger() || isReal(); }
    bool isString() const { return std::holds_alternative<std::string>(storage_); }
    bool isDate() const { return std::holds_alternative<PlistDate>(storage_); }
    bool isData() const { return std::holds_alternative<PlistData>(storage_); }
    bool isArray() const { return std::holds_alternative<PlistArray>(storage_); }
    bool isDict() const { return std::holds_alternative<PlistDict>(storage_); }

    // Typed reads with a fallback when the value has another type. Numbers convert between
    // integer and real; a boolean reads as 0 or 1 (as NSNumber would).
    bool asBool(bool fallback = false) const;
    int64_t asInteger(int64_t fallback = 0) const;
    double asReal(double fallback = 0) const;
    std::string asString(const std::string& fallback = {}) const;

    // Container access; the const forms answer an empty container for other types.
    const PlistArray& array() const;
    const PlistDict& dict() const;
    PlistArray& array();  // converts a non-array value into an empty array first
    PlistDict& dict();    // converts a non-dictionary value into an empty dictionary first

    // Dictionary lookup: nullptr when absent or when this is not a dictionary.
    const PlistValue* find(const std::string& key) const;

    const Storage& storage() const { return storage_; }
    bool operator==(const PlistValue& other) const { return storage_ == other.storage_; }

private:
    Storage storage_;
};

// Parses XML (or binary) property-list bytes; nullopt when they are not a property list.
std::optional<PlistValue> parsePlist(const std::string& bytes);
// Serialises as an XML property list. Null values have no XML form and are left out; dates
// are written in whole seconds (libplist 2.2 reads them back as 32-bit seconds, 1933-2069).
std::string serializePlistXml(const PlistValue& value);

// The largest property-list file read (a catalogue of 10,000 apps is about 1 MiB).
inline constexpr size_t kMaxPlistFileBytes = size_t{16} << 20;
// Reads a property-list file. A missing file is absent without a log line; an unreadable or
// unparsable one is logged and absent.
std::optional<PlistValue> readPlistFile(const std::string& path);
// Writes the whole list atomically; answers false (and logs) on failure, leaving any old file.
[[nodiscard]] bool writePlistFile(const std::string& path, const PlistValue& value);

}  // namespace lumora
