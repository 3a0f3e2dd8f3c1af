// The byte encoding of the files the program writes (exports and backups) and of the texts
// it protects: UTF-8.
#pragma once
#include <string>
#include <string_view>

namespace qv {

// The UTF-8 bytes of a wide text. Every wide character is carried as its code point, so any
// stored value reads back identically; a number beyond the last code point becomes U+FFFD.
void AppendUtf8(std::string& out, wchar_t character);
void AppendUtf8(std::string& out, std::wstring_view text);
std::string Utf8FromWide(std::wstring_view text);

// Decodes UTF-8 onto `out`, each code point one wide character. Only valid UTF-8 passes: false
// on a stray or missing continuation byte, an overlong form, a surrogate (U+D800..U+DFFF) or a
// number beyond U+10FFFF (`out` then holds what came before it).
bool AppendWideFromUtf8(std::wstring& out, std::string_view bytes);

}  // namespace qv
