// The test driver. The program's WinMain runs on a stack of its own (a ucontext fiber on the
// main thread); GetMessageW, finding nothing to do, switches back to the test, and every driver
// action queues its input through the real Qt widgets and switches to the program again until
// it is idle. Modal calls take the answers the test queued, or, when the test asks, show their
// real windows, each handed to the test once it is on the screen and cancelled afterwards.
#include "platform/testing/driver.h"

#include <gtest/gtest.h>
#include <ucontext.h>

#include <QApplication>
#include <QCheckBox>
#include <QDeadlineTimer>
#include <QDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPixmap>
#include <QPointer>
#include <QRadioButton>
#include <QTimer>
#include <QWindow>
#include <csignal>
#include <cstdlib>
#include <deque>

#include "platform/aygshell.h"
#include "platform/core.h"
#include "platform/desktop.h"
#include "platform/objectstore.h"

namespace ce::test {
namespace {

// 8 MiB (8 x 1,048,576 bytes). WinMain runs here together with all it calls, including window
// procedures, painting and the nested loops of modal calls.
constexpr size_t kProgramStackBytes = 8u << 20;
// Set by the constructor and cleared by the destructor. Driver::Current() dereferences it
// unchecked, so it may be called only while a driver lives.
Driver* current = nullptr;

// Gives UTF-8, for the texts of test failures.
std::string Narrow(const std::wstring& text) { return QString::fromStdWString(text).toStdString(); }

// The answer the test expects the next modal call to take.
struct Answer {
  // Decides which of the fields below count; Take compares it with the kind of call the program
  // makes.
  enum Kind { MessageBox, File, Color, Popup } kind = MessageBox;
  int result = 0;                        // MessageBox
  std::optional<bool> save;              // File: save or open dialog; none: either (cancel)
  std::optional<std::wstring> path;      // File: none cancels
  std::optional<COLORREF> color;         // Color: none cancels
  UINT command = 0;                      // Popup: 0 dismisses
  // Called once the modal call has been recorded and before its result goes back to the program.
  std::function<void()> whileOpen;
  // Tells this answer from others of its kind, so that TapMenuBarItem can see whether its own is
  // still waiting.
  int serial = 0;
};

const char* KindName(Answer::Kind kind) {
  switch (kind) {
    case Answer::MessageBox: return "message box";
    case Answer::File: return "file dialog";
    case Answer::Color: return "colour dialog";
    default: return "popup menu";
  }
}

// Virtual key codes of letters and digits are their ASCII codes, so an offset is enough: 'C' is
// 'A' + 2 and gives Key_A + 2, Key_C. Keys not listed give Key_unknown.
Qt::Key QtKeyOf(UINT vk) {
  if (vk >= 'A' && vk <= 'Z') return static_cast<Qt::Key>(Qt::Key_A + (vk - 'A'));
  if (vk >= '0' && vk <= '9') return static_cast<Qt::Key>(Qt::Key_0 + (vk - '0'));
  switch (vk) {
    case VK_RETURN: return Qt::Key_Return;
    case VK_BACK: return Qt::Key_Backspace;
    case VK_TAB: return Qt::Key_Tab;
    case VK_ESCAPE: return Qt::Key_Escape;
    case VK_SPACE: return Qt::Key_Space;
    case VK_DELETE: return Qt::Key_Delete;
    case VK_LEFT: return Qt::Key_Left;
    case VK_UP: return Qt::Key_Up;
    case VK_RIGHT: return Qt::Key_Right;
    case VK_DOWN: return Qt::Key_Down;
    case VK_HOME: return Qt::Key_Home;
    case VK_END: return Qt::Key_End;
    case VK_PRIOR: return Qt::Key_PageUp;
    case VK_NEXT: return Qt::Key_PageDown;
    default: return Qt::Key_unknown;
  }
}

// Both cases of a letter give the same key, because the case travels in the event's text. Qt's
// codes for ASCII punctuation equal the characters, so these are cast. Anything beyond ASCII gives
// Key_unknown and is carried by the text alone.
Qt::Key QtKeyOfCharacter(wchar_t c) {
  if (c >= L'a' && c <= L'z') return static_cast<Qt::Key>(Qt::Key_A + (c - L'a'));
  if (c >= L'A' && c <= L'Z') return static_cast<Qt::Key>(Qt::Key_A + (c - L'A'));
  if (c == L'\n' || c == L'\r') return Qt::Key_Return;
  if (c > 0x20 && c < 0x7F) return static_cast<Qt::Key>(c);
  if (c == L' ') return Qt::Key_Space;
  return Qt::Key_unknown;
}

// The widget that keyboard input goes to now.
QWidget* KeyWidget() {
  // Without a focused window the keys go to the device screen. A focus proxy is followed by hand,
  // because an event sent directly to a widget is not passed on to its proxy.
  QWidget* target = Driver::WidgetOf(GetFocus());
  if (!target) return detail::DeviceScreen();
  if (QWidget* proxy = target->focusProxy()) target = proxy;
  return target;
}

// sendEvent delivers at once, so both press and release have been handled on return. What they
// post waits for the caller's Pump.
void SendKey(QWidget* target, Qt::Key key, Qt::KeyboardModifiers mods, const QString& text) {
  QKeyEvent press(QEvent::KeyPress, key, mods, text);
  QCoreApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, key, mods, text);
  QCoreApplication::sendEvent(target, &release);
}

// Qt allows one application object per process, so the first driver makes it and later ones share
// it; it is never deleted. The platform has to be chosen before the constructor reads it, and a
// value already in the environment wins over "offscreen". argc and argv are static because
// QApplication keeps referring to them.
QApplication& Application() {
  static QApplication* app = [] {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "quorvel-test";
    static char* argv[] = {name, nullptr};
    auto* a = new QApplication(argc, argv);
    QApplication::setApplicationName(QStringLiteral("quorvel"));
    detail::PrepareApplication();
    return a;
  }();
  return *app;
}

// Hands each real modal window (a dialog, a message box, a popup menu) that a modal call of the
// program opens to the test, once the window is on the screen; then cancels it if it is still
// open. Runs inside the modal call's own loop.
class ModalWindowWatch : public QObject {
 public:
  explicit ModalWindowWatch(std::function<void(QWidget*)> whileShown) : whileShown_(std::move(whileShown)) {
    // A filter on the application object sees the events of all widgets on the main thread, so the
    // dialogs need not be known beforehand.
    qApp->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Only windows shown during a modal call count. While the test's callback runs, further
    // windows are passed over, so that inspections do not nest. Every path returns false: the
    // event is observed, never swallowed.
    if (event->type() != QEvent::Show || inspecting_ || !detail::ModalOpen()) return false;
    auto* window = qobject_cast<QWidget*>(watched);
    if (!window || !window->isWindow() || !(qobject_cast<QDialog*>(window) || qobject_cast<QMenu*>(window)))
      return false;
    // The Show event comes before the window is on the screen, so the inspection waits for the
    // next turn of the event loop. The QPointer turns null if the window is deleted by then, and
    // the timer is dropped if this watch is destroyed first.
    QPointer<QWidget> shown(window);
    QTimer::singleShot(0, this, [this, shown] { Inspect(shown); });
    return false;
  }

