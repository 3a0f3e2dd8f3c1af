// Start-up and the main window: WinMain and its message loop, the single-instance test, the
// records-file check, the main window with its menu bar, the menu-bar commands, the reminder
// tick, and the stop, which closes the records file however the program ends.
#include "app/app.h"
#include "app/color_scheme.h"
#include "app/reminders.h"
#include "platform/aygshell.h"
#include "platform/commctrl.h"
#include "screens/module_table.h"
#include "screens/screens.h"
#include "store/catalogue.h"
#include "store/store.h"

namespace qv {

namespace {

constexpr int ResourceTextLength = 100;

// The exit code of a start that ends before the message loop: 0 when a copy is running
// already, RecordsFileRefused when the records file cannot be used.
constexpr int RecordsFileRefused = 1;
int StartUpExitCode = 0;

// The eight tooltips, in button order.
const wchar_t* const MenuBarTooltips[] = {
    L"Tools", L"Synchronization", L"Reminder", L"Change Master Password",
    L"Color Settings", L"Help", L"About Quorvel Manager", L"Exit"};

// Handed to the shell with every setting change; never filled.
SHACTIVATEINFO ActivateInfo{};

// The first screen: the login when a password is set, else the reminder list when anything is
// due, else home with the timer started.
void OpenFirstScreen(HWND window) {
  if (!MasterPasswordText.empty()) {
    DisableMenuBarButtons();
    OpenCatalogueScreen(IDD_LOGIN, window);
    return;
  }
  DueReminderCount = 0;
  DueReminderScan();
  OpenReminderListOrHome();
}

LRESULT OnCreate(HWND window) {
  // The screens and the timer of this first message belong to this window: name it now.
  MainWindow = window;
  MenuBarWindow = CreateMainMenuBar(window);
  CommandBar_AddBitmap(MenuBarWindow, AppInstance, IDB_MENUBAR_IMAGES, 8, 16, 16);
  SendMessageW(MenuBarWindow, TB_SETTOOLTIPS, 8, reinterpret_cast<LPARAM>(MenuBarTooltips));
  OpenFirstScreen(window);
  return 0;
}

// A menu-bar command that leaves home for another screen.
void OpenFromHome(int dialogId) {
  if (!ScreenAvailable(dialogId)) return;  // not a screen of the catalogue
  DisableMenuBarButtons();
  DestroyWindow(HomeWindow);
  OpenCatalogueScreen(dialogId, MainWindow);
}

void ReminderCommand() {
  DueReminderCount = 0;
  DueReminderScan();
  if (DueReminderCount > 0) {
    DueReminderCount = 0;
    OpenFromHome(IDD_REMINDER_LIST);
    return;
  }
  MessageBoxW(MainWindow, L"No Reminder Message Today", L"Quorvel Manager",
              MB_OK | MB_ICONEXCLAMATION);
}

// Returns true when the command was handled here.
bool OnCommand(HWND window, UINT command) {
  switch (command) {
    case IDM_CATEGORY: OpenFromHome(IDD_CATEGORIES); return true;
    case IDM_INDUSTRY: OpenFromHome(IDD_INDUSTRIES); return true;
    case IDM_BACKUP: BackupCommand(window); return true;
    case IDM_RESTORE: RestoreCommand(window); return true;
    case IDM_REMINDER: ReminderCommand(); return true;
    case IDM_PASSWORD: OpenFromHome(IDD_CHANGE_PASSWORD); return true;
    case IDM_COLORS: OpenFromHome(IDD_COLOR_SCHEME); return true;
    case IDM_HELP: OpenFromHome(IDD_HELP); return true;
    case IDM_ABOUT: OpenFromHome(IDD_ABOUT); return true;
    case IDM_EXIT:
      DestroyWindow(window);
      PostQuitMessage(0);
      return true;
    case IDM_EXIT_KEY:
      SendMessageW(window, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(window));
      SendMessageW(window, WM_CLOSE, 0, 0);
      return true;
    default:
      return false;
  }
}

// A tick: an appointment alarm of this minute closes whatever screen is up and shows the
// reminder list, and the desktop calls the user to it.
void OnTick() {
  DueReminderCount = 0;
  DueAlarmScan();
  if (DueReminderCount == 0) return;
  DueReminderCount = 0;
  DisableMenuBarButtons();
  CloseEveryScreenButReminderList();
  OpenCatalogueScreen(IDD_REMINDER_LIST, MainWindow);
  FlashWindow(MainWindow, TRUE);
}

void OnPaint(HWND window) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  RECT client;
  GetClientRect(window, &client);
  wchar_t text[ResourceTextLength];
  LoadStringW(AppInstance, IDS_PAINTED, text, ResourceTextLength);
  DrawTextW(dc, text, -1, &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  EndPaint(window, &paint);
}

// Shortens the main window by the menu bar's height, keeping its top, left and width.
void FitMainWindowToMenuBar() {
  if (MenuBarWindow == nullptr) return;
  RECT rect;
  GetWindowRect(MainWindow, &rect);
  MoveWindow(MainWindow, rect.left, rect.top, rect.right - rect.left,
             rect.bottom - rect.top - MenuBarHeight, FALSE);
}

}  // namespace

HWND CreateMainMenuBar(HWND parent) {
  SHMENUBARINFO info{};
  info.cbSize = sizeof(info);
  info.hwndParent = parent;
  info.dwFlags = 0;
  info.nToolBarId = IDR_MENUBAR;
  info.hInstRes = AppInstance;
  info.nBmpId = 0;
  info.cBmpImages = 0;
  if (!SHCreateMenuBar(&info)) return nullptr;
  return info.hwndMB;
}

ATOM RegisterMainWindowClass(HINSTANCE instance, LPCWSTR className) {
  WNDCLASSW windowClass{};
  windowClass.style = CS_HREDRAW | CS_VREDRAW;
  windowClass.lpfnWndProc = MainWndProc;
  windowClass.cbClsExtra = 0;
  windowClass.cbWndExtra = 0;
  windowClass.hInstance = instance;
  windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(IDI_PROGRAM));
  windowClass.hCursor = nullptr;
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  windowClass.lpszMenuName = nullptr;
  windowClass.lpszClassName = className;
  return RegisterClassW(&windowClass);
}

