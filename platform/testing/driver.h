// The test driver: what a test uses instead of a stylus. It runs the program's real WinMain on a
// stack of its own (on the main thread, so Qt stays on one thread); whenever the program's
// message loop has nothing left to do, control comes back to the test. Every action queues real
// input (through the Qt widgets) and pumps messages until the program is idle again. Modal calls
// (message boxes, file and colour dialogs, popup menus) take the next answer that the test
// queued; an unexpected one fails the test with its text and returns a cancel-like result.
//
// Each Driver gives its test a fresh device folder (XDG_DATA_HOME), the offscreen Qt platform,
// a clean layer and the layer's clock set to a fixed moment; only the test moves that clock.
//
//   ce::test::Driver driver;
//   driver.Start(WinMain, ProgramResources());
//   driver.AnswerMessageBox(IDYES);
//   driver.Tap(screen, 1042);                       // runs until the program is idle
//   EXPECT_EQ(driver.MessageBoxes().back().text, L"Do you want to ...");
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/resources.h"
#include "platform/windows.h"

class QWidget;

namespace ce::test {

using WinMainFunction = int (*)(HINSTANCE, HINSTANCE, LPWSTR, int);

struct ShownMessageBox {
  HWND owner = nullptr;
  std::wstring caption;
  std::wstring text;
  UINT type = 0;
  int answer = 0;
  UINT Icon() const { return type & MB_ICONMASK; }
  UINT Buttons() const { return type & MB_TYPEMASK; }
};

struct FileFilter {
  std::wstring name;
  std::wstring pattern;
};
struct ShownFileDialog {
  bool save = false;
  HWND owner = nullptr;
  std::wstring title;
  std::vector<FileFilter> filters;
  std::wstring proposedName;  // what the path buffer held on entry
  DWORD flags = 0;
  std::optional<std::wstring> answer;  // none: cancelled
};

struct ShownColorDialog {
  COLORREF initial = 0;
  DWORD flags = 0;
  std::optional<COLORREF> answer;  // none: cancelled
};

struct MenuEntry {
  UINT command = 0;
  std::wstring text;
  bool separator = false;
  bool enabled = true;
};
struct ShownPopupMenu {
  HWND owner = nullptr;
  POINT point;  // screen point of the call
  UINT flags = 0;
  std::vector<MenuEntry> items;
  UINT chosen = 0;  // 0: dismissed
};

struct StartedProgram {
  std::wstring application;
  std::wstring commandLine;
  std::vector<std::string> argv;  // what runs on this machine; empty when nothing could
  std::int64_t processId = 0;     // of the process started for real; 0 when none was
};

struct PlayedSound {
  std::wstring sound;
  DWORD flags = 0;
};

class Driver {
 public:
  Driver();
  ~Driver();
  Driver(const Driver&) = delete;
  Driver& operator=(const Driver&) = delete;
  // The driver of the running test (there is one at a time).
  static Driver& Current();

  // --- The program ---------------------------------------------------------------------------
  // Binds the resources to a new instance handle, calls winMain with it on the program's own
  // stack and returns when the program is idle or has ended.
  void Start(WinMainFunction winMain, const ResourceTable& resources);
  // An instance handle for tests that create windows themselves, without a WinMain.
  HINSTANCE UseResources(const ResourceTable& resources);
  HINSTANCE Instance() const;
  bool ProgramRunning() const;
  std::optional<int> ExitCode() const;  // once WinMain has returned
  const std::filesystem::path& DeviceFolder() const;  // $XDG_DATA_HOME/quorvel

  // Dispatches messages (and runs due timers) until nothing is left to do.
  void Pump();

  // --- Input (each queues the input through Qt, then pumps) ----------------------------------
  void Tap(HWND window);                       // at the window's centre
  void Tap(HWND dialog, int controlId);
  void TapAt(HWND window, POINT clientPoint);  // e.g. a list row, a painted swatch
  void Type(std::wstring_view text);           // into the focused control, key by key
  void PressKey(UINT virtualKey, bool control = false, bool shift = false);
  void PickComboItem(HWND combo, int index);   // open, pick, close
  void PickComboItem(HWND combo, std::wstring_view itemText);
  void OpenCloseCombo(HWND combo);             // open and close without a change
  void TapMenuBarButton(UINT command);
  // Taps a drop-down button of the menu bar and picks the item with that command.
  void TapMenuBarItem(UINT buttonCommand, UINT itemCommand);

