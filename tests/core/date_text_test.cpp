// Date and time texts: the fixed-position parsers, minute arithmetic and formatting.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/date_text.h"

namespace qv {
namespace {

// The parsers fill the fields they can read even when they return false, so the tables give both
// the expected fields and the expected result. The minute tests go from text through
// ParseDateTimeMinusMinutes and back through DateTimeText, and so depend on parser and formatter
// agreeing. Month lengths come from DaysInMonth, which has its own table at the end. Narrow serves
// the failure messages only; it cuts each character to a char, which is enough for the plain texts
// used here.
std::string Narrow(std::wstring_view text) { return std::string(text.begin(), text.end()); }

// The fields a parser fills, in the order year, month, day, hour, minute.
struct Fields {
  int year, month, day, hour, minute;
  bool operator==(const Fields&) const = default;
};

Fields Of(const CivilTime& t) { return {t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute}; }

// Covers the fields that Of leaves out. The parsers leave even the day of the week at 0, so a
// caller cannot read it from a parsed value.
void ExpectOtherFieldsZero(const CivilTime& t) {
  EXPECT_EQ(t.wDayOfWeek, 0);
  EXPECT_EQ(t.wSecond, 0);
  EXPECT_EQ(t.wMilliseconds, 0);
}

struct ParseCase {
  std::wstring text;
  Fields fields;
  // What the parser should return: false for a text that is malformed or names no real date or
  // time, although its fields are still filled.
  bool real;
};

TEST(DateText, ParseDateTextReadsFixedPositions) {
  // The month is read at characters 0 and 1, the day at 3 and 4, the year at 6 to 9, and anything
  // later is ignored. "07/04/06" therefore gives the year 6. The years 2000 and 2100 separate the
  // 400-year leap rule from the 100-year one.
  const std::vector<ParseCase> cases = {
      {L"07/04/2006", {2006, 7, 4, 0, 0}, true},
      {L"07-04.2006", {2006, 7, 4, 0, 0}, true},  // separators are not looked at
      {L"12/31/2006 23:59", {2006, 12, 31, 0, 0}, true},
      {L"02/29/2008", {2008, 2, 29, 0, 0}, true},
      {L"02/29/2000", {2000, 2, 29, 0, 0}, true},
      {L"02/29/2100", {2100, 2, 29, 0, 0}, false},
      {L"02/30/2006", {2006, 2, 30, 0, 0}, false},
      {L"13/01/2006", {2006, 13, 1, 0, 0}, false},
      {L"00/10/2006", {2006, 0, 10, 0, 0}, false},
      {L"01/01/0000", {0, 1, 1, 0, 0}, false},
      {L" 7/04/2006", {2006, 7, 4, 0, 0}, false},  // a blank is no digit
      {L"07/04/06", {6, 7, 4, 0, 0}, false},       // short: the year has two digits only
      {L"07/04", {0, 7, 4, 0, 0}, false},
      {L"1", {0, 1, 0, 0, 0}, false},
      {L"", {0, 0, 0, 0, 0}, false},
      {L"garbage", {0, 0, 0, 0, 0}, false},
      {L"-1/-2/-300", {0, 0, 0, 0, 0}, false},
  };
  for (const ParseCase& c : cases) {
    SCOPED_TRACE(Narrow(c.text));
    CivilTime t;
    // Leftovers from an earlier use: the parser must clear them, not just set the date.
    t.wHour = 5;
    t.wDayOfWeek = 3;
    EXPECT_EQ(ParseDateText(c.text, t), c.real);
    EXPECT_EQ(Of(t), c.fields);
    ExpectOtherFieldsZero(t);
  }
}

TEST(DateText, ParseDateTimeAndTimeTexts) {
  // The hour is read at characters 11 and 12, the minute at 14 and 15. In "12/31/2006 9:5" the
  // hour stops at the colon and the 5 stands at 13, so the minute stays 0. A date without a time,
  // which ParseDateText accepts, is refused here.
  const std::vector<ParseCase> dateTimes = {
      {L"12/31/2006 23:59", {2006, 12, 31, 23, 59}, true},
      {L"01/02/2007T00:00", {2007, 1, 2, 0, 0}, true},
      {L"12/31/2006 24:00", {2006, 12, 31, 24, 0}, false},
      {L"12/31/2006 23:60", {2006, 12, 31, 23, 60}, false},
      {L"02/30/2006 10:00", {2006, 2, 30, 10, 0}, false},
      {L"12/31/2006 9:5", {2006, 12, 31, 9, 0}, false},
      {L"12/31/2006", {2006, 12, 31, 0, 0}, false},
      {L"", {0, 0, 0, 0, 0}, false},
  };
  for (const ParseCase& c : dateTimes) {
    SCOPED_TRACE(Narrow(c.text));
    CivilTime t;
    EXPECT_EQ(ParseDateTimeText(c.text, t), c.real);
    EXPECT_EQ(Of(t), c.fields);
    ExpectOtherFieldsZero(t);
  }
  // Here the positions are 0 and 1, then 3 and 4. The minute 5 of "9:05" is just the character at
  // 3.
  const std::vector<ParseCase> times = {
      {L"09:05", {0, 0, 0, 9, 5}, true},
      {L"23:59", {0, 0, 0, 23, 59}, true},
      {L"00:00", {0, 0, 0, 0, 0}, true},
      {L"24:00", {0, 0, 0, 24, 0}, false},
      {L"9:05", {0, 0, 0, 9, 5}, false},
      {L"09", {0, 0, 0, 9, 0}, false},
      {L"", {0, 0, 0, 0, 0}, false},
      {L"xx:yy", {0, 0, 0, 0, 0}, false},
  };
  for (const ParseCase& c : times) {
    SCOPED_TRACE(Narrow(c.text));
    CivilTime t;
    // A time has no date, so the old year must come back as 0.
    t.wYear = 1999;
    EXPECT_EQ(ParseTimeText(c.text, t), c.real);
    EXPECT_EQ(Of(t), c.fields);
    ExpectOtherFieldsZero(t);
  }
}

TEST(DateText, MinusMinutesBorrowsOnTheGregorianCalendar) {
  struct Case {
    std::wstring text;
    int minutes;
    std::wstring result;
  };
  // A borrow can run through every field: 01/01/2007 00:00 less 60 minutes changes hour, day,
  // month and year. 00:03 less 5 is 23:58 of the day before, which is February 29 in 2008 and
  // February 28 in 2007.
  const std::vector<Case> cases = {
      {L"05/10/2006 10:30", 0, L"05/10/2006 10:30"},
      {L"05/10/2006 10:30", 30, L"05/10/2006 10:00"},
      {L"05/10/2006 10:30", 35, L"05/10/2006 09:55"},
      {L"05/10/2006 00:10", 15, L"05/09/2006 23:55"},
      {L"03/01/2008 00:03", 5, L"02/29/2008 23:58"},
      {L"03/01/2007 00:03", 5, L"02/28/2007 23:58"},
      {L"01/01/2007 00:00", 60, L"12/31/2006 23:00"},
      {L"05/01/2006 00:00", 5, L"04/30/2006 23:55"},
      {L"08/01/2006 00:00", 5, L"07/31/2006 23:55"},
      {L"03/01/2100 00:10", 15, L"02/28/2100 23:55"},
      {L"03/01/2000 00:10", 15, L"02/29/2000 23:55"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Narrow(c.text) + " - " + std::to_string(c.minutes));
    CivilTime t;
    EXPECT_TRUE(ParseDateTimeMinusMinutes(c.text, c.minutes, t));
    EXPECT_EQ(DateTimeText(t), c.result);
    ExpectOtherFieldsZero(t);
  }
}

// Every midnight from 1900 to 2101, one minute back, against a day-by-day walk of the calendar.
TEST(DateText, MinusOneMinuteAtEveryMidnightIsTheDayBefore) {
  // The day before the first midnight of the walk.
  CivilTime previous{};
  previous.wYear = 1899;
  previous.wMonth = 12;
  previous.wDay = 31;
  for (int year = 1900; year <= 2101; ++year) {
    for (int month = 1; month <= 12; ++month) {
      for (int day = 1; day <= DaysInMonth(year, month); ++day) {
        CivilTime midnight{};
        midnight.wYear = static_cast<std::uint16_t>(year);
        midnight.wMonth = static_cast<std::uint16_t>(month);
        midnight.wDay = static_cast<std::uint16_t>(day);
        CivilTime t;
        // ASSERT stops at the first wrong day; otherwise one mistake could be reported for more
        // than 73,000 dates.
        ASSERT_TRUE(ParseDateTimeMinusMinutes(DateTimeText(midnight), 1, t));
        // previous holds the midnight of the day before, so setting its time gives the expected
        // minute. The assignment below puts the time back to 00:00 for the next round.
        previous.wHour = 23;
        previous.wMinute = 59;
        ASSERT_EQ(DateTimeText(t), DateTimeText(previous)) << Narrow(DateText(midnight));
        previous = midnight;
      }
    }
  }
}

TEST(DateText, MinusMinutesOnNoRealDateMovesNothing) {
  // The last text is a real date, but 15 minutes earlier lies in year 0, which the date parser
  // does not accept as real.
  const std::vector<std::wstring> texts = {L"", L"garbage", L"02/30/2006 00:10", L"05/10/2006",
                                           L"01/01/0001 00:00"};
  for (const std::wstring& text : texts) {
    SCOPED_TRACE(Narrow(text));
    CivilTime parsed, moved;
    ParseDateTimeText(text, parsed);
    EXPECT_FALSE(ParseDateTimeMinusMinutes(text, 15, moved));
    // On failure the fields are those of a plain parse, not zeros: "02/30/2006 00:10" stays as it
    // was read.
    EXPECT_EQ(Of(moved), Of(parsed));
  }
}

TEST(DateText, FormatsWithEnglishNames) {
  CivilTime t{};
  t.wYear = 2006;
  t.wMonth = 7;
  t.wDay = 4;
  t.wHour = 13;
  t.wMinute = 7;
  t.wDayOfWeek = 0;  // ignored: the day of week comes from the date
  struct Case {
    std::wstring text, expected;
  };
  // In a pattern, single quotes enclose literal text and a doubled quote stands for one
  // apostrophe, both inside and outside such text. Hour 13 is 1 on the 12-hour clock, and a single
  // t shortens PM to P.
  const std::vector<Case> cases = {
      {DateText(t), L"07/04/2006"},
      {DateTimeText(t), L"07/04/2006 13:07"},
      {TimeText(t), L"13:07"},
      {SortKeyText(t), L"2006/07/04"},
      {MonthKeyText(t), L"July 2006"},
      {PickerDateText(t), L"Tue, Jul 04, 2006"},
      {FormatDateTime(L"hh:mm tt", t), L"01:07 PM"},
      {FormatDateTime(L"dddd d M MMM yy h:m t", t), L"Tuesday 4 7 Jul 06 1:7 P"},
      {FormatDateTime(L"'Due' dd'' 'o''clock'", t), L"Due 04' o'clock"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.text, c.expected);

  CivilTime midnight{};
  midnight.wYear = 2100;
  midnight.wMonth = 3;
  midnight.wDay = 1;
  // Hour 0 is shown as 12 on the 12-hour clock.
  EXPECT_EQ(FormatDateTime(L"hh:mm tt", midnight), L"12:00 AM");
  EXPECT_EQ(PickerDateText(midnight), L"Mon, Mar 01, 2100");
  EXPECT_EQ(MonthKeyText(CivilTime{}), L" 0000");  // no month: no name, no crash
}

TEST(DateText, CalendarRules) {
  // dayOfFirst counts from 0 for Sunday: July 1, 2006 was a Saturday, 6.
  struct Case {
    int year, month, days, dayOfFirst;
  };
  const std::vector<Case> cases = {
      {2006, 7, 31, 6}, {2008, 2, 29, 5}, {2007, 2, 28, 4}, {2100, 2, 28, 1},
      {2000, 2, 29, 2}, {1970, 1, 31, 4}, {1900, 2, 28, 4}, {2006, 4, 30, 6},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DaysInMonth(c.year, c.month), c.days) << c.year << "/" << c.month;
    EXPECT_EQ(DayOfWeek(c.year, c.month, 1), c.dayOfFirst) << c.year << "/" << c.month;
  }
  // A month outside 1 to 12 has no days, so a loop over its days does not run.
  EXPECT_EQ(DaysInMonth(2006, 0), 0);
  EXPECT_EQ(DaysInMonth(2006, 13), 0);
}

}  // namespace
}  // namespace qv
