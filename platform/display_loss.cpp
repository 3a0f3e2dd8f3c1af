// The display going away (its X server ends, or closes the program's connection) ends the
// program as Qt ends it: exit() with code 1, and an exit handler closes the records file on the
// way. Qt finds the broken connection only when its event loop runs; a command works without one
// (a restore, a backup, an export), so the layer looks itself before it starts a program or shows
// a modal window, and ends the program there: the command's work stands, and nothing is started
// or shown on a display that is gone. The look never blocks and writes nothing to the
// connection. On other platforms (offscreen) the display never goes.
#include <QGuiApplication>
#include <poll.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <thread>

#include "platform/core.h"
#include "platform/objectstore.h"

namespace ce::detail {
namespace {

std::thread::id mainThread;

// Only on the main thread, the store's only user: an exit() on another thread would race with
// it, and then the log stays beside the file for the next start to take in.
void CloseRecordsFile() {
  if (std::this_thread::get_id() == mainThread) CloseObjectStore();
}

// The program's connection to its X server; none on other platforms.
xcb_connection_t* XConnection() {
  if (!qGuiApp || QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 ? x11->connection() : nullptr;
}

bool DisplayGone() {
  xcb_connection_t* connection = XConnection();
  if (!connection) return false;
  if (xcb_connection_has_error(connection)) return true;
  // The server has closed its end (it ended): the connection breaks once xcb reads to that end.
  pollfd end{xcb_get_file_descriptor(connection), 0, 0};
  return poll(&end, 1, 0) > 0 && (end.revents & (POLLHUP | POLLERR)) != 0;
}

}  // namespace

void CloseRecordsFileAtExit() {
  mainThread = std::this_thread::get_id();
  std::atexit(CloseRecordsFile);
}

void EndIfDisplayGone() {
  if (!DisplayGone()) return;
  qWarning("The connection to the display is broken: the program ends.");
  std::exit(1);
}

}  // namespace ce::detail
