// The test driver for the common controls: taps on list rows and tabs through their Qt
// widgets, a user's choice of date, and the rows of a list as the last paint drew them.
#include "platform/testing/commctrl_driver.h"

#include <gtest/gtest.h>

#include <QWidget>

#include "platform/commctrl.h"
#include "platform/commctrl_internal.h"
#include "platform/testing/driver.h"

namespace ce::test {
namespace {

// A user can act only on a control that is shown and enabled.
bool Usable(HWND control, const char* what) {
  // Driver::Current() dereferences the current driver, so a Driver has to exist before any helper
  // here is called.
  Driver& driver = Driver::Current();
  if (!IsWindow(control)) {
    ADD_FAILURE() << what << ": the window does not exist";
    return false;
  }
  // This test comes after IsWindow, so a dead handle is reported as missing and not as hidden.
  if (!driver.Visible(control) || !driver.Enabled(control)) {
    ADD_FAILURE() << what << ": the control is hidden or disabled";
    return false;
  }
  return true;
}

// Qt handles the click before SendClick returns; Pump then runs whatever the program posted in
// response, so the caller sees the finished result.
void TapTarget(const detail::TapTarget& target) {
  Driver::SendClick(target.widget, target.point.x(), target.point.y());
  Driver::Current().Pump();
}

}  // namespace

void TapListRow(HWND list, int row) {
  if (!Usable(list, "TapListRow")) return;
  detail::TapTarget target;
  // A false return leaves before `target` is used, so no click goes to a point that was not worked
  // out.
  if (!detail::ListViewRowTarget(list, row, target)) {
    ADD_FAILURE() << "TapListRow: the list has no row " << row << " that can be tapped";
    return;
  }
  TapTarget(target);
}

void TapListBelowLastRow(HWND list) {
  if (!Usable(list, "TapListBelowLastRow")) return;
  detail::TapTarget target;
  if (!detail::ListViewBlankTarget(list, target)) {
    ADD_FAILURE() << "TapListBelowLastRow: the rows fill the list to its bottom edge";
    return;
  }
  TapTarget(target);
}

std::vector<ListRow> ListRows(HWND list) {
  std::vector<ListRow> rows;
  // The list need not be visible or enabled here, as reading rows is no user action. Texts and
  // font face are moved out of the painted rows, which are left without them.
  for (detail::PaintedListRow& painted : detail::ListViewPaintAllRows(list)) {
    ListRow row;
    row.texts = std::move(painted.texts);
    row.image = painted.image;
    row.selected = painted.selected;
    row.textColor = painted.textColor;
    row.backColor = painted.backColor;
    row.fontFace = std::move(painted.fontFace);
    row.fontHeight = painted.fontHeight;
    row.fontWeight = painted.fontWeight;
    rows.push_back(std::move(row));
  }
  return rows;
}

void SwitchTab(HWND tab, int index) {
  if (!Usable(tab, "SwitchTab")) return;
  detail::TapTarget target;
  if (!detail::TabControlTarget(tab, index, target)) {
    ADD_FAILURE() << "SwitchTab: the tab control has no tab " << index;
    return;
  }
  TapTarget(target);
}

void SetDatePicker(HWND picker, const SYSTEMTIME& when) {
  if (!Usable(picker, "SetDatePicker")) return;
  // The picker itself judges the date, since DateTime does not: a 31 February reaches this call
  // unchanged and is reported here.
  if (!detail::DatePickerUserChoice(picker, when)) {
    ADD_FAILURE() << "SetDatePicker: not a date picker, or not a real date";
    return;
  }
  Driver::Current().Pump();
}

// No range is checked, and the casts to WORD wrap: a month of -1 becomes 65535.
SYSTEMTIME DateTime(int year, int month, int day, int hour, int minute, int second) {
  SYSTEMTIME when;
  when.wYear = static_cast<WORD>(year);
  when.wMonth = static_cast<WORD>(month);
  when.wDay = static_cast<WORD>(day);
  when.wHour = static_cast<WORD>(hour);
  when.wMinute = static_cast<WORD>(minute);
  when.wSecond = static_cast<WORD>(second);
  return when;
}

// The seconds are left to DateTime's default of 0.
void SetDatePicker(HWND picker, int year, int month, int day, int hour, int minute) {
  SetDatePicker(picker, DateTime(year, month, day, hour, minute));
}

std::wstring DatePickerText(HWND picker) { return Driver::Current().Text(picker); }

SYSTEMTIME DatePickerValue(HWND picker) {
  SYSTEMTIME value;
  // The message writes through the pointer in lParam before SendMessageW returns, so a local
  // variable is enough.
  SendMessageW(picker, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&value));
  return value;
}

}  // namespace ce::test
