// Inside the layer, beyond the control interface: the state of the window core (handles, the
// window table, the message queue, timers, the clock), the desktop window that shows the device
// screen, and the hook through which the test driver answers modal calls and takes control
// whenever the message loop is idle.
#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QWidget>

#include "platform/internal.h"
#include "platform/resources.h"
#include "platform/windows.h"

namespace ce::detail {

// The device: a 240 x 320 screen whose top 26 px (the title strip) the desktop does not show.
constexpr int kScreenWidth = 240;
constexpr int kScreenHeight = 320;
constexpr int kTitleStrip = 26;
constexpr int kMenuBarHeight = 26;
constexpr int kDesktopHeight = kScreenHeight - kTitleStrip;  // 294: the desktop window's height
// A dialog unit in device pixels: 1.5 across, 1.625 down.
inline int DialogUnitsToX(int units) { return (units * 3 + (units >= 0 ? 1 : -1)) / 2; }
inline int DialogUnitsToY(int units) { return (units * 13 + (units >= 0 ? 4 : -4)) / 8; }

// Messages that only the layer posts.
constexpr UINT WM_LAYER_INPUT = 0x00FF;  // input whose handling is a closure of the layer

// Handles: one counter for every kind, so no handle value is ever given twice.
std::uintptr_t NewHandleNumber();
template <class H>
H NewHandle() { return reinterpret_cast<H>(NewHandleNumber()); }
template <class H>
std::uintptr_t HandleNumber(H handle) { return reinterpret_cast<std::uintptr_t>(handle); }

// Empties the whole layer: windows, queue, timers, menus, drawing objects, resources, shell
// state and records (between tests).
void ResetLayer();

// The entry of a resource list with this id, or nullptr.
template <class T, class Id>
const T* ById(std::span<const T> list, Id id) {
  for (const T& entry : list)
    if (entry.id == id) return &entry;
  return nullptr;
}

QColor ColorOf(COLORREF color);
COLORREF ColorRefOf(const QColor& color);

// --- Text -------------------------------------------------------------------------------------
QString ToQ(std::wstring_view text);
std::wstring FromQ(const QString& text);
// Copies at most size - 1 characters and a terminator into buffer; returns the count copied.
LRESULT CopyTextOut(std::wstring_view text, WPARAM size, LPARAM buffer);
bool SameTextNoCase(std::wstring_view a, std::wstring_view b);

// --- Windows ----------------------------------------------------------------------------------
// Makes a window object (not yet a widget) and enters it in the table.
Window& NewWindow(std::wstring className);
// Every live window, in creation order.
std::vector<HWND> LiveWindows();
// Puts a new top-level window's widget on the device screen and a child's on its parent.
QWidget* ParentWidgetFor(const Window& window);
// Moves the window's widget to its rect (device coordinates for top-level windows).
void PlaceWidget(Window& window);
void RaiseTopLevel(Window& window);
// The window whose widget is (or contains) this widget, if any.
HWND WindowOfWidget(const QWidget* widget);
void BindWidget(Window& window, QWidget* widget);
// The screen origin of a window's client area.
POINT ClientOrigin(const Window& window);
// Default handling of messages every window understands (text, close, paint).
LRESULT DefaultMessage(Window& window, UINT msg, WPARAM wParam, LPARAM lParam);
// Sets the layer's focus as input moved it (no messages).
void NoteFocus(HWND hwnd);
// The window that key input is addressed to when nothing has the focus.
HWND KeyTargetWithoutFocus();
bool IsTopLevel(const Window& window);
// A top-level window of the program: of a registered class, owned by none.
bool IsProgramWindow(const Window& window);
// Destroys every window and empties the layer's state (tests).
void ResetWindows();
// Frees the objects of windows destroyed earlier; called only where no window code runs.
void ReleaseDeadWindows();

// The desktop window that shows the device screen below its title strip.
QWidget* DeviceScreen();
bool DeviceScreenExists();
// Installs the event filter that turns Qt key input into queued messages and notes tap points.
void InstallInputFilter();
// Prepares a new QApplication for the device: style, fonts, zoom.
void PrepareApplication();
QFont DefaultControlFont();

// --- Windows that paint themselves (registered classes and dialogs) ---------------------------
class CanvasWidget : public QWidget {
 public:
  CanvasWidget(HWND hwnd, QWidget* parent);
  HWND Hwnd() const { return hwnd_; }
  // The backing picture that WM_PAINT and GetDC draw into, the size of the client area.
  QPixmap& Surface();
  // A painter on the surface, shared while several drawing contexts are open.
  QPainter* AcquirePainter();
  void ReleasePainter();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  HWND hwnd_;
  QPixmap* surface_ = nullptr;
  QPainter* painter_ = nullptr;
  int painterUsers_ = 0;
  std::unique_ptr<QPixmap> surfaceStore_;
};
CanvasWidget* CanvasOf(HWND hwnd);
QColor BrushColor(HBRUSH brush, QColor fallback);

// --- The queue, timers and the clock ----------------------------------------------------------
// Queues a message made from input (key, mouse), with an optional closure that its dispatch
// runs instead of calling the window procedure.
void PostInput(HWND target, UINT msg, WPARAM wParam, LPARAM lParam,
               std::function<void(Window&)> handle, wchar_t character = 0);
// Whether GetMessageW would return something without waiting.
bool HasWork();
// Removes every queued message, timer and quit request.
void ResetQueue();
void RemoveTimersOf(HWND hwnd);
POINT LastInputPoint();
void SetLastInputPoint(POINT screenPoint);
// Modifier keys of the key input being handled (for GetKeyState and accelerators).
struct KeyModifiers { bool control = false; bool shift = false; bool alt = false; };
KeyModifiers CurrentKeyModifiers();

// The layer's clock: local civil time in milliseconds since 1970-01-01 00:00.
std::int64_t ClockNow();
void SetTestClock(std::int64_t localMs);  // from now on the clock only moves when set
void UseRealClock();
std::int64_t CivilToMs(int year, int month, int day, int hour, int minute, int second, int ms);
SYSTEMTIME MsToSystemTime(std::int64_t localMs);

// Modal calls: while one is open, timer ticks are held.
struct ModalScope {
  ModalScope();
  ~ModalScope();
};
bool ModalOpen();

// --- The test host -----------------------------------------------------------------------------
struct FileDialogRequest {
  bool save = false;
  HWND owner = nullptr;
  std::wstring title;
  std::vector<std::pair<std::wstring, std::wstring>> filters;
  std::wstring proposedName;
  DWORD flags = 0;
};
struct PopupItem {
  UINT command = 0;
  std::wstring text;
  bool separator = false;
  bool enabled = true;
};
class TestHost {
 public:
  virtual ~TestHost() = default;
  // The message loop has nothing to do: give control to the test until there is.
  virtual void Idle() = 0;
  virtual int MessageBox(HWND owner, const std::wstring& text, const std::wstring& caption,
                         UINT type) = 0;
  virtual std::optional<std::wstring> FileDialog(const FileDialogRequest& request) = 0;
  virtual std::optional<COLORREF> ColorDialog(COLORREF initial, DWORD flags) = 0;
  virtual UINT PopupMenu(HWND owner, POINT point, UINT flags,
                         const std::vector<PopupItem>& items) = 0;
};
void SetTestHost(TestHost* host);
TestHost* CurrentTestHost();

// --- What the program did that has no picture --------------------------------------------------
struct StartedProgramRecord {
  std::wstring application;
  std::wstring commandLine;
  std::vector<std::string> argv;
  std::int64_t processId = 0;  // once started for real
};
struct PlayedSoundRecord {
  std::wstring sound;
  DWORD flags = 0;
};
std::vector<StartedProgramRecord>& StartedPrograms();
// The device's alarm sound ("\windows\alarm2.wav"), a WAV file made here.
QByteArray AlarmSound();
std::vector<PlayedSoundRecord>& PlayedSounds();
const std::vector<HWND>& FlashedWindows();  // FlashWindow's calls, in order
bool InputPanelUp();
void ResetShell();

// --- Resources ----------------------------------------------------------------------------------
const ResourceTable* ResourcesOf(HINSTANCE instance);
QPixmap LoadImageResource(HINSTANCE instance, UINT id, bool icon);
void ResetResources();

// --- Menus (popup menus and the menu bar's drop-downs) ------------------------------------------
// Shows a popup menu of these items modally; returns the chosen command, 0 when dismissed.
UINT RunPopupMenu(HWND owner, POINT screenPoint, UINT flags, const std::vector<PopupItem>& items);
void ResetMenus();

// --- Modal windows -------------------------------------------------------------------------------
// What a message box of this type answers when it is closed without a choice.
int CancelAnswer(UINT type);
// Closes every modal window and popup that is open, innermost first, as its close or cancel
// button would: each modal call under them returns the answer a cancel gives.
void CloseModalWindows();

// --- Ending the program -------------------------------------------------------------------------
// Asks each top-level window of the program (of a registered class, owned by none) to close, as
// the desktop window's close button does; returns how many were asked.
int CloseProgramWindows();
// Makes SIGTERM, SIGHUP and SIGINT requests to end the program: called first thing in main.
// From the moment a signal arrives, on any thread and however busy the main thread is,
// ProgramEnding holds: CreateProcessW starts nothing and modal calls return their cancel answer.
void InstallTerminationHandlers();
// Carries out those requests on the main thread once the Qt application exists, in the next
// event loop that runs.
void WatchTerminationRequests();
// A termination request: closes the open modal windows, makes every later modal call return
// its cancel answer at once and every later CreateProcessW fail, and closes the program's
// windows (with none, ends the message loop). A second request while the program ends changes
// nothing.
void RequestProgramEnd();
bool ProgramEnding();  // a termination request has come
// Between tests: no request, nothing waiting in the pipe, and the termination signals back at
// the actions they had before InstallTerminationHandlers.
void ResetProgramEnding();
// Some ends come through exit() while WinMain runs (the display going away: Qt's exit(1), or
// EndIfDisplayGone's). Registers the exit handler that closes the records file at an exit() on
// the main thread; called first thing in main, on the main thread.
void CloseRecordsFileAtExit();
// The display going away ends the program as Qt ends it, with exit code 1, but only once the
// work in hand is done. Makes the X calls that work still makes (the busy pointer, a cursor, a
// title, a repaint) end nothing when the display has gone: Xlib's end at a broken connection is
// taken over on the Qt application's display, and a write into a connection that its server has
// closed fails instead of raising SIGPIPE. Called in main once the Qt application exists.
void InstallDisplayLossHandlers();
// Ends the program so (exit code 1) when the display is gone: the X connection is broken, or its
// server has closed its end; else returns at once, without blocking. Called before a program is
// started or a modal window shown, which a command may do long after the display went, with no
// event loop run since. The offscreen platform's display never goes.
void EndIfDisplayGone();

// --- Single instance ---------------------------------------------------------------------------
void ClaimInstance(Window& topLevel);    // a top-level window of a registered class was made
void ReleaseInstance(Window& topLevel);  // it is being destroyed
void ResetInstances();                   // every claim of this process released
HWND FindRemoteWindow(LPCWSTR className, LPCWSTR windowName);
bool BringRemoteForward(HWND remote);

// --- Drawing ------------------------------------------------------------------------------------
// A new bitmap (or icon) object holding the picture.
HBITMAP NewBitmapObject(const QPixmap& picture);
void ResetDrawingObjects();

// --- Controls of this layer ------------------------------------------------------------------
void RegisterStandardControlClasses();
std::unique_ptr<Control> MakeControl(const std::wstring& className);
// The menu bar is a window of this class.
inline constexpr const wchar_t* kMenuBarClass = L"menu_bar";
// Test hooks of the combo box: the user opens its list, (picks an item,) closes it.
void ComboUserOpen(HWND combo);
void ComboUserClose(HWND combo);
bool ComboUserSelect(HWND combo, int index);
// Test hooks of the menu bar.
QWidget* MenuBarButtonWidget(HWND menuBar, UINT command);
std::vector<std::wstring> MenuBarTooltips(HWND menuBar);
// Replays a key press that the input filter held back, to the widget it was meant for.
void ReplayKey(Window& window, const class QKeyEvent& event);

}  // namespace ce::detail
