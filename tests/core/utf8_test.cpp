// Reading UTF-8 back into wide text: every plane returns as written, and byte sequences that
// the encoder never writes are refused.
#include <gtest/gtest.h>

#include <string>

#include "core/utf8.h"

namespace {

TEST(Utf8Decode, ReadsBackWhatTheEncoderWrote) {
  const std::wstring texts[] = {L"", L"plain", L"Caf\u00e9 \u20ac \u65e5\u672c", L"\U0001F600 end",
                                std::wstring(1, static_cast<wchar_t>(0x10FFFF))};
  for (const std::wstring& text : texts) {
    std::wstring back = L"kept ";
    EXPECT_TRUE(qv::AppendWideFromUtf8(back, qv::Utf8FromWide(text)));
    EXPECT_EQ(back, L"kept " + text);
  }
}

TEST(Utf8Decode, RefusesWhatTheEncoderNeverWrites) {
  const std::string bytes[] = {
      "\x80",              // a continuation byte alone
      "\xC3",              // a sequence cut at the end
      "\xE2\x82",          // likewise, three bytes long
      "\xC3(",             // a lead byte without its continuation
      "\xC0\xAF",          // an overlong form of "/"
      "\xF4\x90\x80\x80",  // beyond the last code point
      "\xF8\x88\x80\x80\x80",
  };
  for (const std::string& b : bytes) {
    std::wstring out;
    EXPECT_FALSE(qv::AppendWideFromUtf8(out, "ok" + b)) << testing::PrintToString(b);
  }
}

}  // namespace
