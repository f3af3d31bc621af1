// Writes Apple's XML property-list layout ourselves: libplist 2.2 stores integers unsigned,
// takes dates as 32-bit seconds and prints reals with 17 digits. Here integers are signed,
// dates whole seconds and reals the shortest text that reads back exactly.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>

#include "base/PropertyList.h"
#include "base/Utf8Sequence.h"

namespace lumora {
namespace {

constexpr const char* kHeader =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
    "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
    "<plist version=\"1.0\">\n";
constexpr const char* kFooter = "</plist>\n";

class XmlWriter {
public:
    explicit XmlWriter(std::string& out) : out_(out) {}

    void value(const PlistValue& value, int depth) {
        std::visit([&](const auto& v) { element(v, depth); }, value.storage());
    }

private:
    void indent(int depth) { out_.append(static_cast<size_t>(depth), '\t'); }

    void line(int depth, const std::string& text) {
        indent(depth);
        out_ += text;
        out_ += '\n';
    }

    // Text as XML 1.0 allows it: markup escaped, a carriage return as a reference (a reader
    // would turn a raw one into a line feed), invalid UTF-8 as U+FFFD, and the control
    // characters XML cannot carry at all (NUL among them) left out.
    void escaped(const std::string& text) {
        for (size_t at = 0; at < text.size();) {
            size_t length = validSequenceLength(text, at);
            if (length == 0) {
                out_ += kUtf8Replacement;
                ++at;
                continue;
            }
            if (length == 1) {
                appendAscii(text[at]);
            } else {
                out_.append(text, at, length);
            }
            at += length;
        }
    }

    void appendAscii(char c) {
        switch (c) {
            case '&':
                out_ += "&amp;";
                break;
            case '<':
                out_ += "&lt;";
                break;
            case '>':
                out_ += "&gt;";
                break;
            case '\r':
                out_ += "&#13;";
                break;
            default:
                if (static_cast<unsigned char>(c) >= 0x20 || c == '\t' || c == '\n') out_ += c;
        }
    }

    // Bytes in the UTF-8 sequence of one character XML allows, starting at `at`; 0 when the
    // bytes there are not one (overlong forms, surrogates, U+FFFE and U+FFFF included).
    static size_t validSequenceLength(const std::string& text, size_t at);

    void textElement(int depth, const char* tag, const std::string& text) {
        indent(depth);
        out_ += '<';
        out_ += tag;
        out_ += '>';
        escaped(text);
        out_ += "</";
        out_ += tag;
        out_ += ">\n";
    }

    // A null value has no property-list form; containers leave it out.
    void element(std::monostate, int) {}
    void element(bool v, int depth) { line(depth, v ? "<true/>" : "<false/>"); }
    void element(int64_t v, int depth) { textElement(depth, "integer", std::to_string(v)); }
    void element(double v, int depth) { textElement(depth, "real", realText(v)); }
    void element(const std::string& v, int depth) { textElement(depth, "string", v); }
    void element(const PlistDate& v, int depth) { textElement(depth, "date", dateText(v)); }
    void element(const PlistData& v, int depth);
    void element(const PlistArray& v, int depth);
    void element(const PlistDict& v, int depth);

    static std::string realText(double v);
    static std::string dateText(const PlistDate& date);

    std::string& out_;
};

// XML 1.0 also forbids the noncharacters U+FFFE and U+FFFF (EF BF BE, EF BF BF).
size_t XmlWriter::validSequenceLength(const std::string& text, size_t at) {
    const size_t length = utf8SequenceLength(text, at);
    const bool forbidden = length == 3 && text.compare(at, 2, "\xEF\xBF") == 0 &&
                           (static_cast<unsigned char>(text[at + 2]) & 0xFE) == 0xBE;
    return forbidden ? 0 : length;
}

// Shortest text that reads back as the same double; Apple's spellings for the non-finite.
std::string XmlWriter::realText(double v) {
    if (std::isnan(v)) return "nan";
    if (std::isinf(v)) return v > 0 ? "+infinity" : "-infinity";
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    return std::string(buffer, result.ptr);
}

// XML dates carry whole seconds, rounded down as Apple's writer does. libplist reads a date
// as 32-bit seconds from 2001 (1933 to 2069); later or earlier dates are written as the
// nearest date it can read.
std::string XmlWriter::dateText(const PlistDate& date) {
    double seconds = std::floor(date.secondsSince2001);
    if (!std::isfinite(seconds)) seconds = 0;
    seconds = std::clamp(seconds, double{INT32_MIN}, double{INT32_MAX});
    double unixSeconds = PlistDate{seconds}.unixTime();
    time_t time = static_cast<time_t>(unixSeconds);
    struct tm parts {};
    if (!gmtime_r(&time, &parts)) return "2001-01-01T00:00:00Z";
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02dZ", parts.tm_year + 1900,
                  parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec);
    return buffer;
}

std::string base64(const PlistData& data) {
    static const char kDigits[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    text.reserve((data.size() + 2) / 3 * 4);
    for (size_t i = 0; i < data.size(); i += 3) {
        size_t remaining = data.size() - i;
        uint32_t group = static_cast<uint32_t>(data[i]) << 16;
        if (remaining > 1) group |= static_cast<uint32_t>(data[i + 1]) << 8;
        if (remaining > 2) group |= data[i + 2];
        text += kDigits[(group >> 18) & 63];
        text += kDigits[(group >> 12) & 63];
        text += remaining > 1 ? kDigits[(group >> 6) & 63] : '=';
        text += remaining > 2 ? kDigits[group & 63] : '=';
    }
    return text;
}

// Apple's layout: the encoded bytes on their own lines at the element's indentation, lines
// of at most 76 columns counting a tab as 8.
void XmlWriter::element(const PlistData& v, int depth) {
    line(depth, "<data>");
    std::string text = base64(v);
    size_t lineLength = static_cast<size_t>(std::max(76 - 8 * depth, 32)) / 4 * 4;
    for (size_t start = 0; start < text.size(); start += lineLength) {
        line(depth, text.substr(start, lineLength));
    }
    line(depth, "</data>");
}

void XmlWriter::element(const PlistArray& v, int depth) {
    if (v.empty()) return line(depth, "<array/>");
    line(depth, "<array>");
    for (const PlistValue& item : v) value(item, depth + 1);
    line(depth, "</array>");
}

void XmlWriter::element(const PlistDict& v, int depth) {
    if (v.empty()) return line(depth, "<dict/>");
    line(depth, "<dict>");
    for (const auto& [key, item] : v) {
        if (item.isNull()) continue;
        textElement(depth + 1, "key", key);
        value(item, depth + 1);
    }
    line(depth, "</dict>");
}

}  // namespace

std::string serializePlistXml(const PlistValue& value) {
    std::string out = kHeader;
    XmlWriter(out).value(value, 0);
    out += kFooter;
    return out;
}

}  // namespace lumora
