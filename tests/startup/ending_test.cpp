// How the program ends: a termination signal (SIGTERM, SIGHUP, SIGINT) ends the real program as
// its Exit key does, with code 0 and every record in the records file alone; a signal that comes
// while a command works (a restore, a backup, an export) is carried out once the work is done,
// and nothing is started after it; a termination request closes an open modal box and leaves no
// modal call to wait for; a signal ignored by whoever started the program stays ignored; the
// display going away ends the program with every record in the records file alone too, and
// while a command works it ends the program with code 1 once the work is done, whatever the X
// calls of that work meet, with nothing started after it; and the copy that a restore starts comes up, holds the claim on the data
// folder and runs until it is ended.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/socket.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QWidget>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/backup.h"
#include "platform/busy_pointer.h"
#include "platform/commdlg.h"
#include "platform/core.h"
#include "platform/objectstore.h"
#include "store/catalogue.h"
#include "store/store.h"
#include "tests/families/account_holders.h"
#include "tests/file_faults.h"
#include "tests/records_file_sql.h"
#include "tests/startup/program_fixture.h"

namespace qv::test {
namespace {

namespace fs = std::filesystem;

constexpr int kWaitMs = 60'000;
constexpr const char* kProgram = QV_BUILD_DIR "/quorvel";
constexpr int kTerminationSignals[] = {SIGTERM, SIGHUP, SIGINT};

using StoreRecords = std::map<std::wstring, std::vector<RecordValues>>;

// Whether process `pid` holds a lock on `file`, as /proc/locks tells: a line names the holder
// and the file's device (major:minor, in hex) and inode.
bool LockHeldBy(const fs::path& file, std::int64_t pid) {
  struct stat st;
  if (stat(file.c_str(), &st) != 0) return false;
  char device[64];
  std::snprintf(device, sizeof device, "%02x:%02x:%llu", major(st.st_dev), minor(st.st_dev),
                static_cast<unsigned long long>(st.st_ino));
  std::ifstream locks("/proc/locks");
  for (std::string line; std::getline(locks, line);) {
    std::istringstream fields(line);
    std::string number, kind, mode, access, holder, where;
    fields >> number >> kind >> mode >> access >> holder >> where;
    if (kind != "->" && holder == std::to_string(pid) && where == device) return true;
  }
  return false;
}

// Whether process `pid` holds the claim on the data folder: the lock on its lock file.
bool ClaimHeldBy(const fs::path& deviceFolder, std::int64_t pid) {
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(deviceFolder, error))
    if (entry.path().extension() == ".lock" && LockHeldBy(entry.path(), pid)) return true;
  return false;
}

// Whether the process is gone, or has ended and waits only for its parent to take its status.
bool ProcessEnded(std::int64_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text;
  if (!std::getline(stat, text)) return true;
  const std::size_t close = text.rfind(')');  // the state follows the name in parentheses
  if (close == std::string::npos || close + 2 >= text.size()) return true;
  const char state = text[close + 2];
  return state == 'Z' || state == 'X';
}

// Whether signal `number` is in the mask `field` of process `pid`'s status in /proc ("SigIgn:"
// for the signals it ignores, "SigCgt:" for those it has a handler for): bit number - 1, in hex.
bool SignalIn(const std::string& field, std::int64_t pid, int number) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.starts_with(field)) return (std::stoull(line.substr(field.size()), nullptr, 16) >> (number - 1)) & 1;
  return false;
}

// Ends a process the test started, whatever becomes of the test.
struct KillAtEnd {
  std::int64_t pid;
  ~KillAtEnd() {
    if (pid > 0 && !ProcessEnded(pid)) kill(static_cast<pid_t>(pid), SIGKILL);
  }
};

// A log beside the records file that still holds writes.
bool LogWithWrites(const fs::path& file) {
  std::error_code error;
  const std::uintmax_t size = fs::file_size(file.string() + "-wal", error);
  return !error && size > 0;
}

// Every store of the catalogue as the store layer reads it now; each must read whole.
StoreRecords ReadEveryStore() {
  StoreRecords read;
  for (const StoreInfo& store : StoreCatalogue)
    EXPECT_TRUE(ReadAllRecords(store.name, read[store.name])) << QString::fromWCharArray(store.name).toStdString();
  return read;
}

