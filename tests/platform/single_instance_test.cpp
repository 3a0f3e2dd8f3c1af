// One running copy: a second copy finds the first through the desktop (another process), brings
// it forward and ends; the first releases its claim while its main window is destroyed.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QApplication>
#include <QProcess>
#include <filesystem>

#include "platform/core.h"
#include "tests/platform/program_fixture.h"

namespace layer {
namespace {

constexpr int kWaitMs = 20'000;

TEST_F(ProgramTest, TheClaimIsReleasedWhileTheMainWindowIsDestroyed) {
  EXPECT_EQ(FindWindowW(L"LayerClass", L"Layer"), MainWindow) << "found in this process";
  EXPECT_TRUE(detail::FindRemoteWindow(L"LayerClass", L"Layer")) << "found from another process";
  EXPECT_EQ(detail::FindRemoteWindow(L"LayerClass", L"Other title"), nullptr);
  static bool foundDuringDestroy = true;
  MainHook = [](HWND, UINT msg, WPARAM, LPARAM) {
    if (msg == WM_DESTROY) foundDuringDestroy = detail::FindRemoteWindow(L"LayerClass", L"Layer") != nullptr;
    return false;
  };
  DestroyWindow(MainWindow);
  EXPECT_FALSE(foundDuringDestroy) << "a copy started from WM_DESTROY on finds nothing";
  EXPECT_EQ(FindWindowW(L"LayerClass", L"Layer"), nullptr);
}

// The lock on the device folder decides, not the socket: while another holder has it, the class
// and title are found even though nothing listens for them yet; once it is free, a look takes it.
TEST(SingleInstanceLock, AHeldLockIsFoundBeforeItsHolderListens) {
  ce::test::Driver driver;
  ASSERT_EQ(detail::FindRemoteWindow(L"LayerClass", L"Layer"), nullptr) << "nothing runs yet";
  detail::ResetInstances();
  std::filesystem::path lockFile;
  for (const auto& entry : std::filesystem::directory_iterator(driver.DeviceFolder())) {
    if (entry.path().extension() == ".lock") lockFile = entry.path();
  }
  ASSERT_FALSE(lockFile.empty()) << "the claim's lock file is in the device folder";
  int holder = open(lockFile.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_EQ(flock(holder, LOCK_EX | LOCK_NB), 0);

  EXPECT_NE(detail::FindRemoteWindow(L"LayerClass", L"Layer"), nullptr);
  EXPECT_EQ(detail::FindRemoteWindow(L"LayerClass", L"Other title"), nullptr);
  close(holder);
  EXPECT_EQ(detail::FindRemoteWindow(L"LayerClass", L"Layer"), nullptr);
}

// Run as a child process by the test below: the first copy of the program.
TEST(SingleInstanceChild, FirstCopyRunsUntilBroughtForward) {
  if (qEnvironmentVariableIsEmpty("QV_LAYER_FIRST_COPY")) GTEST_SKIP() << "the first copy of SecondCopyFindsTheFirst";
  static int argc = 1;
  static char name[] = "first-copy";
  static char* argv[] = {name, nullptr};
  if (!QCoreApplication::instance()) new QApplication(argc, argv);
  detail::PrepareApplication();
  Reset();
  MainHook = [](HWND hwnd, UINT msg, WPARAM wParam, LPARAM) {
    if (msg == WM_CREATE) std::printf("ready\n");
    if (msg == WM_ACTIVATE && LOWORD(wParam) == WA_ACTIVE) {
      std::printf("brought forward\n");
      PostMessageW(hwnd, WM_CLOSE, 0, 0);
    }
    std::fflush(stdout);
    return false;
  };
  wchar_t commandLine[] = L"";
  EXPECT_EQ(LayerWinMain(CreateResourceInstance(Resources()), nullptr, commandLine, SW_SHOW), 0);
}

TEST(SingleInstanceTest, SecondCopyFindsTheFirstBringsItForwardAndEnds) {
  ce::test::Driver driver;  // the device folder both copies share
  QProcess first;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QV_LAYER_FIRST_COPY"), QStringLiteral("1"));
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  first.setProcessEnvironment(env);
  first.setProcessChannelMode(QProcess::MergedChannels);
  first.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--gtest_filter=SingleInstanceChild.FirstCopyRunsUntilBroughtForward")});
  QByteArray output;
  while (!output.contains("ready") && first.waitForReadyRead(kWaitMs)) output += first.readAll();
  ASSERT_TRUE(output.contains("ready")) << output.toStdString();

  Reset();
  driver.Start(LayerWinMain, Resources());
  EXPECT_FALSE(driver.ProgramRunning());
  EXPECT_EQ(driver.ExitCode(), 0) << "the second copy ends at once";
  EXPECT_EQ(MainWindow, nullptr) << "it made no window";

  bool ended = first.waitForFinished(kWaitMs);
  output += first.readAll();
  if (!ended) first.kill();
  EXPECT_TRUE(ended);
  EXPECT_TRUE(output.contains("brought forward")) << output.toStdString();
  EXPECT_EQ(first.exitCode(), 0) << output.toStdString();
  EXPECT_EQ(FindWindowW(L"LayerClass", L"Layer"), nullptr) << "the first copy released its claim";
}

}  // namespace
}  // namespace layer
