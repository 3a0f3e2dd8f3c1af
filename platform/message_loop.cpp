// The one message queue of the program and what feeds it: posted messages, input that Qt
// reported, WM_PAINT for windows whose picture is due, and timer ticks scheduled from the layer's
// clock without drift. GetMessageW waits in Qt's event loop when there is nothing to return; in
// tests it hands control to the test driver instead. Also the clock itself and modal scopes,
// during which timer ticks are held back.
#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>

#include "core/civil_days.h"
#include "platform/core.h"
#include "platform/desktop.h"

namespace ce::detail {

KeyModifiers ModifiersOfKeyMessage(LPARAM lParam);  // device_screen.cpp

namespace {

// SetTimer raises any shorter period to this many milliseconds. It also keeps the period above
// zero, which TakeMessage relies on when it divides by it.
constexpr UINT kShortestTimerPeriod = 100;

struct QueueEntry {
  MSG msg;
  std::function<void(Window&)> input;
  wchar_t character = 0;
};

struct Timer {
  HWND hwnd = nullptr;
  UINT_PTR id = 0;
  UINT period = 0;
  TIMERPROC proc = nullptr;
  // On the scale of ClockNow (local milliseconds), not of GetTickCount.
  std::int64_t due = 0;
};

struct LoopState {
  std::deque<QueueEntry> queue;
  // PostInput increments this before use, so the first serial is 1 and 0 can mean "no input
  // pending". ResetQueue leaves it running, so a serial is not reused after a reset.
  DWORD nextSerial = 0;
  // The input of the message last retrieved, until it is dispatched.
  DWORD pendingSerial = 0;
  std::function<void(Window&)> pendingInput;
  wchar_t pendingCharacter = 0;
  // A flag rather than a queue entry, so that messages already queued are delivered before
  // WM_QUIT.
  bool quit = false;
  int quitCode = 0;
  std::vector<Timer> timers;
  UINT_PTR nextTimerId = 0x8000;
  // The point stamped on new messages by MakeMessage; messagePos is the point of the message being
  // handled, which GetMessagePos reports.
  POINT lastInputPoint;
  POINT messagePos;
  KeyModifiers modifiers;
  int modalDepth = 0;
  TestHost* host = nullptr;
  bool testClock = false;
  std::int64_t testNow = 0;
};

LoopState& Loop() {
  static LoopState state;
  return state;
}

MSG MakeMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  MSG m;
  m.hwnd = hwnd;
  m.message = message;
  m.wParam = wParam;
  m.lParam = lParam;
  m.time = GetTickCount();
  m.pt = Loop().lastInputPoint;
  return m;
}

// Leaves `invalid` set: DispatchMessageW clears it after the paint, so a WM_PAINT that is
// retrieved but not dispatched comes up again.
Window* InvalidVisibleWindow() {
  for (HWND hwnd : LiveWindows()) {
    Window* w = FromHandle(hwnd);
    if (w && w->invalid && CanvasOf(hwnd) && IsWindowVisible(hwnd)) return w;
  }
  return nullptr;
}

// Picks the timer that has been due longest; on a tie the earlier entry wins. The pointer goes
// into the vector, so use it before timers are added or removed.
Timer* DueTimer() {
  auto& loop = Loop();
  if (loop.modalDepth > 0) return nullptr;
  std::int64_t now = ClockNow();
  Timer* first = nullptr;
  for (auto& t : loop.timers)
    if (t.due <= now && (!first || t.due < first->due)) first = &t;
  return first;
}

// The next message, or false when there is none yet. Never waits.
bool TakeMessage(MSG* out) {
  auto& loop = Loop();
  while (!loop.queue.empty()) {
    QueueEntry entry = std::move(loop.queue.front());
    loop.queue.pop_front();
    if (entry.msg.hwnd && !FromHandle(entry.msg.hwnd)) continue;
    // Only input replaces the pending slot. A plain posted message retrieved in between leaves it
    // alone, but retrieving a second input message makes the first one undispatchable.
    if (entry.msg.lPrivate) {
      loop.pendingSerial = entry.msg.lPrivate;
      loop.pendingInput = std::move(entry.input);
      loop.pendingCharacter = entry.character;
    }
    // Taken on retrieval, so GetKeyState answers for the key message being handled and not for
    // keys still waiting in the queue.
    if (entry.msg.message == WM_KEYDOWN || entry.msg.message == WM_KEYUP)
      loop.modifiers = ModifiersOfKeyMessage(entry.msg.lParam);
    loop.messagePos = entry.msg.pt;
    *out = entry.msg;
    return true;
  }
  if (loop.quit) {
    // WM_QUIT is delivered once per request; a nested loop that takes it must post it again if the
    // outer loop is to end too.
    loop.quit = false;
    *out = MakeMessage(nullptr, WM_QUIT, static_cast<WPARAM>(loop.quitCode), 0);
    return true;
  }
  if (Window* w = InvalidVisibleWindow()) {
    *out = MakeMessage(w->handle, WM_PAINT, 0, 0);
    return true;
  }
  if (Timer* t = DueTimer()) {
    *out = MakeMessage(t->hwnd, WM_TIMER, t->id, reinterpret_cast<LPARAM>(t->proc));
    // The next tick keeps to the schedule of the first one: no drift, at most one pending.
    std::int64_t now = ClockNow();
    // Skips every tick already missed. With period 100, due 1000 and now 1250, the step is 100 *
    // (250 / 100 + 1) = 300, so the next tick is due at 1300.
    t->due += static_cast<std::int64_t>(t->period) * ((now - t->due) / t->period + 1);
    return true;
  }
  return false;
}

// Waits in Qt's event loop until something may have arrived (real program only).
void WaitForInput() {
  // Nothing is connected to this timer; its firing only makes processEvents return. A leftover
  // start from an earlier call costs just one extra pass through GetMessageW.
  static QTimer* waker = nullptr;
  if (!waker) {
    waker = new QTimer();
    waker->setSingleShot(true);
  }
  auto& loop = Loop();
  std::int64_t wait = -1;
  if (loop.modalDepth == 0)
    for (auto& t : loop.timers) {
      // An overdue timer counts as 0, because a negative wait would read as "no timer".
      std::int64_t left = std::max<std::int64_t>(0, t.due - ClockNow());
      if (wait < 0 || left < wait) wait = left;
    }
  // The cap keeps the value within int. A timer 150 seconds away simply wakes the loop at about
  // 60, 120 and 150 seconds.
  if (wait >= 0) waker->start(static_cast<int>(std::min<std::int64_t>(wait, 60'000)));
  QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

}  // namespace

// Input for a dead window is dropped here. The serial ties the message to its handler, which runs
// in DispatchMessageW; `character` is what TranslateMessage turns into WM_CHAR.
void PostInput(HWND target, UINT msg, WPARAM wParam, LPARAM lParam,
               std::function<void(Window&)> handle, wchar_t character) {
  if (!FromHandle(target)) return;
  auto& loop = Loop();
  QueueEntry entry{MakeMessage(target, msg, wParam, lParam), std::move(handle), character};
  entry.msg.lPrivate = ++loop.nextSerial;
  loop.queue.push_back(std::move(entry));
}

void QueueInput(HWND target, std::function<void(Window&)> handle) {
  PostInput(target, WM_LAYER_INPUT, 0, 0, std::move(handle));
}

void SetMessagePos(POINT screenPoint) { Loop().messagePos = screenPoint; }
POINT LastInputPoint() { return Loop().lastInputPoint; }
void SetLastInputPoint(POINT screenPoint) { Loop().lastInputPoint = screenPoint; }
KeyModifiers CurrentKeyModifiers() { return Loop().modifiers; }

// Looks at the same sources as TakeMessage without consuming any. The two must agree: if this said
// true while TakeMessage found nothing, GetMessageW would spin under a test host and never call
// Idle.
bool HasWork() {
  auto& loop = Loop();
  for (auto& e : loop.queue)
    if (!e.msg.hwnd || FromHandle(e.msg.hwnd)) return true;
  return loop.quit || InvalidVisibleWindow() || DueTimer();
}

// The clock, the test host and the input points are not touched.
void ResetQueue() {
  auto& loop = Loop();
  loop.queue.clear();
  loop.pendingInput = nullptr;
  loop.pendingSerial = 0;
  loop.quit = false;
  loop.timers.clear();
  loop.modalDepth = 0;
  loop.modifiers = {};
  ResetBusyWatch();
}

void RemoveTimersOf(HWND hwnd) {
  std::erase_if(Loop().timers, [hwnd](const Timer& t) { return t.hwnd == hwnd; });
}

ModalScope::ModalScope() {
  ++Loop().modalDepth;
  PauseBusyWatch();
}

// Due times stand still while a scope is open, so a timer that came due several times meanwhile
// gives a single tick afterwards.
ModalScope::~ModalScope() {
  --Loop().modalDepth;
  ResumeBusyWatch();
}
bool ModalOpen() { return Loop().modalDepth > 0; }

void SetTestHost(TestHost* host) { Loop().host = host; }
TestHost* CurrentTestHost() { return Loop().host; }

// --- The clock ---------------------------------------------------------------------------------

std::int64_t ClockNow() {
  auto& loop = Loop();
  if (loop.testClock) return loop.testNow;
  QDateTime now = QDateTime::currentDateTime();
  // Adding the UTC offset makes multiples of 86,400,000 fall on local midnight, so MsToSystemTime
  // needs no time zone.
  return now.toMSecsSinceEpoch() + static_cast<std::int64_t>(now.offsetFromUtc()) * 1000;
}

// The test clock stands still until it is set again, and GetTickCount follows it too.
void SetTestClock(std::int64_t localMs) {
  Loop().testClock = true;
  Loop().testNow = localMs;
}

void UseRealClock() { Loop().testClock = false; }

namespace {
// Rounds down where C++ division rounds toward zero: -1 / 86,400,000 gives 0 with remainder -1, so
// the result becomes -1. Holds for positive b only.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b) < 0); }
}  // namespace

std::int64_t CivilToMs(int year, int month, int day, int hour, int minute, int second, int ms) {
  return ((qv::DaysFromCivil(year, month, day) * 24 + hour) * 60 + minute) * 60'000LL +
         second * 1000LL + ms;
}

SYSTEMTIME MsToSystemTime(std::int64_t localMs) {
  // Rounding down keeps `rest` non-negative before 1970: -1 ms gives day -1 and rest 86,399,999,
  // which is 23:59:59.999 on a Wednesday.
  std::int64_t days = FloorDiv(localMs, 86'400'000);
  std::int64_t rest = localMs - days * 86'400'000;
  std::int64_t year = 0;
  int month = 0, day = 0;
  qv::CivilFromDays(days, year, month, day);
  SYSTEMTIME st;
  st.wYear = static_cast<WORD>(year);
  st.wMonth = static_cast<WORD>(month);
  st.wDay = static_cast<WORD>(day);
  st.wDayOfWeek = static_cast<WORD>(((days % 7) + 7 + 4) % 7);  // 1970-01-01 was a Thursday
  st.wHour = static_cast<WORD>(rest / 3'600'000);
  st.wMinute = static_cast<WORD>(rest / 60'000 % 60);
  st.wSecond = static_cast<WORD>(rest / 1000 % 60);
  st.wMilliseconds = static_cast<WORD>(rest % 1000);
  return st;
}

}  // namespace ce::detail

namespace ce {
using namespace detail;

// The window and range filters are ignored. Returns only with a message in hand, and FALSE for
// WM_QUIT.
BOOL GetMessageW(MSG* msg, HWND, UINT, UINT) {
  if (!msg) return FALSE;
  for (;;) {
    ReleaseDeadWindows();
    // Widgets released with deleteLater are deleted here, between messages, since a loop built on
    // processEvents does not handle DeferredDelete events itself.
    if (QCoreApplication::instance())
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (TakeMessage(msg)) return msg->message == WM_QUIT ? FALSE : TRUE;
    if (TestHost* host = CurrentTestHost()) {
      // Qt's events go first because they may post input; the test driver is asked only when
      // nothing is left to do.
      QCoreApplication::processEvents();
      if (HasWork()) continue;
      host->Idle();
    } else {
      WaitForInput();
    }
  }
}

BOOL PeekMessageW(MSG* msg, HWND, UINT, UINT, UINT remove) {
  if (!msg) return FALSE;
  if (remove != PM_REMOVE) {
    auto& loop = Loop();
    for (auto& e : loop.queue)
      if (!e.msg.hwnd || FromHandle(e.msg.hwnd)) {
        *msg = e.msg;
        return TRUE;
      }
    return FALSE;
  }
  // Unlike GetMessageW, this returns TRUE for WM_QUIT as well, so the caller has to check for it.
  return TakeMessage(msg) ? TRUE : FALSE;
}

// Must run before DispatchMessageW, which clears the pending serial.
BOOL TranslateMessage(const MSG* msg) {
  auto& loop = Loop();
  if (!msg || msg->message != WM_KEYDOWN || msg->lPrivate != loop.pendingSerial ||
      !loop.pendingCharacter)
    return FALSE;
  QueueEntry entry{MakeMessage(msg->hwnd, WM_CHAR, loop.pendingCharacter, msg->lParam), nullptr};
  entry.msg.pt = msg->pt;
  // Goes to the front so that the character follows its own key press, ahead of keys already
  // queued.
  loop.queue.push_front(std::move(entry));
  return TRUE;
}

LRESULT DispatchMessageW(const MSG* msg) {
  if (!msg) return 0;
  DispatchWatch watch;  // a command that runs long shows the busy pointer
  auto& loop = Loop();
  if (msg->message == WM_TIMER && msg->lParam) {
    // The window may have died since the tick was retrieved. Ticks without a procedure go on to
    // the window as WM_TIMER.
    if (!msg->hwnd || FromHandle(msg->hwnd))
      reinterpret_cast<TIMERPROC>(msg->lParam)(msg->hwnd, WM_TIMER, msg->wParam, GetTickCount());
    return 0;
  }
  if (msg->lPrivate) {
    if (msg->lPrivate != loop.pendingSerial) return 0;  // dispatched once only
    // Moved out and cleared before it runs, because the handler may open a nested loop that
    // retrieves other input into the same slot.
    auto input = std::move(loop.pendingInput);
    loop.pendingInput = nullptr;
    loop.pendingSerial = 0;
    Window* w = FromHandle(msg->hwnd);
    if (!w) return 0;
    loop.messagePos = msg->pt;
    if (input) {
      input(*w);
      return 0;
    }
  }
  if (msg->message == WM_LAYER_INPUT) return 0;
  LRESULT result = SendMessageW(msg->hwnd, msg->message, msg->wParam, msg->lParam);
  if (msg->message == WM_PAINT)
    if (Window* w = FromHandle(msg->hwnd)) w->invalid = false;
  return result;
}

BOOL PostMessageW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (hwnd && !FromHandle(hwnd)) return FALSE;
  Loop().queue.push_back({MakeMessage(hwnd, msg, wParam, lParam), nullptr});
  return TRUE;
}

void PostQuitMessage(int exitCode) {
  Loop().quit = true;
  Loop().quitCode = exitCode;
}

DWORD GetMessagePos() {
  POINT p = Loop().messagePos;
  return MAKELONG(static_cast<WORD>(p.x), static_cast<WORD>(p.y));
}

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapseMs, TIMERPROC proc) {
  if (hwnd && !FromHandle(hwnd)) return 0;
  auto& loop = Loop();
  UINT period = std::max(elapseMs, kShortestTimerPeriod);
  if (!hwnd) {
    bool known = std::any_of(loop.timers.begin(), loop.timers.end(),
                             [id](const Timer& t) { return !t.hwnd && t.id == id; });
    // Without a window, the caller's id counts only if it names a live timer; otherwise a new one
    // is made, the first being 0x8001.
    if (id == 0 || !known) id = ++loop.nextTimerId;
  }
  std::int64_t due = ClockNow() + period;
  for (auto& t : loop.timers)
    if (t.hwnd == hwnd && t.id == id) {  // a live id: the new period replaces the old one
      t.period = period;
      t.proc = proc;
      t.due = due;
      return id;
    }
  loop.timers.push_back({hwnd, id, period, proc, due});
  // 0 would mean failure, so a window timer with id 0 returns 1; it is still stored, and must be
  // killed, as 0.
  return hwnd ? (id ? id : 1) : id;
}

// WM_TIMER is made on demand and not queued by the layer, so no tick is retrieved for the timer
// after this.
BOOL KillTimer(HWND hwnd, UINT_PTR id) {
  auto& timers = Loop().timers;
  auto before = timers.size();
  std::erase_if(timers, [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
  return timers.size() != before ? TRUE : FALSE;
}

// Knows only the three modifier keys; any other key reads as up. The high bit makes the result
// negative while a key is down.
short GetKeyState(int virtualKey) {
  KeyModifiers m = CurrentKeyModifiers();
  bool down = (virtualKey == static_cast<int>(VK_CONTROL) && m.control) ||
              (virtualKey == static_cast<int>(VK_SHIFT) && m.shift) ||
              (virtualKey == static_cast<int>(VK_MENU) && m.alt);
  return down ? static_cast<short>(0x8000) : 0;
}

DWORD GetTickCount() {
  // Keeps the low 32 bits, so the count wraps after about 49.7 days; compare ticks by unsigned
  // subtraction.
  if (Loop().testClock) return static_cast<DWORD>(Loop().testNow);
  static QElapsedTimer started;
  if (!started.isValid()) started.start();
  return static_cast<DWORD>(started.elapsed());
}

void GetLocalTime(SYSTEMTIME* time) {
  if (time) *time = MsToSystemTime(ClockNow());
}

}  // namespace ce
