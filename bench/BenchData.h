#pragma once
// What the benchmarks share: a warm data directory indexed by lumora itself, runs of lumora as
// a child process with its CPU time (all threads) and largest resident set, and the process's
// own CPU time. Nothing reaches the network: the weather services point at a closed port.
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace bench {

inline constexpr const char* kClosedPort = "http://127.0.0.1:9";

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
    double maxRssMiB = 0;
};

// Runs a program with its arguments (standard output and error to /dev/null unless quiet is
// false) and waits for it.
inline ChildRun runChild(const std::vector<std::string>& arguments, bool quiet = true) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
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
    run.maxRssMiB = double(usage.ru_maxrss) / 1024.0;
    return run;
}

// The options of every lumora run here: headless, fixed steps, the data directory, no network.
inline std::vector<std::string> lumoraRun(const std::string& data) {
    return {LUMORA_EXECUTABLE, "--headless",
            "--fixed-dt",      "0.0166667",
            "--data-dir",      data,
            "--setting",       std::string("WeatherFeedURL=") + kClosedPort + "/forecastrss",
            "--setting",       std::string("GeoLookupURL=") + kClosedPort + "/yql"};
}

// A data directory in /tmp on which lumora has started once, indexed the demo device (the
// indexing screen's two taps, as a first start) and closed; removed with the object.
class IndexedDataDirectory {
public:
    IndexedDataDirectory() {
        char pattern[] = "/tmp/lumora-bench-XXXXXX";
        if (!mkdtemp(pattern)) throw std::runtime_error("cannot make a temporary directory");
        root_ = pattern;
        data_ = root_ + "/data";
        const std::string script = root_ + "/index.script";
        std::ofstream(script) << "tap 240 300\nsettle\ntap 240 300\nwait 1.1\n";
        std::vector<std::string> run = lumoraRun(data_);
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
    std::string deviceCopy() const { return data_ + "/devices/demo"; }

private:
    std::string root_;
    std::string data_;
};

}  // namespace bench
