// The common controls of our Windows CE layer: list view, image lists, tab control and
// date-time picker, with the messages, notifications, styles and structures the program uses.
// Every value here is our own; the controls behind them are written in platform/commctrl_*.cpp.
#pragma once
#include "platform/types.h"
#include "platform/windows.h"

namespace ce {

// ---- Initialisation ------------------------------------------------------------------------

struct INITCOMMONCONTROLSEX {
  DWORD dwSize = 0;
  DWORD dwICC = 0;
};
constexpr DWORD ICC_LISTVIEW_CLASSES = 0x0001;
constexpr DWORD ICC_TAB_CLASSES = 0x0002;
constexpr DWORD ICC_DATE_CLASSES = 0x0004;

// The classes are always available; the call only answers that they are.
BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* init);

// Messages every common control understands. Control messages of the common controls use
// 0x0200-0x02FF, after those of the standard controls and below WM_USER.
constexpr UINT CCM_FIRST = 0x0280;
constexpr UINT CCM_SETVERSION = CCM_FIRST + 1;  // wParam: version; returns the previous one
constexpr UINT CCM_GETVERSION = CCM_FIRST + 2;

// ---- Notifications shared by the controls ---------------------------------------------------
// Notification codes travel in NMHDR::code as unsigned values counted down from the top.

constexpr UINT NM_FIRST = 0u - 0x1000u;
constexpr UINT NM_CLICK = NM_FIRST - 1;       // a tap on a list view: NMITEMACTIVATE
constexpr UINT NM_CUSTOMDRAW = NM_FIRST - 2;  // a list view paints: NMLVCUSTOMDRAW

// Custom draw: the stage of the paint cycle, and what the parent answers.
constexpr DWORD CDDS_PREPAINT = 0x00000001;
constexpr DWORD CDDS_POSTPAINT = 0x00000002;
constexpr DWORD CDDS_ITEM = 0x00010000;
constexpr DWORD CDDS_ITEMPREPAINT = CDDS_ITEM | CDDS_PREPAINT;
constexpr LRESULT CDRF_DODEFAULT = 0x00;       // draw as usual
constexpr LRESULT CDRF_NEWFONT = 0x01;         // use the font selected into hdc
constexpr LRESULT CDRF_NOTIFYITEMDRAW = 0x10;  // announce every row (answer to CDDS_PREPAINT)
constexpr UINT CDIS_SELECTED = 0x0001;          // NMCUSTOMDRAW::uItemState

struct NMCUSTOMDRAW {
  NMHDR hdr;
  DWORD dwDrawStage = 0;
  HDC hdc = nullptr;
  RECT rc;
  UINT_PTR dwItemSpec = 0;  // the row being drawn, from 0
  UINT uItemState = 0;
  LPARAM lItemlParam = 0;   // the row's LVITEMW::lParam
};

struct NMLVCUSTOMDRAW {
  NMCUSTOMDRAW nmcd;
  COLORREF clrText = 0;    // the row's text colour; the parent may change it
  COLORREF clrTextBk = 0;  // the row's background colour; the parent may change it
  int iSubItem = 0;
};

// ---- List view (report view only) -----------------------------------------------------------

inline constexpr const wchar_t* WC_LISTVIEW = L"SysListView32";

// Styles (low word of the window style).
constexpr DWORD LVS_REPORT = 0x0001;
constexpr DWORD LVS_SINGLESEL = 0x0002;
constexpr DWORD LVS_SHOWSELALWAYS = 0x0004;
constexpr DWORD LVS_NOCOLUMNHEADER = 0x0008;
constexpr DWORD LVS_NOSORTHEADER = 0x0010;

// Extended styles (LVM_SETEXTENDEDLISTVIEWSTYLE). The program passes 0x30 for both together.
constexpr DWORD LVS_EX_HEADERDRAGDROP = 0x0010;
constexpr DWORD LVS_EX_FULLROWSELECT = 0x0020;

