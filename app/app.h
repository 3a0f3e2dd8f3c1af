// The main window's operations and what the main window calls of the reminders, the master
// password and the backup. The program-wide state it shares with the screens (the instance, the
// main window and its menu bar, the ids, the menu-bar switches) is in screens/program_state.h.
#pragma once
#include <string>

#include "platform/windows.h"
#include "screens/program_state.h"

namespace qv {

using namespace ce;

// The height of the menu bar, by which the main window is shortened after it is made.
constexpr int MenuBarHeight = 26;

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
void ReadMasterPassword();                // reads the stored password into MasterPasswordText
// The backup and the restore of the menu bar's "Synchronization" drop-down.
void BackupCommand(HWND owner);
void RestoreCommand(HWND owner);

}  // namespace qv
