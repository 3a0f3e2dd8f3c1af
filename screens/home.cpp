// The home screen: the eleven modules with their icons; a tap opens the module's list (or its
// empty form when its store holds no record), or Teams. A store that cannot be read is not taken
// for empty: its list opens and shows what can be read.
#include <string>

#include "screens/module_records.h"
#include "screens/screens.h"
#include "store/catalogue.h"

namespace qv {

namespace {

constexpr int HomeListView = 1001;
constexpr int HomeItemTextLimit = 50;

struct ModuleItem {
  const wchar_t* text;
  int moduleCode;           // 0 for "Teams & Members"
  const wchar_t* store;     // none for "Teams & Members"
};

// ModuleItemNames: the items in display order; item i shows image i of the home icons.
const ModuleItem ModuleItemNames[] = {
    {L"Accounts", 2, AccountsStore},
    {L"Contacts", 1, ContactsStore},
    {L"Leads", 3, LeadsStore},
    {L"Opportunities", 4, OpportunityStore},
    {L"Quotes", 5, QuotesStore},
    {L"Orders", 11, OrdersStore},
    {L"Products", 10, ProductsStore},
    {L"Cases", 7, CasesStore},
    {L"Tasks", 8, TasksStore},
    {L"Appointments", 9, AppointmentStore},
    {L"Teams & Members", 0, nullptr},
};

void FillHomeList(HWND list) {
  HIMAGELIST images = ImageList_Create(22, 19, ILC_COLOR, 1, 0);
  HBITMAP strip = LoadBitmapW(AppInstance, MAKEINTRESOURCEW(IDB_HOME_ICONS));
  ImageList_Add(images, strip, nullptr);
  DeleteObject(strip);
  SendMessageW(list, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(images));

  LVCOLUMNW column{};
  column.mask = LVCF_TEXT | LVCF_WIDTH;
  column.cx = 240;
  column.pszText = const_cast<LPWSTR>(L"Quorvel Manager");
  SendMessageW(list, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));

  SendMessageW(list, LVM_DELETEALLITEMS, 0, 0);
  int position = 0;
  for (const ModuleItem& item : ModuleItemNames) {
    LVITEMW row{};
    row.mask = LVIF_TEXT | LVIF_IMAGE;
    row.iItem = position;
    row.iImage = position;
    row.pszText = const_cast<LPWSTR>(item.text);
    SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&row));
    ++position;
  }
  SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP);
}

// Every opening of home re-arms the timer: at the start of the next minute once a reminder
// list has been closed, otherwise at the shortest period.
void RearmReminderTimer() {
  UINT period = 1;
  if (ReminderListShown == 1) {
    SYSTEMTIME now;
    GetLocalTime(&now);
    period = (60 - now.wSecond) * 1000;
  }
  SetTimer(MainWindow, ReminderTimer, period, nullptr);
}

BOOL HomeInitDialog(HWND dialog) {
  FullScreenSetUp(dialog);
  CurrentListView = GetDlgItem(dialog, HomeListView);
  FillHomeList(CurrentListView);
  RearmReminderTimer();
  return TRUE;
}

// The item under the tap, by its text; nullptr when the tap hit no known item.
const ModuleItem* TappedItem(const NMITEMACTIVATE* tap) {
  DWORD position = GetMessagePos();
  LVHITTESTINFO hit{};
  hit.pt.x = static_cast<short>(LOWORD(position));
  hit.pt.y = static_cast<short>(HIWORD(position));
  ScreenToClient(CurrentListView, &hit.pt);
  SendMessageW(CurrentListView, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
  if (hit.flags & LVHT_NOWHERE) return nullptr;

  wchar_t text[HomeItemTextLimit + 1] = L"";
  LVITEMW item{};
  item.iSubItem = tap->iSubItem;
  item.pszText = text;
  item.cchTextMax = HomeItemTextLimit + 1;
  SendMessageW(CurrentListView, LVM_GETITEMTEXTW, tap->iItem, reinterpret_cast<LPARAM>(&item));
  for (const ModuleItem& known : ModuleItemNames) {
    if (std::wstring(known.text) == text) return &known;
  }
  return nullptr;
}

void OpenTappedItem(HWND dialog, const ModuleItem& item) {
  DisableMenuBarButtons();
  DestroyWindow(dialog);
  if (item.store == nullptr) {
    OpenCatalogueScreen(IDD_TEAMS, MainWindow);
  } else if (StoreHasRecords(item.store)) {
    OpenModuleList(item.moduleCode, true);
  } else {
    OpenModuleForm(item.moduleCode, 0);
  }
}

BOOL HomeNotify(HWND dialog, WPARAM wParam, LPARAM lParam) {
  const auto* header = reinterpret_cast<const NMHDR*>(lParam);
  if (header->idFrom != HomeListView) return FALSE;
  switch (header->code) {
    case NM_CLICK: {
      CurrentListView = GetDlgItem(dialog, HomeListView);
      const ModuleItem* item = TappedItem(reinterpret_cast<const NMITEMACTIVATE*>(lParam));
      if (item != nullptr) OpenTappedItem(dialog, *item);
      return FALSE;
    }
    case NM_CUSTOMDRAW:
      return AnswerCustomDraw(dialog, wParam, lParam, HomeListView, CustomDrawMainPage);
    default:
      return FALSE;
  }
}

}  // namespace

BOOL HomeDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      return HomeInitDialog(dialog);
    case WM_NOTIFY:
      return HomeNotify(dialog, wParam, lParam);
    default:
      return FALSE;
  }
}

}  // namespace qv
