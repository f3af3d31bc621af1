// lumora-weather-server DATA_DIR COMMAND [ARGS...]: serves the weather feed and the geo lookup
// from DATA_DIR on a free loopback port, runs COMMAND with LUMORA_WEATHER_SERVER set to the
// server's address ("http://127.0.0.1:PORT"), stops the server and exits with COMMAND's status.
// With only DATA_DIR it serves until interrupted (for trying the weather tab by hand).
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/WeatherServer.h"

namespace {

int runCommand(char** argv) {
    const pid_t child = fork();
    if (child < 0) return 127;
    if (child == 0) {
        execvp(argv[0], argv);
        std::perror("lumora-weather-server: cannot run the command");
        _exit(127);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: lumora-weather-server DATA_DIR [COMMAND ARGS...]\n");
        return 2;
    }
    lumora::test::WeatherServer server(argv[1]);
    if (server.port() <= 0) {
        std::fprintf(stderr, "lumora-weather-server: cannot listen on 127.0.0.1\n");
        return 1;
    }
    const std::string address = server.url("");
    setenv("LUMORA_WEATHER_SERVER", address.c_str(), 1);
    if (argc == 2) {
        std::printf("Serving %s at %s (Ctrl-C ends)\n", argv[1], address.c_str());
        std::fflush(stdout);
        sigset_t signals;
        sigemptyset(&signals);
        sigaddset(&signals, SIGINT);
        sigaddset(&signals, SIGTERM);
        sigprocmask(SIG_BLOCK, &signals, nullptr);
        int received = 0;
        sigwait(&signals, &received);
        return 0;
    }
    return runCommand(argv + 2);
}
