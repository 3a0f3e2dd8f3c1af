// Makes the object store refuse every new record from now on, as a full disk would: a trigger
// put in by a second connection to the database file.
#pragma once
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>

namespace qv::testing {

inline void FailEveryInsert(const std::filesystem::path& databaseFile) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(databaseFile.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db,
                         "CREATE TRIGGER fail_inserts BEFORE INSERT ON records "
                         "BEGIN SELECT RAISE(ABORT, 'disk full'); END;",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
}

}  // namespace qv::testing
