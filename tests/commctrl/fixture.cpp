// The common-control test screen: its template, its procedure and its set-up.
#include "fixture.h"

#include <cwchar>

namespace ce::test {

std::vector<Notified> CommonControlsTest::log;
RowColours CommonControlsTest::scheme;
bool CommonControlsTest::customDraw = true;
HFONT CommonControlsTest::rowFont = nullptr;

namespace {

const char* const kStripXpm[] = {
    "12 2 3 1", "r c #FF0000", "g c #00FF00", "b c #0000FF", "rrrrggggbbbb", "rrrrggggbbbb",
};
const ImageResource kBitmaps[] = {{kStripBitmap, kStripXpm}};
const ResourceTable kResources{{}, {}, {}, kBitmaps, {}, {}, {}};

const DLGITEMTEMPLATEW kItems[] = {
    {WC_LISTVIEW, L"List1", kListId,
     WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS, 0, 0,
     159, 90},
    {DATETIMEPICK_CLASSW, L"DateTimePicker1", kDateId,
     WS_CHILD | WS_VISIBLE | DTS_SHORTDATEFORMAT, 52, 94, 101, 12},
    {DATETIMEPICK_CLASSW, L"DateTimePicker1", kTimeId, WS_CHILD | WS_VISIBLE | DTS_TIMEFORMAT, 2,
     94, 48, 12},
    {WC_LISTVIEW, L"", kBareListId,
     WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT | LVS_NOCOLUMNHEADER, 0, 108, 159, 34},
    {WC_TABCONTROL, L"", kTabId, WS_CHILD | WS_VISIBLE | TCS_BOTTOM, 0, 146, 159, 14},
};
const DLGTEMPLATEW kDialog{WS_POPUP | WS_VISIBLE, 0, 0, 0, 159, 163, L"Quorvel", 8,
                           L"MS Sans Serif", kItems, static_cast<int>(std::size(kItems))};

// The custom draw of a colour page: every row announced, each in the colours of its parity
// and in the row font.
LRESULT PaintRow(NMLVCUSTOMDRAW& draw, const RowColours& colours, HFONT font) {
  switch (draw.nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
      return CDRF_NOTIFYITEMDRAW;
    case CDDS_ITEMPREPAINT: {
      SelectObject(draw.nmcd.hdc, font);
      const int odd = static_cast<int>(draw.nmcd.dwItemSpec % 2);
      draw.clrText = colours.fore[odd];
      draw.clrTextBk = colours.back[odd];
      return CDRF_NEWFONT;
    }
    default:
      return CDRF_DODEFAULT;
  }
}

BOOL CALLBACK TestDialogProc(HWND hwnd, UINT msg, WPARAM, LPARAM lParam) {
  if (msg == WM_INITDIALOG) return TRUE;
  if (msg != WM_NOTIFY) return FALSE;
  auto* hdr = reinterpret_cast<NMHDR*>(lParam);
  if (hdr->code == NM_CUSTOMDRAW) {
    if (!CommonControlsTest::customDraw) return FALSE;
    const LRESULT answer = PaintRow(*reinterpret_cast<NMLVCUSTOMDRAW*>(lParam),
                                    CommonControlsTest::scheme, CommonControlsTest::rowFont);
    SetWindowLongW(hwnd, DWL_MSGRESULT, static_cast<LONG>(answer));
    return TRUE;
  }
  Notified n;
  n.code = hdr->code;
  n.id = static_cast<int>(hdr->idFrom);
  if (hdr->code == NM_CLICK) {
    const auto* click = reinterpret_cast<NMITEMACTIVATE*>(lParam);
    n.item = click->iItem;
    n.subItem = click->iSubItem;
    // As the program does: the message position, in the list's client coordinates.
    const DWORD pos = GetMessagePos();
    LVHITTESTINFO hit;
    hit.pt = POINT{GET_X_LPARAM(static_cast<LPARAM>(pos)), GET_Y_LPARAM(static_cast<LPARAM>(pos))};
    ScreenToClient(hdr->hwndFrom, &hit.pt);
    n.hitItem = ListView_HitTest(hdr->hwndFrom, &hit);
    n.hitFlags = hit.flags;
  } else if (hdr->code == TCN_SELCHANGE) {
    n.tab = TabCtrl_GetCurSel(hdr->hwndFrom);
  } else if (hdr->code == DTN_DATETIMECHANGE || hdr->code == DTN_CLOSEUP) {
    if (hdr->code == DTN_DATETIMECHANGE) n.when = reinterpret_cast<NMDATETIMECHANGE*>(lParam)->st;
    wchar_t text[64] = {};
    GetWindowTextW(hdr->hwndFrom, text, 64);
    n.pickerText = text;
  }
  CommonControlsTest::log.push_back(n);
  return FALSE;
}

}  // namespace

void CommonControlsTest::SetUp() {
  log.clear();
  scheme = RowColours{{RGB(255, 216, 192), RGB(255, 255, 255)}, {RGB(0, 0, 0), RGB(0, 0, 0)}};
  customDraw = true;
  LOGFONTW face;
  face.lfHeight = 13;
  face.lfWidth = 5;
  face.lfWeight = 600;
  std::wcscpy(face.lfFaceName, L"MS Sans MS");
  rowFont = CreateFontIndirectW(&face);

  driver.SetClock(2006, 3, 7, 21, 5);
  const HINSTANCE instance = driver.UseResources(kResources);
  INITCOMMONCONTROLSEX init{sizeof(INITCOMMONCONTROLSEX), ICC_DATE_CLASSES};
  ASSERT_TRUE(InitCommonControlsEx(&init));
  dialog = CreateDialogIndirectParamW(instance, &kDialog, nullptr, &TestDialogProc, 0);
  ASSERT_NE(dialog, nullptr);
  list = GetDlgItem(dialog, kListId);
  bareList = GetDlgItem(dialog, kBareListId);
  tab = GetDlgItem(dialog, kTabId);
  date = GetDlgItem(dialog, kDateId);
  time = GetDlgItem(dialog, kTimeId);
  ASSERT_TRUE(list && bareList && tab && date && time);

  images = ImageList_Create(4, 2, ILC_COLOR, 1, 0);
  ImageList_Add(images, LoadBitmapW(instance, MAKEINTRESOURCEW(kStripBitmap)), nullptr);
  driver.Pump();
}

void CommonControlsTest::TearDown() {
  if (dialog) DestroyWindow(dialog);
  ImageList_Destroy(images);
  DeleteObject(rowFont);
  rowFont = nullptr;
  driver.Pump();
}

void CommonControlsTest::FillList(HWND target, const std::vector<std::wstring>& texts, int width) {
  ListView_SetImageList(target, images, LVSIL_SMALL);
  LVCOLUMNW column;
  column.mask = LVCF_TEXT | LVCF_WIDTH;
  column.pszText = const_cast<LPWSTR>(L"Name");
  column.cx = width;
  ListView_InsertColumn(target, 0, &column);
  column.pszText = const_cast<LPWSTR>(L"");
  column.cx = 0;
  ListView_InsertColumn(target, 1, &column);
  for (std::size_t i = 0; i < texts.size(); ++i) {
    LVITEMW item;
    item.mask = LVIF_TEXT | LVIF_IMAGE;
    item.iItem = static_cast<int>(i);
    item.pszText = const_cast<LPWSTR>(texts[i].c_str());
    item.iImage = static_cast<int>(i % 3);
    const int row = ListView_InsertItem(target, &item);
    ListView_SetItemText(target, row, 1, std::to_wstring(i + 1).c_str());
  }
  ListView_SetExtendedListViewStyle(target, LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP);
}

std::vector<UINT> CommonControlsTest::Codes() const {
  std::vector<UINT> codes;
  for (const Notified& n : log) codes.push_back(n.code);
  return codes;
}

}  // namespace ce::test
