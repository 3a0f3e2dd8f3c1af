// The common dialogs as the program calls them: the save and open file dialogs and the colour
// chooser. Each is modal; a cancelled dialog returns FALSE and changes nothing.
#pragma once
#include "platform/windows.h"

namespace ce {

using LPOFNHOOKPROC = UINT_PTR (*)(HWND, UINT, WPARAM, LPARAM);
using LPCCHOOKPROC = UINT_PTR (*)(HWND, UINT, WPARAM, LPARAM);

// lpstrFilter holds pairs of texts, each ended by a null, the whole list ended by one more null:
// L"HTML Files(*.htm)\0*.htm\0". lpstrFile holds the proposed name on entry and the chosen path
// on return (at most nMaxFile characters with the terminator).
struct OPENFILENAMEW {
  DWORD lStructSize = 0;
  HWND hwndOwner = nullptr;
  HINSTANCE hInstance = nullptr;
  LPCWSTR lpstrFilter = nullptr;
  LPWSTR lpstrCustomFilter = nullptr;
  DWORD nMaxCustFilter = 0;
  DWORD nFilterIndex = 0;
  LPWSTR lpstrFile = nullptr;
  DWORD nMaxFile = 0;
  LPWSTR lpstrFileTitle = nullptr;
  DWORD nMaxFileTitle = 0;
  LPCWSTR lpstrInitialDir = nullptr;
  LPCWSTR lpstrTitle = nullptr;
  DWORD Flags = 0;
  WORD nFileOffset = 0;
  WORD nFileExtension = 0;
  LPCWSTR lpstrDefExt = nullptr;
  LPARAM lCustData = 0;
  LPOFNHOOKPROC lpfnHook = nullptr;
  LPCWSTR lpTemplateName = nullptr;
};
using OPENFILENAME = OPENFILENAMEW;
using LPOPENFILENAMEW = OPENFILENAMEW*;

constexpr DWORD OFN_READONLY = 0x0001;
constexpr DWORD OFN_OVERWRITEPROMPT = 0x0002;
constexpr DWORD OFN_HIDEREADONLY = 0x0004;
constexpr DWORD OFN_PATHMUSTEXIST = 0x0008;
constexpr DWORD OFN_FILEMUSTEXIST = 0x0010;
constexpr DWORD OFN_EXPLORER = 0x0020;
constexpr DWORD OFN_NOCHANGEDIR = 0x0040;

// The chosen path is used as typed: no extension is added; without OFN_OVERWRITEPROMPT an
// existing file is chosen without a question.
BOOL GetSaveFileNameW(OPENFILENAMEW* ofn);
BOOL GetOpenFileNameW(OPENFILENAMEW* ofn);

struct CHOOSECOLORW {
  DWORD lStructSize = 0;
  HWND hwndOwner = nullptr;
  HWND hInstance = nullptr;
  COLORREF rgbResult = 0;            // in: the initial colour with CC_RGBINIT; out: the choice
  COLORREF* lpCustColors = nullptr;  // 16 custom colours, kept by the caller between uses
  DWORD Flags = 0;
  LPARAM lCustData = 0;
  LPCCHOOKPROC lpfnHook = nullptr;
  LPCWSTR lpTemplateName = nullptr;
};
using CHOOSECOLOR = CHOOSECOLORW;
using LPCHOOSECOLORW = CHOOSECOLORW*;

constexpr DWORD CC_RGBINIT = 0x0001;
constexpr DWORD CC_FULLOPEN = 0x0002;
constexpr DWORD CC_PREVENTFULLOPEN = 0x0004;
constexpr DWORD CC_ANYCOLOR = 0x0008;
constexpr DWORD CC_SOLIDCOLOR = 0x0010;

// A cancelled chooser returns FALSE and leaves rgbResult as it was.
BOOL ChooseColorW(CHOOSECOLORW* choice);
inline BOOL ChooseColor(CHOOSECOLORW* choice) { return ChooseColorW(choice); }

}  // namespace ce
