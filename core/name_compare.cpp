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

}  // namespace

int NameCompare(std::wstring_view a, std::wstring_view b) {
  a = a.substr(0, std::min(a.size(), NameCompareLength));
  b = b.substr(0, std::min(b.size(), NameCompareLength));
  std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    wchar_t fa = Fold(a[i]);
    wchar_t fb = Fold(b[i]);
    if (fa != fb) return fa < fb ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

bool IsReservedName(std::wstring_view name) {
  return std::any_of(ReservedNames.begin(), ReservedNames.end(),
                     [&](const wchar_t* reserved) { return NameCompare(name, reserved) == 0; });
}

}  // namespace qv
