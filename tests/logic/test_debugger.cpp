/*
 * Checks the text that touch records produce in the log, and that redirecting the console log
 * keeps what the file already holds. The first test collects lines through a log sink; the second
 * redirects inside a forked child, and the parent reads the file once the child has ended.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "automation/LumoraDebugger.h"
#include "base/Log.h"

using namespace lumora;

TEST(LumoraDebugger, LogsEveryTouchFieldButTheReservedOne) {
    // Zeroed, so the two unrotated locations, which are not set below, are logged as {0, 0}.
    TouchRecord record{};
    record.type = 3;
    record.modifier = -1;
    record.pathIndex = 2;
    record.pathIdentity = 1234567890123LL;
    record.location[0] = 12.5f;
    record.location[1] = 300;
    record.previousLocation[0] = 10;
    record.previousLocation[1] = 298;
    record.totalDistanceTraveled = 3.25;
    record.interfaceOrientation = 3;
    record.reserved = 99;
    record.timestamp = 1.5;
    std::vector<std::string> lines;
    setLogSink([&](const std::string& line) { lines.push_back(line); });
    LumoraDebugger::logTouch(&record);
    // The sink refers to the local vector, so it is removed before that goes out of scope.
    setLogSink(nullptr);
    const std::vector<std::string> expected = {
        "Lumora: type: 3",
        "Lumora: modifier: -1",
        "Lumora: path index: 2",
        "Lumora: path identity: 1234567890123",
        "Lumora: location: {12.5, 300}",
        "Lumora: prev location: {10, 298}",
        "Lumora: unrotated location: {0, 0}",
        "Lumora: prev unrotated location: {0, 0}",
        "Lumora: total distance traveled: 3.250000",
        "Lumora: interface orientation: 3",
        "Lumora: timestamp: 1.500000",
    };
    // Comparing the whole list also checks the order, and fails on an extra line for the reserved
    // 99.
    EXPECT_EQ(lines, expected);
}

#include <sys/wait.h>
#include <unistd.h>

#include "base/Paths.h"
#include "scene/LumoraViewController.h"
#include "support/TempDirectory.h"

TEST(ConsoleLog, RedirectionAppendsToLumoraLogEveryTime) {
    lumora::test::TempDirectory documents;
    {
        // The inner scope closes the file, so the text is on disk before the fork.
        std::ofstream old(documents.path() + "/Lumora.log");
        old << "earlier\n";
    }
    pid_t child = fork();
    if (child == 0) {
        // In a child, so the test's own standard error stays where it is.
        PathConfig paths = Paths::defaults();
        paths.documentsDirectory = documents.path();
        Paths::set(paths);
        LumoraViewController::redirectConsoleLogToBundleFolder();
        log("first");
        LumoraViewController::redirectConsoleLogToBundleFolder();
        log("second");
        // Skips destructors and the flushing of stdio buffers, so both lines must have reached the
        // file by now.
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    std::ifstream file(documents.path() + "/Lumora.log");
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "earlier\nLumora: first\nLumora: second\n");
}
