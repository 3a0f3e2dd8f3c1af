// The window system of our Windows CE layer as the program calls it: windows and messages, the
// message loop, dialogs and their items, the standard controls (edit, combo box, button, static),
// popup menus, message boxes, drawing, resources, the clock, process start, sound and text
// formatting. Every value here is our own; only the names follow the calls the program makes.
#pragma once
#include <climits>
#include <cstdarg>

#include "platform/types.h"

#ifndef CALLBACK
#define CALLBACK
#endif
#ifndef WINAPI
#define WINAPI
#endif
#ifndef APIENTRY
#define APIENTRY
#endif

namespace ce {

using INT = int;
using LPVOID = void*;
using LPCVOID = const void*;
using TCHAR = wchar_t;
using LPTSTR = wchar_t*;
using LPCTSTR = const wchar_t*;
using HCURSOR = HICON;
using LPRECT = RECT*;
using LPCRECT = const RECT*;
using LPPOINT = POINT*;

constexpr int MAX_PATH = 260;

// ---------------------------------------------------------------------------------------------
// Messages. 0x0000-0x00FF are the messages every window understands; control messages use
// their own ranges below; WM_USER and above are free for the program's own messages.
constexpr UINT WM_NULL = 0x0000;
constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_CLOSE = 0x0003;
constexpr UINT WM_QUIT = 0x0004;
constexpr UINT WM_ACTIVATE = 0x0005;
constexpr UINT WM_SETFOCUS = 0x0006;
constexpr UINT WM_KILLFOCUS = 0x0007;
constexpr UINT WM_ENABLE = 0x0008;
constexpr UINT WM_SHOWWINDOW = 0x0009;
constexpr UINT WM_MOVE = 0x000A;
constexpr UINT WM_SIZE = 0x000B;
constexpr UINT WM_SETTEXT = 0x000C;
constexpr UINT WM_GETTEXT = 0x000D;
constexpr UINT WM_GETTEXTLENGTH = 0x000E;
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_ERASEBKGND = 0x0010;
constexpr UINT WM_SETTINGCHANGE = 0x0011;
constexpr UINT WM_TIMER = 0x0012;
constexpr UINT WM_COMMAND = 0x0013;
constexpr UINT WM_NOTIFY = 0x0014;
constexpr UINT WM_INITDIALOG = 0x0015;
constexpr UINT WM_KEYDOWN = 0x0016;
constexpr UINT WM_KEYUP = 0x0017;
constexpr UINT WM_CHAR = 0x0018;
constexpr UINT WM_LBUTTONDOWN = 0x0019;
constexpr UINT WM_LBUTTONUP = 0x001A;
constexpr UINT WM_MOUSEMOVE = 0x001B;
constexpr UINT WM_SETFONT = 0x001C;
constexpr UINT WM_GETFONT = 0x001D;
constexpr UINT WM_USER = 0x0400;

// WM_ACTIVATE, low word of wParam.
constexpr WORD WA_INACTIVE = 0;
constexpr WORD WA_ACTIVE = 1;
constexpr WORD WA_CLICKACTIVE = 2;

// WM_LBUTTONDOWN and friends: wParam flags; lParam holds the client point.
constexpr WPARAM MK_LBUTTON = 0x0001;
constexpr WPARAM MK_SHIFT = 0x0004;
constexpr WPARAM MK_CONTROL = 0x0008;
inline int GET_X_LPARAM(LPARAM lp) { return static_cast<short>(LOWORD(static_cast<std::uintptr_t>(lp))); }
inline int GET_Y_LPARAM(LPARAM lp) { return static_cast<short>(HIWORD(static_cast<std::uintptr_t>(lp))); }

// WM_COMMAND carries the notification code in the high word of wParam. Menu items send 0, as a
// clicked button does, so a button and a menu item with one id read alike; accelerators send 1.
constexpr WORD BN_CLICKED = 0x0000;
constexpr WORD EN_SETFOCUS = 0x0101;
constexpr WORD EN_KILLFOCUS = 0x0102;
constexpr WORD EN_CHANGE = 0x0103;
constexpr WORD EN_UPDATE = 0x0104;
constexpr WORD EN_MAXTEXT = 0x0105;
constexpr WORD CBN_SELCHANGE = 0x0201;
constexpr WORD CBN_DROPDOWN = 0x0202;
constexpr WORD CBN_CLOSEUP = 0x0203;
constexpr WORD CBN_EDITCHANGE = 0x0204;
constexpr WORD CBN_SETFOCUS = 0x0205;
constexpr WORD CBN_KILLFOCUS = 0x0206;

// ---------------------------------------------------------------------------------------------
// Styles. The high 16 bits are window styles, the low 16 bits belong to the window's class.
constexpr DWORD WS_OVERLAPPED = 0x00000000;
constexpr DWORD WS_VISIBLE = 0x00010000;
constexpr DWORD WS_DISABLED = 0x00020000;
constexpr DWORD WS_CHILD = 0x00040000;
constexpr DWORD WS_POPUP = 0x00080000;
constexpr DWORD WS_CAPTION = 0x00100000;
constexpr DWORD WS_SYSMENU = 0x00200000;
constexpr DWORD WS_BORDER = 0x00400000;
constexpr DWORD WS_VSCROLL = 0x00800000;
constexpr DWORD WS_HSCROLL = 0x01000000;
constexpr DWORD WS_TABSTOP = 0x02000000;
constexpr DWORD WS_GROUP = 0x04000000;
constexpr DWORD WS_DLGFRAME = 0x08000000;
constexpr DWORD WS_EX_CLIENTEDGE = 0x0001;
constexpr DWORD WS_EX_NOPARENTNOTIFY = 0x0002;

// Dialog template styles.
constexpr DWORD DS_MODALFRAME = 0x0001;
constexpr DWORD DS_SETFONT = 0x0002;
constexpr DWORD DS_CENTER = 0x0004;
constexpr DWORD DS_SETFOREGROUND = 0x0008;

// Window class styles.
constexpr UINT CS_HREDRAW = 0x0001;
constexpr UINT CS_VREDRAW = 0x0002;
constexpr UINT CS_DBLCLKS = 0x0004;

// Edit styles.
constexpr DWORD ES_LEFT = 0x0000;
constexpr DWORD ES_CENTER = 0x0001;
constexpr DWORD ES_RIGHT = 0x0002;
constexpr DWORD ES_MULTILINE = 0x0004;
constexpr DWORD ES_PASSWORD = 0x0008;
constexpr DWORD ES_LOWERCASE = 0x0010;
constexpr DWORD ES_UPPERCASE = 0x0020;
constexpr DWORD ES_AUTOHSCROLL = 0x0040;
constexpr DWORD ES_AUTOVSCROLL = 0x0080;
constexpr DWORD ES_READONLY = 0x0100;
constexpr DWORD ES_WANTRETURN = 0x0200;
constexpr DWORD ES_NUMBER = 0x0400;
constexpr DWORD ES_NOHIDESEL = 0x0800;

// Combo box styles: one kind (CBS_SIMPLE, CBS_DROPDOWN, CBS_DROPDOWNLIST) plus flags.
constexpr DWORD CBS_SIMPLE = 0x0001;
constexpr DWORD CBS_DROPDOWN = 0x0002;
constexpr DWORD CBS_DROPDOWNLIST = 0x0004;
constexpr DWORD CBS_KINDMASK = 0x0007;
constexpr DWORD CBS_AUTOHSCROLL = 0x0010;
constexpr DWORD CBS_SORT = 0x0020;
constexpr DWORD CBS_LOWERCASE = 0x0040;
constexpr DWORD CBS_UPPERCASE = 0x0080;
constexpr DWORD CBS_DISABLENOSCROLL = 0x0100;
constexpr DWORD CBS_HASSTRINGS = 0x0200;
constexpr DWORD CBS_NOINTEGRALHEIGHT = 0x0400;

// Button styles: one kind plus flags.
constexpr DWORD BS_PUSHBUTTON = 0x0000;
constexpr DWORD BS_DEFPUSHBUTTON = 0x0001;
constexpr DWORD BS_CHECKBOX = 0x0002;
constexpr DWORD BS_AUTOCHECKBOX = 0x0003;
constexpr DWORD BS_GROUPBOX = 0x0004;
constexpr DWORD BS_RADIOBUTTON = 0x0005;
constexpr DWORD BS_AUTORADIOBUTTON = 0x0006;
constexpr DWORD BS_KINDMASK = 0x000F;
constexpr DWORD BS_LEFT = 0x0010;
constexpr DWORD BS_CENTER = 0x0020;
constexpr DWORD BS_RIGHT = 0x0040;
constexpr DWORD BS_MULTILINE = 0x0080;
constexpr DWORD BS_NOTIFY = 0x0100;

// Static styles: one kind plus flags. SS_LEFT, SS_CENTER and SS_RIGHT wrap their text.
constexpr DWORD SS_LEFT = 0x0000;
constexpr DWORD SS_CENTER = 0x0001;
constexpr DWORD SS_RIGHT = 0x0002;
constexpr DWORD SS_ICON = 0x0003;
constexpr DWORD SS_BITMAP = 0x0004;
constexpr DWORD SS_LEFTNOWORDWRAP = 0x0005;
constexpr DWORD SS_KINDMASK = 0x000F;
constexpr DWORD SS_NOTIFY = 0x0100;
constexpr DWORD SS_CENTERIMAGE = 0x0200;
constexpr DWORD SS_SUNKEN = 0x0400;

// Class names of the standard controls (compared without regard to case).
inline constexpr const wchar_t* WC_EDITW = L"EDIT";
inline constexpr const wchar_t* WC_BUTTONW = L"BUTTON";
inline constexpr const wchar_t* WC_STATICW = L"STATIC";
inline constexpr const wchar_t* WC_COMBOBOXW = L"COMBOBOX";

// ---------------------------------------------------------------------------------------------
// Control messages. Edit: 0x0100-0x013F.
constexpr UINT EM_GETSEL = 0x0100;     // wParam DWORD* start, lParam DWORD* end; returns MAKELONG
constexpr UINT EM_SETSEL = 0x0101;     // wParam start, lParam end; end -1: to the end; start -1: none
constexpr UINT EM_LIMITTEXT = 0x0102;  // wParam the typing limit in characters, 0: no limit
constexpr UINT EM_SETLIMITTEXT = EM_LIMITTEXT;
constexpr UINT EM_GETLIMITTEXT = 0x0103;
constexpr UINT EM_REPLACESEL = 0x0104;  // lParam the text that replaces the selection
constexpr UINT EM_SETREADONLY = 0x0105;
constexpr UINT EM_GETLINECOUNT = 0x0106;

// Buttons: 0x0140-0x014F.
constexpr UINT BM_GETCHECK = 0x0140;
constexpr UINT BM_SETCHECK = 0x0141;  // wParam BST_*; sends no notification
constexpr UINT BM_CLICK = 0x0142;
constexpr WPARAM BST_UNCHECKED = 0;
constexpr WPARAM BST_CHECKED = 1;
constexpr WPARAM BST_INDETERMINATE = 2;

// Statics: 0x0150-0x015F.
constexpr UINT STM_SETIMAGE = 0x0150;  // wParam IMAGE_BITMAP or IMAGE_ICON, lParam the handle
constexpr UINT STM_GETIMAGE = 0x0151;
constexpr UINT STM_SETICON = 0x0152;
constexpr WPARAM IMAGE_BITMAP = 0;
constexpr WPARAM IMAGE_ICON = 1;

// Combo boxes: 0x0160-0x019F. Item indexes count from 0; CB_ERR reports a failure.
constexpr UINT CB_ADDSTRING = 0x0160;       // lParam text; sorted boxes keep NameCompare order
constexpr UINT CB_INSERTSTRING = 0x0161;    // wParam index (-1: end), lParam text; never sorts
constexpr UINT CB_DELETESTRING = 0x0162;
constexpr UINT CB_RESETCONTENT = 0x0163;
constexpr UINT CB_GETCOUNT = 0x0164;
constexpr UINT CB_GETCURSEL = 0x0165;
constexpr UINT CB_SETCURSEL = 0x0166;       // wParam index (-1: none); sends no notification
constexpr UINT CB_GETLBTEXT = 0x0167;       // wParam index, lParam buffer; returns the length
constexpr UINT CB_GETLBTEXTLEN = 0x0168;
constexpr UINT CB_FINDSTRING = 0x0169;      // wParam start after (-1: all), lParam prefix
constexpr UINT CB_FINDSTRINGEXACT = 0x016A; // likewise, whole text, case ignored
constexpr UINT CB_SELECTSTRING = 0x016B;
constexpr UINT CB_LIMITTEXT = 0x016C;       // wParam the typing limit of an editable box
constexpr UINT CB_SETITEMDATA = 0x016D;
constexpr UINT CB_GETITEMDATA = 0x016E;
constexpr UINT CB_SHOWDROPDOWN = 0x016F;
constexpr UINT CB_GETDROPPEDSTATE = 0x0170;
constexpr UINT CB_GETEDITSEL = 0x0171;
constexpr UINT CB_SETEDITSEL = 0x0172;
// The layer's own combo-box message, which Windows does not have: wParam count, lParam an array
// of that many texts; adds each as CB_ADDSTRING would, one after the other, in one change of the
// box, and returns the number of items.
constexpr UINT QVCB_ADDSTRINGS = 0x0173;
constexpr LRESULT CB_OKAY = 0;
constexpr LRESULT CB_ERR = -1;
constexpr LRESULT CB_ERRSPACE = -2;

// ---------------------------------------------------------------------------------------------
// Windows and classes.
using TIMERPROC = void (*)(HWND, UINT, UINT_PTR, DWORD);

struct WNDCLASSW {
  UINT style = 0;
  WNDPROC lpfnWndProc = nullptr;
  int cbClsExtra = 0;
  int cbWndExtra = 0;
  HINSTANCE hInstance = nullptr;
  HICON hIcon = nullptr;
  HCURSOR hCursor = nullptr;
  HBRUSH hbrBackground = nullptr;
  LPCWSTR lpszMenuName = nullptr;
  LPCWSTR lpszClassName = nullptr;
};

// Handed to WM_CREATE in lParam.
struct CREATESTRUCTW {
  LPVOID lpCreateParams = nullptr;
  HINSTANCE hInstance = nullptr;
  HMENU hMenu = nullptr;
  HWND hwndParent = nullptr;
  int cy = 0, cx = 0, y = 0, x = 0;
  LONG style = 0;
  LPCWSTR lpszName = nullptr;
  LPCWSTR lpszClass = nullptr;
  DWORD dwExStyle = 0;
};

// One message of the queue. lPrivate belongs to the layer (it ties input to its handling).
struct MSG {
  HWND hwnd = nullptr;
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  DWORD time = 0;
  POINT pt;
  DWORD lPrivate = 0;
};
using LPMSG = MSG*;

constexpr int CW_USEDEFAULT = INT_MIN;

// ShowWindow.
constexpr int SW_HIDE = 0;
constexpr int SW_SHOW = 1;
constexpr int SW_SHOWNORMAL = 2;
constexpr int SW_SHOWNA = 3;
constexpr int SW_SHOWDEFAULT = 4;

// GetWindowLongW / SetWindowLongW.
constexpr int DWL_MSGRESULT = 0;  // a dialog's result for the message it handled (returned TRUE)
constexpr int DWL_USER = 1;
constexpr int GWL_STYLE = -1;
constexpr int GWL_EXSTYLE = -2;
constexpr int GWL_ID = -3;
constexpr int GWL_USERDATA = -4;

// GetSystemMetrics: the device screen.
constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;

ATOM RegisterClassW(const WNDCLASSW* wc);
BOOL UnregisterClassW(LPCWSTR className, HINSTANCE instance);
HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x,
                     int y, int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                     LPVOID param);
