/*
 * Registers a SQLite file system that wraps the default one and can fail writes, truncations and
 * syncs on demand. VfsName fills in the table of callbacks once; after that SQLite calls Open for
 * each file, and Open gives it a method table whose functions forward to the real file. Fault,
 * consulted before each changing operation, reads one process-wide code that FailWrites sets.
 * Reads, locks, shared memory, deletes and opens are passed on whatever that code is.
 */
#include "services/save/FaultyDisk.h"

#include <sqlite3.h>

#include <atomic>
#include <cstddef>
#include <mutex>

#include "engine/core/Log.h"

namespace services {
namespace {

constexpr const char* kName = "cattown-save";

// Atomic because files may be in use on one thread while another sets the fault. Relaxed order is
// enough, as no other data is published with it.
std::atomic<int> g_failWith{SQLITE_OK};
// Set once in VfsName before the wrapper is registered, so it is in place before SQLite can call
// any function below.
sqlite3_vfs* g_real = nullptr;

// The real file follows the wrapper in the memory SQLite gives xOpen (szOsFile covers both).
struct WrappedFile {
  // Must stay the first member: SQLite knows only the sqlite3_file at the start of the block, and
  // Wrapped casts that pointer back.
  sqlite3_file base;
  sqlite3_file* Real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

WrappedFile* Wrapped(sqlite3_file* file) { return reinterpret_cast<WrappedFile*>(file); }
sqlite3_file* Real(sqlite3_file* file) { return Wrapped(file)->Real(); }
const sqlite3_io_methods& Methods(sqlite3_file* file) { return *Real(file)->pMethods; }

// A full disk reports itself as such; any other fault as the I/O error of that operation.
int Fault(int ioErrorCode) {
  // With SQLITE_IOERR set, a sync gives SQLITE_IOERR_FSYNC and a write SQLITE_IOERR_WRITE, as a
  // real disk would. SQLITE_FULL has another primary code and is returned as it is. The low byte
  // is compared so that extended I/O codes count as I/O errors too.
  const int code = g_failWith.load(std::memory_order_relaxed);
  if (code == SQLITE_OK) return SQLITE_OK;
  return (code & 0xff) == SQLITE_IOERR ? ioErrorCode : code;
}

int Close(sqlite3_file* file) { return Methods(file).xClose(Real(file)); }
int Read(sqlite3_file* file, void* data, int amount, sqlite3_int64 offset) {
  return Methods(file).xRead(Real(file), data, amount, offset);
}
int Write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
  // SQLITE_OK is 0, so the branch is taken only for a fault, and the real file is then not
  // touched.
  if (const int fault = Fault(SQLITE_IOERR_WRITE)) return fault;
  return Methods(file).xWrite(Real(file), data, amount, offset);
}
int Truncate(sqlite3_file* file, sqlite3_int64 size) {
  if (const int fault = Fault(SQLITE_IOERR_TRUNCATE)) return fault;
  return Methods(file).xTruncate(Real(file), size);
}
int Sync(sqlite3_file* file, int flags) {
  if (const int fault = Fault(SQLITE_IOERR_FSYNC)) return fault;
  return Methods(file).xSync(Real(file), flags);
}
int FileSize(sqlite3_file* file, sqlite3_int64* size) {
  return Methods(file).xFileSize(Real(file), size);
}
int Lock(sqlite3_file* file, int level) { return Methods(file).xLock(Real(file), level); }
int Unlock(sqlite3_file* file, int level) { return Methods(file).xUnlock(Real(file), level); }
int CheckReservedLock(sqlite3_file* file, int* out) {
  return Methods(file).xCheckReservedLock(Real(file), out);
}
int FileControl(sqlite3_file* file, int op, void* arg) {
  return Methods(file).xFileControl(Real(file), op, arg);
}
int SectorSize(sqlite3_file* file) { return Methods(file).xSectorSize(Real(file)); }
int DeviceCharacteristics(sqlite3_file* file) {
  return Methods(file).xDeviceCharacteristics(Real(file));
}
// The four Shm functions serve the shared index of the write-ahead log, and Fetch and Unfetch
// serve memory-mapped reads. They are reachable only through kMethodsV3, since the real file may
// not have them.
int ShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** out) {
  return Methods(file).xShmMap(Real(file), region, size, extend, out);
}
int ShmLock(sqlite3_file* file, int offset, int n, int flags) {
  return Methods(file).xShmLock(Real(file), offset, n, flags);
}
void ShmBarrier(sqlite3_file* file) { Methods(file).xShmBarrier(Real(file)); }
int ShmUnmap(sqlite3_file* file, int deleteFlag) {
  return Methods(file).xShmUnmap(Real(file), deleteFlag);
}
int Fetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** out) {
  return Methods(file).xFetch(Real(file), offset, amount, out);
}
int Unfetch(sqlite3_file* file, sqlite3_int64 offset, void* page) {
  return Methods(file).xUnfetch(Real(file), offset, page);
}

// Version 1 for files whose real methods stop there, 3 for the rest.
const sqlite3_io_methods kMethodsV1 = {1,
                                       Close,
                                       Read,
                                       Write,
                                       Truncate,
                                       Sync,
                                       FileSize,
                                       Lock,
                                       Unlock,
                                       CheckReservedLock,
                                       FileControl,
                                       SectorSize,
                                       DeviceCharacteristics,
                                       nullptr,
                                       nullptr,
                                       nullptr,
                                       nullptr,
                                       nullptr,
                                       nullptr};
