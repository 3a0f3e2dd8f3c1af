// The Appointments module: its run-long state, its fixed lists, its ModuleScreenParams and the
// derived texts that its form writes on Save (the date's sort and month keys, the times and
// the two reminder alarms that the reminder timer watches). No record names an appointment, so
// the module has no cascades.
#pragma once
#include <string>
#include <vector>

#include "platform/types.h"
#include "screens/module_params.h"

namespace qv {

// The appointment form's and list's remembered state (lives for the whole run).
extern int AppointmentFormMode;                  // 0 new, 1 edit
extern std::wstring AppointmentSelectedSubject;  // the tapped row's subject
extern std::wstring AppointmentSelectedNumber;   // the tapped row's RecordNumber
extern int AppointmentNumberCounter;             // the loaded number of an edit; 0 after Delete, Clear
extern std::wstring AppointmentFormTeamName;
extern std::wstring AppointmentFormMemberName;
extern int AppointmentTypeFilterIndex;  // 0 "All", then the types
extern std::wstring AppointmentTypeFilterText;
extern int AppointmentDateMode;  // 0 "All", 1 "Month", 2 "Date"
extern std::wstring AppointmentMonthFilterText;
extern std::wstring AppointmentDateFilterText;
extern ce::SYSTEMTIME AppointmentListDate;  // the list picker's date kept by New, Edit, View, Delete
extern bool AppointmentListDateSet;         // false until a date has been kept
extern std::wstring AppointmentSearchText;
extern int AppointmentSearchLength;
extern std::vector<std::wstring> AppointmentRowKeyArray;     // the listed sort keys, in list order
extern std::vector<std::wstring> AppointmentRowNumberArray;  // their RecordNumbers

// "Appointment", "Meeting", "Call", kept in this order.
extern const std::vector<const wchar_t*> AppointmentTypeNames;
// "5" to "60" in steps of 5: the minutes a reminder fires before its time.
extern const std::vector<const wchar_t*> ReminderMinutes;

extern const ModuleScreenParams AppointmentScreenParams;

// The moment a reminder fires: the "MM/dd/yyyy HH:mm" text of the date and time moved back by
// the minutes; "" when the date and time are no real moment.
std::wstring ReminderAlarm(const std::wstring& dateAndTime, int minutes);

// The screen procedures of the appointment list (dialog 155) and the appointment form (156).
ce::BOOL AppointmentListDlgProc(ce::HWND dialog, ce::UINT message, ce::WPARAM wParam, ce::LPARAM lParam);
ce::BOOL AppointmentFormDlgProc(ce::HWND dialog, ce::UINT message, ce::WPARAM wParam, ce::LPARAM lParam);

}  // namespace qv
