// Ending on request: SIGTERM (a desktop session that ends), SIGHUP (a terminal that closes) and
// SIGINT (Ctrl+C) end the program as its own Exit key does, with exit code 0 and its records
// file closed. The handler only writes a byte into a pipe of its own (write is safe in a signal
// handler); the main thread reads it through a socket notifier, in whatever event loop runs at
// the time, a modal call's included, and carries the request out there. A signal that arrives
// before an event loop runs waits in the pipe until one does.
#include <QApplication>
#include <QSocketNotifier>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "platform/core.h"

namespace ce::detail {
namespace {

constexpr int kTerminationSignals[] = {SIGTERM, SIGHUP, SIGINT};

// The pipe's ends; set before any handler is installed, and never changed afterwards.
int requestReadEnd = -1;
int requestWriteEnd = -1;

bool ending = false;

extern "C" void OnTerminationSignal(int) {
  const int saved = errno;
  const char request = 1;
  // The pipe does not block: when it is full, a request is waiting already.
  [[maybe_unused]] const ssize_t written = write(requestWriteEnd, &request, 1);
  errno = saved;
}

void TakePendingRequests() {
  char bytes[64];
  while (read(requestReadEnd, bytes, sizeof bytes) > 0) {
  }
}

}  // namespace

void InstallTerminationHandlers() {
  if (requestWriteEnd >= 0) return;
  int ends[2];
  if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return;  // the signals keep their usual action
  requestReadEnd = ends[0];
  requestWriteEnd = ends[1];
  struct sigaction action {};
  action.sa_handler = OnTerminationSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int number : kTerminationSignals) {
    // A signal ignored by whoever started the program stays ignored (nohup, a background job).
    struct sigaction before {};
    if (sigaction(number, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) continue;
    sigaction(number, &action, nullptr);
  }
}

void WatchTerminationRequests() {
  if (requestReadEnd < 0 || !QCoreApplication::instance()) return;
  auto* notifier = new QSocketNotifier(requestReadEnd, QSocketNotifier::Read, QCoreApplication::instance());
  QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
    TakePendingRequests();
    RequestProgramEnd();
  });
}

// The program's windows are only asked to close (WM_CLOSE is posted): the message loop that
// takes the request is the program's own, once the modal calls closed here have returned.
void RequestProgramEnd() {
  if (ending) return;
  ending = true;
  CloseModalWindows();
  if (CloseProgramWindows() == 0) PostQuitMessage(0);
}

bool ProgramEnding() { return ending; }

void ResetProgramEnding() { ending = false; }

}  // namespace ce::detail