 private:
  void Inspect(const QPointer<QWidget>& window) {
    if (!window || !window->isVisible()) return;
    // This wait processes events, so the window can close or be deleted during it.
    if (!Driver::WaitUntilShown(window)) {
      ADD_FAILURE() << "A modal window never came on the screen";
    } else {
      inspecting_ = true;
      whileShown_(window);
      inspecting_ = false;
    }
    // Tested again because the callback may have closed or destroyed the window itself.
    if (!window || !window->isVisible()) return;
    // reject() ends a dialog as cancelled and closing a menu picks nothing, so the modal call
    // returns and the program goes on.
    if (auto* dialog = qobject_cast<QDialog*>(window.data())) dialog->reject();
    else window->close();
  }

  std::function<void(QWidget*)> whileShown_;
  bool inspecting_ = false;
};

}  // namespace

// The layer's host while a test runs: it is called when the program has nothing to do and when a
// modal call needs an answer. It holds both sides of the stack switch, the queue of answers and
// the records the test reads.
struct Driver::State : detail::TestHost {
  // The program and its stack.
  ucontext_t testContext{};
  // Each switch saves the side it leaves: Resume saves testContext and enters this one, Idle saves
  // this one and returns to testContext.
  ucontext_t programContext{};
  // Must be neither resized nor freed while the program can still be resumed, as its live frames
  // are in here.
  std::vector<char> stack;
  bool started = false;
  // Set once WinMain has returned. The program context has then ended and must not be resumed;
  // ProgramRunning guards this in Pump.
  bool finished = false;
  // True from Resume's switch until control is back with the test. It stays true in `whileOpen`
  // callbacks during a modal call of the program, which is how Pump knows that it is called from
  // inside the program.
  bool onProgramStack = false;
  WinMainFunction winMain = nullptr;
  HINSTANCE instance = nullptr;
  std::wstring commandLine;
  // Empty until WinMain returns.
  std::optional<int> exitCode;

  // The test's expectations and what the program showed.
  std::deque<Answer> answers;
  int nextSerial = 0;
  std::vector<ShownMessageBox> messageBoxes;
  std::vector<ShownFileDialog> fileDialogs;
  std::vector<ShownColorDialog> colorDialogs;
  std::vector<ShownPopupMenu> popupMenus;
  // Rebuilt by the const getter on each call, hence mutable; the same holds for `sounds_`.
  mutable std::vector<StartedProgram> started_;
  mutable std::vector<PlayedSound> sounds_;
  std::unique_ptr<ModalWindowWatch> modalWindows;  // real modal windows shown to the test

