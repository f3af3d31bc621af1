// Costs of the icon catalogue on a device with 1,000 apps: the first indexing (classification,
// a text image per app and node, the file write) and a start-up load that reconciles a
// consistent catalogue with the installed apps.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>

#include "base/FileUtil.h"
#include "base/Paths.h"
#include "catalogue/AppIndexer.h"
#include "catalogue/IconCatalogue.h"
#include "host/DeviceHost.h"
#include "text/TextLabel.h"

namespace {

using namespace lumora;
namespace fs = std::filesystem;

constexpr int kApps = 1000;
constexpr int kAppsInApplications = 40;

std::string makeTemporaryDirectory() {
    std::string pattern = (fs::temp_directory_path() / "lumora-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    return pattern;
}

void writeBundle(const std::string& bundle, const std::string& identifier,
                 const std::string& name) {
    PlistDict info{{"CFBundleIdentifier", identifier}, {"CFBundleName", name}};
    if (!createDirectories(bundle) ||
        !writePlistFile(joinPath(bundle, "Info.plist"), PlistValue(info))) {
        throw std::runtime_error("cannot write the bundle " + bundle);
    }
}

// Built-in and other apps under Applications/, the rest store apps spread over every genre
// id from 6000 to 6023, every 25th without metadata.
std::string makeDeviceImage() {
    std::string root = makeTemporaryDirectory();
    for (int i = 0; i < kApps; ++i) {
        std::string name = "App" + std::to_string(i);
        if (i < kAppsInApplications) {
            std::string vendor = i % 2 ? "com.apple." : "org.example.";
            writeBundle(root + "/Applications/" + name + ".app", vendor + name, name);
            continue;
        }
        char uuid[40];
        std::snprintf(uuid, sizeof uuid, "%08d-0000-0000-0000-000000000000", i);
        std::string container = root + "/var/mobile/Applications/" + uuid;
        writeBundle(container + "/" + name + ".app", "com.example." + name, name);
        if (i % 25 == 0) continue;
        PlistDict metadata{{"genreId", 6000 + i % 24},
                           {"genre", "Genre " + std::to_string(i % 24)}};
        if (!writePlistFile(joinPath(container, "iTunesMetadata.plist"), PlistValue(metadata))) {
            throw std::runtime_error("cannot write the metadata of " + container);
        }
    }
    return root;
}

// A fresh data directory with the font loaded, removed with the fixture.
struct BenchEnvironment {
    BenchEnvironment() : image(makeDeviceImage()), host(image) {
        PathConfig config = Paths::current();
        config.dataDirectory = makeTemporaryDirectory();
        Paths::set(config);
        TextLabel::initFreeType();
        TextLabel::loadFont("FreeSansBold");
    }
    ~BenchEnvironment() {
        fs::remove_all(Paths::dataDirectory());
        fs::remove_all(image);
    }
    void clearData() const {
        for (const auto& entry : fs::directory_iterator(Paths::dataDirectory()))
            fs::remove_all(entry.path());
    }

    std::string image;
    DeviceHost host;
};

void FirstIndexing1000Apps(benchmark::State& state) {
    BenchEnvironment environment;
    for (auto _ : state) {
        state.PauseTiming();
        environment.clearData();
        state.ResumeTiming();
        AppIndexer(environment.host).createIconsPlist();
    }
}
BENCHMARK(FirstIndexing1000Apps)->Unit(benchmark::kMillisecond)->Iterations(3);

void LoadAndReconcile1000Apps(benchmark::State& state) {
    BenchEnvironment environment;
    AppIndexer(environment.host).createIconsPlist();
    for (auto _ : state) {
        IconCatalogue catalogue(environment.host);
        catalogue.load();
        benchmark::DoNotOptimize(catalogue.subNodeDictionary().size());
    }
}
BENCHMARK(LoadAndReconcile1000Apps)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
