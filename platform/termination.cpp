// Ending on request: SIGTERM (a desktop session that ends), SIGHUP (a terminal that closes) and
// SIGINT (Ctrl+C) end the program as its own Exit key does, with exit code 0 and its records
// file closed. The handler does two things that are safe in a signal handler, on whichever
// thread takes the signal: it sets a lock-free flag, which the layer reads at once, even while a
// command keeps the main thread busy (a restore, a backup, an export), and it writes a byte into
// a pipe of its own, which the main thread reads through a socket notifier, in whatever event
// loop runs next, a modal call's included, and carries the request out there. From the flag on,
// no program is started and no modal call shows, so a command that ends after the request starts
// no new copy and opens no viewer. A signal that arrives before an event loop runs waits in the
// pipe until one does.
//
// Other ends come through exit() while WinMain still runs (the display going away), and close
// the records file all the same: through an exit handler.
#include <QApplication>
#include <QSocketNotifier>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <iterator>
#include <thread>

#include "platform/core.h"
#include "platform/objectstore.h"

namespace ce::detail {
namespace {

constexpr int kTerminationSignals[] = {SIGTERM, SIGHUP, SIGINT};

// The pipe's ends; set before any handler is installed, and never changed afterwards.
int requestReadEnd = -1;
int requestWriteEnd = -1;

// What each signal did before the handler took it over; only while `handling`.
struct sigaction earlierActions[std::size(kTerminationSignals)];
bool handling = false;

// A request has come (set by the handler or by RequestProgramEnd); read by any thread.
std::atomic<bool> requested{false};
static_assert(std::atomic<bool>::is_always_lock_free, "the signal handler sets the flag");
// The request has been carried out on the main thread.
bool carriedOut = false;

extern "C" void OnTerminationSignal(int) {
  const int saved = errno;
  requested.store(true);
  const char request = 1;
  // The pipe does not block: when it is full, a request is waiting already.
  [[maybe_unused]] const ssize_t written = write(requestWriteEnd, &request, 1);
  errno = saved;
}

void TakePendingRequests() {
  if (requestReadEnd < 0) return;
  char bytes[64];
  while (read(requestReadEnd, bytes, sizeof bytes) > 0) {
  }
}

bool OpenRequestPipe() {
  if (requestWriteEnd >= 0) return true;
  int ends[2];
  if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return false;
  requestReadEnd = ends[0];
  requestWriteEnd = ends[1];
  return true;
}

// The thread that registered the exit handler: main's.
std::thread::id mainThread;

// Only on the main thread, the store's only user: an exit() on another thread would race with
// it, and then the log stays beside the file for the next start to take in.
void CloseRecordsFile() {
  if (std::this_thread::get_id() == mainThread) CloseObjectStore();
}

// The termination signals take back what they did before the handler was installed.
void RemoveTerminationHandlers() {
  if (!handling) return;
  for (std::size_t i = 0; i < std::size(kTerminationSignals); ++i)
    sigaction(kTerminationSignals[i], &earlierActions[i], nullptr);
  handling = false;
}

}  // namespace

void InstallTerminationHandlers() {
  if (handling || !OpenRequestPipe()) return;  // without the pipe the signals keep their usual action
  struct sigaction action {};
  action.sa_handler = OnTerminationSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (std::size_t i = 0; i < std::size(kTerminationSignals); ++i) {
    struct sigaction& before = earlierActions[i];
    if (sigaction(kTerminationSignals[i], nullptr, &before) != 0) before = {};
    // A signal ignored by whoever started the program stays ignored (nohup, a background job).
    if (before.sa_handler == SIG_IGN) continue;
    sigaction(kTerminationSignals[i], &action, nullptr);
  }
  handling = true;
}

void CloseRecordsFileAtExit() {
  mainThread = std::this_thread::get_id();
  std::atexit(CloseRecordsFile);
}

void WatchTerminationRequests() {
  static bool watching = false;
  if (watching || requestReadEnd < 0 || !QCoreApplication::instance()) return;
  watching = true;
  auto* notifier = new QSocketNotifier(requestReadEnd, QSocketNotifier::Read, QCoreApplication::instance());
  QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
    TakePendingRequests();
    RequestProgramEnd();
  });
}

// The program's windows are only asked to close (WM_CLOSE is posted): the message loop that
// takes the request is the program's own, once the modal calls closed here have returned.
void RequestProgramEnd() {
  requested.store(true);
  if (carriedOut) return;
  carriedOut = true;
  CloseModalWindows();
  if (CloseProgramWindows() == 0) PostQuitMessage(0);
}

bool ProgramEnding() { return requested.load(); }

void ResetProgramEnding() {
  RemoveTerminationHandlers();
  TakePendingRequests();
  requested.store(false);
  carriedOut = false;
}

}  // namespace ce::detail
