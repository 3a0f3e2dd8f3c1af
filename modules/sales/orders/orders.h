// The Orders module: its run-long state, its fixed lists, its ModuleScreenParams and the
// cascades that carry an order's changed or deleted subject into the tasks related to it.
#pragma once
#include <string>
#include <vector>

#include "platform/types.h"
#include "screens/module_params.h"

namespace qv {

// The order form's and list's remembered state (lives for the whole run).
extern int OrderFormMode;                   // 0 new, 1 edit
extern std::wstring OrderSelectedSubject;   // the tapped row's subject
extern std::wstring OrderSelectedNumber;    // the tapped row's RecordNumber
extern std::wstring OrderFormTeamName;
extern std::wstring OrderFormMemberName;
extern int OrderNumberCounter;              // the loaded number of an edit; 0 after Delete, Clear
extern int OrderAccountFilterIndex;         // 0 "All", 1 "Unfiled", then the accounts
extern std::wstring OrderAccountFilterText;
extern int OrderProductFilterIndex;         // 0 "All", 1 "Unfiled", then the products
extern std::wstring OrderProductFilterText;
extern int OrderDateMode;                   // 0 "All", 1 "Month", 2 "Date"
extern std::wstring OrderMonthFilterText;   // the list picker's date as "MMMM yyyy"
extern std::wstring OrderDateFilterText;    // the list picker's date as "MM/dd/yyyy"
extern ce::SYSTEMTIME OrderListDate;        // the list picker's date, kept while the list is closed
extern bool OrderListDateSet;               // false until New, Edit, View or Delete keeps one
extern std::wstring OrderSearchText;
extern int OrderSearchLength;
extern std::vector<std::wstring> OrderRowKeyArray;     // the listed sort keys, in list order
extern std::vector<std::wstring> OrderRowNumberArray;  // their RecordNumbers
extern std::vector<std::wstring> DeletedOrderSubjects; // the subjects collected by Clear

// "Shipped", "Ordered", "Quoted": the status box's choices, in this order.
extern const std::vector<const wchar_t*> OrderStatusNames;
// "Taxable", "Non-Taxable": the tax class box's choices, in this order.
extern const std::vector<const wchar_t*> TaxClassNames;

// The purchase date picker's display: five blanks, then the day as the other pickers show it.
inline constexpr const wchar_t* PurchaseDatePickerFormat = L"     ddd, MMM dd, yyyy";

extern const ModuleScreenParams OrderScreenParams;

// Writes the new subject into the related name of every task of related type "Order" whose
// related name is the old subject exactly. All or none: false when a write failed, and then
// nothing changed.
bool OrderRenameCascade(const std::wstring& oldSubject, const std::wstring& newSubject);
// Writes "Unfiled" into the same related names where they hold the subject exactly. All or none.
bool OrderDeleteCascade(const std::wstring& subject);

// The screen procedures of the order list (dialog 162) and the order form (dialog 163).
ce::BOOL OrderListDlgProc(ce::HWND dialog, ce::UINT message, ce::WPARAM wParam, ce::LPARAM lParam);
ce::BOOL OrderFormDlgProc(ce::HWND dialog, ce::UINT message, ce::WPARAM wParam, ce::LPARAM lParam);

}  // namespace qv
