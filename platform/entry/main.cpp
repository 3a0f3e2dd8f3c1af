// The process entry: takes termination signals as requests to end the program (before
// anything else, so that none finds the process without its handler), makes the Qt application
// that draws the device screen (at zoom 2 unless QT_SCALE_FACTOR says otherwise), binds the
// program's resources to its instance handle and runs the program's WinMain, whose exit code is
// the process's.
//
// A process can also end through exit() while WinMain still runs: when the display goes away
// (the X server ended), Qt's event dispatcher, or the layer before it starts a program or shows a
// modal window, calls exit(1) on the main thread, once the work in hand is done: the X calls
// that work makes meanwhile end nothing (the layer's display loss handlers, installed once the
// Qt application has its display). The records file is closed then too, as every end closes it:
// its log goes into the file and is removed, and a write group still open is rolled back.
#include <QApplication>
#include <string>

#include "platform/core.h"
#include "platform/resources.h"
#include "platform/windows.h"

int main(int argc, char** argv) {
  ce::detail::InstallTerminationHandlers();
  // Registered before the objects of the store that were made before main go at exit.
  ce::detail::CloseRecordsFileAtExit();
  if (qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR")) qputenv("QT_SCALE_FACTOR", "2");
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("quorvel"));
  ce::detail::InstallDisplayLossHandlers();
  ce::detail::PrepareApplication();
  ce::detail::WatchTerminationRequests();
  ce::HINSTANCE instance = ce::CreateResourceInstance(ProgramResources());
  std::wstring commandLine;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) commandLine += L' ';
    commandLine += QString::fromLocal8Bit(argv[i]).toStdWString();
  }
  return WinMain(instance, nullptr, commandLine.data(), ce::SW_SHOWDEFAULT);
}
