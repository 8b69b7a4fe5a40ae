#pragma once

#include <sys/types.h>

#include <cstddef>

namespace eng {

// The system calls an atomic file write makes, behind a seam: a test puts in
// calls that fail at the N-th one, to see what each failure leaves on disk.
class FileWriteCalls {
public:
    virtual ~FileWriteCalls() = default;
    virtual int open(const char* path, int flags, mode_t mode);
    virtual ssize_t write(int fd, const void* data, size_t size);
    virtual int fsync(int fd);
    virtual int close(int fd);
    virtual int rename(const char* from, const char* to);
    virtual int unlink(const char* path);

    // The calls in use: the system's, unless a test put others in.
    static FileWriteCalls& current();
    // Puts `calls` in; null puts the system's back.
    static void setCurrent(FileWriteCalls* calls);
};

}  // namespace eng
