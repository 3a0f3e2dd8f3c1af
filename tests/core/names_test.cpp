// NameCompare, the reserved names and the RecordNumber text rules.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/name_compare.h"
#include "core/record_number.h"

namespace qv {
namespace {

// Every comparison is made in both directions, so that swapping the arguments must turn the result
// round. For record numbers, the digits, the successor and the 64-bit value are checked on the
// same text, which shows where they part: the texts stay exact at any length, while the value
// stops at UINT64_MAX. Narrow serves the messages only and cuts each character to a char, so
// accented and Greek names are unreadable there.
std::string Narrow(std::wstring_view text) { return std::string(text.begin(), text.end()); }

// NameCompare is held only to the sign of its result, so any negative number counts as -1 and any
// positive one as 1.
int Sign(int v) { return (v > 0) - (v < 0); }

TEST(NameCompare, FoldsCaseOverTheFirstFiftyCharacters) {
  const std::wstring fifty(50, L'x');
  struct Case {
    std::wstring a, b;
    int order;
  };
  // The cases with 49 letters differ in the 50th, the last that counts; differences after it make
  // the names equal. By character code 'Z' comes before 'a', so "Zebra" after "apple" shows that
  // case is folded first.
  const std::vector<Case> cases = {
      {L"unFILED", L"Unfiled", 0},
      {L"Acme", L"acme", 0},
      {L"abc", L"ABD", -1},
      {L"Zebra", L"apple", 1},  // by letter, not by the code of its case
      {L"abc", L"abcd", -1},
      {L"", L"a", -1},
      {L"", L"", 0},
      {L"_x", L"A", -1},  // letters fold to lower case: '_' sorts before them
      {L"ÉCOLE", L"école", 0},
      {L"ΣΟΦΙΑ", L"σοφια", 0},
      {fifty + L"tail", fifty + L"other", 0},
      {fifty + L"tail", fifty, 0},
      {std::wstring(49, L'x') + L"a", std::wstring(49, L'x') + L"b", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Narrow(c.a) + " vs " + Narrow(c.b));
    EXPECT_EQ(Sign(NameCompare(c.a, c.b)), c.order);
    EXPECT_EQ(Sign(NameCompare(c.b, c.a)), -c.order);
  }
}

TEST(NameCompare, ReservedNames) {
  struct Case {
    std::wstring name;
    bool reserved;
  };
  // The whole name must match, apart from case: a longer name, a shorter one or an added blank is
  // not reserved.
  const std::vector<Case> cases = {
      {L"All", true},           {L"ALL", true},        {L"all", true},
      {L"Unfiled", true},       {L"unFILED", true},    {L"Unfiled Goods", false},
      {L"All Stars", false},    {L"Al", false},        {L"", false},
      {L"Unfiled ", false},     {L" All", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsReservedName(c.name), c.reserved) << Narrow(c.name);
}

TEST(RecordNumber, ReadsLeadingDigitsOfAnyLength) {
  const std::wstring thirty = L"123456789012345678901234567890";
  struct Case {
    std::wstring text, digits, next;
    std::uint64_t value;
  };
  // Leading blanks and zeros are skipped, but a sign is not, so "-3" has no leading digits and
  // counts as 0. The successor is worked out on the text: thirty nines become a 1 and thirty
  // zeros, far past what the 64-bit value can hold.
  const std::vector<Case> cases = {
      {L"42", L"42", L"43", 42},
      {L"0042x", L"42", L"43", 42},
      {L" 7", L"7", L"8", 7},
      {L"", L"0", L"1", 0},
      {L"x1", L"0", L"1", 0},
      {L"-3", L"0", L"1", 0},
      {L"000", L"0", L"1", 0},
      {L"9", L"9", L"10", 9},
      {L"1999", L"1999", L"2000", 1999},
      {L"18446744073709551615", L"18446744073709551615", L"18446744073709551616",
       UINT64_MAX},
      {L"18446744073709551616", L"18446744073709551616", L"18446744073709551617",
       UINT64_MAX},
      {thirty, thirty, L"123456789012345678901234567891", UINT64_MAX},
      {std::wstring(30, L'9'), std::wstring(30, L'9'), L"1" + std::wstring(30, L'0'),
       UINT64_MAX},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Narrow(c.text));
    EXPECT_EQ(RecordNumberDigits(c.text), c.digits);
    EXPECT_EQ(NextRecordNumberText(c.text), c.next);
    EXPECT_EQ(RecordNumberValue(c.text), c.value);
  }
  EXPECT_EQ(RecordNumberText(0), L"0");
  EXPECT_EQ(RecordNumberText(1200), L"1200");
}

TEST(RecordNumber, ComparesNumbersNotTexts) {
  struct Case {
    std::wstring a, b;
    int order;
  };
  // The last pair would be equal as 64-bit values, since both stop at the maximum, so the
  // comparison has to use the digits.
  const std::vector<Case> cases = {
      {L"10", L"9", 1},
      {L"009", L"9", 0},
      {L"", L"0", 0},
      {L"abc", L"1", -1},
      {L"123456789012345678901234567890", L"18446744073709551615", 1},
      {L"123456789012345678901234567890", L"123456789012345678901234567891", -1},
  };
  for (const Case& c : cases) {
    // Unlike NameCompare, the result must be exactly -1, 0 or 1.
    EXPECT_EQ(CompareRecordNumbers(c.a, c.b), c.order) << Narrow(c.a) << " vs " << Narrow(c.b);
    EXPECT_EQ(CompareRecordNumbers(c.b, c.a), -c.order);
  }
}

}  // namespace
}  // namespace qv
