// The picture of a dialog made from a template with one of each control, saved as a PNG in the
// build folder, so that a person can look at what the layer shows: the controls stand where the
// template puts them and the list rows wear the colours the dialog gives them at paint time.
#include <QImage>

#include "platform/commctrl.h"
#include "platform/testing/commctrl_driver.h"
#include "tests/platform/program_fixture.h"

namespace layer {
namespace {

// One dialog template is turned into a live dialog, filled through the same control messages a
// program would send, and checked in two ways. The test body fills the combo box, list, tabs and
// date picker and then asks the driver for a PNG; painting the list sends custom-draw
// notifications to EveryControlProc, which picks each row's colours. The PNG is then read back for
// its size and pixels, and the driver is asked what the rows and the date show. Screen coordinates
// start 26 px above the picture and at half its scale, so a screen point (x, y) is picture pixel
// (2x, 2(y - 26)).
constexpr int kRows = 1201, kTabs = 1202, kDate = 1203;
constexpr COLORREF kEvenBack = RGB(255, 216, 192), kOddBack = RGB(159, 222, 255);

// Positions and sizes are in dialog units, not pixels. The tab strip starts at 145 and is 18 high,
// so it ends at 163, exactly the template's height; a change to either number has to keep them in
// step.
const DLGITEMTEMPLATEW kEveryItem[] = {
    {WC_STATICW, L"Name ", kLabel, WS_VISIBLE, 4, 4, 30, 8},
    {WC_EDITW, L"Acme Ltd", kEdit, WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, 36, 2, 60, 12},
    {WC_COMBOBOXW, L"", kList, WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_SORT, 100, 2, 55, 60},
    {WC_COMBOBOXW, L"", kEditableCombo, WS_VISIBLE | CBS_DROPDOWN, 36, 16, 60, 60},
    {WC_BUTTONW, L"Remind me", kCheck, WS_VISIBLE | BS_AUTOCHECKBOX, 100, 17, 55, 12},
    {WC_EDITW, L"A description\r\nof two lines", kMultiEdit, WS_VISIBLE | WS_BORDER | ES_MULTILINE, 4, 30, 151, 22},
    {WC_STATICW, L"", kPicture, WS_VISIBLE | SS_BITMAP, 4, 56, 12, 8, kSmallBitmap},
    {WC_STATICW, L"", kIconStatic, WS_VISIBLE | SS_ICON, 20, 55, 12, 12, kIcon},
    {WC_STATICW, L"A wrapped label under the pictures of this screen.", kWrapped, WS_VISIBLE | SS_LEFT, 36, 55, 119, 16},
    {WC_LISTVIEW, L"", kRows, WS_VISIBLE | WS_BORDER | LVS_REPORT | LVS_SINGLESEL, 0, 73, 159, 52},
    {DATETIMEPICK_CLASSW, L"", kDate, WS_VISIBLE, 4, 128, 90, 12},
    {WC_BUTTONW, L"Save", kButton, WS_VISIBLE | BS_PUSHBUTTON, 110, 127, 45, 14},
    {WC_TABCONTROL, L"", kTabs, WS_VISIBLE | TCS_BOTTOM, 0, 145, 159, 18},
};
const DLGTEMPLATEW kEveryControl{WS_POPUP | WS_VISIBLE | DS_SETFONT, 0, 0, 0, 159, 163, L"Layer", 8,
                                 L"MS Sans Serif", kEveryItem, static_cast<int>(std::size(kEveryItem))};

void AddColumn(HWND list, int index, const wchar_t* title, int width) {
  // The mask says which members count, so a member set here without its flag would be ignored.
  LVCOLUMNW column;
  column.mask = LVCF_TEXT | LVCF_WIDTH;
  column.cx = width;
  column.pszText = const_cast<LPWSTR>(title);
  SendMessageW(list, LVM_INSERTCOLUMNW, index, reinterpret_cast<LPARAM>(&column));
}

// The image is an index into the list's small image list, so it shows only once LVM_SETIMAGELIST
// has attached one.
void AddRow(HWND list, int row, const wchar_t* text, int image) {
  LVITEMW item;
  item.mask = LVIF_TEXT | LVIF_IMAGE;
  item.iItem = row;
  item.pszText = const_cast<LPWSTR>(text);
  item.iImage = image;
  SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
}

BOOL CALLBACK EveryControlProc(HWND dialog, UINT msg, WPARAM, LPARAM lParam) {
  if (msg == WM_INITDIALOG) {
    // The template alone gives a dialog slightly smaller than the work area; this call stretches
    // it to fill the space above the menu bar.
    SHINITDLGINFO info{SHIDIM_FLAGS, dialog, SHIDIF_SIZEDLGFULLSCREEN | SHIDIF_SIPDOWN};
    SHInitDialog(&info);
    return TRUE;
  }
  if (msg != WM_NOTIFY) return FALSE;
  auto* hdr = reinterpret_cast<NMHDR*>(lParam);
  // The notification may be cast to the larger custom-draw structure only after the code is known,
  // since other notifications carry other data behind the same header.
  if (hdr->idFrom != kRows || hdr->code != NM_CUSTOMDRAW) return FALSE;
  auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(lParam);
  LRESULT result = CDRF_DODEFAULT;
  // Without this answer at the start of a paint cycle the list sends no per-row stage, and the
  // colours below would never be asked for.
  if (draw->nmcd.dwDrawStage == CDDS_PREPAINT) result = CDRF_NOTIFYITEMDRAW;
  if (draw->nmcd.dwDrawStage == CDDS_ITEMPREPAINT) {
    // For a row's stage dwItemSpec is the row index: row 0 gets kEvenBack, row 1 kOddBack, row 2
    // kEvenBack again.
    bool odd = draw->nmcd.dwItemSpec % 2;
    draw->clrTextBk = odd ? kOddBack : kEvenBack;
    draw->clrText = RGB(0, 0, 0);
    result = CDRF_NEWFONT;
  }
  // A dialog procedure's own return value only says that the message was handled; the custom-draw
  // answer reaches the list through DWL_MSGRESULT.
  SetWindowLongW(dialog, DWL_MSGRESULT, static_cast<LONG>(result));
  return TRUE;
}

TEST_F(ProgramTest, DialogWithEveryControlIsSavedAsAPicture) {
  // The date picker's window class has to be registered before a template that names it can be
  // created.
  INITCOMMONCONTROLSEX init{sizeof(INITCOMMONCONTROLSEX), ICC_DATE_CLASSES};
  InitCommonControlsEx(&init);
  DestroyWindow(ScreenWindow);
  HWND dialog = CreateDialogIndirectParamW(driver.Instance(), &kEveryControl, MainWindow, EveryControlProc, 0);
  ASSERT_TRUE(dialog);
  for (const wchar_t* name : {L"Banking", L"Apparel", L"Chemicals"})
    SendDlgItemMessageW(dialog, kList, CB_ADDSTRING, 0, (LPARAM)name);
  // The combo box sorts its entries, so index 0 is "Apparel" although "Banking" was added first.
  SendDlgItemMessageW(dialog, kList, CB_SETCURSEL, 0, 0);
  SendDlgItemMessageW(dialog, kCheck, BM_SETCHECK, BST_CHECKED, 0);
  SetDlgItemTextW(dialog, kEditableCombo, L"typed text");

  HWND rows = GetDlgItem(dialog, kRows);
  HIMAGELIST images = ImageList_Create(16, 16, ILC_COLOR, 1, 0);
  ImageList_Add(images, LoadBitmapW(driver.Instance(), MAKEINTRESOURCEW(kMenuBarBitmap)), nullptr);
  SendMessageW(rows, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(images));
  AddColumn(rows, 0, L"Accounts", 240);
  // A column of width 0 exists but shows nothing, leaving the row colour of the 240 px first
  // column across the list.
  AddColumn(rows, 1, L"", 0);
  const wchar_t* names[] = {L"Acme Ltd", L"Brightwater", L"Cobalt & Sons"};
  for (int i = 0; i < 3; ++i) AddRow(rows, i, names[i], i);
  // A mask of 0 in wParam applies all the styles given, with no need to name them twice.
  SendMessageW(rows, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP);

  HWND tabs = GetDlgItem(dialog, kTabs);
  for (const wchar_t* caption : {L"General", L"Address", L"More"}) {
    TCITEMW tab;
    tab.mask = TCIF_TEXT;
    tab.pszText = const_cast<LPWSTR>(caption);
    // Inserting at the current count appends, which keeps the captions in the order of the loop:
    // 0, 1, 2.
    SendMessageW(tabs, TCM_INSERTITEMW, SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0), reinterpret_cast<LPARAM>(&tab));
  }
  HWND date = GetDlgItem(dialog, kDate);
  SendMessageW(date, DTM_SETFORMATW, 0, reinterpret_cast<LPARAM>(L"ddd, MMM dd, yyyy"));
  SYSTEMTIME day = ce::test::DateTime(2024, 3, 14);
  SendMessageW(date, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&day));

