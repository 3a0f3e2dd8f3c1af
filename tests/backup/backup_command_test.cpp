// The "Backup" and "Restore" commands of the menu bar, through the driver: the dialogs, the
// buttons while they run, the boxes for failures, and the restart after a good restore.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>

#include "app/backup.h"
#include "platform/commdlg.h"
#include "platform/objectstore.h"
#include "platform/replacing_file.h"
#include "store/catalogue.h"
#include "store/store.h"
#include "tests/file_faults.h"
#include "tests/startup/program_fixture.h"
#include "tests/store/device_folder_fixture.h"
#include "tests/store/held_records_file.h"

namespace qv::test {
namespace {

namespace fs = std::filesystem;

const std::wstring kNotABackup = L"This file is not a Quorvel backup or is damaged. Nothing was restored.";

using qv::testing::EveryStore;
using qv::testing::FileBytes;

class BackupCommandTest : public ProgramTest {
 protected:
  void SetUp() override {
    StartProgram();
    home_ = HomeWindow;
    ASSERT_EQ(driver.ShownDialog(), home_);
  }
  fs::path Folder() const { return driver.DeviceFolder(); }
  void AddTeam(const wchar_t* number, const wchar_t* name) {
    StoreHandle teams = OpenStore(TeamsStore);
    ASSERT_TRUE(WriteNewRecord(teams, {number, name}));
    CloseStore(teams);
  }
  // While the dialog is open: the seven buttons are off, Exit stays on, home stays up.
  std::function<void()> CheckButtonsOff() {
    return [this] {
      EXPECT_EQ(EnabledSwitchedButtons(), 0);
      EXPECT_TRUE(driver.MenuBarButtonEnabled(IDM_EXIT));
      EXPECT_TRUE(IsWindow(home_));
    };
  }
  void ExpectHomeWithButtons() {
    EXPECT_TRUE(driver.ProgramRunning());
    EXPECT_EQ(driver.ShownDialog(), home_);
    EXPECT_EQ(EnabledSwitchedButtons(), 7);
    EXPECT_TRUE(driver.StartedPrograms().empty());
  }
  void ExpectDialog(bool save) {
    ASSERT_EQ(driver.FileDialogs().size(), 1u);
    const auto& dialog = driver.FileDialogs().back();
    EXPECT_EQ(dialog.save, save);
    EXPECT_EQ(dialog.owner, MainWindow);
    EXPECT_EQ(dialog.title, L"Quorvel");
    ASSERT_EQ(dialog.filters.size(), 1u);
    EXPECT_EQ(dialog.filters[0].name, L"Quorvel(*.qvm)");
    EXPECT_EQ(dialog.filters[0].pattern, L"*.qvm");
    EXPECT_EQ(dialog.proposedName, L"");
    EXPECT_EQ(dialog.flags, OFN_EXPLORER);
  }
  // The last box shown: the text, the caption, the exclamation icon and an OK button.
  void ExpectLastBox(const std::wstring& text) {
    ASSERT_FALSE(driver.MessageBoxes().empty());
    const auto& box = driver.MessageBoxes().back();
    EXPECT_EQ(box.text, text);
    EXPECT_EQ(box.caption, L"Quorvel Manager");
    EXPECT_EQ(box.Icon(), MB_ICONEXCLAMATION);
    EXPECT_EQ(box.Buttons(), MB_OK);
  }
  // The backup to `file` (IDM_BACKUP) or the restore from it (IDM_RESTORE), chosen in the file
  // dialog, shows exactly one more box, `text`, answered OK; home stays up with its buttons.
  void ExpectOneBox(UINT command, const fs::path& file, const std::wstring& text) {
    const size_t boxes = driver.MessageBoxes().size();
    if (command == IDM_BACKUP) {
      driver.AnswerSaveFile(file.wstring());
    } else {
      driver.AnswerOpenFile(file.wstring());
    }
    driver.AnswerMessageBox(IDOK);
    driver.TapMenuBarItem(IDM_SYNC, command);
    ASSERT_EQ(driver.MessageBoxes().size(), boxes + 1);
    ExpectLastBox(text);
    ExpectHomeWithButtons();
  }
  // A backup over `file` is refused with the box for records that cannot be read: the earlier
  // backup there stays byte for byte and nothing is left beside it.
  void ExpectBackupOfUnreadRecordsRefused(const fs::path& file) {
    const std::string earlier = FileBytes(file);
    const auto entries = qv::testing::FolderEntries(file.parent_path());
    ExpectOneBox(IDM_BACKUP, file, L"The records could not be read. No backup was written.");
    EXPECT_EQ(FileBytes(file), earlier);
    EXPECT_EQ(qv::testing::FolderEntries(file.parent_path()), entries);
  }
  // A restore of `file` is refused with the box `text`: home stays up with its buttons and every
  // store holds what it held.
  void ExpectRestoreRefused(const fs::path& file, const std::wstring& text) {
    const auto before = EveryStore();
    ExpectOneBox(IDM_RESTORE, file, text);
    EXPECT_EQ(EveryStore(), before);
  }
  HWND home_ = nullptr;
};

TEST_F(BackupCommandTest, BackupWritesTheChosenFileUnderExactlyItsName) {
  AddTeam(L"1", L"North");
  fs::path chosen = Folder() / "monday";
  driver.AnswerSaveFile(chosen.wstring(), CheckButtonsOff());
  driver.TapMenuBarItem(IDM_SYNC, IDM_BACKUP);
  ExpectDialog(true);
  std::string text;
  ASSERT_TRUE(BackupText(text));
  EXPECT_EQ(FileBytes(chosen), text);
  EXPECT_NE(FileBytes(chosen).find("Team\n1~^North~^\n"), std::string::npos);
  EXPECT_FALSE(fs::exists(Folder() / "monday.qvm"));
  EXPECT_TRUE(driver.MessageBoxes().empty());
  ExpectHomeWithButtons();
}

TEST_F(BackupCommandTest, CancelledDialogsChangeNothing) {
  for (UINT command : {IDM_BACKUP, IDM_RESTORE}) {
    SCOPED_TRACE(command);
    driver.CancelFileDialog(CheckButtonsOff());
    driver.TapMenuBarItem(IDM_SYNC, command);
    EXPECT_TRUE(driver.MessageBoxes().empty());
    ExpectHomeWithButtons();
  }
  EXPECT_EQ(ReadAllRecords(IndCatStore).size(), 76u);
}

// A backup that could not be written says so. One whose file took its place but whose folder
// the disk did not flush afterwards (fsync failing) says that it was written and that the disk
// did not confirm it, never that nothing was written.
TEST_F(BackupCommandTest, BackupThatCannotBeWrittenOrConfirmedSaysSo) {
  AddTeam(L"1", L"North");
  std::string text;
  ASSERT_TRUE(BackupText(text));
  struct Case {
    const char* what;
    fs::path path;
    bool flushFails;  // the flush of the path's folder fails
    std::wstring box;
    bool written;  // the file at the path holds the backup afterwards
  };
  const Case cases[] = {
      {"a folder that does not exist", Folder() / "no such folder" / "x.qvm", false,
       L"The backup file could not be written. Choose another place or name.", false},
      {"a folder that the disk does not flush", Folder() / "x.qvm", true,
       L"The backup was written, but the disk did not confirm that it is stored safely. To be sure, "
       L"write it again or choose another place.",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.written) qv::testing::WriteFileBytes(c.path, "an earlier backup");
    std::optional<qv::testing::FlushFault> fault;
    if (c.flushFails) fault.emplace(c.path.parent_path(), EBADF);
    ExpectOneBox(IDM_BACKUP, c.path, c.box);
    EXPECT_EQ(FileBytes(c.path) == text, c.written);
  }
}

// The records file in the device folder (false), or there a link to it in a folder of its own
// (true), where SQLite then keeps the file's log.
class BackupOverRecordsTest : public BackupCommandTest, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    if (GetParam()) {
      const fs::path behind = Folder().parent_path() / "records";
      fs::create_directory(behind);
      qv::testing::WriteFileBytes(behind / "quorvel.db", "");  // an empty file is a new store
      fs::create_symlink(behind / "quorvel.db", Folder() / "quorvel.db");
    }
    BackupCommandTest::SetUp();
  }
};

