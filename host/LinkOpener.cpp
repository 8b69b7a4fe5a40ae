/*
 * Starts the opener as a child process with the link as its argument and leaves a detached thread
 * behind to wait for it, so the caller is not held up.
 */
#include "host/LinkOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <thread>

#include "engine/base/Log.h"

extern char** environ;

namespace host {

pid_t LinkOpener::open(const std::string& link) const {
    if (link.empty()) {
        eng::logPrint(eng::LogPriority::Warn, "host", "openURL: no link to open");
        return -1;
    }
    std::string program = m_program;
    std::string argument = link;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // The p variant searches PATH for the program. It returns the error number itself, hence
    // strerror(error) rather than errno.
    const int error = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (error != 0) {
        eng::logPrint(eng::LogPriority::Error, "host", "openURL: cannot start the desktop opener %s (%s); %s not opened",
                      program.c_str(), std::strerror(error), link.c_str());
        return -1;
    }
    std::thread([pid] {
        int status = 0;
        // Without this wait the ended child would remain as a zombie process.
        waitpid(pid, &status, 0);
    }).detach();
    return pid;
}

}  // namespace host
