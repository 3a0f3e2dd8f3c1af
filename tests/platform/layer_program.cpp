// The small program on the layer that the layer tests drive (see layer_program.h).
#include "tests/platform/layer_program.h"

#include <map>

namespace layer {
namespace {
#include "tests/platform/layer_pictures.xpm"

// Positions and sizes are in dialog units, not pixels. The styles are part of what the tests
// expect: CBS_SORT orders the list, CBS_LOWERCASE and ES_LOWERCASE lower what is typed, and only
// the multi-line edit takes a typed line break. The two picture statics name their image by
// resource id in the last field.
const DLGITEMTEMPLATEW kAllItems[] = {
    {WC_STATICW, L"Name ", kLabel, WS_VISIBLE, 4, 4, 30, 8},
    {WC_EDITW, L"", kEdit, WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 36, 2, 60, 12},
    {WC_EDITW, L"", kPassword, WS_VISIBLE | WS_BORDER | ES_PASSWORD, 100, 2, 55, 12},
    {WC_EDITW, L"", kLowerEdit, WS_VISIBLE | WS_BORDER | ES_LOWERCASE, 36, 16, 60, 12},
    {WC_COMBOBOXW, L"", kList, WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_SORT, 100, 16, 55, 60},
    {WC_COMBOBOXW, L"", kEditableCombo, WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWN | CBS_LOWERCASE, 36, 30, 119, 60},
    {WC_EDITW, L"", kMultiEdit, WS_VISIBLE | WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_WANTRETURN, 4, 46, 151, 30},
    {WC_BUTTONW, L"Save", kButton, WS_VISIBLE | BS_PUSHBUTTON, 4, 80, 40, 14},
    {WC_BUTTONW, L"Remind me", kCheck, WS_VISIBLE | BS_AUTOCHECKBOX, 50, 81, 60, 12},
    {WC_STATICW, L"", kPicture, WS_VISIBLE | SS_BITMAP, 4, 98, 12, 8, kSmallBitmap},
    {WC_STATICW, L"", kIconStatic, WS_VISIBLE | SS_ICON, 20, 98, 12, 12, kIcon},
    {WC_STATICW, L"A label long enough that it has to wrap onto a second line.", kWrapped,
     WS_VISIBLE | SS_LEFT, 36, 98, 119, 18},
};
// The item count is taken from the array, so a control added above is picked up without a change
// here.
const DLGTEMPLATEW kAllControls{WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
                                0, 0, 0, 159, 163, L"Layer", 8, L"MS Sans Serif", kAllItems,
                                static_cast<int>(std::size(kAllItems))};

const DLGITEMTEMPLATEW kNextItems[] = {
    {WC_BUTTONW, L"Back", kNextButton, WS_VISIBLE | BS_PUSHBUTTON, 60, 140, 40, 14},
};
// The item count is written by hand here, so a second item in kNextItems needs this 1 changed as
// well.
const DLGTEMPLATEW kNext{WS_POPUP | WS_VISIBLE | DS_SETFONT, 0, 0, 0, 159, 163, L"Layer", 8,
                         L"MS Sans Serif", kNextItems, 1};

const DialogResource kDialogs[] = {{kAllControlsDialog, &kAllControls}, {kNextDialog, &kNext}};
// LayerWinMain loads 3 as the window class and 1 as the title, both to find a running instance and
// to create the window. String 2 is what WM_PAINT draws.
const StringResource kStrings[] = {{1, L"Layer"}, {2, L"Layer painted"}, {3, L"LayerClass"}};
// Ctrl+Q gives command 1, on which MainProc closes the window. Nothing in MainProc handles 40003,
// so Ctrl+A ends in DefWindowProcW.
const ACCEL kAccelTable[] = {{FVIRTKEY | FCONTROL, 'A', 40003}, {FVIRTKEY | FCONTROL, 'Q', 1}};
const AcceleratorResource kAccels[] = {{kAccelerators, kAccelTable}};
const ImageResource kBitmaps[] = {{kSmallBitmap, kSmallXpm}, {kMenuBarBitmap, kStripXpm}};
const ImageResource kIcons[] = {{kIcon, kIconXpm}};
const MenuItemResource kToolsItems[] = {{kCategory, L"Category"}, {0, nullptr}, {kIndustry, L"Industry"}};
const PopupMenuResource kPopups[] = {{kToolsItems}};
const MenuResource kMenus[] = {{kMenuBar, kPopups}};
// The order is shared with the tool tips set in WM_CREATE: Tools, Reminder, Exit. Only the first
// button drops down a menu; the others carry NOMENU.
const MenuBarButtonResource kButtons[] = {
    {0, kToolsButton, TBSTATE_ENABLED, TBSTYLE_DROPDOWN | TBSTYLE_AUTOSIZE, L"", 0},
    {1, kReminder, TBSTATE_ENABLED, TBSTYLE_BUTTON | TBSTYLE_AUTOSIZE, L"", NOMENU},
    {2, kExit, TBSTATE_ENABLED, TBSTYLE_BUTTON | TBSTYLE_AUTOSIZE, L"", NOMENU},
};
const MenuBarResource kMenuBars[] = {{kMenuBar, kMenuBar, kButtons}};
const ResourceTable kTable{kDialogs, kStrings, kAccels, kBitmaps, kIcons, kMenus, kMenuBars};

// A message without an entry here is not logged at all. Several tests compare the whole log, so a
// new entry can add lines they do not expect.
const std::map<UINT, const char*> kMessageNames = {
    {WM_CREATE, "WM_CREATE"},   {WM_DESTROY, "WM_DESTROY"},   {WM_CLOSE, "WM_CLOSE"},
    {WM_COMMAND, "WM_COMMAND"}, {WM_NOTIFY, "WM_NOTIFY"},     {WM_TIMER, "WM_TIMER"},
    {WM_PAINT, "WM_PAINT"},     {WM_INITDIALOG, "WM_INITDIALOG"}, {WM_KEYDOWN, "WM_KEYDOWN"},
    {WM_CHAR, "WM_CHAR"},       {WM_LBUTTONDOWN, "WM_LBUTTONDOWN"}, {WM_ACTIVATE, "WM_ACTIVATE"},
};
// A code without an entry is logged as "code" and its number. Tests rely on that too, for example
// on "code 0" for a check box click.
const std::map<WORD, const char*> kCodeNames = {
    {EN_CHANGE, "EN_CHANGE"},         {CBN_SELCHANGE, "CBN_SELCHANGE"}, {CBN_CLOSEUP, "CBN_CLOSEUP"},
    {CBN_DROPDOWN, "CBN_DROPDOWN"},   {CBN_EDITCHANGE, "CBN_EDITCHANGE"},
};

}  // namespace

std::vector<std::string> Log;
std::function<bool(HWND, UINT, WPARAM, LPARAM)> ScreenHook;
std::function<bool(HWND, UINT, WPARAM, LPARAM)> MainHook;
HWND MainWindow, MenuBarWindow, ScreenWindow;
// Set at the start of LayerWinMain and left alone by Reset. OpenScreen and MainProc load their
// resources through it, so they need LayerWinMain to have run first.
static HINSTANCE AppInstance;

const ResourceTable& Resources() { return kTable; }

// Builds one log line, or returns an empty string for a message that is not to be logged. A
// WM_COMMAND whose wParam has 1001 in the low word and EN_CHANGE in the high word, sent to
// "screen", gives "screen WM_COMMAND 1001 EN_CHANGE".
std::string Describe(const char* who, UINT msg, WPARAM wParam) {
  auto name = kMessageNames.find(msg);
  if (name == kMessageNames.end()) return {};
  std::string line = std::string(who) + " " + name->second;
  if (msg == WM_COMMAND) {
    line += " " + std::to_string(LOWORD(wParam));
    auto code = kCodeNames.find(HIWORD(wParam));
    line += code != kCodeNames.end() ? std::string(" ") + code->second
                                     : " code " + std::to_string(HIWORD(wParam));
  }
  // For WM_TIMER, wParam is the timer's id, so timer 1 of the main window gives "main WM_TIMER 1".
  if (msg == WM_TIMER) line += " " + std::to_string(wParam);
  return line;
}

// Returns copies, which stay valid when the log is cleared later. The match is on any substring,
// so "WM_COMMAND 1" would also find a line for command 1001.
std::vector<std::string> LogWith(const std::string& part) {
  std::vector<std::string> out;
  for (const auto& line : Log)
    if (line.find(part) != std::string::npos) out.push_back(line);
  return out;
}

// Dropping the hooks matters because they may refer to locals of a finished test. The window
// handles are only forgotten; the windows are not destroyed here.
void Reset() {
  Log.clear();
  ScreenHook = nullptr;
  MainHook = nullptr;
  MainWindow = MenuBarWindow = ScreenWindow = nullptr;
}

BOOL CALLBACK ScreenProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  // Logged before the hook runs, so a message the hook handles is still in the log, ahead of lines
  // the hook adds itself.
  if (std::string line = Describe("screen", msg, wParam); !line.empty()) Log.push_back(line);
  // A hook that returns true for WM_INITDIALOG also skips the full-screen setup below.
  if (ScreenHook && ScreenHook(dialog, msg, wParam, lParam)) return TRUE;
  if (msg == WM_INITDIALOG) {
    SHINITDLGINFO info{SHIDIM_FLAGS, dialog, SHIDIF_SIZEDLGFULLSCREEN | SHIDIF_SIPDOWN};
    SHInitDialog(&info);
    return TRUE;
  }
  return FALSE;
}

