// The basic types of our Windows CE layer: handles, message parameters, rectangles, times.
// Handles are opaque numbers that are never reused; a dead handle is harmless in every call.
#pragma once
#include <cstdint>
#include <string>

#include "core/civil_time.h"

namespace ce {

using BOOL = int;
using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = unsigned int;
using LONG = std::int32_t;
using INT_PTR = std::intptr_t;
using UINT_PTR = std::uintptr_t;
using LONG_PTR = std::intptr_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using ATOM = WORD;
using WCHAR = wchar_t;
using LPWSTR = wchar_t*;
using LPCWSTR = const wchar_t*;
using COLORREF = DWORD;

constexpr BOOL TRUE = 1;
constexpr BOOL FALSE = 0;

// Opaque handle kinds. The pointer value is a number handed out by the layer, never an address.
#define CE_DECLARE_HANDLE(name) struct name##__; using name = name##__*
CE_DECLARE_HANDLE(HWND);
CE_DECLARE_HANDLE(HINSTANCE);
CE_DECLARE_HANDLE(HMENU);
CE_DECLARE_HANDLE(HDC);
CE_DECLARE_HANDLE(HGDIOBJ);
CE_DECLARE_HANDLE(HFONT);
CE_DECLARE_HANDLE(HBRUSH);
CE_DECLARE_HANDLE(HBITMAP);
CE_DECLARE_HANDLE(HICON);
CE_DECLARE_HANDLE(HACCEL);
CE_DECLARE_HANDLE(HRSRC);
CE_DECLARE_HANDLE(HGLOBAL);
CE_DECLARE_HANDLE(HIMAGELIST);
CE_DECLARE_HANDLE(HANDLE);
CE_DECLARE_HANDLE(CEOID_HANDLE);
#undef CE_DECLARE_HANDLE
using HMODULE = HINSTANCE;
using CEOID = DWORD;

constexpr WORD LOWORD(std::uintptr_t v) { return static_cast<WORD>(v & 0xFFFF); }
constexpr WORD HIWORD(std::uintptr_t v) { return static_cast<WORD>((v >> 16) & 0xFFFF); }
constexpr DWORD MAKELONG(WORD lo, WORD hi) { return DWORD(lo) | (DWORD(hi) << 16); }
constexpr WPARAM MAKEWPARAM(WORD lo, WORD hi) { return MAKELONG(lo, hi); }
constexpr LPARAM MAKELPARAM(WORD lo, WORD hi) { return static_cast<LPARAM>(MAKELONG(lo, hi)); }
constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b) { return DWORD(r) | (DWORD(g) << 8) | (DWORD(b) << 16); }
constexpr BYTE GetRValue(COLORREF c) { return BYTE(c & 0xFF); }
constexpr BYTE GetGValue(COLORREF c) { return BYTE((c >> 8) & 0xFF); }
constexpr BYTE GetBValue(COLORREF c) { return BYTE((c >> 16) & 0xFF); }

// A resource named by number travels as a pointer-sized integer, as in the original calls.
inline LPCWSTR MAKEINTRESOURCEW(UINT id) { return reinterpret_cast<LPCWSTR>(static_cast<std::uintptr_t>(id)); }
inline bool IS_INTRESOURCE(LPCWSTR p) { return (reinterpret_cast<std::uintptr_t>(p) >> 16) == 0; }

struct POINT { LONG x = 0; LONG y = 0; };
struct SIZE { LONG cx = 0; LONG cy = 0; };
struct RECT { LONG left = 0; LONG top = 0; LONG right = 0; LONG bottom = 0; };

// The date and time record is the program's own (core/civil_time.h), for the date texts below
// the platform read and write it too.
using SYSTEMTIME = qv::CivilTime;
struct FILETIME { DWORD dwLowDateTime = 0; DWORD dwHighDateTime = 0; };

// The header of every WM_NOTIFY.
struct NMHDR { HWND hwndFrom = nullptr; UINT_PTR idFrom = 0; UINT code = 0; };

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);
using DLGPROC = BOOL (*)(HWND, UINT, WPARAM, LPARAM);

}  // namespace ce
