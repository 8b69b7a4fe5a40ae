#pragma once

#include <sys/types.h>

#include <string>

namespace host {

// Opens links with the desktop's opener program. The link is handed over as
// the program's one argument, never through a shell, so no character of it
// can start another command.
class LinkOpener {
public:
    explicit LinkOpener(std::string program = "xdg-open") : m_program(std::move(program)) {}

    // The opener's process, or -1 (with a log line) when there is no link or
    // the opener cannot be started. The opener runs on by itself and is
    // reaped when it ends.
    pid_t open(const std::string& link) const;

private:
    std::string m_program;
};

}  // namespace host