// The stores as a first start on an empty data folder leaves them, run through the driver.
StoreRecords FirstStartRecords() {
  Driver driver;
  StartProgram(driver);
  return ReadEveryStore();
}

// The records file copied alone, without anything beside it, into a data folder of its own
// below `dataHome`, and every store read through the copy.
StoreRecords ReadCopyAlone(const fs::path& file, const fs::path& dataHome) {
  const fs::path copyHome = dataHome / "copy";
  fs::create_directories(copyHome / "quorvel");
  fs::copy_file(file, copyHome / "quorvel" / "quorvel.db");
  setenv("XDG_DATA_HOME", copyHome.c_str(), 1);
  ce::CloseObjectStore();
  StoreRecords read = ReadEveryStore();
  ce::CloseObjectStore();
  setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
  return read;
}

// How StartRealProgram starts a program: by default the real program, with the environment of
// this test program.
struct HowStarted {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  QString executable = QString::fromUtf8(kProgram);
  QStringList arguments = {};
  int ignoredSignal = 0;  // a termination signal it starts with ignored, as under nohup
};

// Starts the real program (or the executable `how` names) on `dataHome` as a desktop session
// does: with the termination signals at their usual actions, whatever this test program was
// started with, but for the one `how` asks to be ignored.
void StartRealProgram(QProcess& program, const fs::path& dataHome, HowStarted how = {}) {
  how.environment.insert(QStringLiteral("XDG_DATA_HOME"), QString::fromStdString(dataHome.string()));
  program.setProcessEnvironment(how.environment);
  program.setChildProcessModifier([ignored = how.ignoredSignal] {
    sigset_t mask;
    sigemptyset(&mask);
    for (int number : kTerminationSignals) {
      signal(number, number == ignored ? SIG_IGN : SIG_DFL);
      sigaddset(&mask, number);
    }
    sigprocmask(SIG_UNBLOCK, &mask, nullptr);
  });
  program.start(how.executable, how.arguments);
}

// Waits until the program holds the claim on the data folder (it has come up far enough to
// handle a signal, which waits for its message loop) or has ended; whether it holds it.
bool WaitUntilUp(const fs::path& deviceFolder, std::int64_t pid) {
  Driver::WaitFor([&] { return ClaimHeldBy(deviceFolder, pid) || ProcessEnded(pid); });
  return ClaimHeldBy(deviceFolder, pid);
}

// PATH leads first to a folder of the test's own, whose xdg-open stands in for a viewer that the
// user keeps open: it runs until it is ended. PATH is restored afterwards.
class ViewerThatStaysOpen {
 public:
  explicit ViewerThatStaysOpen(const fs::path& folder) : saved_(std::getenv("PATH") ? std::getenv("PATH") : "") {
    fs::create_directories(folder);
    std::ofstream(folder / "xdg-open") << "#!/bin/sh\nexec sleep infinity\n";
    fs::permissions(folder / "xdg-open", fs::perms::owner_all);
    setenv("PATH", (folder.string() + ":" + saved_).c_str(), 1);
  }
  ~ViewerThatStaysOpen() { setenv("PATH", saved_.c_str(), 1); }
  ViewerThatStaysOpen(const ViewerThatStaysOpen&) = delete;
  ViewerThatStaysOpen& operator=(const ViewerThatStaysOpen&) = delete;

 private:
  std::string saved_;
};

// How many records the records file holds in `store`, read through a connection of the test's
// own that only reads, while the program runs; -1 when it cannot be read.
long long RecordsHeld(const fs::path& file, const std::wstring& store) {
  sqlite3* db = nullptr;
  long long count = -1;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_busy_timeout(db, 1000);
    sqlite3_stmt* query = nullptr;
    const std::string name = QString::fromStdWString(store).toStdString();
    if (sqlite3_prepare_v2(db, "SELECT count(*) FROM records JOIN stores ON records.store = stores.id"
                               " WHERE stores.name = ?1", -1, &query, nullptr) == SQLITE_OK &&
        sqlite3_bind_text(query, 1, name.c_str(), -1, SQLITE_TRANSIENT) == SQLITE_OK &&
        sqlite3_step(query) == SQLITE_ROW)
      count = sqlite3_column_int64(query, 0);
    sqlite3_finalize(query);
  }
  sqlite3_close(db);
  return count;
}