// Creates a modeless dialog from the template with this id. Every screen gets ScreenProc, so all
// of them log as "screen". WM_INITDIALOG arrives before this returns, when the caller does not
// have the handle yet, and storing the handle is left to the caller.
HWND OpenScreen(WORD dialogId, HWND owner) {
  HWND h = CreateDialogIndirectParamW(
      AppInstance,
      (LPCDLGTEMPLATEW)LockResource(LoadResource(AppInstance, FindResourceW(AppInstance, MAKEINTRESOURCEW(dialogId), RT_DIALOG))),
      owner, ScreenProc, 0);
  return h;
}

static LRESULT CALLBACK MainProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (std::string line = Describe("main", msg, wParam); !line.empty()) Log.push_back(line);
  // Returning true for WM_CREATE would leave the program without its menu bar and its first
  // screen.
  if (MainHook && MainHook(hwnd, msg, wParam, lParam)) return 0;
  switch (msg) {
    case WM_CREATE: {
      SHMENUBARINFO mbi{};
      mbi.cbSize = sizeof(mbi);
      mbi.hwndParent = hwnd;
      mbi.nToolBarId = kMenuBar;
      mbi.hInstRes = AppInstance;
      // Stays null when the menu bar cannot be made; LayerWinMain checks this before it makes room
      // for the bar.
      MenuBarWindow = SHCreateMenuBar(&mbi) ? mbi.hwndMB : nullptr;
      CommandBar_AddBitmap(MenuBarWindow, AppInstance, kMenuBarBitmap, 3, 16, 16);
      // Static, so the array outlives this handler. Its three entries match the count passed with
      // it.
      static LPCWSTR tips[] = {L"Tools", L"Reminder", L"Exit"};
      SendMessageW(MenuBarWindow, TB_SETTOOLTIPS, 3, reinterpret_cast<LPARAM>(tips));
      ScreenWindow = OpenScreen(kAllControlsDialog, hwnd);
      return 0;
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == 1) {  // Ctrl+Q
        SendMessageW(hwnd, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(hwnd));
        // MainProc has no case for WM_CLOSE, so DefWindowProcW destroys the window. That brings
        // WM_DESTROY, which posts the quit message and ends the loop.
        SendMessageW(hwnd, WM_CLOSE, 0, 0);
        return 0;
      }
      if (LOWORD(wParam) == kExit) {
        DestroyWindow(hwnd);
        PostQuitMessage(0);
        return 0;
      }
      return DefWindowProcW(hwnd, msg, wParam, lParam);
    case WM_PAINT: {
      PAINTSTRUCT ps;
      // BeginPaint also marks the window as painted; without it WM_PAINT would keep coming back.
      HDC dc = BeginPaint(hwnd, &ps);
      RECT r;
      GetClientRect(hwnd, &r);
      wchar_t text[100];
      LoadStringW(AppInstance, 2, text, 100);
      DrawTextW(dc, text, -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_DESTROY:
      DestroyWindow(MenuBarWindow);
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(hwnd, msg, wParam, lParam);
  }
}

int WINAPI LayerWinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int show) {
  AppInstance = instance;
  wchar_t className[100], title[100];
  LoadStringW(instance, 3, className, 100);
  LoadStringW(instance, 1, title, 100);
  // When a window with this class and title exists, it is brought to the front and this run ends
  // before it registers or creates anything.
  if (HWND other = FindWindowW(className, title)) {
    SetForegroundWindow(other);
    return 0;
  }
  WNDCLASSW wc{};
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = MainProc;
  wc.hInstance = instance;
  wc.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(kIcon));
  wc.hbrBackground = (HBRUSH)GetStockObject(WHITE_BRUSH);
  wc.lpszClassName = className;
  RegisterClassW(&wc);
  // WM_CREATE runs inside this call, so MenuBarWindow and ScreenWindow are already set when it
  // returns, while MainWindow still has its old value during that time.
  MainWindow = CreateWindowExW(0, className, title, WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT,
                               CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance, nullptr);
  if (!MainWindow) return 0;
  if (MenuBarWindow) {
    RECT r;
    GetWindowRect(MainWindow, &r);
    // Position and width stay as they are; only the bottom edge moves up, by 26 pixels, to leave
    // room for the menu bar.
    MoveWindow(MainWindow, r.left, r.top, r.right - r.left, r.bottom - r.top - 26, FALSE);
  }
  ShowWindow(MainWindow, show);
  UpdateWindow(MainWindow);
  HACCEL accelerators = LoadAcceleratorsW(instance, MAKEINTRESOURCEW(kAccelerators));
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0)) {
    // The command goes to the window the key was addressed to, not to the main window: Ctrl+Q in
    // an edit reaches the edit and closes nothing. A key taken here skips TranslateMessage, so it
    // never becomes a typed character.
    if (!TranslateAcceleratorW(msg.hwnd, accelerators, &msg)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }
  // GetMessageW returned 0 for WM_QUIT, whose wParam is the exit code given to PostQuitMessage.
  return static_cast<int>(msg.wParam);
}

}  // namespace layer
