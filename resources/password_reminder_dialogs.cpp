// Dialog templates of the change-password screen (188), the login (189) and the reminder
// list (190), in dialog units.
#include "resources/password_reminder_dialogs.h"

#include "platform/commctrl.h"

namespace qv {
namespace {

using ce::DLGITEMTEMPLATEW;

constexpr ce::DWORD ScreenFrame = ce::WS_POPUP | ce::WS_VISIBLE | ce::WS_CAPTION | ce::WS_SYSMENU |
                                  ce::DS_MODALFRAME | ce::DS_SETFONT;
constexpr ce::DWORD Child = ce::WS_CHILD | ce::WS_VISIBLE;
constexpr ce::DWORD Button = Child | ce::WS_TABSTOP | ce::BS_PUSHBUTTON;
constexpr ce::DWORD Field = Child | ce::WS_BORDER | ce::WS_TABSTOP | ce::ES_AUTOHSCROLL;

const DLGITEMTEMPLATEW ChangePasswordItems[] = {
    {ce::WC_STATICW, L"Master Password", -1, Child | ce::SS_CENTER | ce::WS_BORDER, 6, 7, 148, 11},
    {ce::WC_STATICW, L"New Password", -1, Child | ce::SS_RIGHT, 13, 25, 49, 8},
    {ce::WC_EDITW, L"", 1005, Field | ce::ES_PASSWORD | ce::ES_LOWERCASE, 66, 23, 88, 12},
    {ce::WC_STATICW, L"Confirm Password", -1, Child | ce::SS_RIGHT, 3, 40, 59, 8},
    {ce::WC_EDITW, L"", 1006, Field | ce::ES_PASSWORD | ce::ES_LOWERCASE, 66, 38, 88, 12},
    {ce::WC_STATICW, L"Security Question ", -1, Child | ce::SS_LEFT, 51, 53, 58, 8},
    {ce::WC_COMBOBOXW, L"", 1392,
     Child | ce::WS_TABSTOP | ce::WS_VSCROLL | ce::CBS_DROPDOWN | ce::CBS_AUTOHSCROLL | ce::CBS_LOWERCASE,
     7, 63, 147, 70},
    {ce::WC_STATICW, L"Answer ", -1, Child | ce::SS_LEFT, 37, 81, 26, 8},
    {ce::WC_EDITW, L"", 1009, Field | ce::ES_LOWERCASE, 66, 79, 88, 12},
    {ce::WC_BUTTONW, L"Change", 1007, Button, 66, 94, 34, 14},
    {ce::WC_BUTTONW, L"Cancel", 1008, Button, 120, 94, 34, 14},
};

const DLGITEMTEMPLATEW LoginItems[] = {
    {ce::WC_STATICW, L"Master Password ", -1, Child | ce::SS_LEFT, 13, 11, 57, 8},
    {ce::WC_EDITW, L"", 1001, Field | ce::ES_PASSWORD, 72, 9, 83, 12},
    {ce::WC_BUTTONW, L"Ok", 1393, Button, 20, 26, 34, 14},
    {ce::WC_BUTTONW, L"Forgot Master Password", 1394, Button, 58, 26, 97, 14},
    {ce::WC_STATICW, L"Security Question ", 1397, ce::WS_CHILD | ce::SS_LEFT, 53, 46, 58, 8},
    {ce::WC_EDITW, L"", 1395,
     ce::WS_CHILD | ce::WS_BORDER | ce::WS_VSCROLL | ce::ES_MULTILINE | ce::ES_AUTOVSCROLL | ce::ES_READONLY,
     4, 57, 151, 20},
    {ce::WC_STATICW, L"Answer ", 1398, ce::WS_CHILD | ce::SS_LEFT, 7, 83, 26, 8},
    {ce::WC_EDITW, L"", 1396, ce::WS_CHILD | ce::WS_BORDER | ce::WS_TABSTOP | ce::ES_AUTOHSCROLL, 34, 81, 83, 12},
    {ce::WC_BUTTONW, L"Retrieve", 1399, ce::WS_CHILD | ce::WS_TABSTOP | ce::BS_PUSHBUTTON, 119, 80, 36, 14},
    {ce::WC_STATICW, L"", 1401, ce::WS_CHILD | ce::SS_CENTER | ce::WS_BORDER, 3, 98, 151, 10},
};

const DLGITEMTEMPLATEW ReminderListItems[] = {
    {ce::WC_LISTVIEW, L"", 1389,
     Child | ce::WS_BORDER | ce::WS_TABSTOP | ce::LVS_REPORT | ce::LVS_SINGLESEL, 0, 0, 159, 146},
    {ce::WC_BUTTONW, L"Close", 1390, Button, 63, 148, 34, 14},
};

template <std::size_t N>
constexpr ce::DLGTEMPLATEW Screen(const DLGITEMTEMPLATEW (&items)[N], short height) {
  ce::DLGTEMPLATEW dialog;
  dialog.style = ScreenFrame;
  dialog.cx = 159;
  dialog.cy = height;
  dialog.caption = L"Quorvel";
  dialog.items = items;
  dialog.itemCount = static_cast<int>(N);
  return dialog;
}

}  // namespace

const ce::DLGTEMPLATEW ChangePasswordDialog = Screen(ChangePasswordItems, 162);
const ce::DLGTEMPLATEW LoginDialog = Screen(LoginItems, 163);
const ce::DLGTEMPLATEW ReminderListDialog = Screen(ReminderListItems, 163);

}  // namespace qv
