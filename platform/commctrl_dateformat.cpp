// Date texts of the date-time picker: picker format strings written with English month and day
// names whatever the desktop's language, calendar checks, and the steps of the spin buttons.
#include <algorithm>
#include <array>
#include <cstdio>

#include "platform/commctrl_internal.h"

namespace ce::detail {
namespace {

constexpr std::array<const wchar_t*, 12> kMonthNames = {
    L"January", L"February", L"March",     L"April",   L"May",      L"June",
    L"July",    L"August",   L"September", L"October", L"November", L"December"};
constexpr std::array<const wchar_t*, 7> kDayNames = {
    L"Sunday", L"Monday", L"Tuesday", L"Wednesday", L"Thursday", L"Friday", L"Saturday"};

constexpr int kFirstYear = 1601;
constexpr int kLastYear = 9999;

std::wstring Number(int value, int minDigits) {
  wchar_t buffer[16];
  std::swprintf(buffer, 16, L"%0*d", minDigits, value);
  return buffer;
}

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int Wrap(int value, int low, int high) {
  const int span = high - low + 1;
  return low + ((value - low) % span + span) % span;
}

// The text of one run of a format letter, and the part of the date it shows. Runs longer than
// the longest form of their letter are written in that longest form.
std::wstring FieldText(wchar_t letter, std::size_t run, const SYSTEMTIME& t, DatePart& part) {
  const int width = run >= 2 ? 2 : 1;
  switch (letter) {
    case L'd':
      part = run >= 3 ? DatePart::WeekDay : DatePart::Day;
      if (run == 3) return std::wstring(kDayNames[t.wDayOfWeek % 7]).substr(0, 3);
      if (run >= 4) return kDayNames[t.wDayOfWeek % 7];
      return Number(t.wDay, width);
    case L'M':
      part = DatePart::Month;
      if (run == 3) return std::wstring(kMonthNames[(t.wMonth + 11) % 12]).substr(0, 3);
      if (run >= 4) return kMonthNames[(t.wMonth + 11) % 12];
      return Number(t.wMonth, width);
    case L'y':
      part = DatePart::Year;
      if (run == 1) return Number(t.wYear % 10, 1);
      if (run == 2) return Number(t.wYear % 100, 2);
      return Number(t.wYear, 4);
    case L'h':
      part = DatePart::Hour;
      return Number(t.wHour % 12 == 0 ? 12 : t.wHour % 12, width);
    case L'H':
      part = DatePart::Hour;
      return Number(t.wHour, width);
    case L'm':
      part = DatePart::Minute;
      return Number(t.wMinute, width);
    case L's':
      part = DatePart::Second;
      return Number(t.wSecond, width);
    default:  // 't'
      part = DatePart::AmPm;
      if (run == 1) return t.wHour < 12 ? L"A" : L"P";
      return t.wHour < 12 ? L"AM" : L"PM";
  }
}

bool IsFieldLetter(wchar_t c) {
  return c == L'd' || c == L'M' || c == L'y' || c == L'h' || c == L'H' || c == L'm' ||
         c == L's' || c == L't';
}

}  // namespace

int DaysInMonth(int year, int month) {
  static constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

WORD DayOfWeek(int year, int month, int day) {
  // Days counted from 1 March of year 0, so that the leap day falls at the end of a year.
  const int y = month <= 2 ? year - 1 : year;
  const int m = month <= 2 ? month + 9 : month - 3;
  const long days = 365L * y + y / 4 - y / 100 + y / 400 + (153 * m + 2) / 5 + day - 1;
  // 1 March of year 0 was a Wednesday.
  return static_cast<WORD>((days + 3) % 7);
}

bool IsValidSystemTime(const SYSTEMTIME& t) {
  return t.wYear >= kFirstYear && t.wYear <= kLastYear && t.wMonth >= 1 && t.wMonth <= 12 &&
         t.wDay >= 1 && t.wDay <= DaysInMonth(t.wYear, t.wMonth) && t.wHour < 24 &&
         t.wMinute < 60 && t.wSecond < 60 && t.wMilliseconds < 1000;
}

DateText FormatDateTime(std::wstring_view format, const SYSTEMTIME& when) {
  SYSTEMTIME t = when;
  if (IsValidSystemTime(t)) t.wDayOfWeek = DayOfWeek(t.wYear, t.wMonth, t.wDay);
  DateText out;
  std::size_t i = 0;
  while (i < format.size()) {
    const wchar_t c = format[i];
    if (c == L'\'') {
      // Quoted text; two quotes in a row stand for one quote.
      std::size_t end = i + 1;
      if (end < format.size() && format[end] == L'\'') {
        out.text += L'\'';
        i = end + 1;
        continue;
      }
      while (end < format.size()) {
        if (format[end] == L'\'' && end + 1 < format.size() && format[end + 1] == L'\'') {
          out.text += L'\'';
          end += 2;
        } else if (format[end] == L'\'') {
          break;
        } else {
          out.text += format[end++];
        }
      }
      i = end + 1;
      continue;
    }
    if (!IsFieldLetter(c)) {
      out.text += c;
      ++i;
      continue;
    }
    std::size_t run = 1;
    while (i + run < format.size() && format[i + run] == c) ++run;
    DatePart part;
    const std::wstring field = FieldText(c, run, t, part);
    out.fields.push_back({part, out.text.size(), field.size()});
    out.text += field;
    i += run;
  }
  return out;
}

SYSTEMTIME SpinDatePart(const SYSTEMTIME& when, DatePart part, int delta) {
  SYSTEMTIME t = when;
  switch (part) {
    case DatePart::Year:
      t.wYear = static_cast<WORD>(std::min(kLastYear, std::max(kFirstYear, t.wYear + delta)));
      break;
    case DatePart::Month:
      t.wMonth = static_cast<WORD>(Wrap(t.wMonth + delta, 1, 12));
      break;
    case DatePart::Day:
    case DatePart::WeekDay:
      t.wDay = static_cast<WORD>(Wrap(t.wDay + delta, 1, DaysInMonth(t.wYear, t.wMonth)));
      break;
    case DatePart::Hour:
      t.wHour = static_cast<WORD>(Wrap(t.wHour + delta, 0, 23));
      break;
    case DatePart::Minute:
      t.wMinute = static_cast<WORD>(Wrap(t.wMinute + delta, 0, 59));
      break;
    case DatePart::Second:
      t.wSecond = static_cast<WORD>(Wrap(t.wSecond + delta, 0, 59));
      break;
    case DatePart::AmPm:
      t.wHour = static_cast<WORD>((t.wHour + 12) % 24);
      break;
  }
  t.wDay = static_cast<WORD>(std::min<int>(t.wDay, DaysInMonth(t.wYear, t.wMonth)));
  t.wDayOfWeek = DayOfWeek(t.wYear, t.wMonth, t.wDay);
  return t;
}

}  // namespace ce::detail
