// The appointment form's own controls: the date picker and the two time pickers, and the two
// reminders, each a check box with its minutes box. Save makes from them the stored date with
// its sort and month keys, the "HH:mm" times and each reminder's "Yes"/"No", minutes and alarm.
#include "modules/service/appointments/appointment_form.h"

#include <cwchar>

#include "core/date_text.h"
#include "modules/service/appointments/appointments.h"
#include "screens/family_controls.h"
#include "store/records.h"

namespace qv {

using namespace ce;

namespace {

constexpr int DatePicker = 1366, FromPicker = 1377, ToPicker = 1381, AlarmPicker = 1379;

// A date picker showing five blanks before the day, and the time pickers on a 12-hour clock.
constexpr const wchar_t* AppointmentDateFormat = L"     ddd, MMM dd, yyyy";
constexpr const wchar_t* AppointmentTimeFormat = L"hh:mm tt";

// One reminder: its check box and minutes box, the time it counts back from, and where its
// setting, minutes and alarm are stored.
struct Reminder {
  int checkBox, minutesBox;
  int timeProperty, onProperty, alarmProperty, minutesProperty;
};
constexpr Reminder Reminders[] = {
    {1378, 1383, 7, 9, 11, 13},  // "R1 ": before the start
    {1382, 1385, 8, 10, 12, 14},  // "R2 ": before the end
};

std::wstring& At(RecordValues& record, int property) { return record[static_cast<std::size_t>(property) - 1]; }

// A stored "HH:mm" time on the given day; a text that is no time leaves the picker as it is.
void LoadTime(HWND form, int pickerId, const std::wstring& stored, const SYSTEMTIME& day) {
  SYSTEMTIME time;
  if (!ParseTimeText(stored, time)) return;
  time.wYear = day.wYear;
  time.wMonth = day.wMonth;
  time.wDay = day.wDay;
  SetPickerDate(form, pickerId, time);
}

// "No" unticks the box; anything else ticks it and chooses the stored minutes. Minutes that
// are not one of the choices keep the box's choice, so a ticked reminder always has minutes.
void LoadReminder(HWND form, const Reminder& r, const RecordValues& record) {
  bool on = RecordProperty(record, r.onProperty) != L"No";
  CheckDlgButton(form, r.checkBox, on ? BST_CHECKED : BST_UNCHECKED);
  if (!on) return;
  HWND box = GetDlgItem(form, r.minutesBox);
  const std::wstring& minutes = RecordProperty(record, r.minutesProperty);
  LRESULT at = SendMessageW(box, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(minutes.c_str()));
  if (at != CB_ERR) SendMessageW(box, CB_SETCURSEL, static_cast<WPARAM>(at), 0);
}

void CompleteReminder(HWND form, const Reminder& r, RecordValues& record) {
  if (IsDlgButtonChecked(form, r.checkBox) != BST_CHECKED) {
    At(record, r.onProperty) = L"No";
    At(record, r.minutesProperty).clear();
    At(record, r.alarmProperty).clear();
    return;
  }
  const std::wstring minutes = ComboSelectedText(GetDlgItem(form, r.minutesBox));
  At(record, r.onProperty) = L"Yes";
  At(record, r.minutesProperty) = minutes;
  At(record, r.alarmProperty) =
      ReminderAlarm(At(record, 4) + L" " + At(record, r.timeProperty), static_cast<int>(std::wcstol(minutes.c_str(), nullptr, 10)));
}

}  // namespace

std::wstring ReminderAlarm(const std::wstring& dateAndTime, int minutes) {
  SYSTEMTIME alarm;
  if (!ParseDateTimeMinusMinutes(dateAndTime, minutes, alarm)) return {};
  return DateTimeText(alarm);
}

void SetUpAppointmentPickers(HWND form) {
  SetPickerFormat(form, DatePicker, AppointmentDateFormat);
  SetPickerFormat(form, FromPicker, AppointmentTimeFormat);
  SetPickerFormat(form, ToPicker, AppointmentTimeFormat);
  SetPickerFormat(form, AlarmPicker, DateTimeTextFormat);
}

void LoadAppointmentPickers(HWND form, const RecordValues& record) {
  SYSTEMTIME date;
  if (ReadDateLeniently(RecordProperty(record, 4), date)) SetPickerDate(form, DatePicker, date);
  const SYSTEMTIME day = PickerDate(form, DatePicker);
  LoadTime(form, FromPicker, RecordProperty(record, 7), day);
  LoadTime(form, ToPicker, RecordProperty(record, 8), day);
  for (const Reminder& r : Reminders) LoadReminder(form, r, record);
}

void CompleteAppointmentRecord(HWND form, RecordValues& record) {
  const SYSTEMTIME date = PickerDate(form, DatePicker);
  At(record, 4) = DateText(date);
  At(record, 5) = SortKeyText(date);
  At(record, 6) = MonthKeyText(date);
  At(record, 7) = TimeText(PickerDate(form, FromPicker));
  At(record, 8) = TimeText(PickerDate(form, ToPicker));
  for (const Reminder& r : Reminders) CompleteReminder(form, r, record);
}

}  // namespace qv