  // The device folder of this test.
  std::filesystem::path dataHome;
  std::filesystem::path deviceFolder;
  // Empty when the variable was not set before; the destructor then unsets it again.
  std::optional<std::string> previousDataHome;

  // makecontext passes only int arguments portably, so ProgramEntry finds its state through this
  // pointer.
  static State* running;
  // The first function on the program's stack. When it returns, uc_link continues at testContext,
  // which looks to Resume like one more switch back, only with `finished` set.
  static void ProgramEntry() {
    State* s = running;
    s->exitCode = s->winMain(s->instance, nullptr, s->commandLine.data(), SW_SHOWDEFAULT);
    s->finished = true;
  }

  // Returns when the program idles or its WinMain has returned; the caller tells the two apart by
  // `finished`.
  void Resume() {
    onProgramStack = true;
    swapcontext(&testContext, &programContext);
    onProgramStack = false;
  }

  void Idle() override {
    // Without a program stack there is nothing to switch away from, and the wait could not end.
    // The posted quit message lets the waiting loop finish after the failure is reported.
    if (!onProgramStack) {
      ADD_FAILURE() << "GetMessageW waited outside the program run by the driver";
      PostQuitMessage(0);
      return;
    }
    // The program stops here, in the middle of its wait for a message, and the next Resume
    // continues right after this line.
    swapcontext(&programContext, &testContext);
  }

  // The next answer, when it is of this kind; nullopt (and a failure) otherwise.
  std::optional<Answer> Take(Answer::Kind kind, const std::string& what) {
    // An answer of another kind stays in the queue: a later call may still take it, and if none
    // does, the destructor reports it.
    if (answers.empty() || answers.front().kind != kind) {
      ADD_FAILURE() << "Unexpected " << KindName(kind) << ": " << what
                    << (answers.empty() ? std::string(" (no answer queued)")
                                        : std::string(" (the next answer is for a ") +
                                              KindName(answers.front().kind) + ")");
      return std::nullopt;
    }
    Answer a = std::move(answers.front());
    answers.pop_front();
    return a;
  }

  static void WhileOpen(const std::optional<Answer>& a) {
    if (a && a->whileOpen) a->whileOpen();
  }

  int MessageBox(HWND owner, const std::wstring& text, const std::wstring& caption,
                 UINT type) override {
    std::optional<Answer> a = Take(Answer::MessageBox, "\"" + Narrow(caption) + "\": " + Narrow(text));
    // Without a fitting answer the test has already failed; the cancel answer for these buttons
    // lets the program carry on.
    int result = a ? a->result : detail::CancelAnswer(type);
    // Recorded before the callback, so that `whileOpen` already finds this box in MessageBoxes().
    messageBoxes.push_back({owner, caption, text, type, result});
    WhileOpen(a);
    return result;
  }

  std::optional<std::wstring> FileDialog(const detail::FileDialogRequest& request) override {
    std::optional<Answer> a = Take(Answer::File, (request.save ? "save dialog \"" : "open dialog \"") +
                                                     Narrow(request.title) + "\"");
    // Take matches only the kind, so save and open are told apart here. A wrong one is used up and
    // treated as a cancel. CancelFileDialog leaves `save` empty and therefore fits both.
    if (a && a->save && *a->save != request.save) {
      ADD_FAILURE() << "Expected a " << (*a->save ? "save" : "open") << " dialog, the program showed a "
                    << (request.save ? "save" : "open") << " dialog \"" << Narrow(request.title) << "\"";
      a.reset();
    }
    // The answer is stored in the record and returned from it, so the test reads what the program
    // received; an empty path means cancelled.
    ShownFileDialog shown{request.save, request.owner, request.title, {}, request.proposedName,
                          request.flags, a ? a->path : std::nullopt};
    for (const auto& [name, pattern] : request.filters) shown.filters.push_back({name, pattern});
    fileDialogs.push_back(shown);
    WhileOpen(a);
    return shown.answer;
  }

  std::optional<COLORREF> ColorDialog(COLORREF initial, DWORD flags) override {
    std::optional<Answer> a = Take(Answer::Color, "colour dialog");
    // A missing answer and an answer without a colour both count as a cancel.
    std::optional<COLORREF> chosen = a ? a->color : std::nullopt;
    colorDialogs.push_back({initial, flags, chosen});
    WhileOpen(a);
    return chosen;
  }

  UINT PopupMenu(HWND owner, POINT point, UINT flags,
                 const std::vector<detail::PopupItem>& items) override {
    std::string texts;
    // Only for failure texts; separators are left out.
    for (const auto& item : items)
      if (!item.separator) texts += (texts.empty() ? "" : ", ") + Narrow(item.text);
    std::optional<Answer> a = Take(Answer::Popup, "popup menu [" + texts + "]");
    UINT chosen = a ? a->command : 0;
    // 0 means dismissed, which is possible on any menu. Any other command must belong to an
    // enabled item: with 10 enabled and 11 disabled, an answer of 11 fails the test and the
    // program gets 0.
    bool offered = chosen == 0;
    for (const auto& item : items)
      if (!item.separator && item.enabled && item.command == chosen) offered = true;
    if (!offered) {
      ADD_FAILURE() << "The popup menu [" << texts << "] offers no command " << chosen;
      chosen = 0;
    }
    ShownPopupMenu shown{owner, point, flags, {}, chosen};
    for (const auto& item : items) shown.items.push_back({item.command, item.text, item.separator, item.enabled});
    popupMenus.push_back(shown);
    WhileOpen(a);
    return chosen;
  }

