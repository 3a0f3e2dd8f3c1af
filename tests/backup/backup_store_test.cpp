// Backup and restore over real stores: the file a device gives, the round trip of awkward
// values, plain files written by hand, and files or stores that fail leaving everything as it was.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/backup.h"
#include "platform/device_folder.h"
#include "platform/objectstore.h"
#include "platform/replacing_file.h"
#include "store/catalogue.h"
#include "store/store.h"
#include "tests/file_faults.h"
#include "tests/records_file_sql.h"
#include "tests/store/device_folder_fixture.h"

namespace {

namespace fs = std::filesystem;
using Records = std::vector<qv::RecordValues>;
using Snapshot = qv::testing::StoreSnapshot;
using qv::testing::EveryStore;
using qv::testing::FileBytes;
using qv::testing::WriteFileBytes;

// The seed names and headers are ASCII.
std::string Ascii(std::wstring_view text) {
  std::string out;
  for (wchar_t c : text) out += static_cast<char>(c);
  return out;
}

void AddRecords(const wchar_t* store, const Records& records) {
  qv::StoreHandle handle = qv::OpenStore(store);
  for (const auto& values : records) ASSERT_TRUE(qv::WriteNewRecord(handle, values));
  qv::CloseStore(handle);
}

// A record of `fields` properties, property 1 its number, the others `value(n)`.
template <class Value>
qv::RecordValues MakeRecord(int number, int fields, Value value) {
  qv::RecordValues values{std::to_wstring(number)};
  for (int n = 2; n <= fields; ++n) values.push_back(value(n));
  return values;
}

// A device folder of its own with the stores that start-up creates: the fourteen of WinMain
// (Quorvel_IndCat seeded) and Quorvel_Color, plus a master password and a colour record.
class BackupStores : public qv::testing::DeviceFolderTest {
 protected:
  void SetUp() override {
    DeviceFolderTest::SetUp();
    folder_ = root_;
    qv::CreateWinMainStores();
    qv::CreateStore(qv::ColorStore);
    AddRecords(qv::PasswordStore, {{L"MasterPassword", L"secret", L"QVM", L""}});
    AddRecords(qv::ColorStore, {MakeRecord(1, 49, [](int n) { return std::to_wstring(n * 5); })});
  }
  fs::path folder_;
};

TEST_F(BackupStores, FreshDeviceGivesHeadersAndSeed) {
  std::string expected;
  for (const auto& section : qv::BackupSectionOrder()) expected += Ascii(section.header) + "\n";
  for (const auto& row : qv::IndCatSeedNames) expected += Ascii(row.name) + "~^" + Ascii(row.kind) + "~^\n";
  expected += "End\n";
  EXPECT_NE(expected.find("CatInd\nApparel~^I~^\n"), std::string::npos);
  EXPECT_NE(expected.find("Window Coverings~^C~^\nEnd\n"), std::string::npos);

  fs::path chosen = folder_ / "monday";
  ASSERT_EQ(qv::WriteBackupFile(chosen.wstring()), qv::BackupOutcome::Written);
  EXPECT_EQ(FileBytes(chosen), expected);
  EXPECT_FALSE(fs::exists(folder_ / "monday.qvm"));

  // A backup to an existing file replaces its contents.
  AddRecords(qv::TeamsStore, {{L"1", L"North"}});
  ASSERT_EQ(qv::WriteBackupFile(chosen.wstring()), qv::BackupOutcome::Written);
  EXPECT_NE(FileBytes(chosen).find("Team\n1~^North~^\nMember\n"), std::string::npos);
}

TEST_F(BackupStores, RoundTripKeepsEveryPropertyAndOrder) {
  std::wstring longText;
  for (int i = 0; i < 500; ++i) longText += static_cast<wchar_t>(L"Ωмé日\u00fc"[i % 5]);
  const std::vector<std::wstring> awkward = {
      L"", L"**1", L"~", L"^", L"~^", L"\\", L"12 Long Road\nSpringfield", longText,
      L"  padded  ", L"^**1", L"a\\n~b", L"\r\n", L"**1 ", L"*", L"Unfiled",
      std::wstring(L"nul\0inside", 11), std::wstring(1, L'\0'), L"\U0010FFFF\uFFFE\uFEFF\uD7FF\uE000"};
  Snapshot before = EveryStore();
  for (const auto& section : qv::BackupSectionOrder()) {
    Records records;
    for (int r = 0; r < static_cast<int>(awkward.size()); ++r) {
      records.push_back(MakeRecord(r + 1, section.fields, [&](int n) { return awkward[(r + n) % awkward.size()]; }));
    }
    AddRecords(section.store, records);
  }
  Snapshot backedUp = EveryStore();
  fs::path file = folder_ / "all.qvm";
  ASSERT_EQ(qv::WriteBackupFile(file.wstring()), qv::BackupOutcome::Written);

  // Change every store after the backup: add, rewrite, delete; the password and colours too.
  for (const auto& info : qv::StoreCatalogue) {
    AddRecords(info.name, {MakeRecord(99, info.propertyCount, [](int) { return std::wstring(L"later"); })});
    int seen = 0;
    qv::StorePass(info.name, [&](qv::ObjectId, qv::RecordValues& values) {
      if (++seen == 2) return qv::PassAction::Delete;
      values.back() = L"changed";
      return qv::PassAction::Rewrite;
    });
  }
  Snapshot changed = EveryStore();

  ASSERT_EQ(qv::RestoreBackupFile(file.wstring()), qv::RestoreOutcome::Restored);
  Snapshot after = EveryStore();
  for (const auto& section : qv::BackupSectionOrder()) {
    SCOPED_TRACE(section.store);
    EXPECT_EQ(after[section.store], backedUp[section.store]);
  }
  EXPECT_EQ(after[qv::PasswordStore], changed[qv::PasswordStore]);
  EXPECT_EQ(after[qv::ColorStore], changed[qv::ColorStore]);
  EXPECT_NE(changed[qv::ColorStore], before[qv::ColorStore]);
}

// A restore is how a user mends a store: a record there that can no longer be read does not
// stop the restore from replacing it.
TEST_F(BackupStores, RestoreReplacesAStoreWithARecordThatCannotBeRead) {
  AddRecords(qv::CasesStore, {MakeRecord(1, 9, [](int) { return std::wstring(L"kept"); })});
  Snapshot backedUp = EveryStore();
  fs::path file = folder_ / "mend.qvm";
  ASSERT_EQ(qv::WriteBackupFile(file.wstring()), qv::BackupOutcome::Written);

  AddRecords(qv::CasesStore, {MakeRecord(2, 9, [](int) { return std::wstring(L"damaged"); })});
  const std::string casesStore = "(SELECT id FROM stores WHERE name = '" + Ascii(qv::CasesStore) + "')";
  qv::testing::RunSqlOnFile(ce::DeviceFolder() / "quorvel.db",
                            "UPDATE records SET props = substr(props, 1, 5) WHERE oid = "
                            "(SELECT max(oid) FROM records WHERE store = " + casesStore + ")");
  Records unread;
  ASSERT_FALSE(qv::ReadAllRecords(qv::CasesStore, unread));

  ASSERT_EQ(qv::RestoreBackupFile(file.wstring()), qv::RestoreOutcome::Restored);
  EXPECT_EQ(EveryStore(), backedUp);
}

// A file in the plain format, as a user or an older copy wrote it, restores field by field;
// a backup of the same records then gives that file again, byte for byte.
TEST_F(BackupStores, PlainFileRestoresAsWritten) {
  std::vector<std::string> account = {"7", "Caf\xC3\xA9 Rouge", "**1", "Hospitality"};
  while (account.size() < 26) account.push_back(account.size() % 3 ? "x" + std::to_string(account.size()) : "**1");
  account[10] = "C:\\My Documents\\new";
  std::string accountLine;
  for (const auto& field : account) accountLine += field + "~^";
  const std::vector<std::string> lines = {
      "Account", accountLine, "Contact", "Lead", "Opportunity", "Quote", "Order", "Product", "Case",
      "Task", "Appointment", "Team", "2~^North~^", "1~^South~^", "Member", "1~^North~^Ann Lee~^",
      "CatInd", "Toys~^C~^", "Apparel~^I~^", "End"};
  std::string lf;
  std::string crlf = "\xEF\xBB\xBF";
  for (const auto& line : lines) {
    lf += line + "\n";
    crlf += line + "\r\n";
  }
  fs::path file = folder_ / "by hand.qvm";
  WriteFileBytes(file, crlf);
  AddRecords(qv::CasesStore, {MakeRecord(1, 9, [](int) { return std::wstring(L"gone"); })});

  ASSERT_EQ(qv::RestoreBackupFile(file.wstring()), qv::RestoreOutcome::Restored);
  Records accounts = qv::ReadAllRecords(qv::AccountsStore);
  ASSERT_EQ(accounts.size(), 1u);
  ASSERT_EQ(accounts[0].size(), 26u);
  EXPECT_EQ(accounts[0][1], L"Caf\u00e9 Rouge");
  EXPECT_EQ(accounts[0][2], L"");
  EXPECT_EQ(accounts[0][10], L"C:\\My Documents\\new");
  EXPECT_EQ(qv::ReadAllRecords(qv::TeamsStore), (Records{{L"2", L"North"}, {L"1", L"South"}}));
  EXPECT_EQ(qv::ReadAllRecords(qv::MembersStore), (Records{{L"1", L"North", L"Ann Lee"}}));
  EXPECT_EQ(qv::ReadAllRecords(qv::IndCatStore), (Records{{L"Toys", L"C"}, {L"Apparel", L"I"}}));
  EXPECT_TRUE(qv::ReadAllRecords(qv::CasesStore).empty());
  std::string text;
  ASSERT_TRUE(qv::BackupText(text));
  EXPECT_EQ(text, lf);
}

// Files that are not a backup, or are damaged, change no store.
TEST_F(BackupStores, BadFilesChangeNothing) {
  AddRecords(qv::TeamsStore, {{L"1", L"North"}});
  fs::path good = folder_ / "good.qvm";
  ASSERT_EQ(qv::WriteBackupFile(good.wstring()), qv::BackupOutcome::Written);
  std::string full = FileBytes(good);
  AddRecords(qv::TeamsStore, {{L"2", L"After"}});
  Snapshot before = EveryStore();

  struct Case {
    const char* name;
    const char* text;  // nullptr: no file is written under this name
  };
  const std::string half = full.substr(0, full.size() / 2);
  const std::string noEnd = full.substr(0, full.size() - 4);
  const Case cases[] = {
      {"truncated.qvm", half.c_str()},
      {"no end.qvm", noEnd.c_str()},
      {"accounts.htm", "<html><head><title>Accounts</title></head><body><table border=1>\n"
                       "<tr><td>Account Name</td><td>North</td></tr>\n</table></body></html>\n"},
      {"empty.qvm", ""},
      {"missing.qvm", nullptr},
      {".quorvel-0123456789abcdef.tmp", full.c_str()},  // whole, but named as a file being written
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::path path = folder_ / c.name;
    if (c.text) WriteFileBytes(path, c.text);
    EXPECT_EQ(qv::RestoreBackupFile(path.wstring()), qv::RestoreOutcome::NotABackup);
    EXPECT_EQ(EveryStore(), before);
  }
  EXPECT_EQ(qv::RestoreBackupFile(folder_.wstring()), qv::RestoreOutcome::NotABackup);
  EXPECT_EQ(EveryStore(), before);
}

// The size of the records file that a restore of `backup` makes of the records file now in the
// device folder, found on a copy of it in a folder of its own.
std::uintmax_t RestoredFileSize(const fs::path& root, const fs::path& backup) {
  const fs::path copyHome = root / "probe";
  fs::create_directories(copyHome / "quorvel");
  ce::CloseObjectStore();
  fs::copy_file(ce::DeviceFolder() / "quorvel.db", copyHome / "quorvel" / "quorvel.db");
  setenv("XDG_DATA_HOME", copyHome.c_str(), 1);
  EXPECT_EQ(qv::RestoreBackupFile(backup.wstring()), qv::RestoreOutcome::Restored);
  const std::uintmax_t size = fs::file_size(ce::DeviceFolder() / "quorvel.db");
  setenv("XDG_DATA_HOME", root.c_str(), 1);
  fs::remove_all(copyHome);
  return size;
}

// A restore that cannot write everything, as on a full disk, leaves every store as it was and
// nothing beside the records file: whether the new stores cannot be built whole, or built but
// not copied into the records file (its log takes a little more than the file it copies).
TEST_F(BackupStores, FailedStoreWriteLeavesTheRecordsFileAsItWas) {
  AddRecords(qv::TeamsStore, {{L"1", L"North"}});
  fs::path file = folder_ / "teams.qvm";
  ASSERT_EQ(qv::WriteBackupFile(file.wstring()), qv::BackupOutcome::Written);
  AddRecords(qv::AccountsStore, {MakeRecord(1, 26, [](int) { return std::wstring(L"kept"); })});
  AddRecords(qv::TeamsStore, {{L"2", L"South"}});
  Snapshot before = EveryStore();
  const std::uintmax_t restored = RestoredFileSize(root_, file);
  ce::CloseObjectStore();
  const auto entries = qv::testing::FolderEntries(ce::DeviceFolder());

  for (const std::uintmax_t limit : {std::uintmax_t{8192}, restored}) {
    SCOPED_TRACE("files of at most " + std::to_string(limit) + " bytes");
    EveryStore();  // the records file open again, with its log and the log's index
    {
      qv::testing::FileSizeLimit sizeLimit(limit);
      EXPECT_EQ(qv::RestoreBackupFile(file.wstring()), qv::RestoreOutcome::StoresFailed);
    }
    ce::CloseObjectStore();
    EXPECT_EQ(qv::testing::FolderEntries(ce::DeviceFolder()), entries);
    EXPECT_EQ(EveryStore(), before);
  }
}

// A restore first sweeps what a restore killed part-way left beside the records file, which on
// a nearly full disk would stand in its way: even a restore that then fails for want of room
// has taken it away. A temporary file that a writer still holds stays, and a restore leaves
// nothing of its own.
TEST_F(BackupStores, ARestoreSweepsWhatAKilledRestoreLeft) {
  fs::path file = folder_ / "all.qvm";
  ASSERT_EQ(qv::WriteBackupFile(file.wstring()), qv::BackupOutcome::Written);
  const fs::path device = ce::DeviceFolder();
  const fs::path left = device / ".quorvel-0123456789abcdef.tmp";
  ce::ReplacingFile atWork;
  ASSERT_TRUE(atWork.Open((device / "accounts.htm").string()));
  ce::CloseObjectStore();
  const auto entries = qv::testing::FolderEntries(device);

  WriteFileBytes(left, "the first pages of a restored file");
  {
    qv::testing::FileSizeLimit noRoom(8192);
    EXPECT_EQ(qv::RestoreBackupFile(file.wstring()), qv::RestoreOutcome::StoresFailed);
  }
  EXPECT_FALSE(fs::exists(left));
  WriteFileBytes(left, "the first pages of a restored file");
  ASSERT_EQ(qv::RestoreBackupFile(file.wstring()), qv::RestoreOutcome::Restored);
  EXPECT_FALSE(fs::exists(left));
  EXPECT_TRUE(fs::exists(atWork.TemporaryPath()));
  EXPECT_EQ(qv::testing::FolderEntries(device), entries);
}

// The page size that the header of a closed records file gives.
std::size_t PageSizeOf(const fs::path& records) {
  return qv::testing::PageHolding(FileBytes(records), "SQLite format 3").size;
}

// A records file with pages of another size than SQLite makes by default, as a user's sqlite3
// shell leaves it after a page_size pragma and a VACUUM: a restore builds the new stores with
// the file's own page size, as a copy into a file kept with a log needs, and the file keeps it.
TEST_F(BackupStores, RestoresIntoAFileWithAnotherPageSize) {
  Records accounts;
  for (int r = 1; r <= 300; ++r) accounts.push_back(MakeRecord(r, 26, [](int n) { return std::to_wstring(n); }));
  AddRecords(qv::AccountsStore, accounts);
  const fs::path records = ce::DeviceFolder() / "quorvel.db";
  ce::CloseObjectStore();
  qv::testing::RunSqlOnFile(records, "PRAGMA journal_mode=DELETE; PRAGMA page_size=8192; VACUUM;"
                                     "PRAGMA journal_mode=WAL;");
  ASSERT_EQ(PageSizeOf(records), 8192u);
  Snapshot backedUp = EveryStore();
  fs::path file = folder_ / "all.qvm";
  ASSERT_EQ(qv::WriteBackupFile(file.wstring()), qv::BackupOutcome::Written);
  AddRecords(qv::TeamsStore, {{L"1", L"North"}});
  AddRecords(qv::AccountsStore, {MakeRecord(301, 26, [](int) { return std::wstring(L"later"); })});

  ASSERT_EQ(qv::RestoreBackupFile(file.wstring()), qv::RestoreOutcome::Restored);
  EXPECT_TRUE(EveryStore() == backedUp) << "the stores differ from the backed-up ones";
  ce::CloseObjectStore();
  EXPECT_EQ(PageSizeOf(records), 8192u);
  EXPECT_EQ(qv::testing::IntegrityCheck(records), "ok");
}

// The stores that a backup does not hold are carried into the restored file read whole. A colour
// scheme that cannot be read is left out, for the next start to make anew with the factory
// colours as a first start does; a master password that cannot be read fails the restore, which
// would otherwise open the records without the login.
TEST_F(BackupStores, StoresNotBackedUpThatCannotBeReadWhole) {
  fs::path file = folder_ / "all.qvm";
  ASSERT_EQ(qv::WriteBackupFile(file.wstring()), qv::BackupOutcome::Written);
  AddRecords(qv::TeamsStore, {{L"1", L"North"}});

  qv::testing::MiscountStore(qv::ColorStore, 1);
  ASSERT_EQ(qv::RestoreBackupFile(file.wstring()), qv::RestoreOutcome::Restored);
  EXPECT_TRUE(qv::ReadAllRecords(qv::TeamsStore).empty());
  EXPECT_EQ(qv::OpenStore(qv::ColorStore), nullptr);
  EXPECT_FALSE(ce::ObjectStoreReadFailed());
  EXPECT_EQ(qv::ReadAllRecords(qv::PasswordStore), (Records{{L"MasterPassword", L"secret", L"QVM", L""}}));

  AddRecords(qv::TeamsStore, {{L"1", L"North"}});
  qv::testing::MiscountStore(qv::PasswordStore, 1);
  EXPECT_EQ(qv::RestoreBackupFile(file.wstring()), qv::RestoreOutcome::StoresFailed);
  qv::testing::MiscountStore(qv::PasswordStore, -1);
  EXPECT_EQ(qv::ReadAllRecords(qv::TeamsStore), (Records{{L"1", L"North"}}));
  EXPECT_EQ(qv::ReadAllRecords(qv::PasswordStore), (Records{{L"MasterPassword", L"secret", L"QVM", L""}}));
}

// A backup whose file cannot be created or written completely reports it.
TEST_F(BackupStores, UnwritableBackupFails) {
  const fs::path paths[] = {folder_ / "no such folder" / "x.qvm", folder_, "/dev/full"};
  for (const fs::path& path : paths) {
    EXPECT_EQ(qv::WriteBackupFile(path.wstring()), qv::BackupOutcome::FileNotWritten) << path;
  }
}

// A backup whose file fails part-way, as on a full disk, leaves an earlier backup at that path
// byte for byte and no other file in the folder.
TEST_F(BackupStores, FailedWriteKeepsTheEarlierBackup) {
  fs::path file = folder_ / "weekly.qvm";
  ASSERT_EQ(qv::WriteBackupFile(file.wstring()), qv::BackupOutcome::Written);
  const std::string earlier = FileBytes(file);
  AddRecords(qv::TeamsStore, {{L"1", L"North"}});
  auto entries = qv::testing::FolderEntries(folder_);
  {
    qv::testing::FileSizeLimit limit(earlier.size() / 2);
    EXPECT_EQ(qv::WriteBackupFile(file.wstring()), qv::BackupOutcome::FileNotWritten);
  }
  EXPECT_EQ(FileBytes(file), earlier);
  EXPECT_EQ(qv::testing::FolderEntries(folder_), entries);
}

// A restore writes the stores as it reads: a large file whose damage comes only near its end,
// after most records have gone into the stores, still changes nothing. The same file undamaged
// restores exactly, a record longer than the reader's pieces included.
TEST_F(BackupStores, DamageFoundLateInALargeFileChangesNothing) {
  // Properties of the longest length, of characters of every width and escaped ones: a contact
  // of them makes a line longer than the reader's pieces.
  std::wstring huge;
  for (int i = 0; huge.size() < ce::kLongestProperty; ++i) huge += i % 7 ? L"\u00e9t\u00e9\u20ac\U0001F600~" : L"line\nbreak^";
  huge.resize(ce::kLongestProperty);
  {
    qv::StoreTransaction group;
    Records accounts;
    for (int r = 1; r <= 3000; ++r) {
      accounts.push_back(
          MakeRecord(r, 26, [&](int n) { return L"Account " + std::to_wstring(r) + L" field " + std::to_wstring(n); }));
    }
    AddRecords(qv::AccountsStore, accounts);
    AddRecords(qv::ContactsStore, {MakeRecord(1, 31, [&](int) { return huge; }),
                                   MakeRecord(2, 31, [&](int n) { return n == 5 ? huge : L"c"; }),
                                   MakeRecord(3, 31, [&](int) { return huge; })});
    ASSERT_TRUE(group.Commit());
  }
  Snapshot backedUp = EveryStore();
  fs::path good = folder_ / "large.qvm";
  ASSERT_EQ(qv::WriteBackupFile(good.wstring()), qv::BackupOutcome::Written);
  const std::string full = FileBytes(good);
  ASSERT_GT(full.size(), 3'000'000u);
  AddRecords(qv::TeamsStore, {{L"9", L"Later"}});
  AddRecords(qv::AccountsStore, {MakeRecord(9999, 26, [](int) { return std::wstring(L"later"); })});
  Snapshot before = EveryStore();

  const size_t end = full.rfind("End\n");
  const size_t lastRecord = full.rfind("\n", end - 2) + 1;
  struct Case {
    const char* why;
    std::string text;
  };
  const Case cases[] = {
      {"a bad line in the last section", full.substr(0, end) + "Toys~^C~^x\n" + full.substr(end)},
      {"a surrogate in the last record", full.substr(0, lastRecord) + "\xED\xA0\x80~^C~^\n" + full.substr(end)},
      {"an overlong form in the last record", full.substr(0, lastRecord) + "\xC1\xBF~^C~^\n" + full.substr(end)},
      {"no end line", full.substr(0, end)},
      {"text after the end line", full + "\nAccount\n"},
      {"the last header missing", [&] {
         std::string t = full;
         return t.erase(t.find("\nCatInd\n") + 1, 7);
       }()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    fs::path path = folder_ / "damaged.qvm";
    WriteFileBytes(path, c.text);
    EXPECT_EQ(qv::RestoreBackupFile(path.wstring()), qv::RestoreOutcome::NotABackup);
    EXPECT_TRUE(EveryStore() == before) << "a store changed";  // the values are too long to print
  }

  ASSERT_EQ(qv::RestoreBackupFile(good.wstring()), qv::RestoreOutcome::Restored);
  EXPECT_TRUE(EveryStore() == backedUp) << "the stores differ from the backed-up ones";
  std::string text;
  ASSERT_TRUE(qv::BackupText(text));
  EXPECT_TRUE(text == full) << "the backup of the restored stores differs from the file";
}

// What the child below ends with: this and the restore's outcome, 10 more when a store changed.
// Far from the codes a test program ends with by itself.
constexpr int kChildExitBase = 40;

// The child side of the test below: restores from the file that QV_RESTORE_FROM names, on a
// device folder of its own. An alarm ends it should the restore hang.
TEST_F(BackupStores, RestoreInAChild) {
  const char* from = std::getenv("QV_RESTORE_FROM");
  if (!from) GTEST_SKIP() << "the child of WhatIsNoFileOrNeverEndsIsRefusedAtOnce";
  alarm(60);
  AddRecords(qv::TeamsStore, {{L"1", L"North"}});
  Snapshot before = EveryStore();
  int outcome = static_cast<int>(qv::RestoreBackupFile(fs::path(from).wstring()));
  bool unchanged = EveryStore() == before;
  TearDown();
  std::_Exit(kChildExitBase + outcome + (unchanged ? 0 : 10));
}

// Runs RestoreInAChild on `from` in a new process of this test program; its exit code, or -1
// when it did not end by itself.
int RestoreInAChild(const fs::path& from) {
  std::vector<std::string> environment = {"QV_RESTORE_FROM=" + from.string()};
  for (char** variable = environ; *variable; ++variable) environment.emplace_back(*variable);
  std::vector<char*> envp;
  for (std::string& variable : environment) envp.push_back(variable.data());
  envp.push_back(nullptr);
  char program[] = "test_backup";
  char filter[] = "--gtest_filter=BackupStores.RestoreInAChild";
  char* argv[] = {program, filter, nullptr};
  pid_t child = fork();
  if (child == 0) {
    execve("/proc/self/exe", argv, envp.data());
    _exit(127);
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A restore from a device, from a FIFO that no program writes, from a file whose first line
// never ends and from one whose first record line never ends: each is refused at once and
// changes nothing, instead of waiting for ever or filling memory.
TEST_F(BackupStores, WhatIsNoFileOrNeverEndsIsRefusedAtOnce) {
  const fs::path fifo = folder_ / "pipe.qvm";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const fs::path zeros = folder_ / "zeros.qvm";
  const fs::path longLine = folder_ / "long line.qvm";
  for (const auto& [path, start] : {std::pair{zeros, ""}, std::pair{longLine, "Account\n"}}) {
    WriteFileBytes(path, start);
    ASSERT_EQ(truncate(path.c_str(), off_t{1} << 36), 0);  // 64 GiB, all but the start a hole
  }
  for (const fs::path& path : {fs::path("/dev/zero"), fifo, zeros, longLine}) {
    EXPECT_EQ(RestoreInAChild(path), kChildExitBase + static_cast<int>(qv::RestoreOutcome::NotABackup)) << path;
  }
}

}  // namespace
