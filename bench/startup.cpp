// Start-up of the shell: a whole headless process that starts, draws and presents one frame
// and exits, on a warm data directory (the glyph sheet already rasterised).
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace {

void runLumora(const std::string& dataDirectory) {
    pid_t child = fork();
    if (child == 0) {
        execl(LUMORA_EXECUTABLE, LUMORA_EXECUTABLE, "--headless", "--frames", "1", "--fixed-dt",
              "0.0166667", "--data-dir", dataDirectory.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
}

void BM_StartToFirstFrame(benchmark::State& state) {
    char pattern[] = "/tmp/lumora-bench-XXXXXX";
    std::string data = mkdtemp(pattern);
    runLumora(data);  // warm: the first run writes the glyph sheet and copies the device
    for (auto _ : state) runLumora(data);
    std::system(("rm -rf " + data).c_str());
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
