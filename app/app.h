// The main window's operations and what the main window calls of the reminders, the master
// password and the backup, and the ids only it uses. The program-wide state it shares with the
// screens (the instance, the main window and its menu bar, the ids they use, the menu-bar
// switches) is in screens/program_state.h.
#pragma once
#include <span>
#include <string>

#include "platform/windows.h"
#include "screens/module_params.h"
#include "screens/program_state.h"
#include "screens/screens.h"

namespace qv {

using namespace ce;

// Resource ids that only the main window uses (strings, icon, menu bar, accelerators, bitmaps).
// The bitmaps that screens draw are in screens/program_state.h.
constexpr UINT IDS_TITLE = 1;        // window title
constexpr UINT IDS_PAINTED = 2;      // the word the main window paints
constexpr UINT IDS_CLASS = 3;        // window class name
constexpr UINT IDI_PROGRAM = 101;
constexpr UINT IDR_MENUBAR = 102;
constexpr UINT IDR_ACCELERATORS = 3;
constexpr UINT IDB_MENUBAR_IMAGES = 106;
constexpr UINT IDB_SEARCH_MARK = 107;

// The menu-bar and accelerator commands that only the main window handles; the seven switched
// buttons' ids are in screens/program_state.h.
constexpr UINT IDM_EXIT_KEY = 1;      // Ctrl+Q
constexpr UINT IDM_NOTHING = 40003;   // Ctrl+A: no window gives it a meaning
constexpr UINT IDM_EXIT = 40004;
constexpr UINT IDM_CATEGORY = 40013;
constexpr UINT IDM_INDUSTRY = 40014;
constexpr UINT IDM_BACKUP = 40024;
constexpr UINT IDM_RESTORE = 40025;

// The height of the menu bar, by which the main window is shortened after it is made.
constexpr int MenuBarHeight = 26;

// The program's wiring: the 32 screens (app/catalogue.cpp) and the modules that the families
// drive (app/module_table.cpp).
extern const std::span<const ScreenRow> ScreenCatalogue;
extern const std::span<const ModuleScreenParams* const> ModuleTable;
// Hands them to the screen framework. WinMain does so first; whatever finds a screen or a module
// before WinMain runs (a benchmark filling the stores) does so itself.
void UseProgramScreens();

bool InitInstance(HINSTANCE instance, int showMode);
ATOM RegisterMainWindowClass(HINSTANCE instance, LPCWSTR className);
HWND CreateMainMenuBar(HWND parent);
LRESULT MainWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// About and Help.
BOOL AboutDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
BOOL HelpDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// What the main window uses of the reminders and the master password.
extern int DueReminderCount;              // due reminders found by the last scan
extern std::wstring MasterPasswordText;   // "" when no master password is set
void DueReminderScan();                   // counts every kind of due reminder
void DueAlarmScan();                      // counts the appointment alarms of this minute
bool ReadMasterPassword();                // reads the stored password into MasterPasswordText
// The backup and the restore of the menu bar's "Synchronization" drop-down.
void BackupCommand(HWND owner);
void RestoreCommand(HWND owner);

}  // namespace qv
