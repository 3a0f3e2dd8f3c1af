// The RecordNumber text: a record's number as decimal text, written without leading zeros and
// read from the text's leading digits (a text without leading digits counts as 0). Numbers are
// kept as digit texts, so a number of any length (a restore may bring thirty digits) reads,
// compares and counts on without overflow or wrap.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace qv {

// The number the text holds, as digits without leading zeros: "0042x" gives "42", "", "x1"
// and "-3" give "0". Leading blanks are skipped.
std::wstring RecordNumberDigits(std::wstring_view text);

// Compares the numbers that two RecordNumber texts hold: negative, 0 or positive.
int CompareRecordNumbers(std::wstring_view a, std::wstring_view b);

// The text of the number one above the number that `text` holds: "41" gives "42", "" gives "1".
std::wstring NextRecordNumberText(std::wstring_view text);

// The text of a number, without leading zeros.
std::wstring RecordNumberText(std::uint64_t number);

// The number the text holds, as an integer; numbers too large for it give UINT64_MAX.
std::uint64_t RecordNumberValue(std::wstring_view text);

}  // namespace qv
