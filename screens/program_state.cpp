// The program-wide state that the screens share with the program's wiring, and the switching of
// the menu-bar buttons.
#include "screens/program_state.h"

#include "platform/aygshell.h"

namespace qv {

HINSTANCE AppInstance;
HWND MainWindow;
HWND MenuBarWindow;
int ReminderListShown = 0;
int ColorSchemeValues[ColorValueCount];

namespace {

// The buttons that work only while home is up, in the order they are switched.
const UINT SwitchedButtons[] = {IDM_TOOLS, IDM_SYNC, IDM_REMINDER, IDM_PASSWORD,
                                IDM_COLORS, IDM_HELP, IDM_ABOUT};

void SwitchMenuBarButtons(BOOL enable) {
  for (UINT command : SwitchedButtons) {
    SendMessageW(MenuBarWindow, TB_ENABLEBUTTON, command, MAKELPARAM(enable, 0));
  }
}

}  // namespace

void EnableMenuBarButtons() { SwitchMenuBarButtons(TRUE); }
void DisableMenuBarButtons() { SwitchMenuBarButtons(FALSE); }

COLORREF SchemeColor(int page, int color) {
  return RGB(static_cast<BYTE>(ColorSchemeValues[SchemeValueIndex(page, color, 0)]),
             static_cast<BYTE>(ColorSchemeValues[SchemeValueIndex(page, color, 1)]),
             static_cast<BYTE>(ColorSchemeValues[SchemeValueIndex(page, color, 2)]));
}

}  // namespace qv