inline HWND CreateWindowW(LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y,
                          int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                          LPVOID param) {
  return CreateWindowExW(0, className, windowName, style, x, y, width, height, parent, menu,
                         instance, param);
}
LRESULT DefWindowProcW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL DestroyWindow(HWND hwnd);
BOOL IsWindow(HWND hwnd);
BOOL ShowWindow(HWND hwnd, int cmd);
BOOL UpdateWindow(HWND hwnd);
BOOL IsWindowVisible(HWND hwnd);
BOOL EnableWindow(HWND hwnd, BOOL enable);
BOOL IsWindowEnabled(HWND hwnd);
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);
BOOL GetWindowRect(HWND hwnd, RECT* rect);    // screen coordinates
BOOL GetClientRect(HWND hwnd, RECT* rect);    // (0, 0, width, height)
BOOL ScreenToClient(HWND hwnd, POINT* point);
BOOL ClientToScreen(HWND hwnd, POINT* point);
BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase);
HWND GetParent(HWND hwnd);
HWND FindWindowW(LPCWSTR className, LPCWSTR windowName);  // also finds a copy in another process
BOOL SetForegroundWindow(HWND hwnd);
// Asks the desktop to call the user to the program window: it is marked (its task-bar entry
// flashes) until the user comes to it, and brought back from minimised without taking the
// keyboard. The second argument is unused. Returns whether the window was active.
BOOL FlashWindow(HWND hwnd, BOOL invert);
HWND SetFocus(HWND hwnd);
HWND GetFocus();
int GetWindowTextW(HWND hwnd, LPWSTR buffer, int maxCount);  // keeps maxCount - 1 characters
int GetWindowTextLengthW(HWND hwnd);
BOOL SetWindowTextW(HWND hwnd, LPCWSTR text);
LONG GetWindowLongW(HWND hwnd, int index);
LONG SetWindowLongW(HWND hwnd, int index, LONG value);
int GetSystemMetrics(int index);