  // A new answer at the end of the queue (or at its front), to be filled in.
  Answer& NewAnswer(Answer::Kind kind, std::function<void()> whileOpen, bool front = false) {
    // Adding at either end of a deque leaves references to other elements valid, but taking this
    // answer out ends the reference. Callers fill it in before the program can run.
    Answer& a = front ? answers.emplace_front() : answers.emplace_back();
    a.kind = kind;
    a.whileOpen = std::move(whileOpen);
    // Counts up before use, so the first serial is 1 and none repeats within a driver.
    a.serial = ++nextSerial;
    return a;
  }
};

Driver::State* Driver::State::running = nullptr;

// The order matters: the data folder is redirected before the store is closed and the application
// made, and the layer is reset before this state becomes its host. The clock comes last, because
// SetClock pumps and needs all of it in place.
Driver::Driver() : state_(std::make_unique<State>()) {
  if (current) ADD_FAILURE() << "Only one test driver may exist at a time";
  current = this;
  State& s = *state_;
  // Copied into a string at once, because the setenv below may invalidate what getenv returned.
  if (const char* old = std::getenv("XDG_DATA_HOME")) s.previousDataHome = old;
  std::string pattern = (std::filesystem::temp_directory_path() / "quorvel-test-XXXXXX").string();
  // mkdtemp replaces the XXXXXX in the string itself, so `pattern` holds the real folder name
  // afterwards.
  if (!mkdtemp(pattern.data())) ADD_FAILURE() << "Cannot make a device folder";
  s.dataHome = pattern;
  s.deviceFolder = s.dataHome / "quorvel";
  std::filesystem::create_directories(s.deviceFolder);
  setenv("XDG_DATA_HOME", s.dataHome.c_str(), 1);
  CloseObjectStore();  // the next store call opens the database of this device folder
  Application();
  detail::ResetLayer();
  detail::ResetModalCalls();
  detail::StartProgramsUnderTest(false);
  detail::SetTestHost(state_.get());
  // A fixed start time, so that dates the program shows do not depend on the day of the run.
  SetClock(2024, 3, 14, 9, 30, 0);
}

Driver::~Driver() {
  State& s = *state_;
  // A program still running is asked to quit and gets up to three turns, since it may go idle
  // again on its way out. Its stack is freed with the state, so this has to come before everything
  // else.
  if (s.started && !s.finished) {
    PostQuitMessage(0);
    for (int i = 0; i < 3 && !s.finished; ++i) s.Resume();
    if (!s.finished) ADD_FAILURE() << "The program did not end at the quit message";
  }
  // An answer left over means that a modal call the test expected never came, which fails the
  // test.
  for (const Answer& a : s.answers)
    ADD_FAILURE() << "An answer for a " << KindName(a.kind) << " was never asked for";
  // The layer must let go of the host before the state it points to is destroyed.
  detail::SetTestHost(nullptr);
  detail::ResetLayer();
  s.modalWindows.reset();
  detail::ResetModalCalls();
  detail::StartProgramsUnderTest(false);
  if (detail::DeviceScreenExists()) detail::DeviceScreen()->hide();
  detail::UseRealClock();
  // The database is closed before its folder is deleted and before the variable points elsewhere
  // again.
  CloseObjectStore();
  std::error_code ignored;
  // With an error code, remove_all does not throw for a failed removal, which a destructor could
  // not let out.
  std::filesystem::remove_all(s.dataHome, ignored);
  if (s.previousDataHome) setenv("XDG_DATA_HOME", s.previousDataHome->c_str(), 1);
  else unsetenv("XDG_DATA_HOME");
  current = nullptr;
}

// Valid only between a driver's construction and destruction.
Driver& Driver::Current() { return *current; }

// --- The program -----------------------------------------------------------------------------

void Driver::Start(WinMainFunction winMain, const ResourceTable& resources) {
  State& s = *state_;
  // A driver runs one program; a second start would overwrite the stack in use.
  if (s.started) {
    ADD_FAILURE() << "The program was started already";
    return;
  }
  s.started = true;
  s.winMain = winMain;
  s.instance = CreateResourceInstance(resources);
  // Allocated before its address is taken below, and not resized afterwards.
  s.stack.assign(kProgramStackBytes, 0);
  // makecontext only alters a context that getcontext has filled, so this call comes first.
  getcontext(&s.programContext);
  s.programContext.uc_stack.ss_sp = s.stack.data();
  s.programContext.uc_stack.ss_size = s.stack.size();
  // Where control goes when ProgramEntry returns. Resume saves testContext anew at each switch, so
  // this is the latest Resume.
  s.programContext.uc_link = &s.testContext;
  makecontext(&s.programContext, &State::ProgramEntry, 0);
  State::running = &s;
  // Runs WinMain up to its first idle wait, or to its end; Pump then works off what starting left
  // behind.
  s.Resume();
  Pump();
}

