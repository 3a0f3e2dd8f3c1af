// The colour scheme's store Quorvel_Color, in which the sixteen colours (four pages of four) of
// the live scheme are kept, and the screen on which the user changes them.
#pragma once
#include <string>

#include "platform/windows.h"
#include "screens/program_state.h"

namespace qv {

using namespace ce;

// The pages, colours and live values are the screens' (screens/program_state.h).
constexpr int ColorSlotCount = 49;    // the marker, then the 48 components as texts

extern const wchar_t* const ColorMarker;     // "QVM"

// What is stored: slot 0 the marker, slot 1 + 12p + 3c + k the decimal text of a component.
extern std::wstring ColorSchemeTextSlots[ColorSlotCount];
// The factory colours, laid out like ColorSchemeValues.
extern const int DefaultColorScheme[ColorValueCount];

// Creates and seeds Quorvel_Color when it is missing and reads it into the live values.
void BringInColorScheme();

BOOL ColorSchemeDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace qv