// ---------------------------------------------------------------------------------------------
// Messages and the loop.
BOOL GetMessageW(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax);
BOOL PeekMessageW(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT remove);
constexpr UINT PM_NOREMOVE = 0;
constexpr UINT PM_REMOVE = 1;
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessageW(const MSG* msg);
BOOL PostMessageW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT SendMessageW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
DWORD GetMessagePos();  // screen point of the input being handled: MAKELONG(x, y)
UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapseMs, TIMERPROC proc);
BOOL KillTimer(HWND hwnd, UINT_PTR id);

// Keys.
constexpr UINT VK_BACK = 0x08;
constexpr UINT VK_TAB = 0x09;
constexpr UINT VK_RETURN = 0x0D;
constexpr UINT VK_ESCAPE = 0x1B;
constexpr UINT VK_SPACE = 0x20;
constexpr UINT VK_DELETE = 0x7F;
constexpr UINT VK_SHIFT = 0x81;
constexpr UINT VK_CONTROL = 0x82;
constexpr UINT VK_MENU = 0x83;
constexpr UINT VK_LEFT = 0x84;
constexpr UINT VK_UP = 0x85;
constexpr UINT VK_RIGHT = 0x86;
constexpr UINT VK_DOWN = 0x87;
constexpr UINT VK_HOME = 0x88;
constexpr UINT VK_END = 0x89;
constexpr UINT VK_PRIOR = 0x8A;
constexpr UINT VK_NEXT = 0x8B;
// Letters and digits are their upper-case characters: 'A'..'Z', '0'..'9'.
short GetKeyState(int virtualKey);  // high bit set while the key of the current input is down

