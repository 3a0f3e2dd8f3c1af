// The lookup screen family: a sorted list of names with a row popup, one name field, "Add"
// (read "Modify" while renaming) and "Cancel". One procedure serves the four screens; every
// difference between them comes from their LookupScreenParams.
#include <string>
#include <vector>

#include "core/record_number.h"
#include "reference/lookup.h"
#include "screens/family_controls.h"

namespace qv {

namespace {

constexpr int NameLimit = 50;
constexpr int TitleColumnWidth = 240;
constexpr int RowImageSize = 18;
constexpr const wchar_t* MessageCaption = L"Quorvel Manager";

LookupRow Selection(const LookupScreenParams& screen) {
  return {*screen.selectedName, *screen.selectedHidden};
}

// The whole text of a cell, however long: a name or number brought by a restore may be longer
// than any typed one, and a shortened text would no longer find its record.
std::wstring ListItemText(HWND list, int row, int column) {
  std::vector<wchar_t> text(64);
  for (;;) {
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = text.data();
    item.cchTextMax = static_cast<int>(text.size());
    auto copied = static_cast<std::size_t>(SendMessageW(
        list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item)));
    if (copied + 1 < text.size()) return std::wstring(text.data(), copied);
    text.resize(text.size() * 2);
  }
}

// The name field's text, at most the 50 characters it accepts.
std::wstring NameFieldText(const LookupScreenParams& screen, HWND dialog) {
  wchar_t text[NameLimit + 1] = L"";
  GetDlgItemTextW(dialog, screen.nameFieldId, text, NameLimit + 1);
  return text;
}

void SelectWholeName(const LookupScreenParams& screen, HWND dialog) {
  HWND field = GetDlgItem(dialog, screen.nameFieldId);
  SetFocus(field);
  SendMessageW(field, EM_SETSEL, 0, -1);
}

void AddColumn(HWND list, int index, const std::wstring& title, int width) {
  LVCOLUMNW column{};
  column.mask = LVCF_TEXT | LVCF_WIDTH;
  column.cx = width;
  column.pszText = const_cast<LPWSTR>(title.c_str());
  SendMessageW(list, LVM_INSERTCOLUMNW, static_cast<WPARAM>(index),
               reinterpret_cast<LPARAM>(&column));
}

void GiveRowImages(HWND list) {
  HIMAGELIST images = ImageList_Create(RowImageSize, RowImageSize, ILC_COLOR, 1, 0);
  HBITMAP strip = LoadBitmapW(AppInstance, MAKEINTRESOURCEW(IDB_ROW_ICONS));
  ImageList_Add(images, strip, nullptr);
  DeleteObject(strip);
  SendMessageW(list, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(images));
}

// Empties the list and fills it with every row of the screen's scope that can be read, in name
// order. False when the store could not be read whole.
bool FillLookupList(const LookupScreenParams& screen, HWND list) {
  SendMessageW(list, LVM_DELETEALLITEMS, 0, 0);
  std::vector<LookupRow> rows;
  const bool whole = ReadLookupRows(*screen.layout, *screen.scope, rows);
  int position = 0;
  for (const LookupRow& row : rows) {
    LVITEMW item{};
    item.mask = LVIF_TEXT | (screen.rowIcon >= 0 ? LVIF_IMAGE : 0);
    item.iItem = position;
    item.iImage = screen.rowIcon;
    item.pszText = const_cast<LPWSTR>(row.name.c_str());
    SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    item.iSubItem = 1;
    item.pszText = const_cast<LPWSTR>(row.hidden.c_str());
    SendMessageW(list, LVM_SETITEMTEXTW, static_cast<WPARAM>(position),
                 reinterpret_cast<LPARAM>(&item));
    ++position;
  }
  SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP);
  return whole;
}

void Refill(const LookupScreenParams& screen, HWND dialog) {
  FillLookupList(screen, GetDlgItem(dialog, screen.listViewId));
}

