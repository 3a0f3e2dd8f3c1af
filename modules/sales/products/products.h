// The Products module: its run-long state, its ModuleScreenParams and the cascades that carry a
// product's rename or delete into the quotes and orders naming it.
#pragma once
#include <string>
#include <vector>

#include "platform/types.h"
#include "screens/module_params.h"

namespace qv {

// The product form's and list's remembered state (lives for the whole run).
extern int ProductFormMode;                 // 0 new, 1 edit
extern std::wstring ProductSelectedName;    // the tapped row's name
extern std::wstring ProductSelectedNumber;  // the tapped row's RecordNumber
extern std::wstring ProductFormTeamName;
extern std::wstring ProductFormMemberName;
extern int ProductNumberCounter;            // set back to 0 by the list's Delete and Clear
extern int ProductCategoryFilterIndex;      // 0 "All", 1 "Unfiled", then the categories
extern std::wstring ProductCategoryFilterText;
extern std::wstring ProductSearchText;
extern int ProductSearchLength;
extern std::vector<std::wstring> ProductRowKeyArray;     // the listed names, in list order
extern std::vector<std::wstring> ProductRowNumberArray;  // their RecordNumbers
extern std::vector<std::wstring> DeletedProductNames;    // the names collected by Clear

extern const ModuleScreenParams ProductScreenParams;

// Writes the new name into the product of every quote and every order that holds the old name
// exactly. All or none: false when a write failed, and then nothing changed.
bool ProductRenameCascade(const std::wstring& oldName, const std::wstring& newName);
// Writes "Unfiled" there instead. All or none.
bool ProductDeleteCascade(const std::wstring& name);

// The screen procedures of the product list (dialog 161) and form (dialog 158).
ce::BOOL ProductListDlgProc(ce::HWND dialog, ce::UINT message, ce::WPARAM wParam, ce::LPARAM lParam);
ce::BOOL ProductFormDlgProc(ce::HWND dialog, ce::UINT message, ce::WPARAM wParam, ce::LPARAM lParam);

}  // namespace qv
