// The reminder scans over seeded stores at a fixed moment: which records fall due, in what
// order, with which texts and icons; texts that are no real date or minute never fall due.
#include "app/reminders.h"

#include <gtest/gtest.h>

#include "store/catalogue.h"
#include "tests/store/device_folder_fixture.h"

namespace {

using qv::ReminderPasses;
using qv::ReminderRow;
using qv::RecordValues;

// Arguments run year, month, day, then the time, and time parts left out are zero: At(2006, 2, 14,
// 9) is 9:00:00 on 14 February 2006.
ce::SYSTEMTIME At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
  ce::SYSTEMTIME t;
  t.wYear = year;
  t.wMonth = month;
  t.wDay = day;
  t.wHour = hour;
  t.wMinute = minute;
  t.wSecond = second;
  return t;
}

// A record of `count` properties, "" but for the given ones (property number, text).
RecordValues Record(int count, std::initializer_list<std::pair<int, std::wstring>> set) {
  RecordValues values(count);
  // Property numbers count from 1 and the vector from 0, so property 3 lands in values[2]. Each
  // number must lie between 1 and `count`, because operator[] makes no range check.
  for (const auto& [number, text] : set) values[number - 1] = text;
  return values;
}

RecordValues Contact(const std::wstring& fullName, const std::wstring& birthDate) {
  return Record(31, {{1, L"1"}, {3, fullName}, {10, birthDate}});
}
RecordValues Task(const std::wstring& subject, const std::wstring& dueDate) {
  return Record(12, {{1, L"1"}, {2, subject}, {3, dueDate}});
}
RecordValues Appointment(const std::wstring& subject, const std::wstring& date, const std::wstring& from,
                         const std::wstring& to, const std::wstring& alarm1, const std::wstring& alarm2) {
  return Record(18, {{1, L"1"}, {2, subject}, {4, date}, {7, from}, {8, to}, {11, alarm1}, {12, alarm2}});
}

class ReminderScan : public qv::testing::DeviceFolderTest {
 protected:
  // How many rows the passes find with `record` alone in `store`.
  static std::size_t DueRows(const wchar_t* store, const RecordValues& record, const ce::SYSTEMTIME& now,
                             ReminderPasses passes) {
    // Emptied before each fill, so that a loop can call this for case after case and count only
    // the record it has just passed in.
    qv::EmptyStore(store);
    Fill(store, {record});
    return qv::CollectDueReminders(now, passes).size();
  }
};

// The stores are filled with appointments first and contacts last, while the expected rows start
// with the contact and end with the appointment. The order must therefore come from the passes and
// not from the seeding.
TEST_F(ReminderScan, EveryKindInPassOrderWithItsTextAndIcon) {
  // Both alarms are set to 09:00, so this one record gives two rows: the first alarm shows the
  // start time, 10:15, and the second the end time, 11:00.
  Fill(qv::AppointmentStore, {Appointment(L"Review", L"02/14/2006", L"10:15", L"11:00",
                                          L"02/14/2006 09:00", L"02/14/2006 09:00")});
  // The task for the 15th stands between two that are due, so the scan has to go on past a record
  // that does not match and keep the store's order.
  Fill(qv::TasksStore, {Task(L"Call back", L"02/14/2006"), Task(L"Tomorrow", L"02/15/2006"),
                        Task(L"Send offer", L"02/14/2006")});
  Fill(qv::OrdersStore, {Record(38, {{2, L"Order 7"}, {11, L"02/14/2006"}})});
  Fill(qv::QuotesStore, {Record(27, {{2, L"Quote 3"}, {10, L"02/14/2006"}})});
  Fill(qv::OpportunityStore, {Record(13, {{2, L"Big deal"}, {7, L"02/14/2006"}})});
  Fill(qv::ContactsStore, {Contact(L"Ann Lee", L"02/14/1970"), Contact(L"No Birthday", L""),
                           Contact(L"Bob Roe", L"02/13/1970")});

  const std::vector<ReminderRow> expected = {
      {L"Ann Lee - Birthday", 1},
      {L"Big deal - Expected Close Date", 4},
      {L"Quote 3 - Valid until today", 5},
      {L"Order 7 - Support ends today", 11},
      {L"Call back - Due Date", 7},
      {L"Send offer - Due Date", 7},
      {L"Review - Start Time - 02/14/2006 10:15", 0},
      {L"Review - End Time - 02/14/2006 11:00", 0},
  };
  EXPECT_EQ(qv::CollectDueReminders(At(2006, 2, 14, 9, 0, 30), ReminderPasses::All), expected);
  // Takes the last two expected rows, so the two appointment rows must stay at the end of
  // `expected`.
  const std::vector<ReminderRow> alarms(expected.end() - 2, expected.end());
  EXPECT_EQ(qv::CollectDueReminders(At(2006, 2, 14, 9, 0, 30), ReminderPasses::AlarmsOnly), alarms);
}

// Nothing is seeded here: a scan over stores that were never created gives an empty list.
TEST_F(ReminderScan, MissingStoresFindNothing) {
  EXPECT_TRUE(qv::CollectDueReminders(At(2006, 2, 14, 9), ReminderPasses::All).empty());
}

// One row of the case tables: the text stored in the record, the moment of the scan, and whether
// exactly one reminder is expected.
struct DayCase {
  std::wstring stored;
  ce::SYSTEMTIME now;
  bool due;
};

