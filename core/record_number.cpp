// RecordNumber texts: reading, comparing and counting on with decimal digit texts.
#include "core/record_number.h"

#include <limits>

namespace qv {

namespace {

// Works on record numbers as digit texts, so their length sets no limit. SignificantDigits reduces
// a text to a view of its leading digits without zeros, which still points into the caller's text;
// the other readers build on it, and only RecordNumberValue narrows the result to 64 bits.
bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

// The significant digits of the number: empty for 0.
std::wstring_view SignificantDigits(std::wstring_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == L' ' || text[i] == L'\t')) ++i;
  while (i < text.size() && text[i] == L'0') ++i;
  std::size_t end = i;
  while (end < text.size() && IsDigit(text[end])) ++end;
  return text.substr(i, end - i);
}

}  // namespace

std::wstring RecordNumberDigits(std::wstring_view text) {
  std::wstring_view digits = SignificantDigits(text);
  return digits.empty() ? L"0" : std::wstring(digits);
}

int CompareRecordNumbers(std::wstring_view a, std::wstring_view b) {
  std::wstring_view da = SignificantDigits(a);
  std::wstring_view db = SignificantDigits(b);
  // With leading zeros gone, more digits means a larger number: "100" beats "99", though plain
  // text order says otherwise.
  if (da.size() != db.size()) return da.size() < db.size() ? -1 : 1;
  int order = da.compare(db);
  return order < 0 ? -1 : order > 0 ? 1 : 0;
}

std::wstring NextRecordNumberText(std::wstring_view text) {
  std::wstring digits = RecordNumberDigits(text);
  // Trailing nines turn to zeros until a digit can take the carry: "199" becomes "100", then
  // "200"; "999" becomes "000" and needs a new leading 1.
  std::size_t i = digits.size();
  while (i > 0 && digits[i - 1] == L'9') digits[--i] = L'0';
  if (i == 0)
    digits.insert(digits.begin(), L'1');
  else
    ++digits[i - 1];
  return digits;
}

std::wstring RecordNumberText(std::uint64_t number) { return std::to_wstring(number); }

std::uint64_t RecordNumberValue(std::wstring_view text) {
  constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
  std::uint64_t value = 0;
  for (wchar_t c : RecordNumberDigits(text)) {
    auto digit = static_cast<std::uint64_t>(c - L'0');
    // Tested before multiplying, because the unsigned product would wrap unnoticed.
    if (value > (kMax - digit) / 10) return kMax;
    value = value * 10 + digit;
  }
  return value;
}

}  // namespace qv