// An X server of the test's own: Xvfb, on a display number that it finds free itself and prints
// once it takes connections. Ended with the test if it still runs.
class OwnXServer {
 public:
  OwnXServer() {
    server_.setStandardErrorFile(QProcess::nullDevice());
    server_.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"),
                                           QStringLiteral("-nolisten"), QStringLiteral("tcp")});
  }
  ~OwnXServer() { End(); }
  OwnXServer(const OwnXServer&) = delete;
  OwnXServer& operator=(const OwnXServer&) = delete;

  // The display (":N") once the server takes connections; empty when it never does.
  QString Display() {
    if (!display_.isEmpty()) return display_;
    if (!server_.waitForStarted(kWaitMs)) return {};
    while (!server_.canReadLine() && server_.waitForReadyRead(kWaitMs)) {
    }
    const QString number = QString::fromLatin1(server_.readLine()).trimmed();
    if (!number.isEmpty()) display_ = QStringLiteral(":") + number;
    return display_;
  }

  // The environment of this test program with Qt drawing on this server.
  QProcessEnvironment Environment() {
    const QString display = Display();
    if (display.isEmpty()) return {};
    QProcessEnvironment onTheServer = QProcessEnvironment::systemEnvironment();
    onTheServer.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    onTheServer.insert(QStringLiteral("DISPLAY"), display);
    return onTheServer;
  }

  qint64 ProcessId() const { return server_.processId(); }

  // Ends the server: the connection of every program on it breaks.
  void End() {
    if (server_.state() == QProcess::NotRunning) return;
    kill(static_cast<pid_t>(server_.processId()), SIGCONT);  // one that a case stopped ends as well
    server_.terminate();
    if (server_.waitForFinished(kWaitMs)) return;
    server_.kill();
    server_.waitForFinished(kWaitMs);
  }

 private:
  QProcess server_;
  QString display_;
};

// A copy of the last record of the file, written by a connection that ended as a crash ends
// it: the copy lies in the log only.
constexpr const char* kCopyLastRecordIntoTheLog =
    "INSERT INTO records(oid, store, props)"
    "  SELECT oid + 1, store, props FROM records WHERE oid = (SELECT max(oid) FROM records);";

TEST(Ending, ATerminationSignalEndsTheProgramWithEveryRecordInTheFileAlone) {
  const StoreRecords firstStart = FirstStartRecords();
  ASSERT_EQ(firstStart.at(IndCatStore).size(), 76u);
  for (bool logLeft : {false, true}) {
    for (int number : kTerminationSignals) {
      SCOPED_TRACE(std::string(strsignal(number)) +
                   (logLeft ? ", on a file a crash left with its log" : ", after a first start"));
      Driver driver;  // the data folder of this case
      const fs::path dataHome = driver.DeviceFolder().parent_path();
      const fs::path file = driver.DeviceFolder() / "quorvel.db";
      StoreRecords expected = firstStart;
      if (logLeft) {
        CreateWinMainStores();  // the last record written is the last seed of Quorvel_IndCat
        ce::CloseObjectStore();
        qv::testing::RunSqlOnFile(file, kCopyLastRecordIntoTheLog, true);
        expected[IndCatStore].push_back(expected[IndCatStore].back());
      }
      QProcess program;
      StartRealProgram(program, dataHome);
      ASSERT_TRUE(program.waitForStarted(kWaitMs));
      ASSERT_TRUE(WaitUntilUp(driver.DeviceFolder(), program.processId())) << "the program never came up";
      kill(static_cast<pid_t>(program.processId()), number);
      ASSERT_TRUE(program.waitForFinished(kWaitMs)) << "the program did not end";
      EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
      EXPECT_EQ(program.exitCode(), 0);
      EXPECT_FALSE(LogWithWrites(file));
      const StoreRecords copied = ReadCopyAlone(file, dataHome);
      for (const auto& [store, records] : expected)
        EXPECT_EQ(copied.at(store), records) << QString::fromStdWString(store).toStdString();
    }
  }
}

