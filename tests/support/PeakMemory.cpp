/*
 * Runs the work in a forked child, which sends the growth of its peak back through a pipe.
 */
#include "support/PeakMemory.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace lumora::test {
namespace {

long peakKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

}  // namespace

std::optional<size_t> peakGrowthKiB(const std::function<void()>& work) {
    int channel[2];
    if (pipe(channel) != 0) return std::nullopt;
    pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        long before = peakKiB();
        work();
        long growth = peakKiB() - before;
        ssize_t written = write(channel[1], &growth, sizeof growth);
        // _exit skips the exit handlers and buffered output inherited from the parent, which would
        // otherwise run or appear twice.
        _exit(written == sizeof growth ? 0 : 1);
    }
    // With the parent's write end still open, read would wait forever if the child died before
    // writing.
    close(channel[1]);
    long growth = -1;
    ssize_t got = child > 0 ? read(channel[0], &growth, sizeof growth) : 0;
    close(channel[0]);
    int status = 0;
    if (child > 0) waitpid(child, &status, 0);
    if (got != sizeof growth || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || growth < 0) {
        return std::nullopt;
    }
    return static_cast<size_t>(growth);
}

}  // namespace lumora::test
