/*
 * Puts two thin layers in front of the disk, a SQLite VFS and a set of file-write calls, and sends
 * their file-changing operations through one function, step, which counts them and strikes at the
 * armed one. The constructor finds the platform's VFS, copies it, swaps in the functions here and
 * registers the copy as the default; the destructor undoes this. The callbacks reach the platform
 * through the file-wide g_state, whose counters arm resets before a run. Reads, locks, size
 * queries and shared memory go straight through uncounted.
 */
#include "tests/room/save/FaultyDisk.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>

#include "engine/platform/FileWriteCalls.h"

namespace savetest {
namespace {

// Kept at file level because SQLite calls plain functions and the file calls are a separate
// object; both must advance the same count.
struct State {
    sqlite3_vfs* base = nullptr;
    unsigned steps = 0;
    int k = 0;
    FaultyDisk::Action action = FaultyDisk::Action::Fail;
    int counted = 0;
    bool struck = false;
    bool skipSyncs = false;
};
State g_state;

// Each open file: our methods in front, the platform's file behind.
struct File {
    // Must stay the first member: SQLite passes a pointer to this field, and the casts in real and
    // vfsOpen take it for the whole File.
    sqlite3_file base;
    sqlite3_file* real;
};

sqlite3_file* real(sqlite3_file* file) { return reinterpret_cast<File*>(file)->real; }

// Runs one step, or fails it, or dies around it, as armed.
template <class Run>
auto step(FaultyDisk::Step kind, int failure, Run run) -> decltype(run()) {
    // Kinds outside the mask run without being counted, so k numbers the watched steps alone.
    if (!(g_state.steps & kind)) return run();
    // The count goes on after the strike, so one arming strikes once: with k = 3, steps 1 and 2
    // run, 3 is struck and 4 runs again. With k = 0 the count is already 1 at the first comparison
    // and finds no match.
    if (++g_state.counted != g_state.k) return run();
    g_state.struck = true;
    switch (g_state.action) {
        case FaultyDisk::Action::Fail: break;
        case FaultyDisk::Action::KillBefore: raise(SIGKILL); break;
        case FaultyDisk::Action::KillAfter: {
            // The step has to finish before the signal, so that its change is in the kernel's
            // hands when the process dies.
            const auto result = run();
            raise(SIGKILL);
            return result;
        }
    }
    // Reached by Fail, with the step not run. The -1 of the file calls does not tell the cause, so
    // errno carries it as after a failed system call; the SQLite functions return a code of their
    // own.
    errno = EIO;
    return failure;
}

int fileClose(sqlite3_file* f) { return real(f)->pMethods->xClose(real(f)); }
int fileRead(sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) {
    return real(f)->pMethods->xRead(real(f), data, amount, offset);
}
int fileWrite(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
    return step(FaultyDisk::Write, SQLITE_IOERR_WRITE,
                [&] { return real(f)->pMethods->xWrite(real(f), data, amount, offset); });
}
int fileTruncate(sqlite3_file* f, sqlite3_int64 size) {
    return step(FaultyDisk::Truncate, SQLITE_IOERR_TRUNCATE,
                [&] { return real(f)->pMethods->xTruncate(real(f), size); });
}
int fileSync(sqlite3_file* f, int flags) {
    // The skip sits inside the step, so a sync left out is still counted and can still be struck,
    // and skipping does not shift the numbering.
    return step(FaultyDisk::Sync, SQLITE_IOERR_FSYNC,
                [&] { return g_state.skipSyncs ? SQLITE_OK : real(f)->pMethods->xSync(real(f), flags); });
}
int fileSize(sqlite3_file* f, sqlite3_int64* size) { return real(f)->pMethods->xFileSize(real(f), size); }
int fileLock(sqlite3_file* f, int level) { return real(f)->pMethods->xLock(real(f), level); }
int fileUnlock(sqlite3_file* f, int level) { return real(f)->pMethods->xUnlock(real(f), level); }
int fileCheckReservedLock(sqlite3_file* f, int* out) { return real(f)->pMethods->xCheckReservedLock(real(f), out); }
int fileControl(sqlite3_file* f, int op, void* arg) { return real(f)->pMethods->xFileControl(real(f), op, arg); }
int fileSectorSize(sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); }
int fileDeviceCharacteristics(sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); }
int fileShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    return real(f)->pMethods->xShmMap(real(f), region, size, extend, out);
}
int fileShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
}
void fileShmBarrier(sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); }
int fileShmUnmap(sqlite3_file* f, int deleteFlag) { return real(f)->pMethods->xShmUnmap(real(f), deleteFlag); }
int fileFetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
    return real(f)->pMethods->xFetch(real(f), offset, amount, out);
}
int fileUnfetch(sqlite3_file* f, sqlite3_int64 offset, void* page) {
    return real(f)->pMethods->xUnfetch(real(f), offset, page);
}

// The leading 3 tells SQLite that the shared-memory and fetch entries are present. Entries are
// matched by position and must keep the order of sqlite3_io_methods.
const sqlite3_io_methods kMethods = {
    3,           fileClose,   fileRead,       fileWrite,    fileTruncate,
    fileSync,    fileSize,    fileLock,       fileUnlock,   fileCheckReservedLock,
    fileControl, fileSectorSize, fileDeviceCharacteristics, fileShmMap, fileShmLock,
    fileShmBarrier, fileShmUnmap, fileFetch,  fileUnfetch,
};

