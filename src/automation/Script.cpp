/*
 * Turns the text of an automation script into commands that have been checked against the command
 * table. parseScript goes through the lines and hands each one to parseLine, which looks up the
 * name, splits the arguments and has the numeric ones converted. parseLine and parseNumbers report
 * a problem as text, with an empty string meaning success. The first bad line empties the command
 * list, so a script is accepted whole or not at all.
 */
#include "automation/Script.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "automation/ScriptCommands.h"
#include "base/FileUtil.h"

namespace lumora {
namespace {

// Splits on blanks; "double quoted" words may hold blanks.
bool splitWords(const std::string& text, std::vector<std::string>& words, std::string& error) {
    // A quote counts only at the start of a word: a "b c" gives the words a and b c, while a"b c
    // gives a"b and c. An empty pair of quotes gives an empty word.
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        // Without this check, blanks at the end of the line would add an empty word.
        if (i >= text.size()) break;
        if (text[i] == '"') {
            size_t end = text.find('"', i + 1);
            if (end == std::string::npos) {
                error = "unterminated quote";
                return false;
            }
            words.push_back(text.substr(i + 1, end - i - 1));
            i = end + 1;
        } else {
            size_t end = i;
            while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end]))) ++end;
            words.push_back(text.substr(i, end - i));
            i = end;
        }
    }
    return true;
}

// strtod also takes "nan", "inf" and numbers past a double's range (as infinity): none is a
// number a command can use.
bool parseNumber(const std::string& word, double& value) {
    char* end = nullptr;
    value = std::strtod(word.c_str(), &end);
    // The end test refuses words with something left over, such as "12px". An empty word needs its
    // own test, since strtod stops at its terminator at once and returns 0.
    return !word.empty() && end && *end == '\0' && std::isfinite(value);
}

// A stream prints 3 as "3", where std::to_string would give "3.000000"; 1e6 comes out as "1e+06".
std::string formatLimit(double limit) {
    std::ostringstream text;
    text << limit;
    return text.str();
}

// The command's number arguments, each checked against the command's range.
std::string parseNumbers(const ScriptCommandInfo& info, ScriptCommand& command) {
    const std::string& name = command.name;
    // There must be no more words than letters in kinds, which parseLine checks first. Numbers are
    // appended without gaps, so their index differs from the word's: in "wifi on 2" the 2 is
    // words[1] but numbers[0].
    for (size_t i = 0; i < command.words.size(); ++i) {
        if (info.kinds[i] != 'n') continue;
        double value = 0;
        if (!parseNumber(command.words[i], value)) {
            return name + ": '" + command.words[i] + "' is not a finite number";
        }
        if (value < 0 && info.nonNegative) {
            return name + ": '" + command.words[i] + "' must not be negative";
        }
        if (value < -info.largest) {
            return name + ": '" + command.words[i] + "' must not be below " +
                   formatLimit(-info.largest);
        }
        // The limit itself is allowed: with a largest value of 100, 100 passes and 101 is refused.
        if (value > info.largest) {
            return name + ": '" + command.words[i] + "' must not be above " +
                   formatLimit(info.largest);
        }
        command.numbers.push_back(value);
    }
    return {};
}

std::string parseLine(const std::string& line, ScriptCommand& command) {
    // With no '#' in the line, find returns npos and substr takes the whole line.
    std::string body = line.substr(0, line.find('#'));
    std::istringstream stream(body);
    std::string name;
    stream >> name;
    const ScriptCommandInfo* info = findScriptCommand(name);
    if (!info) return "unknown command '" + name + "'";
    command.name = name;
    // Only blanks can precede the name, so the first match is the name itself. "tap 10 20" leaves
    // " 10 20".
    std::string rest = body.substr(body.find(name) + name.size());
    // Free text skips the word splitting, so its quotes and inner and trailing blanks stay as
    // written.
    if (std::string(info->kinds) == "r") {
        size_t start = rest.find_first_not_of(" \t");
        if (start == std::string::npos) return name + " needs text";
        command.words.push_back(rest.substr(start));
        return {};
    }
    std::string error;
    if (!splitWords(rest, command.words, error)) return error;
    // One letter stands for one argument, so the length of kinds is the most a command takes. For
    // wifi, with "wnw" and a minimum of 1, the message reads "wifi takes 1 to 3 arguments".
    const size_t maximum = std::char_traits<char>::length(info->kinds);
    if (command.words.size() < info->minimum || command.words.size() > maximum) {
        return name + " takes " + std::to_string(info->minimum) +
               (maximum != info->minimum ? " to " + std::to_string(maximum) : "") + " arguments";
    }
    if (std::string error = parseNumbers(*info, command); !error.empty()) return error;
    const auto& allowed = info->firstWords;
    // words[0] exists here because every command with a list of first words also requires at least
    // one argument.
    if (!allowed.empty() &&
        std::find(allowed.begin(), allowed.end(), command.words[0]) == allowed.end()) {
        return name + ": unknown value '" + command.words[0] + "'";
    }
    return {};
}

}  // namespace

ScriptParseResult parseScript(const std::string& text, const std::string& fileName) {
    ScriptParseResult result;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        // Counted before blank and comment lines are skipped, so that messages give the line as an
        // editor shows it.
        ++number;
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        if (line[line.find_first_not_of(" \t\r")] == '#') continue;
        // getline leaves the '\r' of a CRLF line ending in place, and a type command would
        // otherwise take it as part of its text.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        ScriptCommand command;
        command.line = number;
        std::string error = parseLine(line, command);
        if (!error.empty()) {
            result.error = fileName + ":" + std::to_string(number) + ": " + error;
            result.commands.clear();
            return result;
        }
        result.commands.push_back(std::move(command));
    }
    return result;
}

// An empty optional means that no text could be read; a file that was read but holds a bad line
// gives a result with its error set.
std::optional<ScriptParseResult> loadScript(const std::string& path) {
    auto text = readFile(path);
    if (!text) return std::nullopt;
    return parseScript(*text, path);
}

}  // namespace lumora
