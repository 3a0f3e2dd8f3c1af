// Program-wide state that the screens share with the program's wiring (app/): the instance and
// the main window with its menu bar, the ids of what screens draw and switch, the switching of the
// menu-bar buttons, the reminder timer, and the live colour scheme in which every list paints its rows.
// The wiring sets them at start-up and as the program runs; the screens read them.
#pragma once
#include "platform/windows.h"

namespace qv {

using namespace ce;

extern HINSTANCE AppInstance;  // kept by InitInstance before anything else
extern HWND MainWindow;        // the main window; owner of every screen
extern HWND MenuBarWindow;     // the menu bar; none when the shell made none

// The bitmaps that screens draw.
constexpr UINT IDB_HOME_ICONS = 104;
constexpr UINT IDB_ROW_ICONS = 105;

// The command ids of the seven menu-bar buttons that the switches below turn on and off.
constexpr UINT IDM_HELP = 9;
constexpr UINT IDM_TOOLS = 40012;
constexpr UINT IDM_ABOUT = 40015;
constexpr UINT IDM_PASSWORD = 40018;
constexpr UINT IDM_SYNC = 40021;
constexpr UINT IDM_COLORS = 40026;
constexpr UINT IDM_REMINDER = 40029;

// The seven buttons that work only while the home screen is up (all but "Exit").
void EnableMenuBarButtons();
void DisableMenuBarButtons();

// The one timer of the program: id 1 of the main window, ticking as WM_TIMER messages.
constexpr UINT_PTR ReminderTimer = 1;
// 0 until a reminder list has once been closed, 1 from then on.
extern int ReminderListShown;

// The colour pages, in store order, and the four colours of each page.
enum ColorPage { MainPage = 0, SubDetailsList = 1, ViewPage = 2, ToolsPage = 3 };
enum PageColor { BackI = 0, ForeI = 1, BackII = 2, ForeII = 3 };
constexpr int ColorPageCount = 4;
constexpr int PageColorCount = 4;
constexpr int ColorValueCount = 48;   // 4 pages x 4 colours x 3 components

// The live scheme: component k (0 red, 1 green, 2 blue) of colour c of page p is at
// SchemeValueIndex(p, c, k). The factory colours until the store is read at start-up.
extern int ColorSchemeValues[ColorValueCount];
constexpr int SchemeValueIndex(int page, int color, int component) {
  return color + 4 * component + 12 * page;
}
// The live colour c of page p.
COLORREF SchemeColor(int page, int color);

}  // namespace qv