// Gives a test an instance for resources without running any WinMain; messages are then dispatched
// by Pump itself.
HINSTANCE Driver::UseResources(const ResourceTable& resources) {
  state_->instance = CreateResourceInstance(resources);
  return state_->instance;
}

HINSTANCE Driver::Instance() const { return state_->instance; }
// Also false before Start.
bool Driver::ProgramRunning() const { return state_->started && !state_->finished; }
std::optional<int> Driver::ExitCode() const { return state_->exitCode; }
const std::filesystem::path& Driver::DeviceFolder() const { return state_->deviceFolder; }

// Alternates between Qt's events and the program's messages until neither side has work. Every
// driver action ends with it, so a test sees a settled program after each step.
void Driver::Pump() {
  State& s = *state_;
  // The bound turns a program that keeps posting messages to itself into a test failure instead of
  // a hang.
  for (int round = 0; round < 100000; ++round) {
    QCoreApplication::processEvents();
    // Called while a modal call of the program is open: its answer comes first.
    if (s.onProgramStack) return;
    // processEvents does not carry out deleteLater(), so these deletions are sent explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Windows are released only at this point, when no work remains that could still refer to
    // them.
    if (!detail::HasWork()) {
      detail::ReleaseDeadWindows();
      return;
    }
    // A running program takes its messages in its own loop, so it gets a turn and the work is
    // checked again.
    if (ProgramRunning()) {
      s.Resume();
      continue;
    }
    // With no program running the driver acts as the message loop. WM_QUIT is dropped, as there is
    // no loop to end.
    MSG msg;
    if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) return;
    if (msg.message != WM_QUIT) DispatchMessageW(&msg);
  }
  ADD_FAILURE() << "The messages never ran out";
}

// --- Input -------------------------------------------------------------------------------------

void Driver::SendClick(QWidget* widget, int x, int y) {
  if (!widget) return;
  // childAt gives null where no child lies, and the click then goes to the widget itself.
  QWidget* target = widget->childAt(x, y);
  if (!target) target = widget;
  // The child needs the point in its own coordinates: with a direct child at (10, 20), a click at
  // (15, 27) becomes (5, 7).
  QPoint local = target->mapFrom(widget, QPoint(x, y));
  QPointF global = target->mapToGlobal(QPointF(local));
  // The focus goes where the mouse would put it: the nearest widget that takes it on a click.
  for (QWidget* w = target; w && w->isEnabled(); w = w->parentWidget())
    if (w->focusPolicy() & Qt::ClickFocus) {
      // Qt's focus and the layer's are both set, because events sent this way do not move the
      // focus as a real mouse press does. It happens before the press, so the press handler
      // already sees the new focus.
      w->setFocus(Qt::MouseFocusReason);
      detail::NoteFocus(detail::WindowOfWidget(w));
      break;
    }
  // The last button argument is the state after the event: left is held at the press, none at the
  // release.
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(local), global, Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QCoreApplication::sendEvent(target, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(local), global, Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(target, &release);
}

namespace {
// A disabled window passes: the click is still sent, and the widget decides what comes of it.
bool Tappable(HWND window, const char* action) {
  if (!detail::FromHandle(window)) {
    ADD_FAILURE() << action << " on a window that does not exist";
    return false;
  }
  if (!IsWindowVisible(window)) {
    ADD_FAILURE() << action << " on a hidden window";
    return false;
  }
  return true;
}
}  // namespace

void Driver::Tap(HWND window) {
  if (!Tappable(window, "Tap")) return;
  QWidget* w = WidgetOf(window);
  // Check boxes react to their box and label, at the left; everything else at its centre.
  bool boxAtLeft = qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w);
  // At most 7 pixels from the left edge: a check box 100 wide is hit at 7, one only 10 wide at its
  // middle, 5.
  SendClick(w, boxAtLeft ? std::min(7, w->width() / 2) : w->width() / 2, w->height() / 2);
  Pump();
}

void Driver::Tap(HWND dialog, int controlId) {
  HWND item = GetDlgItem(dialog, controlId);
  if (!item) {
    ADD_FAILURE() << "No control " << controlId << " on the dialog";
    return;
  }
  Tap(item);
}

// The point counts from the top left of the window's widget, and the child found there receives
// the click.
void Driver::TapAt(HWND window, POINT clientPoint) {
  if (!Tappable(window, "Tap")) return;
  SendClick(WidgetOf(window), clientPoint.x, clientPoint.y);
  Pump();
}

