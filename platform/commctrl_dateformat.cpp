// Date texts of the date-time picker: picker format strings written with English month and day
// names whatever the desktop's language (the program's own date texts write them), the fields a
// user edits, calendar checks, and the steps of the spin buttons.
#include <algorithm>

#include "platform/commctrl_internal.h"

namespace ce::detail {
namespace {

constexpr int kFirstYear = 1601;
constexpr int kLastYear = 9999;

int Wrap(int value, int low, int high) {
  const int span = high - low + 1;
  return low + ((value - low) % span + span) % span;
}

// The part of the date that a run of a format letter shows.
DatePart PartOf(const qv::DateTextRun& run) {
  switch (run.letter) {
    case L'd': return run.count >= 3 ? DatePart::WeekDay : DatePart::Day;
    case L'M': return DatePart::Month;
    case L'y': return DatePart::Year;
    case L'h':
    case L'H': return DatePart::Hour;
    case L'm': return DatePart::Minute;
    case L's': return DatePart::Second;
    default: return DatePart::AmPm;  // 't'
  }
}

}  // namespace

bool IsValidSystemTime(const SYSTEMTIME& t) {
  return t.wYear >= kFirstYear && t.wYear <= kLastYear && t.wMonth >= 1 && t.wMonth <= 12 &&
         t.wDay >= 1 && t.wDay <= DaysInMonth(t.wYear, t.wMonth) && t.wHour < 24 &&
         t.wMinute < 60 && t.wSecond < 60 && t.wMilliseconds < 1000;
}

DateText FormatPickerText(std::wstring_view format, const SYSTEMTIME& when) {
  DateText out;
  std::vector<qv::DateTextRun> runs;
  out.text = qv::FormatDateTime(format, when, runs);
  for (const qv::DateTextRun& run : runs) out.fields.push_back({PartOf(run), run.start, run.length});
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
