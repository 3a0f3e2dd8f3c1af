// The lenient reading of a stored date: the fixed "MM/dd/yyyy" form, or one- and two-digit
// months and days before a four-digit year; anything else is no date.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "core/date_text.h"

namespace qv {
namespace {

struct LenientCase {
  std::wstring text;
  bool read;
  int year = 0, month = 0, day = 0;
};

TEST(StoredDate, ReadsShortMonthsAndDaysAndNothingElse) {
  const std::vector<LenientCase> cases = {
      {L"03/09/2006", true, 2006, 3, 9},
      {L"3/9/2006", true, 2006, 3, 9},
      {L"12/1/2005", true, 2005, 12, 1},
      {L"1/31/2024", true, 2024, 1, 31},
      {L"2-29-2008", true, 2008, 2, 29},
      {L"12/31/2006 23:59", true, 2006, 12, 31},  // the fixed form reads no further
      {L"2/29/2007", false},                     // no such day
      {L"13/1/2006", false},
      {L"3/9/06", false},                        // the year has four digits
      {L"3/9/2006 10:00", false},                // nothing after a short form's year
      {L"123/9/2006", false},
      {L"3//2006", false},
      {L" 3/9/2006", false},
      {L"someday", false},
      {L"", false},
  };
  for (const LenientCase& c : cases) {
    SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
    CivilTime t;
    t.wHour = 7;
    EXPECT_EQ(ReadDateLeniently(c.text, t), c.read);
    if (c.read) {
      EXPECT_EQ(std::make_tuple(t.wYear, t.wMonth, t.wDay, t.wHour), std::make_tuple(c.year, c.month, c.day, 0));
    }
  }
}

}  // namespace
}  // namespace qv