// The records file must open, read and take writes before anything is read from it, written
// into it or shown: otherwise the user is told why and the program ends, rather than run on
// stores that only look empty.
bool RecordsFileUsable() {
  std::wstring problem = StoreFileProblem();
  // The check read the whole password store; what it holds tells whether a master password
  // guards the records, and a read that fails now is a failure all the same.
  if (problem.empty() && !ReadMasterPassword()) problem = L"the file is damaged";
  if (problem.empty()) return true;
  CloseStoreFile();
  std::wstring text = L"Quorvel cannot open its records file " + StoreFilePath() + L": " + problem + L".";
  MessageBoxW(nullptr, text.c_str(), L"Quorvel Manager", MB_OK | MB_ICONSTOP);
  StartUpExitCode = RecordsFileRefused;
  return false;
}

// A copy that finds another running leaves before it touches the records file, whose check
// could otherwise wait on the running copy's writes.
bool InitInstance(HINSTANCE instance, int showMode) {
  AppInstance = instance;
  wchar_t className[ResourceTextLength];
  wchar_t title[ResourceTextLength];
  LoadStringW(instance, IDS_CLASS, className, ResourceTextLength);
  LoadStringW(instance, IDS_TITLE, title, ResourceTextLength);

  HWND running = FindWindowW(className, title);
  if (running != nullptr) {
    SetForegroundWindow(running);  // with the windows it owns
    return false;
  }
  // This copy holds the claim on the device folder now: what a restore, backup or export that
  // was killed part-way left there goes, so that it takes no room from the next one.
  SweepLeftoverFiles();
  if (!RecordsFileUsable()) return false;
  BringInColorScheme();
  RegisterMainWindowClass(instance, className);
  MainWindow = CreateWindowExW(0, className, title, WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT,
                               CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance, nullptr);
  if (MainWindow == nullptr) return false;
  FitMainWindowToMenuBar();
  ShowWindow(MainWindow, showMode);
  UpdateWindow(MainWindow);
  return true;
}

LRESULT MainWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      return OnCreate(window);
    case WM_COMMAND:
      if (OnCommand(window, LOWORD(wParam))) return 0;
      break;
    case WM_TIMER:
      OnTick();
      return 0;
    case WM_PAINT:
      OnPaint(window);
      return 0;
    case WM_SETTINGCHANGE:
      SHHandleWMSettingChange(window, wParam, lParam, &ActivateInfo);
      return 0;
    case WM_DESTROY:
      DestroyWindow(MenuBarWindow);
      PostQuitMessage(0);
      return 0;
    default:
      break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

void UseProgramScreens() {
  UseScreenCatalogue(ScreenCatalogue);
  UseModuleTable(ModuleTable);
}

}  // namespace qv

// The process entry, called by the run-time start-up; the previous instance and the command
// line are not used. Returns 0 when another copy is running, non-zero when the records file
// cannot be used, else the quit message's code. The records file is closed before it returns,
// so that the file alone holds every record and no log is left beside it.
int WinMain(ce::HINSTANCE instance, ce::HINSTANCE, ce::LPWSTR, int showMode) {
  using namespace qv;
  UseProgramScreens();
  INITCOMMONCONTROLSEX controls{};
  controls.dwSize = sizeof(controls);
  controls.dwICC = ICC_DATE_CLASSES;
  InitCommonControlsEx(&controls);
  if (!InitInstance(instance, showMode)) {
    CloseStoreFile();  // open when the main window could not be made after the check
    return StartUpExitCode;
  }

  HACCEL accelerators = LoadAcceleratorsW(instance, MAKEINTRESOURCEW(IDR_ACCELERATORS));
  CreateWinMainStores();

  // The accelerators are the main window's, whichever window the key is addressed to, so that
  // Ctrl+Q ends the program from every screen. No dialog keyboard handling: no Tab or Enter
  // moves between the controls of a screen.
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0)) {
    if (!TranslateAcceleratorW(MainWindow, accelerators, &message)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }
  ReleaseRowFont();
  CloseStoreFile();
  return static_cast<int>(message.wParam);
}
