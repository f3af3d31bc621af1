#pragma once
// Linked GL programs kept between runs as the driver's own binaries, so that a start loads them
// instead of compiling GLSL again (the first compile of a process also sets up the driver's
// compiler, several milliseconds on a software renderer). The files are a cache: any that is
// missing, unreadable or made for other sources or another driver is a miss, and the program is
// built from its sources and kept anew.
#include <cstdint>
#include <optional>
#include <string>

namespace lumora {

// What a program is built from (its sources and attribute bindings) and what built it (the
// driver's names and version). A binary is used only where both are the same.
struct ProgramKey {
    std::string sources;
    std::string driver;
};

// A driver's program binary: its format (the GL enum) and its bytes.
struct ProgramBinary {
    uint32_t format = 0;
    std::string bytes;
};

class ProgramBinaryStore {
public:
    virtual ~ProgramBinaryStore() = default;
    virtual std::optional<ProgramBinary> find(const ProgramKey& key) = 0;
    // Answers whether the binary was kept; a store that cannot keep one loses nothing.
    virtual bool keep(const ProgramKey& key, const ProgramBinary& binary) = 0;
};

// One file per program and driver in a directory, named by a hash of the whole key and holding
// the key beside the binary: two drivers of one machine (a window's GPU and a headless
// context's software renderer) keep a binary each, and a hash shared by another key is a miss,
// never the wrong program.
//
// Every new version of a shader or the driver makes new files, so the cache tidies itself when
// it first keeps one in a process: files not used for maxUnusedDays go, then the least recently
// used while they take more than maxTotalBytes. A file found is marked used (its modification
// time, renewed at most once a day).
struct ProgramCacheLimits {
    int maxUnusedDays = 30;
    uint64_t maxTotalBytes = uint64_t{32} << 20;
};

class ProgramBinaryCache final : public ProgramBinaryStore {
public:
    explicit ProgramBinaryCache(std::string directory, ProgramCacheLimits limits = {});

    // Where the shell keeps them: lumora/programs in the user's cache directory.
    static std::string defaultDirectory();

    std::optional<ProgramBinary> find(const ProgramKey& key) override;
    // Written whole by a rename, without a sync; the directory is made on the first write.
    bool keep(const ProgramKey& key, const ProgramBinary& binary) override;

    // The file that holds (or would hold) the binary of this key.
    std::string pathFor(const ProgramKey& key) const;

private:
    // Answers how many files went; the file just kept stays whatever its size.
    size_t removeStaleFiles(const std::string& kept) const;

    std::string directory_;
    ProgramCacheLimits limits_;
    bool directoryMade_ = false;
    bool tidied_ = false;
};

}  // namespace lumora
