// Date and time texts: fixed-position parsers, the lenient reading of stored dates, Gregorian
// minute arithmetic and formatting.
#include "core/date_text.h"

#include <array>
#include <cstdint>

#include "core/civil_days.h"

namespace qv {

namespace {

// Turns fixed-layout texts into CivilTime fields and back without consulting a locale. On the way
// in, ReadDate and ReadTime cut digit fields by position through ReadField, and the public parsers
// clear the time before calling them. On the way out, the named text functions hand a format to
// WriteDateTime, which splits it into runs of one letter and has FormatRun write each. Moving a
// time by minutes goes through the day numbers of civil_days.h. The only shared data are constant
// tables.
constexpr std::array<const wchar_t*, 12> kMonthNames{
    L"January", L"February", L"March",     L"April",   L"May",      L"June",
    L"July",    L"August",   L"September", L"October", L"November", L"December"};
constexpr std::array<const wchar_t*, 7> kDayNames{L"Sunday",   L"Monday", L"Tuesday",
                                                  L"Wednesday", L"Thursday", L"Friday",
                                                  L"Saturday"};

// One digit field of a fixed-width text.
struct Field {
  int value = 0;
  bool exact = false;  // all `width` characters present and all digits
};

// Reads the characters [pos, pos + width) that the text has as a signed decimal number: leading
// blanks skipped, an optional sign, then digits up to the first other character.
Field ReadField(std::wstring_view text, std::size_t pos, std::size_t width) {
  // substr throws for a start past the end, so such a field gets an empty view; a field cut off by
  // the end comes out shorter than `width`.
  std::wstring_view chars = pos < text.size() ? text.substr(pos, width) : std::wstring_view{};
  Field field;
  field.exact = chars.size() == width;
  for (wchar_t c : chars)
    if (c < L'0' || c > L'9') field.exact = false;
  std::size_t i = 0;
  while (i < chars.size() && (chars[i] == L' ' || chars[i] == L'\t')) ++i;
  bool negative = false;
  // A sign still gives a value but has already cleared `exact`: "-5" reads as -5, which Part then
  // stores as 0.
  if (i < chars.size() && (chars[i] == L'+' || chars[i] == L'-')) negative = chars[i++] == L'-';
  for (; i < chars.size() && chars[i] >= L'0' && chars[i] <= L'9'; ++i)
    field.value = field.value * 10 + (chars[i] - L'0');
  if (negative) field.value = -field.value;
  return field;
}

// Puts a field into a 16-bit part of the time; a value that does not fit reads as 0.
std::uint16_t Part(const Field& field) {
  return field.value >= 0 && field.value <= 0xFFFF ? static_cast<std::uint16_t>(field.value) : 0;
}

bool ReadDate(std::wstring_view text, CivilTime& time) {
  // The separators at positions 2 and 5 are not examined, nor is anything from position 10 on,
  // where ParseDateTimeText finds its time.
  Field month = ReadField(text, 0, 2);
  Field day = ReadField(text, 3, 2);
  Field year = ReadField(text, 6, 4);
  time.wMonth = Part(month);
  time.wDay = Part(day);
  time.wYear = Part(year);
  // The check uses the int values, not the stored parts, and comes after the storing, so a refused
  // text still leaves its fields in `time`.
  return month.exact && day.exact && year.exact && IsRealDate(year.value, month.value, day.value);
}

bool ReadTime(std::wstring_view text, std::size_t pos, CivilTime& time) {
  Field hour = ReadField(text, pos, 2);
  Field minute = ReadField(text, pos + 3, 2);
  time.wHour = Part(hour);
  time.wMinute = Part(minute);
  // An exact field holds digits only and cannot be negative, so upper bounds are enough.
  return hour.exact && minute.exact && hour.value <= 23 && minute.value <= 59;
}

std::wstring Padded(std::int64_t value, std::size_t width) {
  std::wstring digits = std::to_wstring(value < 0 ? -value : value);
  // Zeros only fill up to `width`; a longer number is never cut.
  if (digits.size() < width) digits.insert(0, width - digits.size(), L'0');
  return value < 0 ? L"-" + digits : digits;
}

std::wstring NameText(const wchar_t* name, bool abbreviated) {
  std::wstring text = name;
  return abbreviated ? text.substr(0, 3) : text;
}

// The text of one run of a repeated format letter.
std::wstring FormatRun(wchar_t letter, std::size_t count, const CivilTime& t) {
  std::size_t width = count >= 2 ? 2 : 1;
  // Hours 0 and 12 both show as 12, and 13 shows as 1.
  int hour12 = t.wHour % 12 == 0 ? 12 : t.wHour % 12;
  switch (letter) {
    case L'd':
      if (count <= 2) return Padded(t.wDay, width);
      // DayOfWeek returns 0 to 6 even for a zeroed date, so the index stays inside the table; the
      // stored wDayOfWeek is not used.
      return NameText(kDayNames[DayOfWeek(t.wYear, t.wMonth, t.wDay)], count == 3);
    case L'M':
      if (count <= 2) return Padded(t.wMonth, width);
      // A time left by a failed parse can hold month 0, which would index before the table.
      if (t.wMonth < 1 || t.wMonth > 12) return L"";
      return NameText(kMonthNames[t.wMonth - 1], count == 3);
    case L'y':
      if (count == 1) return Padded(t.wYear % 10, 1);
      if (count == 2) return Padded(t.wYear % 100, 2);
      return Padded(t.wYear, 4);
    case L'h': return Padded(hour12, width);
    case L'H': return Padded(t.wHour, width);
    case L'm': return Padded(t.wMinute, width);
    case L's': return Padded(t.wSecond, width);
    // A single t keeps just the first letter, A or P.
    case L't': return std::wstring(t.wHour < 12 ? L"AM" : L"PM").substr(0, width);
    default: return std::wstring(count, letter);
  }
}

bool IsFormatLetter(wchar_t c) {
  return c == L'd' || c == L'M' || c == L'y' || c == L'h' || c == L'H' || c == L'm' ||
         c == L's' || c == L't';
}

}  // namespace

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static constexpr std::array<int, 12> kDays{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // With 0 days, IsRealDate refuses every day of such a month, so it needs no month check of its
  // own.
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool IsRealDate(int year, int month, int day) {
  return year >= 1 && year <= 9999 && day >= 1 && day <= DaysInMonth(year, month);
}

int DayOfWeek(int year, int month, int day) {
  std::int64_t days = DaysFromCivil(year, month, day);  // 1970-01-01 was a Thursday
  // Day 0 is a Thursday, hence the 4. As % keeps the sign, the added 7 brings days before 1970
  // into range: 1969-12-27 is day -5, giving -1, then 6, a Saturday.
  return static_cast<int>(((days + 4) % 7 + 7) % 7);
}

bool ParseDateText(std::wstring_view text, CivilTime& time) {
  time = CivilTime{};
  return ReadDate(text, time);
}

bool ParseDateTimeText(std::wstring_view text, CivilTime& time) {
  time = CivilTime{};
  // Both halves are read before the results are joined, so the time fields are filled even when
  // the date is bad.
  bool date = ReadDate(text, time);
  bool clock = ReadTime(text, 11, time);
  return date && clock;
}

bool ParseTimeText(std::wstring_view text, CivilTime& time) {
  time = CivilTime{};
  return ReadTime(text, 0, time);
}

bool ReadDateLeniently(std::wstring_view text, CivilTime& time) {
  if (ParseDateText(text, time)) return true;
  // The failed fixed-position attempt may have left partial fields; clearing them means a false
  // result leaves all fields 0.
  time = CivilTime{};
  std::size_t pos = 0;
  auto isDigit = [&](std::size_t at) { return at < text.size() && text[at] >= L'0' && text[at] <= L'9'; };
  // A run of `least` to `most` digits, ending where the digits end.
  auto number = [&](std::size_t least, std::size_t most, int& value) {
    std::size_t start = pos;
    for (value = 0; isDigit(pos) && pos - start < most; ++pos) value = value * 10 + (text[pos] - L'0');
    // A further digit after `most` fails the field, so "123/4/2006" is refused rather than split.
    return pos - start >= least && !isDigit(pos);
  };
  auto separator = [&] { return pos < text.size() && !isDigit(pos++); };
  int month = 0, day = 0, year = 0;
  // Each step moves `pos` on for the next, so the order matters: "3/9/2006" takes it through 1, 2,
  // 3, 4 and 8, the text's length.
  bool shaped = number(1, 2, month) && separator() && number(1, 2, day) && separator() && number(4, 4, year) &&
                pos == text.size();
  if (!shaped || !IsRealDate(year, month, day)) return false;
  time.wYear = static_cast<std::uint16_t>(year);
  time.wMonth = static_cast<std::uint16_t>(month);
  time.wDay = static_cast<std::uint16_t>(day);
  return true;
}

bool ParseDateTimeMinusMinutes(std::wstring_view text, int minutes, CivilTime& time) {
  if (!ParseDateTimeText(text, time)) return false;
  // Minutes since 1970-01-01 00:00, negative before it; a negative `minutes` moves the time later.
  std::int64_t total = DaysFromCivil(time.wYear, time.wMonth, time.wDay) * 1440 +
                       time.wHour * 60 + time.wMinute - std::int64_t{minutes};
  // Rounds down, where plain division would round toward zero: total -1 gives day -1 and minute
  // 1439, which is 1969-12-31 23:59.
  std::int64_t days = total >= 0 ? total / 1440 : (total - 1439) / 1440;
  std::int64_t inDay = total - days * 1440;
  std::int64_t year = 0;
  int month = 0, day = 0;
  CivilFromDays(days, year, month, day);
  // Checked before anything is stored, so that `time` keeps the parsed fields on failure.
  if (year < 1 || year > 9999) return false;
  time.wYear = static_cast<std::uint16_t>(year);
  time.wMonth = static_cast<std::uint16_t>(month);
  time.wDay = static_cast<std::uint16_t>(day);
  time.wHour = static_cast<std::uint16_t>(inDay / 60);
  time.wMinute = static_cast<std::uint16_t>(inDay % 60);
  return true;
}

namespace {

// Writes `time` in `format`; each field written is listed in `runs` unless it is null.
std::wstring WriteDateTime(std::wstring_view format, const CivilTime& time, std::vector<DateTextRun>* runs) {
  std::wstring out;
  for (std::size_t i = 0; i < format.size();) {
    wchar_t c = format[i];
    if (c == L'\'') {  // quoted text; '' stands for a quote, inside quotes or out
      if (i + 1 < format.size() && format[i + 1] == L'\'') {
        out += L'\'';
        i += 2;
        continue;
      }
      // Format letters inside quotes are copied as they are; without a closing quote, the rest of
      // the format is quoted.
      for (++i; i < format.size(); ++i) {
        if (format[i] != L'\'') {
          out += format[i];
        } else if (i + 1 < format.size() && format[i + 1] == L'\'') {
          out += L'\'';
          ++i;
        } else {
          break;
        }
      }
      ++i;
      continue;
    }
    std::size_t run = 1;
    while (i + run < format.size() && format[i + run] == c) ++run;
    if (IsFormatLetter(c)) {
      std::wstring text = FormatRun(c, run, time);
      // Must come before the append, while out.size() is still where this text starts. A run that
      // writes nothing, such as MMM for month 0, is listed with length 0.
      if (runs) runs->push_back({c, run, out.size(), text.size()});
      out += text;
    } else {
      out.append(run, c);
    }
    i += run;
  }
  return out;
}

}  // namespace

std::wstring FormatDateTime(std::wstring_view format, const CivilTime& time) {
  return WriteDateTime(format, time, nullptr);
}

std::wstring FormatDateTime(std::wstring_view format, const CivilTime& time, std::vector<DateTextRun>& runs) {
  // WriteDateTime only appends, so runs from an earlier call must go first.
  runs.clear();
  return WriteDateTime(format, time, &runs);
}

std::wstring DateText(const CivilTime& time) { return FormatDateTime(DateTextFormat, time); }
std::wstring DateTimeText(const CivilTime& time) {
  return FormatDateTime(DateTimeTextFormat, time);
}
std::wstring TimeText(const CivilTime& time) { return FormatDateTime(TimeTextFormat, time); }
// With the year first and zeros filled in, comparing these texts orders them by date: "2006/03/09"
// comes before "2006/10/01".
std::wstring SortKeyText(const CivilTime& time) { return FormatDateTime(SortKeyFormat, time); }
std::wstring MonthKeyText(const CivilTime& time) {
  return FormatDateTime(MonthKeyFormat, time);
}
std::wstring PickerDateText(const CivilTime& time) {
  return FormatDateTime(PickerDateFormat, time);
}

}  // namespace qv
