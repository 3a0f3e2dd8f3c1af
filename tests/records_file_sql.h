// What another program does to the records file in tests: SQL run on it through a connection of
// its own, as damage, a writer that ignores the program's rules, or a full disk would leave it.
#pragma once
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>

namespace qv::testing {

// Runs `sql` on the file. A connection that ends without a checkpoint, as a crash does
// (`leaveLog`), leaves its writes in the log beside the file.
inline void RunSqlOnFile(const std::filesystem::path& file, const std::string& sql, bool leaveLog = false) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, leaveLog ? 1 : 0, nullptr);
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
  if (leaveLog) {
    ASSERT_GT(std::filesystem::file_size(file.string() + "-wal"), 0u);
  }
}

}  // namespace qv::testing