// The display goes away under the running program (its X server ends): Qt ends the process
// through exit() (with code 1), and the records file is closed on the way as at every end.
TEST(Ending, TheDisplayGoingAwayLeavesEveryRecordInTheFileAlone) {
  if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty()) GTEST_SKIP() << "Xvfb is not installed";
  const StoreRecords firstStart = FirstStartRecords();
  Driver driver;  // the data folder of the run
  const fs::path dataHome = driver.DeviceFolder().parent_path();
  const fs::path file = driver.DeviceFolder() / "quorvel.db";
  OwnXServer server;
  const QProcessEnvironment onTheServer = server.Environment();
  ASSERT_FALSE(onTheServer.isEmpty()) << "Xvfb did not come up";
  QProcess program;
  StartRealProgram(program, dataHome, {.environment = onTheServer});
  ASSERT_TRUE(program.waitForStarted(kWaitMs));
  ASSERT_TRUE(WaitUntilUp(driver.DeviceFolder(), program.processId())) << "the program never came up";
  // The claim is taken before the first start writes; its last write is the seed of the
  // industries and categories, which comes with the stores it makes.
  const auto seeded = static_cast<long long>(firstStart.at(IndCatStore).size());
  const auto firstStartWritten = [&] { return RecordsHeld(file, IndCatStore) == seeded; };
  Driver::WaitFor([&] { return firstStartWritten() || ProcessEnded(program.processId()); });
  ASSERT_TRUE(firstStartWritten()) << "the first start did not end";
  server.End();
  ASSERT_TRUE(program.waitForFinished(kWaitMs)) << "the program did not end";
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  EXPECT_FALSE(LogWithWrites(file));
  const StoreRecords copied = ReadCopyAlone(file, dataHome);
  for (const auto& [store, records] : firstStart)
    EXPECT_EQ(copied.at(store), records) << QString::fromStdWString(store).toStdString();
}

// The account list's Export button and its popup's commands: the listed accounts as HTML, as
// text and as CSV.
constexpr int kAccountExport = 1529;
constexpr UINT kListedHtml = 7106, kListedText = 7107, kListedCsv = 7108;

// Runs a command that works on a file the user chooses, with `whileChosen` run by its file
// dialog once the file is chosen; returns the stores as the command must leave them.
using BusyCommand =
    std::function<StoreRecords(Driver&, const fs::path& file, const std::function<void()>& whileChosen)>;

StoreRecords RunRestore(Driver& driver, const fs::path& file, const std::function<void()>& whileChosen) {
  EXPECT_EQ(WriteBackupFile(file.wstring()), BackupOutcome::Written);
  const StoreRecords backedUp = ReadEveryStore();
  StoreHandle accounts = OpenStore(AccountsStore);  // a record that the restore takes away
  EXPECT_TRUE(WriteNewRecord(accounts, qv::testing::AccountRecord(L"2", L"Later")));
  CloseStore(accounts);
  driver.AnswerOpenFile(file.wstring(), whileChosen);
  driver.TapMenuBarItem(IDM_SYNC, IDM_RESTORE);
  return backedUp;
}

StoreRecords RunBackup(Driver& driver, const fs::path& file, const std::function<void()>& whileChosen) {
  const StoreRecords now = ReadEveryStore();
  driver.AnswerSaveFile(file.wstring(), whileChosen);
  driver.TapMenuBarItem(IDM_SYNC, IDM_BACKUP);
  return now;
}

BusyCommand RunExport(UINT command) {
  return [command](Driver& driver, const fs::path& file, const std::function<void()>& whileChosen) {
    const StoreRecords now = ReadEveryStore();
    ce::test::TapListRow(GetDlgItem(HomeWindow, 1001), 0);  // home's Accounts row: the account list
    driver.AnswerPopupMenu(command);
    driver.AnswerSaveFile(file.wstring(), whileChosen);
    driver.Tap(GetDlgItem(AccountListWindow, kAccountExport));
    return now;
  };
}

// The commands that work on a file the user chooses, each with the file chosen in its dialog
// (below the data home): the backup that the restore reads, or the file written.
struct BusyCase {
  const char* what;
  BusyCommand run;
  const char* file;
};
const BusyCase kBusyCommands[] = {
    {"a restore", RunRestore, "backup.qvm"},
    {"a backup", RunBackup, "backup.qvm"},
    {"an HTML export", RunExport(kListedHtml), "accounts.htm"},
    {"a text export", RunExport(kListedText), "accounts.txt"},
    {"a CSV export", RunExport(kListedCsv), "accounts.csv"},
};

