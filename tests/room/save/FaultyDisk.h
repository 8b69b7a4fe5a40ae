#pragma once

#include <sqlite3.h>

#include <memory>

namespace eng {
class FileWriteCalls;
}

namespace savetest {

// The disk under the save data: a SQLite file system over the platform's
// own, and the calls through which the user defaults replace their file.
// Both count the steps that change files (writes, syncs, truncations,
// deletions, renames) on one count and, once armed, fail the k-th step of
// the kinds watched or kill the process with SIGKILL just before or just
// after it. While it lives it is SQLite's default file system and the
// engine's file-write calls, so connections opened meanwhile use it. One at
// a time.
class FaultyDisk {
public:
    enum Step : unsigned { Write = 1, Sync = 2, Truncate = 4, Delete = 8, Rename = 16, AnyStep = 31 };
    enum class Action { Fail, KillBefore, KillAfter };

    FaultyDisk();
    ~FaultyDisk();
    FaultyDisk(const FaultyDisk&) = delete;
    FaultyDisk& operator=(const FaultyDisk&) = delete;

    // Counts the steps of the kinds from now on and acts on the k-th (from
    // 1); k = 0 only counts.
    void arm(unsigned steps, int k, Action action);
    // Syncs still count as steps but reach no disk. A killed process loses
    // nothing the kernel already holds, so for kills the disk's flushes add
    // only time.
    void skipSyncs(bool skip);
    // Steps counted since arm.
    int counted() const;
    // Whether the k-th step came.
    bool struck() const;

private:
    sqlite3_vfs m_vfs{};
    std::unique_ptr<eng::FileWriteCalls> m_fileCalls;
};

}  // namespace savetest