  auto file = std::filesystem::path(QV_BUILD_DIR) / "screens" / "layer_every_control.png";
  ASSERT_TRUE(driver.SavePng(file));
  QImage picture(QString::fromStdString(file.string()));
  // Zoom 2 of a 240 x 294 screen: 2 * 240 = 480 and 2 * 294 = 588.
  ASSERT_EQ(picture.size(), QSize(480, 588));

  // The rows wear the colours the dialog gave them while they were painted.
  auto painted = ce::test::ListRows(rows);
  ASSERT_EQ(painted.size(), 3u);
  EXPECT_EQ(painted[0].backColor, kEvenBack);
  EXPECT_EQ(painted[1].backColor, kOddBack);
  EXPECT_EQ(painted[1].texts[0], L"Brightwater");
  // In the picture too: find row 1's colour inside the list's rectangle.
  RECT listRect;
  GetWindowRect(rows, &listRect);
  bool found = false;
  // The scan runs down a single column 10 px inside the list's right edge, clear of the row texts,
  // so it needs no knowledge of header or row heights.
  for (int y = 2 * (listRect.top - 26); y < 2 * (listRect.bottom - 26) && !found; ++y)
    found = picture.pixelColor(2 * (listRect.right - 10), y) == QColor(159, 222, 255);
  EXPECT_TRUE(found) << "an odd row in its colour";
  // The controls stand at the template's places, e.g. the tab strip along the bottom.
  RECT tabRect;
  GetWindowRect(tabs, &tabRect);
  // With a font 13 px high, 145 * 13 / 8 = 235.6, which rounds to 236.
  EXPECT_EQ(tabRect.top - 26, 236);  // 145 dialog units down
  EXPECT_EQ(driver.Text(date), L"Thu, Mar 14, 2024");
  // The menu bar is the 26 px band at the bottom of the device screen.
  EXPECT_NE(picture.pixelColor(470, 2 * (294 - 26 + 13)), QColor(Qt::white));
  ImageList_Destroy(images);
}

}  // namespace
}  // namespace layer
