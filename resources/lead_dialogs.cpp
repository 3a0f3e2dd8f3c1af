// The lead list and the lead form as dialog templates, in template order.
#include "resources/lead_dialogs.h"

#include "resources/family_templates.h"

namespace qv {

using namespace resources;

namespace {

// Controls of different tabs share one area: 1001 (tab 0) and 1139 (tab 1) both sit at (52, 18),
// so only one tab's group can be on view at a time. Template order is also keyboard order, so the
// first name comes before the salutation to its left (52 + 29 = 81, next field at 82). Fields must
// end above the buttons at y 86, which end at 100, just over the tab strip at 101. Labels 1135 and
// 1136 form one two-line caption for the 20-high edit 1130; 1147 and 1148 do so for 1142.
constexpr auto LeadFormItems = std::to_array<DLGITEMTEMPLATEW>({
    FormTabsItem(1120),
    ButtonItem(1118, L"Save", 52, 86),
    ButtonItem(1119, L"Cancel", 121, 86),
    // tab 0 "Lead": the salutation box sits left of the first name
    EditItem(1128, 82, 3, 71, 12),
    UnsortedListItem(1127, 52, 3, 29, 45),
    EditItem(1001, 52, 18, 101, 12),
    EditableComboItem(1129, 52, 33, 101, 76),
    MultiLineEditItem(1130, 52, 48, 101, 20),
    EditItem(1131, 52, 71, 101, 12),
    LabelItem(1132, L"First Name ", 12, 5, 36, 8),
    LabelItem(1133, L"Last Name ", 11, 20, 37, 8),
    LabelItem(1134, L"Lead Source ", 4, 35, 44, 8),
    LabelItem(1135, L"Lead Source ", 5, 50, 44, 8),
    LabelItem(1136, L"Description ", 10, 58, 38, 8),
    LabelItem(1137, L"Referred By ", 7, 73, 40, 8),
    // tab 1 "Other"
    EditItem(1139, 52, 18, 101, 12),
    EditItem(1140, 52, 33, 101, 12),
    EditableComboItem(1141, 52, 48, 101, 69),
    MultiLineEditItem(1142, 52, 63, 101, 20),
    LabelItem(1143, L"Acc. Name ", 11, 5, 38, 8),
    LabelItem(1144, L"Title ", 32, 20, 16, 8),
    LabelItem(1145, L"Department ", 8, 35, 40, 8),
    LabelItem(1146, L"Status ", 25, 50, 23, 8),
    LabelItem(1147, L"Status ", 25, 64, 23, 8),
    LabelItem(1148, L"Description ", 10, 72, 38, 8),
    SortedListItem(1149, 52, 3, 101, 69),
    // tab 2 "Contact"
    EditItem(1150, 52, 3, 101, 12),
    EditItem(1151, 52, 17, 101, 12),
    EditItem(1152, 52, 31, 101, 12),
    EditItem(1153, 52, 45, 101, 12),
    EditItem(1154, 52, 59, 101, 12),
    EditItem(1155, 52, 73, 101, 12),
    LabelItem(1156, L"Mobile ", 25, 5, 24, 8),
    LabelItem(1157, L"Home Phone ", 5, 19, 44, 8),
    LabelItem(1158, L"Office Phone ", 4, 33, 44, 8),
    LabelItem(1159, L"Fax ", 34, 47, 14, 8),
    LabelItem(1160, L"E-Mail ", 26, 61, 22, 8),
    LabelItem(1161, L"Other E-Mail ", 6, 75, 42, 8),
    // tabs 3 and 4 "Addr.": primary, then other
    MultiLineEditItem(1162, 52, 3, 101, 20),
    EditItem(1163, 52, 26, 101, 12),
    EditItem(1164, 52, 41, 101, 12),
    EditItem(1165, 52, 56, 101, 12),
    EditItem(1166, 52, 71, 101, 12),
    MultiLineEditItem(1167, 52, 3, 101, 20),
    EditItem(1168, 52, 26, 101, 12),
    EditItem(1169, 52, 41, 101, 12),
    EditItem(1170, 52, 56, 101, 12),
    EditItem(1171, 52, 71, 101, 12),
    LabelItem(1172, L"Primary ", 22, 5, 26, 8),
    LabelItem(1173, L"Address ", 20, 12, 28, 8),
    LabelItem(1174, L"City ", 34, 28, 14, 8),
    LabelItem(1175, L"State ", 28, 43, 20, 8),
    LabelItem(1176, L"Postal Code ", 7, 58, 41, 8),
    LabelItem(1177, L"Country ", 21, 73, 27, 8),
    LabelItem(1178, L"Other ", 28, 5, 20, 8),
    LabelItem(1179, L"Address ", 20, 12, 28, 8),
    LabelItem(1180, L"City ", 34, 28, 14, 8),
    LabelItem(1181, L"State ", 28, 43, 20, 8),
    LabelItem(1182, L"Postal Code ", 7, 58, 41, 8),
    LabelItem(1183, L"Country ", 21, 73, 27, 8),
    // tab 5 "Desc."
    MultiLineEditItem(1184, 52, 38, 101, 45),
    SortedListItem(1284, 52, 3, 101, 65),
    SortedListItem(1285, 52, 20, 101, 65),
    LabelItem(1288, L"Team ", 27, 5, 21, 8),
    LabelItem(1287, L"Assigned to ", 8, 22, 40, 8),
    LabelItem(1286, L"Description ", 10, 55, 38, 8),
});

// The ids are positional: search edit, filter, list view, New, Clear, Export, Cancel. Export
// (1531) stands before Cancel (1126) although its number is far from its neighbours'; since they
// are all ints, a swap would compile and put the wrong id on a button.
constexpr auto LeadListItems =
    OneFilterListItems(OneFilterList{1121, 1122, 1123, 1124, 1125, 1531, 1126, L"Acc. "});

}  // namespace

// The template keeps a pointer to the array's data and copies no items, so the array has to be a
// named object that lives as long as the program.
const DLGTEMPLATEW LeadListDialog = ScreenTemplate(LeadListItems);
// A namespace-scope const is local to its source file by default; the extern declaration in the
// included header is what lets the resource table link to it.
const DLGTEMPLATEW LeadFormDialog = ScreenTemplate(LeadFormItems);

}  // namespace qv