// Accelerators.
struct ACCEL {
  BYTE fVirt = 0;  // FVIRTKEY and the modifier flags
  WORD key = 0;    // a virtual key with FVIRTKEY, else a character
  WORD cmd = 0;    // the command id sent with WM_COMMAND
};
constexpr BYTE FVIRTKEY = 0x01;
constexpr BYTE FSHIFT = 0x02;
constexpr BYTE FCONTROL = 0x04;
constexpr BYTE FALT = 0x08;
constexpr BYTE FNOINVERT = 0x10;
HACCEL LoadAcceleratorsW(HINSTANCE instance, LPCWSTR tableName);
// Sends WM_COMMAND (command, 1) to hwnd when the key message matches; returns non-zero then.
int TranslateAcceleratorW(HWND hwnd, HACCEL table, MSG* msg);

// ---------------------------------------------------------------------------------------------
// Dialogs. A template is C++ data in dialog units (see platform/resources.h for the resource
// table that holds them). A dialog unit is 1.5 px across and 1.625 px down.
struct DLGITEMTEMPLATEW {
  LPCWSTR windowClass = nullptr;  // WC_BUTTONW, WC_EDITW, WC_STATICW, WC_COMBOBOXW, list view...
  LPCWSTR title = L"";            // the control's text
  int id = -1;                    // the control id; -1 for labels without one
  DWORD style = 0;
  short x = 0, y = 0, cx = 0, cy = 0;
  WORD imageId = 0;               // SS_BITMAP / SS_ICON statics: the bitmap or icon resource
  DWORD exStyle = 0;
};
struct DLGTEMPLATEW {
  DWORD style = 0;
  DWORD exStyle = 0;
  short x = 0, y = 0, cx = 0, cy = 0;
  LPCWSTR caption = L"";
  WORD pointSize = 8;
  LPCWSTR typeFace = L"MS Sans Serif";
  const DLGITEMTEMPLATEW* items = nullptr;
  int itemCount = 0;
};
using LPCDLGTEMPLATEW = const DLGTEMPLATEW*;
using LPCDLGTEMPLATE = LPCDLGTEMPLATEW;

