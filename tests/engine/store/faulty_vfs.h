#pragma once
// Store faults on demand. Tests run as root, whom neither a full disk quota nor a
// read-only folder stops, so this SQLite file system stands in front of the real
// one while it lives (as the default) and fails on cue.
#include <sqlite3.h>

#include <unistd.h>

#include <cstring>

namespace engine::test {

class FaultyVfs {
 public:
  enum class Fault {
    NONE,
    DISK_FULL,  // every write and truncation fails as on a full disk
    READ_ONLY,  // a store file opened from now on can only be read, as one without write permission
    READ_ONLY_FOLDER,  // no new file can be made, as in a folder without write permission
  };

  FaultyVfs() {
    real_ = sqlite3_vfs_find(nullptr);
    vfs_ = *real_;
    vfs_.zName = "pucco-faulty";
    vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
    vfs_.xOpen = Open;
    vfs_.pAppData = this;
    sqlite3_vfs_register(&vfs_, 1);
  }
  ~FaultyVfs() { sqlite3_vfs_unregister(&vfs_); }
  FaultyVfs(const FaultyVfs&) = delete;
  FaultyVfs& operator=(const FaultyVfs&) = delete;

  Fault fault = Fault::NONE;

 private:
  // Our part of an open file, followed in the same block by the real file's part.
  struct File {
    sqlite3_file base;
    sqlite3_file* real;
    FaultyVfs* owner;
  };

  static File& Of(sqlite3_file* f) { return *reinterpret_cast<File*>(f); }
  static sqlite3_file* Real(sqlite3_file* f) { return Of(f).real; }
  static bool Full(sqlite3_file* f) { return Of(f).owner->fault == Fault::DISK_FULL; }

  static int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* out_flags) {
    auto* self = static_cast<FaultyVfs*>(vfs->pAppData);
    File& ours = Of(file);
    ours.real = reinterpret_cast<sqlite3_file*>(&ours + 1);
    ours.owner = self;
    // The real file system does the same when it may not open a file for writing.
    if (self->fault == Fault::READ_ONLY && (flags & SQLITE_OPEN_MAIN_DB) && (flags & SQLITE_OPEN_READWRITE))
      flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    if (self->fault == Fault::READ_ONLY_FOLDER && (flags & SQLITE_OPEN_CREATE) && name && access(name, F_OK) != 0)
      return SQLITE_CANTOPEN;
    const int rc = self->real_->xOpen(self->real_, name, ours.real, flags, out_flags);
    // Without methods SQLite closes nothing, so a failed open leaves nothing to close.
    static const sqlite3_io_methods methods = Methods();
    ours.base.pMethods = ours.real->pMethods ? &methods : nullptr;
    return rc;
  }

  // Each call goes to the real file's own method, so one table serves every file.
  static sqlite3_io_methods Methods() {
    sqlite3_io_methods m{};
    m.iVersion = 3;
    m.xClose = [](sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); };
    m.xRead = [](sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return Real(f)->pMethods->xRead(Real(f), b, n, o); };
    m.xWrite = [](sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
      return Full(f) ? SQLITE_FULL : Real(f)->pMethods->xWrite(Real(f), b, n, o);
    };
    m.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
      return Full(f) ? SQLITE_FULL : Real(f)->pMethods->xTruncate(Real(f), size);
    };
    m.xSync = [](sqlite3_file* f, int flags) { return Real(f)->pMethods->xSync(Real(f), flags); };
    m.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); };
    m.xLock = [](sqlite3_file* f, int l) { return Real(f)->pMethods->xLock(Real(f), l); };
    m.xUnlock = [](sqlite3_file* f, int l) { return Real(f)->pMethods->xUnlock(Real(f), l); };
    m.xCheckReservedLock = [](sqlite3_file* f, int* out) {
      return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
    };
    m.xFileControl = [](sqlite3_file* f, int op, void* arg) { return Real(f)->pMethods->xFileControl(Real(f), op, arg); };
    m.xSectorSize = [](sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); };
    m.xDeviceCharacteristics = [](sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); };
    m.xShmMap = [](sqlite3_file* f, int page, int size, int extend, void volatile** out) {
      return Real(f)->pMethods->xShmMap(Real(f), page, size, extend, out);
    };
    m.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
      return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
    };
    m.xShmBarrier = [](sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); };
    m.xShmUnmap = [](sqlite3_file* f, int remove) { return Real(f)->pMethods->xShmUnmap(Real(f), remove); };
    m.xFetch = [](sqlite3_file* f, sqlite3_int64 o, int n, void** out) { return Real(f)->pMethods->xFetch(Real(f), o, n, out); };
    m.xUnfetch = [](sqlite3_file* f, sqlite3_int64 o, void* p) { return Real(f)->pMethods->xUnfetch(Real(f), o, p); };
    return m;
  }

  sqlite3_vfs* real_;
  sqlite3_vfs vfs_;
};

}  // namespace engine::test