constexpr UINT LVM_FIRST = 0x0200;
constexpr UINT LVM_INSERTCOLUMNW = LVM_FIRST + 1;   // wParam: index; lParam: const LVCOLUMNW*
constexpr UINT LVM_SETCOLUMNWIDTH = LVM_FIRST + 2;  // wParam: column; lParam: width in pixels
constexpr UINT LVM_GETCOLUMNWIDTH = LVM_FIRST + 3;  // wParam: column
constexpr UINT LVM_INSERTITEMW = LVM_FIRST + 4;     // lParam: const LVITEMW*; returns the index
constexpr UINT LVM_SETITEMW = LVM_FIRST + 5;        // lParam: const LVITEMW* (text and image)
constexpr UINT LVM_SETITEMTEXTW = LVM_FIRST + 6;    // wParam: item; lParam: const LVITEMW*
constexpr UINT LVM_GETITEMTEXTW = LVM_FIRST + 7;    // wParam: item; lParam: LVITEMW*
constexpr UINT LVM_GETITEMCOUNT = LVM_FIRST + 8;
constexpr UINT LVM_DELETEALLITEMS = LVM_FIRST + 9;
constexpr UINT LVM_HITTEST = LVM_FIRST + 10;        // lParam: LVHITTESTINFO*; returns the item
constexpr UINT LVM_SETIMAGELIST = LVM_FIRST + 11;   // wParam: LVSIL_SMALL; lParam: HIMAGELIST
constexpr UINT LVM_GETIMAGELIST = LVM_FIRST + 12;
constexpr UINT LVM_SETEXTENDEDLISTVIEWSTYLE = LVM_FIRST + 13;  // wParam: mask (0: all); lParam
constexpr UINT LVM_GETEXTENDEDLISTVIEWSTYLE = LVM_FIRST + 14;

constexpr int LVSIL_SMALL = 1;

// LVCOLUMNW::mask
constexpr UINT LVCF_FMT = 0x01;
constexpr UINT LVCF_WIDTH = 0x02;
constexpr UINT LVCF_TEXT = 0x04;
constexpr UINT LVCF_SUBITEM = 0x08;
// LVCOLUMNW::fmt
constexpr int LVCFMT_LEFT = 0;
constexpr int LVCFMT_RIGHT = 1;
constexpr int LVCFMT_CENTER = 2;

struct LVCOLUMNW {
  UINT mask = 0;
  int fmt = LVCFMT_LEFT;
  int cx = 0;
  LPWSTR pszText = nullptr;
  int cchTextMax = 0;
  int iSubItem = 0;
};

// LVITEMW::mask
constexpr UINT LVIF_TEXT = 0x01;
constexpr UINT LVIF_IMAGE = 0x02;
constexpr UINT LVIF_PARAM = 0x04;

struct LVITEMW {
  UINT mask = 0;
  int iItem = 0;
  int iSubItem = 0;
  UINT state = 0;
  UINT stateMask = 0;
  LPWSTR pszText = nullptr;
  int cchTextMax = 0;
  int iImage = 0;
  LPARAM lParam = 0;
};

// LVHITTESTINFO::flags
constexpr UINT LVHT_NOWHERE = 0x0001;        // inside the list, on no row
constexpr UINT LVHT_ONITEMICON = 0x0002;
constexpr UINT LVHT_ONITEMLABEL = 0x0004;
constexpr UINT LVHT_ONITEM = LVHT_ONITEMICON | LVHT_ONITEMLABEL;
constexpr UINT LVHT_ABOVE = 0x0008;          // outside the list's client area
constexpr UINT LVHT_BELOW = 0x0010;
constexpr UINT LVHT_TORIGHT = 0x0020;
constexpr UINT LVHT_TOLEFT = 0x0040;

struct LVHITTESTINFO {
  POINT pt;        // in the list view's client coordinates
  UINT flags = 0;
  int iItem = -1;
  int iSubItem = 0;
};

// NM_CLICK of a list view: the row and column under the tap (-1: no row) and the tap point.
struct NMITEMACTIVATE {
  NMHDR hdr;
  int iItem = -1;
  int iSubItem = 0;
  UINT uNewState = 0;
  UINT uOldState = 0;
  UINT uChanged = 0;
  POINT ptAction;
  LPARAM lParam = 0;
  UINT uKeyFlags = 0;
};

// ---- Image lists ----------------------------------------------------------------------------

