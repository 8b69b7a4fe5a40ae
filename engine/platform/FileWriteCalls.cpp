/*
 * Passes each call straight to the system, leaving its result and errno as they are, and keeps the
 * replaceable current object in an atomic pointer.
 */
#include "engine/platform/FileWriteCalls.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>

namespace eng {
namespace {
FileWriteCalls& systemCalls() {
    static FileWriteCalls calls;
    return calls;
}
std::atomic<FileWriteCalls*> g_current{nullptr};
}  // namespace

int FileWriteCalls::open(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }
ssize_t FileWriteCalls::write(int fd, const void* data, size_t size) { return ::write(fd, data, size); }
int FileWriteCalls::fsync(int fd) { return ::fsync(fd); }
int FileWriteCalls::close(int fd) { return ::close(fd); }
int FileWriteCalls::rename(const char* from, const char* to) { return std::rename(from, to); }
int FileWriteCalls::unlink(const char* path) { return ::unlink(path); }

FileWriteCalls& FileWriteCalls::current() {
    // Loaded once, so the null test and the use see the same pointer even if setCurrent() runs
    // between them.
    FileWriteCalls* calls = g_current.load();
    return calls ? *calls : systemCalls();
}

// Not owned: the object must outlive a write in progress, which keeps its reference from the first
// open to the last close.
void FileWriteCalls::setCurrent(FileWriteCalls* calls) { g_current.store(calls); }

}  // namespace eng