// The user defaults' calls: creating and writing the new file, its sync, and
// the rename over the old one are steps; the folder's sync is not asked to
// land (see FileUtils::writeFileAtomically).
class FileCalls : public eng::FileWriteCalls {
public:
    int open(const char* path, int flags, mode_t mode) override {
        const auto run = [&] { return FileWriteCalls::open(path, flags, mode); };
        // An open that may create the file shares the Write count: creating a file and writing it
        // twice makes three steps. Other opens are not counted.
        return flags & O_CREAT ? step(FaultyDisk::Write, -1, run) : run();
    }
    ssize_t write(int fd, const void* data, size_t size) override {
        return step(FaultyDisk::Write, -1, [&] { return FileWriteCalls::write(fd, data, size); });
    }
    int fsync(int fd) override {
        return step(FaultyDisk::Sync, -1, [&] { return g_state.skipSyncs ? 0 : FileWriteCalls::fsync(fd); });
    }
    int rename(const char* from, const char* to) override {
        return step(FaultyDisk::Rename, -1, [&] { return FileWriteCalls::rename(from, to); });
    }
    int unlink(const char* path) override {
        return step(FaultyDisk::Delete, -1, [&] { return FileWriteCalls::unlink(path); });
    }
};

int vfsOpen(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    File* ours = reinterpret_cast<File*>(file);
    // SQLite provides szOsFile bytes for the file, which the constructor sets to our File plus the
    // platform's size, so the platform's file lies right behind ours in one block and needs no
    // allocation or freeing here.
    ours->real = reinterpret_cast<sqlite3_file*>(ours + 1);
    const int result = g_state.base->xOpen(g_state.base, name, ours->real, flags, outFlags);
    // The platform's methods are version 3; without them the file is not open.
    ours->base.pMethods = ours->real->pMethods ? &kMethods : nullptr;
    // SQLite closes a file whose methods are set even if its open failed, so the result and the
    // methods are handed on independently.
    return result;
}

int vfsDelete(sqlite3_vfs*, const char* name, int syncDir) {
    return step(FaultyDisk::Delete, SQLITE_IOERR_DELETE,
                [&] { return g_state.base->xDelete(g_state.base, name, syncDir); });
}

int vfsAccess(sqlite3_vfs*, const char* name, int flags, int* out) {
    return g_state.base->xAccess(g_state.base, name, flags, out);
}

int vfsFullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
    return g_state.base->xFullPathname(g_state.base, name, size, out);
}

}  // namespace

FaultyDisk::FaultyDisk() {
    g_state = State{};
    // Must come before our own registration, or the lookup would find this object and the
    // callbacks would call themselves.
    g_state.base = sqlite3_vfs_find(nullptr);
    m_vfs = *g_state.base;
    // Version 1 keeps SQLite away from the later fields copied from the platform's VFS, such as
    // the 64-bit clock and the system-call table, which would otherwise be called with our object.
    m_vfs.iVersion = 1;
    // Room for both halves of an open file; vfsOpen relies on this sum.
    m_vfs.szOsFile = static_cast<int>(sizeof(File)) + g_state.base->szOsFile;
    m_vfs.zName = "faulty";
    m_vfs.pNext = nullptr;
    m_vfs.xOpen = vfsOpen;
    m_vfs.xDelete = vfsDelete;
    m_vfs.xAccess = vfsAccess;
    m_vfs.xFullPathname = vfsFullPathname;
    // The rest (randomness, sleep, time, dynamic loading) takes no file and
    // is the platform's own, called with the platform's object.
    m_vfs.xDlOpen = nullptr;
    m_vfs.xDlError = nullptr;
    m_vfs.xDlSym = nullptr;
    m_vfs.xDlClose = nullptr;
    m_vfs.xRandomness = [](sqlite3_vfs*, int n, char* out) { return g_state.base->xRandomness(g_state.base, n, out); };
    m_vfs.xSleep = [](sqlite3_vfs*, int micro) { return g_state.base->xSleep(g_state.base, micro); };
    m_vfs.xCurrentTime = [](sqlite3_vfs*, double* now) { return g_state.base->xCurrentTime(g_state.base, now); };
    m_vfs.xGetLastError = [](sqlite3_vfs*, int n, char* out) {
        return g_state.base->xGetLastError(g_state.base, n, out);
    };
    sqlite3_vfs_register(&m_vfs, 1);
    m_fileCalls = std::make_unique<FileCalls>();
    // The engine gets a bare pointer; m_fileCalls keeps the ownership.
    eng::FileWriteCalls::setCurrent(m_fileCalls.get());
}

// Both registrations are withdrawn before the members they point to are destroyed, and the
// platform's VFS is made the default again. Connections opened through this disk must be closed by
// then, since they keep a pointer to m_vfs.
FaultyDisk::~FaultyDisk() {
    eng::FileWriteCalls::setCurrent(nullptr);
    sqlite3_vfs_unregister(&m_vfs);
    sqlite3_vfs_register(g_state.base, 1);
}

// Starts a new count and clears the strike, but leaves the platform pointer and skipSyncs as they
// are, so a skip set once holds over many runs.
void FaultyDisk::arm(unsigned steps, int k, Action action) {
    g_state.steps = steps;
    g_state.k = k;
    g_state.action = action;
    g_state.counted = 0;
    g_state.struck = false;
}

void FaultyDisk::skipSyncs(bool skip) { g_state.skipSyncs = skip; }

int FaultyDisk::counted() const { return g_state.counted; }
bool FaultyDisk::struck() const { return g_state.struck; }

}  // namespace savetest
