// Log redirection: standard error, and so every log line, is appended to Lumora.log in the
// user's documents folder.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "base/FileUtil.h"
#include "base/Paths.h"
#include "scene/LumoraViewController.h"

namespace lumora {

void LumoraViewController::redirectConsoleLogToBundleFolder() {
    std::string path = joinPath(Paths::current().documentsDirectory, "Lumora.log");
    // Open first and switch only on success, so a failure leaves standard error where it was
    // (reopening the stream in place would close it). Nothing is reported either way.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return;
    std::fflush(stderr);
    ::dup2(fd, STDERR_FILENO);
    ::close(fd);
}

}  // namespace lumora
