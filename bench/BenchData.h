#pragma once
// What the benchmarks share: a warm data directory indexed by lumora itself, runs of lumora as
// a child process with its CPU time (all threads), and the process's own CPU time. Nothing
// reaches the network: every service address among the settings points at a closed port. The
// program binaries compiled go to the benchmark's own cache, not the user's.
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "OwnCacheHome.h"
#include "base/FileUtil.h"
#include "base/PropertyList.h"
#include "base/Settings.h"

namespace bench {

inline const std::string kClosedPort = "http://127.0.0.1:9";

// Each setting whose default is a network address, with the address moved to the closed port
// (the path kept): a request fails at once, and an address added to the settings is closed too.
inline std::vector<std::pair<std::string, std::string>> closedServices() {
    std::vector<std::pair<std::string, std::string>> closed;
    for (const auto& [key, value] : lumora::Settings::defaults()) {
        const std::string address = value.asString();
        const size_t scheme = address.find("://");
        if (address.rfind("http", 0) != 0 || scheme == std::string::npos) continue;
        const size_t path = address.find('/', scheme + 3);
        closed.emplace_back(key,
                            kClosedPort + (path == std::string::npos ? "" : address.substr(path)));
    }
    return closed;
}

inline double seconds(const timeval& time) {
    return double(time.tv_sec) + double(time.tv_usec) / 1e6;
}

// CPU time of every thread of this process so far, in seconds.
inline double processCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

struct ChildRun {
    int status = -1;
    double cpuSeconds = 0;  // user and system time of all its threads
};

// The arguments as execv takes them; the strings must outlive the call.
inline std::vector<char*> execArguments(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    return argv;
}

// Runs a program with its arguments (standard output and error to /dev/null unless quiet is
// false) and waits for it.
inline ChildRun runChild(const std::vector<std::string>& arguments, bool quiet = true) {
    std::vector<char*> argv = execArguments(arguments);
    const pid_t child = fork();
    if (child == 0) {
        if (quiet && !std::freopen("/dev/null", "w", stdout)) _exit(126);
        if (quiet && !std::freopen("/dev/null", "w", stderr)) _exit(126);
        execv(argv[0], argv.data());
        _exit(127);
    }
    ChildRun run;
    rusage usage{};
    wait4(child, &run.status, 0, &usage);
    run.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    return run;
}

// The lumora the runs start: this build's, or LUMORA_BENCH_LUMORA's (another build's, for
// paired runs of two builds on the same benchmark).
inline std::string lumoraExecutable() {
    const char* other = std::getenv("LUMORA_BENCH_LUMORA");
    return other && *other ? other : LUMORA_EXECUTABLE;
}

// The options of every lumora run here: headless, fixed steps, the data directory, no network.
inline std::vector<std::string> lumoraRun(const std::string& data) {
    std::vector<std::string> run = {lumoraExecutable(), "--headless", "--fixed-dt",
                                    "0.0166667",        "--data-dir", data};
    for (const auto& [key, address] : closedServices())
        run.insert(run.end(), {"--setting", key + "=" + address});
    return run;
}

// The store's genres, as bench/make_device.py spreads its generated apps over them.
struct StoreGenre {
    int id;
    const char* name;
};
// clang-format off
inline constexpr StoreGenre kStoreGenres[] = {
    {6000, "Business"}, {6001, "Weather"}, {6002, "Utilities"}, {6003, "Travel"},
    {6004, "Sports"}, {6005, "Social Networking"}, {6006, "Reference"}, {6007, "Productivity"},
    {6008, "Photo & Video"}, {6009, "News"}, {6010, "Navigation"}, {6011, "Music"},
    {6012, "Lifestyle"}, {6013, "Health & Fitness"}, {6014, "Games"}, {6015, "Finance"},
    {6016, "Entertainment"}, {6017, "Education"}, {6018, "Books"}, {6020, "Medical"},
    {6023, "Food & Drink"}};
// clang-format on

// A generated device's files need no flush to the disk: the benchmark removes them.
inline void writePlist(const std::filesystem::path& path, lumora::PlistDict entries) {
    if (!lumora::writeFileAtomically(path.string(), lumora::serializePlistXml(std::move(entries)),
                                     lumora::Durability::Replaceable)) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

// A copy of the demo device image at `device` with `count` more store apps across the genres,
// each with the same icon, as bench/make_device.py writes them.
inline void makeDeviceWithMoreApps(const std::filesystem::path& device, int count) {
    namespace fs = std::filesystem;
    fs::copy(fs::path(LUMORA_RESOURCE_DIR) / "devices/demo", device, fs::copy_options::recursive);
    const fs::path store = device / "var/mobile/Applications";
    fs::path icon;
    for (const auto& entry : fs::recursive_directory_iterator(store)) {
        if (entry.path().extension() == ".png") {
            icon = entry.path();
            break;
        }
    }
    if (icon.empty()) throw std::runtime_error("the demo device has no store icon");
    for (int n = 0; n < count; ++n) {
        char number[16], uuid[40];
        std::snprintf(number, sizeof number, "%04d", n);
        std::snprintf(uuid, sizeof uuid, "00000000-0000-0000-0000-%012X", unsigned(n + 1));
        const fs::path container = store / uuid;
        const fs::path bundle = container / ("App" + std::string(number) + ".app");
        fs::create_directories(bundle);
        const StoreGenre& genre = kStoreGenres[size_t(n) % std::size(kStoreGenres)];
        writePlist(bundle / "Info.plist",
                   {{"CFBundleIdentifier", "com.example.generated" + std::string(number)},
                    {"CFBundleDisplayName", "App " + std::string(number)},
                    {"CFBundleIconFile", "Icon.png"}});
        writePlist(container / "iTunesMetadata.plist",
                   {{"genreId", genre.id}, {"genre", genre.name}});
        fs::copy_file(icon, bundle / "Icon.png");
    }
}

// A data directory in /tmp on which lumora has started once, indexed the device (the
// indexing screen's two taps, as a first start) and closed; removed with the object. The
// device is the demo's own, or with `addedApps` more store apps a generated copy of it.
class IndexedDataDirectory {
public:
    explicit IndexedDataDirectory(int addedApps = 0) {
        char pattern[] = "/tmp/lumora-bench-XXXXXX";
        if (!mkdtemp(pattern)) throw std::runtime_error("cannot make a temporary directory");
        root_ = pattern;
        data_ = root_ + "/data";
        if (addedApps > 0) {
            device_ = root_ + "/device";
            makeDeviceWithMoreApps(device_, addedApps);
        }
        const std::string script = root_ + "/index.script";
        std::ofstream(script) << "tap 240 300\nsettle\ntap 240 300\nwait 1.1\n";
        std::vector<std::string> run = lumoraRun();
        run.insert(run.end(), {"--script", script});
        if (runChild(run).status != 0) throw std::runtime_error("lumora could not index");
    }
    ~IndexedDataDirectory() {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    IndexedDataDirectory(const IndexedDataDirectory&) = delete;
    IndexedDataDirectory& operator=(const IndexedDataDirectory&) = delete;

    const std::string& data() const { return data_; }
    const std::string& root() const { return root_; }
    // The device image the runs use: the generated one, or the demo's copy lumora made.
    std::string device() const { return device_.empty() ? data_ + "/devices/demo" : device_; }
    // lumora's options on this directory (and the generated device, if any).
    std::vector<std::string> lumoraRun() const {
        std::vector<std::string> run = bench::lumoraRun(data_);
        if (!device_.empty()) run.insert(run.end(), {"--device", device_});
        return run;
    }

private:
    std::string root_;
    std::string data_;
    std::string device_;
};

}  // namespace bench
