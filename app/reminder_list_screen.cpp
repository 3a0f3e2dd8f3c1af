// The reminder list screen: plays the alarm sound, lists what the last scan found due with
// the row icons, keeps the reminder timer stopped while it is shown, and returns home; and
// the choice between it and home after a scan.
#include "app/app.h"
#include "app/reminders.h"
#include "screens/screens.h"

namespace qv {

namespace {

constexpr int ReminderListView = 1389;
constexpr int ReminderCloseButton = 1390;
constexpr int RowIconSize = 18;
constexpr int ReminderColumnWidth = 520;
const wchar_t AlarmSound[] = L"\\windows\\alarm2.wav";

// The row icons (bitmap 105, twelve images of 18 x 18) as the list's small image list.
void GiveRowIcons(HWND list) {
  HIMAGELIST images = ImageList_Create(RowIconSize, RowIconSize, ILC_COLOR, 1, 0);
  HBITMAP strip = LoadBitmapW(AppInstance, MAKEINTRESOURCEW(IDB_ROW_ICONS));
  ImageList_Add(images, strip, nullptr);
  DeleteObject(strip);
  ListView_SetImageList(list, images, LVSIL_SMALL);
}

BOOL SetUpReminderList(HWND dialog) {
  FullScreenSetUp(dialog);
  CurrentListView = GetDlgItem(dialog, ReminderListView);
  GiveRowIcons(CurrentListView);
  LVCOLUMNW column;
  column.mask = LVCF_TEXT | LVCF_WIDTH;
  column.cx = ReminderColumnWidth;
  column.pszText = const_cast<LPWSTR>(L"Reminders Today");
  ListView_InsertColumn(CurrentListView, 0, &column);
  ListView_DeleteAllItems(CurrentListView);
  PlaySoundW(AlarmSound, nullptr, SND_ASYNC | SND_FILENAME);
  FillReminderList(CurrentListView);
  KillTimer(MainWindow, ReminderTimer);
  return TRUE;
}

// "Close": the timer stays stopped until home re-arms it, now by the minute.
void CloseReminderList(HWND dialog) {
  DueReminderCount = 0;
  KillTimer(MainWindow, ReminderTimer);
  ReminderListShown = 1;
  LowerInputPanel(dialog);
  DestroyWindow(dialog);
  EnableMenuBarButtons();
  OpenHomeScreen();
}

}  // namespace

void OpenReminderListOrHome() {
  if (DueReminderCount > 0) {
    DueReminderCount = 0;
    DisableMenuBarButtons();
    OpenCatalogueScreen(IDD_REMINDER_LIST, MainWindow);
    return;
  }
  EnableMenuBarButtons();
  SetTimer(MainWindow, ReminderTimer, 1, nullptr);
  OpenHomeScreen();
}

void FillReminderList(HWND listView) {
  for (const ReminderRow& row : DueReminderRows) {
    LVITEMW item;
    item.mask = LVIF_TEXT | LVIF_IMAGE;
    item.iItem = DueReminderCount;
    item.pszText = const_cast<LPWSTR>(row.text.c_str());
    item.iImage = row.icon;
    ListView_InsertItem(listView, &item);
    ++DueReminderCount;
  }
  ListView_SetExtendedListViewStyle(listView, LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP);
}

BOOL ReminderListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      return SetUpReminderList(dialog);
    case WM_NOTIFY:
      return AnswerCustomDraw(dialog, wParam, lParam, ReminderListView, CustomDrawMainPage);
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case ReminderCloseButton:
          CloseReminderList(dialog);
          return TRUE;
      }
      return FALSE;
    default:
      return FALSE;
  }
}

}  // namespace qv