INSTANTIATE_TEST_SUITE_P(RecordsFile, BackupOverRecordsTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "BehindALink" : "InTheDeviceFolder";
                         });

// A backup aimed at the records file or at a file SQLite keeps beside it (beside the file behind
// the link, where it is one), by its name, through a link or under another name for the same
// file, is refused with a box; the records file and its log stay byte for byte and the records
// can still be backed up elsewhere.
TEST_P(BackupOverRecordsTest, BackupOverTheRecordsFileIsRefused) {
  AddTeam(L"1", L"North");
  const fs::path records = fs::canonical(Folder() / "quorvel.db");
  const fs::path kept = records.parent_path();
  const fs::path elsewhere = Folder().parent_path();
  fs::create_symlink(records, elsewhere / "link.qvm");
  fs::create_symlink(kept / "quorvel.db-wal", elsewhere / "log.qvm");
  fs::create_hard_link(records, elsewhere / "hard.qvm");
  // A rollback journal is not there while the program runs; a file under its name would be
  // taken by SQLite for one at the next opening, and removed.
  const fs::path targets[] = {Folder() / "quorvel.db",   records,
                              kept / "quorvel.db-wal",  kept / "quorvel.db-shm",
                              kept / "quorvel.db-journal",
                              elsewhere / "link.qvm",   elsewhere / "log.qvm", elsewhere / "hard.qvm",
                              elsewhere / "." / "quorvel" / ".." / "quorvel" / "quorvel.db"};
  ASSERT_TRUE(fs::exists(kept / "quorvel.db-wal")) << "the running program keeps a log";
  const std::string bytes = FileBytes(records);
  const std::string log = FileBytes(kept / "quorvel.db-wal");
  const auto entries = qv::testing::FolderEntries(Folder());
  const auto keptEntries = qv::testing::FolderEntries(kept);
  for (const fs::path& target : targets) {
    SCOPED_TRACE(target.string());
    ExpectOneBox(IDM_BACKUP, target,
                 L"The backup cannot be written over the records file. Choose another place or name.");
    EXPECT_TRUE(FileBytes(records) == bytes) << "the records file changed";
    EXPECT_TRUE(FileBytes(kept / "quorvel.db-wal") == log) << "its log changed";
    EXPECT_EQ(qv::testing::FolderEntries(Folder()), entries);
    EXPECT_EQ(qv::testing::FolderEntries(kept), keptEntries);
  }
  EXPECT_EQ(ReadAllRecords(TeamsStore), (std::vector<RecordValues>{{L"1", L"North"}}));
  EXPECT_EQ(WriteBackupFile((elsewhere / "good.qvm").wstring()), BackupOutcome::Written);
}