// Modeless: WM_INITDIALOG runs inside the call; a screen ends by DestroyWindow, not EndDialog.
HWND CreateDialogIndirectParamW(HINSTANCE instance, LPCDLGTEMPLATEW dialogTemplate, HWND owner,
                                DLGPROC dialogProc, LPARAM initParam);
HWND CreateDialogParamW(HINSTANCE instance, LPCWSTR templateName, HWND owner, DLGPROC dialogProc,
                        LPARAM initParam);
HWND GetDlgItem(HWND dialog, int id);
int GetDlgCtrlID(HWND control);
BOOL SetDlgItemTextW(HWND dialog, int id, LPCWSTR text);
UINT GetDlgItemTextW(HWND dialog, int id, LPWSTR buffer, int maxCount);
LRESULT SendDlgItemMessageW(HWND dialog, int id, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL CheckDlgButton(HWND dialog, int id, UINT check);
UINT IsDlgButtonChecked(HWND dialog, int id);
BOOL MapDialogRect(HWND dialog, RECT* rect);

// ---------------------------------------------------------------------------------------------
// Resources. A resource is named by number (MAKEINTRESOURCEW) or by text.
inline const LPCWSTR RT_BITMAP = MAKEINTRESOURCEW(1);
inline const LPCWSTR RT_ICON = MAKEINTRESOURCEW(2);
inline const LPCWSTR RT_GROUP_ICON = MAKEINTRESOURCEW(3);
inline const LPCWSTR RT_MENU = MAKEINTRESOURCEW(4);
inline const LPCWSTR RT_DIALOG = MAKEINTRESOURCEW(5);
inline const LPCWSTR RT_STRING = MAKEINTRESOURCEW(6);
inline const LPCWSTR RT_ACCELERATOR = MAKEINTRESOURCEW(7);
inline const LPCWSTR RT_RCDATA = MAKEINTRESOURCEW(8);
HRSRC FindResourceW(HMODULE module, LPCWSTR name, LPCWSTR type);
HGLOBAL LoadResource(HMODULE module, HRSRC resource);
LPVOID LockResource(HGLOBAL data);  // RT_DIALOG: a const DLGTEMPLATEW*
int LoadStringW(HINSTANCE instance, UINT id, LPWSTR buffer, int maxCount);
HBITMAP LoadBitmapW(HINSTANCE instance, LPCWSTR name);
HICON LoadIconW(HINSTANCE instance, LPCWSTR name);

// ---------------------------------------------------------------------------------------------
// Popup menus. TrackPopupMenu shows the menu modally; a chosen item arrives as WM_COMMAND to
// the owner after the menu has closed (or is returned with TPM_RETURNCMD); a dismissal sends
// nothing.
constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_ENABLED = 0x0000;
constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_SEPARATOR = 0x0001;
constexpr UINT MF_GRAYED = 0x0002;
constexpr UINT MF_DISABLED = 0x0004;
constexpr UINT MF_CHECKED = 0x0008;
constexpr UINT MF_POPUP = 0x0010;
constexpr UINT MF_BYPOSITION = 0x0020;
constexpr UINT TPM_LEFTALIGN = 0x0000;
constexpr UINT TPM_TOPALIGN = 0x0000;
constexpr UINT TPM_LEFTBUTTON = 0x0000;
constexpr UINT TPM_CENTERALIGN = 0x0001;
constexpr UINT TPM_RIGHTALIGN = 0x0002;
constexpr UINT TPM_VCENTERALIGN = 0x0004;
constexpr UINT TPM_BOTTOMALIGN = 0x0008;
constexpr UINT TPM_RETURNCMD = 0x0010;
constexpr UINT TPM_NONOTIFY = 0x0020;
HMENU CreatePopupMenu();
BOOL AppendMenuW(HMENU menu, UINT flags, UINT_PTR idNewItem, LPCWSTR text);
BOOL EnableMenuItem(HMENU menu, UINT item, UINT enable);
HMENU GetSubMenu(HMENU menu, int position);
int GetMenuItemCount(HMENU menu);
BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner,
                    const RECT* rect);
