// The Accounts module: its record's store, its run-long state, its ModuleScreenParams and the
// cascades that carry an account's rename or delete into the seven stores holding its name.
#pragma once
#include <string>
#include <vector>

#include "platform/types.h"
#include "screens/module_params.h"

namespace qv {

// The account form's and list's remembered state (lives for the whole run).
extern int AccountFormMode;                  // 0 new, 1 edit
extern std::wstring AccountSelectedName;     // the tapped row's name
extern std::wstring AccountSelectedNumber;   // the tapped row's RecordNumber
extern std::wstring AccountFormTeamName;
extern std::wstring AccountFormMemberName;
extern int AccountIndustryFilterIndex;       // 0 "All", 1 "Unfiled", then the industries
extern std::wstring AccountIndustryFilterText;
extern std::wstring AccountSearchText;
extern int AccountSearchLength;
extern std::vector<std::wstring> AccountRowKeyArray;     // the listed names, in list order
extern std::vector<std::wstring> AccountRowNumberArray;  // their RecordNumbers
extern std::vector<std::wstring> DeletedAccountNames;    // the names collected by Clear

// The fixed choices of the account type box, in their order.
extern const std::vector<const wchar_t*> AccountTypeNames;

extern const ModuleScreenParams AccountScreenParams;

// Writes the new name into every account field of the seven holding stores that holds the old
// name exactly (a task's related name only when its related type is "Account"). All or none:
// false when a write failed, and then nothing changed.
bool AccountRenameCascade(const std::wstring& oldName, const std::wstring& newName);
// Writes "Unfiled" into the same fields where they hold the name exactly. All or none.
bool AccountDeleteCascade(const std::wstring& name);

// The screen procedures of the account list (dialog 143) and the account form (dialog 142).
ce::BOOL AccountListDlgProc(ce::HWND dialog, ce::UINT message, ce::WPARAM wParam, ce::LPARAM lParam);
ce::BOOL AccountFormDlgProc(ce::HWND dialog, ce::UINT message, ce::WPARAM wParam, ce::LPARAM lParam);

}  // namespace qv