TEST_F(BackupCommandTest, StoreThatCannotBeReadGivesNoBackup) {
  AddTeam(L"1", L"North");
  fs::path file = Folder() / "weekly.qvm";
  ASSERT_EQ(WriteBackupFile(file.wstring()), BackupOutcome::Written);
  // The team's record is cut short behind the program's back, so it can no longer be decoded.
  qv::testing::RunSqlOnFile(Folder() / "quorvel.db",
                            "UPDATE records SET props = substr(props, 1, 4) "
                            "WHERE store = (SELECT id FROM stores WHERE name = 'Quorvel_Teams')");
  ExpectBackupOfUnreadRecordsRefused(file);
}

// The longest record the store can hold (every field of the widest section at the longest length
// of a property, four bytes a character) is written and restores: a backup never holds a line
// that a restore does not read. The same file with one of those fields a character longer is not
// a backup, and changes nothing.
TEST_F(BackupCommandTest, TheLongestRecordTheStoreHoldsIsWrittenAndRestores) {
  const BackupSection& widest = *std::max_element(
      BackupSectionOrder().begin(), BackupSectionOrder().end(),
      [](const BackupSection& a, const BackupSection& b) { return a.fields < b.fields; });
  const std::wstring longest(ce::kLongestProperty, L'\U0001F600');
  const RecordValues record(static_cast<std::size_t>(widest.fields), longest);
  StoreHandle store = OpenStore(widest.store);
  ASSERT_TRUE(WriteNewRecord(store, record));
  CloseStore(store);
  const fs::path file = Folder() / "longest.qvm";
  ASSERT_EQ(WriteBackupFile(file.wstring()), BackupOutcome::Written);
  std::string longer = FileBytes(file);
  longer.insert(longer.find("\xF0\x9F\x98\x80"), "x");
  qv::testing::WriteFileBytes(Folder() / "longer.qvm", longer);
  AddTeam(L"3", L"Added later");

  ExpectRestoreRefused(Folder() / "longer.qvm", kNotABackup);
  driver.AnswerOpenFile(file.wstring());
  driver.TapMenuBarItem(IDM_SYNC, IDM_RESTORE);
  EXPECT_EQ(driver.MessageBoxes().size(), 1u);
  EXPECT_FALSE(driver.ProgramRunning());
  EXPECT_EQ(ReadAllRecords(widest.store), std::vector<RecordValues>{record});
  EXPECT_TRUE(ReadAllRecords(TeamsStore).empty());
}

