// The busy pointer. The program's commands run on the GUI thread, so while one runs nothing else
// is drawn; what can still change is the pointer, which the window system shows by itself. The
// dispatch of each message is watched: long work (the object store's reads and writes) asks
// NoteLongWork, and once the dispatch has run a quarter of a second the pointer turns busy. Qt
// hands a changed pointer to the window system at once, with no event loop needed. A modal call
// inside the dispatch shows the normal pointer, and the command's time starts again after it.
#include <QGuiApplication>

#include "platform/busy_pointer.h"
#include "platform/core.h"
#include "platform/desktop.h"

namespace ce::detail {
namespace {

constexpr DWORD kBusyAfterMs = 250;

struct BusyState {
  DWORD busyAfter = kBusyAfterMs;  // how long a dispatch runs before long work turns the pointer busy
  int dispatchDepth = 0;  // nested dispatches count once: the outermost one is the command
  int pauseDepth = 0;     // open modal calls
  DWORD start = 0;        // GetTickCount when the command began (or its last modal call ended)
  bool shown = false;     // the busy pointer is up
};

BusyState& Busy() {
  static BusyState state;
  return state;
}

void ShowBusy() {
  auto& busy = Busy();
  if (busy.shown || !qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  busy.shown = true;
}

void HideBusy() {
  auto& busy = Busy();
  if (!busy.shown) return;
  busy.shown = false;
  if (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
}

}  // namespace

void NoteLongWork() {
  const auto& busy = Busy();
  if (busy.dispatchDepth == 0 || busy.pauseDepth > 0 || busy.shown) return;
  if (GetTickCount() - busy.start >= busy.busyAfter) ShowBusy();
}

void SetBusyPointerDelay(unsigned milliseconds) { Busy().busyAfter = milliseconds; }

DispatchWatch::DispatchWatch() {
  if (Busy().dispatchDepth++ == 0) Busy().start = GetTickCount();
}

DispatchWatch::~DispatchWatch() {
  if (--Busy().dispatchDepth == 0) HideBusy();
}

void PauseBusyWatch() {
  ++Busy().pauseDepth;
  HideBusy();
}

void ResumeBusyWatch() {
  auto& busy = Busy();
  if (busy.pauseDepth > 0 && --busy.pauseDepth == 0) busy.start = GetTickCount();
}

void ResetBusyWatch() {
  HideBusy();
  Busy() = BusyState{};
}

}  // namespace ce::detail
