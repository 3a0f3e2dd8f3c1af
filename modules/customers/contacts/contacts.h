// The Contacts module: its run-long state, its ModuleScreenParams and the cascades that carry a
// contact's rename or delete into the quotes, tasks, appointments, products and orders that
// hold its full name.
#pragma once
#include <string>
#include <vector>

#include "platform/types.h"
#include "screens/module_params.h"

namespace qv {

// The contact form's and list's remembered state (lives for the whole run).
extern int ContactFormMode;                  // 0 new, 1 edit
extern std::wstring ContactSelectedName;     // the tapped row's full name
extern std::wstring ContactSelectedNumber;   // the tapped row's RecordNumber
extern std::wstring ContactFormTeamName;
extern std::wstring ContactFormMemberName;
extern int ContactAccountFilterIndex;        // 0 "All", 1 "Unfiled", then the accounts
extern std::wstring ContactAccountFilterText;
extern std::wstring ContactSearchText;
extern int ContactSearchLength;
extern std::vector<std::wstring> ContactRowKeyArray;     // the listed full names, in list order
extern std::vector<std::wstring> ContactRowNumberArray;  // their RecordNumbers
extern std::vector<std::wstring> DeletedContactNames;    // the full names collected by Clear

extern const ModuleScreenParams ContactScreenParams;

// Writes the new full name into every contact field of quotes (billing and shipping), tasks,
// appointments, products and orders (billing and shipping) that holds the old one exactly.
// All or none: false when a write failed, and then nothing changed.
bool ContactRenameCascade(const std::wstring& oldName, const std::wstring& newName);
// Empties the same fields where they hold the name exactly. All or none.
bool ContactDeleteCascade(const std::wstring& name);

// The screen procedures of the contact list (dialog 106) and the contact form (dialog 105).
ce::BOOL ContactListDlgProc(ce::HWND dialog, ce::UINT message, ce::WPARAM wParam, ce::LPARAM lParam);
ce::BOOL ContactFormDlgProc(ce::HWND dialog, ce::UINT message, ce::WPARAM wParam, ce::LPARAM lParam);

}  // namespace qv