void Driver::Type(std::wstring_view text) {
  for (wchar_t c : text) {
    // Enter carries a carriage return as its text, so a newline is sent as one.
    QString character = c == L'\n' ? QStringLiteral("\r") : QString::fromWCharArray(&c, 1);
    // The target is looked up for each character, because the one before may have moved the focus.
    // Capitals are sent without Shift; the text holds the case.
    SendKey(KeyWidget(), QtKeyOfCharacter(c), Qt::NoModifier, character);
    Pump();
  }
}

void Driver::PressKey(UINT virtualKey, bool control, bool shift) {
  Qt::KeyboardModifiers mods;
  if (control) mods |= Qt::ControlModifier;
  if (shift) mods |= Qt::ShiftModifier;
  QString text;
  // With Ctrl, letters and digits carry no text, so a shortcut types nothing. Otherwise Shift
  // picks the case: 'A' is 65 and gives 65 - 65 + 97, 'a', without it. Digits stay digits even
  // with Shift.
  if (!control && virtualKey >= 'A' && virtualKey <= 'Z')
    text = QChar(shift ? virtualKey : virtualKey - 'A' + 'a');
  else if (!control && virtualKey >= '0' && virtualKey <= '9')
    text = QChar(virtualKey);
  else if (virtualKey == VK_RETURN)
    text = QStringLiteral("\r");
  else if (virtualKey == VK_SPACE)
    text = QStringLiteral(" ");
  SendKey(KeyWidget(), QtKeyOf(virtualKey), mods, text);
  Pump();
}

void Driver::PickComboItem(HWND combo, int index) {
  // A hidden or missing combo box fails the test, while a disabled one is left alone without a
  // failure.
  if (!Tappable(combo, "PickComboItem") || !IsWindowEnabled(combo)) return;
  detail::ComboUserOpen(combo);
  if (!detail::ComboUserSelect(combo, index)) ADD_FAILURE() << "The combo box has no item " << index;
  // Closed even when the item does not exist, so the list is not left open for the next action.
  detail::ComboUserClose(combo);
  Pump();
}

void Driver::PickComboItem(HWND combo, std::wstring_view itemText) {
  std::wstring text(itemText);
  // A start index of -1 searches the list from its beginning, and the whole text has to match, not
  // just its start.
  LRESULT index = SendMessageW(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                               reinterpret_cast<LPARAM>(text.c_str()));
  if (index == CB_ERR) {
    ADD_FAILURE() << "The combo box has no item \"" << Narrow(text) << "\"";
    return;
  }
  PickComboItem(combo, static_cast<int>(index));
}

void Driver::OpenCloseCombo(HWND combo) {
  if (!Tappable(combo, "OpenCloseCombo") || !IsWindowEnabled(combo)) return;
  // Opens and closes the list without a choice, for tests of what the program does on these two
  // notices alone.
  detail::ComboUserOpen(combo);
  detail::ComboUserClose(combo);
  Pump();
}

void Driver::TapMenuBarButton(UINT command) {
  QWidget* button = detail::MenuBarButtonWidget(MenuBar(), command);
  // isVisibleTo asks whether the button would show if the device screen did, so a screen not shown
  // at the moment does not matter.
  if (!button || !button->isVisibleTo(detail::DeviceScreen())) {
    ADD_FAILURE() << "The menu bar has no button " << command;
    return;
  }
  SendClick(button, button->width() / 2, button->height() / 2);
  Pump();
}

void Driver::TapMenuBarItem(UINT buttonCommand, UINT itemCommand) {
  State& s = *state_;
  // Put at the front, because the menu opened by this tap comes before any modal call already
  // planned for later.
  Answer& a = s.NewAnswer(Answer::Popup, {}, true);
  a.command = itemCommand;
  // Copied now, since the tap may take the answer out of the queue and `a` would then refer to
  // nothing.
  int serial = a.serial;
  TapMenuBarButton(buttonCommand);
  // A disabled button opens no menu: the pick is not left for a later one.
  if (!s.answers.empty() && s.answers.front().serial == serial) s.answers.pop_front();
}

// --- Answers -----------------------------------------------------------------------------------

void Driver::AnswerMessageBox(int result, std::function<void()> whileOpen) {
  state_->NewAnswer(Answer::MessageBox, std::move(whileOpen)).result = result;
}

void Driver::AnswerSaveFile(const std::wstring& path, std::function<void()> whileOpen) {
  Answer& a = state_->NewAnswer(Answer::File, std::move(whileOpen));
  a.save = true;
  a.path = path;
}

void Driver::AnswerOpenFile(const std::wstring& path, std::function<void()> whileOpen) {
  Answer& a = state_->NewAnswer(Answer::File, std::move(whileOpen));
  a.save = false;
  a.path = path;
}

void Driver::CancelFileDialog(std::function<void()> whileOpen) {
  // With neither `save` nor `path` filled in, this fits save and open dialogs alike and cancels
  // them.
  state_->NewAnswer(Answer::File, std::move(whileOpen));
}