// Starts the program through the driver with one account, Acme, that every file a busy command
// writes or reads holds.
void StartWithAnAccount(Driver& driver) {
  StartProgram(driver);
  StoreHandle accounts = OpenStore(AccountsStore);
  EXPECT_TRUE(WriteNewRecord(accounts, qv::testing::AccountRecord(L"1", L"Acme")));
  CloseStore(accounts);
}

// A termination signal that comes while a command works (once its file is chosen, the program
// runs no message loop until the work is done) is carried out when the work ends: the work's
// result stands, no copy or viewer is started after it and no box shows, and the program ends
// with code 0 and every record in the records file alone.
TEST(Ending, ASignalDuringACommandIsCarriedOutWhenTheWorkIsDone) {
  for (const BusyCase& c : kBusyCommands) {
    SCOPED_TRACE(c.what);
    Driver driver;
    const fs::path dataHome = driver.DeviceFolder().parent_path();
    const fs::path recordsFile = driver.DeviceFolder() / "quorvel.db";
    StartWithAnAccount(driver);
    const fs::path file = dataHome / c.file;
    const StoreRecords expected = c.run(driver, file, [&driver] { driver.SendTerminationSignal(SIGTERM); });
    EXPECT_TRUE(driver.StartedPrograms().empty()) << "a program was started after the request";
    EXPECT_TRUE(driver.MessageBoxes().empty()) << "a box was shown after the request";
    EXPECT_NE(qv::testing::FileBytes(file).find("Acme"), std::string::npos) << "the chosen file holds no record";
    EXPECT_FALSE(driver.ProgramRunning());
    EXPECT_EQ(driver.ExitCode(), std::optional<int>(0));
    EXPECT_FALSE(LogWithWrites(recordsFile));
    EXPECT_EQ(ReadCopyAlone(recordsFile, dataHome), expected);
  }
}

// Waits, a minute at most, until process `pid` has ended; runs no event loop meanwhile.
bool WaitUntilEnded(std::int64_t pid) {
  for (int waited = 0; waited < kWaitMs && !ProcessEnded(pid); waited += 10) usleep(10'000);
  return ProcessEnded(pid);
}

// The programs that this process asked CreateProcessW for, one "started" line each, printed at
// its exit.
void ReportStartedPrograms() {
  for (const auto& started : ce::detail::StartedPrograms())
    std::printf("started %s\n", QString::fromStdWString(started.application).toStdString().c_str());
  std::fflush(stdout);
}

// The moments at which the X server goes once a command's file is chosen, and what the command
// meets of it. The program's own file dialog, as it closes, talks to the server through xcb, so
// that Xlib must take the connection back for its next call (the cursor of the first busy
// pointer, which it loads); the driver answers without a dialog, and a round trip through xcb
// stands for that closing.
struct DisplayEnd {
  const char* what;
  // The first busy pointer of the process comes as the work begins, after the server has gone.
  bool busyPointer;
  // The server stops and closes the connection to the program's writes: the busy pointer writes
  // to it before the program can have read that the server is gone (as when it ends just then).
  bool underAWrite;
};
const DisplayEnd kDisplayEnds[] = {
    {"ends once the file is chosen, and the work is too short for a busy pointer", false, false},
    {"ends before the command's first busy pointer", true, false},
    {"goes under the busy pointer's writes", true, true},
};

// The socket of this process's connection to its X server.
int XSocket() {
  return xcb_get_file_descriptor(qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection());
}

// Run by the test below, in a process of its own on that test's X server, as the program's entry
// runs it (with the records file closed at exit and the display loss handlers installed): the
// program runs busy command number QV_BUSY_COMMAND, and once its file is chosen, the X server
// (process QV_X_SERVER) goes as kDisplayEnds[QV_DISPLAY_END] says. The process must end with the
// work done and nothing started; it ends with code 1 at the latest when Qt next looks at its
// connection.
TEST(EndingChild, RunsACommandWhileItsDisplayGoes) {
  const QByteArray command = qgetenv("QV_BUSY_COMMAND");
  if (command.isEmpty()) GTEST_SKIP() << "run by TheDisplayGoingAwayDuringACommandEndsTheProgramThere";
  const BusyCase& c = kBusyCommands[command.toUInt()];
  const DisplayEnd& end = kDisplayEnds[qgetenv("QV_DISPLAY_END").toUInt()];
  const auto server = static_cast<pid_t>(qgetenv("QV_X_SERVER").toLongLong());
  Driver driver;
  ce::detail::CloseRecordsFileAtExit();
  ce::detail::InstallDisplayLossHandlers();
  ce::detail::StartedPrograms();  // made before the report, so still there when it runs
  std::atexit(ReportStartedPrograms);
  StartWithAnAccount(driver);
  c.run(driver, driver.DeviceFolder().parent_path() / c.file, [&end, server] {
    QGuiApplication::sync();  // the file dialog closes
    if (end.busyPointer) ce::detail::SetBusyPointerDelay(0);
    if (end.underAWrite) {
      kill(server, SIGSTOP);  // OwnXServer::End lets it run again, to end
      shutdown(XSocket(), SHUT_WR);
      return;
    }
    kill(server, SIGTERM);
    EXPECT_TRUE(WaitUntilEnded(server)) << "the X server did not end";
  });
  Driver::WaitFor([] { return false; });
  ADD_FAILURE() << "the program outlived its display";
}

// The temporary files (".quorvel-….tmp") in `folder`.
std::vector<std::string> TemporaryFilesIn(const fs::path& folder) {
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().filename().string().starts_with(".quorvel-")) left.push_back(entry.path().filename().string());
  return left;
}