BOOL DestroyMenu(HMENU menu);

// ---------------------------------------------------------------------------------------------
// Message boxes.
constexpr UINT MB_OK = 0x0000;
constexpr UINT MB_OKCANCEL = 0x0001;
constexpr UINT MB_YESNO = 0x0002;
constexpr UINT MB_YESNOCANCEL = 0x0003;
constexpr UINT MB_RETRYCANCEL = 0x0004;
constexpr UINT MB_TYPEMASK = 0x000F;
constexpr UINT MB_ICONSTOP = 0x0010;
constexpr UINT MB_ICONHAND = MB_ICONSTOP;
constexpr UINT MB_ICONERROR = MB_ICONSTOP;
constexpr UINT MB_ICONQUESTION = 0x0020;
constexpr UINT MB_ICONEXCLAMATION = 0x0030;
constexpr UINT MB_ICONWARNING = MB_ICONEXCLAMATION;
constexpr UINT MB_ICONINFORMATION = 0x0040;
constexpr UINT MB_ICONASTERISK = MB_ICONINFORMATION;
constexpr UINT MB_ICONMASK = 0x00F0;
constexpr UINT MB_DEFBUTTON1 = 0x0000;
constexpr UINT MB_DEFBUTTON2 = 0x0100;
constexpr UINT MB_APPLMODAL = 0x0000;
constexpr UINT MB_SETFOREGROUND = 0x1000;
constexpr UINT MB_TOPMOST = 0x2000;
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 3;
constexpr int IDNO = 4;
constexpr int IDRETRY = 5;
int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type);

