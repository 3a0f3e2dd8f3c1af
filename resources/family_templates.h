// Building blocks of the module screens' dialog templates: the frame of every screen, the
// control kinds the forms and lists use, and the one-filter list template that the customer
// modules share (each gives its ids and the few sizes where it differs).
#pragma once
#include <array>

#include "platform/commctrl.h"
#include "platform/windows.h"

namespace qv::templates {

using namespace ce;

inline constexpr DWORD Child = WS_CHILD | WS_VISIBLE;
inline constexpr DWORD FrameStyle = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;

// The frame of every screen: caption "Quorvel", 159 by 163 dialog units, MS Sans Serif 8.
template <std::size_t N>
constexpr DLGTEMPLATEW Screen(const std::array<DLGITEMTEMPLATEW, N>& items) {
  DLGTEMPLATEW t;
  t.style = FrameStyle;
  t.cx = 159;
  t.cy = 163;
  t.caption = L"Quorvel";
  t.items = items.data();
  t.itemCount = static_cast<int>(N);
  return t;
}

constexpr DLGITEMTEMPLATEW Item(LPCWSTR windowClass, LPCWSTR title, int id, DWORD style, short x,
                                short y, short cx, short cy, WORD image = 0) {
  DLGITEMTEMPLATEW item;
  item.windowClass = windowClass;
  item.title = title;
  item.id = id;
  item.style = style;
  item.x = x;
  item.y = y;
  item.cx = cx;
  item.cy = cy;
  item.imageId = image;
  return item;
}

constexpr DLGITEMTEMPLATEW Edit(int id, short x, short y, short cx, short cy) {
  return Item(WC_EDITW, L"", id, Child | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, x, y, cx, cy);
}
constexpr DLGITEMTEMPLATEW MultiLineEdit(int id, short x, short y, short cx, short cy) {
  return Item(WC_EDITW, L"", id, Child | WS_BORDER | WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_WANTRETURN,
              x, y, cx, cy);
}
constexpr DLGITEMTEMPLATEW EditableCombo(int id, short x, short y, short cx, short cy) {
  return Item(WC_COMBOBOXW, L"", id, Child | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL,
              x, y, cx, cy);
}
constexpr DLGITEMTEMPLATEW SortedList(int id, short x, short y, short cx, short cy) {
  return Item(WC_COMBOBOXW, L"", id, Child | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_SORT, x, y, cx, cy);
}
constexpr DLGITEMTEMPLATEW Label(int id, LPCWSTR text, short x, short y, short cx, short cy) {
  return Item(WC_STATICW, text, id, Child | SS_LEFT, x, y, cx, cy);
}
constexpr DLGITEMTEMPLATEW Button(int id, LPCWSTR text, short x, short y) {
  return Item(WC_BUTTONW, text, id, Child | WS_TABSTOP | BS_PUSHBUTTON, x, y, 32, 14);
}
constexpr DLGITEMTEMPLATEW BottomTabs(int id) {
  return Item(WC_TABCONTROL, L"", id, Child | TCS_BOTTOM, 0, 101, 159, 14);
}

// The ids of a one-filter list and the sizes in which a module's template differs.
struct OneFilterList {
  int searchEdit, filter, listView, newButton, clearButton, exportButton, cancelButton;
  LPCWSTR filterLabel;
  short searchWidth = 44;
  short filterHeight = 88;
  short labelX = 65;
  short labelWidth = 18;
};

constexpr std::array<DLGITEMTEMPLATEW, 9> OneFilterListItems(const OneFilterList& l) {
  return {{
      Item(WC_STATICW, L"", -1, Child | SS_BITMAP, 3, 2, 12, 11, 107),
      Edit(l.searchEdit, 18, 2, l.searchWidth, 12),
      Label(-1, l.filterLabel, l.labelX, 4, l.labelWidth, 8),
      SortedList(l.filter, 81, 2, 74, l.filterHeight),
      Item(WC_LISTVIEW, L"", l.listView, Child | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL, 0, 16, 159, 128),
      Button(l.newButton, L"New", 12, 147),
      Button(l.clearButton, L"Clear", 46, 147),
      Button(l.exportButton, L"Export", 80, 147),
      Button(l.cancelButton, L"Cancel", 114, 147),
  }};
}

}  // namespace qv::templates
