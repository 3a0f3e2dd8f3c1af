// The case list and the case form as dialog templates, in template order.
#include "resources/case_dialogs.h"

#include "resources/family_templates.h"

namespace qv {

using namespace resources;

namespace {

// Builds the case form and the case list. The form's rows mix two overlapping pages: six fields 13
// units apart, from 3 to 68, and two tall boxes at 3 and 44 for description and resolution. Match
// a label to its field by y, not by row order: Priority at 18 belongs to the box at 16.
constexpr auto CaseFormItems = std::to_array<DLGITEMTEMPLATEW>({
    FormTabsItem(1306),
    ButtonItem(1307, L"Save", 52, 86),
    ButtonItem(1308, L"Cancel", 121, 86),
    EditableComboItem(1309, 52, 16, 101, 66, false),
    EditableComboItem(1310, 52, 29, 101, 64, false),
    LabelItem(1314, L"Subject ", 21, 5, 27, 8),
    MultiLineEditItem(1319, 52, 3, 101, 36),
    SortedListItem(1311, 52, 42, 101, 65),
    SortedListItem(1312, 52, 55, 101, 65),
    LabelItem(1320, L"Team ", 26, 44, 21, 8),
    LabelItem(1321, L"Assigned to ", 7, 57, 40, 8),
    LabelItem(1317, L"Description ", 9, 17, 38, 8),
    EditItem(1016, 52, 3, 101, 12),
    SortedListItem(1313, 52, 68, 101, 66),
    LabelItem(1315, L"Priority ", 23, 18, 24, 8),
    LabelItem(1316, L"Status ", 24, 31, 23, 8),
    LabelItem(1322, L"Acct. Name ", 7, 70, 40, 8),
    MultiLineEditItem(1062, 52, 44, 101, 36),
    LabelItem(1318, L"Resolution ", 11, 57, 36, 8),
});

// All twelve values go in by position, so their order must follow OneFilterList's members.
constexpr auto CaseListItems = OneFilterListItems(
    OneFilterList{1300, 1301, 1302, 1303, 1304, 1536, 1305, L"Acc.", 44, 88, 65, 16});

}  // namespace

const DLGTEMPLATEW CaseListDialog = ScreenTemplate(CaseListItems);
const DLGTEMPLATEW CaseFormDialog = ScreenTemplate(CaseFormItems);

}  // namespace qv
