// What falls due today: birthdays, expected close dates, quote and support end dates, task
// due dates, and the appointment alarms of the current minute. The scans count what is due
// into DueReminderCount and keep the rows that the reminder list shows.
#pragma once
#include <string>
#include <vector>

#include "platform/types.h"

namespace qv {

// One row of the reminder list: its text and its image in the row-icon strip.
struct ReminderRow {
  std::wstring text;
  int icon = 0;
  bool operator==(const ReminderRow&) const = default;
};

// Which passes a scan runs: all seven, or the two appointment alarms alone.
enum class ReminderPasses { All, AlarmsOnly };

// The number of due reminders found by the last scan; callers set it to 0 before a scan and
// before the reminder list opens. While the list is filled it is the index of the next row.
extern int DueReminderCount;
// The rows that the reminder list shows: every pass's due records, in pass order and, within
// a pass, in store order, as found at the moment of the last scan that found something due.
extern std::vector<ReminderRow> DueReminderRows;

// The due reminders at the moment `now`, in pass order. Reads the module stores.
std::vector<ReminderRow> CollectDueReminders(const ce::SYSTEMTIME& now, ReminderPasses passes);

// Runs the seven passes at the current local time and adds their count to DueReminderCount.
void DueReminderScan();
// The tick's check: the two appointment-alarm passes at the current local minute, counted
// into DueReminderCount. When one is due, the list's rows are the day's full set at that moment.
// While neither the minute nor any store has changed since the last check, its finding stands
// and no store is read.
void DueAlarmScan();

// What follows a scan at start-up or after the password: the reminder list when anything was
// found due (buttons disabled, timer not started), otherwise home with the buttons enabled and
// the reminder timer started with a period of 1 ms.
void OpenReminderListOrHome();

// The reminder list: appends DueReminderRows to the list view from row DueReminderCount on.
void FillReminderList(ce::HWND listView);
// The reminder list screen (dialog 190, window ReminderListWindow).
ce::BOOL ReminderListDlgProc(ce::HWND dialog, ce::UINT message, ce::WPARAM wParam, ce::LPARAM lParam);

}  // namespace qv
