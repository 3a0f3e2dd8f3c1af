// Dialog templates 188 (change master password), 189 (login) and 190 (reminder list).
#include "platform/commctrl.h"
#include "resources/dialogs.h"

namespace qv::resources {

namespace {

constexpr DWORD Field = Child | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
constexpr DWORD HiddenField = WS_CHILD | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
constexpr DWORD HiddenLabel = WS_CHILD | SS_LEFT;

const DLGITEMTEMPLATEW ChangePasswordItems[] = {
    {WC_STATICW, L"Master Password", -1, CentredLabel | WS_BORDER, 6, 7, 148, 11},
    {WC_STATICW, L"New Password", -1, Child | SS_RIGHT, 13, 25, 49, 8},
    {WC_EDITW, L"", 1005, Field | ES_PASSWORD | ES_LOWERCASE, 66, 23, 88, 12},
    {WC_STATICW, L"Confirm Password", -1, Child | SS_RIGHT, 3, 40, 59, 8},
    {WC_EDITW, L"", 1006, Field | ES_PASSWORD | ES_LOWERCASE, 66, 38, 88, 12},
    {WC_STATICW, L"Security Question ", -1, Label, 51, 53, 58, 8},
    {WC_COMBOBOXW, L"", 1392, Child | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_LOWERCASE,
     7, 63, 147, 70},
    {WC_STATICW, L"Answer ", -1, Label, 37, 81, 26, 8},
    {WC_EDITW, L"", 1009, Field | ES_LOWERCASE, 66, 79, 88, 12},
    {WC_BUTTONW, L"Change", 1007, PushButton, 66, 94, 34, 14},
    {WC_BUTTONW, L"Cancel", 1008, PushButton, 120, 94, 34, 14},
};

// The recovery controls start hidden; "Forgot Master Password" and "Retrieve" show them. The
// password and answer fields turn letters into lower case as the change screen's fields do,
// which is how both were kept: typed the way they were set, they match.
const DLGITEMTEMPLATEW LoginItems[] = {
    {WC_STATICW, L"Master Password ", -1, Label, 13, 11, 57, 8},
    {WC_EDITW, L"", 1001, Field | ES_PASSWORD | ES_LOWERCASE, 72, 9, 83, 12},
    {WC_BUTTONW, L"Ok", 1393, PushButton, 20, 26, 34, 14},
    {WC_BUTTONW, L"Forgot Master Password", 1394, PushButton, 58, 26, 97, 14},
    {WC_STATICW, L"Security Question ", 1397, HiddenLabel, 53, 46, 58, 8},
    {WC_EDITW, L"", 1395, WS_CHILD | WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_READONLY,
     4, 57, 151, 20},
    {WC_STATICW, L"Answer ", 1398, HiddenLabel, 7, 83, 26, 8},
    {WC_EDITW, L"", 1396, HiddenField | ES_LOWERCASE, 34, 81, 83, 12},
    {WC_BUTTONW, L"Retrieve", 1399, WS_CHILD | WS_TABSTOP | BS_PUSHBUTTON, 119, 80, 36, 14},
    {WC_STATICW, L"", 1401, WS_CHILD | SS_CENTER | WS_BORDER, 3, 98, 151, 10},
};

const DLGITEMTEMPLATEW ReminderListItems[] = {
    {WC_LISTVIEW, L"", 1389, Child | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL, 0, 0, 159, 146},
    {WC_BUTTONW, L"Close", 1390, PushButton, 63, 148, 34, 14},
};

}  // namespace

const DLGTEMPLATEW ChangePasswordDialog = ScreenTemplate(ChangePasswordItems, 162);
const DLGTEMPLATEW LoginDialog = ScreenTemplate(LoginItems);
const DLGTEMPLATEW ReminderListDialog = ScreenTemplate(ReminderListItems);

}  // namespace qv::resources
