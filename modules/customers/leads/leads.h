// The Leads module: its run-long state, its status list, its ModuleScreenParams and the
// cascades that carry a lead's rename or delete into the tasks related to it.
#pragma once
#include <string>
#include <vector>

#include "platform/types.h"
#include "screens/module_params.h"

namespace qv {

// The lead form's and list's remembered state (lives for the whole run).
extern int LeadFormMode;                  // 0 new, 1 edit
extern std::wstring LeadSelectedName;     // the tapped row's full name
extern std::wstring LeadSelectedNumber;   // the tapped row's RecordNumber
extern std::wstring LeadFormTeamName;
extern std::wstring LeadFormMemberName;
extern int LeadAccountFilterIndex;        // 0 "All", 1 "Unfiled", then the accounts
extern std::wstring LeadAccountFilterText;
extern std::wstring LeadSearchText;
extern int LeadSearchLength;
extern std::vector<std::wstring> LeadRowKeyArray;     // the listed full names, in list order
extern std::vector<std::wstring> LeadRowNumberArray;  // their RecordNumbers
extern std::vector<std::wstring> DeletedLeadNames;    // the full names collected by Clear

// "- None -" first, then the statuses, kept in this order; the box also takes typed text.
extern const std::vector<const wchar_t*> LeadStatusNames;

extern const ModuleScreenParams LeadScreenParams;

// Writes the new full name into the related name of every task of related type "Lead" that
// holds the old one exactly. All or none: false when a write failed, and then nothing changed.
bool LeadRenameCascade(const std::wstring& oldName, const std::wstring& newName);
// Writes "Unfiled" there instead. All or none.
bool LeadDeleteCascade(const std::wstring& name);

// The screen procedures of the lead list (dialog 144) and the lead form (dialog 145).
ce::BOOL LeadListDlgProc(ce::HWND dialog, ce::UINT message, ce::WPARAM wParam, ce::LPARAM lParam);
ce::BOOL LeadFormDlgProc(ce::HWND dialog, ce::UINT message, ce::WPARAM wParam, ce::LPARAM lParam);

}  // namespace qv
