// The byte encoding of the files the program writes (exports and backups), of the texts it
// protects and of the store names in the records file: UTF-8.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace qv {

// Whether `c` is a Unicode scalar value: a code point that is not a surrogate (U+D800..U+DFFF).
constexpr bool IsScalarValue(std::uint32_t c) { return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF); }

// The UTF-8 bytes of a wide text. Every Unicode scalar value is carried as its code point, so
// any stored text reads back identically; any other number (a lone surrogate, a number beyond
// the last code point) becomes U+FFFD, so that what is written always reads back.
void AppendUtf8(std::string& out, wchar_t character);
void AppendUtf8(std::string& out, std::wstring_view text);
std::string Utf8FromWide(std::wstring_view text);

// Decodes UTF-8 onto `out`, each code point one wide character. Only valid UTF-8 passes: false
// on a stray or missing continuation byte, an overlong form, a surrogate (U+D800..U+DFFF) or a
// number beyond U+10FFFF (`out` then holds what came before it).
bool AppendWideFromUtf8(std::wstring& out, std::string_view bytes);

}  // namespace qv
