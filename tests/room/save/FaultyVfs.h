#pragma once

#include <sqlite3.h>

namespace savetest {

// A SQLite file system over the platform's own that counts the steps that
// change files (writes, syncs, truncations and deletions) and, once armed,
// fails the k-th step of the kinds it watches or kills the process with
// SIGKILL just before or just after it. While it lives it is SQLite's
// default, so connections opened meanwhile use it. One at a time.
class FaultyVfs {
public:
    enum Step : unsigned { Write = 1, Sync = 2, Truncate = 4, Delete = 8, AnyStep = 15 };
    enum class Action { Fail, KillBefore, KillAfter };

    FaultyVfs();
    ~FaultyVfs();
    FaultyVfs(const FaultyVfs&) = delete;
    FaultyVfs& operator=(const FaultyVfs&) = delete;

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
};

}  // namespace savetest
