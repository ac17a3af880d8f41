/*
 * Puts a shim between SQLite and the system's file layer. The constructor copies the system VFS,
 * replaces its open function and registers the copy; Open then sets a small header before each
 * real file, and the method table unwraps it on each call. File callbacks get no VFS pointer, so
 * they reach the flag and counters through Self(), which allows one live instance at a time. Open
 * databases after constructing it and close them before it is destroyed, because their callbacks
 * still use it.
 */
#pragma once
// A file layer under SQLite for tests: forwards to the system's, and can make the disk look full (writes
// and growing the shared index fail as they do with ENOSPC). It counts syncs made on the thread that
// installed it. Installed as the default for as long as it lives, so every store in the process uses it.
#include <sqlite3.h>

#include <atomic>
#include <cstring>
#include <thread>

namespace vxtest {

class FaultVfs {
public:
    FaultVfs() {
        real_ = sqlite3_vfs_find(nullptr);
        // The copy keeps the system's functions for all entries not replaced below.
        vfs_ = *real_;
        vfs_.zName = "vx-fault";
        // SQLite allocates this many bytes per open file, so it must cover the header and the real
        // file behind it.
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
        vfs_.pAppData = this;
        vfs_.xOpen = &Open;
        owner_ = std::this_thread::get_id();
        Self() = this;
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~FaultVfs() {
        sqlite3_vfs_unregister(&vfs_);
        // Registering the system layer again with 1 makes it the default once more.
        sqlite3_vfs_register(real_, 1);
        Self() = nullptr;
    }
    // Not copyable, because vfs_.pAppData and Self() hold this object's address.
    FaultVfs(const FaultVfs&) = delete;
    FaultVfs& operator=(const FaultVfs&) = delete;

    void SetDiskFull(bool full) { full_ = full; }
    int ownerSyncs() const { return ownerSyncs_; }
    int allSyncs() const { return allSyncs_; }

private:
    // base has to be the first member: SQLite passes a sqlite3_file pointer, and the casts treat
    // it as a File.
    struct File {
        sqlite3_file base;
        sqlite3_file* real;
    };
    // A function-local static lets this header be included in several sources without a separate
    // definition.
    static FaultVfs*& Self() {
        static FaultVfs* self = nullptr;
        return self;
    }
    static sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

    static int Open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
        auto* self = static_cast<FaultVfs*>(vfs->pAppData);
        auto* shim = reinterpret_cast<File*>(file);
        // shim + 1 is the first byte after the header, where the real file object lives.
        shim->real = reinterpret_cast<sqlite3_file*>(shim + 1);
        std::memset(shim->real, 0, static_cast<std::size_t>(self->real_->szOsFile));
        // Passes real_, not the copy, because the copy's pAppData holds this object instead of the
        // system's own data.
        const int rc = self->real_->xOpen(self->real_, name, shim->real, flags, outFlags);
        // SQLite calls xClose whenever pMethods is set, even after a failed open, so the shim sets
        // it only if the real file did.
        shim->base.pMethods = shim->real->pMethods ? &Methods() : nullptr;
        return rc;
    }

    static const sqlite3_io_methods& Methods() {
        // Version 3 tells SQLite that the shared-memory and memory-mapping entries are present
        // too.
        static const sqlite3_io_methods methods = {
            3,
            [](sqlite3_file* f) {
                const int rc = Real(f)->pMethods->xClose(Real(f));
                return rc;
            },
            [](sqlite3_file* f, void* buf, int n, sqlite3_int64 off) { return Real(f)->pMethods->xRead(Real(f), buf, n, off); },
            [](sqlite3_file* f, const void* buf, int n, sqlite3_int64 off) {
                // Returns before touching the real file, so its old bytes stay. Reads, truncation
                // and syncs still go through.
                if (Self()->full_) return SQLITE_FULL;
                return Real(f)->pMethods->xWrite(Real(f), buf, n, off);
            },
            [](sqlite3_file* f, sqlite3_int64 size) { return Real(f)->pMethods->xTruncate(Real(f), size); },
            [](sqlite3_file* f, int flags) {
                // Counted before the real sync runs, so failed syncs count as well. A sync on
                // another thread raises only allSyncs_.
                ++Self()->allSyncs_;
                if (std::this_thread::get_id() == Self()->owner_) ++Self()->ownerSyncs_;
                return Real(f)->pMethods->xSync(Real(f), flags);
            },
            [](sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); },
            [](sqlite3_file* f, int lock) { return Real(f)->pMethods->xLock(Real(f), lock); },
            [](sqlite3_file* f, int lock) { return Real(f)->pMethods->xUnlock(Real(f), lock); },
            [](sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); },
            [](sqlite3_file* f, int op, void* arg) { return Real(f)->pMethods->xFileControl(Real(f), op, arg); },
            [](sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); },
            [](sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); },
            [](sqlite3_file* f, int region, int size, int extend, void volatile** out) {
                // Growing the shared index writes to its file: on a full disk that fails.
                if (Self()->full_ && extend) return SQLITE_IOERR_SHMSIZE;
                // With extend at zero SQLite asks only for a region that already exists, so that
                // request passes even on a full disk.
                return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
            },
            [](sqlite3_file* f, int offset, int n, int flags) { return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags); },
            [](sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); },
            [](sqlite3_file* f, int deleteFlag) { return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag); },
            [](sqlite3_file* f, sqlite3_int64 off, int n, void** out) { return Real(f)->pMethods->xFetch(Real(f), off, n, out); },
            [](sqlite3_file* f, sqlite3_int64 off, void* p) { return Real(f)->pMethods->xUnfetch(Real(f), off, p); },
        };
        return methods;
    }

    sqlite3_vfs* real_ = nullptr;
    sqlite3_vfs vfs_{};
    // Atomic because SQLite may call in from other threads while the test sets the flag or reads
    // the counts. owner_ is set once, before registration, so a plain member is enough.
    std::atomic<bool> full_{false};
    std::atomic<int> ownerSyncs_{0}, allSyncs_{0};
    std::thread::id owner_;
};

}  // namespace vxtest
