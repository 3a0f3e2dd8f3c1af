// The Opportunities module: its run-long state, its fixed lists, its ModuleScreenParams and the
// cascades that carry an opportunity's rename or delete into the tasks and quotes naming it.
#pragma once
#include <string>
#include <vector>

#include "platform/types.h"
#include "screens/module_params.h"

namespace qv {

// The opportunity form's and list's remembered state (lives for the whole run).
extern int OpportunityFormMode;                 // 0 new, 1 edit
extern std::wstring OpportunitySelectedName;    // the tapped row's name
extern std::wstring OpportunitySelectedNumber;  // the tapped row's RecordNumber
extern std::wstring OpportunityFormTeamName;
extern std::wstring OpportunityFormMemberName;
extern int OpportunityNumberCounter;            // set back to 0 by the list's Delete and Clear
extern int OpportunityAccountFilterIndex;       // 0 "All", 1 "Unfiled", then the accounts
extern std::wstring OpportunityAccountFilterText;
extern std::wstring OpportunitySearchText;
extern int OpportunitySearchLength;
extern std::vector<std::wstring> OpportunityRowKeyArray;     // the listed names, in list order
extern std::vector<std::wstring> OpportunityRowNumberArray;  // their RecordNumbers
extern std::vector<std::wstring> DeletedOpportunityNames;    // the names collected by Clear

// The fixed choices of the type and sales-stage boxes, in their order; both take typed text.
extern const std::vector<const wchar_t*> OpportunityTypeNames;
extern const std::vector<const wchar_t*> SalesStageNames;

extern const ModuleScreenParams OpportunityScreenParams;

// Writes the new name into every task of related type "Opportunity" whose related name is the
// old name exactly, then into every quote whose opportunity is the old name exactly. All or
// none: false when a write failed, and then nothing changed.
bool OpportunityRenameCascade(const std::wstring& oldName, const std::wstring& newName);
// Writes "" into the quotes' opportunity, then "Unfiled" into the tasks' related name, where
// they hold the name exactly. All or none.
bool OpportunityDeleteCascade(const std::wstring& name);

// The screen procedures of the opportunity list (dialog 146) and form (dialog 147).
ce::BOOL OpportunityListDlgProc(ce::HWND dialog, ce::UINT message, ce::WPARAM wParam, ce::LPARAM lParam);
ce::BOOL OpportunityFormDlgProc(ce::HWND dialog, ce::UINT message, ce::WPARAM wParam, ce::LPARAM lParam);

}  // namespace qv
