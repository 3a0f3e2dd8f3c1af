// The record view screen (dialog 141): the caption of the module named by RecordViewModule,
// the labelled rows of the record its list handed over, painted in the "View Page" colours,
// and "Close" back to that list with its remembered filters and search text.
#include "screens/list_family.h"
#include "screens/module_table.h"
#include "screens/screens.h"
#include "view/record_view.h"

namespace qv {

namespace {

// The two untitled columns: labels and values.
constexpr int LabelColumnWidth = 97;
constexpr int ValueColumnWidth = 200;

void InsertColumn(HWND list, int index, int width) {
  LVCOLUMNW column;
  column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT;
  column.fmt = LVCFMT_LEFT;
  column.cx = width;
  column.pszText = const_cast<LPWSTR>(L"");
  ListView_InsertColumn(list, index, &column);
}

void InsertRow(HWND list, int index, const ViewRowText& row) {
  LVITEMW item;
  item.mask = LVIF_TEXT;
  item.iItem = index;
  item.pszText = const_cast<LPWSTR>(row.label.c_str());
  ListView_InsertItem(list, &item);
  ListView_SetItemText(list, index, 1, row.value.c_str());
}

// The key and number that the module's list took from the tapped row; none for a module whose
// list is not part of the program.
void HandedOverPair(int moduleCode, std::wstring& key, std::wstring& number) {
  const ModuleScreenParams* module = FindModuleParams(moduleCode);
  if (module == nullptr || module->selectedKey == nullptr || module->selectedNumber == nullptr) return;
  key = *module->selectedKey;
  number = *module->selectedNumber;
}

BOOL SetUp(HWND dialog) {
  FullScreenSetUp(dialog);
  HWND list = GetDlgItem(dialog, IDC_VIEW_LIST);
  CurrentListView = list;
  InsertColumn(list, 0, LabelColumnWidth);
  InsertColumn(list, 1, ValueColumnWidth);
  ListView_DeleteAllItems(list);
  ListView_SetExtendedListViewStyle(list, LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP);

  const RecordViewLayout* layout = FindRecordViewLayout(RecordViewModule);
  SetDlgItemTextW(dialog, IDC_VIEW_CAPTION, layout != nullptr ? layout->caption : L"");
  std::wstring key, number;
  HandedOverPair(RecordViewModule, key, number);
  int index = 0;
  for (const ViewRowText& row : RecordViewRows(RecordViewModule, key, number)) InsertRow(list, index++, row);
  return TRUE;
}

// Back to the list that opened the view, as it was left: no from-home reset.
void Close(HWND dialog) {
  DestroyWindow(dialog);
  OpenModuleList(RecordViewModule, false);
}

}  // namespace

BOOL RecordViewDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      return SetUp(dialog);
    case WM_NOTIFY:
      return AnswerCustomDraw(dialog, wParam, lParam, IDC_VIEW_LIST, CustomDrawViewPage);
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDC_VIEW_CLOSE:
          if (HIWORD(wParam) != BN_CLICKED) return FALSE;
          Close(dialog);
          return TRUE;
      }
      return FALSE;
  }
  return FALSE;
}

}  // namespace qv
