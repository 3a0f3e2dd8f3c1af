// About and Help: two read-only screens reached from the menu bar, each left by "Home".
#include "app/app.h"
#include "screens/screens.h"

namespace qv {

namespace {

constexpr int AboutHomeButton = 1194;
constexpr int HelpHomeButton = 1195;

// "Home": back to the home screen with the buttons working and the input panel down.
void ReturnHome(HWND dialog) {
  EnableMenuBarButtons();
  LowerInputPanel(dialog);
  DestroyWindow(dialog);
  OpenHomeScreen();
}

// The procedure of a screen of static texts whose one button returns home.
BOOL StaticScreen(HWND dialog, UINT message, WPARAM wParam, int homeButton) {
  switch (message) {
    case WM_INITDIALOG:
      FullScreenSetUp(dialog);
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) != homeButton) return FALSE;
      ReturnHome(dialog);
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace

BOOL AboutDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  return StaticScreen(dialog, message, wParam, AboutHomeButton);
}

BOOL HelpDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  return StaticScreen(dialog, message, wParam, HelpHomeButton);
}

}  // namespace qv
