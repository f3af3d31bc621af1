#pragma once
// A fresh user data directory, the build's resource directory and the font face, with log
// lines captured, for the text subsystem's tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lumora::testing {

class TextFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    bool logged(const std::string& line) const;

    std::string dataDirectory_;
    std::vector<std::string> logLines_;
};

}  // namespace lumora::testing
