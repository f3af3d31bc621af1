/*
 * Sends a formatted and a plain line through a temporary sink and checks that both arrive in
 * order, prefixed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Log.h"

TEST(Log, LinesBeginWithPrefixAndReachTheSink) {
    std::vector<std::string> lines;
    lumora::setLogSink([&](const std::string& line) { lines.push_back(line); });
    lumora::log("Failed to load image %s", "/x/finder-logo.png");
    lumora::logLine("plain");
    // The sink refers to the local vector, so it is removed before that goes away.
    lumora::setLogSink(nullptr);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "Lumora: Failed to load image /x/finder-logo.png");
    EXPECT_EQ(lines[1], "Lumora: plain");
}