// Runs busy command number `command` in a process of its own on a server of the test's own,
// which goes at moment `end` (EndingChild.RunsACommandWhileItsDisplayGoes), and checks what the
// process leaves: `expected` in the records file, and the chosen file whole.
void ExpectTheWorkOutlivesTheDisplay(std::size_t command, std::size_t end, const StoreRecords& expected) {
  const BusyCase& c = kBusyCommands[command];
  Driver driver;  // the child's data home is made below this one
  const fs::path dataHome = driver.DeviceFolder().parent_path();
  OwnXServer server;
  HowStarted how{.environment = server.Environment(),
                 .executable = QCoreApplication::applicationFilePath(),
                 .arguments = {QStringLiteral("--gtest_filter=EndingChild.RunsACommandWhileItsDisplayGoes")}};
  ASSERT_FALSE(how.environment.isEmpty()) << "Xvfb did not come up";
  how.environment.insert(QStringLiteral("QV_BUSY_COMMAND"), QString::number(command));
  how.environment.insert(QStringLiteral("QV_DISPLAY_END"), QString::number(end));
  how.environment.insert(QStringLiteral("QV_X_SERVER"), QString::number(server.ProcessId()));
  how.environment.insert(QStringLiteral("TMPDIR"), QString::fromStdString(dataHome.string()));
  QProcess program;
  program.setProcessChannelMode(QProcess::MergedChannels);
  StartRealProgram(program, dataHome, how);
  ASSERT_TRUE(program.waitForStarted(kWaitMs));
  KillAtEnd killAtEnd{program.processId()};
  ASSERT_TRUE(program.waitForFinished(kWaitMs)) << "the program did not end";
  const std::string output = program.readAll().toStdString();
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << output;
  EXPECT_EQ(program.exitCode(), 1) << output;
  EXPECT_EQ(output.find("Failure"), std::string::npos) << output;
  EXPECT_EQ(output.find("started "), std::string::npos) << "a program was started:\n" << output;

  fs::path childHome;
  for (const auto& entry : fs::directory_iterator(dataHome))
    if (entry.path().filename().string().starts_with("quorvel-test-")) childHome = entry.path();
  ASSERT_FALSE(childHome.empty()) << output;
  const fs::path recordsFile = childHome / "quorvel" / "quorvel.db";
  EXPECT_NE(qv::testing::FileBytes(childHome / c.file).find("Acme"), std::string::npos)
      << "the chosen file holds no record";
  EXPECT_EQ(TemporaryFilesIn(childHome), std::vector<std::string>{}) << "beside the chosen file";
  EXPECT_EQ(TemporaryFilesIn(recordsFile.parent_path()), std::vector<std::string>{}) << "beside the records file";
  EXPECT_FALSE(LogWithWrites(recordsFile));
  EXPECT_EQ(ReadCopyAlone(recordsFile, dataHome), expected);
}

