// The display going away (its X server ends, or closes the program's connection) ends the
// program as Qt ends it: exit() with code 1, with the records file closed on the way; but work in
// hand (a restore, a backup, an export) finishes first, and its result stands.
//
// Qt finds the broken connection only when its event loop runs, and ends the program there. A
// command works without one, so the layer looks itself before it starts a program or shows a
// modal window, and ends the program there: nothing is started or shown on a display that is
// gone. The look never blocks and writes nothing to the connection.
//
// While the command works, X calls still come: the busy pointer, a cursor, a window's title
// (through Xlib), a repaint (through xcb). xcb drops the requests of a broken connection without
// a word. Xlib ends the program from inside the call, when the call finds the connection broken
// (it must take the connection back from xcb, which has used it since, or it waits for a reply):
// Qt's I/O error handler and Xlib's exit handler after it both call exit(1). So the layer takes
// both over on Qt's display: the first notes the loss, the second keeps the display usable for
// the calls still to come (see GoOnWithoutTheDisplay). And a write that meets the connection just
// as the server closes it raises SIGPIPE, whose usual action ends the program: the layer catches
// it, so that the write fails instead and xcb takes the connection as broken. On other platforms
// (offscreen) the display never goes.
#include <QGuiApplication>
#include <poll.h>
#include <xcb/xcb.h>

#include <atomic>
#include <csignal>
#include <cstdlib>

#include "platform/core.h"

// Last: Xlib's headers define short macros (None, Bool, Status, min, max) that nothing below needs.
#include <X11/Xlib.h>
#include <X11/Xlibint.h>  // the display's buffer, its flags and its lock: what the exit handler sets right
#undef min
#undef max

namespace ce::detail {
namespace {

// Xlib has found the program's connection broken; set on whichever thread made the call.
std::atomic<bool> displayLost{false};

// The program's connection to its X server, and Xlib's display on it; none on other platforms.
QNativeInterface::QX11Application* X11() {
  if (!qGuiApp || QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
  return qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
}

xcb_connection_t* XConnection() {
  auto* x11 = X11();
  return x11 ? x11->connection() : nullptr;
}

bool DisplayGone() {
  xcb_connection_t* connection = XConnection();
  if (!connection) return false;
  if (displayLost.load() || xcb_connection_has_error(connection)) return true;
  // The server has closed its end (it ended): the connection breaks once xcb reads to that end.
  pollfd end{xcb_get_file_descriptor(connection), 0, 0};
  return poll(&end, 1, 0) > 0 && (end.revents & (POLLHUP | POLLERR)) != 0;
}

// Xlib's I/O error handler, in place of Qt's, which ends the program: notes the loss, once.
extern "C" int NoteDisplayLost(Display*) {
  if (!displayLost.exchange(true))
    qWarning("The connection to the display is broken: the work in hand goes on, then the program ends.");
  return 0;
}

// Xlib's exit at a broken connection, in place of exit(1). Xlib (libX11 1.8) then returns into
// the call that met the broken connection, which goes on as if it still held the display's lock.
// It leaves the display marked broken, which keeps every later request in Xlib's buffer, and,
// when xcb held the connection at that moment, a buffer with no room: the next request would be
// refused, as a null pointer that its caller writes through. So the mark goes and the buffer is
// Xlib's own again (as much of it as every display has): every request goes on to the broken
// connection, which drops it as it drops xcb's, and a call that waits for a reply gets none,
// comes here again, and fails as a call fails that the server refuses. Then the locks: the one
// that Xlib took for the exit is given back, and the one the call held is taken again (taking it
// may send a request, which the display must by then be able to take).
extern "C" void GoOnWithoutTheDisplay(Display* display, void*) {
  display->flags = display->flags & ~XlibDisplayIOError;
  if (display->bufmax == display->buffer) display->bufmax = display->buffer + BUFSIZE;
  XUnlockDisplay(display);
  LockDisplay(display);
}

extern "C" void OnBrokenPipe(int) {}

// A write into a pipe or socket whose reader has gone fails with EPIPE and ends nothing. A
// handler, not SIG_IGN: the programs the program starts get the usual action back. A SIGPIPE
// ignored by whoever started the program stays ignored.
void CatchBrokenPipes() {
  struct sigaction before {};
  if (sigaction(SIGPIPE, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) return;
  struct sigaction action {};
  action.sa_handler = OnBrokenPipe;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGPIPE, &action, nullptr);
}

}  // namespace

void InstallDisplayLossHandlers() {
  CatchBrokenPipes();
  auto* x11 = X11();
  Display* display = x11 ? x11->display() : nullptr;
  if (!display) return;
  XSetIOErrorHandler(NoteDisplayLost);
  XSetIOErrorExitHandler(display, GoOnWithoutTheDisplay, nullptr);
}

void EndIfDisplayGone() {
  if (!DisplayGone()) return;
  qWarning("The connection to the display is broken: the program ends.");
  std::exit(1);
}

}  // namespace ce::detail
