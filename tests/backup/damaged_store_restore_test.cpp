// A restore is how a user mends a store damaged in the middle, where the start's check does not
// look: the restore then leaves every backed-up store whole and exactly as the backup holds it,
// the file sound, and the master password and colour scheme as they were. Emptying the damaged
// store in place would have left it miscounted, or spread the damage to the stores beside it.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/backup.h"
#include "app/password.h"
#include "platform/device_folder.h"
#include "platform/objectstore.h"
#include "store/catalogue.h"
#include "store/store.h"
#include "tests/file_faults.h"
#include "tests/store/device_folder_fixture.h"

namespace qv::test {
namespace {

namespace fs = std::filesystem;
using Snapshot = std::map<std::wstring, std::vector<RecordValues>>;

constexpr int kRecordsPerStore = 500;

// The text that names record `n` of a store: unique in the whole file.
std::wstring Marker(const std::wstring& store, int n) { return store + L" record " + std::to_wstring(n); }

// Every store of the catalogue, read whole; a store that cannot be read whole is missing.
Snapshot ReadEveryStore() {
  Snapshot snapshot;
  for (const StoreInfo& info : StoreCatalogue) {
    std::vector<RecordValues> records;
    if (ReadAllRecords(info.name, records)) snapshot[info.name] = records;
  }
  return snapshot;
}

std::string IntegrityCheck(const fs::path& file) {
  sqlite3* db = nullptr;
  std::string result;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_exec(db, "PRAGMA integrity_check", [](void* out, int, char** values, char**) {
      *static_cast<std::string*>(out) += values[0] ? values[0] : "";
      return 0;
    }, &result, nullptr);
  }
  sqlite3_close(db);
  return result;
}

// The page of the file that holds the record named `marker`: its offset and the size of a page.
struct Page {
  std::size_t at = 0;
  std::size_t size = 0;
};

Page PageHolding(const std::string& bytes, const std::wstring& marker) {
  const std::string narrow(marker.begin(), marker.end());
  const std::size_t found = bytes.find(narrow);
  EXPECT_NE(found, std::string::npos) << narrow;
  const std::size_t size = (static_cast<unsigned char>(bytes[16]) << 8) | static_cast<unsigned char>(bytes[17]);
  return {found / size * size, size};
}

// A leaf page of the store's records, from the middle of the store, keeps only half its cells.
void HalveCells(std::string& bytes, const std::wstring& store) {
  const Page page = PageHolding(bytes, Marker(store, kRecordsPerStore / 2));
  ASSERT_EQ(bytes[page.at], 0x0D) << "not a leaf page of a table";
  const int cells = (static_cast<unsigned char>(bytes[page.at + 3]) << 8) | static_cast<unsigned char>(bytes[page.at + 4]);
  ASSERT_GT(cells, 1);
  bytes[page.at + 3] = static_cast<char>((cells / 2) >> 8);
  bytes[page.at + 4] = static_cast<char>((cells / 2) & 0xFF);
}

// A page from the middle of the store loses its last 1 500 bytes to zeros.
void ZeroPageEnd(std::string& bytes, const std::wstring& store) {
  const Page page = PageHolding(bytes, Marker(store, kRecordsPerStore / 2));
  bytes.replace(page.at + page.size - 1500, 1500, std::string(1500, '\0'));
}

// A device folder of its own for one case, gone with it.
struct CaseFolder {
  CaseFolder() {
    std::string pattern = (fs::temp_directory_path() / "quorvel-damage-XXXXXX").string();
    EXPECT_NE(mkdtemp(pattern.data()), nullptr);
    root = pattern;
    setenv("XDG_DATA_HOME", root.c_str(), 1);
    ce::CloseObjectStore();
  }
  ~CaseFolder() {
    ce::CloseObjectStore();
    std::error_code ignored;
    fs::remove_all(root, ignored);
  }
  fs::path root;
};

using qv::testing::DeviceFolderTest;

TEST(DamagedStoreRestore, ARestoreMendsAStoreDamagedInTheMiddle) {
  struct Case {
    const char* name;
    std::function<void(std::string& bytes)> damage;
    const wchar_t* damaged;  // the store that no longer reads whole
  };
  const Case cases[] = {
      {"an accounts page with half its cells", [](std::string& b) { HalveCells(b, AccountsStore); }, AccountsStore},
      {"a middle accounts page with its last 1 500 bytes zeroed", [](std::string& b) { ZeroPageEnd(b, AccountsStore); },
       AccountsStore},
      {"a contacts page with half its cells", [](std::string& b) { HalveCells(b, ContactsStore); }, ContactsStore},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CaseFolder folder;
    CreateWinMainStores();
    CreateStore(ColorStore);
    DeviceFolderTest::Fill(PasswordStore, {{L"protected password", L"question", L"protected answer", L"MasterPassword"}});
    DeviceFolderTest::Fill(ColorStore, {RecordValues(49, L"255")});
    for (const BackupSection& section : BackupSectionOrder()) {
      StoreTransaction group;
      StoreHandle store = OpenStore(section.store);
      for (int n = 1; n <= kRecordsPerStore; ++n) {
        RecordValues values(static_cast<std::size_t>(section.fields), L"a field of some length");
        values[0] = std::to_wstring(n);
        values[1] = Marker(section.store, n);
        ASSERT_TRUE(WriteNewRecord(store, values));
      }
      CloseStore(store);
      ASSERT_TRUE(group.Commit());
    }
    const fs::path backup = folder.root / "before.qvm";
    ASSERT_EQ(WriteBackupFile(backup.wstring()), BackupOutcome::Written);
    const Snapshot backedUp = ReadEveryStore();
    ASSERT_EQ(backedUp.size(), StoreCatalogue.size());

    ce::CloseObjectStore();
    const fs::path file = ce::DeviceFolder() / "quorvel.db";
    std::string bytes = qv::testing::FileBytes(file);
    c.damage(bytes);
    qv::testing::WriteFileBytes(file, bytes);
    ASSERT_EQ(StoreFileProblem(), L"") << "the start's check does not let this damage through";
    ASSERT_TRUE(ReadMasterPassword());
    std::vector<RecordValues> unread;
    ASSERT_FALSE(ReadAllRecords(c.damaged, unread));

    EXPECT_EQ(RestoreBackupFile(backup.wstring()), RestoreOutcome::Restored);
    EXPECT_EQ(IntegrityCheck(file), "ok");
    const Snapshot after = ReadEveryStore();
    for (const auto& [store, records] : backedUp) {
      const auto found = after.find(store);
      EXPECT_TRUE(found != after.end() && found->second == records)
          << std::string(store.begin(), store.end()) << " does not read whole as backed up ("
          << (found == after.end() ? std::string("unreadable") : std::to_string(found->second.size()) + " records")
          << ")";
    }
  }
}

}  // namespace
}  // namespace qv::test
