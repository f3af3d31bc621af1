/*
 * Turns script text into a list of checked commands, or into one error naming the file and line.
 * Each line is cut at its comment, its name is looked up in a table of signatures, and its
 * arguments are split and checked for count, number format and permitted words. The code that runs
 * a command can therefore index its words and numbers up to the signature's minimum without
 * checking again.
 */
#include "scene/Script.h"

#include <cstdlib>
#include <map>
#include <sstream>

#include "base/FileUtil.h"

namespace lumora {
namespace {

// Argument kinds: 'n' number, 'w' word, 'r' the rest of the line; lower bound and upper bound
// of the argument count.
struct Signature {
    // One letter per argument, so the string's length is also the largest permitted count. The
    // exception is "r", which takes the whole text as one word.
    const char* kinds;
    // Arguments beyond this count are optional: "wnw" with a minimum of 1 accepts one, two or
    // three.
    size_t minimum;
};

// The table is built at the first call and shared from then on. A new command needs an entry here
// before a script can name it.
const std::map<std::string, Signature>& signatures() {
    static const std::map<std::string, Signature> table = {
        {"wait", {"n", 1}},          {"press", {"nn", 2}},       {"move", {"nn", 2}},
        {"release", {"", 0}},          {"tap", {"nn", 2}},         {"pan", {"nnnnn", 5}},
        {"home", {"", 0}},           {"settle", {"", 0}},           {"home2", {"", 0}},         {"type", {"r", 1}},
        {"key", {"w", 1}},           {"screenshot", {"w", 1}},   {"dump", {"w", 1}},
        {"launch", {"w", 1}},        {"install", {"wwnw", 2}},   {"uninstall", {"w", 1}},
        {"confirm", {"w", 1}},       {"download", {"wn", 2}},    {"wifi", {"wnw", 1}},
        {"airplane", {"w", 1}},      {"battery", {"nw", 1}},     {"brightness", {"n", 1}},
    };
    return table;
}

// Splits on blanks; "double quoted" words may hold blanks.
bool splitWords(const std::string& text, std::vector<std::string>& words, std::string& error) {
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        if (i >= text.size()) break;
        // A quote opens a quoted word only at the word's start. "My App" in quotes becomes one
        // word without its quotes, and an empty pair gives an empty word that still counts as an
        // argument.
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

// The whole word must be consumed: 2.5 is accepted, while 12px stops at the p and is refused. The
// empty word is tested separately, because strtod stops at its terminator as well.
bool parseNumber(const std::string& word, double& value) {
    char* end = nullptr;
    value = std::strtod(word.c_str(), &end);
    return !word.empty() && end && *end == '\0';
}

// Restricts the first argument only. A command without an entry here is not checked for particular
// words.
const std::map<std::string, std::vector<std::string>>& allowedWords() {
    static const std::map<std::string, std::vector<std::string>> table = {
        {"key", {"return", "backspace"}},   {"confirm", {"yes", "no"}},
        {"wifi", {"on", "off"}},            {"airplane", {"on", "off"}},
    };
    return table;
}

// Fills the command and answers an empty string, or answers what is wrong. On an error the command
// may be partly filled, so the caller has to discard it.
std::string parseLine(const std::string& line, ScriptCommand& command) {
    // The comment is cut before quotes are considered, so a # ends the line inside a quoted word
    // too.
    std::string body = line.substr(0, line.find('#'));
    std::istringstream stream(body);
    std::string name;
    stream >> name;
    auto found = signatures().find(name);
    if (found == signatures().end()) return "unknown command '" + name + "'";
    command.name = name;
    const Signature& signature = found->second;
    // The name is the first word on the line, so its first occurrence is the name itself and the
    // rest starts right behind it.
    std::string rest = body.substr(body.find(name) + name.size());
    // Free text skips the word splitting: blanks before it are dropped, while inner blanks, quotes
    // and trailing blanks are kept.
    if (std::string(signature.kinds) == "r") {
        size_t start = rest.find_first_not_of(" \t");
        if (start == std::string::npos) return name + " needs text";
        command.words.push_back(rest.substr(start));
        return {};
    }
    std::string error;
    if (!splitWords(rest, command.words, error)) return error;
    const size_t maximum = std::char_traits<char>::length(signature.kinds);
    if (command.words.size() < signature.minimum || command.words.size() > maximum) {
        return name + " takes " + std::to_string(signature.minimum) +
               (maximum != signature.minimum ? " to " + std::to_string(maximum) : "") +
               " arguments";
    }
    for (size_t i = 0; i < command.words.size(); ++i) {
        // The count check above guarantees that i lies within the kinds string.
        if (signature.kinds[i] != 'n') continue;
        double value = 0;
        if (!parseNumber(command.words[i], value)) {
            return name + ": '" + command.words[i] + "' is not a number";
        }
        if (value < 0 && (name == "wait" || name == "pan" || name == "download")) {
            return name + ": '" + command.words[i] + "' must not be negative";
        }
        // Numbers holds the numeric arguments alone, while words holds all of them: battery 50
        // full gives numbers {50} and words {50, full}.
        command.numbers.push_back(value);
    }
    auto words = allowedWords().find(name);
    if (words != allowedWords().end()) {
        bool allowed = false;
        for (const auto& word : words->second) allowed = allowed || word == command.words[0];
        if (!allowed) return name + ": unknown value '" + command.words[0] + "'";
    }
    return {};
}

}  // namespace

// It is all or nothing: the first bad line empties the command list, so a script never runs up to
// its error.
ScriptParseResult parseScript(const std::string& text, const std::string& fileName) {
    ScriptParseResult result;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        // Counted before blank and comment lines are skipped, so the number matches the line in
        // the file.
        ++number;
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        if (line[line.find_first_not_of(" \t\r")] == '#') continue;
        // Files with CRLF line ends leave a \r behind after getline; it would otherwise become
        // part of the text of a type command.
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

// No value means the file could not be read; a file with a bad line still gives a result, with its
// error set.
std::optional<ScriptParseResult> loadScript(const std::string& path) {
    auto text = readFile(path);
    if (!text) return std::nullopt;
    return parseScript(*text, path);
}

}  // namespace lumora
