// A second start while the program runs: the new copy brings the running one to the front and
// ends with code 0, before it makes a window or writes a store.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>

#include "store/catalogue.h"
#include "store/store.h"
#include "tests/startup/program_fixture.h"

namespace qv::test {
namespace {

TEST_F(ProgramTest, ASecondStartBringsTheRunningCopyForwardAndEnds) {
  StartProgram();
  auto colorsBefore = ReadAllRecords(ColorStore);

  // A window of the test covers the program's screens.
  HWND cover = MakeProbeWindow(driver, 0, 0, 240, 320);
  ASSERT_EQ(driver.TopLevelWindows().front(), cover);

  // The second copy runs the real executable on the same device folder.
  QProcess second;
  second.start(QStringLiteral(QV_BUILD_DIR "/quorvel"), {});
  ASSERT_TRUE(second.waitForStarted(10000));
  QElapsedTimer waited;
  waited.start();
  while (second.state() != QProcess::NotRunning && waited.elapsed() < 20000) {
    driver.Pump();  // lets the running copy answer
    second.waitForFinished(20);
  }
  ASSERT_EQ(second.state(), QProcess::NotRunning);
  EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(second.exitCode(), 0);
  // The running copy answers the request when its event loop next runs.
  for (int i = 0; i < 100 && driver.TopLevelWindows().front() != HomeWindow; ++i) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    driver.Pump();
  }

  EXPECT_EQ(driver.TopLevelWindows().front(), HomeWindow);
  EXPECT_TRUE(driver.ProgramRunning());
  EXPECT_EQ(ReadAllRecords(ColorStore), colorsBefore);
  DestroyWindow(cover);
}

}  // namespace
}  // namespace qv::test
