/*
 * Puts a shim between SQLite and its default file system by copying that system's function table
 * and replacing its open and delete entries. A file opened through it is a small header of our own
 * with the real file right behind it, and its methods pass nearly every call on to that real file.
 * Both sync and folder-syncing delete add to one shared counter, which syncs() reads. Create the
 * object before opening the connections to be counted and keep it until they are closed, because
 * their open files point back to it.
 */
#pragma once

// SQLite's default file system with every wait for the disk counted: each file's sync and each
// delete that syncs its folder. While one lives it is SQLite's default, so every connection
// opened meanwhile goes through it.

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>

namespace bullride {

class SyncCountingVfs {
public:
    // Starts from a full copy of the default table, so entries not replaced below keep the
    // default's own functions.
    SyncCountingVfs() {
        base_ = sqlite3_vfs_find(nullptr);
        vfs_ = *base_;
        vfs_.zName = "bullride-sync-counting";
        // SQLite allocates this many bytes for a file before calling open, so the size must hold
        // our header and the default's file together.
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + base_->szOsFile;
        // The static callbacks find their way back to this object through pAppData.
        vfs_.pAppData = this;
        vfs_.xOpen = &open;
        vfs_.xDelete = &remove;
        vfs_.pNext = nullptr;
        // The 1 makes this file system the default; with 0 a connection would have to ask for it
        // by name.
        if (sqlite3_vfs_register(&vfs_, 1) != SQLITE_OK)
            ADD_FAILURE() << "cannot register the sync-counting file system";
    }
    ~SyncCountingVfs() { sqlite3_vfs_unregister(&vfs_); }
    // SQLite holds the address of vfs_, and pAppData points at this object, so a copy would still
    // lead back to the original.
    SyncCountingVfs(const SyncCountingVfs&) = delete;
    SyncCountingVfs& operator=(const SyncCountingVfs&) = delete;

    int syncs() const { return syncs_.load(); }

private:
    // Our header, then the default file system's own file.
    struct File {
        // Must stay the first member: SQLite sees the file as a plain sqlite3_file, and of() casts
        // that pointer back.
        sqlite3_file header;
        SyncCountingVfs* owner;
        // The real file begins right after this struct, in the extra room that szOsFile asked for.
        sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
    };
    static File* of(sqlite3_file* f) { return reinterpret_cast<File*>(f); }
    static sqlite3_file* real(sqlite3_file* f) { return of(f)->real(); }
    static SyncCountingVfs* self(sqlite3_vfs* vfs) {
        return static_cast<SyncCountingVfs*>(vfs->pAppData);
    }

    // Opens the real file in the second part of the memory and then mirrors its state in our
    // header.
    static int open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* f, int flags,
                    int* outFlags) {
        File* file = of(f);
        // SQLite calls xClose on any file whose pMethods is set, even after a failed open, so it
        // stays null until the real file has methods.
        file->header.pMethods = nullptr;
        file->owner = self(vfs);
        int rc = self(vfs)->base_->xOpen(self(vfs)->base_, name, file->real(), flags, outFlags);
        if (file->real()->pMethods)
            file->header.pMethods = &kMethods;
        return rc;
    }
    // Counts the request before passing it on, so a delete that fails is counted too.
    static int remove(sqlite3_vfs* vfs, const char* name, int syncDir) {
        if (syncDir)
            ++self(vfs)->syncs_;
        return self(vfs)->base_->xDelete(self(vfs)->base_, name, syncDir);
    }

    static const sqlite3_io_methods* m(sqlite3_file* f) { return real(f)->pMethods; }
    static int close(sqlite3_file* f) { return m(f)->xClose(real(f)); }
    static int read(sqlite3_file* f, void* out, int n, sqlite3_int64 at) {
        return m(f)->xRead(real(f), out, n, at);
    }
    static int write(sqlite3_file* f, const void* in, int n, sqlite3_int64 at) {
        return m(f)->xWrite(real(f), in, n, at);
    }
    static int truncate(sqlite3_file* f, sqlite3_int64 size) {
        return m(f)->xTruncate(real(f), size);
    }
    // Counted before the real call, whatever that call returns.
    static int sync(sqlite3_file* f, int flags) {
        ++of(f)->owner->syncs_;
        return m(f)->xSync(real(f), flags);
    }
    static int fileSize(sqlite3_file* f, sqlite3_int64* size) {
        return m(f)->xFileSize(real(f), size);
    }
    static int lock(sqlite3_file* f, int level) { return m(f)->xLock(real(f), level); }
    static int unlock(sqlite3_file* f, int level) { return m(f)->xUnlock(real(f), level); }
    static int checkReservedLock(sqlite3_file* f, int* out) {
        return m(f)->xCheckReservedLock(real(f), out);
    }
    static int fileControl(sqlite3_file* f, int op, void* arg) {
        return m(f)->xFileControl(real(f), op, arg);
    }
    static int sectorSize(sqlite3_file* f) { return m(f)->xSectorSize(real(f)); }
    static int deviceCharacteristics(sqlite3_file* f) {
        return m(f)->xDeviceCharacteristics(real(f));
    }
    static int shmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
        return m(f)->xShmMap(real(f), region, size, extend, out);
    }
    static int shmLock(sqlite3_file* f, int offset, int n, int flags) {
        return m(f)->xShmLock(real(f), offset, n, flags);
    }
    static void shmBarrier(sqlite3_file* f) { m(f)->xShmBarrier(real(f)); }
    static int shmUnmap(sqlite3_file* f, int deleteFlag) {
        return m(f)->xShmUnmap(real(f), deleteFlag);
    }
    // No memory-mapped reads through the wrapper: every page goes through read().
    static int fetch(sqlite3_file*, sqlite3_int64, int, void** out) {
        *out = nullptr;
        // Success with a null page tells SQLite to fall back on an ordinary read.
        return SQLITE_OK;
    }
    static int unfetch(sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; }

    // Version 3 tells SQLite that the shared-memory entries, which write-ahead logging uses, and
    // the fetch pair are present.
    static constexpr sqlite3_io_methods kMethods = {
        .iVersion = 3,
        .xClose = &close,
        .xRead = &read,
        .xWrite = &write,
        .xTruncate = &truncate,
        .xSync = &sync,
        .xFileSize = &fileSize,
        .xLock = &lock,
        .xUnlock = &unlock,
        .xCheckReservedLock = &checkReservedLock,
        .xFileControl = &fileControl,
        .xSectorSize = &sectorSize,
        .xDeviceCharacteristics = &deviceCharacteristics,
        .xShmMap = &shmMap,
        .xShmLock = &shmLock,
        .xShmBarrier = &shmBarrier,
        .xShmUnmap = &shmUnmap,
        .xFetch = &fetch,
        .xUnfetch = &unfetch,
    };

    sqlite3_vfs* base_ = nullptr;
    sqlite3_vfs vfs_{};
    // Atomic because connections on several threads may sync at once.
    std::atomic<int> syncs_{0};
};

} // namespace bullride
