// Another program that holds the records file: a second connection that has begun a write.
// It keeps it until the program gives up waiting for it, as one that holds it a little longer
// than the program waits would, and then lets go, so that any write the program tried after
// giving up would land.
#pragma once
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>

#include "platform/objectstore.h"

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

}  // namespace qv::testing
