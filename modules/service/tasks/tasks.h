// The Tasks module: its run-long state, its priority, status and related-type lists and its
// ModuleScreenParams. No other store holds a task's subject, so it has no cascades; the related
// record that a task names is kept in step by the cascades of the five related modules.
#pragma once
#include <string>
#include <vector>

#include "platform/types.h"
#include "screens/module_params.h"

namespace qv {

// The task form's and list's remembered state (lives for the whole run).
extern int TaskFormMode;                   // 0 new, 1 edit
extern std::wstring TaskSelectedSubject;   // the tapped row's subject
extern std::wstring TaskSelectedNumber;    // the tapped row's RecordNumber
extern std::wstring TaskFormTeamName;
extern std::wstring TaskFormMemberName;
extern int TaskNumberCounter;              // set back to 0 by the list's Delete and Clear
extern int TaskTypeFilterIndex;            // 0 "All", then the five related types
extern std::wstring TaskTypeFilterText;
extern int TaskNameFilterIndex;            // 0 "All", 1 "Unfiled", then the chosen type's names
extern std::wstring TaskNameFilterText;
extern std::wstring TaskSearchText;
extern int TaskSearchLength;
extern std::vector<std::wstring> TaskRowKeyArray;     // the listed subjects, in list order
extern std::vector<std::wstring> TaskRowNumberArray;  // their RecordNumbers

// "High", "Medium", "Low"; the box opens with none chosen and also takes typed text.
extern const std::vector<const wchar_t*> TaskPriorityNames;
// The statuses; the box opens with none chosen and also takes typed text.
extern const std::vector<const wchar_t*> TaskStatusNames;
// "- Select -" (stored as "Type": no related record), then the five related types.
extern const std::vector<const wchar_t*> RelatedTypeNames;

extern const ModuleScreenParams TaskScreenParams;

// The screen procedures of the task list (dialog 153) and the task form (dialog 154).
ce::BOOL TaskListDlgProc(ce::HWND dialog, ce::UINT message, ce::WPARAM wParam, ce::LPARAM lParam);
ce::BOOL TaskFormDlgProc(ce::HWND dialog, ce::UINT message, ce::WPARAM wParam, ce::LPARAM lParam);

}  // namespace qv
