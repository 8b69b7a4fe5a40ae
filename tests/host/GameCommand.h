#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

// The game program run by a shell command, as a user starts it.
namespace hosttest {

struct Outcome {
    int exitCode = -1;
    std::string output;
};

// Runs the command to its end; its exit code and what it printed.
inline Outcome runCommand(const std::string& command) {
    Outcome run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> chunk;
    while (size_t n = fread(chunk.data(), 1, chunk.size(), pipe)) run.output.append(chunk.data(), n);
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

}  // namespace hosttest