void Driver::AnswerColor(COLORREF color, std::function<void()> whileOpen) {
  state_->NewAnswer(Answer::Color, std::move(whileOpen)).color = color;
}

void Driver::CancelColor(std::function<void()> whileOpen) {
  state_->NewAnswer(Answer::Color, std::move(whileOpen));
}

void Driver::AnswerPopupMenu(UINT command, std::function<void()> whileOpen) {
  state_->NewAnswer(Answer::Popup, std::move(whileOpen)).command = command;
}

// Command 0 is what a menu returns when nothing is picked.
void Driver::DismissPopupMenu(std::function<void()> whileOpen) { AnswerPopupMenu(0, std::move(whileOpen)); }

size_t Driver::PendingAnswers() const { return state_->answers.size(); }

void Driver::ShowModalWindows(std::function<void(QWidget* window)> whileShown) {
  // The watch is in place before the layer starts showing real windows, so the first one is not
  // missed. Calling this again replaces the earlier watch.
  state_->modalWindows = std::make_unique<ModalWindowWatch>(std::move(whileShown));
  detail::ShowModalCallsUnderTest(true);
}

void Driver::StartProgramsForReal(const std::filesystem::path& selfExecutable) {
  // The running executable is the test's own, so the program has to be named here; a device path
  // with the same base name then starts this file.
  detail::StartProgramsUnderTest(true, QString::fromStdString(selfExecutable.string()));
}

// Takes the path of a termination signal from the point where the main thread carries it out,
// without the signal or its pipe.
void Driver::RequestTermination() { detail::RequestProgramEnd(); }

void Driver::SendTerminationSignal(int number) {
  // Without the handler the signal's usual action would end the test process, and without the
  // watch nothing would read the request. Nothing is pumped here: ProgramEnding() is true at once,
  // but windows are asked to close only when events are next processed.
  detail::InstallTerminationHandlers();
  detail::WatchTerminationRequests();
  raise(number);  // the handler has run on this thread when raise returns
}

// --- Records -----------------------------------------------------------------------------------

const std::vector<ShownMessageBox>& Driver::MessageBoxes() const { return state_->messageBoxes; }
const std::vector<ShownFileDialog>& Driver::FileDialogs() const { return state_->fileDialogs; }
const std::vector<ShownColorDialog>& Driver::ColorDialogs() const { return state_->colorDialogs; }
const std::vector<ShownPopupMenu>& Driver::PopupMenus() const { return state_->popupMenus; }

const std::vector<StartedProgram>& Driver::StartedPrograms() const {
  // The same vector is refilled on each call, so a reference kept from an earlier call shows the
  // new content.
  auto& out = state_->started_;
  out.clear();
  for (const auto& r : detail::StartedPrograms())
    out.push_back({r.application, r.commandLine, r.argv, r.processId});
  return out;
}

const std::vector<PlayedSound>& Driver::Sounds() const {
  auto& out = state_->sounds_;
  out.clear();
  for (const auto& r : detail::PlayedSounds()) out.push_back({r.sound, r.flags});
  return out;
}

const std::vector<HWND>& Driver::FlashedWindows() const { return detail::FlashedWindows(); }

// --- Reading the screen ------------------------------------------------------------------------

std::wstring Driver::Text(HWND window) const {
  // The length leaves out the terminating null, so the buffer is one longer, and the text is cut
  // to what was copied: "Save" needs 5 characters and ends up with 4.
  int length = GetWindowTextLengthW(window);
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), length + 1)));
  return text;
}

std::wstring Driver::Text(HWND dialog, int controlId) const { return Text(GetDlgItem(dialog, controlId)); }
bool Driver::Enabled(HWND window) const { return IsWindowEnabled(window); }
bool Driver::Visible(HWND window) const { return IsWindowVisible(window); }
bool Driver::Checked(HWND checkBox) const { return SendMessageW(checkBox, BM_GETCHECK, 0, 0) == BST_CHECKED; }
HWND Driver::Focus() const { return GetFocus(); }

std::pair<int, int> Driver::Selection(HWND edit) const {
  // EM_GETSEL writes both ends through the pointers; they are equal when nothing is selected.
  DWORD start = 0, end = 0;
  SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  return {static_cast<int>(start), static_cast<int>(end)};
}

std::vector<std::wstring> Driver::ComboItems(HWND combo) const {
  std::vector<std::wstring> items;
  auto count = SendMessageW(combo, CB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    auto length = SendMessageW(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0);
    // A negative length, the message's error value, counts as 0, so the size cannot wrap to a huge
    // number. The extra character holds the null and is cut off below.
    std::wstring text(static_cast<size_t>(std::max<LRESULT>(length, 0)) + 1, L'\0');
    SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(std::max<LRESULT>(length, 0)));
    items.push_back(text);
  }
  return items;
}