// The entries are positional and must follow the member order of sqlite3_io_methods.
const sqlite3_io_methods kMethodsV3 = {3,
                                       Close,
                                       Read,
                                       Write,
                                       Truncate,
                                       Sync,
                                       FileSize,
                                       Lock,
                                       Unlock,
                                       CheckReservedLock,
                                       FileControl,
                                       SectorSize,
                                       DeviceCharacteristics,
                                       ShmMap,
                                       ShmLock,
                                       ShmBarrier,
                                       ShmUnmap,
                                       Fetch,
                                       Unfetch};

// The real file system opens into the memory behind the wrapper, and only then is the wrapper
// given its methods. Null methods after a failure tell SQLite that there is nothing to close.
int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
  sqlite3_file* real = Real(file);
  const int rc = g_real->xOpen(g_real, name, real, flags, outFlags);
  if (rc != SQLITE_OK || !real->pMethods) {
    file->pMethods = nullptr;
    return rc;
  }
  // A real file of version 2 also gets the version 1 table, so SQLite is not offered a function
  // that the real file might lack.
  file->pMethods = real->pMethods->iVersion >= 3 ? &kMethodsV3 : &kMethodsV1;
  return SQLITE_OK;
}

int Delete(sqlite3_vfs*, const char* name, int syncDir) {
  return g_real->xDelete(g_real, name, syncDir);
}
int Access(sqlite3_vfs*, const char* name, int flags, int* out) {
  return g_real->xAccess(g_real, name, flags, out);
}
int FullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
  return g_real->xFullPathname(g_real, name, size, out);
}
void* DlOpen(sqlite3_vfs*, const char* name) { return g_real->xDlOpen(g_real, name); }
void DlError(sqlite3_vfs*, int size, char* out) { g_real->xDlError(g_real, size, out); }
void (*DlSym(sqlite3_vfs*, void* handle, const char* symbol))(void) {
  return g_real->xDlSym(g_real, handle, symbol);
}
void DlClose(sqlite3_vfs*, void* handle) { g_real->xDlClose(g_real, handle); }
int Randomness(sqlite3_vfs*, int size, char* out) { return g_real->xRandomness(g_real, size, out); }
int Sleep(sqlite3_vfs*, int micros) { return g_real->xSleep(g_real, micros); }
int CurrentTime(sqlite3_vfs*, double* out) { return g_real->xCurrentTime(g_real, out); }
int GetLastError(sqlite3_vfs*, int size, char* out) {
  // SQLite allows this entry to be null in a file system, so it is tested before the call.
  return g_real->xGetLastError ? g_real->xGetLastError(g_real, size, out) : 0;
}
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) {
  return g_real->xCurrentTimeInt64(g_real, out);
}

// SQLite keeps the pointer it is given at registration, so this object has to live as long as the
// process.
sqlite3_vfs g_vfs{};

}  // namespace

const char* FaultyDisk::VfsName() {
  static std::once_flag once;
  std::call_once(once, [] {
    g_real = sqlite3_vfs_find(nullptr);
    if (!g_real) return;
    // Version 3 would add system-call hooks that are not filled in here, so 2 is the most the
    // wrapper claims. A version 1 original has no xCurrentTimeInt64, and claiming 1 keeps SQLite
    // from calling it.
    g_vfs.iVersion = g_real->iVersion >= 2 ? 2 : 1;
    // SQLite allocates this many bytes per file: with an 8-byte wrapper and a real size of 120 it
    // reserves 128, and Real() points at byte 8.
    g_vfs.szOsFile = static_cast<int>(sizeof(WrappedFile)) + g_real->szOsFile;
    g_vfs.mxPathname = g_real->mxPathname;
    g_vfs.zName = kName;
    g_vfs.xOpen = Open;
    g_vfs.xDelete = Delete;
    g_vfs.xAccess = Access;
    g_vfs.xFullPathname = FullPathname;
    g_vfs.xDlOpen = DlOpen;
    g_vfs.xDlError = DlError;
    g_vfs.xDlSym = DlSym;
    g_vfs.xDlClose = DlClose;
    g_vfs.xRandomness = Randomness;
    g_vfs.xSleep = Sleep;
    g_vfs.xCurrentTime = CurrentTime;
    g_vfs.xGetLastError = GetLastError;
    g_vfs.xCurrentTimeInt64 = CurrentTimeInt64;
    // Not made the default, so databases opened without this name keep using SQLite's own file
    // system.
    if (sqlite3_vfs_register(&g_vfs, /*makeDflt=*/0) != SQLITE_OK) {
      engine::LogError("Save files: cannot register their file system; using SQLite's own");
      g_real = nullptr;
    }
  });
  return g_real ? kName : nullptr;  // null: SQLite's default
}

// Takes effect at the next write, also for files that are already open, and lasts until SQLITE_OK
// is set.
void FaultyDisk::FailWrites(int sqliteCode) {
  g_failWith.store(sqliteCode, std::memory_order_relaxed);
}

int FaultyDisk::FailingWith() { return g_failWith.load(std::memory_order_relaxed); }

}  // namespace services
