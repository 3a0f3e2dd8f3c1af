// The contact form and the contact list as dialog templates, in template order.
#include "resources/contact_dialogs.h"

#include "resources/family_templates.h"

namespace qv {

using namespace resources;

namespace {

// Builds the contact form and the contact list. The form stacks the controls of all its tabs in
// one place, so only one tab's set can usefully show at a time. Most one-line fields sit 17 units
// apart, from 3 to 71, which leaves the last ending at 83, above the buttons at 86. Paired
// controls share one field's width: the salutation ends at 52 + 29 = 81, the first name starts at
// 82 and ends at 153, the same right edge as 52 + 101. The birth date's check box and picker, 64 +
// 89, keep that edge too.
constexpr auto ContactFormItems = std::to_array<DLGITEMTEMPLATEW>({
    FormTabsItem(1002),
    ButtonItem(1003, L"Save", 52, 86),
    ButtonItem(1004, L"Cancel", 121, 86),
    // tab 0 "Basic": the salutation box sits left of the first name
    EditItem(1007, 82, 3, 71, 12),
    UnsortedListItem(1006, 52, 3, 29, 45),
    EditItem(1008, 52, 20, 101, 12),
    SortedListItem(1009, 52, 37, 101, 66),
    EditableComboItem(1010, 52, 54, 101, 64),
    EditItem(1011, 52, 71, 101, 12),
    LabelItem(1012, L"First Name ", 12, 5, 36, 8),
    LabelItem(1013, L"Last Name ", 11, 22, 37, 8),
    LabelItem(1014, L"Acct. Name ", 8, 39, 40, 8),
    LabelItem(1015, L"Lead Source ", 5, 56, 44, 8),
    LabelItem(1017, L"Title ", 32, 73, 16, 8),
    // tab 1 "Other1"
    EditItem(1018, 52, 3, 101, 12),
    CheckBoxItem(1019, 52, 21, 11, 10),
    HiddenDatePickerItem(1020, 64, 20, 89, 12),
    EditItem(1021, 52, 37, 101, 12),
    EditItem(1022, 52, 54, 101, 12),
    EditItem(1023, 52, 71, 101, 12),
    LabelItem(1024, L"Department ", 8, 5, 40, 8),
    LabelItem(1025, L"Birth Date ", 13, 22, 34, 8),
    LabelItem(1026, L"Mobile Phone ", 2, 39, 46, 8),
    LabelItem(1027, L"Home Phone ", 4, 56, 44, 8),
    LabelItem(1028, L"Other Phone ", 5, 73, 43, 8),
    // tab 2 "Other2"
    EditItem(1033, 52, 3, 101, 12),
    EditItem(1029, 52, 20, 101, 12),
    EditItem(1030, 52, 37, 101, 12),
    EditItem(1031, 52, 54, 101, 12),
    EditItem(1032, 52, 71, 101, 12),
    LabelItem(1034, L"Fax ", 34, 5, 14, 8),
    LabelItem(1035, L"E-Mail ", 26, 22, 22, 8),
    LabelItem(1036, L"Other E-Mail ", 6, 39, 42, 8),
    LabelItem(1037, L"Assistant ", 17, 56, 31, 8),
    LabelItem(1038, L"Asst. Phone ", 7, 73, 41, 8),
    // tabs 3 and 4 "Addr.": primary, then other
    MultiLineEditItem(1039, 52, 3, 101, 20),
    EditItem(1040, 52, 26, 101, 12),
    EditItem(1041, 52, 41, 101, 12),
    EditItem(1042, 52, 56, 101, 12),
    EditItem(1043, 52, 71, 101, 12),
    MultiLineEditItem(1044, 52, 3, 101, 20),
    EditItem(1045, 52, 26, 101, 12),
    EditItem(1046, 52, 41, 101, 12),
    EditItem(1047, 52, 56, 101, 12),
    EditItem(1048, 52, 71, 101, 12),
    LabelItem(1049, L"Primary ", 22, 6, 26, 8),
    LabelItem(1050, L"Address ", 20, 14, 28, 8),
    LabelItem(1051, L"City ", 34, 28, 14, 8),
    LabelItem(1052, L"State ", 28, 43, 20, 8),
    LabelItem(1053, L"Postal Code ", 7, 58, 41, 8),
    LabelItem(1054, L"Country ", 21, 73, 27, 8),
    LabelItem(1055, L"Other ", 28, 6, 20, 8),
    LabelItem(1056, L"Address ", 20, 14, 28, 8),
    LabelItem(1057, L"City ", 34, 28, 14, 8),
    LabelItem(1058, L"State ", 28, 43, 20, 8),
    LabelItem(1059, L"Postal Code ", 7, 58, 41, 8),
    LabelItem(1060, L"Country ", 21, 73, 27, 8),
    // tab 5 "Desc."
    MultiLineEditItem(1061, 52, 38, 101, 45),
    SortedListItem(1274, 52, 3, 101, 65),
    SortedListItem(1275, 52, 20, 101, 65),
    LabelItem(1276, L"Team ", 27, 5, 21, 8),
    LabelItem(1277, L"Assigned to ", 8, 22, 40, 8),
    LabelItem(1278, L"Description ", 10, 55, 38, 8),
});

// Some ids here, such as 1032 and 1034, also name controls of the form. An id is unique only
// within its own dialog, so a control must be looked up through the right dialog's window. Sizes
// are not given, which leaves them at OneFilterList's own values.
constexpr auto ContactListItems =
    OneFilterListItems(OneFilterList{1001, 1062, 1032, 1034, 1035, 1530, 1036, L"Acc. "});

}  // namespace

// The names must match the extern declarations in contact_dialogs.h, which give these constants
// external linkage. Without that include they would be private to this source file and users of
// the header would fail to link.
const DLGTEMPLATEW ContactFormDialog = ScreenTemplate(ContactFormItems);
const DLGTEMPLATEW ContactListDialog = ScreenTemplate(ContactListItems);

}  // namespace qv
