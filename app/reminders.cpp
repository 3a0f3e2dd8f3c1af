// The reminder scans: seven passes over the module stores, each checking one stored date or
// alarm text against today or the current minute. A text that is not a real date in its
// format is never due.
#include "app/reminders.h"

#include "core/date_text.h"
#include "platform/windows.h"
#include "store/catalogue.h"
#include "store/records.h"
#include "store/store.h"

namespace qv {

int DueReminderCount = 0;
int ReminderListShown = 0;
std::vector<ReminderRow> DueReminderRows;

namespace {

enum class DueCheck { Birthday, Day, Minute };

// One pass: which property of which store is checked, and how its row reads.
struct ReminderPass {
  const wchar_t* store;
  int dateProperty;
  DueCheck check;
  const wchar_t* label;  // follows the record's key (property 2, or 3 for contacts)
  int icon;
  int keyProperty;
  int whenProperty;      // appointments: the time shown after the date: start 7, end 8
};

const ReminderPass ReminderPassTable[] = {
    {ContactsStore, 10, DueCheck::Birthday, L"Birthday", 1, 3, 0},
    {OpportunityStore, 7, DueCheck::Day, L"Expected Close Date", 4, 2, 0},
    {QuotesStore, 10, DueCheck::Day, L"Valid until today", 5, 2, 0},
    {OrdersStore, 11, DueCheck::Day, L"Support ends today", 11, 2, 0},
    {TasksStore, 3, DueCheck::Day, L"Due Date", 7, 2, 0},
    {AppointmentStore, 11, DueCheck::Minute, L"Start Time", 0, 2, 7},
    {AppointmentStore, 12, DueCheck::Minute, L"End Time", 0, 2, 8},
};
constexpr int FirstAlarmPass = 5;
constexpr int AppointmentDateProperty = 4;

bool SameDay(const ce::SYSTEMTIME& a, const ce::SYSTEMTIME& b) {
  return a.wYear == b.wYear && a.wMonth == b.wMonth && a.wDay == b.wDay;
}

// A birthday falls on its month and day in every year; one of 29 February falls on
// 28 February in a year without that day.
bool BirthdayToday(const ce::SYSTEMTIME& birth, const ce::SYSTEMTIME& now) {
  if (birth.wMonth == 2 && birth.wDay == 29 && !IsLeapYear(now.wYear)) {
    return now.wMonth == 2 && now.wDay == 28;
  }
  return birth.wMonth == now.wMonth && birth.wDay == now.wDay;
}

// The parsers refuse a text that is no real date or minute, so such a text is never due.
bool IsDue(const ReminderPass& pass, const std::wstring& text, const ce::SYSTEMTIME& now) {
  ce::SYSTEMTIME stored;
  switch (pass.check) {
    case DueCheck::Birthday:
      return ParseDateText(text, stored) && BirthdayToday(stored, now);
    case DueCheck::Day:
      return ParseDateText(text, stored) && SameDay(stored, now);
    case DueCheck::Minute:
      return ParseDateTimeText(text, stored) && SameDay(stored, now) && stored.wHour == now.wHour &&
             stored.wMinute == now.wMinute;
  }
  return false;
}

ReminderRow RowOf(const ReminderPass& pass, const RecordValues& values) {
  std::wstring text = RecordProperty(values, pass.keyProperty) + L" - " + pass.label;
  if (pass.whenProperty != 0) {
    text += L" - " + RecordProperty(values, AppointmentDateProperty) + L" " +
            RecordProperty(values, pass.whenProperty);
  }
  return {text, pass.icon};
}

void RunPass(const ReminderPass& pass, const ce::SYSTEMTIME& now, std::vector<ReminderRow>& rows) {
  StorePass(pass.store, [&](ObjectId, RecordValues& values) {
    const std::wstring& text = RecordProperty(values, pass.dateProperty);
    if (!text.empty() && IsDue(pass, text, now)) rows.push_back(RowOf(pass, values));
    return PassAction::Keep;
  });
}

ce::SYSTEMTIME Now() {
  ce::SYSTEMTIME now;
  ce::GetLocalTime(&now);
  return now;
}

}  // namespace

std::vector<ReminderRow> CollectDueReminders(const ce::SYSTEMTIME& now, ReminderPasses passes) {
  std::vector<ReminderRow> rows;
  int first = passes == ReminderPasses::AlarmsOnly ? FirstAlarmPass : 0;
  for (int i = first; i < static_cast<int>(std::size(ReminderPassTable)); ++i) {
    RunPass(ReminderPassTable[i], now, rows);
  }
  return rows;
}

void DueReminderScan() {
  std::vector<ReminderRow> rows = CollectDueReminders(Now(), ReminderPasses::All);
  DueReminderCount += static_cast<int>(rows.size());
  DueReminderRows = std::move(rows);
}

void DueAlarmScan() {
  ce::SYSTEMTIME now = Now();
  std::vector<ReminderRow> alarms = CollectDueReminders(now, ReminderPasses::AlarmsOnly);
  DueReminderCount += static_cast<int>(alarms.size());
  if (!alarms.empty()) DueReminderRows = CollectDueReminders(now, ReminderPasses::All);
}

}  // namespace qv
