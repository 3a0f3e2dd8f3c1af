// Reads that fail say so: a pass over a store whose file was damaged or changed behind the
// program's back reports failure to its caller, ends at the damage and takes back its writes,
// in bounded time and memory whatever the damage holds. A store is found by its name however
// the index of names is damaged.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/objectstore.h"
#include "store/store.h"
#include "tests/records_file_sql.h"
#include "tests/store/device_folder_fixture.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using ReadFailureTest = testing::DeviceFolderTest;

const std::wstring kStore = L"Quorvel_Test";
constexpr int kRecords = 2000;

using testing::RunSqlOnFile;

// The rowid of the n-th record of the store (0-based), in SQL.
std::string NthRecord(int n) {
  return "(SELECT oid FROM records ORDER BY oid LIMIT 1 OFFSET " + std::to_string(n) + ")";
}

// The most memory the process has held so far, in kilobytes.
long PeakKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// SQL for a record of three properties as the others are, but its first one `count` NUL
// characters, one byte each: its header, then its bytes.
std::string LongFirstProperty(std::uint64_t count) {
  std::string header;
  for (std::uint64_t n = count << 1;; n >>= 7) {
    char byte[3];
    std::snprintf(byte, sizeof byte, "%02x", static_cast<unsigned>((n & 0x7F) | (n > 0x7F ? 0x80 : 0)));
    header += byte;
    if (n <= 0x7F) break;
  }
  // || makes text of blobs: the whole is made a blob again.
  return "CAST(x'" + header + "' || zeroblob(" + std::to_string(count) + ") || x'00' || x'0841636d65' AS BLOB)";
}

// Overwrites the page in the middle of the closed file, a page of the records' table.
void DamageMiddlePage(const fs::path& file) {
  ce::CloseObjectStore();
  constexpr std::size_t kPage = 4096;
  std::size_t pages = fs::file_size(file) / kPage;
  ASSERT_GT(pages, 20u);
  std::fstream out(file, std::ios::in | std::ios::out | std::ios::binary);
  out.seekp(static_cast<std::streamoff>(pages / 2 * kPage));
  out << std::string(kPage, '\xA5');
}

