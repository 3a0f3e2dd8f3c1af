// Comparison of names and the reserved names. NameCompare is for the refusal of reserved names,
// duplicate-name checks, the search prefix and the order of list rows; every other match of two
// stored texts compares whole texts exactly.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

// Only this many leading characters of a name take part in NameCompare.
inline constexpr std::size_t NameCompareLength = 50;

// Compares two names over at most their first 50 characters, without regard to case: letters
// are folded to lower case and then compared by their codes. Negative, 0 or positive.
int NameCompare(std::wstring_view a, std::wstring_view b);

// A character folded as NameCompare folds it, for matching whole texts without regard to case.
wchar_t FoldNameChar(wchar_t c);

// The names of one sort, each folded once as it is added, so that sorting many of them costs no
// fold per comparison. Keeps its buffers from one sort to the next.
class NameKeys {
 public:
  void Clear();
  void Add(std::wstring_view name);
  std::size_t Count() const { return ends_.size() - 1; }
  // The positions 0..Count()-1 in NameCompare order of their names; names that compare equal
  // keep the order in which they were added.
  const std::vector<std::size_t>& Order();

 private:
  // A name to be sorted: the start of its key packed into two numbers (see Lead), so that most
  // comparisons read no key, and its position.
  struct Entry {
    std::uint64_t lead[2];
    std::size_t name;
  };
  std::wstring_view Key(std::size_t name) const;
  static void Lead(std::wstring_view key, bool narrow, std::uint64_t (&lead)[2]);
  void SpreadByDigit(int shift);

  std::wstring keys_;                 // every name's key, one after the other
  std::vector<std::size_t> ends_{0};  // where each key starts, then where the last one ends
  bool narrow_ = true;                // every key so far is narrow (see Lead)
  std::vector<Entry> entries_;
  std::vector<Entry> spread_;        // room for SpreadByDigit
  std::vector<std::size_t> counts_;  // SpreadByDigit's count of each digit
  std::vector<std::size_t> order_;
};

inline constexpr const wchar_t* AllName = L"All";          // the first choice of every filter
inline constexpr const wchar_t* UnfiledName = L"Unfiled";  // a name field that names nothing
inline constexpr std::array<const wchar_t*, 2> ReservedNames{AllName, UnfiledName};

// True for a name equal by NameCompare to one of the ReservedNames.
bool IsReservedName(std::wstring_view name);

}  // namespace qv
