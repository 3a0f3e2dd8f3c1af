// The appointment list and the appointment form as dialog templates, in template order.
#include "resources/appointment_dialogs.h"

#include "resources/family_templates.h"

namespace qv {

using namespace resources;

namespace {

// The controls of the form that no other template uses: time pickers with spin buttons, the
// reminders' check boxes, and their minutes boxes and "min bef" texts, which the template hides.
constexpr DLGITEMTEMPLATEW TimePickerItem(int id, short x, short y) {
  return Control(DATETIMEPICK_CLASSW, L"", id, Child | WS_TABSTOP | DTS_TIMEFORMAT, x, y, 46, 12);
}
constexpr DLGITEMTEMPLATEW ReminderBoxItem(int id, LPCWSTR text, short x, short y) {
  return Control(WC_BUTTONW, text, id, Child | WS_TABSTOP | BS_AUTOCHECKBOX, x, y, 24, 10);
}
constexpr DLGITEMTEMPLATEW HiddenMinutesItem(int id, short x, short y) {
  return Control(WC_COMBOBOXW, L"", id, WS_CHILD | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, x, y, 25, 114);
}
constexpr DLGITEMTEMPLATEW HiddenLabelItem(int id, LPCWSTR text, short x, short y) {
  return Control(WC_STATICW, text, id, WS_CHILD | SS_LEFT, x, y, 24, 8);
}

constexpr auto AppointmentFormItems = std::to_array<DLGITEMTEMPLATEW>({
    FormTabsItem(1356),
    ButtonItem(1354, L"Save", 52, 86),
    ButtonItem(1355, L"Cancel", 121, 86),
    // tab 0 "Appointment"
    UnsortedListItem(1363, 52, 16, 101, 66),
    LabelItem(1361, L"Subject ", 20, 5, 27, 8),
    LabelItem(1367, L"From ", 5, 44, 18, 8),
    LabelItem(1368, L"To ", 11, 57, 12, 8),
    EditItem(1362, 52, 3, 101, 12),
    SortedEditableComboItem(1370, 52, 68, 101, 66),
    LabelItem(1364, L"Type ", 28, 18, 19, 8),
    LabelItem(1365, L"Date ", 29, 31, 18, 8),
    LabelItem(1369, L"Contact ", 19, 70, 28, 8),
    ListDatePickerItem(1366, 52, 29, 101, 12, true),  // the date, always shown
    // tab 1 "Description"
    LabelItem(1376, L"Description ", 9, 55, 38, 8),
    LabelItem(1375, L"Assigned to ", 7, 22, 40, 8),
    LabelItem(1371, L"Team ", 26, 5, 21, 8),
    SortedListItem(1372, 52, 3, 101, 65),
    SortedListItem(1373, 52, 20, 101, 65),
    MultiLineEditItem(1374, 52, 38, 101, 45),
    // tab 0: the times and the reminders
    TimePickerItem(1377, 24, 42),
    ReminderBoxItem(1378, L"R1 ", 73, 44),
    HiddenLabelItem(1380, L"min bef", 126, 44),
    TimePickerItem(1381, 24, 55),
    ReminderBoxItem(1382, L"R2 ", 73, 57),
    HiddenLabelItem(1384, L"min bef", 126, 57),
    HiddenMinutesItem(1383, 99, 42),
    HiddenMinutesItem(1385, 99, 55),
    // never shown
    HiddenDatePickerItem(1379, 35, 126, 101, 12),
});

constexpr auto AppointmentListItems =
    DatedListItems({{1384, 1360, 1357, 1358, 1538, 1359, 2, 16, 60, 31, 114},
                    1386, 1387, 1388, 28, 16, 48, 79, 16, 74, 48, 112, 74},
                   UnsortedListItem(1385, 79, 2, 74, 88));

}  // namespace

const DLGTEMPLATEW AppointmentListDialog = ScreenTemplate(AppointmentListItems);
const DLGTEMPLATEW AppointmentFormDialog = ScreenTemplate(AppointmentFormItems);

}  // namespace qv