// Back to add mode. Teams also forgets the number of the team it was renaming.
void EnterAddMode(const LookupScreenParams& screen) {
  *screen.editMode = 0;
  if (screen.addResetsCounter) *screen.numberCounter = L"0";
}

// Every opening begins in add mode, also after a rename was left unfinished when the screen was
// closed from outside, so that a later "Add" never renames.
BOOL OnInitDialog(const LookupScreenParams& screen, HWND dialog) {
  FullScreenSetUp(dialog);
  RaiseInputPanel(dialog);
  SendDlgItemMessageW(dialog, screen.nameFieldId, EM_LIMITTEXT, NameLimit, 0);
  CurrentListView = GetDlgItem(dialog, screen.listViewId);
  if (screen.rowIcon >= 0) GiveRowImages(CurrentListView);
  AddColumn(CurrentListView, 0, screen.columnTitle ? screen.columnTitle : *screen.scope,
            TitleColumnWidth);
  AddColumn(CurrentListView, 1, L"", 0);
  EnterAddMode(screen);
  // As a module list does, the screen tells on opening that its list lacks records that could
  // not be read; an add, rename or delete on such a store says that nothing was changed.
  if (!FillLookupList(screen, CurrentListView))
    ShowExclamation(dialog, SomeRecordsUnread);
  return TRUE;
}

