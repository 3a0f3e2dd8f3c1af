// The dialog templates of the screens, each defined in a file of its own below resources/, and
// the frame that every screen's template shares.
#pragma once
#include <cstddef>

#include "platform/windows.h"

namespace qv::resources {

using namespace ce;

// Every screen: a captioned popup of 159 by 163 dialog units in 8-point "MS Sans Serif".
constexpr DWORD ScreenStyle = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
template <std::size_t N>
constexpr DLGTEMPLATEW ScreenTemplate(const DLGITEMTEMPLATEW (&items)[N], short height = 163) {
  DLGTEMPLATEW frame;
  frame.style = ScreenStyle;
  frame.cx = 159;
  frame.cy = height;
  frame.caption = L"Quorvel";
  frame.pointSize = 8;
  frame.typeFace = L"MS Sans Serif";
  frame.items = items;
  frame.itemCount = static_cast<int>(N);
  return frame;
}

// Styles of the controls the templates use most.
constexpr DWORD Child = WS_CHILD | WS_VISIBLE;
constexpr DWORD Label = Child | SS_LEFT;
constexpr DWORD CentredLabel = Child | SS_CENTER;
constexpr DWORD PushButton = Child | WS_TABSTOP | BS_PUSHBUTTON;

extern const DLGTEMPLATEW AboutDialog;        // 103
extern const DLGTEMPLATEW HomeDialog;         // 104
extern const DLGTEMPLATEW HelpDialog;         // 166
extern const DLGTEMPLATEW ColorSchemeDialog;  // 168
extern const DLGTEMPLATEW ChangePasswordDialog;  // 188
extern const DLGTEMPLATEW LoginDialog;           // 189
extern const DLGTEMPLATEW ReminderListDialog;    // 190
extern const DLGTEMPLATEW TeamsDialog;        // 109
extern const DLGTEMPLATEW MembersDialog;      // 110
extern const DLGTEMPLATEW CategoriesDialog;   // 159
extern const DLGTEMPLATEW IndustriesDialog;   // 160

}  // namespace qv::resources
