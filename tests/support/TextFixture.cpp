/*
 * Gives each test a new data folder, log capture and an open font, then removes the folder and the
 * capture.
 */
#include "support/TextFixture.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "base/Log.h"
#include "base/Paths.h"
#include "fonts/FontFace.h"

namespace lumora::testing {

void TextFixture::SetUp() {
    std::string pattern = (std::filesystem::temp_directory_path() / "lumora-text-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dataDirectory_ = pattern;
    PathConfig config = Paths::current();
    config.dataDirectory = dataDirectory_;
    config.resourceDirectory = LUMORA_BUILD_RESOURCE_DIR;
    Paths::set(config);
    // Installed before the font is opened, so that a line logged during loading fails the
    // assertion below.
    setLogSink([this](const std::string& line) { logLines_.push_back(line); });
    FontFace::initLibrary();
    FontFace::open(Paths::resourcePath("FreeSansBold.ttf"));
    ASSERT_TRUE(logLines_.empty()) << logLines_.front();
}

void TextFixture::TearDown() {
    // The sink holds this fixture's address and must go before the fixture does.
    setLogSink(nullptr);
    std::error_code ignored;
    std::filesystem::remove_all(dataDirectory_, ignored);
}

bool TextFixture::logged(const std::string& line) const {
    // Matches a whole line, not a part of one.
    return std::find(logLines_.begin(), logLines_.end(), line) != logLines_.end();
}

}  // namespace lumora::testing
