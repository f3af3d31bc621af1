#pragma once
// For tests of code that uses the user data directory or logs: a fresh data directory in force
// for the helper's life (the earlier paths come back afterwards), and the log lines captured
// meanwhile.
#include <string>
#include <vector>

#include "base/Log.h"
#include "base/Paths.h"
#include "support/TempDirectory.h"

namespace lumora::test {

class ScopedDataDirectory {
public:
    ScopedDataDirectory() : saved_(Paths::current()) { use(directory_.path()); }
    ~ScopedDataDirectory() { Paths::set(saved_); }
    ScopedDataDirectory(const ScopedDataDirectory&) = delete;
    ScopedDataDirectory& operator=(const ScopedDataDirectory&) = delete;

    // Points the data directory elsewhere (a missing or unwritable folder) until the end.
    void use(const std::string& path) {
        PathConfig config = Paths::current();
        config.dataDirectory = path;
        Paths::set(config);
    }
    const TempDirectory& directory() const { return directory_; }

private:
    TempDirectory directory_;
    PathConfig saved_;
};

struct LogCapture {
    std::vector<std::string> lines;
    LogCapture() {
        setLogSink([this](const std::string& line) { lines.push_back(line); });
    }
    ~LogCapture() { setLogSink(nullptr); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
};

}  // namespace lumora::test