  // --- Answers to the next modal calls, in order ---------------------------------------------
  // `whileOpen` runs while the call is open (e.g. to advance the clock).
  void AnswerMessageBox(int result, std::function<void()> whileOpen = {});
  void AnswerSaveFile(const std::wstring& path, std::function<void()> whileOpen = {});
  void AnswerOpenFile(const std::wstring& path, std::function<void()> whileOpen = {});
  void CancelFileDialog(std::function<void()> whileOpen = {});
  void AnswerColor(COLORREF color, std::function<void()> whileOpen = {});
  void CancelColor(std::function<void()> whileOpen = {});
  void AnswerPopupMenu(UINT command, std::function<void()> whileOpen = {});
  void DismissPopupMenu(std::function<void()> whileOpen = {});
  size_t PendingAnswers() const;
  // From now on modal calls show their real windows instead of taking answers: each window,
  // once the window system shows it, is handed to `whileShown` (which may look at it, click in
  // it or close it), and is cancelled afterwards if it is still open.
  void ShowModalWindows(std::function<void(QWidget* window)> whileShown);

  // --- Programs ----------------------------------------------------------------------------------
  // From now on CreateProcessW really starts the programs it maps (and fails where they cannot
  // be started), instead of only recording them. A device path whose file name is
  // `selfExecutable`'s (Quorvel.exe for .../quorvel) starts `selfExecutable`, e.g. the real
  // program's executable; left empty, that is this test program's own executable.
  void StartProgramsForReal(const std::filesystem::path& selfExecutable = {});

  // --- Ending ------------------------------------------------------------------------------------
  // Does at once what a termination signal (SIGTERM, SIGHUP, SIGINT) does in the real program:
  // open modal windows close with their cancel answer, later modal calls return it at once, and
  // the program's windows are asked to close (with none, the message loop is asked to end). The
  // program takes the request when it next runs (Pump). Until the driver ends, the layer stays
  // ending.
  void RequestTermination();
  // Sends this process a real termination signal, as a desktop session does, and returns once the
  // layer's handler (installed here until the driver ends) has taken it: from now on the layer
  // knows of the request (no program starts, no modal call shows), and the program carries it
  // out when its message loop next runs (Pump). Sent from a hook that runs while the program
  // works (a modal call's `whileOpen`), it arrives while the program is busy.
  void SendTerminationSignal(int number);

  // --- What the program showed and did -------------------------------------------------------
  const std::vector<ShownMessageBox>& MessageBoxes() const;
  const std::vector<ShownFileDialog>& FileDialogs() const;
  const std::vector<ShownColorDialog>& ColorDialogs() const;
  const std::vector<ShownPopupMenu>& PopupMenus() const;
  const std::vector<StartedProgram>& StartedPrograms() const;
  const std::vector<PlayedSound>& Sounds() const;
  // The windows the program asked the desktop to call the user to (FlashWindow), in order.
  const std::vector<HWND>& FlashedWindows() const;

  // --- Reading the screen ---------------------------------------------------------------------
  std::wstring Text(HWND window) const;  // WM_GETTEXT, whatever its length
  std::wstring Text(HWND dialog, int controlId) const;
  bool Enabled(HWND window) const;
  bool Visible(HWND window) const;  // shown, with every parent
  bool Checked(HWND checkBox) const;
  HWND Focus() const;
  std::pair<int, int> Selection(HWND edit) const;  // start, end
  std::vector<std::wstring> ComboItems(HWND combo) const;
  int ComboSelection(HWND combo) const;
  bool InputPanelUp() const;
  HWND MenuBar() const;  // the live menu bar, if any
  bool MenuBarButtonEnabled(UINT command) const;
  std::vector<std::wstring> MenuBarTooltips() const;
  // The visible top-level windows, topmost first (screens above the main window).
  std::vector<HWND> TopLevelWindows() const;
  // The topmost visible dialog (the screen shown), or none.
  HWND ShownDialog() const;
  std::wstring ClassName(HWND window) const;

  // --- The clock and the timers ---------------------------------------------------------------
  void SetClock(const SYSTEMTIME& time);
  void SetClock(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
  // Moves the clock forward and pumps: every timer that fell due ticks once (ticks that a
  // jump passes over are not queued up, as with a busy machine); step for each tick.
  void AdvanceClock(DWORD milliseconds);
  SYSTEMTIME Clock() const;

  // --- The picture ----------------------------------------------------------------------------
  // Saves the device screen (the 240 x 294 area below the title strip) at zoom 2.
  bool SavePng(const std::filesystem::path& file) const;

  // --- For the drivers of further controls ----------------------------------------------------
  static QWidget* WidgetOf(HWND window);
  // Sends a press and a release of the left button at a point of a widget (the deepest child
  // there receives it), as the mouse would.
  static void SendClick(QWidget* widget, int x, int y);

  // --- Waiting on a real window system --------------------------------------------------------
  // Runs Qt's event loop until `done` holds, a minute at most; whether it holds.
  static bool WaitFor(const std::function<bool()>& done);
  // Waits until the window system shows a window, and lets the window draw itself there.
  static bool WaitUntilShown(QWidget* window);

  struct State;

 private:
  std::unique_ptr<State> state_;
};

}  // namespace ce::test