constexpr UINT ILC_MASK = 0x0001;
constexpr UINT ILC_COLOR = 0x0000;
constexpr UINT ILC_COLOR4 = 0x0004;
constexpr UINT ILC_COLOR8 = 0x0008;
constexpr UINT ILC_COLOR16 = 0x0010;
constexpr UINT ILC_COLOR24 = 0x0018;
constexpr UINT ILC_COLOR32 = 0x0020;

// A list of images of cx x cy pixels. The handle stays valid until ImageList_Destroy.
HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int initial, int grow);
// Cuts the bitmap into images of the list's width, left to right, and appends them. Returns
// the index of the first image added, or -1. The mask is not used (lists are made without one).
int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP mask);
int ImageList_GetImageCount(HIMAGELIST list);
BOOL ImageList_Destroy(HIMAGELIST list);

// ---- Tab control ----------------------------------------------------------------------------

inline constexpr const wchar_t* WC_TABCONTROL = L"SysTabControl32";

constexpr DWORD TCS_BOTTOM = 0x0002;      // tabs along the bottom edge
constexpr DWORD TCS_FIXEDWIDTH = 0x0004;  // every tab as wide as the item size

constexpr UINT TCM_FIRST = 0x0240;
constexpr UINT TCM_INSERTITEMW = TCM_FIRST + 1;  // wParam: index; lParam: const TCITEMW*
constexpr UINT TCM_GETITEMCOUNT = TCM_FIRST + 2;
constexpr UINT TCM_SETITEMSIZE = TCM_FIRST + 3;  // lParam: MAKELPARAM(cx, cy); returns the old
constexpr UINT TCM_SETPADDING = TCM_FIRST + 4;   // lParam: MAKELPARAM(cx, cy)
constexpr UINT TCM_GETCURSEL = TCM_FIRST + 5;    // returns the selected tab or -1
constexpr UINT TCM_SETCURSEL = TCM_FIRST + 6;    // wParam: tab; sends nothing; returns the old

constexpr UINT TCIF_TEXT = 0x01;
constexpr UINT TCIF_IMAGE = 0x02;
constexpr UINT TCIF_PARAM = 0x04;

struct TCITEMW {
  UINT mask = 0;
  DWORD dwState = 0;
  DWORD dwStateMask = 0;
  LPWSTR pszText = nullptr;
  int cchTextMax = 0;
  int iImage = -1;
  LPARAM lParam = 0;
};

constexpr UINT TCN_FIRST = 0u - 0x1100u;
constexpr UINT TCN_SELCHANGE = TCN_FIRST - 1;  // the user chose another tab: NMHDR

// ---- Date-time picker -----------------------------------------------------------------------

inline constexpr const wchar_t* DATETIMEPICK_CLASSW = L"SysDateTimePick32";

constexpr DWORD DTS_SHORTDATEFORMAT = 0x0000;  // a date, with a drop-down calendar
constexpr DWORD DTS_UPDOWN = 0x0001;           // spin buttons instead of the calendar
constexpr DWORD DTS_LONGDATEFORMAT = 0x0004;
constexpr DWORD DTS_TIMEFORMAT = 0x0008 | DTS_UPDOWN;

constexpr UINT DTM_FIRST = 0x0260;
constexpr UINT DTM_SETFORMATW = DTM_FIRST + 1;      // lParam: format, nullptr for the style's
constexpr UINT DTM_SETSYSTEMTIME = DTM_FIRST + 2;   // wParam: GDT_VALID; lParam: const SYSTEMTIME*
constexpr UINT DTM_GETSYSTEMTIME = DTM_FIRST + 3;   // lParam: SYSTEMTIME*; returns GDT_VALID

constexpr DWORD GDT_ERROR = 0xFFFFFFFF;
constexpr DWORD GDT_VALID = 0;
constexpr DWORD GDT_NONE = 1;

constexpr UINT DTN_FIRST = 0u - 0x1200u;
constexpr UINT DTN_DATETIMECHANGE = DTN_FIRST - 1;  // the user changed the value: NMDATETIMECHANGE
constexpr UINT DTN_CLOSEUP = DTN_FIRST - 2;         // the drop-down calendar closed: NMHDR
constexpr UINT DTN_USERSTRINGW = DTN_FIRST - 3;     // typed text (our pickers take none)

