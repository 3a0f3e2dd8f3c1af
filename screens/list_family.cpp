// The list screen of every record module: set-up, filters, refills, the row tap with its popup,
// New, Clear, Export, Cancel, Delete, View and the exports, all driven by ModuleScreenParams.
#include "screens/list_family.h"

#include "core/date_text.h"
#include "core/name_compare.h"
#include "platform/commctrl.h"
#include "screens/export_family.h"
#include "screens/family_controls.h"
#include "screens/form_family.h"
#include "screens/list_fill.h"
#include "screens/module_records.h"
#include "screens/module_table.h"
#include "screens/screens.h"

namespace qv {

int RecordViewModule = 0;

namespace {

constexpr int RowImageSize = 18;

// The rows the shown list holds, in list order; a row tap reads its pair from here.
ListRows ListShownRows;
// The row images of bitmap 105, made by the shown list's set-up and released with it.
HIMAGELIST RowImages;

// Popup command offsets from the module's ListCommandBase.
enum ListCommand { EditCommand, DeleteCommand, ViewCommand, RowHtml, RowText, RowCsv,
                   ListedHtml, ListedText, ListedCsv };

HWND ListViewOf(const ModuleScreenParams& m, HWND dialog) { return GetDlgItem(dialog, m.listViewId); }

// The choices of a filter: "All" and the fixed texts, or "All", "Unfiled" and the names of the
// filter's sources (a dependent filter takes only the source that its parent's choice picks).
void FillFilterChoices(const ListFilter& filter, HWND combo, const std::wstring& parentChoice) {
  SendMessageW(combo, CB_RESETCONTENT, 0, 0);
  if (filter.kind == FilterKind::Fixed) {
    SendMessageW(combo, CB_INSERTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(AllName));
    for (const wchar_t* item : filter.fixedItems)
      SendMessageW(combo, CB_INSERTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(item));
    return;
  }
  for (const NameSource& source : filter.sources)
    if (source.whenParent == nullptr || parentChoice == source.whenParent) AddSourceNames(combo, source);
  SendMessageW(combo, CB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(AllName));
  SendMessageW(combo, CB_INSERTSTRING, 1, reinterpret_cast<LPARAM>(UnfiledName));
}

bool IsDependent(const ListFilter& filter) {
  return filter.kind == FilterKind::DependentNames && filter.parentFilter >= 0;
}

// The box of the parent of a dependent filter.
HWND ParentBox(const ModuleScreenParams& m, HWND dialog, const ListFilter& filter) {
  return GetDlgItem(dialog, m.filters[static_cast<std::size_t>(filter.parentFilter)].controlId);
}

// A dependent filter follows its parent: emptied and hidden while the parent shows "All" (its
// first item), otherwise shown with the names of the chosen source and "All" selected.
void FollowParent(const ListFilter& filter, HWND combo, HWND parent) {
  if (SendMessageW(parent, CB_GETCURSEL, 0, 0) == 0) {
    SendMessageW(combo, CB_RESETCONTENT, 0, 0);
    ShowWindow(combo, SW_HIDE);
    return;
  }
  FillFilterChoices(filter, combo, ComboSelectedText(parent));
  SendMessageW(combo, CB_SETCURSEL, 0, 0);
  ShowWindow(combo, SW_SHOW);
}

// Refills the dependents of the filter whose box is `parentId` after its choice was made.
void RefillDependents(const ModuleScreenParams& m, HWND dialog, int parentId) {
  for (const ListFilter& filter : m.filters)
    if (IsDependent(filter) && m.filters[static_cast<std::size_t>(filter.parentFilter)].controlId == parentId)
      FollowParent(filter, GetDlgItem(dialog, filter.controlId), ParentBox(m, dialog, filter));
}

// Keeps the whole text of the chosen item as the filter's text, so that a long name lists its
// records; an empty box (a hidden dependent filter) keeps the remembered text.
void KeepFilterText(const ListFilter& filter, HWND combo) {
  if (SendMessageW(combo, CB_GETCOUNT, 0, 0) <= 0) return;
  *filter.text = ComboSelectedText(combo);
}

// Fills every filter and selects the remembered choices, keeping their texts. A parent comes
// before its dependents in the module's list of filters.
void SetUpFilters(const ModuleScreenParams& m, HWND dialog) {
  for (const ListFilter& filter : m.filters) {
    HWND combo = GetDlgItem(dialog, filter.controlId);
    if (IsDependent(filter))
      FollowParent(filter, combo, ParentBox(m, dialog, filter));
    else
      FillFilterChoices(filter, combo, L"");
    SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(*filter.index), 0);
    KeepFilterText(filter, combo);
  }
}

// ---- the date filter of the dated lists ----------------------------------------------------

enum DateFilterMode { AllDatesMode = 0, MonthMode = 1, DayMode = 2 };
constexpr std::size_t DateFilterTextLimit = 20;

bool HasDateFilter(const ModuleScreenParams& m) { return m.dateFilter.modeControlId != 0; }

// The picker for a mode: hidden under "All"; under "Month" or "Date" shown in that format, its
// date's text kept as the month or date text that the fill compares.
void PreparePicker(const DateFilter& d, HWND dialog, int mode) {
  HWND picker = GetDlgItem(dialog, d.pickerId);
  if (mode != MonthMode && mode != DayMode) {
    ShowWindow(picker, SW_HIDE);
    return;
  }
  ShowWindow(picker, SW_SHOW);
  SetPickerFormat(dialog, d.pickerId, mode == MonthMode ? MonthKeyFormat : DateTextFormat);
  const SYSTEMTIME date = PickerDate(dialog, d.pickerId);
  if (mode == MonthMode)
    *d.monthText = Leading(MonthKeyText(date), DateFilterTextLimit);
  else
    *d.dateText = Leading(DateText(date), DateFilterTextLimit);
}

// The picker in the month format on the remembered list date (today before one is kept), the
// mode box with the remembered mode, and the picker prepared for it.
void SetUpDateFilter(const ModuleScreenParams& m, HWND dialog) {
  if (!HasDateFilter(m)) return;
  const DateFilter& d = m.dateFilter;
  SetPickerFormat(dialog, d.pickerId, MonthKeyFormat);
  if (d.listDate && d.listDateSet && *d.listDateSet) SetPickerDate(dialog, d.pickerId, *d.listDate);
  HWND modes = GetDlgItem(dialog, d.modeControlId);
  SendMessageW(modes, CB_RESETCONTENT, 0, 0);
  for (const wchar_t* item : {AllName, L"Month", L"Date"})
    SendMessageW(modes, CB_INSERTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(item));
  SendMessageW(modes, CB_SETCURSEL, static_cast<WPARAM>(*d.mode), 0);
  PreparePicker(d, dialog, *d.mode);
}

void ReadDateMode(const ModuleScreenParams& m, HWND dialog) {
  if (!HasDateFilter(m)) return;
  *m.dateFilter.mode = static_cast<int>(SendDlgItemMessageW(dialog, m.dateFilter.modeControlId, CB_GETCURSEL, 0, 0));
  PreparePicker(m.dateFilter, dialog, *m.dateFilter.mode);
}

// "Month" or "Date" chosen in the mode box (the same mode again too): the picker goes back to
// the day on which the screen was created, which the hidden picker holds.
void DateModeChosen(const ModuleScreenParams& m, HWND dialog) {
  const DateFilter& d = m.dateFilter;
  LRESULT mode = SendDlgItemMessageW(dialog, d.modeControlId, CB_GETCURSEL, 0, 0);
  if (mode == MonthMode || mode == DayMode) SetPickerDate(dialog, d.pickerId, PickerDate(dialog, d.hiddenPickerId));
}

// New, Edit, View and Delete keep the picker's date for the next list of the run.
void KeepListDate(const ModuleScreenParams& m, HWND dialog) {
  const DateFilter& d = m.dateFilter;
  if (!HasDateFilter(m) || d.listDate == nullptr) return;
  *d.listDate = PickerDate(dialog, d.pickerId);
  if (d.listDateSet) *d.listDateSet = true;
}

// After Clear the mode box shows "Month" and the picker its month, the remembered mode and
// texts unchanged.
void ShowMonthMode(const ModuleScreenParams& m, HWND dialog) {
  if (!HasDateFilter(m)) return;
  SendDlgItemMessageW(dialog, m.dateFilter.modeControlId, CB_SETCURSEL, MonthMode, 0);
  ShowWindow(GetDlgItem(dialog, m.dateFilter.pickerId), SW_SHOW);
  SetPickerFormat(dialog, m.dateFilter.pickerId, MonthKeyFormat);
}

// Delete and Clear, whatever the answer: the module's next new record is numbered afresh.
void ResetNumberCounter(const ModuleScreenParams& m) {
  if (m.numberCounter) *m.numberCounter = 0;
}

void SetUpListView(const ModuleScreenParams& m, HWND listView) {
  CurrentListView = listView;
  ImageList_Destroy(RowImages);
  RowImages = ImageList_Create(RowImageSize, RowImageSize, ILC_COLOR, 1, 0);
  HBITMAP strip = LoadBitmapW(AppInstance, MAKEINTRESOURCEW(IDB_ROW_ICONS));
  ImageList_Add(RowImages, strip, nullptr);
  DeleteObject(strip);
  ListView_SetImageList(listView, RowImages, LVSIL_SMALL);
  int index = 0;
  for (const ListColumn& column : m.columns) {
    LVCOLUMNW lv;
    lv.mask = LVCF_TEXT | LVCF_WIDTH;
    lv.pszText = const_cast<LPWSTR>(column.title);
    lv.cx = column.width;
    ListView_InsertColumn(listView, index++, &lv);
  }
  LVCOLUMNW hidden;
  hidden.mask = LVCF_TEXT | LVCF_WIDTH;
  hidden.pszText = const_cast<LPWSTR>(L"");
  hidden.cx = 0;
  ListView_InsertColumn(listView, index, &hidden);
  ListView_SetExtendedListViewStyle(listView, LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP);
}

// Empties the list view and fills it with the rows that pass the remembered state.
void FillList(const ModuleScreenParams& m, HWND dialog, bool bySearch) {
  HWND listView = ListViewOf(m, dialog);
  ListView_DeleteAllItems(listView);
  FillModuleRows(m, bySearch, ListShownRows);
  const int columns = static_cast<int>(m.columns.size());
  for (std::size_t row = 0; row < ListShownRows.size(); ++row) {
    LVITEMW item;
    item.mask = LVIF_TEXT | LVIF_IMAGE;
    item.iItem = static_cast<int>(row);
    item.pszText = const_cast<LPWSTR>(ListShownRows.Cell(row, 0).data());
    item.iImage = m.rowIcon;
    int index = ListView_InsertItem(listView, &item);
    for (int cell = 1; cell < columns; ++cell)
      ListView_SetItemText(listView, index, cell, ListShownRows.Cell(row, cell).data());
    ListView_SetItemText(listView, index, columns, ListShownRows.Number(row).data());
  }
}

// Reads the filters, the search text and the date mode into the remembered state and fills the
// list again. An empty box (a hidden dependent filter) keeps its remembered choice.
void Refill(const ModuleScreenParams& m, HWND dialog) {
  for (const ListFilter& filter : m.filters) {
    HWND combo = GetDlgItem(dialog, filter.controlId);
    if (SendMessageW(combo, CB_GETCOUNT, 0, 0) <= 0) continue;
    *filter.index = static_cast<int>(SendMessageW(combo, CB_GETCURSEL, 0, 0));
    KeepFilterText(filter, combo);
  }
  *m.searchText = Leading(ItemText(dialog, m.searchEditId), RememberedTextLimit);
  if (m.searchLength) *m.searchLength = static_cast<int>(m.searchText->size());
  ReadDateMode(m, dialog);
  FillList(m, dialog, !m.searchText->empty());
}

BOOL SetUp(const ModuleScreenParams& m, HWND dialog) {
  FullScreenSetUp(dialog);
  SetUpDateFilter(m, dialog);
  SetUpFilters(m, dialog);
  SetUpListView(m, ListViewOf(m, dialog));
  FillList(m, dialog, false);
  SetDlgItemTextW(dialog, m.searchEditId, m.searchText->c_str());
  if (!LastFillReadWhole())
    ShowExclamation(dialog, SomeRecordsUnread);
  return TRUE;
}

// The point of the input being handled, in screen coordinates.
POINT TapPoint() {
  DWORD pos = GetMessagePos();
  POINT point;
  point.x = static_cast<short>(LOWORD(pos));
  point.y = static_cast<short>(HIWORD(pos));
  return point;
}

// Shows a popup of (offset, text) items, separated, with its top at the tap point and centred.
void ShowPopup(const ModuleScreenParams& m, HWND dialog, std::initializer_list<std::pair<int, const wchar_t*>> items) {
  HMENU menu = CreatePopupMenu();
  bool first = true;
  for (const auto& [offset, text] : items) {
    if (!first) AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    first = false;
    AppendMenuW(menu, MF_STRING, static_cast<UINT_PTR>(m.listCommandBase + offset), text);
  }
  POINT at = TapPoint();
  TrackPopupMenu(menu, TPM_CENTERALIGN | TPM_TOPALIGN, at.x, at.y, 0, dialog, nullptr);
  DestroyMenu(menu);
}

void RowTap(const ModuleScreenParams& m, HWND dialog) {
  HWND listView = ListViewOf(m, dialog);
  LVHITTESTINFO hit;
  hit.pt = TapPoint();
  ScreenToClient(listView, &hit.pt);
  int row = ListView_HitTest(listView, &hit);
  if (row < 0 || (hit.flags & LVHT_NOWHERE) || static_cast<std::size_t>(row) >= ListShownRows.size()) return;
  *m.selectedKey = ListShownRows.Cell(static_cast<std::size_t>(row), 0);
  *m.selectedNumber = ListShownRows.Number(static_cast<std::size_t>(row));
  ShowPopup(m, dialog, {{EditCommand, L"Edit"}, {DeleteCommand, L"Delete"}, {ViewCommand, L"View"},
                        {RowHtml, L"HTML"}, {RowText, L"Text"}, {RowCsv, L"CSV"}});
}

void EnableClearAndExport(const ModuleScreenParams& m, HWND dialog, bool enable) {
  EnableWindow(GetDlgItem(dialog, m.clearId), enable ? TRUE : FALSE);
  EnableWindow(GetDlgItem(dialog, m.exportId), enable ? TRUE : FALSE);
}

void Delete(const ModuleScreenParams& m, HWND dialog) {
  KeepListDate(m, dialog);
  if (AskYesNo(dialog, std::wstring(L"Do you want to delete the ") + m.thingWord + L" detail of '" +
                           *m.selectedKey + L"' ?")) {
    if (!DeleteModuleRecord(m)) ShowExclamation(dialog, L"The record could not be deleted.");
    Refill(m, dialog);
  }
  EnableClearAndExport(m, dialog, StoreHasRecords(m.storeName));
  ResetNumberCounter(m);
}

void Clear(const ModuleScreenParams& m, HWND dialog) {
  const bool yes =
      AskYesNo(dialog, std::wstring(L"Do you want to delete all the ") + m.capitalThingWord + L" details?");
  ResetNumberCounter(m);
  if (!yes) return;
  if (!ClearModuleRecords(m)) {
    ShowExclamation(dialog, L"The records could not be deleted.");
    return;
  }
  // Emptying the search edit refills from the filters as they stand; only then do the filters
  // show "All", so the remembered choices come back when the list is next created.
  SetDlgItemTextW(dialog, m.searchEditId, L"");
  *m.searchText = L"";
  if (m.searchLength) *m.searchLength = 0;
  ListView_DeleteAllItems(ListViewOf(m, dialog));
  ListShownRows = ListRows();
  for (const ListFilter& filter : m.filters) SendDlgItemMessageW(dialog, filter.controlId, CB_SETCURSEL, 0, 0);
  ShowMonthMode(m, dialog);
  EnableClearAndExport(m, dialog, false);
}

void Cancel(const ModuleScreenParams& m, HWND dialog) {
  SetDlgItemTextW(dialog, m.searchEditId, L"");
  ResetRememberedListState(m);
  RecordViewModule = 0;
  LowerInputPanel(dialog);
  DestroyWindow(dialog);
  ReturnHome();
}

void OpenForm(const ModuleScreenParams& m, HWND dialog, int mode) {
  KeepListDate(m, dialog);
  DestroyWindow(dialog);
  OpenModuleForm(m.moduleCode, mode);
}

// "View": the record view shows the selected pair and comes back to this list.
void View(const ModuleScreenParams& m, HWND dialog) {
  const ScreenRow* view = FindScreen(RecordViewDialogId);
  if (view == nullptr || view->procedure == nullptr) return;
  KeepListDate(m, dialog);
  RecordViewModule = m.moduleCode;
  DestroyWindow(dialog);
  OpenCatalogueScreen(RecordViewDialogId, MainWindow);
}

BOOL PopupCommand(const ModuleScreenParams& m, HWND dialog, int command) {
  switch (command - m.listCommandBase) {
    case EditCommand: OpenForm(m, dialog, 1); return TRUE;
    case DeleteCommand: Delete(m, dialog); return TRUE;
    case ViewCommand: View(m, dialog); return TRUE;
    case RowHtml: SelectedRecordExport(m, dialog, ExportFormat::Html); return TRUE;
    case RowText: SelectedRecordExport(m, dialog, ExportFormat::Text); return TRUE;
    case RowCsv: SelectedRecordExport(m, dialog, ExportFormat::Csv); return TRUE;
    case ListedHtml: ListedRecordsExport(m, dialog, ExportFormat::Html); return TRUE;
    case ListedText: ListedRecordsExport(m, dialog, ExportFormat::Text); return TRUE;
    case ListedCsv: ListedRecordsExport(m, dialog, ExportFormat::Csv); return TRUE;
  }
  return FALSE;
}

bool IsFilter(const ModuleScreenParams& m, int id) {
  for (const ListFilter& filter : m.filters)
    if (filter.controlId == id) return true;
  return false;
}

BOOL Command(const ModuleScreenParams& m, HWND dialog, int id, int code) {
  if (IsFilter(m, id)) {
    if (code != CBN_SELCHANGE && code != CBN_CLOSEUP) return FALSE;
    RefillDependents(m, dialog, id);
    Refill(m, dialog);
    return FALSE;
  }
  if (HasDateFilter(m) && id == m.dateFilter.modeControlId) {
    if (code != CBN_SELCHANGE && code != CBN_CLOSEUP) return FALSE;
    DateModeChosen(m, dialog);
    Refill(m, dialog);
    return FALSE;
  }
  if (id == m.searchEditId) {
    if (code == EN_CHANGE) Refill(m, dialog);
    return FALSE;
  }
  if (id == m.newId) {
    OpenForm(m, dialog, 0);
  } else if (id == m.clearId) {
    Clear(m, dialog);
  } else if (id == m.exportId) {
    ShowPopup(m, dialog, {{ListedHtml, L"HTML"}, {ListedText, L"Text"}, {ListedCsv, L"CSV"}});
  } else if (id == m.cancelId) {
    Cancel(m, dialog);
  } else {
    return PopupCommand(m, dialog, id);
  }
  return TRUE;
}

BOOL Notify(const ModuleScreenParams& m, HWND dialog, WPARAM wParam, LPARAM lParam) {
  const auto* header = reinterpret_cast<const NMHDR*>(lParam);
  if (HasDateFilter(m) && static_cast<int>(wParam) == m.dateFilter.pickerId) {
    if (header->code == DTN_DATETIMECHANGE || header->code == DTN_CLOSEUP || header->code == DTN_USERSTRINGW)
      Refill(m, dialog);
    return FALSE;
  }
  if (static_cast<int>(wParam) != m.listViewId) return FALSE;
  if (header->code == NM_CLICK) {
    RowTap(m, dialog);
    return FALSE;
  }
  return AnswerCustomDraw(dialog, wParam, lParam, m.listViewId, CustomDrawSubDetailsList);
}

}  // namespace