// ---------------------------------------------------------------------------------------------
// Drawing. Coordinates are device pixels in the window's client area.
struct PAINTSTRUCT {
  HDC hdc = nullptr;
  BOOL fErase = FALSE;
  RECT rcPaint;
  BOOL fRestore = FALSE;
  BOOL fIncUpdate = FALSE;
  BYTE rgbReserved[32] = {};
};
constexpr int LF_FACESIZE = 32;
struct LOGFONTW {
  LONG lfHeight = 0;  // character cell height in pixels; negative: character height
  LONG lfWidth = 0;   // average character width; 0: the face's own
  LONG lfEscapement = 0;
  LONG lfOrientation = 0;
  LONG lfWeight = 0;  // 0 or FW_*
  BYTE lfItalic = 0;
  BYTE lfUnderline = 0;
  BYTE lfStrikeOut = 0;
  BYTE lfCharSet = 0;
  BYTE lfOutPrecision = 0;
  BYTE lfClipPrecision = 0;
  BYTE lfQuality = 0;
  BYTE lfPitchAndFamily = 0;
  WCHAR lfFaceName[LF_FACESIZE] = {};
};
constexpr LONG FW_DONTCARE = 0;
constexpr LONG FW_NORMAL = 400;
constexpr LONG FW_SEMIBOLD = 600;
constexpr LONG FW_BOLD = 700;

constexpr UINT DT_LEFT = 0x0000;
constexpr UINT DT_TOP = 0x0000;
constexpr UINT DT_CENTER = 0x0001;
constexpr UINT DT_RIGHT = 0x0002;
constexpr UINT DT_VCENTER = 0x0004;
constexpr UINT DT_BOTTOM = 0x0008;
constexpr UINT DT_SINGLELINE = 0x0010;
constexpr UINT DT_WORDBREAK = 0x0020;
constexpr UINT DT_NOPREFIX = 0x0040;
constexpr UINT DT_CALCRECT = 0x0080;
constexpr UINT DT_END_ELLIPSIS = 0x0100;

