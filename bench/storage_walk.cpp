// The settings tab's storage walk over a generated tree of 100,000 files (1,000 folders of 100
// files of 1 to 4 KiB, two levels deep), made once in a temporary directory: the walk alone,
// and the whole measurement with the totals updated under the lock for every file (as the
// tab's background thread runs it while the frame loop reads the totals).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tabmodel/StorageMeasure.h"
#include "tabmodel/StorageWalk.h"

using namespace lumora;

namespace {

constexpr int kFolders = 1000;
constexpr int kFilesPerFolder = 100;

// Made on first use and removed when the program ends.
struct GeneratedTree {
    std::string root;

    GeneratedTree() {
        char pattern[] = "/tmp/lumora-bench-walk-XXXXXX";
        root = mkdtemp(pattern);
        for (int folder = 0; folder < kFolders; ++folder) {
            const std::string directory =
                root + "/apps/" + std::to_string(folder / 50) + "/" + std::to_string(folder);
            std::filesystem::create_directories(directory);
            for (int file = 0; file < kFilesPerFolder; ++file) writeFile(directory, folder, file);
        }
    }
    ~GeneratedTree() { std::filesystem::remove_all(root); }

    static void writeFile(const std::string& directory, int folder, int file) {
        static const std::string buffer(4096, 'x');
        const std::string path = directory + "/" + std::to_string(file);
        const int fd = open(path.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
        if (fd < 0) std::abort();
        const size_t size = 1024 * size_t(1 + (folder + file) % 4);
        if (write(fd, buffer.data(), size) != ssize_t(size)) std::abort();
        close(fd);
    }
};

const std::string& generatedTree() {
    static const GeneratedTree tree;
    return tree.root;
}

void BM_WalkFolderSize(benchmark::State& state) {
    const std::string tree = generatedTree() + "/apps";
    for (auto _ : state) {
        const StorageWalkResult result = walkFolderSize(tree);
        if (result.files != uint64_t(kFolders) * kFilesPerFolder) {
            state.SkipWithError("the walk missed files");
            break;
        }
        benchmark::DoNotOptimize(result.bytes);
    }
    state.SetItemsProcessed(state.iterations() * kFolders * kFilesPerFolder);
}
BENCHMARK(BM_WalkFolderSize)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StorageMeasurement(benchmark::State& state) {
    const std::string tree = generatedTree();
    StorageMeasure measure({tree, {tree + "/music"}, {tree + "/photos"}, {tree + "/apps"}, {}});
    for (auto _ : state) {
        measure.start();
        measure.join();
        benchmark::DoNotOptimize(measure.quantities().appsBytes);
    }
    state.SetItemsProcessed(state.iterations() * kFolders * kFilesPerFolder);
}
BENCHMARK(BM_StorageMeasurement)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
