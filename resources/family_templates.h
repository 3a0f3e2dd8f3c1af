// Building blocks of the module screens' dialog templates: the control kinds that the forms
// and lists use, the one-filter list template that the customer modules share (each gives its
// ids and the few sizes in which it differs), and the list templates with two filters, with a
// dependent filter and with a date filter. The screen frame is that of dialogs.h.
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
// An editable combo; `autoScroll` false: its edit field stops at its width.
constexpr DLGITEMTEMPLATEW EditableComboItem(int id, short x, short y, short cx, short cy, bool autoScroll = true) {
  return Control(WC_COMBOBOXW, L"", id,
                 Child | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | (autoScroll ? CBS_AUTOHSCROLL : 0), x, y, cx, cy);
}
// An editable combo that sorts its items (a box of names that also takes typed text).
constexpr DLGITEMTEMPLATEW SortedEditableComboItem(int id, short x, short y, short cx, short cy) {
  return Control(WC_COMBOBOXW, L"", id, Child | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL | CBS_SORT,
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
constexpr DLGITEMTEMPLATEW ButtonItem(int id, LPCWSTR text, short x, short y, short cy = 14) {
  return Control(WC_BUTTONW, text, id, PushButton, x, y, 32, cy);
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

// ---- lists with more than one filter --------------------------------------------------------

constexpr DLGITEMTEMPLATEW SearchMarkItem(short x, short y) {
  return Control(WC_STATICW, L"", -1, Child | SS_BITMAP, x, y, 12, 11, 107);
}
constexpr DLGITEMTEMPLATEW ListViewItem(int id, short x, short y, short cx, short cy) {
  return Control(WC_LISTVIEW, L"", id, Child | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL, x, y, cx, cy);
}
// A date picker of a list's date filter: the visible one, or the hidden one that keeps the day
// on which the screen was created.
constexpr DLGITEMTEMPLATEW ListDatePickerItem(int id, short x, short y, short cx, short cy, bool shown) {
  return Control(DATETIMEPICK_CLASSW, L"", id, (shown ? Child : WS_CHILD) | WS_TABSTOP | DTS_SHORTDATEFORMAT,
                 x, y, cx, cy);
}

// What every list screen has: the search mark and edit in the top line, the list view across
// the screen and the four buttons along the bottom.
struct ListFrame {
  int searchEdit, listView, newButton, clearButton, exportButton, cancelButton;
  short markX, searchX, searchWidth;
  short listY, listHeight;
};

// The frame with a module's own filter controls between the search edit and the list view.
template <class... Extra>
constexpr std::array<DLGITEMTEMPLATEW, 7 + sizeof...(Extra)> ListScreenItems(const ListFrame& f,
                                                                            const Extra&... extra) {
  return {{
      SearchMarkItem(f.markX, 2),
      EditItem(f.searchEdit, f.searchX, 2, f.searchWidth, 12),
      extra...,
      ListViewItem(f.listView, 0, f.listY, 159, f.listHeight),
      ButtonItem(f.newButton, L"New", 12, 147),
      ButtonItem(f.clearButton, L"Clear", 46, 147),
      ButtonItem(f.exportButton, L"Export", 80, 147),
      ButtonItem(f.cancelButton, L"Cancel", 114, 147),
  }};
}

// Two name filters side by side, each under its label (the account and product filters).
struct TwoFilterList {
  ListFrame frame;
  int firstFilter, secondFilter;
  LPCWSTR firstLabel, secondLabel;
  short filterY;                    // both filters: at x 2 and 81, 74 x 88
  short firstLabelX, secondLabelX, labelY;
  short firstLabelWidth = 16, secondLabelWidth = 18;
};

constexpr std::array<DLGITEMTEMPLATEW, 11> TwoFilterListItems(const TwoFilterList& l) {
  return ListScreenItems(l.frame, SortedListItem(l.firstFilter, 2, l.filterY, 74, 88),
                         SortedListItem(l.secondFilter, 81, l.filterY, 74, 88),
                         LabelItem(-1, l.firstLabel, l.firstLabelX, l.labelY, l.firstLabelWidth, 8),
                         LabelItem(-1, l.secondLabel, l.secondLabelX, l.labelY, l.secondLabelWidth, 8));
}

// A fixed filter and, beside it, the name filter that depends on its choice (shown only while
// the first shows a choice other than "All").
struct DependentFilterList {
  ListFrame frame;
  int parentFilter, dependentFilter;
  short y;
  short parentX, parentWidth, dependentX, dependentWidth;
};

constexpr std::array<DLGITEMTEMPLATEW, 9> DependentFilterListItems(const DependentFilterList& l) {
  return ListScreenItems(l.frame, UnsortedListItem(l.parentFilter, l.parentX, l.y, l.parentWidth, 88),
                         SortedListItem(l.dependentFilter, l.dependentX, l.y, l.dependentWidth, 88));
}

// The date filter of a dated list: the mode box ("All", "Month", "Date"), the visible picker
// and the hidden one, each with its place.
struct DatedList {
  ListFrame frame;
  int modeBox, picker, hiddenPicker;
  short modeX, modeY, modeWidth;
  short pickerX, pickerY, pickerWidth;
  short hiddenX, hiddenY, hiddenWidth;
};

// A dated list in template order, which is also its tab order: the list view, New, Clear and
// Cancel, the search edit, the module's filters, the date filter, Export, the module's labels
// and last the search mark.
template <std::size_t F, std::size_t L>
constexpr std::array<DLGITEMTEMPLATEW, 10 + F + L> DatedListItems(const DatedList& l,
                                                                  const std::array<DLGITEMTEMPLATEW, F>& filters,
                                                                  const std::array<DLGITEMTEMPLATEW, L>& labels) {
  const ListFrame& f = l.frame;
  std::array<DLGITEMTEMPLATEW, 10 + F + L> items{};
  std::size_t n = 0;
  items[n++] = ListViewItem(f.listView, 0, f.listY, 159, f.listHeight);
  items[n++] = ButtonItem(f.newButton, L"New", 12, 147);
  items[n++] = ButtonItem(f.clearButton, L"Clear", 46, 147);
  items[n++] = ButtonItem(f.cancelButton, L"Cancel", 114, 147);
  items[n++] = EditItem(f.searchEdit, f.searchX, 2, f.searchWidth, 12);
  for (const DLGITEMTEMPLATEW& filter : filters) items[n++] = filter;
  items[n++] = UnsortedListItem(l.modeBox, l.modeX, l.modeY, l.modeWidth, 88);
  items[n++] = ListDatePickerItem(l.picker, l.pickerX, l.pickerY, l.pickerWidth, 12, true);
  items[n++] = ListDatePickerItem(l.hiddenPicker, l.hiddenX, l.hiddenY, l.hiddenWidth, 12, false);
  items[n++] = ButtonItem(f.exportButton, L"Export", 80, 147);
  for (const DLGITEMTEMPLATEW& label : labels) items[n++] = label;
  items[n++] = SearchMarkItem(f.markX, 2);
  return items;
}

// A dated list whose filters have no labels.
template <class... Filters>
constexpr std::array<DLGITEMTEMPLATEW, 10 + sizeof...(Filters)> DatedListItems(const DatedList& l,
                                                                              const Filters&... filters) {
  return DatedListItems(l, std::array<DLGITEMTEMPLATEW, sizeof...(Filters)>{filters...},
                        std::array<DLGITEMTEMPLATEW, 0>{});
}

}  // namespace qv::resources