// The display goes away while a command works (once the command's file is chosen, its X
// server ends: then the work is too short for a busy pointer, or the busy pointer comes with the
// server gone and Xlib finds the connection broken; or the server goes just as the busy pointer
// writes to it; the program runs no event loop until the work is done): the work's result
// stands, whole, with no temporary file left, no copy or viewer is started and no box shows, and
// the program ends with code 1, as at any loss of its display, with every record in the records
// file alone. The records file then holds what the same command leaves there when the program is
// asked to end at that moment instead. The program runs in a process of its own on a server of
// the test's own: this test program, running the program's WinMain through the driver, whose
// file dialog ends the server.
TEST(Ending, TheDisplayGoingAwayDuringACommandEndsTheProgramThere) {
  if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty()) GTEST_SKIP() << "Xvfb is not installed";
  for (std::size_t i = 0; i < std::size(kBusyCommands); ++i) {
    const BusyCase& c = kBusyCommands[i];
    StoreRecords expected;
    {
      Driver asked;
      StartWithAnAccount(asked);
      expected = c.run(asked, asked.DeviceFolder().parent_path() / c.file, [&asked] { asked.RequestTermination(); });
    }
    for (std::size_t e = 0; e < std::size(kDisplayEnds); ++e) {
      SCOPED_TRACE(std::string(c.what) + ": the display " + kDisplayEnds[e].what);
      ExpectTheWorkOutlivesTheDisplay(i, e, expected);
    }
  }
}

// A termination signal that whoever started the program ignored (nohup ignores SIGHUP) stays
// ignored: the program runs on at it, still answers the request to come forward, and ends as
// usual at another signal, with code 0 and every record in the records file alone.
TEST(Ending, ASignalIgnoredByWhoStartedTheProgramStaysIgnored) {
  const StoreRecords firstStart = FirstStartRecords();
  Driver driver;
  const fs::path dataHome = driver.DeviceFolder().parent_path();
  const fs::path file = driver.DeviceFolder() / "quorvel.db";
  QProcess program;
  StartRealProgram(program, dataHome, {.ignoredSignal = SIGHUP});
  ASSERT_TRUE(program.waitForStarted(kWaitMs));
  const std::int64_t pid = program.processId();
  KillAtEnd killAtEnd{pid};
  ASSERT_TRUE(WaitUntilUp(driver.DeviceFolder(), pid)) << "the program never came up";
  ASSERT_TRUE(SignalIn("SigCgt:", pid, SIGTERM)) << "the program has no handler yet";
  EXPECT_TRUE(SignalIn("SigIgn:", pid, SIGHUP)) << "the program took SIGHUP over";

  kill(static_cast<pid_t>(pid), SIGHUP);
  HWND running = FindWindowW(L"Quorvel", L"Quorvel");
  ASSERT_NE(running, nullptr) << "the program ended at SIGHUP";
  EXPECT_TRUE(SetForegroundWindow(running)) << "the program does not answer after SIGHUP";
  EXPECT_FALSE(ProcessEnded(pid)) << "the program ended at SIGHUP";

  kill(static_cast<pid_t>(pid), SIGTERM);
  ASSERT_TRUE(program.waitForFinished(kWaitMs)) << "the program did not end";
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program.exitCode(), 0);
  EXPECT_FALSE(LogWithWrites(file));
  EXPECT_EQ(ReadCopyAlone(file, dataHome), firstStart);
}

