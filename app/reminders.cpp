// The reminder scans: seven passes over the module stores, each checking one stored date or
// alarm text against today or the current minute (passes over the same store read it once).
// A text that is not a real date in its format is never due. The tick's check keeps what it
// found until the minute or the stores change.
#include "app/reminders.h"

#include <cstdint>
#include <iterator>
#include <string_view>

#include "core/date_text.h"
#include "platform/objectstore.h"
#include "platform/windows.h"
#include "store/catalogue.h"
#include "store/records.h"
#include "store/store.h"

namespace qv {

int DueReminderCount = 0;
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

// Runs the passes first..last, which read one store, in one pass over it: each record is
// checked by every pass in turn, and the rows come out in pass order, each pass's in store order.
// False when the store could not be read whole.
bool RunPasses(int first, int last, const ce::SYSTEMTIME& now, std::vector<ReminderRow>& rows) {
  std::vector<std::vector<ReminderRow>> found(static_cast<std::size_t>(last - first + 1));
  std::vector<int> read;  // the properties that the passes check and their rows show
  for (int i = first; i <= last; ++i) {
    const ReminderPass& pass = ReminderPassTable[i];
    read.insert(read.end(), {pass.dateProperty, pass.keyProperty, pass.whenProperty});
    if (pass.whenProperty != 0) read.push_back(AppointmentDateProperty);
  }
  auto check = [&](ObjectId, const RecordValues& values) {
    for (int i = first; i <= last; ++i) {
      const ReminderPass& pass = ReminderPassTable[i];
      const std::wstring& text = RecordProperty(values, pass.dateProperty);
      if (!text.empty() && IsDue(pass, text, now))
        found[static_cast<std::size_t>(i - first)].push_back(RowOf(pass, values));
    }
    return PassAction::Keep;
  };
  const bool whole = StoreReadPass(ReminderPassTable[first].store, read, check);
  for (auto& passRows : found) std::move(passRows.begin(), passRows.end(), std::back_inserter(rows));
  return whole;
}

// Adds the due reminders at the moment `now` to `rows`, in pass order; false when a store could
// not be read whole.
bool CollectDue(const ce::SYSTEMTIME& now, ReminderPasses passes, std::vector<ReminderRow>& rows) {
  bool whole = true;
  const int count = static_cast<int>(std::size(ReminderPassTable));
  for (int first = passes == ReminderPasses::AlarmsOnly ? FirstAlarmPass : 0; first < count;) {
    int last = first;
    while (last + 1 < count &&
           std::wstring_view(ReminderPassTable[last + 1].store) == ReminderPassTable[first].store)
      ++last;
    whole = RunPasses(first, last, now, rows) && whole;
    first = last + 1;
  }
  return whole;
}

bool SameMinute(const ce::SYSTEMTIME& a, const ce::SYSTEMTIME& b) {
  return SameDay(a, b) && a.wHour == b.wHour && a.wMinute == b.wMinute;
}

// What the last alarm check found, for which minute, and at which change count of the stores.
// Until the clock enters another minute or a store is written, a check finds the same alarms.
// A check that could not read its stores whole is not kept: the next tick reads them again.
struct AlarmCheck {
  bool made = false;
  ce::SYSTEMTIME minute{};
  std::uint64_t changes = 0;
  std::vector<ReminderRow> alarms;
};
AlarmCheck LastAlarmCheck;

// The alarms due at `now`: the last check's when nothing it depends on has changed since.
const std::vector<ReminderRow>& AlarmsDue(const ce::SYSTEMTIME& now) {
  AlarmCheck& last = LastAlarmCheck;
  if (last.made && SameMinute(last.minute, now) && last.changes == ce::ObjectStoreChangeCount())
    return last.alarms;
  last.alarms.clear();
  last.made = CollectDue(now, ReminderPasses::AlarmsOnly, last.alarms);
  last.minute = now;
  last.changes = ce::ObjectStoreChangeCount();
  return last.alarms;
}

ce::SYSTEMTIME Now() {
  ce::SYSTEMTIME now;
  ce::GetLocalTime(&now);
  return now;
}

}  // namespace

std::vector<ReminderRow> CollectDueReminders(const ce::SYSTEMTIME& now, ReminderPasses passes) {
  std::vector<ReminderRow> rows;
  CollectDue(now, passes, rows);
  return rows;
}

void DueReminderScan() {
  std::vector<ReminderRow> rows = CollectDueReminders(Now(), ReminderPasses::All);
  DueReminderCount += static_cast<int>(rows.size());
  DueReminderRows = std::move(rows);
}

void DueAlarmScan() {
  ce::SYSTEMTIME now = Now();
  const std::vector<ReminderRow>& alarms = AlarmsDue(now);
  DueReminderCount += static_cast<int>(alarms.size());
  if (!alarms.empty()) DueReminderRows = CollectDueReminders(now, ReminderPasses::All);
}

}  // namespace qv
