// Date and time texts: the fixed-width texts in which every date and time is stored, their
// parsers (by fixed character positions) and their formatting, always with English names.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "core/civil_time.h"

namespace qv {

// The formats, in the notation of the date picker.
inline constexpr const wchar_t* DateTextFormat = L"MM/dd/yyyy";           // stored dates
inline constexpr const wchar_t* DateTimeTextFormat = L"MM/dd/yyyy HH:mm";  // alarm texts
inline constexpr const wchar_t* TimeTextFormat = L"HH:mm";                // appointment times
inline constexpr const wchar_t* SortKeyFormat = L"yyyy/MM/dd";            // dated-list sort keys
inline constexpr const wchar_t* MonthKeyFormat = L"MMMM yyyy";            // dated-list month keys
inline constexpr const wchar_t* PickerDateFormat = L"ddd, MMM dd, yyyy";  // a picker's display

// The parsers fill every field of `time` from the digit fields at their positions; a field that
// is missing from a short text, or holds no digits, reads as 0, and nothing past the end of the
// text is read. Each returns true only when the text holds a real calendar date or time in its
// format (every digit position a digit, month 1-12, day within its month, year 1-9999, hour
// 0-23, minute 0-59); callers treat any other text as no date at all. The day of week, seconds
// and milliseconds are 0.
bool ParseDateText(std::wstring_view text, CivilTime& time);      // "MM/dd/yyyy"
bool ParseDateTimeText(std::wstring_view text, CivilTime& time);  // "MM/dd/yyyy HH:mm"
bool ParseTimeText(std::wstring_view text, CivilTime& time);      // "HH:mm"; date fields 0
// A stored date as the forms load it: what ParseDateText reads, or else the same date written
// with a one- or two-digit month and day, any one character between the fields, and nothing
// after the four-digit year ("3/9/2006"). True only for a real calendar date; `time` then holds
// the date, every other field 0.
bool ReadDateLeniently(std::wstring_view text, CivilTime& time);
// Reads a "MM/dd/yyyy HH:mm" text and moves it back by `minutes` on the Gregorian calendar.
// When the text is no real date and time, `time` holds the parsed fields unmoved and the result
// is false, as it is when the moved time would fall outside the years 1-9999.
bool ParseDateTimeMinusMinutes(std::wstring_view text, int minutes, CivilTime& time);

bool IsLeapYear(int year);                     // the full Gregorian rule
int DaysInMonth(int year, int month);          // 0 for a month outside 1-12
bool IsRealDate(int year, int month, int day);  // year 1-9999
int DayOfWeek(int year, int month, int day);   // 0 Sunday to 6 Saturday

// Formats a time in the date picker's notation: d dd ddd dddd, M MM MMM MMMM, y yy yyyy, h hh
// H HH, m mm, s ss, t tt, text in single quotes ('' for a quote); any other character is itself.
// Day and month names are English, whatever the locale. The day of week is computed from the date.
std::wstring FormatDateTime(std::wstring_view format, const CivilTime& time);
// One run of a format letter in a formatted text: the letter, how often it stood in a row, and
// where the text it made lies in the result.
struct DateTextRun {
  wchar_t letter;
  std::size_t count;
  std::size_t start;
  std::size_t length;
};
// As above, also listing the runs of format letters in order, for a picker that edits them.
std::wstring FormatDateTime(std::wstring_view format, const CivilTime& time, std::vector<DateTextRun>& runs);

std::wstring DateText(const CivilTime& time);        // "MM/dd/yyyy"
std::wstring DateTimeText(const CivilTime& time);    // "MM/dd/yyyy HH:mm"
std::wstring TimeText(const CivilTime& time);        // "HH:mm"
std::wstring SortKeyText(const CivilTime& time);     // "yyyy/MM/dd"
std::wstring MonthKeyText(const CivilTime& time);    // "MMMM yyyy"
std::wstring PickerDateText(const CivilTime& time);  // "ddd, MMM dd, yyyy"

}  // namespace qv
