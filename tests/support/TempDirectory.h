#pragma once
// A fresh directory under the system's temporary directory, removed with its contents.
#include <string>
#include <vector>

namespace lumora::test {

class TempDirectory {
public:
    TempDirectory();
    ~TempDirectory();
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    // Names of the entries directly inside, sorted.
    std::vector<std::string> entries() const;
    static std::vector<std::string> entriesOf(const std::string& directory);

private:
    std::string path_;
};

}  // namespace lumora::test