// CB_ERR, which is -1, when no item is selected.
int Driver::ComboSelection(HWND combo) const { return static_cast<int>(SendMessageW(combo, CB_GETCURSEL, 0, 0)); }
bool Driver::InputPanelUp() const { return detail::InputPanelUp(); }

HWND Driver::MenuBar() const {
  // If several menu bars are live, the last one listed is used; null when there is none.
  HWND bar = nullptr;
  for (HWND hwnd : detail::LiveWindows())
    if (detail::FromHandle(hwnd)->className == detail::kMenuBarClass) bar = hwnd;
  return bar;
}

bool Driver::MenuBarButtonEnabled(UINT command) const {
  return SendMessageW(MenuBar(), TB_ISBUTTONENABLED, command, 0) != 0;
}

std::vector<std::wstring> Driver::MenuBarTooltips() const { return detail::MenuBarTooltips(MenuBar()); }

std::vector<HWND> Driver::TopLevelWindows() const {
  std::vector<detail::Window*> shown;
  for (HWND hwnd : detail::LiveWindows()) {
    detail::Window* w = detail::FromHandle(hwnd);
    // The menu bar is left out although it may be shown, so that tests count only the program's
    // other windows.
    if (detail::IsTopLevel(*w) && w->visible && w->className != detail::kMenuBarClass) shown.push_back(w);
  }
  // The highest stackOrder comes first; ShownDialog relies on this to find the frontmost dialog.
  std::sort(shown.begin(), shown.end(), [](auto* a, auto* b) { return a->stackOrder > b->stackOrder; });
  std::vector<HWND> out;
  for (auto* w : shown) out.push_back(w->handle);
  return out;
}

HWND Driver::ShownDialog() const {
  for (HWND hwnd : TopLevelWindows())
    if (detail::FromHandle(hwnd)->dlgProc) return hwnd;
  return nullptr;
}

std::wstring Driver::ClassName(HWND window) const {
  detail::Window* w = detail::FromHandle(window);
  return w ? w->className : std::wstring();
}

// --- The clock ---------------------------------------------------------------------------------

void Driver::SetClock(const SYSTEMTIME& time) {
  // The weekday field is not used; the date alone fixes the time.
  detail::SetTestClock(detail::CivilToMs(time.wYear, time.wMonth, time.wDay, time.wHour, time.wMinute,
                                         time.wSecond, time.wMilliseconds));
  Pump();
}

void Driver::SetClock(int year, int month, int day, int hour, int minute, int second) {
  detail::SetTestClock(detail::CivilToMs(year, month, day, hour, minute, second, 0));
  Pump();
}

void Driver::AdvanceClock(DWORD milliseconds) {
  // Counts from the current test time, so calls add up: from 9:30:00, two steps of 1500 ms give
  // 9:30:03.
  detail::SetTestClock(detail::ClockNow() + milliseconds);
  Pump();
}

SYSTEMTIME Driver::Clock() const { return detail::MsToSystemTime(detail::ClockNow()); }

// --- The picture -------------------------------------------------------------------------------

bool Driver::SavePng(const std::filesystem::path& file) const {
  // The picture is taken of a settled program, so pending paints and messages are worked off
  // first.
  const_cast<Driver*>(this)->Pump();
  QWidget* screen = detail::DeviceScreen();
  // Twice the pixels with a pixel ratio of 2 keeps the layout and doubles the detail: a 240 by 320
  // screen gives a 480 by 640 picture.
  QPixmap picture(screen->size() * 2);
  picture.setDevicePixelRatio(2);
  // A new pixmap has undefined content, which would show wherever the screen paints nothing.
  picture.fill(Qt::white);
  screen->render(&picture);
  std::error_code ignored;
  // An error here is not reported on its own: the save below then fails and returns false.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ignored);
  return picture.save(QString::fromStdString(file.string()), "PNG");
}

// Processes Qt events only and does not switch to the program, so the condition has to be one that
// Qt, another process or the clock can bring about.
bool Driver::WaitFor(const std::function<bool()>& done) {
  QTimer wake;  // wakes the wait now and then, so that the deadline is seen
  wake.start(50);
  QDeadlineTimer deadline(60'000);
  while (!done() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  // Asked once more, so a condition met just as the 60 seconds ran out still counts.
  return done();
}

bool Driver::WaitUntilShown(QWidget* window) {
  QPointer<QWidget> watched(window);
  // A window deleted meanwhile ends the wait at once, and the final test of `watched` turns that
  // into false. Exposed means the window system really shows it, which comes later than
  // isVisible().
  const bool shown = WaitFor([&] {
    return !watched || (watched->windowHandle() && watched->windowHandle()->isExposed());
  }) && watched;
  QCoreApplication::processEvents();  // the window draws itself
  return shown;
}

// Null for a handle that is unknown or already gone, which SendClick and KeyWidget allow for.
QWidget* Driver::WidgetOf(HWND window) {
  detail::Window* w = detail::FromHandle(window);
  return w ? w->widget : nullptr;
}

}  // namespace ce::test
