// The list screen family: one screen procedure for the list of every record module, driven by
// the module's ModuleScreenParams. Each module's own procedure (AccountListDlgProc, ...) only
// hands its params to ModuleListProc.
#pragma once
#include "platform/windows.h"
#include "screens/module_params.h"

namespace qv {

// The ModuleCode whose records the record view shows; set by "View", 0 after "Cancel".
extern int RecordViewModule;

// The dialog of the record view that "View" opens.
inline constexpr int RecordViewDialogId = 141;

ce::BOOL ModuleListProc(const ModuleScreenParams& module, ce::HWND dialog, ce::UINT message,
                        ce::WPARAM wParam, ce::LPARAM lParam);

// Creates the module's list screen as the one shown screen. From home, every remembered filter
// choice first goes back to "All" (and the date mode to "Month"); the search text stays.
void OpenModuleList(int moduleCode, bool fromHome);
// Enables the menu-bar buttons and opens the home screen (the caller has left its screen).
void ReturnHome();
// What home does before it opens a list: every remembered filter choice back to "All" and the
// date mode to "Month"; the search text and the list date stay.
void ResetListChoices(const ModuleScreenParams& module);
// Forgets the list's remembered choices: every filter back to "All", the date mode to "Month",
// the search text emptied (the list's Cancel, and the form's Cancel when it leaves for home).
void ResetRememberedListState(const ModuleScreenParams& module);
// Destroys the module's list and form screens where they are open, saving nothing.
void CloseModuleScreens(int moduleCode);

}  // namespace qv
