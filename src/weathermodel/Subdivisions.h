#pragma once
// Short codes of countries' subdivisions (ISO 3166-2, "US-CA" for California), so that the
// place line can name a state as the feed did ("Sunnyvale, CA") where a full name would leave
// no room for the city. The table is Debian's iso-codes package's
// (iso-codes/json/iso_3166-2.json below each of $XDG_DATA_DIRS, /usr/local/share:/usr/share
// when unset), read when first asked; without it every name stays whole.
#include <map>
#include <optional>
#include <string>
#include <utility>

namespace lumora {

class SubdivisionCodes {
public:
    // The table of one file; nothing when it is missing or not the iso-codes table.
    static std::optional<SubdivisionCodes> fromFile(const std::string& path);
    // The installed table, found and read once; empty (and logged once) when there is none.
    static const SubdivisionCodes& installed();
    // Where the installed table is looked for, in order.
    static std::string installedPath();

    // The short code ("CA") of the subdivision `name` ("California") of the country with the
    // two-letter code `country` ("US" or "us"); nothing when the table does not know it.
    std::optional<std::string> shortCode(const std::string& country, const std::string& name) const;
    bool empty() const { return codes_.empty(); }

private:
    std::map<std::pair<std::string, std::string>, std::string> codes_;  // (country, name)
};

// "CA" from "US-CA"; nothing when the text is not a country code, a dash and a code.
std::optional<std::string> shortSubdivisionCode(const std::string& isoCode);

}  // namespace lumora
