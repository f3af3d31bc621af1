#pragma once
// The weather feed's reply (an RSS 2.0 document with the "yweather" elements) read into a
// WeatherReport, and the small text rules it needs.
#include <cstdint>
#include <optional>
#include <string>

#include "weathermodel/SafeXml.h"
#include "weathermodel/Temperature.h"
#include "weathermodel/WeatherReport.h"

namespace lumora {

// The day after a three-letter English day name ("Sun" -> "Mon"); nothing for any other text.
std::optional<std::string> tomorrow(const std::string& day);

// The leading integer of a text, as a number reader on the phone would take it: leading blanks
// and a sign allowed, 0 when there is no number, clamped to the 64-bit range.
int64_t integerValue(const std::string& text);

// A whole number with nothing but blanks around it; nothing for any other text.
std::optional<int64_t> readWholeNumber(const std::string& text);

// A temperature as the feed writes it ("52", "-3.5"), blanks trimmed; "??" for a text that is
// not a plain decimal number of a temperature met on Earth ("nan52", "1e3", 25 digits).
std::string shownTemperature(const std::string& text);

// Updates `report` from the reply: attributes present replace fields, absent ones leave them.
// Answers false (logging "Weather XML Parse Error") when the reply is not a well-formed,
// acceptable document; `report` may then be partly updated and should be cleared.
bool parseFeedReply(const std::string& body, WeatherReport& report, const SaxLimits& limits = {});

}  // namespace lumora
