// Case-folded name comparison over the leading characters, independent of the process locale.
#include "core/name_compare.h"

#include <locale.h>
#include <wctype.h>

#include <algorithm>
#include <utility>

namespace qv {

namespace {

// The fold uses the Unicode tables of the C.UTF-8 locale, so that the order of names does not
// change with the user's locale settings; without that locale only ASCII letters fold.
locale_t FoldLocale() {
  static locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t(0));
  return locale;
}

wchar_t Fold(wchar_t c) {
  if (c >= L'A' && c <= L'Z') return c + (L'a' - L'A');
  if (c < 0x80) return c;
  locale_t locale = FoldLocale();
  return locale ? static_cast<wchar_t>(towlower_l(static_cast<wint_t>(c), locale)) : c;
}

// Orders texts by their characters' codes once folded, then the shorter first.
template <class FoldChar>
int CompareFolded(std::wstring_view a, std::wstring_view b, FoldChar fold) {
  std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    wchar_t fa = fold(a[i]);
    wchar_t fb = fold(b[i]);
    if (fa != fb) return fa < fb ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

std::wstring_view Leading(std::wstring_view name) {
  return name.substr(0, std::min(name.size(), NameCompareLength));
}

}  // namespace

int NameCompare(std::wstring_view a, std::wstring_view b) {
  return CompareFolded(Leading(a), Leading(b), Fold);
}

wchar_t FoldNameChar(wchar_t c) { return Fold(c); }

namespace {

constexpr wchar_t kLastNarrow = 0xFE;  // a narrow key's characters are 0..kLastNarrow

}  // namespace

void NameKeys::Clear() {
  keys_.clear();
  ends_.assign(1, 0);
  narrow_ = true;
}

void NameKeys::Add(std::wstring_view name) {
  const std::wstring_view leading = Leading(name);
  const std::size_t at = keys_.size();
  keys_.resize(at + leading.size());
  wchar_t* out = keys_.data() + at;
  for (wchar_t c : leading) {
    *out = Fold(c);
    narrow_ = narrow_ && *out >= 0 && *out <= kLastNarrow;
    ++out;
  }
  ends_.push_back(keys_.size());
}

std::wstring_view NameKeys::Key(std::size_t name) const {
  return std::wstring_view(keys_).substr(ends_[name], ends_[name + 1] - ends_[name]);
}

// Many entries are first put in order of their leads' first number, sixteen bits at a time
// from the last (each step keeps the order of the one before), so that only runs of entries
// that agree on it are left to be sorted by comparing.
const std::vector<std::size_t>& NameKeys::Order() {
  constexpr std::size_t kSpreadFrom = 1 << 14;
  entries_.resize(Count());
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    entries_[i].name = i;
    Lead(Key(i), narrow_, entries_[i].lead);
  }
  const auto by = [this](const Entry& a, const Entry& b) {
    if (a.lead[0] != b.lead[0]) return a.lead[0] < b.lead[0];
    if (a.lead[1] != b.lead[1]) return a.lead[1] < b.lead[1];
    const int order = CompareFolded(Key(a.name), Key(b.name), [](wchar_t c) { return c; });
    return order != 0 ? order < 0 : a.name < b.name;
  };
  if (entries_.size() < kSpreadFrom) {
    std::sort(entries_.begin(), entries_.end(), by);
  } else {
    for (int shift = 0; shift < 64; shift += 16) SpreadByDigit(shift);
    for (auto run = entries_.begin(); run != entries_.end();) {
      auto end = run + 1;
      while (end != entries_.end() && end->lead[0] == run->lead[0]) ++end;
      if (end - run > 1) std::sort(run, end, by);
      run = end;
    }
  }
  order_.resize(entries_.size());
  for (std::size_t i = 0; i < entries_.size(); ++i) order_[i] = entries_[i].name;
  return order_;
}

// Puts the entries in order of the sixteen bits of lead[0] at `shift`, keeping the order of
// entries that agree on them; nothing moves when they all agree.
void NameKeys::SpreadByDigit(int shift) {
  auto digit = [shift](const Entry& entry) { return (entry.lead[0] >> shift) & 0xFFFF; };
  counts_.assign(0x10000, 0);
  for (const Entry& entry : entries_) ++counts_[digit(entry)];
  if (entries_.empty() || counts_[digit(entries_[0])] == entries_.size()) return;
  std::size_t start = 0;
  for (std::size_t& count : counts_) start += std::exchange(count, start);
  spread_.resize(entries_.size());
  for (const Entry& entry : entries_) spread_[counts_[digit(entry)]++] = entry;
  entries_.swap(spread_);
}

// The start of a key packed into two numbers, so that two leads order as their keys do
// wherever they differ. While every key is narrow, the first sixteen characters, as 8-bit codes
// eight to a number: a missing character is 0, any other its code + 1. Otherwise the first
// eight, as 16-bit codes four to a number: a missing character is 0, a character in 0..0xFFFC is
// its code + 2, and any other is 1 (below 0) or 0xFFFF (above 0xFFFC). Such a character stands
// for many, so the characters after it are left 0 and keys that agree up to it tie, to be
// ordered by the whole keys.
void NameKeys::Lead(std::wstring_view key, bool narrow, std::uint64_t (&lead)[2]) {
  lead[0] = lead[1] = 0;
  if (narrow) {
    for (std::size_t i = 0; i < 16 && i < key.size(); ++i)
      lead[i / 8] |= static_cast<std::uint64_t>(key[i] + 1) << (56 - 8 * (i % 8));
    return;
  }
  constexpr long kLastExact = 0xFFFC;
  for (std::size_t i = 0; i < 8 && i < key.size(); ++i) {
    const long c = key[i];
    const std::uint64_t code = c < 0 ? 1 : c > kLastExact ? 0xFFFF : static_cast<std::uint64_t>(c + 2);
    lead[i / 4] |= code << (48 - 16 * (i % 4));
    if (c < 0 || c > kLastExact) break;
  }
}

bool IsReservedName(std::wstring_view name) {
  return std::any_of(ReservedNames.begin(), ReservedNames.end(),
                     [&](const wchar_t* reserved) { return NameCompare(name, reserved) == 0; });
}

}  // namespace qv