BOOL ModuleListProc(const ModuleScreenParams& m, HWND dialog, UINT message, WPARAM wParam,
                    LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: return SetUp(m, dialog);
    case WM_NOTIFY: return Notify(m, dialog, wParam, lParam);
    case WM_COMMAND: return Command(m, dialog, LOWORD(wParam), HIWORD(wParam));
    case WM_DESTROY:
      ImageList_Destroy(RowImages);
      RowImages = nullptr;
      ListShownRows = ListRows();
      ForgetListedRows();
      return FALSE;
  }
  return FALSE;
}

void ReturnHome() {
  EnableMenuBarButtons();
  OpenHomeScreen();
}

void OpenModuleList(int moduleCode, bool fromHome) {
  const ModuleScreenParams* m = FindModuleParams(moduleCode);
  if (m == nullptr) return ReturnHome();  // no module of that code
  if (fromHome) ResetListChoices(*m);
  OpenCatalogueScreen(m->listDialogId, MainWindow);
}

void ResetListChoices(const ModuleScreenParams& m) {
  for (const ListFilter& filter : m.filters) *filter.index = 0;
  if (m.dateFilter.mode) *m.dateFilter.mode = MonthMode;
}

void ResetRememberedListState(const ModuleScreenParams& m) {
  ResetListChoices(m);
  *m.searchText = L"";
  if (m.searchLength) *m.searchLength = 0;
}

void CloseModuleScreens(int moduleCode) {
  const ModuleScreenParams* m = FindModuleParams(moduleCode);
  if (m == nullptr) return;
  for (int dialogId : {m->listDialogId, m->formDialogId})
    if (const ScreenRow* row = FindScreen(dialogId)) DestroyWindow(*row->window);
}

}  // namespace qv