// The box closes with its cancel answer the moment the request comes, the program ends with
// code 0, and a modal call opened while it ends returns its cancel answer without showing.
TEST_F(ProgramTest, ATerminationRequestClosesAnOpenBoxAndEndsTheProgram) {
  StartProgram();
  int shown = 0;
  driver.ShowModalWindows([&](QWidget* window) {
    ++shown;
    QPointer<QWidget> box(window);
    driver.RequestTermination();
    EXPECT_TRUE(!box || !box->isVisible()) << "the box stayed open";
  });
  driver.TapMenuBarButton(IDM_REMINDER);  // "No Reminder Message Today"
  EXPECT_EQ(shown, 1);
  EXPECT_FALSE(driver.ProgramRunning());
  EXPECT_EQ(driver.ExitCode(), std::optional<int>(0));

  HWND owner = MakeProbeWindow(driver);
  EXPECT_EQ(MessageBoxW(owner, L"Save the changes?", L"Quorvel Manager", MB_YESNOCANCEL), IDCANCEL);
  EXPECT_EQ(MessageBoxW(owner, L"Delete the record?", L"Quorvel Manager", MB_YESNO), IDNO);
  std::wstring path(260, L'\0');
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner;
  dialog.lpstrFile = path.data();
  dialog.nMaxFile = static_cast<DWORD>(path.size());
  EXPECT_FALSE(GetOpenFileNameW(&dialog));
  CHOOSECOLORW colour{};
  colour.lStructSize = sizeof colour;
  colour.hwndOwner = owner;
  EXPECT_FALSE(ChooseColorW(&colour));
  HMENU menu = CreatePopupMenu();
  AppendMenuW(menu, MF_STRING, 1, L"Edit");
  EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, 10, 10, 0, owner, nullptr), 0);
  DestroyMenu(menu);
  EXPECT_EQ(shown, 1) << "a modal window opened while the program was ending";
  DestroyWindow(owner);
}

// A request that comes before the program has a window ends its message loop once it runs.
TEST(Ending, ARequestBeforeAnyWindowEndsTheMessageLoop) {
  Driver driver;
  driver.RequestTermination();
  StartProgram(driver);
  EXPECT_FALSE(driver.ProgramRunning());
  EXPECT_EQ(driver.ExitCode(), std::optional<int>(0));
}

// The real program is the copy that the restore starts: it comes up and takes the claim (its
// lock, and its socket answers the request to come forward) and runs until it is ended. A
// viewer that the ending copy started while it held the claim, and that the user keeps open,
// must not hold the claim's lock: the new copy would find it taken and end.
TEST(Restore, TheCopyThatARestoreStartsRunsUntilItIsEnded) {
  Driver driver;
  const fs::path dataHome = driver.DeviceFolder().parent_path();
  ViewerThatStaysOpen viewer(dataHome / "bin");
  StartProgram(driver);
  const fs::path backup = dataHome / "backup.qvm";
  ASSERT_EQ(WriteBackupFile(backup.wstring()), BackupOutcome::Written);
  driver.StartProgramsForReal(kProgram);
  std::wstring exported = (dataHome / "accounts.htm").wstring();  // an export, shown as the program shows it
  PROCESS_INFORMATION shown;
  ASSERT_TRUE(CreateProcessW(L"\\windows\\iexplore.exe", exported.data(), nullptr, nullptr, FALSE, 0, nullptr,
                             nullptr, nullptr, &shown));
  KillAtEnd viewerAtEnd{driver.StartedPrograms().back().processId};

  driver.AnswerOpenFile(backup.wstring());
  driver.TapMenuBarItem(IDM_SYNC, IDM_RESTORE);
  ASSERT_FALSE(driver.ProgramRunning());
  ASSERT_FALSE(driver.StartedPrograms().empty());
  const std::int64_t copy = driver.StartedPrograms().back().processId;
  ASSERT_NE(copy, 0) << "no copy was started";
  KillAtEnd killAtEnd{copy};

  ASSERT_TRUE(WaitUntilUp(driver.DeviceFolder(), copy)) << "the new copy did not take the claim";
  HWND running = FindWindowW(L"Quorvel", L"Quorvel");  // the lock is held: the look takes nothing
  ASSERT_NE(running, nullptr);
  EXPECT_TRUE(SetForegroundWindow(running)) << "the new copy's socket does not answer";
  EXPECT_FALSE(ProcessEnded(copy));
  kill(static_cast<pid_t>(copy), SIGTERM);
  EXPECT_TRUE(Driver::WaitFor([&] { return ProcessEnded(copy); })) << "the new copy did not end";
}

}  // namespace
}  // namespace qv::test