TEST_F(ReadFailureTest, APassOverADamagedStoreReportsFailureAndTakesBackItsWrites) {
  struct Case {
    const char* name;
    std::function<void(const fs::path& file)> damage;
    int readable;  // records before the damage; -1 where that depends on the page layout
  };
  const Case cases[] = {
      {"a record cut short",
       [](const fs::path& file) {
         RunSqlOnFile(file, "UPDATE records SET props = substr(props, 1, 9) WHERE oid = " + NthRecord(1000));
       },
       1000},
      {"a record that is no record blob",
       [](const fs::path& file) {
         RunSqlOnFile(file, "UPDATE records SET props = 'text' WHERE oid = " + NthRecord(1000));
       },
       1000},
      {"the records' table renamed",
       [](const fs::path& file) { RunSqlOnFile(file, "ALTER TABLE records RENAME TO moved"); }, 0},
      // Rows that a damaged page loses, or gains, without any error: the store's count shows it.
      {"a record gone behind the store's count",
       [](const fs::path& file) {
         RunSqlOnFile(file, "DROP TRIGGER record_removed; DELETE FROM records WHERE oid = " + NthRecord(1000));
       },
       kRecords - 1},
      {"a record more than the store counts",
       [](const fs::path& file) { RunSqlOnFile(file, "UPDATE stores SET record_count = record_count - 1"); },
       kRecords - 1},
      {"a damaged page", DamageMiddlePage, -1},
      // Each a well-formed empty property: read whole, they would take a gigabyte.
      {"a record of 20 000 000 empty properties",
       [](const fs::path& file) {
         RunSqlOnFile(file, "UPDATE records SET props = zeroblob(20000000) WHERE oid = " + NthRecord(1000));
       },
       1000},
      // Each a well-formed property longer than a property may be: read whole, it would take
      // four bytes a character.
      {"a record whose first property is 20 000 characters long",
       [](const fs::path& file) {
         RunSqlOnFile(file, "UPDATE records SET props = " + LongFirstProperty(20000) + " WHERE oid = " + NthRecord(1000));
       },
       1000},
      {"a record whose first property is 20 MiB long",
       [](const fs::path& file) {
         RunSqlOnFile(file, "UPDATE records SET props = " + LongFirstProperty(20 << 20) + " WHERE oid = " + NthRecord(1000));
       },
       1000},
      {"the last record, its first property 100 MiB long",
       [](const fs::path& file) {
         RunSqlOnFile(file, "UPDATE records SET props = " + LongFirstProperty(100 << 20) + " WHERE oid = " +
                                NthRecord(kRecords - 1));
       },
       kRecords - 1},
  };
  const fs::path file = root_ / "quorvel" / "quorvel.db";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ce::CloseObjectStore();
    fs::remove_all(root_ / "quorvel");
    std::vector<RecordValues> records;
    for (int i = 0; i < kRecords; ++i)
      records.push_back({std::to_wstring(i), L"Property two of record " + std::to_wstring(i), L"Acme"});
    {
      StoreTransaction group;
      Fill(kStore, records);
      ASSERT_TRUE(group.Commit());
    }
    c.damage(file);
    const auto started = std::chrono::steady_clock::now();
    const long peakBefore = PeakKilobytes();
    // A start checks the store's ends, and refuses a file whose last record is damaged.
    ce::ObjectStoreProblem();
    ce::CloseObjectStore();

    // A pass that rewrites every record it meets stops at the damage, says so, and writes nothing.
    int met = 0;
    EXPECT_FALSE(StorePass(kStore, [&](ObjectId, RecordValues& values) {
      ++met;
      values[2] = L"Rewritten";
      return PassAction::Rewrite;
    }));
    EXPECT_LT(met, kRecords);
    if (c.readable >= 0) {
      EXPECT_EQ(met, c.readable);
    }
    EXPECT_FALSE(StorePassWhere(kStore, 2, records.back()[1], [](ObjectId, RecordValues&) {
      return PassAction::Keep;
    }));
    std::vector<RecordValues> read;
    EXPECT_FALSE(ReadAllRecords(kStore, read));
    EXPECT_EQ(read.size(), static_cast<std::size_t>(met));
    // A pass that decodes only the first property still finds the damage where it lies.
    int partly = 0;
    EXPECT_FALSE(StoreReadPass(kStore, {1}, [&](ObjectId, const RecordValues&) {
      ++partly;
      return PassAction::Keep;
    }));
    EXPECT_EQ(partly, met);
    for (const RecordValues& values : read) EXPECT_EQ(values.at(2), L"Acme");
    // A pass that stops before the damage is whole.
    if (met > 0) {
      EXPECT_TRUE(StorePass(kStore, [](ObjectId, RecordValues&) { return PassAction::Stop; }));
    }
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    EXPECT_LT(PeakKilobytes() - peakBefore, 300 * 1024) << "kilobytes more at the peak";
  }
}

// A damaged entry in the index of store names hides no store from a lookup by name, and makes
// no second store of that name: the lookup reads the stores table itself.
TEST_F(ReadFailureTest, AStoreIsFoundByNameWhateverItsIndexEntryHolds) {
  Fill(kStore, {{L"a"}, {L"b"}, {L"c"}});
  ce::CloseObjectStore();
  const fs::path file = root_ / "quorvel" / "quorvel.db";
  testing::ChangeLetterInIndex(file, "sqlite_autoindex_stores_1", "Quorvel_Test");
  std::vector<RecordValues> read;
  EXPECT_TRUE(ReadAllRecords(kStore, read));
  EXPECT_EQ(read, (std::vector<RecordValues>{{L"a"}, {L"b"}, {L"c"}}));
  CreateStore(kStore);
  ce::CloseObjectStore();
  EXPECT_EQ(testing::QueryText(file, "SELECT count(*) FROM stores NOT INDEXED WHERE name = 'Quorvel_Test'"), "1");
}

}  // namespace
}  // namespace qv