// Several impossible dates are paired with the day they would roll over to: 30 February 2006 is
// tried on 2 March, and month 13 of 2006 on 14 January 2007. A scan that normalised dates instead
// of rejecting them would fail here.
TEST_F(ReminderScan, DueDatesAreTodayAndRealDates) {
  const DayCase cases[] = {
      {L"02/14/2006", At(2006, 2, 14, 0, 0, 0), true},
      {L"02/14/2006", At(2006, 2, 14, 23, 59, 59), true},
      {L"02/14/2006", At(2006, 2, 15), false},
      {L"02/14/2006", At(2007, 2, 14), false},
      {L"02/14/2006", At(2006, 3, 14), false},
      {L"02/30/2006", At(2006, 3, 2), false},
      {L"13/14/2006", At(2007, 1, 14), false},
      {L"00/14/2006", At(2006, 2, 14), false},
      {L"02/00/2006", At(2006, 2, 14), false},
      {L"2/14/2006", At(2006, 2, 14), false},
      {L"02/14/06", At(2006, 2, 14), false},
      {L"o2/14/2006", At(2006, 2, 14), false},
      {L"garbage", At(2006, 2, 14), false},
  };
  for (const DayCase& c : cases) {
    EXPECT_EQ(DueRows(qv::TasksStore, Task(L"T", c.stored), c.now, ReminderPasses::All), c.due ? 1u : 0u)
        << c.stored << " on " << c.now.wMonth << "/" << c.now.wDay;
  }
}

// The stored year does not have to match the current one, but it still decides whether the date
// exists: 1980 was a leap year, so 02/29/1980 counts and falls on 28 February in 2007, while
// 02/29/1981 stays silent even in 2008.
TEST_F(ReminderScan, BirthdaysFallOnTheirMonthAndDayEveryYear) {
  const DayCase cases[] = {
      {L"02/14/1970", At(2006, 2, 14), true},
      {L"02/14/1970", At(1970, 2, 14), true},
      {L"02/14/1970", At(2006, 2, 15), false},
      {L"02/14/1970", At(2006, 3, 14), false},
      {L"02/29/1980", At(2008, 2, 29), true},
      {L"02/29/1980", At(2008, 2, 28), false},
      {L"02/29/1980", At(2007, 2, 28), true},   // no 29 February this year
      {L"02/29/1980", At(2007, 3, 1), false},
      {L"02/29/1981", At(2008, 2, 29), false},  // no such date was ever stored by a form
      {L"12/31/1999", At(2006, 12, 31), true},
      {L"12/32/1999", At(2006, 12, 31), false},
  };
  for (const DayCase& c : cases) {
    EXPECT_EQ(DueRows(qv::ContactsStore, Contact(L"Ann Lee", c.stored), c.now, ReminderPasses::All), c.due ? 1u : 0u)
        << c.stored << " on " << c.now.wYear << "/" << c.now.wMonth << "/" << c.now.wDay;
  }
}

// An alarm for 10:05 is due from 10:05:00 to 10:05:59. The texts 24:05 and 10:60 are tried at
// 00:05 the next day and at 11:00, the moments they would roll over to, and must still find
// nothing.
TEST_F(ReminderScan, AlarmsFallDueForTheirWholeMinuteOnly) {
  const DayCase cases[] = {
      {L"02/14/2006 10:05", At(2006, 2, 14, 10, 4, 59), false},
      {L"02/14/2006 10:05", At(2006, 2, 14, 10, 5, 0), true},
      {L"02/14/2006 10:05", At(2006, 2, 14, 10, 5, 59), true},
      {L"02/14/2006 10:05", At(2006, 2, 14, 10, 6, 0), false},
      {L"02/14/2006 10:05", At(2006, 2, 15, 10, 5, 0), false},
      {L"02/14/2006 10:05", At(2006, 2, 14, 22, 5, 0), false},
      {L"02/14/2006 00:00", At(2006, 2, 14, 0, 0, 0), true},
      {L"02/14/2006 24:05", At(2006, 2, 15, 0, 5, 0), false},
      {L"02/14/2006 10:60", At(2006, 2, 14, 11, 0, 0), false},
      {L"02/14/2006 1:05", At(2006, 2, 14, 1, 5, 0), false},
      {L"02/14/2006", At(2006, 2, 14, 0, 0, 0), false},
      {L"02/30/2006 10:05", At(2006, 3, 2, 10, 5, 0), false},
  };
  for (const DayCase& c : cases) {
    // The second alarm is left empty, so only the text under test can produce a row and the count
    // is 0 or 1.
    RecordValues meeting = Appointment(L"Meet", L"02/14/2006", L"10:10", L"10:40", c.stored, L"");
    EXPECT_EQ(DueRows(qv::AppointmentStore, meeting, c.now, ReminderPasses::AlarmsOnly), c.due ? 1u : 0u)
        << c.stored << " at " << c.now.wHour << ":" << c.now.wMinute << ":" << c.now.wSecond;
  }
}

TEST_F(ReminderScan, AlarmRowsShowTheAppointmentsTimesAndDamagedRecordsAreSkipped) {
  // Late is stored after Early but expected before it: Late uses the first alarm and Early the
  // second, and the rows of first alarms come ahead of those of second alarms. The record with two
  // properties between them must not stop the scan from reaching Late.
  Fill(qv::AppointmentStore,
       {Appointment(L"Early", L"02/14/2006", L"10:15", L"10:45", L"", L"02/14/2006 10:05"),
        RecordValues{L"2", L"Short record"},
        Appointment(L"Late", L"02/14/2006", L"10:35", L"11:00", L"02/14/2006 10:05", L"")});
  const std::vector<ReminderRow> expected = {
      {L"Late - Start Time - 02/14/2006 10:35", 0},
      {L"Early - End Time - 02/14/2006 10:45", 0},
  };
  EXPECT_EQ(qv::CollectDueReminders(At(2006, 2, 14, 10, 5), ReminderPasses::All), expected);
}

}  // namespace
