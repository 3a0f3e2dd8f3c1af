// What another program does to the records file in tests: SQL run on it through a connection of
// its own, as damage, a writer that ignores the program's rules, or a full disk would leave it;
// and the pages of its bytes, where damage is laid by hand.
#pragma once
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstddef>
#include <filesystem>
#include <string>

#include "tests/file_faults.h"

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

// What `sql` gives on the file, read only: the first column of every row, run together.
inline std::string QueryText(const std::filesystem::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  std::string result;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_exec(db, sql.c_str(), [](void* out, int, char** values, char**) {
      *static_cast<std::string*>(out) += values[0] ? values[0] : "";
      return 0;
    }, &result, nullptr);
  }
  sqlite3_close(db);
  return result;
}

// What SQLite's own check of the file says: "ok" for a sound file.
inline std::string IntegrityCheck(const std::filesystem::path& file) {
  return QueryText(file, "PRAGMA integrity_check");
}

// The page of a records file, given as its bytes, that holds `text`: where it starts and the
// file's page size.
struct FilePage {
  std::size_t at = 0;
  std::size_t size = 0;
};
inline FilePage PageHolding(const std::string& bytes, const std::string& text) {
  const std::size_t found = bytes.find(text);
  EXPECT_NE(found, std::string::npos) << text;
  const std::size_t size = (static_cast<unsigned char>(bytes[16]) << 8) | static_cast<unsigned char>(bytes[17]);
  return {found == std::string::npos ? 0 : found / size * size, size};
}

// Changes the last letter of `text` where the root page of the index `index` holds it (in a
// file with no log beside it); the table keeps the text as it was.
inline void ChangeLetterInIndex(const std::filesystem::path& file, const std::string& index, const std::string& text) {
  sqlite3* db = nullptr;
  sqlite3_stmt* s = nullptr;
  ASSERT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  const std::string root = "SELECT rootpage FROM sqlite_schema WHERE name = '" + index + "'";
  ASSERT_EQ(sqlite3_prepare_v2(db, root.c_str(), -1, &s, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
  const auto page = static_cast<std::size_t>(sqlite3_column_int(s, 0));
  sqlite3_finalize(s);
  sqlite3_close(db);
  std::string bytes = FileBytes(file);
  const std::size_t pageSize = PageHolding(bytes, text).size;
  const std::size_t at = bytes.find(text, (page - 1) * pageSize);
  ASSERT_LE(at + text.size(), page * pageSize) << "the index's page does not hold " << text;
  bytes[at + text.size() - 1] ^= 1;
  WriteFileBytes(file, bytes);
}

// The last `count` bytes of the page that holds `text` become zeros.
inline void ZeroPageEnd(std::string& bytes, const std::string& text, std::size_t count) {
  const FilePage page = PageHolding(bytes, text);
  bytes.replace(page.at + page.size - count, count, std::string(count, '\0'));
}

}  // namespace qv::testing
