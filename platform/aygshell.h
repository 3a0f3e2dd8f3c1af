// The handheld's shell as the program calls it: full-screen dialogs, the soft input panel
// preference, the menu bar made from a menu-bar resource with its image buttons, tooltips,
// per-button enable state and drop-down menus, and the handling of setting changes.
#pragma once
#include "platform/windows.h"

namespace ce {

// SHInitDialog.
struct SHINITDLGINFO {
  DWORD dwMask = 0;
  HWND hDlg = nullptr;
  DWORD dwFlags = 0;
};
constexpr DWORD SHIDIM_FLAGS = 0x0001;
constexpr DWORD SHIDIF_DONEBUTTON = 0x0001;
constexpr DWORD SHIDIF_SIZEDLG = 0x0002;
constexpr DWORD SHIDIF_SIZEDLGFULLSCREEN = 0x0004;  // the whole screen above the menu bar
constexpr DWORD SHIDIF_SIPDOWN = 0x0008;            // the input panel goes down
constexpr DWORD SHIDIF_FULLSCREENNOMENUBAR = 0x0010;
constexpr DWORD SHIDIF_EMPTYMENU = 0x0020;
BOOL SHInitDialog(SHINITDLGINFO* info);

// The soft input panel: there is none on the desktop; the layer keeps its state (tests read it).
enum SIPSTATE { SIP_UP = 0, SIP_DOWN = 1, SIP_FORCEDOWN = 2, SIP_UNCHANGED = 3, SIP_INPUTDIALOG = 4 };
BOOL SHSipPreference(HWND hwnd, SIPSTATE state);

// WM_SETTINGCHANGE and WM_ACTIVATE help for full-screen windows.
struct SHACTIVATEINFO {
  DWORD cbSize = 0;
  HWND hwndLastFocus = nullptr;
  UINT fSipUp = 0;
  UINT fSipOnDeactivation = 0;
  UINT fActive = 0;
  UINT fReserved = 0;
};
BOOL SHHandleWMSettingChange(HWND hwnd, WPARAM wParam, LPARAM lParam, SHACTIVATEINFO* info);
BOOL SHHandleWMActivate(HWND hwnd, WPARAM wParam, LPARAM lParam, SHACTIVATEINFO* info, DWORD flags);

// The menu bar: a 26-pixel bar at the bottom of the device screen, owned by hwndParent, made
// from the menu-bar resource nToolBarId of hInstRes (platform/resources.h). Its buttons send
// WM_COMMAND (command id, 0) to hwndParent; a drop-down button opens its menu by itself and the
// chosen item's command arrives the same way after the menu has closed.
struct SHMENUBARINFO {
  DWORD cbSize = 0;
  HWND hwndParent = nullptr;
  DWORD dwFlags = 0;
  UINT nToolBarId = 0;
  HINSTANCE hInstRes = nullptr;
  int nBmpId = 0;
  int cBmpImages = 0;
  HWND hwndMB = nullptr;  // out: the menu bar
  COLORREF clrBk = 0;
};
constexpr DWORD SHCMBF_EMPTYBAR = 0x0001;
constexpr DWORD SHCMBF_HIDDEN = 0x0002;
constexpr DWORD SHCMBF_HIDESIPBUTTON = 0x0004;
constexpr DWORD SHCMBF_COLORBK = 0x0008;
constexpr DWORD SHCMBF_HMENU = 0x0010;
BOOL SHCreateMenuBar(SHMENUBARINFO* info);
constexpr int MENU_BAR_HEIGHT = 26;

// Button messages of the menu bar: 0x0180-0x019F.
constexpr UINT TB_ENABLEBUTTON = 0x0180;     // wParam command id, lParam MAKELONG(enable, 0)
constexpr UINT TB_ISBUTTONENABLED = 0x0181;  // wParam command id
constexpr UINT TB_GETSTATE = 0x0182;         // wParam command id; TBSTATE_* or -1
constexpr UINT TB_SETSTATE = 0x0183;         // wParam command id, lParam MAKELONG(state, 0)
constexpr UINT TB_BUTTONCOUNT = 0x0184;
constexpr UINT TB_SETTOOLTIPS = 0x0185;      // wParam count, lParam LPCWSTR* texts in button order
constexpr UINT TB_GETTOOLTIP = 0x0186;       // wParam button index, lParam LPWSTR buffer (80)
constexpr BYTE TBSTATE_ENABLED = 0x01;
constexpr BYTE TBSTATE_CHECKED = 0x02;
constexpr BYTE TBSTATE_HIDDEN = 0x04;
constexpr BYTE TBSTYLE_BUTTON = 0x00;
constexpr BYTE TBSTYLE_DROPDOWN = 0x01;
constexpr BYTE TBSTYLE_AUTOSIZE = 0x02;
constexpr BYTE TBSTYLE_CHECK = 0x04;
constexpr BYTE TBSTYLE_SEP = 0x08;
constexpr BYTE BTNS_BUTTON = TBSTYLE_BUTTON;
constexpr BYTE BTNS_DROPDOWN = TBSTYLE_DROPDOWN;
constexpr BYTE BTNS_AUTOSIZE = TBSTYLE_AUTOSIZE;
constexpr int I_IMAGENONE = -2;
constexpr int NOMENU = -1;  // a menu-bar button without a drop-down menu

// Adds the images of a bitmap strip (images of width x height, left to right) to the menu bar's
// button images; returns the index of the first added image, or -1.
int CommandBar_AddBitmap(HWND menuBar, HINSTANCE instance, int bitmapId, int imageCount,
                         int imageWidth, int imageHeight);

}  // namespace ce
