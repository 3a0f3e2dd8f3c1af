// The colour scheme: the sixteen colours (four pages of four) in which every list paints its
// rows, their store Quorvel_Color, and the screen on which the user changes them.
#pragma once
#include <string>

#include "platform/windows.h"

namespace qv {

using namespace ce;

// The colour pages, in store order, and the four colours of each page.
enum ColorPage { MainPage = 0, SubDetailsList = 1, ViewPage = 2, ToolsPage = 3 };
enum PageColor { BackI = 0, ForeI = 1, BackII = 2, ForeII = 3 };
constexpr int ColorPageCount = 4;
constexpr int PageColorCount = 4;
constexpr int ColorValueCount = 48;   // 4 pages x 4 colours x 3 components
constexpr int ColorSlotCount = 49;    // the marker, then the 48 components as texts

extern const wchar_t* const ColorMarker;     // "QVM"

// The live scheme: component k (0 red, 1 green, 2 blue) of colour c of page p is at
// index c + 4k + 12p. The factory colours until the store is read at start-up.
extern int ColorSchemeValues[ColorValueCount];
// What is stored: slot 0 the marker, slot 1 + 12p + 3c + k the decimal text of a component.
extern std::wstring ColorSchemeTextSlots[ColorSlotCount];
// The factory colours, laid out like ColorSchemeValues.
extern const int DefaultColorScheme[ColorValueCount];

// The live colour c of page p.
COLORREF SchemeColor(int page, int color);
// Creates and seeds Quorvel_Color when it is missing and reads it into the live values.
void BringInColorScheme();

BOOL ColorSchemeDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace qv
