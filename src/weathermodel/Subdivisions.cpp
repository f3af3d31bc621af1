/*
 * Finds the ISO 3166-2 table among the system's data directories and answers a region's short code
 * from its country and name. installed() loads the table on first use: installedPath picks the
 * file, and fromFile turns its JSON entries into a map keyed by upper-case country code and name.
 * If no table can be read, the map stays empty and lookups simply find nothing.
 */
#include "weathermodel/Subdivisions.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <vector>

#include "base/FileUtil.h"
#include "base/Log.h"
#include "weathermodel/SafeJson.h"

namespace lumora {
namespace {

constexpr const char* kTableName = "iso-codes/json/iso_3166-2.json";
constexpr size_t kMaxTableBytes = size_t{8} << 20;

// The unsigned char parameter matters: std::toupper is undefined for negative values, which UTF-8
// bytes can be as plain char.
std::string upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// Empty and relative entries are skipped: "/a::b:/c" gives "/a" and "/c". An unset or empty
// variable selects the default list.
std::vector<std::string> dataDirectories() {
    const char* value = std::getenv("XDG_DATA_DIRS");
    const std::string list = value && *value ? value : "/usr/local/share:/usr/share";
    std::vector<std::string> directories;
    size_t start = 0;
    while (start <= list.size()) {
        const size_t end = std::min(list.find(':', start), list.size());
        if (end > start && list[start] == '/')
            directories.push_back(list.substr(start, end - start));
        // After the last entry `end` is the list's size, so this step moves past it and ends the
        // loop.
        start = end + 1;
    }
    return directories;
}

}  // namespace

// "US-CA" gives "CA". Two characters, a dash and one to three more are required, so "US-" and
// "USA-CA" give nothing.
std::optional<std::string> shortSubdivisionCode(const std::string& isoCode) {
    const size_t dash = isoCode.find('-');
    if (dash != 2 || isoCode.size() == 3 || isoCode.size() > 6) return std::nullopt;
    const auto alphanumeric = [](unsigned char c) { return std::isalnum(c) != 0; };
    if (!std::all_of(isoCode.begin(), isoCode.begin() + 2, alphanumeric) ||
        !std::all_of(isoCode.begin() + 3, isoCode.end(), alphanumeric)) {
        return std::nullopt;
    }
    return isoCode.substr(3);
}

std::optional<SubdivisionCodes> SubdivisionCodes::fromFile(const std::string& path) {
    const std::optional<std::string> text = readFile(path, kMaxTableBytes);
    if (!text) return std::nullopt;
    const std::optional<nlohmann::json> document = parseJson(*text, {kMaxTableBytes, 8});
    // `entries` points into `document`, which must therefore outlive the loops below.
    const nlohmann::json* entries = document ? safejson::member(*document, "3166-2") : nullptr;
    if (!entries || !entries->is_array()) return std::nullopt;
    SubdivisionCodes table;
    // Top-level subdivisions first, so that a province named like its region gives way to it.
    for (bool nested : {false, true}) {
        for (const nlohmann::json& entry : *entries) {
            if ((safejson::member(entry, "parent") != nullptr) != nested) continue;
            const std::optional<std::string> code = safejson::text(safejson::member(entry, "code"));
            const std::optional<std::string> name = safejson::text(safejson::member(entry, "name"));
            const std::optional<std::string> shortCode =
                code ? shortSubdivisionCode(*code) : std::nullopt;
            if (!shortCode || !name) continue;
            // emplace keeps the entry already there, which is what gives the first pass
            // precedence. "US-CA" named "California" is stored as {"US", "California"} with "CA".
            table.codes_.emplace(std::pair{upper(code->substr(0, 2)), *name}, *shortCode);
        }
    }
    return table;
}

std::string SubdivisionCodes::installedPath() {
    for (const std::string& directory : dataDirectories()) {
        const std::string path = directory + "/" + kTableName;
        // The first readable file is final: if it then fails to parse, later directories are not
        // tried.
        if (access(path.c_str(), R_OK) == 0) return path;
    }
    return {};
}

const SubdivisionCodes& SubdivisionCodes::installed() {
    // Built once per process, even with several threads, so a table installed later is noticed
    // only after a restart.
    static const SubdivisionCodes table = [] {
        const std::string path = installedPath();
        std::optional<SubdivisionCodes> read = path.empty() ? std::nullopt : fromFile(path);
        if (!read) {
            log("No ISO 3166-2 table (%s, from the iso-codes package) could be read; places "
                "show their regions' full names",
                path.empty() ? kTableName : path.c_str());
            return SubdivisionCodes{};
        }
        return std::move(*read);
    }();
    return table;
}

// The country matches in either case, but the name must match exactly: "us" with "California"
// finds "CA", with "california" nothing.
std::optional<std::string> SubdivisionCodes::shortCode(const std::string& country,
                                                       const std::string& name) const {
    auto found = codes_.find({upper(country), name});
    if (found == codes_.end()) return std::nullopt;
    return found->second;
}

}  // namespace lumora
