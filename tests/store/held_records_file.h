// Another program that holds the records file. HeldRecordsFile is a second connection that has
// begun a write and keeps it until the program gives up waiting for it, as one that holds it a
// little longer than the program waits would, and then lets go, so that any write the program
// tried after giving up would land. BrieflyHeldRecordsFile is a sqlite3 shell, another process,
// that has begun a write and lets go while the program waits for it with its own wait.
#pragma once
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>

#include "platform/objectstore.h"
#include "tests/sqlite_shell.h"

namespace qv::testing {

class HeldRecordsFile {
 public:
  explicit HeldRecordsFile(const std::filesystem::path& file) {
    EXPECT_EQ(sqlite3_open(file.c_str(), &db_), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db_);
    ce::detail::SetObjectStoreBusyWait([this](int) {
      LetGo();
      return false;
    });
  }
  ~HeldRecordsFile() {
    LetGo();
    ce::detail::SetObjectStoreBusyWait({});
  }
  HeldRecordsFile(const HeldRecordsFile&) = delete;
  HeldRecordsFile& operator=(const HeldRecordsFile&) = delete;

  // Whether the program met the held file and gave up waiting for it.
  bool Met() const { return db_ == nullptr; }

 private:
  void LetGo() {
    if (!db_) return;
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db_);
    db_ = nullptr;
  }

  sqlite3* db_ = nullptr;
};

// The sleeps of SQLite in this process while a statement waits for a lock, told to a watcher:
// a VFS that is the default one but for its sleep. It lives as long as the test program, as a
// connection opened on it may.
class SleepWatch {
 public:
  // While it is set, `watch` is told of each sleep of the connections opened from now on; the
  // program's records file is closed, for its next statement to open it anew on the watched VFS.
  static void Set(std::function<void()> watch) {
    Watcher() = std::move(watch);
    sqlite3_vfs_register(&Watched(), 1);
    ce::CloseObjectStore();
  }
  // Connections opened from now on use the default VFS again.
  static void Clear() {
    Watcher() = {};
    sqlite3_vfs_register(Base(), 1);
    sqlite3_vfs_unregister(&Watched());
  }

 private:
  static std::function<void()>& Watcher() {
    static std::function<void()> watcher;
    return watcher;
  }
  static sqlite3_vfs* Base() {
    static sqlite3_vfs* const base = sqlite3_vfs_find(nullptr);
    return base;
  }
  static int Sleep(sqlite3_vfs*, int microseconds) {
    if (Watcher()) Watcher()();
    return Base()->xSleep(Base(), microseconds);
  }
  static sqlite3_vfs& Watched() {
    static sqlite3_vfs watched = [] {
      sqlite3_vfs vfs = *Base();
      vfs.zName = "quorvel-test-sleep-watch";
      vfs.xSleep = Sleep;
      return vfs;
    }();
    return watched;
  }
};

// Another program, a sqlite3 shell, that has begun a write on the records file and lets it go
// once the program has waited `wait` for it with its own wait (the test's hook is emptied):
// so it lets go only while the program waits, however long the program took to come to its
// write. The program's records file is closed first, to be opened anew by its next statement.
class BrieflyHeldRecordsFile {
 public:
  BrieflyHeldRecordsFile(const std::filesystem::path& file, std::chrono::milliseconds wait)
      : shell_(file), wait_(wait) {
    ce::detail::SetObjectStoreBusyWait({});
    SleepWatch::Set([this] { ProgramSlept(); });
    EXPECT_EQ(shell_.Run("BEGIN IMMEDIATE;"), "");
  }
  ~BrieflyHeldRecordsFile() { SleepWatch::Clear(); }
  BrieflyHeldRecordsFile(const BrieflyHeldRecordsFile&) = delete;
  BrieflyHeldRecordsFile& operator=(const BrieflyHeldRecordsFile&) = delete;

  // Whether the program waited for the write, and the shell let it go meanwhile.
  bool LetGoWhileWaited() const { return letGo_; }

 private:
  void ProgramSlept() {
    const auto now = std::chrono::steady_clock::now();
    if (!firstSleep_) firstSleep_ = now;
    if (letGo_ || now - *firstSleep_ < wait_) return;
    letGo_ = true;
    EXPECT_EQ(shell_.Run("ROLLBACK;"), "");
  }

  SqliteShell shell_;
  std::chrono::milliseconds wait_;
  std::optional<std::chrono::steady_clock::time_point> firstSleep_;
  bool letGo_ = false;
};

}  // namespace qv::testing
