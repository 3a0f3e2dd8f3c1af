// Building blocks of the module screens' dialog templates: the control kinds that the forms
// and lists use, and the one-filter list template that the customer modules share (each gives
// its ids and the few sizes in which it differs). The screen frame is that of dialogs.h.
#pragma once
#include <array>

#include "platform/commctrl.h"
#include "resources/dialogs.h"

namespace qv::resources {

constexpr DLGITEMTEMPLATEW Control(LPCWSTR windowClass, LPCWSTR title, int id, DWORD style, short x,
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

constexpr DLGITEMTEMPLATEW EditItem(int id, short x, short y, short cx, short cy) {
  return Control(WC_EDITW, L"", id, Child | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, x, y, cx, cy);
}
constexpr DLGITEMTEMPLATEW MultiLineEditItem(int id, short x, short y, short cx, short cy) {
  return Control(WC_EDITW, L"", id, Child | WS_BORDER | WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_WANTRETURN,
                 x, y, cx, cy);
}
constexpr DLGITEMTEMPLATEW EditableComboItem(int id, short x, short y, short cx, short cy) {
  return Control(WC_COMBOBOXW, L"", id, Child | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL,
                 x, y, cx, cy);
}
constexpr DLGITEMTEMPLATEW SortedListItem(int id, short x, short y, short cx, short cy) {
  return Control(WC_COMBOBOXW, L"", id, Child | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_SORT, x,
                 y, cx, cy);
}
constexpr DLGITEMTEMPLATEW UnsortedListItem(int id, short x, short y, short cx, short cy) {
  return Control(WC_COMBOBOXW, L"", id, Child | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, x, y, cx, cy);
}
// A check box without text.
constexpr DLGITEMTEMPLATEW CheckBoxItem(int id, short x, short y, short cx, short cy) {
  return Control(WC_BUTTONW, L"", id, Child | WS_TABSTOP | BS_AUTOCHECKBOX, x, y, cx, cy);
}
// A date picker with a drop-down calendar, created hidden (an optional date shows it).
constexpr DLGITEMTEMPLATEW HiddenDatePickerItem(int id, short x, short y, short cx, short cy) {
  return Control(DATETIMEPICK_CLASSW, L"", id, WS_CHILD | WS_TABSTOP | DTS_SHORTDATEFORMAT, x, y, cx, cy);
}
constexpr DLGITEMTEMPLATEW LabelItem(int id, LPCWSTR text, short x, short y, short cx, short cy) {
  return Control(WC_STATICW, text, id, Label, x, y, cx, cy);
}
constexpr DLGITEMTEMPLATEW ButtonItem(int id, LPCWSTR text, short x, short y) {
  return Control(WC_BUTTONW, text, id, PushButton, x, y, 32, 14);
}
// The tab strip of every form, its tabs along the bottom edge.
constexpr DLGITEMTEMPLATEW FormTabsItem(int id) {
  return Control(WC_TABCONTROL, L"", id, Child | TCS_BOTTOM, 0, 101, 159, 14);
}

// The screen frame around items kept in a std::array.
template <std::size_t N>
constexpr DLGTEMPLATEW ScreenTemplate(const std::array<DLGITEMTEMPLATEW, N>& items) {
  constexpr DLGITEMTEMPLATEW none[1] = {};
  DLGTEMPLATEW frame = ScreenTemplate(none);
  frame.items = items.data();
  frame.itemCount = static_cast<int>(N);
  return frame;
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
      Control(WC_STATICW, L"", -1, Child | SS_BITMAP, 3, 2, 12, 11, 107),
      EditItem(l.searchEdit, 18, 2, l.searchWidth, 12),
      LabelItem(-1, l.filterLabel, l.labelX, 4, l.labelWidth, 8),
      SortedListItem(l.filter, 81, 2, 74, l.filterHeight),
      Control(WC_LISTVIEW, L"", l.listView, Child | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL, 0, 16,
              159, 128),
      ButtonItem(l.newButton, L"New", 12, 147),
      ButtonItem(l.clearButton, L"Clear", 46, 147),
      ButtonItem(l.exportButton, L"Export", 80, 147),
      ButtonItem(l.cancelButton, L"Cancel", 114, 147),
  }};
}

}  // namespace qv::resources
