// The Cases module: its run-long state, its priority and status lists and its
// ModuleScreenParams. No other store holds a case's subject, so it has no cascades.
#pragma once
#include <string>
#include <vector>

#include "platform/types.h"
#include "screens/module_params.h"

namespace qv {

// The case form's and list's remembered state (lives for the whole run).
extern int CaseFormMode;                   // 0 new, 1 edit
extern std::wstring CaseSelectedSubject;   // the tapped row's subject
extern std::wstring CaseSelectedNumber;    // the tapped row's RecordNumber
extern std::wstring CaseFormTeamName;
extern std::wstring CaseFormMemberName;
extern int CaseNumberCounter;              // set back to 0 by the list's Delete and Clear
extern int CaseAccountFilterIndex;         // 0 "All", 1 "Unfiled", then the accounts
extern std::wstring CaseAccountFilterText;
extern std::wstring CaseSearchText;
extern int CaseSearchLength;
extern std::vector<std::wstring> CaseRowKeyArray;     // the listed subjects, in list order
extern std::vector<std::wstring> CaseRowNumberArray;  // their RecordNumbers

// "High", "Medium", "Low"; the box opens with none chosen and also takes typed text.
extern const std::vector<const wchar_t*> CasePriorityNames;
// "- None -" first, then the statuses; the box also takes typed text.
extern const std::vector<const wchar_t*> CaseStatusNames;

extern const ModuleScreenParams CaseScreenParams;

// The screen procedures of the case list (dialog 151) and the case form (dialog 152).
ce::BOOL CaseListDlgProc(ce::HWND dialog, ce::UINT message, ce::WPARAM wParam, ce::LPARAM lParam);
ce::BOOL CaseFormDlgProc(ce::HWND dialog, ce::UINT message, ce::WPARAM wParam, ce::LPARAM lParam);

}  // namespace qv
