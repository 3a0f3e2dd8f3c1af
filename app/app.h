// The main window's operations and what the main window calls of the reminders, the master
// password and the backup. The program-wide state it shares with the screens (the instance, the
// main window and its menu bar, the ids, the menu-bar switches) is in screens/program_state.h.
#pragma once
#include <string>

#include "platform/windows.h"
#include "screens/module_params.h"
#include "screens/program_state.h"
#include "screens/screens.h"

namespace qv {

using namespace ce;

// The height of the menu bar, by which the main window is shortened after it is made.
constexpr int MenuBarHeight = 26;

// The program's wiring: the 32 screens (app/catalogue.cpp) and the modules that the families
// drive (app/module_table.cpp).
constexpr int ScreenCount = 32;
extern const ScreenRow ScreenCatalogue[ScreenCount];
constexpr int ModuleCount = 10;
extern const ModuleScreenParams* const ModuleTable[ModuleCount];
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