struct NMDATETIMECHANGE {
  NMHDR nmhdr;
  DWORD dwFlags = GDT_VALID;
  SYSTEMTIME st;
};

// ---- Helpers that send the messages above ---------------------------------------------------

inline int ListView_InsertColumn(HWND list, int index, const LVCOLUMNW* column) {
  return static_cast<int>(SendMessageW(list, LVM_INSERTCOLUMNW, static_cast<WPARAM>(index),
                                       reinterpret_cast<LPARAM>(column)));
}
inline BOOL ListView_SetColumnWidth(HWND list, int column, int width) {
  return static_cast<BOOL>(
      SendMessageW(list, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(column), width));
}
inline int ListView_InsertItem(HWND list, const LVITEMW* item) {
  return static_cast<int>(SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(item)));
}
inline BOOL ListView_SetItem(HWND list, const LVITEMW* item) {
  return static_cast<BOOL>(SendMessageW(list, LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(item)));
}
inline void ListView_SetItemText(HWND list, int item, int subItem, LPCWSTR text) {
  LVITEMW lv;
  lv.iSubItem = subItem;
  lv.pszText = const_cast<LPWSTR>(text);
  SendMessageW(list, LVM_SETITEMTEXTW, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&lv));
}
inline void ListView_GetItemText(HWND list, int item, int subItem, LPWSTR buffer, int size) {
  LVITEMW lv;
  lv.iSubItem = subItem;
  lv.pszText = buffer;
  lv.cchTextMax = size;
  SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&lv));
}
inline int ListView_GetItemCount(HWND list) {
  return static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
}
inline BOOL ListView_DeleteAllItems(HWND list) {
  return static_cast<BOOL>(SendMessageW(list, LVM_DELETEALLITEMS, 0, 0));
}
inline int ListView_HitTest(HWND list, LVHITTESTINFO* info) {
  return static_cast<int>(SendMessageW(list, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(info)));
}
inline HIMAGELIST ListView_SetImageList(HWND list, HIMAGELIST images, int which) {
  return reinterpret_cast<HIMAGELIST>(SendMessageW(list, LVM_SETIMAGELIST,
                                                   static_cast<WPARAM>(which),
                                                   reinterpret_cast<LPARAM>(images)));
}
inline DWORD ListView_SetExtendedListViewStyle(HWND list, DWORD style) {
  return static_cast<DWORD>(SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, style));
}

inline int TabCtrl_InsertItem(HWND tab, int index, const TCITEMW* item) {
  return static_cast<int>(SendMessageW(tab, TCM_INSERTITEMW, static_cast<WPARAM>(index),
                                       reinterpret_cast<LPARAM>(item)));
}
inline int TabCtrl_GetCurSel(HWND tab) {
  return static_cast<int>(SendMessageW(tab, TCM_GETCURSEL, 0, 0));
}
inline int TabCtrl_SetCurSel(HWND tab, int index) {
  return static_cast<int>(SendMessageW(tab, TCM_SETCURSEL, static_cast<WPARAM>(index), 0));
}
inline void TabCtrl_SetItemSize(HWND tab, int cx, int cy) {
  SendMessageW(tab, TCM_SETITEMSIZE, 0, MAKELPARAM(static_cast<WORD>(cx), static_cast<WORD>(cy)));
}
inline void TabCtrl_SetPadding(HWND tab, int cx, int cy) {
  SendMessageW(tab, TCM_SETPADDING, 0, MAKELPARAM(static_cast<WORD>(cx), static_cast<WORD>(cy)));
}

inline BOOL DateTime_SetFormat(HWND picker, LPCWSTR format) {
  return static_cast<BOOL>(
      SendMessageW(picker, DTM_SETFORMATW, 0, reinterpret_cast<LPARAM>(format)));
}
inline BOOL DateTime_SetSystemtime(HWND picker, DWORD flag, const SYSTEMTIME* time) {
  return static_cast<BOOL>(
      SendMessageW(picker, DTM_SETSYSTEMTIME, flag, reinterpret_cast<LPARAM>(time)));
}
inline DWORD DateTime_GetSystemtime(HWND picker, SYSTEMTIME* time) {
  return static_cast<DWORD>(
      SendMessageW(picker, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(time)));
}

}  // namespace ce