TEST_F(BackupCommandTest, GoodRestoreReplacesTheStoresEndsAndStartsANewCopy) {
  AddTeam(L"1", L"North");
  fs::path file = Folder() / "teams.qvm";
  ASSERT_EQ(WriteBackupFile(file.wstring()), BackupOutcome::Written);
  AddTeam(L"2", L"Added later");

  driver.AnswerOpenFile(file.wstring(), CheckButtonsOff());
  driver.TapMenuBarItem(IDM_SYNC, IDM_RESTORE);
  ExpectDialog(false);
  EXPECT_TRUE(driver.MessageBoxes().empty());
  EXPECT_EQ(ReadAllRecords(TeamsStore), (std::vector<RecordValues>{{L"1", L"North"}}));

  EXPECT_FALSE(driver.ProgramRunning());
  EXPECT_EQ(driver.ExitCode(), std::optional<int>(0));
  EXPECT_FALSE(IsWindow(home_));
  // The new copy is asked for at the first path, without a command line. A test program is not
  // named like our executable, so here neither path resolves and the second is tried as well.
  const auto& started = driver.StartedPrograms();
  ASSERT_FALSE(started.empty());
  EXPECT_EQ(started[0].application, L"\\windows\\start menu\\Quorvel.exe");
  EXPECT_EQ(started[0].commandLine, L"");
  if (started[0].argv.empty()) {
    ASSERT_EQ(started.size(), 2u);
    EXPECT_EQ(started[1].application, L"\\Program Files\\Quorvel\\Quorvel.exe");
  } else {
    EXPECT_EQ(started.size(), 1u);
  }
}

TEST_F(BackupCommandTest, BadFilesShowTheBoxAndChangeNothing) {
  AddTeam(L"1", L"North");
  fs::path good = Folder() / "good.qvm";
  ASSERT_EQ(WriteBackupFile(good.wstring()), BackupOutcome::Written);
  std::string full = FileBytes(good);
  AddTeam(L"2", L"After");

  struct Case {
    const char* name;
    std::string text;
    bool write;
  };
  const Case cases[] = {
      {"truncated.qvm", full.substr(0, full.size() * 2 / 3), true},
      {"accounts.htm", "<html><body><table><tr><td>North</td></tr></table></body></html>\n", true},
      {"empty.qvm", "", true},
      {"missing.qvm", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::path path = Folder() / c.name;
    if (c.write) qv::testing::WriteFileBytes(path, c.text);
    ExpectRestoreRefused(path, kNotABackup);
  }
}

// A restore while another program holds the records file for writing: a good backup waits for
// it as any write does and, once it gives up, changes nothing, even though the other program
// lets go meanwhile, and says the records are as they were; a backup with a bad line near its
// end is refused as such before anything would be written, without waiting.
TEST_F(BackupCommandTest, ARestoreWhileAnotherProgramHoldsTheFileChangesNothing) {
  AddTeam(L"1", L"North");
  const fs::path good = Folder() / "good.qvm";
  ASSERT_EQ(WriteBackupFile(good.wstring()), BackupOutcome::Written);
  const std::string text = FileBytes(good);
  const fs::path bad = Folder() / "bad.qvm";
  qv::testing::WriteFileBytes(bad, text.substr(0, text.rfind("End")) + "a line that is no record\nEnd\n");
  AddTeam(L"2", L"Added later");

  const struct {
    fs::path file;
    std::wstring box;
    bool waits;
  } cases[] = {{good, L"The records could not be restored. Your records are as they were.", true},
               {bad, kNotABackup, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file.filename().string());
    qv::testing::HeldRecordsFile held(Folder() / "quorvel.db");
    ExpectRestoreRefused(c.file, c.box);
    EXPECT_EQ(held.Met(), c.waits);
  }
}

}  // namespace
}  // namespace qv::test
