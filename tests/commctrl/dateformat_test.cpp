// Date texts of the picker: the format strings the program uses, written with English names.
#include <gtest/gtest.h>

#include "platform/commctrl_internal.h"

namespace ce::detail {
namespace {

SYSTEMTIME At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
  SYSTEMTIME t;
  t.wYear = static_cast<WORD>(year);
  t.wMonth = static_cast<WORD>(month);
  t.wDay = static_cast<WORD>(day);
  t.wHour = static_cast<WORD>(hour);
  t.wMinute = static_cast<WORD>(minute);
  t.wSecond = static_cast<WORD>(second);
  return t;
}

struct FormatCase {
  const wchar_t* format;
  SYSTEMTIME when;
  const wchar_t* expected;
};

TEST(DateFormat, WritesTheProgramsFormats) {
  const FormatCase cases[] = {
      {L"ddd, MMM dd, yyyy", At(2006, 3, 7), L"Tue, Mar 07, 2006"},
      {L"     ddd, MMM dd, yyyy", At(2006, 3, 7), L"     Tue, Mar 07, 2006"},
      {L"MM/dd/yyyy", At(2006, 3, 7), L"03/07/2006"},
      {L"yyyy/MM/dd", At(2006, 3, 7), L"2006/03/07"},
      {L"MMMM yyyy", At(2006, 3, 7), L"March 2006"},
      {L"MMMM yyyy", At(1999, 12, 31), L"December 1999"},
      {L"MM/dd/yyyy HH:mm", At(2006, 2, 28, 23, 55), L"02/28/2006 23:55"},
      {L"HH:mm", At(2006, 3, 1, 0, 10), L"00:10"},
      {L"hh:mm tt", At(2006, 3, 1, 0, 10), L"12:10 AM"},
      {L"hh:mm tt", At(2006, 3, 1, 12, 0), L"12:00 PM"},
      {L"hh:mm tt", At(2006, 3, 1, 13, 5), L"01:05 PM"},
      {L"hh:mm tt", At(2006, 3, 1, 11, 59), L"11:59 AM"},
  };
  for (const FormatCase& c : cases)
    EXPECT_EQ(FormatDateTime(c.format, c.when).text, c.expected) << "format " << c.format;
}

TEST(DateFormat, ShortAndLongFieldsAndLiterals) {
  const FormatCase cases[] = {
      {L"dddd d M/yy y", At(2024, 2, 29), L"Thursday 29 2/24 4"},
      {L"h:mm:ss t", At(2024, 1, 1, 9, 3, 7), L"9:03:07 A"},
      {L"H'h'mm", At(2024, 1, 1, 7, 30), L"7h30"},
      {L"'Day' d, 'it''s'", At(2024, 1, 6), L"Day 6, it's"},
      {L"''yyyy''", At(2024, 1, 6), L"'2024'"},
      {L"ddddd MMMMM", At(2000, 1, 1), L"Saturday January"},
  };
  for (const FormatCase& c : cases)
    EXPECT_EQ(FormatDateTime(c.format, c.when).text, c.expected) << "format " << c.format;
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
  const DateText t = FormatDateTime(L"     ddd, MMM dd, yyyy", At(2006, 3, 7));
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
      {At(2024, 2, 29), true},       {At(2023, 2, 29), false},     {At(1900, 2, 29), false},
      {At(2000, 2, 29), true},       {At(2006, 4, 31), false},     {At(2006, 13, 1), false},
      {At(2006, 1, 0), false},       {At(0, 0, 0), false},         {At(1600, 12, 31), false},
      {At(2006, 1, 1, 24, 0), false}, {At(2006, 1, 1, 23, 59, 59), true},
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
      {At(2006, 12, 15), DatePart::Month, 1, At(2006, 1, 15)},
      {At(2006, 1, 31), DatePart::Month, 1, At(2006, 2, 28)},
      {At(2006, 3, 31), DatePart::Day, 1, At(2006, 3, 1)},
      {At(2006, 3, 1), DatePart::WeekDay, -1, At(2006, 3, 31)},
      {At(2024, 2, 29), DatePart::Year, 1, At(2025, 2, 28)},
      {At(2006, 3, 1, 23, 59), DatePart::Minute, 1, At(2006, 3, 1, 23, 0)},
      {At(2006, 3, 1, 0, 10), DatePart::Hour, -1, At(2006, 3, 1, 23, 10)},
      {At(2006, 3, 1, 9, 10), DatePart::AmPm, 1, At(2006, 3, 1, 21, 10)},
      {At(2006, 3, 1, 21, 10), DatePart::AmPm, -1, At(2006, 3, 1, 9, 10)},
  };
  for (const Case& c : cases) {
    const SYSTEMTIME t = SpinDatePart(c.from, c.part, c.delta);
    EXPECT_EQ(FormatDateTime(L"yyyy/MM/dd HH:mm", t).text,
              FormatDateTime(L"yyyy/MM/dd HH:mm", c.to).text)
        << "from " << FormatDateTime(L"yyyy/MM/dd HH:mm", c.from).text.c_str();
  }
}

}  // namespace
}  // namespace ce::detail
