/*
 * Checks two parsers through the results they return: parseScript turns the text of an automation
 * script into a list of commands, and parseShellOptions turns command-line words into an options
 * structure. Both report failure in an error string of the result. Script errors are compared word
 * for word, while option errors need merely be non-empty, so their wording can change freely. Good
 * input is checked field by field, bad input through tables of short cases. The tests share no
 * variables and can run in any order.
 */
#include <gtest/gtest.h>

#include "automation/Script.h"
#include "base/WallClock.h"
#include "shell/ShellOptions.h"

using namespace lumora;

TEST(Script, ParsesEveryCommandForm) {
    auto result = parseScript(
        "# a comment\n"
        "wait 1.5\n"
        "tap 240 300\n"
        "\n"
        "pan 300 200 400 200 0.25   # trailing comment\n"
        "home\nhome2\n"
        "type Hello World\n"
        "key return\n"
        "install com.example.chess \"Chess Club\" 6014 Games\n"
        "wifi on 2 \"Home Net\"\n"
        "battery 40 charging\n"
        "await removed org.example.Live.desktop\n",
        "s.script");
    ASSERT_TRUE(result.ok()) << result.error;
    // The text has thirteen lines. The comment and the blank line give no command, which leaves
    // eleven.
    ASSERT_EQ(result.commands.size(), 11u);
    EXPECT_EQ(result.commands[0].numbers, std::vector<double>{1.5});
    // Lines count from 1 and include those without a command: the tap is the second command but
    // stands on the third line.
    EXPECT_EQ(result.commands[1].line, 3);
    EXPECT_EQ(result.commands[2].numbers.size(), 5u);
    // type keeps the rest of its line as one word, inner space included, without needing quotes.
    EXPECT_EQ(result.commands[5].words[0], "Hello World");
    EXPECT_EQ(result.commands[7].words[1], "Chess Club");
    EXPECT_EQ(result.commands[7].numbers, std::vector<double>{6014});
    // The name has index 2 although a single non-numeric argument, on, stands before it, so an
    // index into words cannot be found by counting the non-numeric arguments.
    EXPECT_EQ(result.commands[8].words[2], "Home Net");
    EXPECT_EQ(result.commands[10].words,
              (std::vector<std::string>{"removed", "org.example.Live.desktop"}));
}

TEST(Script, BadLinesNameFileAndLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"wait 1\ntapp 1 2\n", "s.script:2: unknown command 'tapp'"},
        {"tap 1\n", "s.script:1: tap takes 2 arguments"},
        {"tap 1 x\n", "s.script:1: tap: 'x' is not a finite number"},
        {"wait 1\n\nbattery nan\n", "s.script:3: battery: 'nan' is not a finite number"},
        {"wait inf\n", "s.script:1: wait: 'inf' is not a finite number"},
        {"tap -infinity 2\n", "s.script:1: tap: '-infinity' is not a finite number"},
        {"wait 1e999\n", "s.script:1: wait: '1e999' is not a finite number"},
        {"tap 1e300 2\n", "s.script:1: tap: '1e300' must not be above 1e+06"},
        {"move 0 -3e9\n", "s.script:1: move: '-3e9' must not be below -1e+06"},
        {"install a b 1e10\n", "s.script:1: install: '1e10' must not be above 1e+06"},
        {"wait -1\n", "s.script:1: wait: '-1' must not be negative"},
        {"key enter\n", "s.script:1: key: unknown value 'enter'"},
        {"install a \"unterminated\n", "s.script:1: unterminated quote"},
        {"type\n", "s.script:1: type needs text"},
        {"pan 1 2 3 4\n", "s.script:1: pan takes 5 arguments"},
        {"battery 150\n", "s.script:1: battery: '150' must not be above 100"},
        {"battery -1 full\n", "s.script:1: battery: '-1' must not be negative"},
        {"wifi on 4\n", "s.script:1: wifi: '4' must not be above 3"},
        {"brightness 1.5\n", "s.script:1: brightness: '1.5' must not be above 1"},
        {"download com.example.app 2\n", "s.script:1: download: '2' must not be above 1"},
        {"await added org.example.Live.desktop\n", "s.script:1: await: unknown value 'added'"},
        {"await installed\n", "s.script:1: await takes 2 arguments"},
    };
    for (const Case& c : cases) {
        auto result = parseScript(c.text, "s.script");
        EXPECT_FALSE(result.ok()) << c.text;
        EXPECT_EQ(result.error, c.error);
        // Parsing is all or nothing: the valid "wait 1" before tapp is dropped as well, so a
        // caller cannot run the first half of a broken script.
        EXPECT_TRUE(result.commands.empty());
    }
}

TEST(ShellOptions, ParsesValuesAndRejectsBadOnes) {
    auto good = parseShellOptions({"--headless", "--screen", "480", "--scale", "1", "--fixed-dt",
                                   "0.0166667", "--frames", "2", "--screenshot", "a.png", "--clock",
                                   "2014-05-14 09:41:00"});
    ASSERT_TRUE(good.error.empty()) << good.error;
    EXPECT_TRUE(good.options.headless);
    EXPECT_EQ(good.options.screenHeight, 480);
    EXPECT_EQ(good.options.scale, 1);
    EXPECT_DOUBLE_EQ(good.options.fixedDt, 0.0166667);
    EXPECT_EQ(good.options.frames, 2);
    EXPECT_EQ(good.options.screenshot, "a.png");
    // The expected value goes through the same local-time parser, so the check does not depend on
    // the machine's time zone.
    EXPECT_EQ(good.options.clock, WallClock::parseLocalTime("2014-05-14 09:41:00"));
    // Without --clock the option stays empty, which callers can tell from a chosen time.
    EXPECT_FALSE(parseShellOptions({}).options.clock);
    EXPECT_EQ(parseShellOptions({"--scale", "1.5"}).options.scale, 1.5f);
    EXPECT_TRUE(parseShellOptions({"--fixed-dt", "0.02", "--check-pacing"}).options.checkPacing);

    // The last row is the counterpart of the check above: --check-pacing is accepted beside
    // --fixed-dt and refused without it. February 30 has the right form but is no date, and the
    // lone --frames lacks its value.
    for (auto bad : std::vector<std::vector<std::string>>{{"--screen", "500"},
                                                          {"--scale", "0"},
                                                          {"--scale", "4.5"},
                                                          {"--frames", "1.5"},
                                                          {"--fixed-dt", "x"},
                                                          {"--frames"},
                                                          {"--clock", "2014-02-30 10:00:00"},
                                                          {"--clock", "2014-05-14"},
                                                          {"--bogus"},
                                                          {"--check-pacing"}}) {
        EXPECT_FALSE(parseShellOptions(bad).error.empty()) << bad[0];
    }
}

// A headless run takes --fullscreen too (one command line for both), and ignores it.
TEST(ShellOptions, FullscreenIsAFlagBesideTheOthers) {
    EXPECT_FALSE(parseShellOptions({}).options.fullscreen);
    auto both = parseShellOptions({"--headless", "--fullscreen", "--desktop"});
    ASSERT_TRUE(both.error.empty()) << both.error;
    EXPECT_TRUE(both.options.fullscreen);
    EXPECT_TRUE(both.options.headless);
    EXPECT_TRUE(both.options.desktop);
    // The flag takes no value, so "yes" is left over as an argument of its own and is refused.
    EXPECT_FALSE(parseShellOptions({"--fullscreen", "yes"}).error.empty());
    EXPECT_FALSE(parseShellOptions({"--full-screen"}).error.empty());
    EXPECT_NE(std::string(shellUsage()).find("--fullscreen"), std::string::npos);
}
