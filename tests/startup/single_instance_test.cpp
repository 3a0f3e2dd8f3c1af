// A second start while the program runs: the new copy brings the running one to the front and
// ends with code 0, before it makes a window or creates a record store; and two copies started
// at the same instant, of which exactly one runs.
#include <gtest/gtest.h>
#include <sys/mount.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "store/catalogue.h"
#include "store/store.h"
#include "tests/startup/program_fixture.h"

namespace qv::test {
namespace {

// Runs the real executable on the driver's device folder (or on the data folder `dataHome`)
// while the driver's program keeps answering; returns its exit code, or -1 when it did not end
// normally.
int RunSecondCopy(Driver& driver, const std::filesystem::path& dataHome = {}) {
  QProcess second;
  if (!dataHome.empty()) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_DATA_HOME"), QString::fromStdString(dataHome.string()));
    second.setProcessEnvironment(environment);
  }
  second.start(QStringLiteral(QV_BUILD_DIR "/quorvel"), {});
  if (!second.waitForStarted(10000)) return -1;
  QElapsedTimer waited;
  waited.start();
  while (second.state() != QProcess::NotRunning && waited.elapsed() < 20000) {
    driver.Pump();  // lets the running copy answer
    second.waitForFinished(20);
  }
  if (second.state() != QProcess::NotRunning || second.exitStatus() != QProcess::NormalExit) {
    second.kill();
    second.waitForFinished(5000);
    return -1;
  }
  return second.exitCode();
}

// The running copy answers the request to come forward when its event loop next runs.
void WaitUntilInFront(Driver& driver, HWND window) {
  for (int i = 0; i < 100 && driver.TopLevelWindows().front() != window; ++i) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    driver.Pump();
  }
}

// While a window of the test covers the program's screens, a second copy started on `dataHome`
// (the driver's own by default) ends with code 0 and brings the running copy to the front.
void ExpectSecondStartBringsItForward(Driver& driver, const std::filesystem::path& dataHome = {}) {
  HWND cover = MakeProbeWindow(driver, 0, 0, 240, 320);
  ASSERT_EQ(driver.TopLevelWindows().front(), cover);
  EXPECT_EQ(RunSecondCopy(driver, dataHome), 0);
  WaitUntilInFront(driver, HomeWindow);
  EXPECT_EQ(driver.TopLevelWindows().front(), HomeWindow);
  EXPECT_TRUE(driver.ProgramRunning());
  DestroyWindow(cover);
}

TEST_F(ProgramTest, ASecondStartBringsTheRunningCopyForwardAndEnds) {
  StartProgram();
  auto colorsBefore = ReadAllRecords(ColorStore);
  ExpectSecondStartBringsItForward(driver);
  EXPECT_EQ(ReadAllRecords(ColorStore), colorsBefore);
}

// The second copy reaches the running copy's data folder through a symlink: it is the same
// folder, so the second copy still finds the running one and ends.
TEST_F(ProgramTest, ASecondStartThroughASymlinkedDataFolderEnds) {
  StartProgram();
  const std::filesystem::path dataHome = driver.DeviceFolder().parent_path();
  const std::filesystem::path linked = dataHome / "linked";
  std::filesystem::create_directory_symlink(dataHome, linked);
  ExpectSecondStartBringsItForward(driver, linked);
}

// The second copy reaches the running copy's data folder through a bind mount, where paths tell
// nothing: the claim on the folder still holds. Mounting needs a privilege a test may lack.
TEST_F(ProgramTest, ASecondStartThroughABindMountOfTheDataFolderEnds) {
  StartProgram();
  const std::filesystem::path mountHome = driver.DeviceFolder().parent_path() / "elsewhere";
  const std::filesystem::path mounted = mountHome / "quorvel";
  std::filesystem::create_directories(mounted);
  if (mount(driver.DeviceFolder().c_str(), mounted.c_str(), nullptr, MS_BIND, nullptr) != 0) {
    GTEST_SKIP() << "bind mount not permitted here: " << std::strerror(errno);
  }
  struct Unmount {
    const std::filesystem::path& at;
    ~Unmount() { umount2(at.c_str(), MNT_DETACH); }
  } unmount{mounted};
  ExpectSecondStartBringsItForward(driver, mountHome);
}

// Two copies of the real executable started at the same instant on a fresh data folder: one
// runs, holding the claim, and the other ends with code 0, round after round.
TEST(TwoStarts, AtTheSameInstantExactlyOneRuns) {
  constexpr int kRounds = 10;
  constexpr int kWaitMs = 20000;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE(round);
    Driver driver;  // the data folder of this round, for both copies
    // The socket of the copy that is killed at the end stays with the round's folder.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TMPDIR"), QString::fromStdString(driver.DeviceFolder().parent_path()));
    std::array<QProcess, 2> copies;
    for (QProcess& copy : copies) {
      copy.setProcessEnvironment(environment);
      copy.start(QStringLiteral(QV_BUILD_DIR "/quorvel"), {});
    }
    for (QProcess& copy : copies) ASSERT_TRUE(copy.waitForStarted(kWaitMs));
    QElapsedTimer waited;
    waited.start();
    auto running = [&](const QProcess& copy) { return copy.state() != QProcess::NotRunning; };
    while (running(copies[0]) && running(copies[1]) && waited.elapsed() < kWaitMs) {
      for (QProcess& copy : copies) copy.waitForFinished(10);
    }
    const int ended = running(copies[0]) ? 1 : 0;
    QProcess& loser = copies[ended];
    QProcess& winner = copies[1 - ended];
    EXPECT_FALSE(running(loser)) << "both copies run";
    EXPECT_EQ(loser.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(loser.exitCode(), 0);
    EXPECT_TRUE(running(winner)) << "neither copy runs";
    EXPECT_NE(FindWindowW(L"Quorvel", L"Quorvel"), nullptr) << "the running copy holds no claim";
    for (QProcess& copy : copies) {
      copy.kill();
      copy.waitForFinished(kWaitMs);
    }
  }
}

// The running copy is a window of the program's class and title on a device folder that holds
// no record store yet: the second copy leaves it so, and shows no window of its own.
TEST(SecondStart, CreatesNoRecordStore) {
  Driver driver;
  HINSTANCE instance = driver.UseResources(ProgramResources());
  WNDCLASSW running{};
  running.lpfnWndProc = DefWindowProcW;
  running.hInstance = instance;
  running.lpszClassName = L"Quorvel";
  RegisterClassW(&running);
  HWND first = CreateWindowExW(0, L"Quorvel", L"Quorvel", WS_VISIBLE, 0, 0, 240, 294, nullptr,
                               nullptr, instance, nullptr);
  ASSERT_NE(first, nullptr);
  HWND cover = MakeProbeWindow(driver, 0, 0, 240, 320);

  EXPECT_EQ(RunSecondCopy(driver), 0);
  WaitUntilInFront(driver, first);
  EXPECT_EQ(driver.TopLevelWindows().front(), first);
  EXPECT_FALSE(std::filesystem::exists(driver.DeviceFolder() / "quorvel.db"))
      << "the second copy opened the records file";
  for (const StoreInfo& store : StoreCatalogue) {
    if (store.creator != StoreCreator::WinMain) continue;
    EXPECT_TRUE(OpenStore(store.name) == nullptr) << "store created by the second copy";
  }
  DestroyWindow(cover);
  DestroyWindow(first);
}

}  // namespace
}  // namespace qv::test
