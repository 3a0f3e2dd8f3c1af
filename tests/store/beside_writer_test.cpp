// A start beside another program that writes the records file without a pause, commits and
// checkpoints after every write: the start's check reads one state of the file, whatever that
// program commits or takes into the file meanwhile, so a sound file is never refused.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/device_folder.h"
#include "platform/objectstore.h"
#include "store/catalogue.h"
#include "store/store.h"
#include "tests/records_file_sql.h"
#include "tests/store/device_folder_fixture.h"

extern char** environ;

namespace qv {
namespace {

namespace fs = std::filesystem;
using BesideWriterTest = testing::DeviceFolderTest;

// The sqlite3 shell on the file, given the same SQL every millisecond until it is ended, as a
// program that writes the file all the time; what it prints, errors included, goes nowhere.
class EndlessWriter {
 public:
  EndlessWriter(const fs::path& file, const std::string& sql) {
    int input[2];
    if (pipe2(input, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::string program = "sqlite3", path = file.string();
    char* argv[] = {program.data(), path.data(), nullptr};
    if (posix_spawnp(&pid_, "sqlite3", &actions, nullptr, argv, environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(input[0]);
    in_ = input[1];
    signal(SIGPIPE, SIG_IGN);  // a shell that ended reads no more: the write fails instead
    feeder_ = std::thread([this, line = sql + "\n"] {
      while (!stop_ && write(in_, line.data(), line.size()) == static_cast<ssize_t>(line.size()))
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
  }
  ~EndlessWriter() {
    stop_ = true;
    if (feeder_.joinable()) feeder_.join();
    if (in_ >= 0) close(in_);
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  bool Started() const { return pid_ > 0; }
  EndlessWriter(const EndlessWriter&) = delete;
  EndlessWriter& operator=(const EndlessWriter&) = delete;

 private:
  pid_t pid_ = -1;
  int in_ = -1;
  std::atomic<bool> stop_ = false;
  std::thread feeder_;
};

constexpr const char* kAccountsId = "(SELECT id FROM stores WHERE name = 'Quorvel_Accounts')";

TEST_F(BesideWriterTest, ASoundFileIsNeverRefusedWhileAnotherProgramWrites) {
  const std::string addAccount = std::string("INSERT INTO records(oid, store, props) SELECT max(oid) + 1, store, props"
                                             " FROM records WHERE store = ") + kAccountsId + ";";
  // One property, "a" or "b", in turn: a rewrite that changes the page.
  const std::string rewriteAccount =
      std::string("UPDATE records SET props = CASE WHEN props = x'0261' THEN x'0262' ELSE x'0261' END"
                  " WHERE oid = (SELECT min(oid) FROM records WHERE store = ") + kAccountsId + ");";
  struct Case {
    const char* name;
    std::string sql;
    bool adds;
  };
  const Case cases[] = {
      {"adding, the log truncated after each commit", addAccount + "PRAGMA wal_checkpoint(TRUNCATE);", true},
      {"adding, the log taken in after each commit", addAccount + "PRAGMA wal_checkpoint(PASSIVE);", true},
      {"rewriting, the log truncated after each commit", rewriteAccount + "PRAGMA wal_checkpoint(TRUNCATE);", false},
  };
  constexpr int kStarts = 300;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ce::CloseObjectStore();
    fs::remove_all(root_ / "quorvel");
    std::vector<RecordValues> accounts;
    for (int n = 1; n <= 39; ++n) accounts.push_back({std::to_wstring(n), L"Account " + std::to_wstring(n)});
    Fill(AccountsStore, accounts);
    Fill(PasswordStore, {{L"protected password", L"question", L"protected answer", L"MasterPassword"}});
    ce::CloseObjectStore();
    const fs::path file = ce::DeviceFolder() / "quorvel.db";

    int refused = 0;
    std::wstring reason;
    {
      EndlessWriter writer(file, c.sql);
      ASSERT_TRUE(writer.Started());
      for (int start = 0; start < kStarts; ++start) {
        const std::wstring problem = StoreFileProblem();
        CloseStoreFile();
        if (problem.empty()) continue;
        ++refused;
        reason = problem;
      }
    }
    EXPECT_EQ(refused, 0) << "of " << kStarts << " starts, the last because " << std::string(reason.begin(), reason.end());
    std::vector<RecordValues> read;
    EXPECT_TRUE(ReadAllRecords(AccountsStore, read));
    if (c.adds) {
      EXPECT_GT(read.size(), 39u + kStarts / 10) << "the writer hardly wrote";
    }
  }
}

}  // namespace
}  // namespace qv
