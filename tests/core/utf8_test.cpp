// Reading UTF-8 back into wide text: every plane returns as written, and byte sequences that
// are not valid UTF-8 are refused.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/utf8.h"

namespace {

TEST(Utf8Decode, ReadsBackWhatTheEncoderWrote) {
  const std::wstring texts[] = {L"", L"plain", L"Caf\u00e9 \u20ac \u65e5\u672c", L"\U0001F600 end",
                                L"\uD7FF\uE000 either side of the surrogates", std::wstring(L"a\0b", 3),
                                std::wstring(1, static_cast<wchar_t>(0x10FFFF))};
  for (const std::wstring& text : texts) {
    std::wstring back = L"kept ";
    EXPECT_TRUE(qv::AppendWideFromUtf8(back, qv::Utf8FromWide(text)));
    EXPECT_EQ(back, L"kept " + text);
  }
}

// A wide character that is no Unicode scalar value is written as U+FFFD, never as bytes that
// the reader refuses.
TEST(Utf8Encode, WritesReplacementForWhatIsNoScalarValue) {
  std::wstring odd = L"a";
  for (std::uint32_t c : {0xD800u, 0xDFFFu, 0x110000u, 0x7FFFFFFFu})
    odd.push_back(static_cast<wchar_t>(c));
  const std::string bytes = qv::Utf8FromWide(odd);
  EXPECT_EQ(bytes, "a\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
  std::wstring back;
  EXPECT_TRUE(qv::AppendWideFromUtf8(back, bytes));
  EXPECT_EQ(back, L"a\uFFFD\uFFFD\uFFFD\uFFFD");
}

TEST(Utf8Decode, RefusesWhatIsNotUtf8) {
  const std::string bytes[] = {
      "\x80",              // a continuation byte alone
      "\xC3",              // a sequence cut at the end
      "\xE2\x82",          // likewise, three bytes long
      "\xC3(",             // a lead byte without its continuation
      "\xC0\xAF",          // an overlong form of "/"
      "\xF4\x90\x80\x80",  // beyond the last code point
      "\xED\xA0\x80",      // the first surrogate, U+D800
      "\xED\xBF\xBF",      // the last surrogate, U+DFFF
      "\xE0\x80\x80",      // an overlong form of U+0000
      "\xF8\x88\x80\x80\x80",
  };
  for (const std::string& b : bytes) {
    std::wstring out;
    EXPECT_FALSE(qv::AppendWideFromUtf8(out, "ok" + b)) << testing::PrintToString(b);
  }
}

}  // namespace
