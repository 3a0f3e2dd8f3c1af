// A records file that cannot be used at start: the program says so in a box and ends with a
// non-zero code, having written nothing (the file, its log and the log's index byte for byte
// as they were), shown no screen and created no store; damage is looked for in everything a
// read relies on, the store names, their index, the stores' counts and the schema included. A
// file that lost its end is refused at start, or its stores fail to read: never read as fewer
// records. What a writer killed at any moment leaves beside a whole file opens at once with
// every committed record. A start sweeps away what a killed restore, backup or export left
// beside the records file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <string>

#include "app/backup.h"
#include "platform/objectstore.h"
#include "platform/replacing_file.h"
#include "store/catalogue.h"
#include "store/store.h"
#include "tests/file_faults.h"
#include "tests/records_file_sql.h"
#include "tests/sqlite_shell.h"
#include "tests/startup/program_fixture.h"
#include "tests/store/device_folder_fixture.h"

namespace qv::test {
namespace {

namespace fs = std::filesystem;
using qv::testing::FileBytes;
using qv::testing::RunSqlOnFile;
using qv::testing::WriteFileBytes;

// Every folder and file below `root`, with each file's bytes; not the empty lock file that a
// start's claim on the folder leaves, which holds no record.
std::map<std::string, std::string> Contents(const fs::path& root) {
  std::map<std::string, std::string> contents;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (entry.path().extension() == ".lock") continue;
    std::string name = fs::relative(entry.path(), root).string();
    if (!entry.is_regular_file()) {
      contents[name + "/"] = "";
      continue;
    }
    contents[name] = FileBytes(entry.path());
  }
  return contents;
}


// A store file as a user's would be: the stores of a first start, and a master password set,
// so that a start that went on would show the login.
void MakeStoreWithPassword() {
  CreateWinMainStores();
  StoreHandle store = OpenStore(PasswordStore);
  WriteNewRecord(store, {L"protected password", L"question", L"protected answer", L"MasterPassword"});
  CloseStore(store);
  ce::CloseObjectStore();
}

// The stores of a first start and a master password, as MakeStoreWithPassword leaves them, with
// 39 accounts, and then `sql` run on the file.
void MakeStoreWithAccounts(const fs::path& folder, const std::string& sql) {
  CreateWinMainStores();
  StoreHandle accounts = OpenStore(AccountsStore);
  for (int n = 1; n <= 39; ++n) WriteNewRecord(accounts, {std::to_wstring(n), L"Account " + std::to_wstring(n)});
  CloseStore(accounts);
  MakeStoreWithPassword();
  if (!sql.empty()) RunSqlOnFile(folder / "quorvel.db", sql);
}

// The master password's record between two sound ones, the first of them damaged, and then
// `sql` run on the file: were it read as absent, the records would open with no login.
void DamagePasswordRecord(const fs::path& folder, const std::string& sql) {
  CreateWinMainStores();
  StoreHandle store = OpenStore(PasswordStore);
  WriteNewRecord(store, {L"", L"", L"", L"Other"});
  WriteNewRecord(store, {L"protected password", L"question", L"protected answer", L"MasterPassword"});
  WriteNewRecord(store, {L"", L"", L"", L"Other"});
  CloseStore(store);
  ce::CloseObjectStore();
  RunSqlOnFile(folder / "quorvel.db",
      "UPDATE records SET props = substr(props, 1, 3) WHERE oid = (SELECT oid FROM records "
      "WHERE store = (SELECT id FROM stores WHERE name = 'Quorvel_Password') "
      "ORDER BY oid LIMIT 1 OFFSET 1);" + sql);
}

// Changes one letter of a store's name where the index of names holds it; the stores table
// keeps the name as it was.
void DamageNameInIndex(const fs::path& folder, const std::string& name) {
  MakeStoreWithAccounts(folder, "");
  qv::testing::ChangeLetterInIndex(folder / "quorvel.db", "sqlite_autoindex_stores_1", name);
}

// Every store but the colour scheme's, which a start writes when it finds none.
qv::testing::StoreSnapshot UsersRecords() {
  qv::testing::StoreSnapshot stores = qv::testing::EveryStore();
  stores.erase(ColorStore);
  return stores;
}

// SQL that makes a file of today's shape one of the shape made before the stores kept their count:
// no triggers, and the stores table's text without the count columns. The rows keep whatever
// counts they hold, unseen.
const std::string kToUncountedShape =
    "DROP TRIGGER record_added; DROP TRIGGER record_removed; PRAGMA writable_schema=ON;"
    "UPDATE sqlite_schema SET sql = 'CREATE TABLE stores("
    "  id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL UNIQUE, type INTEGER NOT NULL)'"
    " WHERE name = 'stores'; PRAGMA writable_schema=OFF;";

// SQL that moves the last account's key out of the accounts' range of keys, as one damaged byte
// of a key does; the record still names the accounts as its store.
const std::string kLastAccountMoved =
    "PRAGMA ignore_check_constraints=ON; UPDATE records SET oid = oid | (1 << 40) WHERE oid = (SELECT max(oid)"
    " FROM records WHERE store = (SELECT id FROM stores WHERE name = 'Quorvel_Accounts'));";

// Sets the bytes at `at` of the closed file.
void SetFileBytes(const fs::path& file, std::size_t at, const std::string& bytes) {
  std::string held = FileBytes(file);
  ASSERT_LE(at + bytes.size(), held.size());
  held.replace(at, bytes.size(), bytes);
  WriteFileBytes(file, held);
}

// Starts the program on the driver's device folder as the test left it and checks that it
// refused: one box, the exit code, no window, and every file below `dataHome` as it was.
void ExpectRefusedStart(Driver& driver, const fs::path& dataHome, const std::wstring& reason) {
  auto before = Contents(dataHome);
  driver.AnswerMessageBox(IDOK);
  StartProgram(driver);
  EXPECT_FALSE(driver.ProgramRunning());
  EXPECT_EQ(driver.ExitCode(), 1);
  ASSERT_EQ(driver.MessageBoxes().size(), 1u);
  const ce::test::ShownMessageBox& box = driver.MessageBoxes()[0];
  EXPECT_EQ(box.caption, L"Quorvel Manager");
  EXPECT_EQ(box.Icon(), static_cast<UINT>(MB_ICONSTOP));
  EXPECT_EQ(box.Buttons(), static_cast<UINT>(MB_OK));
  const std::wstring opening =
      L"Quorvel cannot open its records file " + ce::ObjectStorePath() + L": ";
  EXPECT_EQ(box.text.substr(0, opening.size()), opening);
  EXPECT_NE(box.text.find(reason, opening.size()), std::wstring::npos) << box.text;
  EXPECT_TRUE(driver.TopLevelWindows().empty());
  EXPECT_EQ(Contents(dataHome), before);
}

TEST(RecordsFile, AFileThatCannotBeUsedEndsTheStartWithABox) {
  struct Case {
    const char* name;
    std::function<void(const fs::path& folder)> prepare;
    std::wstring reason;
  };
  // The stores with 39 accounts and a master password, and then `sql` run on the file.
  const auto accountsThen = [](std::string sql) {
    return [sql](const fs::path& folder) { MakeStoreWithAccounts(folder, sql); };
  };
  const Case cases[] = {
      {"not a database",
       [](const fs::path& folder) {
         std::mt19937 random(15);
         std::string garbage(8192, '\0');
         for (char& c : garbage) c = static_cast<char>(random());
         WriteFileBytes(folder / "quorvel.db", garbage);
       },
       L"the file is not a Quorvel records file, or it is damaged."},
      {"a database of another program",
       [](const fs::path& folder) {
         RunSqlOnFile(folder / "quorvel.db", "CREATE TABLE records(x); INSERT INTO records VALUES (1);");
       },
       L"the file is not a Quorvel records file."},
      {"the first record of a store cut short",
       [](const fs::path& folder) {
         MakeStoreWithPassword();
         RunSqlOnFile(folder / "quorvel.db",
             "UPDATE records SET props = substr(props, 1, 3) WHERE oid = (SELECT min(oid) FROM records);");
       },
       L"the file is damaged."},
      {"a file in rollback-journal mode with its last record cut short",
       [](const fs::path& folder) {
         MakeStoreWithPassword();
         RunSqlOnFile(folder / "quorvel.db",
             "PRAGMA journal_mode=DELETE;"
             "UPDATE records SET props = substr(props, 1, 3) WHERE oid = (SELECT max(oid) FROM records);");
       },
       L"the file is damaged."},
      {"a file left with its log, which cuts a record short",
       [](const fs::path& folder) {
         MakeStoreWithPassword();
         RunSqlOnFile(folder / "quorvel.db",
             "UPDATE records SET props = substr(props, 1, 3) WHERE oid = (SELECT min(oid) FROM records);",
             true);
       },
       L"the file is damaged."},
      {"the master password's record damaged between two sound ones",
       [](const fs::path& folder) { DamagePasswordRecord(folder, ""); }, L"the file is damaged."},
      // A file that a start would change first: switched to a log, or counted.
      {"the master password's record damaged in a rollback-journal file",
       [](const fs::path& folder) { DamagePasswordRecord(folder, "PRAGMA journal_mode=DELETE;"); },
       L"the file is damaged."},
      {"the master password's record damaged in a file with a store that lost its count",
       [](const fs::path& folder) {
         DamagePasswordRecord(folder, "UPDATE stores SET record_count = NULL WHERE name = 'Quorvel_Teams';");
       },
       L"the file is damaged."},
      // A lookup by name through such an index finds no store: a start would skip the login,
      // or read and back up the accounts as none.
      {"one letter of the password store's name changed in the index of names",
       [](const fs::path& folder) { DamageNameInIndex(folder, "Quorvel_Password"); }, L"the file is damaged."},
      {"one letter of the accounts store's name changed in the index of names",
       [](const fs::path& folder) { DamageNameInIndex(folder, "Quorvel_Accounts"); }, L"the file is damaged."},
      {"a store's count and last number lowered together",
       accountsThen("UPDATE stores SET record_count = 5, last_number = 5 WHERE name = 'Quorvel_Accounts';"),
       L"the file is damaged."},
      {"a trigger of the file's own that runs before a store is added",
       accountsThen("CREATE TRIGGER emptied BEFORE INSERT ON stores BEGIN DELETE FROM records; END;"),
       L"the file is damaged."},
      {"a trigger of the file's own that runs when a store is counted",
       accountsThen("CREATE TRIGGER emptied AFTER UPDATE ON stores BEGIN DELETE FROM records; END;"
                    "UPDATE stores SET record_count = NULL WHERE name = 'Quorvel_Teams';"),
       L"the file is damaged."},
      {"a count of 0 over the accounts",
       accountsThen("UPDATE stores SET record_count = 0 WHERE name = 'Quorvel_Accounts';"), L"the file is damaged."},
      {"three teams counted, none there",
       accountsThen("UPDATE stores SET record_count = 3, last_number = 3 WHERE name = 'Quorvel_Teams';"),
       L"the file is damaged."},
      {"a trigger of the program's name that keeps no last number",
       accountsThen("DROP TRIGGER record_added; CREATE TRIGGER record_added AFTER INSERT ON records BEGIN"
                    "  UPDATE stores SET record_count = record_count + 1 WHERE id = NEW.store; END;"),
       L"the file is damaged."},
      {"the password store's name stored as a blob",
       accountsThen("UPDATE stores SET name = CAST(name AS BLOB) WHERE name = 'Quorvel_Password';"),
       L"the file is damaged."},
      {"the last record made of 20 000 000 empty properties",
       accountsThen("UPDATE records SET props = zeroblob(20000000) WHERE oid = (SELECT max(oid) FROM records);"),
       L"the file is damaged."},
      {"the last account's first property 100 MiB long",
       accountsThen("UPDATE records SET props = CAST(x'80808064' || zeroblob(104857600) AS BLOB)"
                    " WHERE oid = (SELECT max(oid) FROM records WHERE store = (SELECT id FROM stores"
                    " WHERE name = 'Quorvel_Accounts'));"),
       L"the file is damaged."},
      // A drive that is not mounted: its folder is there, the file is not. A new, empty store
      // made there would run the program on the first start's records without a word.
      {"a link to a file that does not exist",
       [](const fs::path& folder) {
         fs::create_directory(folder.parent_path() / "unmounted");
         fs::create_symlink(folder.parent_path() / "unmounted" / "quorvel.db", folder / "quorvel.db");
       },
       L"it is a link to a file that does not exist."},
      {"a folder that cannot be made",
       [](const fs::path& folder) {
         WriteFileBytes(folder.parent_path() / "file", "a file, not a folder");
         setenv("XDG_DATA_HOME", (folder.parent_path() / "file").c_str(), 1);
       },
       L"its folder cannot be created"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Driver driver;
    c.prepare(driver.DeviceFolder());
    ce::CloseObjectStore();
    ExpectRefusedStart(driver, driver.DeviceFolder().parent_path(), c.reason);
  }
}

// Damage that a start could take for fewer records, or for none: every such file is refused with
// nothing written and no file made beside it, or read whole, at the login; never home without
// the login, never a store or a backup short.
TEST(RecordsFile, DamageThatCouldReadAsFewerRecordsIsRefusedOrReadWhole) {
  struct Case {
    const char* name;
    std::function<void(const fs::path& file)> damage;
    bool refused;  // else read whole
  };
  const auto sql = [](std::string text) {
    return [text](const fs::path& file) { RunSqlOnFile(file, text); };
  };
  const Case cases[] = {
      // SQLite then sees no tables; the records lie in pages it cannot reach.
      {"the first page's count of cells zeroed",
       [](const fs::path& file) {
         ASSERT_EQ(FileBytes(file)[100], '\x0D') << "the schema is not one leaf page";
         SetFileBytes(file, 103, std::string(2, '\0'));
       },
       true},
      {"the old shape's text over rows that still hold a count, the accounts' lowered",
       sql("UPDATE stores SET record_count = 5, last_number = 5 WHERE name = 'Quorvel_Accounts';" + kToUncountedShape),
       false},
      {"no count for the accounts, and one of their keys moved out of their range",
       sql("UPDATE stores SET record_count = NULL WHERE name = 'Quorvel_Accounts';" + kLastAccountMoved), true},
      {"the old shape, and one of the accounts' keys moved out of their range",
       sql(kToUncountedShape + kLastAccountMoved), true},
      // SQLite would take the file for one it may only read, and make its log and index to read it.
      {"the header's write version changed", [](const fs::path& file) { SetFileBytes(file, 18, "\xb5"); }, true},
      {"the header's write version changed, a log beside the file",
       [](const fs::path& file) {
         RunSqlOnFile(file, "UPDATE stores SET type = type + 1; UPDATE stores SET type = type - 1;", true);
         SetFileBytes(file, 18, "\xb5");
       },
       true},
      // A lookup by the name's exact bytes would find no such store, and make an empty one.
      {"a NUL after the password store's name",
       sql("UPDATE stores SET name = CAST(CAST(name AS BLOB) || x'00' AS TEXT) WHERE name = 'Quorvel_Password';"),
       true},
      {"a byte 0xFF after the accounts store's name",
       sql("UPDATE stores SET name = CAST(CAST(name AS BLOB) || x'ff' AS TEXT) WHERE name = 'Quorvel_Accounts';"),
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Driver driver;
    const fs::path file = driver.DeviceFolder() / "quorvel.db";
    MakeStoreWithAccounts(driver.DeviceFolder(), "");
    const qv::testing::StoreSnapshot sound = UsersRecords();
    ce::CloseObjectStore();
    c.damage(file);
    if (c.refused) {
      ExpectRefusedStart(driver, driver.DeviceFolder().parent_path(), L"the file is damaged.");
      continue;
    }
    StartProgram(driver);
    ASSERT_TRUE(driver.ProgramRunning());
    EXPECT_TRUE(driver.MessageBoxes().empty());
    EXPECT_EQ(driver.ShownDialog(), LoginWindow);
    EXPECT_EQ(UsersRecords(), sound);
    const fs::path backup = driver.DeviceFolder().parent_path() / "backup.qvm";
    ASSERT_EQ(WriteBackupFile(backup.wstring()), BackupOutcome::Written);
    BackupContents contents;
    ASSERT_TRUE(ParseBackupText(FileBytes(backup), contents));
    EXPECT_EQ(contents[0].size(), 39u) << "accounts in the backup";
  }
}

// The end of a file lost (cut short by 1 000, 2 000 or 4 000 bytes, not whole pages) or its last
// account's page partly zeroed: start-up refuses a file shorter than its header says, and
// whatever a start lets through, a pass over a store meets all of its records or fails, and a
// backup is whole or not written.
TEST(RecordsFile, AFileThatLostItsEndIsNeverReadAsFewerRecords) {
  constexpr int kAccounts = 3000;
  auto name = [](int n) { return L"Account " + std::to_wstring(100000 + n); };
  auto cut = [](int bytes) {
    return [bytes](const fs::path& file) { fs::resize_file(file, fs::file_size(file) - bytes); };
  };
  struct Case {
    const char* name;
    std::function<void(const fs::path& file)> damage;
    bool refused;  // start-up must refuse; otherwise it may, by where the damage falls
  };
  const Case cases[] = {
      {"1 000 bytes cut", cut(1000), true},
      {"2 000 bytes cut", cut(2000), true},
      {"4 000 bytes cut", cut(4000), true},
      {"the last 1 500 bytes of the last account's page zeroed",
       [&](const fs::path& file) {
         std::string bytes = FileBytes(file);
         const std::wstring last = name(kAccounts);
         qv::testing::ZeroPageEnd(bytes, std::string(last.begin(), last.end()), 1500);
         WriteFileBytes(file, bytes);
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Driver driver;
    const fs::path file = driver.DeviceFolder() / "quorvel.db";
    CreateWinMainStores();
    {
      StoreTransaction group;
      StoreHandle accounts = OpenStore(AccountsStore);
      for (int n = 1; n <= kAccounts; ++n) {
        RecordValues account(26);
        account[0] = std::to_wstring(n);
        account[1] = name(n);
        account[3] = L"Unfiled";
        account[6] = L"1 High Street, Springfield";
        WriteNewRecord(accounts, account);
      }
      CloseStore(accounts);
      ASSERT_TRUE(group.Commit());
    }
    MakeStoreWithPassword();
    c.damage(file);
    if (c.refused) {
      ExpectRefusedStart(driver, driver.DeviceFolder().parent_path(), L"the file is damaged.");
    }
    ce::CloseObjectStore();

    const std::pair<const wchar_t*, int> stores[] = {
        {AccountsStore, kAccounts}, {IndCatStore, 76}, {PasswordStore, 1}};
    for (const auto& [store, held] : stores) {
      int met = 0;
      const bool whole = StorePass(store, [&](ObjectId, RecordValues&) {
        ++met;
        return PassAction::Keep;
      });
      EXPECT_TRUE(!whole || met == held) << met << " of " << held << " records met in a whole pass";
    }
    const fs::path backup = driver.DeviceFolder().parent_path() / "backup.qvm";
    if (WriteBackupFile(backup.wstring()) == BackupOutcome::Written) {
      BackupContents contents;
      ASSERT_TRUE(ParseBackupText(FileBytes(backup), contents));
      std::map<std::wstring, std::size_t> records;
      for (std::size_t s = 0; s < contents.size(); ++s) records[BackupSectionOrder()[s].store] = contents[s].size();
      EXPECT_EQ(records[AccountsStore], static_cast<std::size_t>(kAccounts));
      EXPECT_EQ(records[IndCatStore], 76u);
    } else {
      EXPECT_FALSE(fs::exists(backup));
    }
  }
}

// Writes the last copy of the first page that the log beside `file` holds into the file, as a
// checkpoint cut after its first page does.
void LayFirstPageFromTheLog(const fs::path& file) {
  const std::string log = FileBytes(file.string() + "-wal");
  ASSERT_GE(log.size(), 32u);
  auto number = [&](std::size_t at) {
    std::uint32_t n = 0;
    for (std::size_t i = 0; i < 4; ++i) n = n << 8 | static_cast<unsigned char>(log[at + i]);
    return n;
  };
  const std::size_t pageSize = number(8);
  std::string firstPage;
  for (std::size_t frame = 32; frame + 24 + pageSize <= log.size(); frame += 24 + pageSize)
    if (number(frame) == 1) firstPage = log.substr(frame + 24, pageSize);
  ASSERT_FALSE(firstPage.empty()) << "the log holds no first page";
  std::string bytes = FileBytes(file);
  ASSERT_LT(bytes.size() / pageSize, std::uint32_t(static_cast<unsigned char>(firstPage[31])) |
                                         std::uint32_t(static_cast<unsigned char>(firstPage[30])) << 8)
      << "the writes did not grow the file";
  bytes.replace(0, pageSize, firstPage);
  WriteFileBytes(file, bytes);
}

// What another program killed while it wrote (kill -9, a crash, a power cut) leaves beside a
// whole file: the program starts at once, with no box, and reads every write that was committed.
// The writer, a sqlite3 shell, commits two writes of one team each and is killed; what it left
// is then laid as each moment of a kill leaves it. A writer killed just as it began a new log
// leaves only the log's header, and an index that still describes the writes before it. A
// writer still running keeps the file open, and its index with it.
TEST(RecordsFile, WhatAKilledWriterLeftOpensAtOnceWithEveryCommittedWrite) {
  enum class Kill { AfterTheLeaving, BeforeTheLeaving, Never };
  struct Case {
    const char* name;
    std::function<void(const fs::path& file)> leave;  // run on the log and index as left
    Kill kill;
    std::size_t teams;  // the teams committed
    int writes = 2;     // the writes of one team each that the writer commits
  };
  const auto nothing = [](const fs::path&) {};
  const Case cases[] = {
      {"the log and its index as the writer left them", nothing, Kill::BeforeTheLeaving, 3},
      {"the index gone", [](const fs::path& file) { fs::remove(file.string() + "-shm"); }, Kill::BeforeTheLeaving, 3},
      {"the index zeroed",
       [](const fs::path& file) {
         const fs::path index = file.string() + "-shm";
         WriteFileBytes(index, std::string(fs::file_size(index), '\0'));
       },
       Kill::BeforeTheLeaving, 3},
      {"the last frame of the log torn",
       [](const fs::path& file) { fs::resize_file(file.string() + "-wal", fs::file_size(file.string() + "-wal") - 100); },
       Kill::BeforeTheLeaving, 2},
      // The header is written while the writer runs; it is killed before it writes more.
      {"the log cut back to its header, the index stale",
       [](const fs::path& file) { fs::resize_file(file.string() + "-wal", 32); }, Kill::AfterTheLeaving, 1},
      {"the writer still running, the file open", nothing, Kill::Never, 3},
      // A checkpoint writes the first page, with the new page count, before the pages past the
      // file's end: the file is shorter than its header says while the log holds the rest.
      {"a checkpoint cut after it wrote the file's first page", LayFirstPageFromTheLog, Kill::BeforeTheLeaving,
       501, 500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Driver driver;
    CreateWinMainStores();
    StoreHandle teams = OpenStore(TeamsStore);
    WriteNewRecord(teams, {L"1", L"North"});
    CloseStore(teams);
    ce::CloseObjectStore();
    const fs::path file = driver.DeviceFolder() / "quorvel.db";
    qv::testing::SqliteShell writer(file);
    const std::string oneMore =
        "INSERT INTO records(oid, store, props) SELECT oid + 1, store, props FROM records WHERE oid ="
        " (SELECT max(oid) FROM records WHERE store = (SELECT id FROM stores WHERE name = 'Quorvel_Teams'));";
    std::string writes = "PRAGMA wal_autocheckpoint=0;";  // the log keeps every write
    for (int n = 0; n < c.writes; ++n) writes += oneMore;
    ASSERT_EQ(writer.Run(writes), "0\n");
    if (c.kill == Kill::AfterTheLeaving) c.leave(file);
    if (c.kill != Kill::Never) writer.Kill();
    ASSERT_GT(fs::file_size(file.string() + "-wal"), 0u);
    if (c.kill != Kill::AfterTheLeaving) c.leave(file);

    const auto started = std::chrono::steady_clock::now();
    StartProgram(driver);
    const auto took = std::chrono::steady_clock::now() - started;
    ASSERT_TRUE(driver.ProgramRunning());
    EXPECT_TRUE(driver.MessageBoxes().empty());
    EXPECT_LT(took, std::chrono::seconds(3));
    std::vector<RecordValues> read;
    EXPECT_TRUE(ReadAllRecords(TeamsStore, read));
    EXPECT_EQ(read, std::vector<RecordValues>(c.teams, RecordValues{L"1", L"North"}));
  }
}

// What a restore, backup or export killed part-way left (a temporary file that no writer holds
// any more) is gone after a start: in the device folder and, where the records file is a link
// into another folder, beside the file behind it. A temporary file that a writer still holds
// stays, and so does every other file.
TEST(RecordsFile, AStartSweepsWhatKilledWritersLeft) {
  const std::string left = ".quorvel-0123456789abcdef.tmp";
  for (bool linked : {false, true}) {
    SCOPED_TRACE(linked ? "the records file behind a link" : "the records file in the device folder");
    Driver driver;
    const fs::path device = driver.DeviceFolder();
    const fs::path behind = linked ? device.parent_path() / "records" : device;
    if (linked) {
      fs::create_directory(behind);
      WriteFileBytes(behind / "quorvel.db", "");  // an empty file is a new store
      fs::create_symlink(behind / "quorvel.db", device / "quorvel.db");
    }
    for (const fs::path& folder : {device, behind}) {
      WriteFileBytes(folder / left, "the first part of a backup");
      WriteFileBytes(folder / "notes.tmp", "another program's");
    }
    ce::ReplacingFile atWork;
    ASSERT_TRUE(atWork.Open((behind / "accounts.htm").string()));
    const fs::path working = atWork.TemporaryPath();

    StartProgram(driver);
    ASSERT_TRUE(driver.ProgramRunning());
    for (const fs::path& folder : {device, behind}) {
      EXPECT_FALSE(fs::exists(folder / left)) << folder;
      EXPECT_TRUE(fs::exists(folder / "notes.tmp")) << folder;
    }
    EXPECT_TRUE(fs::exists(working));
  }
}

// What a first start leaves that ended before it made its tables is a new store: an empty file
// (it ended before its first write), or a file of one page whose log is set up (it ended before
// it committed its tables).
TEST(RecordsFile, WhatAFirstStartLeftBeforeItsTablesIsANewStore) {
  struct Case {
    const char* name;
    std::function<void(const fs::path& file)> leave;
  };
  const Case cases[] = {
      {"an empty file", [](const fs::path& file) { WriteFileBytes(file, ""); }},
      {"one page, its log set up",
       [](const fs::path& file) { RunSqlOnFile(file, "PRAGMA journal_mode=WAL;"); }},
      {"one page, its log set up, killed as it made its tables",
       [](const fs::path& file) {
         qv::testing::SqliteShell first(file);
         ASSERT_EQ(first.Run("PRAGMA journal_mode=WAL; BEGIN; CREATE TABLE stores(id);"), "wal\n");
         first.Kill();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Driver driver;
    c.leave(driver.DeviceFolder() / "quorvel.db");
    StartProgram(driver);
    ASSERT_TRUE(driver.ProgramRunning());
    EXPECT_TRUE(driver.MessageBoxes().empty());
    EXPECT_EQ(driver.ShownDialog(), HomeWindow);
    EXPECT_EQ(ReadAllRecords(IndCatStore).size(), 76u);
  }
}

// A rollback journal that another program's crash left is played back before the file is
// checked: the start reads the file as that program's last commit left it, with no box.
TEST(RecordsFile, ARollbackJournalLeftByACrashIsPlayedBackFirst) {
  Driver driver;
  const fs::path file = driver.DeviceFolder() / "quorvel.db";
  MakeStoreWithAccounts(driver.DeviceFolder(), "");
  const qv::testing::StoreSnapshot committed = UsersRecords();
  ce::CloseObjectStore();
  RunSqlOnFile(file, "PRAGMA journal_mode=DELETE;");
  const std::string before = FileBytes(file);
  qv::testing::SqliteShell writer(file);
  // More than its cache holds makes the shell write its changes into the file before it commits.
  ASSERT_EQ(writer.Run("PRAGMA cache_size=10; BEGIN; UPDATE records SET props = x'ff';"
                       "CREATE TABLE filler AS WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n"
                       " WHERE i < 2000) SELECT randomblob(1000) FROM n;"),
            "");
  writer.Kill();
  ASSERT_TRUE(fs::exists(file.string() + "-journal"));
  ASSERT_NE(FileBytes(file), before) << "the shell wrote nothing into the file";

  StartProgram(driver);
  ASSERT_TRUE(driver.ProgramRunning());
  EXPECT_TRUE(driver.MessageBoxes().empty());
  EXPECT_EQ(driver.ShownDialog(), LoginWindow);
  EXPECT_EQ(UsersRecords(), committed);
}

// A file that another program holds for writing longer than a start waits is refused, with
// nothing written: the check reads it beside that program, but a write cannot begin.
TEST(RecordsFile, AFileAnotherProgramHoldsForWritingIsRefused) {
  Driver driver;
  MakeStoreWithPassword();
  qv::testing::SqliteShell other(driver.DeviceFolder() / "quorvel.db");
  ASSERT_EQ(other.Run("BEGIN IMMEDIATE; UPDATE stores SET type = type;"), "");
  ce::detail::SetObjectStoreBusyWait([](int) { return false; });
  ExpectRefusedStart(driver, driver.DeviceFolder().parent_path(), L"another program is using the file.");
  ce::detail::SetObjectStoreBusyWait({});
}

// A read that fails without a system error names none: the log cut behind the back of another
// program that has the file open, whose index still describes the frames cut away.
TEST(RecordsFile, ABoxNamesTheSystemErrorOfTheCallThatFailedOrNone) {
  Driver driver;
  MakeStoreWithAccounts(driver.DeviceFolder(), "");
  const fs::path file = driver.DeviceFolder() / "quorvel.db";
  qv::testing::SqliteShell other(file);
  ASSERT_EQ(other.Run("PRAGMA wal_autocheckpoint=0; INSERT INTO records(oid, store, props)"
                      " SELECT oid + 1, store, props FROM records WHERE oid = (SELECT max(oid) FROM records);"),
            "0\n");
  fs::resize_file(file.string() + "-wal", 100);
  ExpectRefusedStart(driver, driver.DeviceFolder().parent_path(), L"the disk reported an error.");
  ASSERT_FALSE(driver.MessageBoxes().empty());
  const std::wstring& text = driver.MessageBoxes()[0].text;
  EXPECT_TRUE(text.ends_with(L": the disk reported an error.")) << std::string(text.begin(), text.end());
}

// Makes a file or folder unwritable for this process until the end of its scope: by its mode,
// or for root, whom modes do not stop, by the file system's immutable flag.
class Unwritable {
 public:
  explicit Unwritable(const fs::path& path) : path_(path) {
    if (geteuid() != 0) {
      mode_ = fs::status(path).permissions();
      std::error_code error;
      fs::permissions(path, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                      fs::perm_options::remove, error);
      made_ = !error;
    } else {
      made_ = SetImmutable(true);
    }
  }
  ~Unwritable() {
    if (!made_) return;
    if (geteuid() != 0) fs::permissions(path_, mode_);
    else SetImmutable(false);
  }
  bool Made() const { return made_; }
  Unwritable(const Unwritable&) = delete;
  Unwritable& operator=(const Unwritable&) = delete;

 private:
  bool SetImmutable(bool on) {
    int fd = open(path_.c_str(), O_RDONLY | O_NONBLOCK);
    if (fd < 0) return false;
    int flags = 0;
    bool done = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    done = done && ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    close(fd);
    return done;
  }

  fs::path path_;
  fs::perms mode_ = fs::perms::none;
  bool made_ = false;
};

TEST(RecordsFile, AFileOrFolderThatCannotBeWrittenEndsTheStartWithABox) {
  struct Case {
    const char* name;
    bool withStore;
    bool folderUnwritable;  // else the file is
    std::wstring reason;
  };
  const Case cases[] = {
      {"a read-only folder with a store", true, true, L"its folder cannot be written."},
      {"a read-only folder without a store", false, true, L"its folder cannot be written."},
      {"a read-only file", true, false, L"the file is read-only."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Driver driver;
    const fs::path folder = driver.DeviceFolder();
    if (c.withStore) MakeStoreWithPassword();
    Unwritable locked(c.folderUnwritable ? folder : folder / "quorvel.db");
    if (!locked.Made()) {
      GTEST_SKIP() << "Running as root on a file system without the immutable flag: nothing here "
                      "can make a file or folder unwritable for this process.";
    }
    ExpectRefusedStart(driver, folder.parent_path(), c.reason);
  }
}

}  // namespace
}  // namespace qv::test

