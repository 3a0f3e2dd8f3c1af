// A restore beside another program that has the records file open, as a user's desktop brings
// one: a sqlite3 shell left open on it, a reader in the middle of what it reads. The restore
// keeps its word whatever that program does: once it says Restored, the program and the other
// one see the backup's stores, and a later write of the other one lands in the restored file as
// in any SQLite file, never damaging it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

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

extern char** environ;

namespace qv::test {
namespace {

namespace fs = std::filesystem;
using qv::testing::EveryStore;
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

// The sqlite3 shell started on a file, as a user starts it: it opens the file at once, reads
// nothing, and then runs what it is given.
class SqliteShell {
 public:
  explicit SqliteShell(const fs::path& file) {
    int input[2];
    int output[2];
    if (pipe2(input, O_CLOEXEC) != 0 || pipe2(output, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], 0);
    posix_spawn_file_actions_adddup2(&actions, output[1], 1);
    posix_spawn_file_actions_adddup2(&actions, output[1], 2);
    std::string program = "sqlite3";
    std::string path = file.string();
    char* argv[] = {program.data(), path.data(), nullptr};
    if (posix_spawnp(&pid_, "sqlite3", &actions, nullptr, argv, environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(input[0]);
    close(output[1]);
    in_ = input[1];
    out_ = output[0];
  }
  ~SqliteShell() {
    if (in_ >= 0) close(in_);
    if (out_ >= 0) close(out_);
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  SqliteShell(const SqliteShell&) = delete;
  SqliteShell& operator=(const SqliteShell&) = delete;

  // Whether the shell has `file` open, as its descriptors show.
  bool HasOpen(const fs::path& file) const {
    std::error_code error;
    const fs::path wanted = fs::canonical(file, error);
    for (const auto& fd : fs::directory_iterator("/proc/" + std::to_string(pid_) + "/fd", error)) {
      std::error_code unreadable;
      if (fs::read_symlink(fd.path(), unreadable) == wanted) return true;
    }
    return false;
  }

  // Runs `sql` and gives what the shell printed, errors included.
  std::string Run(const std::string& sql) {
    constexpr std::string_view kDone = "quorvel-test-done\n";
    const std::string text = sql + "\n.print " + std::string(kDone);
    if (write(in_, text.data(), text.size()) != static_cast<ssize_t>(text.size())) return "(not written)";
    std::string printed;
    char buffer[4096];
    while (!printed.ends_with(kDone)) {
      const ssize_t got = read(out_, buffer, sizeof buffer);
      if (got <= 0) return printed + "(the shell ended)";
      printed.append(buffer, static_cast<size_t>(got));
    }
    return printed.substr(0, printed.size() - kDone.size());
  }

 private:
  pid_t pid_ = -1;
  int in_ = -1;
  int out_ = -1;
};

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

}  // namespace
}  // namespace qv::test