// A tap on a row keeps its name and hidden text and offers the screen's commands beneath it.
void OnTapRow(const LookupScreenParams& screen, HWND dialog) {
  HWND list = GetDlgItem(dialog, screen.listViewId);
  DWORD position = GetMessagePos();
  POINT tap{static_cast<short>(LOWORD(position)), static_cast<short>(HIWORD(position))};
  LVHITTESTINFO hit{};
  hit.pt = tap;
  ScreenToClient(list, &hit.pt);
  int row = static_cast<int>(SendMessageW(list, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
  if (row < 0) return;
  *screen.selectedName = ListItemText(list, row, 0);
  *screen.selectedHidden = ListItemText(list, row, 1);
  HMENU menu = CreatePopupMenu();
  for (std::size_t i = 0; i < screen.popup.size(); ++i) {
    if (i > 0) AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu, MF_STRING, screen.popup[i].command, screen.popup[i].text);
  }
  TrackPopupMenu(menu, TPM_CENTERALIGN | TPM_TOPALIGN, tap.x, tap.y, 0, dialog, nullptr);
  DestroyMenu(menu);
}

void OnEdit(const LookupScreenParams& screen, HWND dialog) {
  *screen.editMode = 1;
  EnableWindow(GetDlgItem(dialog, screen.listViewId), FALSE);
  SetDlgItemTextW(dialog, screen.addButtonId, L"Modify");
  SetDlgItemTextW(dialog, screen.nameFieldId, screen.selectedName->c_str());
  SelectWholeName(screen, dialog);
  if (screen.numberCounter) *screen.numberCounter = RecordNumberDigits(*screen.selectedHidden);
}

void OnDelete(const LookupScreenParams& screen, HWND dialog) {
  std::wstring question = screen.deletePrefix + *screen.selectedName + L"' ?";
  if (MessageBoxW(dialog, question.c_str(), MessageCaption, MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  if (!DeleteLookupName(*screen.layout, *screen.scope, Selection(screen)))
    TellNothingChanged(dialog);
  Refill(screen, dialog);
}

void Refuse(const LookupScreenParams& screen, HWND dialog, const wchar_t* message) {
  MessageBoxW(dialog, message, MessageCaption, MB_OK | MB_ICONEXCLAMATION);
  SelectWholeName(screen, dialog);
}

// The add or rename step for an accepted name. When it could not be written nothing changed,
// and the screen stays as it is, the typed name with it.
bool StoreAcceptedName(const LookupScreenParams& screen, const std::wstring& name) {
  if (*screen.editMode == 0) {
    std::wstring unusedCounter;
    return AddLookupName(*screen.layout, *screen.scope, name,
                         screen.numberCounter ? *screen.numberCounter : unusedCounter);
  }
  std::wstring number = screen.numberCounter ? *screen.numberCounter : L"";
  return RenameLookupName(*screen.layout, *screen.scope, Selection(screen), name, number);
}

void OnAdd(const LookupScreenParams& screen, HWND dialog) {
  std::wstring name = NameFieldText(screen, dialog);
  switch (CheckLookupName(*screen.layout, *screen.scope, name, *screen.editMode == 1,
                          *screen.selectedName)) {
    case LookupNameCheck::Blank:
      return;
    case LookupNameCheck::Reserved:
      return Refuse(screen, dialog, screen.reservedMessage);
    case LookupNameCheck::Duplicate:
      return Refuse(screen, dialog, screen.duplicateMessage);
    case LookupNameCheck::Unreadable:
      TellNothingChanged(dialog);
      return Refill(screen, dialog);
    case LookupNameCheck::Accepted:
      break;
  }
  if (!StoreAcceptedName(screen, name)) {
    TellNothingChanged(dialog);
    return Refill(screen, dialog);
  }
  if (*screen.editMode == 1) {
    EnableWindow(GetDlgItem(dialog, screen.listViewId), TRUE);
    SetDlgItemTextW(dialog, screen.addButtonId, L"Add");
  }
  SetDlgItemTextW(dialog, screen.nameFieldId, L"");
  EnterAddMode(screen);
  Refill(screen, dialog);
}

void OnCancel(const LookupScreenParams& screen, HWND dialog) {
  EnterAddMode(screen);
  LowerInputPanel(dialog);
  DestroyWindow(dialog);
  if (screen.cancelReturnsTo == IDD_HOME) {
    EnableMenuBarButtons();
    OpenHomeScreen();
  } else {
    OpenCatalogueScreen(screen.cancelReturnsTo, MainWindow);
  }
}

void OnPopupCommand(const LookupPopupCommand& command, const LookupScreenParams& screen,
                    HWND dialog) {
  switch (command.action) {
    case LookupAction::Edit:
      return OnEdit(screen, dialog);
    case LookupAction::Delete:
      return OnDelete(screen, dialog);
    case LookupAction::OpenScreen:
      DestroyWindow(dialog);
      OpenCatalogueScreen(command.opensDialog, MainWindow);
      return;
  }
}

void OnCommand(const LookupScreenParams& screen, HWND dialog, int id) {
  if (id == screen.addButtonId) return OnAdd(screen, dialog);
  if (id == screen.cancelButtonId) return OnCancel(screen, dialog);
  for (const LookupPopupCommand& command : screen.popup)
    if (static_cast<int>(command.command) == id) return OnPopupCommand(command, screen, dialog);
}

BOOL OnNotify(const LookupScreenParams& screen, HWND dialog, WPARAM wParam, LPARAM lParam) {
  const auto* header = reinterpret_cast<const NMHDR*>(lParam);
  if (static_cast<int>(header->idFrom) != screen.listViewId) return FALSE;
  switch (header->code) {
    case NM_CLICK:
      OnTapRow(screen, dialog);
      return FALSE;
    case NM_CUSTOMDRAW:
      return AnswerCustomDraw(dialog, wParam, lParam, screen.listViewId, screen.customDraw);
    default:
      return FALSE;
  }
}

}  // namespace

BOOL LookupScreenProc(const LookupScreenParams& screen, HWND dialog, UINT message, WPARAM wParam,
                      LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      return OnInitDialog(screen, dialog);
    case WM_NOTIFY:
      return OnNotify(screen, dialog, wParam, lParam);
    case WM_COMMAND:
      OnCommand(screen, dialog, LOWORD(wParam));
      return FALSE;
    default:
      return FALSE;
  }
}

}  // namespace qv
