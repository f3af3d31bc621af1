#pragma once
// Every benchmark that compiles GL programs includes this: they go to its own cache.
#include <stdlib.h>  // mkdtemp, setenv

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace bench {

// $XDG_CACHE_HOME of this process and the runs it starts: a temporary directory made as the
// benchmark starts and removed as it ends, so that its runs neither read nor fill the user's
// cache while a warm start stays warm across them. A benchmark's own child (one that runs
// /proc/self/exe) keeps the one it inherits.
class OwnCacheHome {
public:
    OwnCacheHome() {
        const char* inherited = std::getenv("XDG_CACHE_HOME");
        if (inherited && std::string(inherited).rfind(kPrefix, 0) == 0) return;
        std::string pattern = std::string(kPrefix) + "XXXXXX";
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a cache directory");
        made_ = pattern;
        setenv("XDG_CACHE_HOME", made_.c_str(), 1);
    }
    ~OwnCacheHome() {
        std::error_code ignored;
        if (!made_.empty()) std::filesystem::remove_all(made_, ignored);
    }
    OwnCacheHome(const OwnCacheHome&) = delete;
    OwnCacheHome& operator=(const OwnCacheHome&) = delete;

private:
    static constexpr const char* kPrefix = "/tmp/lumora-bench-cache-";
    std::string made_;
};
// Made before main, so before any benchmark or run.
inline const OwnCacheHome ownCacheHome;

}  // namespace bench