// Stock objects.
constexpr int WHITE_BRUSH = 0;
constexpr int LTGRAY_BRUSH = 1;
constexpr int GRAY_BRUSH = 2;
constexpr int DKGRAY_BRUSH = 3;
constexpr int BLACK_BRUSH = 4;
constexpr int NULL_BRUSH = 5;
constexpr int WHITE_PEN = 6;
constexpr int BLACK_PEN = 7;
constexpr int NULL_PEN = 8;
constexpr int SYSTEM_FONT = 9;
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* paint);
BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint);
HDC GetDC(HWND hwnd);
int ReleaseDC(HWND hwnd, HDC dc);
int DrawTextW(HDC dc, LPCWSTR text, int length, RECT* rect, UINT format);
HBRUSH CreateSolidBrush(COLORREF color);
HFONT CreateFontIndirectW(const LOGFONTW* font);
HGDIOBJ GetStockObject(int object);
int FillRect(HDC dc, const RECT* rect, HBRUSH brush);
BOOL Rectangle(HDC dc, int left, int top, int right, int bottom);
COLORREF SetTextColor(HDC dc, COLORREF color);
COLORREF SetBkColor(HDC dc, COLORREF color);
int SetBkMode(HDC dc, int mode);
// Every kind of drawing object can be selected and deleted; each returns the previous object
// of that kind (SelectObject) or whether the handle named a live object (DeleteObject).
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
HGDIOBJ SelectObject(HDC dc, HFONT font);
HGDIOBJ SelectObject(HDC dc, HBRUSH brush);
HGDIOBJ SelectObject(HDC dc, HBITMAP bitmap);
BOOL DeleteObject(HGDIOBJ object);
BOOL DeleteObject(HFONT font);
BOOL DeleteObject(HBRUSH brush);
BOOL DeleteObject(HBITMAP bitmap);

// ---------------------------------------------------------------------------------------------
// System: the clock, times, process start, sound, text formatting.
void GetLocalTime(SYSTEMTIME* time);  // the layer's clock (tests set and advance it)
DWORD GetTickCount();
// Fails (FALSE, output untouched) for a date or time that does not exist.
BOOL SystemTimeToFileTime(const SYSTEMTIME* time, FILETIME* fileTime);
BOOL FileTimeToSystemTime(const FILETIME* fileTime, SYSTEMTIME* time);
LONG CompareFileTime(const FILETIME* a, const FILETIME* b);  // -1, 0 or 1

struct STARTUPINFOW {
  DWORD cb = 0;
  DWORD dwFlags = 0;
  WORD wShowWindow = 0;
};
struct PROCESS_INFORMATION {
  HANDLE hProcess = nullptr;
  HANDLE hThread = nullptr;
  DWORD dwProcessId = 0;
  DWORD dwThreadId = 0;
};
using LPSECURITY_ATTRIBUTES = void*;
constexpr DWORD CREATE_NEW_CONSOLE = 0x10;
// Starts a device program. "\windows\iexplore.exe" and "\windows\pword.exe" open the file named
// by the command line with the desktop's handler; a path naming our own executable starts a new
// copy of this program, detached. Nothing passes through a shell. The returned process and
// thread handles are none: the process is released at once. Once a termination request has
// come, it starts nothing and returns FALSE.
BOOL CreateProcessW(LPCWSTR application, LPWSTR commandLine, LPSECURITY_ATTRIBUTES process,
                    LPSECURITY_ATTRIBUTES thread, BOOL inheritHandles, DWORD creationFlags,
                    LPVOID environment, LPCWSTR currentDirectory, STARTUPINFOW* startupInfo,
                    PROCESS_INFORMATION* processInfo);

constexpr DWORD SND_SYNC = 0x0000;
constexpr DWORD SND_ASYNC = 0x0001;
constexpr DWORD SND_NODEFAULT = 0x0002;
constexpr DWORD SND_LOOP = 0x0004;
constexpr DWORD SND_FILENAME = 0x0010;
constexpr DWORD SND_RESOURCE = 0x0020;
constexpr DWORD SND_NOSTOP = 0x0040;
constexpr DWORD SND_PURGE = 0x0080;
// Plays a device sound file ("\windows\alarm2.wav") through the desktop's audio, where there is
// one; always recorded, so that tests can read what was played.
BOOL PlaySoundW(LPCWSTR sound, HMODULE module, DWORD flags);

// Formats like the original: %d %i %u %x %X %c %s (wide) %% with flags '-' and '0', a width
// and the size prefixes h and l. Writes at most 1024 characters and the terminator.
int wsprintfW(LPWSTR buffer, LPCWSTR format, ...);
int wvsprintfW(LPWSTR buffer, LPCWSTR format, va_list args);

}  // namespace ce

// The program's entry, called by the process entry (platform/entry) or by the test driver.
int WinMain(ce::HINSTANCE instance, ce::HINSTANCE previousInstance, ce::LPWSTR commandLine,
            int showCommand);
