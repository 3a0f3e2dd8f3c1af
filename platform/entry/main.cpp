// The process entry: takes termination signals as requests to end the program (before
// anything else, so that none finds the process without its handler), makes the Qt application
// that draws the device screen (at zoom 2 unless QT_SCALE_FACTOR says otherwise), binds the
// program's resources to its instance handle and runs the program's WinMain, whose exit code is
// the process's.
//
// A process can also end through exit() while WinMain still runs: Qt calls exit(1) from its event
// dispatcher on the main thread when the connection to the display breaks (the X server ended).
// The records file is closed then too, as every end closes it: its log goes into the file and
// is removed, and a write group still open is rolled back.
#include <QApplication>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/core.h"
#include "platform/objectstore.h"
#include "platform/resources.h"
#include "platform/windows.h"

namespace {

std::thread::id mainThread;

// Runs at every exit(), before the objects of the store that were made before main go. Only on
// the main thread, the store's only user: an exit() on another thread would race with it, and
// then the log stays beside the file for the next start to take in.
void CloseRecordsFileAtExit() {
  if (std::this_thread::get_id() == mainThread) ce::CloseObjectStore();
}

}  // namespace

int main(int argc, char** argv) {
  ce::detail::InstallTerminationHandlers();
  mainThread = std::this_thread::get_id();
  std::atexit(CloseRecordsFileAtExit);
  if (qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR")) qputenv("QT_SCALE_FACTOR", "2");
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("quorvel"));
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
