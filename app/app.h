// Program-wide state of the running program and the main window's operations: the instance,
// the main window and its menu bar, the switching of the menu-bar buttons, the reminder timer,
// and the services of the reminders and the master password that the main window calls.
#pragma once
#include <string>

#include "platform/windows.h"

namespace qv {

using namespace ce;

extern HINSTANCE AppInstance;  // kept by InitInstance before anything else
extern HWND MainWindow;        // the main window; owner of every screen
extern HWND MenuBarWindow;     // the menu bar; none when the shell made none

// The one timer of the program: id 1 of the main window, ticking as WM_TIMER messages.
constexpr UINT_PTR ReminderTimer = 1;
// The height of the menu bar, by which the main window is shortened after it is made.
constexpr int MenuBarHeight = 26;

// Resource ids of the program (strings, icon, menu bar, accelerators, bitmaps).
constexpr UINT IDS_TITLE = 1;        // window title
constexpr UINT IDS_PAINTED = 2;      // the word the main window paints
constexpr UINT IDS_CLASS = 3;        // window class name
constexpr UINT IDI_PROGRAM = 101;
constexpr UINT IDR_MENUBAR = 102;
constexpr UINT IDR_ACCELERATORS = 3;
constexpr UINT IDB_HOME_ICONS = 104;
constexpr UINT IDB_ROW_ICONS = 105;
constexpr UINT IDB_MENUBAR_IMAGES = 106;
constexpr UINT IDB_SEARCH_MARK = 107;

// Menu-bar and accelerator command ids.
constexpr UINT IDM_EXIT_KEY = 1;      // Ctrl+Q
constexpr UINT IDM_HELP = 9;
constexpr UINT IDM_NOTHING = 40003;   // Ctrl+A: no window gives it a meaning
constexpr UINT IDM_EXIT = 40004;
constexpr UINT IDM_TOOLS = 40012;
constexpr UINT IDM_CATEGORY = 40013;
constexpr UINT IDM_INDUSTRY = 40014;
constexpr UINT IDM_ABOUT = 40015;
constexpr UINT IDM_PASSWORD = 40018;
constexpr UINT IDM_SYNC = 40021;
constexpr UINT IDM_BACKUP = 40024;
constexpr UINT IDM_RESTORE = 40025;
constexpr UINT IDM_COLORS = 40026;
constexpr UINT IDM_REMINDER = 40029;

bool InitInstance(HINSTANCE instance, int showMode);
ATOM RegisterMainWindowClass(HINSTANCE instance, LPCWSTR className);
HWND CreateMainMenuBar(HWND parent);
LRESULT MainWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The seven buttons that work only while the home screen is up (all but "Exit").
void EnableMenuBarButtons();
void DisableMenuBarButtons();

// About and Help.
BOOL AboutDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
BOOL HelpDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// What the main window uses of the reminders and the master password.
extern int DueReminderCount;              // due reminders found by the last scan
extern int ReminderListShown;             // 1 once a reminder list has been closed
extern std::wstring MasterPasswordText;   // "" when no master password is set
void DueReminderScan();                   // counts every kind of due reminder
void DueAlarmScan();                      // counts the appointment alarms of this minute
bool ReadMasterPassword();                // reads the stored password into MasterPasswordText
// The backup and the restore of the menu bar's "Synchronization" drop-down.
void BackupCommand(HWND owner);
void RestoreCommand(HWND owner);

}  // namespace qv
