// The test driver for the common controls: what a user does with a list view, a tab control
// and a date picker, and what they show. Each action goes through the control's Qt widget or
// its user path, then pumps messages until the program is idle (ce::test::Driver::Pump).
// An action the user could not take (a hidden or disabled control, a row that does not exist)
// fails the test.
#pragma once
#include <string>
#include <vector>

#include "platform/types.h"

namespace ce::test {

// One row of a list view as its last paint drew it, with the texts of every column.
struct ListRow {
  std::vector<std::wstring> texts;  // hidden zero-width columns included
  int image = -1;
  bool selected = false;            // painted in the selection colours
  COLORREF textColor = 0;
  COLORREF backColor = 0;
  std::wstring fontFace;
  int fontHeight = 0;               // pixels
  int fontWeight = 0;               // 400 normal, 600 semi-bold, 700 bold
};

// Taps a row (scrolled into view first) with the stylus: the row is selected, GetMessagePos
// gives the tap point and NM_CLICK reaches the parent.
void TapListRow(HWND list, int row);
// Taps the empty space below the last row (the list scrolled to its end).
void TapListBelowLastRow(HWND list);
// Paints the whole list offscreen, asking the parent for every row's font and colours as a
// paint does, and returns the rows as painted.
std::vector<ListRow> ListRows(HWND list);

// Taps a tab of a tab control (scrolling the strip first when the tab is out of view).
void SwitchTab(HWND tab, int index);

// A SYSTEMTIME of a date and time of day, for the calls below and for tests.
SYSTEMTIME DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

// Changes a date picker as a user would: with the calendar, the day of `when` is picked
// (DTN_DATETIMECHANGE) and the calendar closes (DTN_CLOSEUP); with spin buttons (DTS_UPDOWN),
// the picker takes `when` (DTN_DATETIMECHANGE).
void SetDatePicker(HWND picker, const SYSTEMTIME& when);
void SetDatePicker(HWND picker, int year, int month, int day, int hour = 0, int minute = 0);
// The picker's text in its current format, and its value.
std::wstring DatePickerText(HWND picker);
SYSTEMTIME DatePickerValue(HWND picker);

}  // namespace ce::test
