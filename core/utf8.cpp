// UTF-8 encoding and decoding of wide texts.
#include "core/utf8.h"

#include <cstdint>

namespace qv {

namespace {

// Writes the UTF-8 bytes of one character at `w`; returns the position after them. A number
// that is no Unicode scalar value (a surrogate, or beyond U+10FFFF) is written as U+FFFD, so
// that the reader takes back everything the writer makes.
char* EncodeUtf8(char* w, wchar_t character) {
  auto c = static_cast<std::uint32_t>(character);
  if (!IsScalarValue(c)) c = 0xFFFD;
  if (c < 0x80) {
    *w++ = static_cast<char>(c);
  } else if (c < 0x800) {
    *w++ = static_cast<char>(0xC0 | (c >> 6));
    *w++ = static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    *w++ = static_cast<char>(0xE0 | (c >> 12));
    *w++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    *w++ = static_cast<char>(0x80 | (c & 0x3F));
  } else {
    *w++ = static_cast<char>(0xF0 | (c >> 18));
    *w++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    *w++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    *w++ = static_cast<char>(0x80 | (c & 0x3F));
  }
  return w;
}

}  // namespace

void AppendUtf8(std::string& out, wchar_t character) {
  char bytes[4];
  out.append(bytes, EncodeUtf8(bytes, character));
}

void AppendUtf8(std::string& out, std::wstring_view text) {
  // Room for the longest encoding first, then cut to what was written.
  const size_t at = out.size();
  out.resize(at + 4 * text.size());
  char* w = out.data() + at;
  for (wchar_t c : text) {
    if (static_cast<std::uint32_t>(c) < 0x80) {
      *w++ = static_cast<char>(c);
    } else {
      w = EncodeUtf8(w, c);
    }
  }
  out.resize(static_cast<size_t>(w - out.data()));
}

std::string Utf8FromWide(std::wstring_view text) {
  std::string out;
  AppendUtf8(out, text);
  return out;
}

bool AppendWideFromUtf8(std::wstring& out, std::string_view bytes) {
  static constexpr std::uint32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
  size_t i = 0;
  while (i < bytes.size()) {
    // A run of ASCII is widened in one go: most text is nothing else.
    size_t run = i;
    while (run < bytes.size() && static_cast<unsigned char>(bytes[run]) < 0x80) ++run;
    if (run > i) {
      size_t at = out.size();
      out.resize(at + (run - i));
      for (; i < run; ++i) out[at++] = static_cast<wchar_t>(bytes[i]);
      continue;
    }
    auto lead = static_cast<unsigned char>(bytes[i]);
    size_t more = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    if (more == 0 || lead > 0xF4 || i + more >= bytes.size()) return false;
    std::uint32_t c = lead & (0x3F >> more);
    for (size_t k = 1; k <= more; ++k) {
      auto trail = static_cast<unsigned char>(bytes[i + k]);
      if ((trail & 0xC0) != 0x80) return false;
      c = (c << 6) | (trail & 0x3F);
    }
    if (c < kLeast[more] || !IsScalarValue(c)) return false;
    out += static_cast<wchar_t>(c);
    i += more + 1;
  }
  return true;
}

}  // namespace qv
