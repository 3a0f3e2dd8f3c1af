// Comparison of names and the reserved names. NameCompare is for the refusal of reserved names,
// duplicate-name checks, the search prefix and the order of list rows; every other match of two
// stored texts compares whole texts exactly.
#pragma once
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace qv {

// Only this many leading characters of a name take part in NameCompare.
inline constexpr std::size_t NameCompareLength = 50;

// Compares two names over at most their first 50 characters, without regard to case: letters
// are folded to lower case and then compared by their codes. Negative, 0 or positive.
int NameCompare(std::wstring_view a, std::wstring_view b);

// The sort key of a name: its first 50 characters folded as NameCompare folds them, added to
// the end of `keys`. Two keys compared by CompareNameKeys order as their names do by
// NameCompare, so a sort folds each name once instead of at every comparison.
void AppendNameKey(std::wstring& keys, std::wstring_view name);
int CompareNameKeys(std::wstring_view a, std::wstring_view b);

inline constexpr const wchar_t* AllName = L"All";          // the first choice of every filter
inline constexpr const wchar_t* UnfiledName = L"Unfiled";  // a name field that names nothing
inline constexpr std::array<const wchar_t*, 2> ReservedNames{AllName, UnfiledName};

// True for a name equal by NameCompare to one of the ReservedNames.
bool IsReservedName(std::wstring_view name);

}  // namespace qv
