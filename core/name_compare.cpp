// Case-folded name comparison over the leading characters, independent of the process locale.
#include "core/name_compare.h"

#include <locale.h>
#include <wctype.h>

#include <algorithm>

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

void AppendNameKey(std::wstring& keys, std::wstring_view name) {
  const std::wstring_view leading = Leading(name);
  const std::size_t at = keys.size();
  keys.resize(at + leading.size());
  wchar_t* out = keys.data() + at;
  for (wchar_t c : leading) *out++ = Fold(c);
}

int CompareNameKeys(std::wstring_view a, std::wstring_view b) {
  return CompareFolded(a, b, [](wchar_t c) { return c; });
}

bool IsReservedName(std::wstring_view name) {
  return std::any_of(ReservedNames.begin(), ReservedNames.end(),
                     [&](const wchar_t* reserved) { return NameCompare(name, reserved) == 0; });
}

}  // namespace qv
