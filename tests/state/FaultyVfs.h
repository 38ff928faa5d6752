/*
 * Stands between SQLite and the machine's file system by wrapping each opened file. open() lets
 * the real VFS open its file in the memory behind the wrapper, then installs a method table whose
 * entries either answer with an error chosen by fault or pass the call on. Read, write, truncate
 * and shared-memory faults are looked up at each call, so a test can switch them under an open
 * store; the read-only fault acts when a file is opened. SQLite keeps pointers into this object,
 * so every connection made through it must be closed before it goes away.
 */
#pragma once

// A SQLite VFS over the machine's own that makes the save's files fail as a troubled machine
// would: reads that meet an I/O error, a disk that is full, a file the game may not write.
// Registered as the default while it lives, so the store under test goes through it unchanged.

#include <sqlite3.h>

#include <cstring>

namespace bullride {

enum class MachineFault {
    None,
    ReadsFail,    // every read of the save meets an I/O error
    DiskFull,     // nothing more can be written, nor shared memory grown
    ReadOnlyFile, // the save and its siblings open read-only, as for EACCES or EROFS
};

class FaultyVfs {
public:
    FaultyVfs() {
        // Taken before registering, since afterwards a search for the default would find this
        // object.
        real_ = sqlite3_vfs_find(nullptr);
        vfs_ = *real_;
        vfs_.zName = "bullride-faulty";
        // SQLite allocates this many bytes for each file, so it must hold the wrapper and the real
        // VFS's own file object behind it.
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
        // The callbacks are static; this is how open() finds its way back to the object.
        vfs_.pAppData = this;
        vfs_.xOpen = &FaultyVfs::open;
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~FaultyVfs() {
        sqlite3_vfs_unregister(&vfs_);
        // Makes the machine's VFS the default again for whatever opens a database next.
        sqlite3_vfs_register(real_, 1);
    }
    // A copy's pAppData would still point to the first object.
    FaultyVfs(const FaultyVfs&) = delete;
    FaultyVfs& operator=(const FaultyVfs&) = delete;

    MachineFault fault = MachineFault::None;

private:
    // base has to stay the first member, because SQLite's sqlite3_file pointer is cast straight to
    // File. real() is the memory right after the struct, reserved through szOsFile.
    struct File {
        sqlite3_file base;
        FaultyVfs* vfs;
        sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
    };

    static File& of(sqlite3_file* f) { return *reinterpret_cast<File*>(f); }
    static MachineFault faultOf(sqlite3_file* f) { return of(f).vfs->fault; }

    static int open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* out, int flags,
                    int* outFlags) {
        auto* self = static_cast<FaultyVfs*>(vfs->pAppData);
        File& file = *reinterpret_cast<File*>(out);
        // SQLite calls xClose on any file whose pMethods is set, even after a failed open, so it
        // stays null until the real open has succeeded.
        file.base.pMethods = nullptr;
        file.vfs = self;
        if (self->fault == MachineFault::ReadOnlyFile && (flags & SQLITE_OPEN_READWRITE) &&
            !(flags & SQLITE_OPEN_MAIN_JOURNAL)) {
            // CREATE goes as well, because it is only valid together with READWRITE. The rollback
            // journal is left out by the condition above.
            flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
        }
        int rc = self->real_->xOpen(self->real_, name, file.real(), flags, outFlags);
        if (rc != SQLITE_OK)
            return rc;
        if (outFlags && self->fault == MachineFault::ReadOnlyFile)
            *outFlags = (*outFlags & ~SQLITE_OPEN_READWRITE) | SQLITE_OPEN_READONLY;
        // Starting from a copy keeps iVersion, which decides below which optional entries are
        // replaced.
        self->methods_ = *file.real()->pMethods;
        self->methods_.xRead = &FaultyVfs::read;
        self->methods_.xWrite = &FaultyVfs::write;
        self->methods_.xTruncate = &FaultyVfs::truncate;
        self->methods_.xClose = &FaultyVfs::close;
        // The forwarding entries hand over real(), not f: the real methods expect their own file
        // object.
        self->methods_.xSync = [](sqlite3_file* f, int n) {
            return of(f).real()->pMethods->xSync(of(f).real(), n);
        };
        self->methods_.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) {
            return of(f).real()->pMethods->xFileSize(of(f).real(), size);
        };
        self->methods_.xLock = [](sqlite3_file* f, int n) {
            return of(f).real()->pMethods->xLock(of(f).real(), n);
        };
        self->methods_.xUnlock = [](sqlite3_file* f, int n) {
            return of(f).real()->pMethods->xUnlock(of(f).real(), n);
        };
        self->methods_.xCheckReservedLock = [](sqlite3_file* f, int* out) {
            return of(f).real()->pMethods->xCheckReservedLock(of(f).real(), out);
        };
        self->methods_.xFileControl = [](sqlite3_file* f, int op, void* arg) {
            return of(f).real()->pMethods->xFileControl(of(f).real(), op, arg);
        };
        self->methods_.xSectorSize = [](sqlite3_file* f) {
            return of(f).real()->pMethods->xSectorSize(of(f).real());
        };
        self->methods_.xDeviceCharacteristics = [](sqlite3_file* f) {
            return of(f).real()->pMethods->xDeviceCharacteristics(of(f).real());
        };
        // Version 2 adds the shared-memory calls that WAL mode needs; an older table has none to
        // forward to.
        if (self->methods_.iVersion >= 2) {
            self->methods_.xShmMap = &FaultyVfs::shmMap;
            self->methods_.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
                return of(f).real()->pMethods->xShmLock(of(f).real(), offset, n, flags);
            };
            self->methods_.xShmBarrier = [](sqlite3_file* f) {
                of(f).real()->pMethods->xShmBarrier(of(f).real());
            };
            self->methods_.xShmUnmap = [](sqlite3_file* f, int deleteFlag) {
                return of(f).real()->pMethods->xShmUnmap(of(f).real(), deleteFlag);
            };
        }
        if (self->methods_.iVersion >= 3) {
            self->methods_.xFetch = [](sqlite3_file* f, sqlite3_int64 offset, int amount,
                                       void** pp) {
                // Pages come through xRead, where the faults are.
                (void)f;
                (void)offset;
                (void)amount;
                *pp = nullptr;
                return SQLITE_OK;
            };
            // xFetch hands out no page, so there is nothing to release.
            self->methods_.xUnfetch = [](sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; };
        }
        file.base.pMethods = &self->methods_;
        return SQLITE_OK;
    }

    static int read(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
        if (faultOf(f) == MachineFault::ReadsFail)
            return SQLITE_IOERR_READ;
        return of(f).real()->pMethods->xRead(of(f).real(), buffer, amount, offset);
    }
    static int write(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset) {
        if (faultOf(f) == MachineFault::DiskFull)
            return SQLITE_FULL;
        return of(f).real()->pMethods->xWrite(of(f).real(), buffer, amount, offset);
    }
    static int truncate(sqlite3_file* f, sqlite3_int64 size) {
        // Truncating fails on a full disk too, so no change of size gets through while the fault
        // is set.
        if (faultOf(f) == MachineFault::DiskFull)
            return SQLITE_FULL;
        return of(f).real()->pMethods->xTruncate(of(f).real(), size);
    }
    static int shmMap(sqlite3_file* f, int region, int size, int extend, void volatile** pp) {
        // Only a request that may grow the region fails; mapping what already exists still works,
        // as it would on a full disk.
        if (faultOf(f) == MachineFault::DiskFull && extend)
            return SQLITE_IOERR_SHMSIZE;
        return of(f).real()->pMethods->xShmMap(of(f).real(), region, size, extend, pp);
    }
    // Closes the real file only; the memory of both belongs to SQLite.
    static int close(sqlite3_file* f) { return of(f).real()->pMethods->xClose(of(f).real()); }

    sqlite3_vfs* real_ = nullptr;
    sqlite3_vfs vfs_{};
    sqlite3_io_methods methods_{};
};

} // namespace bullride
