// A restore beside another program that has the records file open, as a user's desktop brings
// one: a sqlite3 shell left open on it or in the middle of a write, a reader in the middle of
// what it reads. The restore keeps its word whatever that program does: once it says Restored,
// the program and the other one see the backup's stores, and a later write of the other one
// lands in the restored file as in any SQLite file, never damaging it.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>
#include <memory>
#include <string>
#include <vector>

#include "app/backup.h"
#include "platform/device_folder.h"
#include "platform/objectstore.h"
#include "store/catalogue.h"
#include "store/store.h"
#include "tests/file_faults.h"
#include "tests/records_file_sql.h"
#include "tests/store/device_folder_fixture.h"
#include "tests/store/held_records_file.h"

namespace qv::test {
namespace {

namespace fs = std::filesystem;
using qv::testing::EveryStore;
using qv::testing::SqliteShell;
using qv::testing::StoreSnapshot;

constexpr int kAccounts = 3000;

// Waits up to a minute for `done`; whether it came.
bool WaitFor(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

// A device folder whose records file holds kAccounts accounts and a master password; a backup of
// them is written, and then the accounts change, so that a restore has every page to change.
class OtherProgramRestore : public qv::testing::DeviceFolderTest {
 protected:
  void SetUp() override {
    DeviceFolderTest::SetUp();
    CreateWinMainStores();
    StoreTransaction filled;
    Fill(PasswordStore, {{L"MasterPassword", L"secret", L"QVM", L""}});
    Fill(AccountsStore, Accounts(L"backed up"));
    ASSERT_TRUE(filled.Commit());
    backup_ = root_ / "accounts.qvm";
    ASSERT_EQ(WriteBackupFile(backup_.wstring()), BackupOutcome::Written);
    backedUp_ = EveryStore();
    StoreTransaction changed;
    ASSERT_TRUE(EmptyStore(AccountsStore));
    Fill(AccountsStore, Accounts(L"changed later, with a longer text"));
    ASSERT_TRUE(changed.Commit());
    file_ = ce::DeviceFolder() / "quorvel.db";
  }

  // Every property given, as a restore gives them all.
  static std::vector<RecordValues> Accounts(const std::wstring& text) {
    std::vector<RecordValues> accounts;
    for (int n = 1; n <= kAccounts; ++n) {
      RecordValues values{std::to_wstring(n), L"Account " + std::to_wstring(n), text};
      values.resize(static_cast<size_t>(FindStoreInfo(AccountsStore)->propertyCount));
      accounts.push_back(values);
    }
    return accounts;
  }

  // Whether the program reads exactly the stores that the backup holds (a difference would
  // print thousands of records).
  bool ReadsTheBackup() const { return EveryStore() == backedUp_; }

  fs::path backup_;
  fs::path file_;
  StoreSnapshot backedUp_;
};

// The shell is opened on the file before the restore and reads nothing; after the restore it
// writes, while the program has the restored file open: it adds a byte to every record and
// takes it off again, so every value stays as it was but every page of the records is written
// (SQLite writes no page for a value set to itself).
TEST_F(OtherProgramRestore, AShellOpenedBeforeTheRestoreWritesIntoTheRestoredFile) {
  ce::CloseObjectStore();
  SqliteShell shell(file_);
  ASSERT_TRUE(WaitFor([&] { return shell.HasOpen(file_); })) << "the shell did not open the file";

  ASSERT_EQ(RestoreBackupFile(backup_.wstring()), RestoreOutcome::Restored);
  EXPECT_TRUE(ReadsTheBackup());
  EXPECT_EQ(shell.Run("BEGIN; UPDATE records SET props = CAST(props || x'00' AS BLOB);"
                      "UPDATE records SET props = substr(props, 1, length(props) - 1); COMMIT;"),
            "");
  EXPECT_TRUE(ReadsTheBackup());
  EXPECT_EQ(shell.Run("SELECT count(*) FROM records WHERE store = (SELECT id FROM stores"
                      " WHERE name = 'Quorvel_Accounts');"),
            std::to_string(kAccounts) + "\n");
  EXPECT_EQ(qv::testing::IntegrityCheck(file_), "ok");
}

// A reader in the middle of what it reads goes on reading what it began with; once it ends,
// it reads the restored stores. The restore does not wait for it.
TEST_F(OtherProgramRestore, AReaderKeepsWhatItBeganWithAndThenSeesTheRestoredStores) {
  sqlite3* reader = nullptr;
  ASSERT_EQ(sqlite3_open(file_.c_str(), &reader), SQLITE_OK);
  const std::unique_ptr<sqlite3, int (*)(sqlite3*)> closed(reader, sqlite3_close);
  auto longestText = [&] {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(reader, "SELECT max(length(props)) FROM records", -1, &s, nullptr);
    const int longest = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int(s, 0) : -1;
    sqlite3_finalize(s);
    return longest;
  };
  ASSERT_EQ(sqlite3_exec(reader, "BEGIN", nullptr, nullptr, nullptr), SQLITE_OK);
  const int before = longestText();

  ASSERT_EQ(RestoreBackupFile(backup_.wstring()), RestoreOutcome::Restored);
  EXPECT_TRUE(ReadsTheBackup());
  EXPECT_EQ(longestText(), before);
  ASSERT_EQ(sqlite3_exec(reader, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
  EXPECT_LT(longestText(), before);
  EXPECT_TRUE(ReadsTheBackup());
  EXPECT_EQ(qv::testing::IntegrityCheck(file_), "ok");
  ce::CloseObjectStore();
  const std::string header = qv::testing::FileBytes(file_).substr(0, 100);
  EXPECT_EQ(header.substr(18, 2), std::string("\x02\x02")) << "the restored file is no longer kept with a log";
}

// A shell in the middle of a write when the restore comes to its copy: the copy waits for it
// with the program's own wait, and once the shell lets go a few hundred milliseconds later, it
// lands whole.
TEST_F(OtherProgramRestore, ARestoreWaitsForAShellThatEndsItsWriteSoon) {
  qv::testing::BrieflyHeldRecordsFile held(file_, std::chrono::milliseconds(300));
  ASSERT_EQ(RestoreBackupFile(backup_.wstring()), RestoreOutcome::Restored);
  EXPECT_TRUE(held.LetGoWhileWaited());
  EXPECT_TRUE(ReadsTheBackup());
  EXPECT_EQ(qv::testing::IntegrityCheck(file_), "ok");
}

}  // namespace
}  // namespace qv::test
