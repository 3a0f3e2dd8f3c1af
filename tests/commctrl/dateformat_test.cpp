// Date texts of the picker: every kind of field, literals, weekdays, valid dates and the steps
// of the spin buttons. The program's own formats are read through the picker (datepicker_test).
#include <gtest/gtest.h>

#include "platform/commctrl_internal.h"
#include "platform/testing/commctrl_driver.h"

namespace ce::detail {
namespace {

using test::DateTime;

struct FormatCase {
  const wchar_t* format;
  SYSTEMTIME when;
  const wchar_t* expected;
};

TEST(DateFormat, ShortAndLongFieldsAndLiterals) {
  const FormatCase cases[] = {
      {L"dddd d M/yy y", DateTime(2024, 2, 29), L"Thursday 29 2/24 4"},
      {L"h:mm:ss t", DateTime(2024, 1, 1, 9, 3, 7), L"9:03:07 A"},
      {L"H'h'mm", DateTime(2024, 1, 1, 7, 30), L"7h30"},
      {L"'Day' d, 'it''s'", DateTime(2024, 1, 6), L"Day 6, it's"},
      {L"''yyyy''", DateTime(2024, 1, 6), L"'2024'"},
      {L"ddddd MMMMM", DateTime(2000, 1, 1), L"Saturday January"},
  };
  for (const FormatCase& c : cases)
    EXPECT_EQ(FormatPickerText(c.format, c.when).text, c.expected) << "format " << c.format;
}

TEST(DateFormat, DayOfWeekAcrossCenturiesAndLeapDays) {
  struct Case {
    int year, month, day;
    WORD weekday;
  } const cases[] = {
      {1601, 1, 1, 1}, {1900, 3, 1, 4}, {2000, 2, 29, 2}, {2006, 3, 7, 2},
      {2024, 12, 31, 2}, {9999, 12, 31, 5},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DayOfWeek(c.year, c.month, c.day), c.weekday) << c.year << "-" << c.month << "-" << c.day;
}

TEST(DateFormat, FieldsTellWhatEachPartOfTheTextShows) {
  const DateText t = FormatPickerText(L"     ddd, MMM dd, yyyy", DateTime(2006, 3, 7));
  ASSERT_EQ(t.fields.size(), 4u);
  EXPECT_EQ(t.fields[0].part, DatePart::WeekDay);
  EXPECT_EQ(t.text.substr(t.fields[0].start, t.fields[0].length), L"Tue");
  EXPECT_EQ(t.fields[1].part, DatePart::Month);
  EXPECT_EQ(t.fields[2].part, DatePart::Day);
  EXPECT_EQ(t.text.substr(t.fields[2].start, t.fields[2].length), L"07");
  EXPECT_EQ(t.fields[3].part, DatePart::Year);
  EXPECT_EQ(t.text.substr(t.fields[3].start, t.fields[3].length), L"2006");
}

TEST(DateFormat, ValidDates) {
  struct Case {
    SYSTEMTIME when;
    bool valid;
  } const cases[] = {
      {DateTime(2024, 2, 29), true},       {DateTime(2023, 2, 29), false},     {DateTime(1900, 2, 29), false},
      {DateTime(2000, 2, 29), true},       {DateTime(2006, 4, 31), false},     {DateTime(2006, 13, 1), false},
      {DateTime(2006, 1, 0), false},       {DateTime(0, 0, 0), false},         {DateTime(1600, 12, 31), false},
      {DateTime(2006, 1, 1, 24, 0), false}, {DateTime(2006, 1, 1, 23, 59, 59), true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IsValidSystemTime(c.when), c.valid)
        << c.when.wYear << "-" << c.when.wMonth << "-" << c.when.wDay << " " << c.when.wHour;
}

TEST(DateFormat, SpinStepsWrapWithinTheirPart) {
  struct Case {
    SYSTEMTIME from;
    DatePart part;
    int delta;
    SYSTEMTIME to;
  } const cases[] = {
      {DateTime(2006, 12, 15), DatePart::Month, 1, DateTime(2006, 1, 15)},
      {DateTime(2006, 1, 31), DatePart::Month, 1, DateTime(2006, 2, 28)},
      {DateTime(2006, 3, 31), DatePart::Day, 1, DateTime(2006, 3, 1)},
      {DateTime(2006, 3, 1), DatePart::WeekDay, -1, DateTime(2006, 3, 31)},
      {DateTime(2024, 2, 29), DatePart::Year, 1, DateTime(2025, 2, 28)},
      {DateTime(2006, 3, 1, 23, 59), DatePart::Minute, 1, DateTime(2006, 3, 1, 23, 0)},
      {DateTime(2006, 3, 1, 0, 10), DatePart::Hour, -1, DateTime(2006, 3, 1, 23, 10)},
      {DateTime(2006, 3, 1, 9, 10), DatePart::AmPm, 1, DateTime(2006, 3, 1, 21, 10)},
      {DateTime(2006, 3, 1, 21, 10), DatePart::AmPm, -1, DateTime(2006, 3, 1, 9, 10)},
  };
  for (const Case& c : cases) {
    const SYSTEMTIME t = SpinDatePart(c.from, c.part, c.delta);
    EXPECT_EQ(FormatPickerText(L"yyyy/MM/dd HH:mm", t).text,
              FormatPickerText(L"yyyy/MM/dd HH:mm", c.to).text)
        << "from " << FormatPickerText(L"yyyy/MM/dd HH:mm", c.from).text.c_str();
  }
}

}  // namespace
}  // namespace ce::detail
