/*
 * Writes a property-list value as JSON, appended piece by piece to one string. toJson() starts
 * write() at depth 0; write() sends arrays and dictionaries to their own writers, which call it
 * again one level deeper for each member, and passes other values to writeScalar(). JSON has no
 * type for dates or raw data, so a date becomes its number of seconds and data a base64 string.
 * Dictionary members come out in the order in which the dictionary iterates.
 */
#include "base/Json.h"

#include <cmath>
#include <cstdio>

#include "base/Utf8Sequence.h"

namespace lumora {
namespace {

// JSON text must be UTF-8: a byte that starts no character (a typed text cut mid-sequence)
// becomes U+FFFD, as the property lists write it.
void appendEscaped(std::string& out, const std::string& text) {
    out += '"';
    for (size_t at = 0; at < text.size();) {
        // A length of 0 marks a byte that starts no character; stepping on by that one byte lets
        // the next be tried afresh. Longer sequences are copied whole, so only single-byte
        // characters reach the escapes below.
        const size_t length = utf8SequenceLength(text, at);
        if (length != 1) {
            if (length == 0) {
                out += kUtf8Replacement;
                ++at;
            } else {
                out.append(text, at, length);
                at += length;
            }
            continue;
        }
        const auto c = static_cast<unsigned char>(text[at++]);
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                // JSON allows no raw control characters below 0x20. Byte 1 becomes a backslash, a
                // u and 0001: six characters, which fit the buffer with their terminator.
                if (c < 0x20) {
                    char buffer[8];
                    std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
                    out += buffer;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    out += '"';
}

void appendNumber(std::string& out, double value) {
    // JSON has no spelling for infinity or NaN.
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    char buffer[32];
    // Nine significant digits, the rest rounded away: 0.1 stays 0.1, and 1234567890.5 becomes
    // 1.23456789e+09.
    std::snprintf(buffer, sizeof buffer, "%.9g", value);
    out += buffer;
}

std::string base64(const PlistData& data) {
    static const char* alphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    // Three bytes fill 24 bits, which are cut into four letters of 6 bits. In a short last group
    // the missing bytes count as zero and '=' takes the place of the letters they would fill: the
    // single byte 0x4D gives "TQ==".
    for (size_t i = 0; i < data.size(); i += 3) {
        unsigned value = data[i] << 16;
        if (i + 1 < data.size()) value |= data[i + 1] << 8;
        if (i + 2 < data.size()) value |= data[i + 2];
        out += alphabet[(value >> 18) & 63];
        out += alphabet[(value >> 12) & 63];
        out += i + 1 < data.size() ? alphabet[(value >> 6) & 63] : '=';
        out += i + 2 < data.size() ? alphabet[value & 63] : '=';
    }
    return out;
}

// Declared ahead because the container writers and write() call each other.
void write(std::string& out, const PlistValue& value, int indent, int depth);

// Layout of one container level: members indented one step deeper than its brackets.
struct Level {
    std::string pad;
    std::string closePad;
    const char* newline;
    // An indent of 2 at depth 1 gives a pad of 4 spaces and a closePad of 2. An indent of 0 leaves
    // all three strings empty, which puts the text on one line. The indent must not be negative,
    // as it is cast to an unsigned size.
    Level(int indent, int depth)
        : pad(static_cast<size_t>(indent) * (depth + 1), ' '),
          closePad(static_cast<size_t>(indent) * depth, ' '),
          newline(indent > 0 ? "\n" : "") {}
};

void writeScalar(std::string& out, const PlistValue& value) {
    const auto& storage = value.storage();
    // Each test has to match the alternative fetched after it, since std::get throws on any other.
    if (value.isNull()) {
        out += "null";
    } else if (value.isBool()) {
        out += std::get<bool>(storage) ? "true" : "false";
    } else if (value.isInteger()) {
        out += std::to_string(std::get<int64_t>(storage));
    } else if (value.isReal()) {
        appendNumber(out, std::get<double>(storage));
    } else if (value.isString()) {
        appendEscaped(out, std::get<std::string>(storage));
    } else if (value.isDate()) {
        appendNumber(out, std::get<PlistDate>(storage).secondsSince2001);
    } else if (value.isData()) {
        appendEscaped(out, base64(std::get<PlistData>(storage)));
    }
}

void writeArray(std::string& out, const PlistArray& array, int indent, int depth) {
    // Handled before the layout, so that an empty array stays "[]" even when indenting.
    if (array.empty()) {
        out += "[]";
        return;
    }
    const Level level(indent, depth);
    out += "[";
    out += level.newline;
    for (size_t i = 0; i < array.size(); ++i) {
        out += level.pad;
        write(out, array[i], indent, depth + 1);
        out += i + 1 < array.size() ? "," : "";
        out += level.newline;
    }
    out += level.closePad + "]";
}

void writeDict(std::string& out, const PlistDict& dict, int indent, int depth) {
    if (dict.empty()) {
        out += "{}";
        return;
    }
    const Level level(indent, depth);
    out += "{";
    out += level.newline;
    size_t i = 0;
    for (const auto& [key, item] : dict) {
        out += level.pad;
        appendEscaped(out, key);
        out += indent > 0 ? ": " : ":";
        write(out, item, indent, depth + 1);
        // The count, raised after its member is written, tells whether another follows; JSON
        // allows no comma after the last.
        out += ++i < dict.size() ? "," : "";
        out += level.newline;
    }
    out += level.closePad + "}";
}

void write(std::string& out, const PlistValue& value, int indent, int depth) {
    if (value.isArray()) {
        writeArray(out, value.array(), indent, depth);
    } else if (value.isDict()) {
        writeDict(out, value.dict(), indent, depth);
    } else {
        writeScalar(out, value);
    }
}

}  // namespace

std::string toJson(const PlistValue& value, int indent) {
    std::string out;
    write(out, value, indent, 0);
    out += '\n';
    return out;
}

}  // namespace lumora
