#pragma once

#include <fcntl.h>

#include <cerrno>

#include "engine/platform/FileWriteCalls.h"

namespace shelltest {

// A disk that refuses every new file while it is in use.
class FullDisk : public eng::FileWriteCalls {
public:
    FullDisk() { eng::FileWriteCalls::setCurrent(this); }
    ~FullDisk() override { eng::FileWriteCalls::setCurrent(nullptr); }
    int open(const char* path, int flags, mode_t mode) override {
        if (!(flags & O_CREAT)) return FileWriteCalls::open(path, flags, mode);
        errno = ENOSPC;
        return -1;
    }
};

}  // namespace shelltest
