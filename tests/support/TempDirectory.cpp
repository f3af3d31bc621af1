/*
 * Creates a uniquely named folder on construction, deletes it on destruction and lists folders on
 * request.
 */
#include "support/TempDirectory.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace lumora::test {

TempDirectory::TempDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "lumora-test-XXXXXX").string();
    // mkdtemp replaces the X's in place, so `pattern` holds the real path afterwards.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempDirectory::~TempDirectory() {
    std::error_code ignored;
    // A test may have made the folder read-only, and remove_all could then not delete its
    // contents. Errors are ignored, as an exception leaving a destructor would end the program.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
}

std::vector<std::string> TempDirectory::entries() const {
    return entriesOf(path_);
}

std::vector<std::string> TempDirectory::entriesOf(const std::string& directory) {
    std::vector<std::string> names;
    std::error_code error;  // a missing directory has no entries
    for (const auto& entry : std::filesystem::directory_iterator(directory, error)) {
        names.push_back(entry.path().filename().string());
    }
    // directory_iterator promises no order, so sorting makes the result comparable.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace lumora::test
