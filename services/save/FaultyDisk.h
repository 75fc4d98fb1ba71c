#pragma once
// A SQLite file system that passes every call to the real one, except that its writes can be made
// to fail on demand the way a full or failing disk fails them. Save files open through it, so
// tests drive "disk full" through a real SaveFile and real SQLite.
namespace services {

class FaultyDisk {
 public:
  // The name to open databases with (sqlite3_open_v2); registered on first use.
  static const char* VfsName();

  // A SQLite result code for every write and sync from now on (SQLITE_FULL, SQLITE_IOERR), or
  // SQLITE_OK to let them through again.
  static void FailWrites(int sqliteCode);
  static int FailingWith();
};

}  // namespace services
